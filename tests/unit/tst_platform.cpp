/*
 * Unit tests for the platform helpers: twip-to-pixel conversion, window opacity, the choice of
 * display platform through the environment, single-instance locks, message and input boxes, framed
 * windows, window capture, and pictures drawn from rasters made for the device pixel ratio.
 * Data-driven tests pair a `_data` function, which declares columns and rows, with a test that
 * fetches one row per run. Tests that open a modal box first register a callback with
 * `whenModalOpens`. That callback reads the box and answers it, so the blocking call returns and
 * its result can be compared.
 */
#include "testsupport.h"

#include "framedwindow.h"
#include "inputbox.h"
#include "messagebox.h"
#include "opacity.h"
#include "picturebox.h"
#include "pictures.h"
#include "singleinstance.h"
#include "twiprect.h"
#include "windowcapture.h"
#include "windowsystem.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmapCache>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

class PlatformTest : public QObject
{
    Q_OBJECT

private slots:
    void twipsRoundToNearestPixel_data();
    void twipsRoundToNearestPixel();
    void twipRectGivesPixelGeometry();
    void opacityAcceptsOnlyBytes_data();
    void opacityAcceptsOnlyBytes();
    void x11IsPreferredWhereThereIsAnXServer_data();
    void x11IsPreferredWhereThereIsAnXServer();
    void secondLockIsRefusedWhileFirstLives();
    void lockOfDeadProcessIsTakenOver();
    void messageBoxShowsSeparateLines_data();
    void messageBoxShowsSeparateLines();
    void inputBoxStartsEmptyAndCancelGivesEmpty_data();
    void inputBoxStartsEmptyAndCancelGivesEmpty();
    void captionedFrameSurroundsClientArea();
    void captureHoldsFrameCaptionAndClient();
    void captureOfAreaStartsAtOuterCorner();
    void failedAllocationIsReportedAndGivesNoPicture();
    void pictureIsDrawnFromRasterForDevice_data();
    void pictureIsDrawnFromRasterForDevice();
};

void PlatformTest::twipsRoundToNearestPixel_data()
{
    QTest::addColumn<float>("twips");
    QTest::addColumn<int>("pixels");
    // Every row divides by 15 and rounds to nearest. 8520/15 is exactly 568. -9999/15 is -666.6,
    // which gives -667. 7.5/15 is 0.5, which goes up to 1. 7/15 is 0.47, which gives 0.
    QTest::newRow("canvas width") << 8520.f << 568;
    QTest::newRow("parked") << -9999.f << -667;
    QTest::newRow("enlarge step") << 2075.f << 138;
    QTest::newRow("half up") << 7.5f << 1;
    QTest::newRow("below half") << 7.f << 0;
    QTest::newRow("export width") << 8580.f << 572;
}

void PlatformTest::twipsRoundToNearestPixel()
{
    QFETCH(float, twips);
    QFETCH(int, pixels);
    QCOMPARE(twipsToPixels(twips), pixels);
}

void PlatformTest::twipRectGivesPixelGeometry()
{
    // Each field is divided by 15 on its own: 8880/15=592, 960/15=64, 1935/15=129, 1095/15=73.
    // `pixelsToTwips` goes the other way: 125*15=1875.
    QCOMPARE((TwipRect{8880, 960, 1935, 1095}.toPixels()), QRect(592, 64, 129, 73));
    QCOMPARE((TwipRect{720, 7920, 7815, 2775}.toPixels()), QRect(48, 528, 521, 185));
    QCOMPARE(pixelsToTwips(125), 1875.f);
}

void PlatformTest::opacityAcceptsOnlyBytes_data()
{
    QTest::addColumn<qint32>("alpha");
    QTest::addColumn<bool>("applied");
    QTest::newRow("zero") << 0 << true;
    QTest::newRow("splash") << 230 << true;
    QTest::newRow("opaque") << 255 << true;
    QTest::newRow("fade-out overshoot") << -2 << false;
    QTest::newRow("above a byte") << 256 << false;
    QTest::newRow("most negative") << std::numeric_limits<qint32>::min() << false;
}

