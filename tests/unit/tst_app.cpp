/*
 * Checks the main window, the splash and the controller against what a user sees of them. Timers
 * are stopped and their tick handlers called directly, so the fade arithmetic is checked one tick
 * at a time. Data-driven rows compare geometry, text, fonts and tab order with fixed tables. Modal
 * boxes are answered by a whenModalOpens poll set up before the action that opens them, and
 * EditorFixture supplies a shown, active window for tests that send keys.
 */
#include "testsupport.h"

#include "appcontroller.h"
#include "captionlabel.h"
#include "commandtexts.h"
#include "editorfixture.h"
#include "fade.h"
#include "mainwindow.h"
#include "picturebox.h"
#include "splashwindow.h"
#include "stickerimage.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWindow>

#include <algorithm>

// Each private slot is one test that QTest::qExec runs in declaration order; a slot ending in
// _data supplies the rows for the slot of the same name without it.
class AppTest : public QObject
{
    Q_OBJECT

private slots:
    void fadeSequences_data();
    void fadeSequences();
    void exitTwiceIsExitOnce();
    void controlsMatchTheirTables_data();
    void controlsMatchTheirTables();
    void fontsFollowTheirRoles_data();
    void fontsFollowTheirRoles();
    void loadFillsListsAndShowsBlankCaptions();
    void windowedControlsLieAboveWindowless();
    void tabWalksByTabIndex_data();
    void tabWalksByTabIndex();
    void windowIsFixedAndCaptioned();
    void closeRequestEndsProgramAtOnce();
    void helpAndAboutTexts();
    void helpShowsInformationBox();
    void splashLooksAsMade();
    void splashRefusesSecondCopy();
    void splashHandsOverAfterItsTimer();
    void reloadReplacesMainWindowWithFreshOne();
};

namespace {

// Timers are found by object name among the window's children.
QTimer *timer(MainWindow &window, const char *name)
{
    return window.findChild<QTimer *>(QLatin1String(name));
}

} // namespace

void AppTest::fadeSequences_data()
{
    QTest::addColumn<int>("fadeInTicks"); // -1: run the fade-in to its end
    QTest::addColumn<int>("fadeOutTicksToEnd");
    QTest::addColumn<qint32>("firstFadeOutAlpha");
    QTest::addColumn<qint32>("lastShownAlpha");
    // Full fade-in leaves the fade counter at 200; the row expects 198 on the first fade-out tick
    // and 42, which is 198 − 2 × 78, shown on tick 79, with tick 80 ending the program.
    QTest::newRow("exit after fade-in") << -1 << 80 << 198 << 42;
    // 50 ticks of 2 leave lngAlpha at 100; the first fade-out tick shows 98, and 98 − 2 × 28 = 42
    // falls on tick 29, so tick 30 ends.
    QTest::newRow("exit at counter 100") << 50 << 30 << 98 << 42;
    // With no fade-in tick the counter is still 0: the first fade-out tick ends the program and no
    // alpha is shown, hence -1 for both.
    QTest::newRow("exit before the first tick") << 0 << 1 << -1 << -1;
}

