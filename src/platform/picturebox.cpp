/*
 * Draws a background colour, then a picture at the top-left inside an optional 1-px border, then
 * the border. Child controls go in m_client, which is the box itself without a border and an inset
 * child widget with one. A picture given by path keeps only its path and its header size, and
 * pictureFor decodes it through Pictures::keepFor at the pixel ratio of whatever is being painted.
 * Changes to picture, border, background or size recompute WA_OpaquePaintEvent, and picture
 * changes refit the box when auto-size is on.
 */
#include "picturebox.h"

#include "pictures.h"

#include <QPaintEngine>
#include <QPainter>

PictureBox::PictureBox(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_client(this)
{
    setObjectName(name);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    // With the path cleared, pictureFor returns this pixmap as given instead of decoding over it.
    m_source.clear();
    m_picture = picture;
    // The size is in device-independent pixels: a 200x100 pixmap with ratio 2 counts as 100x50.
    m_pictureSize = picture.deviceIndependentSize().toSize();
    if (m_autoSize)
        fitToPicture();
    updateOpaqueness();
    update();
}

void PictureBox::setPicture(const QString &path)
{
    m_source = path;
    // Emptied so the first draw decodes the raster that suits the screen; the size comes from the
    // file header alone.
    m_picture = QPixmap();
    m_pictureSize = Pictures::size(path);
    if (m_autoSize)
        fitToPicture();
    updateOpaqueness();
    update();
}

QPixmap PictureBox::picture() const
{
    return pictureFor(devicePixelRatioF());
}

const QPixmap &PictureBox::pictureFor(qreal devicePixelRatio) const
{
    // keepFor decodes only when the held raster is missing or made for another ratio.
    if (!m_source.isEmpty())
        Pictures::keepFor(m_picture, m_source, devicePixelRatio);
    return m_picture;
}

void PictureBox::updateOpaqueness()
{
    // A box that paints every one of its pixels spares the controls beneath it a repaint.
    const int inset = hasBorder() ? 1 : 0;
    const QRect picture(QPoint(inset, inset), m_pictureSize);
    // Example with a border: a 100x50 box has an inner area of 98x48 at (1,1), which a 98x48
    // picture at (1,1) covers.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 m_background.isValid() || picture.contains(rect().adjusted(inset, inset, -inset, -inset)));
}

void PictureBox::setBorder(bool border)
{
    if (border == hasBorder())
        return;
    if (border) {
        // Inset by one pixel on each side, so its children are clipped inside the border.
        m_client = new QWidget(this);
        m_client->setObjectName(objectName() + QStringLiteral("_client"));
        m_client->setGeometry(rect().adjusted(1, 1, -1, -1));
    } else {
        // Deleting the client also deletes the controls placed in it, as its Qt children.
        delete m_client;
        m_client = this;
    }
    updateOpaqueness();
    update();
}

void PictureBox::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize)
        fitToPicture();
}

void PictureBox::setBackground(const QColor &color)
{
    m_background = color;
    updateOpaqueness();
    update();
}

void PictureBox::fitToPicture()
{
    // Without a picture there is nothing to fit: the box keeps its size.
    if (m_pictureSize.isEmpty())
        return;
    // One pixel of border on each side: a 100x50 picture makes a 102x52 box.
    const int border = hasBorder() ? 2 : 0;
    resize(m_pictureSize.width() + border, m_pictureSize.height() + border);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int inset = hasBorder() ? 1 : 0;
    if (m_background.isValid())
        painter.fillRect(rect(), m_background);
    // The raster suits what is painted on: the screen, or a capture at its own ratio.
    const QPixmap &picture = pictureFor(painter.paintEngine()->paintDevice()->devicePixelRatioF());
    if (!picture.isNull())
        painter.drawPixmap(inset, inset, picture);
    if (hasBorder()) {
        painter.setPen(Qt::black);
        // Shrunk by one because a 1-px pen rectangle covers width+1 by height+1 pixels; this puts
        // its right and bottom edges on the last pixels.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    // The client follows the box so it stays one pixel inside the border.
    if (hasBorder())
        m_client->setGeometry(rect().adjusted(1, 1, -1, -1));
    updateOpaqueness();
    QWidget::resizeEvent(event);
}