void PlatformTest::opacityAcceptsOnlyBytes()
{
    QFETCH(qint32, alpha);
    QFETCH(bool, applied);
    QWidget window;
    // A known opacity is set first, so a refused value can be seen to leave it in place rather
    // than change it.
    QVERIFY(applyOpacity(&window, 128));
    QCOMPARE(applyOpacity(&window, alpha), applied);
    // An applied alpha gives alpha/255, for example 230/255. A refused one leaves 128/255.
    QCOMPARE(window.windowOpacity(), (applied ? alpha : 128) / 255.0);
}

void PlatformTest::x11IsPreferredWhereThereIsAnXServer_data()
{
    // An empty value stands for a variable that is not set.
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("chosen");
    // With `QT_QPA_PLATFORM` unset and `DISPLAY` set, `preferX11` sets the platform list so xcb is
    // tried before wayland.
    QTest::newRow("X11 or Wayland with XWayland") << QByteArray() << QByteArray(":0") << QByteArray("xcb;wayland");
    QTest::newRow("Wayland alone: Qt's own choice") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("the user's choice stands") << QByteArray("wayland") << QByteArray(":0") << QByteArray("wayland");
}

void PlatformTest::x11IsPreferredWhereThereIsAnXServer()
{
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, chosen);
    const QByteArray keptPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray keptDisplay = qgetenv("DISPLAY");
    const auto setOrUnset = [](const char *name, const QByteArray &value) {
        // An empty value means "unset". So a variable that was set but empty before the test comes
        // back unset.
        value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    };
    setOrUnset("QT_QPA_PLATFORM", platform);
    setOrUnset("DISPLAY", display);
    preferX11();
    const QByteArray result = qgetenv("QT_QPA_PLATFORM");
    // The environment is restored before `QCOMPARE`, because a failing `QCOMPARE` returns at once
    // and would leave the variables changed for later tests.
    setOrUnset("QT_QPA_PLATFORM", keptPlatform);
    setOrUnset("DISPLAY", keptDisplay);
    QCOMPARE(result, chosen);
}

void PlatformTest::secondLockIsRefusedWhileFirstLives()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zapquil.lock"));
    SingleInstance first(path);
    QVERIFY(first.acquire());
    SingleInstance second(path);
    // Both objects live in one process, so this shows the refusal comes from the lock file at the
    // path, not from process identity.
    QVERIFY(!second.acquire());
}

void PlatformTest::lockOfDeadProcessIsTakenOver()
{
    // What a killed copy leaves behind: its lock, naming a process that no longer runs.
    QProcess gone;
    qint64 deadPid = 0;
    // The pid is taken when the process starts, since `processId()` gives 0 once the process is no
    // longer running.
    connect(&gone, &QProcess::started, this, [&] { deadPid = gone.processId(); });
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForFinished());
    QVERIFY(deadPid > 0);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zapquil.lock"));
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The stale lock holds three newline-ended lines: the dead pid, the application name and the
    // host name.
    stale.write(QByteArray::number(deadPid) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n"
                + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    SingleInstance next(path);
    QVERIFY(next.acquire());
    // After the takeover, the new holder's lock refuses a further copy, so the takeover wrote a
    // live lock and did not just ignore the stale one.
    SingleInstance after(path);
    QVERIFY(!after.acquire());
}

void PlatformTest::messageBoxShowsSeparateLines_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("boxIcon");
    QTest::newRow("warning") << int(MessageIcon::Warning) << int(QMessageBox::Warning);
    QTest::newRow("information") << int(MessageIcon::Information) << int(QMessageBox::Information);
    QTest::newRow("none") << int(MessageIcon::None) << int(QMessageBox::NoIcon);
}

