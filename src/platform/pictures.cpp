#include "pictures.h"

#include <QImageReader>
#include <QPixmapCache>

#include <memory>

namespace {

constexpr int AllPicturesKb = 64 * 1024;

// Every picture is a PNG, which Qt reads itself: naming the format keeps the reader from
// loading every image format plugin to ask whether it knows the file, which costs the
// splash a few milliseconds.
std::unique_ptr<QImageReader> pngReader(const QString &path)
{
    auto reader = std::make_unique<QImageReader>(path, QByteArrayLiteral("png"));
    reader->setAutoDetectImageFormat(false);
    return reader;
}

// The ratio of the raster that serves a device pixel ratio: 2 on any screen finer than 1x.
qreal rasterRatio(qreal devicePixelRatio)
{
    return devicePixelRatio > 1 ? 2 : 1;
}

} // namespace

QString Pictures::rasterFor(const QString &path, qreal devicePixelRatio)
{
    if (rasterRatio(devicePixelRatio) == 1)
        return path;
    QString raster = path;
    return raster.insert(raster.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}

QPixmap Pictures::load(const QString &path, qreal devicePixelRatio)
{
    // Every picture shown once stays decoded for the rest of the run, so the fresh main
    // window after a save finds its pictures here. All of them at 2x take about 60 MB.
    static const bool cacheSized = [] {
        QPixmapCache::setCacheLimit(qMax(QPixmapCache::cacheLimit(), AllPicturesKb));
        return true;
    }();
    Q_UNUSED(cacheSized);
    const QString raster = rasterFor(path, devicePixelRatio);
    QPixmap picture;
    if (QPixmapCache::find(raster, &picture))
        return picture;
    // Kept in the format it is stored in: a grey picture takes a byte a pixel where the
    // screen's format would take four.
    picture = QPixmap::fromImage(pngReader(raster)->read(), Qt::NoFormatConversion);
    if (picture.isNull())
        return picture;
    picture.setDevicePixelRatio(rasterRatio(devicePixelRatio));
    QPixmapCache::insert(raster, picture);
    return picture;
}

void Pictures::keepFor(QPixmap &held, const QString &path, qreal devicePixelRatio)
{
    if (held.isNull() || held.devicePixelRatio() != rasterRatio(devicePixelRatio))
        held = load(path, devicePixelRatio);
}

QSize Pictures::size(const QString &path)
{
    return pngReader(path)->size();
}
