#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The compiled-in pictures. Each comes as a 1x raster and a 2x one ("name@2x.png") made from
// its drawing at build time; a picture is decoded when it is first drawn, in the raster that
// suits the screen, and shared through the pixmap cache, so it is never decoded twice.
namespace Pictures {

// The raster of a compiled-in picture, by the resource path of its 1x raster, for the device
// pixel ratio; decoded now unless it already is. Its device pixel ratio is set, so it draws
// at the picture's size.
QPixmap load(const QString &path, qreal devicePixelRatio);

// The picture's size in pixels at 1x, read from its file's header without decoding it.
QSize size(const QString &path);

// Makes `held` the raster of the picture for the device pixel ratio, loading it only when
// `held` is not that raster yet: what a control keeps and draws.
void keepFor(QPixmap &held, const QString &path, qreal devicePixelRatio);

// The resource that holds the raster chosen for the device pixel ratio; also the picture's
// key in the pixmap cache.
QString rasterFor(const QString &path, qreal devicePixelRatio);

} // namespace Pictures