void PlatformTest::messageBoxShowsSeparateLines()
{
    QFETCH(int, icon);
    QFETCH(int, boxIcon);
    QString shownText, shownTitle;
    int shownIcon = -1;
    int buttons = 0;
    // The callback records what the box shows and clicks Ok, which lets `showMessage` return.
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        buttons = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
    });
    // Each `\r\n` pair must show as one line break, so the middle line stays empty: "first", "",
    // "third".
    showMessage(nullptr, QStringLiteral("first\r\n\r\nthird"), QStringLiteral("Title"), MessageIcon(icon));
    QCOMPARE(shownText, QStringLiteral("first\n\nthird"));
    QCOMPARE(shownTitle, QStringLiteral("Title"));
    QCOMPARE(shownIcon, boxIcon);
    QCOMPARE(buttons, 1);
}

void PlatformTest::inputBoxStartsEmptyAndCancelGivesEmpty_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ok") << QStringLiteral("Hello there") << true << QStringLiteral("Hello there");
    // Accepting with nothing typed and cancelling both give an empty string. A caller cannot tell
    // them apart by the answer.
    QTest::newRow("ok with nothing typed") << QString() << true << QString();
    QTest::newRow("cancel") << QStringLiteral("thrown away") << false << QString();
}

void PlatformTest::inputBoxStartsEmptyAndCancelGivesEmpty()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, expected);
    QString prompt, title, startText;
    whenModalOpens([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        prompt = dialog->labelText();
        auto *field = dialog->findChild<QLineEdit *>();
        startText = field->text();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, accept ? Qt::Key_Return : Qt::Key_Escape);
    });
    const QString answer = askText(nullptr, QStringLiteral("Enter Comment:"), QStringLiteral("A title"));
    QCOMPARE(prompt, QStringLiteral("Enter Comment:"));
    QCOMPARE(title, QStringLiteral("A title"));
    QVERIFY(startText.isEmpty());
    QCOMPARE(answer, expected);
}

void PlatformTest::captionedFrameSurroundsClientArea()
{
    FramedWindow window(FramedWindow::Frame::Captioned);
    // The captioned frame adds 3 pixels left and right, 26 above for the caption and 3 below:
    // 1051+6=1057 and 630+29=659.
    window.setClientSize(QSize(1051, 630));
    QCOMPARE(window.size(), QSize(1057, 659));
    QCOMPARE(window.clientArea()->geometry(), QRect(3, 26, 1051, 630));
    // Setting the outer size moves only the width here: 572-6 gives 566 for the client, and the
    // height stays 630.
    window.setOuterSize(QSize(572, 659));
    QCOMPARE(window.clientArea()->geometry(), QRect(3, 26, 566, 630));

    FramedWindow bordered(FramedWindow::Frame::Border);
    // The plain border adds 1 pixel on each side: 726+2=728 and 648+2=650.
    bordered.setClientSize(QSize(726, 648));
    QCOMPARE(bordered.size(), QSize(728, 650));
    QCOMPARE(bordered.clientArea()->pos(), QPoint(1, 1));
}

namespace {

// A window whose client area shows a known picture: red on the left half, blue on the right.
struct CapturedWindow
{
    FramedWindow window{FramedWindow::Frame::Captioned};

    CapturedWindow()
    {
        window.setWindowTitle(QStringLiteral("Captured"));
        window.setClientSize(QSize(200, 100));
        QPixmap picture(200, 100);
        picture.fill(Qt::blue);
        // The pixmap is filled blue, then its first 100 columns are painted red.
        QPainter(&picture).fillRect(0, 0, 100, 100, Qt::red);
        window.clientArea()->setPicture(picture);
    }
};

} // namespace

void PlatformTest::captureHoldsFrameCaptionAndClient()
{
    CapturedWindow fixture;
    const QImage picture = GrabWholeForm(&fixture.window);
    // The capture covers the whole outer window, frame and caption included: 200+6 by 100+29.
    QCOMPARE(picture.size(), QSize(206, 129));
    QCOMPARE(picture.pixelColor(0, 50), QColor(212, 208, 200)); // frame
    QCOMPARE(picture.pixelColor(100, 12), QColor(10, 36, 106));  // caption bar
    QCOMPARE(picture.pixelColor(3, 26), QColor(Qt::red));        // client area's first pixel
    // The client's bottom-right pixel sits at 3+199=202 and 26+99=125.
    QCOMPARE(picture.pixelColor(202, 128 - 3), QColor(Qt::blue)); // client area's last pixel
    QCOMPARE(picture.pixelColor(205, 128), QColor(64, 64, 64));   // outer shadow
}