void AppTest::fadeSequences()
{
    QFETCH(int, fadeInTicks);
    QFETCH(int, fadeOutTicksToEnd);
    QFETCH(qint32, firstFadeOutAlpha);
    QFETCH(qint32, lastShownAlpha);

    MainWindow window;
    QSignalSpy ended(&window, &MainWindow::programEnded);
    QTimer *fadeIn = timer(window, "Timer1");
    QTimer *fadeOut = timer(window, "Timer2");
    QVERIFY(fadeIn->isActive());
    QVERIFY(!fadeOut->isActive());
    QCOMPARE(fadeIn->interval(), FadeTickMs);
    QCOMPARE(window.lngAlpha, 0);
    fadeIn->stop(); // the test drives the ticks itself

    int ticks = 0;
    // Each tick except the one reaching FinalOpacity must add exactly 2 and set opacity to
    // lngAlpha/255; the cap of 1000 keeps a fade that never ends from hanging the test.
    while ((fadeInTicks < 0 || ticks < fadeInTicks) && ticks < 1000) {
        const qint32 before = window.lngAlpha;
        window.Form1_Timer1_Timer();
        ++ticks;
        if (window.lngAlpha == FinalOpacity)
            break;
        QCOMPARE(window.lngAlpha, before + 2);
        QCOMPARE(window.windowOpacity(), window.lngAlpha / 255.0);
    }
    if (fadeInTicks < 0) {
        // A full fade-in takes 100 ticks and leaves the counter at 200 while the window shows
        // 250/255, so counter and opacity are checked separately.
        QCOMPARE(ticks, 100);
        QCOMPARE(window.fadeCounter(), 200);
        QCOMPARE(window.windowOpacity(), 250 / 255.0);
    }

    // Exit swaps timers, stopping Timer1 and starting Timer2; Timer2 is stopped again so that the
    // loop drives the fade-out too.
    window.Command3_Click();
    QVERIFY(!fadeIn->isActive());
    QVERIFY(fadeOut->isActive());
    fadeOut->stop();

    int fadeOutTicks = 0;
    qint32 shown = -1;
    while (ended.isEmpty() && fadeOutTicks < 1000) {
        window.Form1_Timer2_Timer();
        ++fadeOutTicks;
        // The tick that emits programEnded records no shown value, so shown ends as the last alpha
        // seen before the end, or stays -1.
        if (fadeOutTicks == 1 && ended.isEmpty())
            QCOMPARE(window.lngAlpha, firstFadeOutAlpha);
        if (ended.isEmpty()) {
            shown = window.lngAlpha;
            QCOMPARE(window.windowOpacity(), shown / 255.0);
        }
    }
    QCOMPARE(fadeOutTicks, fadeOutTicksToEnd);
    QCOMPARE(shown, lastShownAlpha);
    // programEnded must come exactly once, on the final tick.
    QCOMPARE(ended.size(), 1);
}

void AppTest::exitTwiceIsExitOnce()
{
    MainWindow window;
    QTimer *fadeOut = timer(window, "Timer2");
    timer(window, "Timer1")->stop();
    // 50 ticks reach the same counter as the "exit at counter 100" row, which ends on its 30th
    // fade-out tick; one of those ticks is run here.
    for (int i = 0; i < 50; ++i)
        window.Form1_Timer1_Timer();
    window.Command3_Click();
    window.Form1_Timer2_Timer();
    const int counter = window.fadeCounter();
    // The spy starts after the first Exit's tick, so it counts only ends that follow the second
    // Exit.
    QSignalSpy ended(&window, &MainWindow::programEnded);
    int ticks = 0;
    // Timer2 now runs on its own; this counts its real timeouts.
    connect(fadeOut, &QTimer::timeout, this, [&ticks] { ++ticks; });
    // A second Exit during the fade-out must keep the counter and keep Timer2 running instead of
    // starting over.
    window.Command3_Click();
    QCOMPARE(window.fadeCounter(), counter);
    QVERIFY(fadeOut->isActive());
    QVERIFY(!timer(window, "Timer1")->isActive());
    // The fade-out goes on from where the first Exit took it: the 29 ticks it had left,
    // then one end.
    QVERIFY(ended.wait(5000));
    QCOMPARE(ticks, 29);
    // Five more tick intervals give a repeated end time to show up.
    QTest::qWait(5 * FadeTickMs);
    QCOMPARE(ended.size(), 1);
}

