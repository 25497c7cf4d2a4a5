// Rasterises one SVG to PNGs of exactly the given pixel sizes, on white: one process per
// drawing, since starting it costs more than drawing it. A picture is stored in the smallest
// format that holds every pixel exactly (grey levels or 24-bit RGB), and the program keeps it
// decoded in that format.
// Straight lines drawn on whole pixels stay crisp under antialiasing, so layout rows can be checked exactly.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

QImage exactFormat(const QImage &image)
{
    return image.convertToFormat(image.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 5 || argc % 3 != 2) {
        QTextStream(stderr) << "usage: svg2png input.svg output.png width height [output.png width height]...\n";
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(input);
    if (!renderer.isValid()) {
        QTextStream(stderr) << "svg2png: cannot render " << input << '\n';
        return 1;
    }
    for (int at = 2; at < argc; at += 3) {
        const QString output = QString::fromLocal8Bit(argv[at]);
        const QSize size(QByteArray(argv[at + 1]).toInt(), QByteArray(argv[at + 2]).toInt());
        if (size.isEmpty()) {
            QTextStream(stderr) << "svg2png: no size for " << output << '\n';
            return 1;
        }
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
        painter.end();
        if (!exactFormat(image).save(output, "PNG")) {
            QTextStream(stderr) << "svg2png: cannot write " << output << '\n';
            return 1;
        }
    }
    return 0;
}