void PlatformTest::captureOfAreaStartsAtOuterCorner()
{
    CapturedWindow fixture;
    // Coordinates are relative to the outer corner, so (3, 26) is the client's first pixel. Area
    // column 109 is client column 109, past the red half, so it is blue.
    const QImage area = GrabWindowArea(&fixture.window, 3, 26, 110, 10);
    QCOMPARE(area.size(), QSize(110, 10));
    QCOMPARE(area.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(area.pixelColor(109, 9), QColor(Qt::blue));
}

void PlatformTest::failedAllocationIsReportedAndGivesNoPicture()
{
    CapturedWindow fixture;
    QString text, title;
    int icon = -1;
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    // The allocator callback returns a null image to stand for a failed allocation. The capture
    // must then report it in a box and return no picture.
    const QImage picture = GrabWholeForm(&fixture.window, [](QSize) { return QImage(); });
    QVERIFY(picture.isNull());
    // The message text is compared character for character, so any change to its wording fails
    // here.
    QCOMPARE(text, QStringLiteral("form : 7Out of memory"));
    QCOMPARE(title, QStringLiteral("Zapquil"));
    QCOMPARE(icon, int(QMessageBox::NoIcon));
}

void PlatformTest::pictureIsDrawnFromRasterForDevice_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("raster");
    const QString layout = QStringLiteral(":/pictures/layouts/comic.png");
    const QString comic = QStringLiteral(":/pictures/templates/troller.png");
    QTest::newRow("black-and-white layout at 1x") << layout << 1.0 << layout;
    QTest::newRow("black-and-white layout at 2x") << layout << 2.0 << ":/pictures/layouts/comic@2x.png";
    QTest::newRow("colour comic at 1x") << comic << 1.0 << comic;
    QTest::newRow("colour comic at 2x") << comic << 2.0 << ":/pictures/templates/troller@2x.png";
    QTest::newRow("grey sticker at 2x") << ":/pictures/stickers/image3.png" << 2.0
                                        << ":/pictures/stickers/image3@2x.png";
}

void PlatformTest::pictureIsDrawnFromRasterForDevice()
{
    QFETCH(QString, picture);
    QFETCH(qreal, ratio);
    QFETCH(QString, raster);
    // The cache is cleared so the final lookup proves this render stored the raster, not an
    // earlier test.
    QPixmapCache::clear();
    QWidget window;
    auto *box = new PictureBox(QStringLiteral("Image1"), &window);
    box->setAutoSize(true);
    box->setPicture(picture);
    QImage stored(raster);
    QVERIFY(!stored.isNull());
    // The reference raster's ratio is reset to 1 so it is compared by its stored pixels.
    stored.setDevicePixelRatio(1);
    // Auto-size takes the logical size of the 1x picture, whatever the ratio.
    QCOMPARE(box->size(), QImage(picture).size());
    // Before any drawing, nothing is cached under the raster for this ratio, so loading the
    // picture does not fill the cache.
    QVERIFY(!QPixmapCache::find(Pictures::rasterFor(picture, ratio), nullptr));

    // Every device pixel comes from the raster made for the ratio, one to one.
    QImage drawn((QSizeF(box->size()) * ratio).toSize().expandedTo(stored.size()), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::red);
    box->render(&drawn);
    // Dropping the ratio back to 1 makes `copy` work in device pixels, so each one is compared
    // with a raster pixel.
    drawn.setDevicePixelRatio(1);
    QCOMPARE(drawn.copy(QRect(QPoint(0, 0), stored.size())), stored.convertToFormat(QImage::Format_RGB32));
    // The rows give the raster as the @2x file at ratio 2 and as the picture itself at ratio 1.
    // The render must have cached it under that name.
    QVERIFY(QPixmapCache::find(raster, nullptr));
}

ZAPQUIL_TEST_MAIN(PlatformTest)
#include "tst_platform.moc"