void AppTest::controlsMatchTheirTables_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    // Each row gives the control's name, its exact class, its pixel geometry, its text, and
    // whether a freshly built window has it shown and enabled.
    const auto row = [](const char *name, const char *kind, QRect pixels, const char *text, bool shown, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << pixels
                            << QString::fromLatin1(text) << shown << enabled;
    };
    row("Picture1", "ToolOptions", {592, 64, 129, 73}, "", true, true);
    row("Option1", "QRadioButton", {0, 0, 89, 25}, "Enlarge", true, true);
    row("Option2", "QRadioButton", {0, 24, 89, 25}, "Minimize", true, true);
    row("Option3", "QRadioButton", {0, 48, 161, 25}, "Do nothing", true, true);
    row("PicImport", "PictureBox", {0, 0, 570, 634}, "", false, true);
    row("Command3", "QPushButton", {912, 104, 129, 33}, "Exit", true, true);
    row("Command2", "QPushButton", {912, 72, 129, 33}, "About", true, true);
    row("Command1", "QPushButton", {912, 40, 129, 33}, "Help", true, true);
    row("cmd_Save", "QPushButton", {912, 8, 129, 33}, "Export", true, true);
    row("Option6", "QRadioButton", {584, 8, 145, 25}, "Free Template", true, true);
    row("Option5", "QRadioButton", {736, 8, 153, 25}, "Import Template", true, true);
    row("Option4", "QRadioButton", {1136, 8, 137, 25}, "Bonus Template", true, true);
    // Combo2 and Combo3 start disabled and Combo1 enabled, as TemplateControls leaves them after
    // construction.
    row("Combo3", "ChoiceList", {1136, 32, 153, 30}, "(Select Template)", true, false);
    row("Combo2", "ChoiceList", {736, 32, 153, 30}, "(Select Template)", true, false);
    row("Combo1", "ChoiceList", {584, 32, 145, 30}, "Blank", true, true);
    row("Label26", "QLabel", {568, 136, 481, 489}, "", false, true);
    row("Label3", "CaptionLabel", {48, 528, 521, 185}, "Click here to edit", true, true);
    row("Label2", "CaptionLabel", {48, 32, 505, 185}, "Click here to edit", true, true);
    // t3m1 and t1m1 start at a negative left, outside the client area, while Label2 and Label3
    // start in view.
    row("t3m1", "CaptionLabel", {-667, 16, 241, 73}, "Click Here to Edit", true, true);
    row("t1m1", "CaptionLabel", {-667, 16, 505, 97}, "Click here to edit", true, true);
    row("Label1", "QLabel", {728, 112, 265, 25}, "DRAG N' TROLL", true, true);
    row("Image1", "StickerImage", {568, 264, 125, 124}, "", true, true);
    row("Image2", "StickerImage", {928, 504, 125, 124}, "", true, true);
    row("Image14", "StickerImage", {808, 504, 125, 124}, "", true, true);
    row("Image16", "StickerImage", {568, 144, 125, 124}, "", true, true);
    row("T1", "PictureBox", {0, 0, 568, 632}, "", false, true);
    row("T4", "PictureBox", {0, 0, 568, 632}, "", false, true);
}

void AppTest::controlsMatchTheirTables()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, pixels);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);

    MainWindow window;
    auto *control = window.findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    // className is the most derived class, so a row fails if the control is only a subclass or a
    // base of the named kind.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->geometry(), pixels);
    QCOMPARE(!control->isHidden(), shown);
    QCOMPARE(control->isEnabled(), enabled);
    QString actual;
    // The text is read according to kind; a control that matches none of these kinds is compared
    // as an empty string.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        actual = button->text();
    else if (auto *list = qobject_cast<QComboBox *>(control))
        actual = list->currentText();
    else if (auto *label = qobject_cast<QLabel *>(control))
        actual = label->text();
    else if (auto *caption = qobject_cast<CaptionLabel *>(control))
        actual = caption->caption();
    QCOMPARE(actual, text);
}

void AppTest::fontsFollowTheirRoles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // t3m1 stands in for the window's bold font; pixel sizes are compared, not point sizes.
    QTest::newRow("window font") << "t3m1" << 27 << true << false;
    QTest::newRow("Label2") << "Label2" << 37 << true << false;
    QTest::newRow("Label3") << "Label3" << 29 << true << false;
    QTest::newRow("buttons") << "cmd_Save" << 15 << true << false;
    QTest::newRow("options") << "Option1" << 16 << false << true;
    QTest::newRow("sources") << "Option5" << 16 << false << true;
    QTest::newRow("lists") << "Combo2" << 16 << false << false;
    QTest::newRow("heading") << "Label1" << 21 << true << false;
    QTest::newRow("Label23") << "Label23" << 37 << true << false;
    QTest::newRow("Label18") << "Label18" << 19 << true << false;
}

void AppTest::fontsFollowTheirRoles()
{
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    MainWindow window;
    const QFont font = window.findChild<QWidget *>(name)->font();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // The bundled font is the one drawn, whatever the machine has installed.
    QVERIFY2(QFontInfo(font).family() == font.family(), qPrintable(QFontInfo(font).family()));
}

void AppTest::loadFillsListsAndShowsBlankCaptions()
{
    // Constructing the window alone fills the lists and sets the defaults; it is never shown, so
    // its opacity is still 0.
    MainWindow window;
    auto *combo1 = window.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *combo2 = window.findChild<QComboBox *>(QStringLiteral("Combo2"));
    auto *combo3 = window.findChild<QComboBox *>(QStringLiteral("Combo3"));
    QStringList layouts, templates;
    for (int i = 0; i < combo1->count(); ++i)
        layouts << combo1->itemText(i);
    for (int i = 0; i < combo2->count(); ++i)
        templates << combo2->itemText(i);
    QCOMPARE(layouts, (QStringList{"Blank", "Half", "Trio", "Comic", "Exclusive"}));
    QCOMPARE(templates, (QStringList{"Troller", "Yes", "Poker Face", "Swag", "Programmer", "Coding", "WHY NO",
                                     "Student", "True Story", "When I do"}));
    QCOMPARE(combo3->count(), 0);
    // Both lists start with no current item even though Combo1 shows Blank and Combo2 shows
    // (Select Template).
    QCOMPARE(combo1->currentIndex(), -1);
    QCOMPARE(combo2->currentIndex(), -1);
    QVERIFY(window.findChild<QRadioButton *>(QStringLiteral("Option6"))->isChecked());
    QVERIFY(window.findChild<QRadioButton *>(QStringLiteral("Option3"))->isChecked());
    QCOMPARE(window.windowOpacity(), 0.0);
}

