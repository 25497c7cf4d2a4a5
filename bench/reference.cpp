// The yardstick for start-up time and memory: the least a Qt Widgets program does to put one
// frameless window of the splash's size on the screen.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("reference"));
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(355, 222);
    window.show();
    return app.exec();
}
