#include "fonts.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>
#include <QtMath>

namespace {

// Each font file is registered when a font of it is first asked for, so the splash loads
// only the two it shows. It is registered from the bytes compiled into the program, which
// are stored uncompressed: the font database and the glyph renderer read them in place
// instead of each keeping a copy of the file.
QString registered(const char *resource)
{
    const QResource file{QLatin1String(resource)};
    const QByteArray data = file.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(file.data()), file.size())
        : file.uncompressedData();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

const QString &captionFamily()
{
    static const QString family = registered(":/fonts/DejaVuSansCondensed-Bold.ttf");
    return family;
}

const QString &sansFamily()
{
    static const QString family = registered(":/fonts/ms_sans_serif.ttf");
    return family;
}

const QString &serifFamily(bool italic, bool bold)
{
    if (italic) {
        static const QString family = registered(":/fonts/texgyrepagella-italic.otf");
        return family;
    }
    if (bold) {
        static const QString family = registered(":/fonts/texgyrepagella-bold.otf");
        return family;
    }
    static const QString family = registered(":/fonts/texgyrepagella-regular.otf");
    return family;
}

QFont fontOf(const QString &family, qreal points)
{
    QFont font(family);
    font.setPixelSize(Fonts::pixelsForPoints(points));
    return font;
}

} // namespace

int Fonts::pixelsForPoints(qreal points)
{
    return qRound(points * 96.0 / 72.0);
}

QFont Fonts::tahomaBold(qreal points)
{
    QFont font = fontOf(captionFamily(), points);
    font.setStretch(QFont::SemiCondensed);
    font.setBold(true);
    return font;
}

QFont Fonts::msSansSerif(qreal points)
{
    return fontOf(sansFamily(), points);
}

QFont Fonts::palatino(qreal points, bool italic, bool bold)
{
    QFont font = fontOf(serifFamily(italic, bold), points);
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}