void AppTest::windowedControlsLieAboveWindowless()
{
    MainWindow window;
    // QWidget children are listed bottom to top, and raising a widget moves it to the end, so a
    // position in this list stands for a stacking level.
    const QObjectList siblings = window.clientArea()->children();
    const auto z = [&](const char *name) {
        return siblings.indexOf(window.findChild<QWidget *>(QLatin1String(name)));
    };
    // Bottom to top, as the tables list them top first.
    const char *order[] = {"T2", "T3", "T4", "Image1", "Image3", "T1", "Image16", "Image15", "Image9", "Label1",
                           "Image4", "Image5", "Image2", "t4m1", "tm42", "t3m1", "t1m2", "Label2", "Label3",
                           "Label26", "Combo1", "Combo2", "Combo3", "Option4", "Option5", "Option6", "cmd_Save",
                           "Command1", "Command2", "Command3", "PicImport", "Picture1"};
    // Comparing neighbours orders the whole chain; a failure reports the upper name of the pair.
    for (size_t i = 1; i < std::size(order); ++i)
        QVERIFY2(z(order[i - 1]) < z(order[i]), order[i]);
}

void AppTest::tabWalksByTabIndex_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("focus"); // after the setup, then after each key

    // Each list is a full cycle: it starts with the focus after the setup and ends on the same
    // widget.
    const QStringList opening{"Combo1", "Option6", "Picture1", "Option3", "cmd_Save",
                              "Command1", "Command2", "Command3", "Combo1"};
    // The checked tool option is the one Tab reaches after Picture1: Option3 at first, Option1
    // after Enlarge.
    const QStringList enlarge{"Option1", "cmd_Save", "Command1", "Command2", "Command3",
                              "Combo1",  "Option6",  "Picture1", "Option1"};
    // Import Template enables Combo2 and shows PicImport, so both join the cycle and Combo1 leaves
    // it.
    const QStringList import{"Option5",  "Picture1", "cmd_Save",  "Command1", "Command2",
                             "Command3", "PicImport", "Combo2",   "Option5"};
    // With Yes chosen, its box picYes is shown and takes focus after PicImport.
    const QStringList importYes{"Combo2",   "Option5",   "Picture1", "cmd_Save", "Command1",
                                "Command2", "Command3", "PicImport", "picYes",  "Combo2"};
    // Bonus Template enables only Combo3, and PicImport stays out of the cycle.
    const QStringList bonus{"Option4",  "Picture1", "cmd_Save", "Command1",
                            "Command2", "Command3", "Combo3",   "Option4"};
    // Shift+Tab walks the same cycle backwards, which is the forward list reversed.
    const auto reversed = [](QStringList list) {
        std::reverse(list.begin(), list.end());
        return list;
    };
    QTest::newRow("as opened, Tab") << "" << false << opening;
    QTest::newRow("as opened, Shift+Tab") << "" << true << reversed(opening);
    QTest::newRow("Enlarge clicked, Tab") << "enlarge" << false << enlarge;
    QTest::newRow("Import Template clicked, Tab") << "import" << false << import;
    QTest::newRow("Import Template clicked, Shift+Tab") << "import" << true << reversed(import);
    QTest::newRow("template Yes chosen, Tab") << "import yes" << false << importYes;
    QTest::newRow("template Yes chosen, Shift+Tab") << "import yes" << true << reversed(importYes);
    QTest::newRow("Bonus Template by the arrow key, Tab") << "bonus" << false << bonus;
    QTest::newRow("Bonus Template by the arrow key, Shift+Tab") << "bonus" << true << reversed(bonus);
}

