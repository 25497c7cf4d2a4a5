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
    m_source.clear();
    m_picture = picture;
    if (m_autoSize)
        fitToPicture();
    update();
}

void PictureBox::setPicture(const QString &path)
{
    m_source = path;
    m_picture = QPixmap();
    if (m_autoSize)
        fitToPicture();
    update();
}

QPixmap PictureBox::picture() const
{
    return pictureFor(devicePixelRatioF());
}

const QPixmap &PictureBox::pictureFor(qreal devicePixelRatio) const
{
    if (!m_source.isEmpty() && (m_picture.isNull() || m_picture.devicePixelRatio() != Pictures::rasterRatio(devicePixelRatio)))
        m_picture = Pictures::load(m_source, devicePixelRatio);
    return m_picture;
}

QSize PictureBox::pictureSize() const
{
    if (!m_source.isEmpty())
        return Pictures::size(m_source);
    return m_picture.deviceIndependentSize().toSize();
}

void PictureBox::setBorder(bool border)
{
    if (border == hasBorder())
        return;
    if (border) {
        m_client = new QWidget(this);
        m_client->setObjectName(objectName() + QStringLiteral("_client"));
        m_client->setGeometry(rect().adjusted(1, 1, -1, -1));
    } else {
        delete m_client;
        m_client = this;
    }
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
    update();
}

void PictureBox::fitToPicture()
{
    const int border = hasBorder() ? 2 : 0;
    const QSize picture = pictureSize();
    resize(picture.width() + border, picture.height() + border);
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
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    if (hasBorder())
        m_client->setGeometry(rect().adjusted(1, 1, -1, -1));
    QWidget::resizeEvent(event);
}
