#pragma once

#include <QPixmap>
#include <QWidget>

// A picture box: a background colour, a picture drawn at its natural size at the top-left
// of its client area, an optional 1-px flat border, and child controls in the client area,
// which is inside the border and clips them. A compiled-in picture is decoded when the box
// is first drawn, in the raster made for the screen's pixel ratio.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    PictureBox(const QString &name, QWidget *parent);

    void setPicture(const QPixmap &picture);
    // A compiled-in picture (see Pictures), by its resource path.
    void setPicture(const QString &path);
    // The picture as drawn on this box's screen, decoded now if it was not yet.
    QPixmap picture() const;
    void setBorder(bool border);
    bool hasBorder() const { return m_client != this; }
    // The box takes the size of its picture plus its border whenever the picture changes;
    // an empty picture leaves its size as it is.
    void setAutoSize(bool autoSize);
    void setBackground(const QColor &color);

    QWidget *clientArea() const { return m_client; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitToPicture();
    void updateOpaqueness();
    const QPixmap &pictureFor(qreal devicePixelRatio) const;

    QString m_source;
    QSize m_pictureSize;
    // Decoded on first use from m_source, when there is one.
    mutable QPixmap m_picture;
    QColor m_background;
    QWidget *m_client;
    bool m_autoSize = false;
};