void AppTest::tabWalksByTabIndex()
{
    QFETCH(QString, setup);
    QFETCH(bool, backwards);
    QFETCH(QStringList, focus);

    EditorFixture editor;
    // Keys go to the QWindow so they pass through the application's focus handling as real input
    // does.
    QWindow *window = editor.window.windowHandle();
    if (setup == QLatin1String("enlarge"))
        QTest::mouseClick(editor.get(QStringLiteral("Option1")), Qt::LeftButton);
    if (setup.startsWith(QLatin1String("import")))
        QTest::mouseClick(editor.get(QStringLiteral("Option5")), Qt::LeftButton);
    if (setup == QLatin1String("import yes")) {
        // Shift+Tab from Option5 lands on Combo2, and two Down keys from index -1 choose Troller
        // and then Yes, which shows picYes.
        QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClick(window, Qt::Key_Down);
        QTest::keyClick(window, Qt::Key_Down);
        QVERIFY(editor.get(QStringLiteral("picYes"))->isVisible());
    }
    if (setup == QLatin1String("bonus")) {
        // The click gives Option6 focus, and Left then moves the check to Option4; the row expects
        // focus on Option4 with Combo3 enabled.
        QTest::mouseClick(editor.get(QStringLiteral("Option6")), Qt::LeftButton);
        QTest::keyClick(window, Qt::Key_Left);
    }

    // The first entry is the focus before any key, compared with the list's first name.
    QStringList walked{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (qsizetype i = 1; i < focus.size(); ++i) {
        QTest::keyClick(window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QCOMPARE(walked, focus);
}

void AppTest::windowIsFixedAndCaptioned()
{
    MainWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    // The client area at 3, 26, 1051 × 630 leaves 3 pixels at each side and at the bottom of the
    // 1057 × 659 window: 3 + 1051 + 3 = 1057 and 26 + 630 + 3 = 659.
    QCOMPARE(window.size(), QSize(1057, 659));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.windowTitle(), QStringLiteral("Zapquil: Moxlet APP"));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.clientArea()->geometry(), QRect(3, 26, 1051, 630));
    QCOMPARE(window.clientArea()->picture().size(), QSize(568, 632));
}

void AppTest::closeRequestEndsProgramAtOnce()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy ended(&window, &MainWindow::programEnded);
    // Unlike Exit, a close request ends the program during the call: programEnded has already been
    // emitted once and the fade-out timer never started.
    QVERIFY(requestClose(&window));
    QCOMPARE(ended.size(), 1);
    QVERIFY(!timer(window, "Timer2")->isActive());
}

void AppTest::helpAndAboutTexts()
{
    const QString help = helpText();
    // Twelve CRLF pairs and none at the end make 13 lines, the last of them text.
    QCOMPARE(help.count(QStringLiteral("\r\n")), 12);
    const QStringList lines = help.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.first(), QStringLiteral("HELP MESSAGE"));
    QCOMPARE(lines.at(1), QString());
    QCOMPARE(lines.at(3), QStringLiteral(" This is used to create your own design and troll idea"));
    QCOMPARE(lines.at(9), QStringLiteral(" This is used to Caption the ready-made template"));
    QVERIFY(lines.last().endsWith(QStringLiteral("where you run this application")));
    QVERIFY(!help.endsWith(QStringLiteral("\r\n")));

    const QStringList about = aboutText().split(QStringLiteral("\r\n"));
    // Five parts with the last two empty: the about text ends with two CRLF pairs after three
    // lines.
    QCOMPARE(about.size(), 5);
    QCOMPARE(about.first(), QStringLiteral("Zapquil: Moxlet Application V1.0"));
    QVERIFY(!about.at(1).isEmpty() && !about.at(2).isEmpty());
    QVERIFY(about.at(3).isEmpty() && about.at(4).isEmpty());
}

void AppTest::helpShowsInformationBox()
{
    MainWindow window;
    window.show();
    QString title, text;
    int icon = -1;
    // The poll is set up before the click because the click opens the box modally and returns only
    // after the poll's callback has pressed OK.
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(window.findChild<QWidget *>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Help"));
    QCOMPARE(icon, int(QMessageBox::Information));
    // Splitting on line feeds counts the same 13 lines that the help text's 12 CRLF pairs give.
    QCOMPARE(text.split(QLatin1Char('\n')).size(), 13);
}

void AppTest::splashLooksAsMade()
{
    SplashWindow splash;
    // false tells the load that no other copy is running; it returns true and sets up the window.
    QVERIFY(splash.Form3_Form_Load(false));
    QCOMPARE(splash.objectName(), QStringLiteral("Form3"));
    QCOMPARE(splash.size(), QSize(355, 222));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
    QCOMPARE(splash.lngAlpha, 230);
    QCOMPARE(splash.windowOpacity(), 230 / 255.0);
    auto *picture = splash.findChild<PictureBox *>(QStringLiteral("Image2"));
    // The picture starts 24 pixels above the window and is 345 wide in a 355-wide window, which
    // the pixel checks below rely on.
    QCOMPARE(picture->geometry(), QRect(0, -24, 345, 193));
    QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("ZAPQUIL"));
    QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("Label1"))->geometry(), QRect(32, 136, 201, 49));
    QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("THE ART OF TROLLING"));
    const QFont label1 = splash.findChild<QLabel *>(QStringLiteral("Label1"))->font();
    QCOMPARE(QFontInfo(label1).family(), QStringLiteral("TeX Gyre Pagella"));
    QVERIFY(QFontInfo(label1).italic());
    QCOMPARE(QFontInfo(splash.findChild<QLabel *>(QStringLiteral("Label2"))->font()).family(),
             QStringLiteral("MS Sans Serif"));

    // The picture's top 24 rows are cut and a 10-px white strip shows on its right.
    const QImage shown = splash.grab().toImage();
    const QImage art = picture->picture().toImage();
    QCOMPARE(shown.pixelColor(100, 0), art.pixelColor(100, 24));
    // Column 350 lies in the strip from 345 to 354; every seventh row of it is sampled.
    for (int y = 0; y < 222; y += 7)
        QCOMPARE(shown.pixelColor(350, y), QColor(Qt::white));
}

void AppTest::splashRefusesSecondCopy()
{
    SplashWindow splash;
    QString text, title;
    int icon = -1;
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    // true says a copy is already running: the load shows the warning, returns false and never
    // shows the splash.
    QVERIFY(!splash.Form3_Form_Load(true));
    QCOMPARE(text, QStringLiteral("This application is already running. "));
    QCOMPARE(title, QStringLiteral("Quorvale"));
    QCOMPARE(icon, int(QMessageBox::Warning));
    QVERIFY(!splash.isVisible());
}

void AppTest::splashHandsOverAfterItsTimer()
{
    SplashWindow splash;
    QVERIFY(splash.Form3_Form_Load(false));
    splash.show();
    auto *timer = splash.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive() && timer->isSingleShot());
    // A single 3000 ms shot; the 4000 ms wait below leaves a second of slack.
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QSignalSpy handOver(&splash, &SplashWindow::mainWindowWanted);
    // Neither input nor a close request from the window manager ends it early: closed, it
    // would leave the program running without a window.
    QTest::mouseClick(&splash, Qt::LeftButton);
    QTest::keyClick(&splash, Qt::Key_Escape);
    // requestClose gives false when the close event was ignored.
    QVERIFY(!requestClose(&splash));
    QVERIFY(splash.isVisible());
    QVERIFY(timer->isActive());
    QVERIFY(handOver.isEmpty());
    QVERIFY(handOver.wait(4000));
    QVERIFY(!splash.isVisible());
}

void AppTest::reloadReplacesMainWindowWithFreshOne()
{
    AppController controller;
    // Held in a QPointer so the test can see the first window being deleted.
    QPointer<MainWindow> first = startPastSplash(controller);
    QVERIFY(first && first->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(first));
    first->findChild<CaptionLabel *>(QStringLiteral("Label2"))->setCaption(QStringLiteral("my comic"));
    first->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    // 100 ticks run the fade-in to its end, as fadeSequences shows.
    for (int i = 0; i < 100; ++i)
        first->Form1_Timer1_Timer();

    // What a save asks for: the old editor goes, a new one fades in with a new comic.
    emit first->reloadWanted();
    // QTRY_VERIFY keeps processing events until the first window has been deleted or its timeout
    // passes.
    QTRY_VERIFY(!first);
    MainWindow *fresh = controller.mainWindow();
    QVERIFY(fresh);
    QVERIFY(fresh->isVisible());
    // lngAlpha at 0 and Timer1 running mean the new window starts its own fade-in.
    QCOMPARE(fresh->lngAlpha, 0);
    QVERIFY(fresh->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    // The fresh window shows the starting caption, not my comic, so it is a new window and not the
    // old one shown again.
    QCOMPARE(fresh->findChild<CaptionLabel *>(QStringLiteral("Label2"))->caption(), QStringLiteral("Click here to edit"));
    delete fresh;
}

// Sets the Windows style, keeps the application alive when test windows close, then runs AppTest.
ZAPQUIL_TEST_MAIN(AppTest)
#include "tst_app.moc"
