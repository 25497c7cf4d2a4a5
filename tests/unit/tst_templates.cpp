/*
 * Tests the editor's template side through an Editor fixture built on EditorFixture. The three
 * source options (6 Free, 5 Import, 4 Bonus) each enable one of the lists Combo1 to Combo3. The
 * layout list shows a layout picture and moves caption labels, and the template list shows one
 * template box inside the import frame. Each test builds a fresh Editor and drives it with clicks
 * and keys, sent through the window where the toolkit must find the control under the pointer. It
 * then checks visibility, x positions, focus, option states or pixels of a window grab.
 */
#include "testsupport.h"

#include "captionlabel.h"
#include "captiontable.h"
#include "editorfixture.h"
#include "picturebox.h"
#include "pictures.h"
#include "stickerimage.h"
#include "templatecatalogue.h"
#include "templatecontrols.h"
#include "tooloptions.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPixmapCache>
#include <QRadioButton>
#include <QWindow>

// Each private slot is one QtTest test, and a slot named X_data supplies the rows that QFETCH
// reads in X.
class TemplatesTest : public QObject
{
    Q_OBJECT

private slots:
    void sourceSwitch_data();
    void sourceSwitch();
    void bonusIsReachedByKeyboardOnly();
    void layoutChoice_data();
    void layoutChoice();
    void unmatchedLayoutTextParksEverything();
    void templateChoice_data();
    void templateChoice();
    void clickOnTextOpensList();
    void typedKeysNeverReachLists_data();
    void typedKeysNeverReachLists();
    void importFrameHidesCanvasLabelsAndStickers();
    void captionsAndChoicesSurviveSwitching();
    void layoutPixels_data();
    void layoutPixels();
    void whyNoIsShiftedUpOverPlaceholder();
    void programmerCaptionIsCutAtBoxEdge();
    void everyTemplateCaptionCanBeEdited();
    void picturesAreDecodedWhenFirstShown();
    void selectedOptionStaysSelected_data();
    void selectedOptionStaysSelected();
    void arrowKeysWalkOneGroup_data();
    void arrowKeysWalkOneGroup();
    void onlyLeftButtonSelectsOption();
    void arrowsInOpenListChoose_data();
    void arrowsInOpenListChoose();
};

namespace {

// Looks controls up by numbered object name, so list(2) is "Combo2" and option(4) is "Option4".
// get<T> and choose come from EditorFixture.
struct Editor : EditorFixture
{
    QComboBox *list(int n) const { return get<QComboBox>(QStringLiteral("Combo%1").arg(n)); }
    QRadioButton *option(int n) const { return get<QRadioButton>(QStringLiteral("Option%1").arg(n)); }
    // The numbers of the selected options, one per group if the groups are sound.
    QList<int> selectedOptions() const
    {
        // Walks options 1 to 6 in ascending order, so the tool group (1 to 3) comes before the
        // source group (4 to 6). At start the tests expect {3, 6}, that is Do nothing with Free
        // Template.
        QList<int> selected;
        for (int n = 1; n <= 6; ++n) {
            if (option(n)->isChecked())
                selected << n;
        }
        return selected;
    }

    void choose(int n, const QString &item) const { EditorFixture::choose(QStringLiteral("Combo%1").arg(n), item); }
    void selectSource(int n) const
    {
        if (n == 4) {
            // Out of sight and out of the mouse's reach: Tab reaches the selected source
            // option, and an arrow key moves the choice within the group to it, Right from
            // "Import Template", Left round the end from "Free Template".
            QRadioButton *selected = option(5)->isChecked() ? option(5) : option(6);
            // Tab moves focus along the chain until it sits on the checked source option. The
            // guard stops after 20 presses, so a chain that never reaches it fails at the QCOMPARE
            // below instead of looping.
            for (int guard = 0; QApplication::focusWidget() != selected && guard < 20; ++guard)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), selected);
            QTest::keyClick(selected, selected == option(5) ? Qt::Key_Right : Qt::Key_Left);
            // Focus on option 4 shows that the arrow key moved within the source group. The check
            // at the end shows it also moved the selection.
            QCOMPARE(QApplication::focusWidget(), option(4));
        } else {
            // Options 5 and 6 and the tools lie within the mouse's reach, so a plain left click
            // selects them.
            QTest::mouseClick(option(n), Qt::LeftButton);
        }
        QVERIFY(option(n)->isChecked());
    }
    // Converting to RGB32 gives every grab one pixel format, so whole images and single pixels
    // compare alike between shots.
    QImage render() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A pixel of the canvas, in the captured window.
    static QColor canvasPixel(const QImage &shot, int x, int y) { return shot.pixelColor(x + 3, y + 26); }
};

} // namespace

// enabledList names the single list that must be enabled. importShown, coverShown and toolsEnabled
// give the expected visibility of PicImport and Label26 and the enabled state of options 1 to 3.
// Only a switch to Free Template enables the tools. The cover stays up from Import to Bonus but
// not from Free to Bonus.
void TemplatesTest::sourceSwitch_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("enabledList");
    QTest::addColumn<bool>("importShown");
    QTest::addColumn<bool>("coverShown");
    QTest::addColumn<bool>("toolsEnabled");
    // 6 Free Template, 5 Import Template, 4 Bonus Template.
    QTest::newRow("free to import") << 6 << 5 << 2 << true << true << false;
    QTest::newRow("free to bonus") << 6 << 4 << 3 << false << false << false;
    QTest::newRow("import to free") << 5 << 6 << 1 << false << false << true;
    QTest::newRow("import to bonus keeps the cover") << 5 << 4 << 3 << false << true << false;
    QTest::newRow("bonus to free") << 4 << 6 << 1 << false << false << true;
    QTest::newRow("bonus to import") << 4 << 5 << 2 << true << true << false;
}

void TemplatesTest::sourceSwitch()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, enabledList);
    QFETCH(bool, importShown);
    QFETCH(bool, coverShown);
    QFETCH(bool, toolsEnabled);

    Editor editor;
    // A new Editor starts on Free Template, so only sources 5 and 4 need selecting first.
    if (from != 6)
        editor.selectSource(from);
    QTest::mouseClick(editor.option(1), Qt::LeftButton); // Enlarge, where it can be chosen
    editor.selectSource(to);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(editor.list(n)->isEnabled(), n == enabledList);
    QCOMPARE(editor.get(QStringLiteral("PicImport"))->isVisible(), importShown);
    QCOMPARE(editor.get(QStringLiteral("Label26"))->isVisible(), coverShown);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(editor.option(n)->isEnabled(), toolsEnabled);
    // Every row expects option 3 and DoNothing here. A switch away from Free Template therefore
    // has to drop an Enlarge chosen under it, and under Import or Bonus the click on option 1 must
    // change nothing.
    QVERIFY(editor.option(3)->isChecked());
    QCOMPARE(int(editor.get<ToolOptions>(QStringLiteral("Picture1"))->selected()), int(ToolOptions::Tool::DoNothing));
}

void TemplatesTest::bonusIsReachedByKeyboardOnly()
{
    Editor editor;
    // Option 4 and Combo3 lie outside the client rectangle, and childAt finds no widget at option
    // 4's place in the window, so only the keyboard path in selectSource reaches them.
    QVERIFY(!editor.client()->rect().intersects(editor.option(4)->geometry()));
    QVERIFY(!editor.client()->rect().intersects(editor.list(3)->geometry()));
    QCOMPARE(editor.window.childAt(editor.option(4)->mapTo(&editor.window, QPoint(5, 5))), nullptr);
    editor.selectSource(4);
    QVERIFY(editor.list(3)->isEnabled());
    // Once enabled, Combo3 holds no items, yet it still shows its prompt text.
    QCOMPARE(editor.list(3)->count(), 0);
    QCOMPARE(editor.list(3)->currentText(), QStringLiteral("(Select Template)"));
}

void TemplatesTest::layoutChoice_data()
{
    // lefts pairs by index with shown, giving each shown label its expected x. A picture of ""
    // matches none of T1 to T4, so Blank shows no layout picture.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("lefts");
    QTest::newRow("Blank") << "Blank" << "" << QStringList{"Label2", "Label3"} << QList<int>{48, 48};
    QTest::newRow("Half") << "Half" << "T1" << QStringList{"t1m1", "t1m2"} << QList<int>{24, 24};
    QTest::newRow("Trio") << "Trio" << "T2" << QStringList{"t2m1", "t2m2", "t2m3"} << QList<int>{24, 24, 24};
    QTest::newRow("Comic") << "Comic" << "T3" << QStringList{"t3m1", "t3m2", "t3m3", "t3m4"}
                           << QList<int>{24, 304, 288, 32};
    QTest::newRow("Exclusive") << "Exclusive" << "T4" << QStringList{"t4m1", "tm42", "t4m3"}
                               << QList<int>{24, 112, 32};
}

void TemplatesTest::layoutChoice()
{
    QFETCH(QString, item);
    QFETCH(QString, picture);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, lefts);

    Editor editor;
    // Start from another layout, so every label and picture has to move.
    editor.choose(1, item == QLatin1String("Trio") ? QStringLiteral("Comic") : QStringLiteral("Trio"));
    editor.choose(1, item);
    // Exactly the row's picture is visible and the other three are hidden.
    for (const char *name : {"T1", "T2", "T3", "T4"})
        QCOMPARE(editor.get(QLatin1String(name))->isVisible(), picture == QLatin1String(name));
    const QStringList all{"Label2", "Label3", "t1m1", "t1m2", "t2m1", "t2m2", "t2m3", "t3m1",
                          "t3m2",   "t3m3",   "t3m4", "t4m1", "tm42", "t4m3"};
    for (const QString &name : all) {
        auto *label = editor.get<CaptionLabel>(name);
        // Labels absent from the row get index -1 and must sit at x -667. For Comic, t3m2 is at
        // index 1 and expects x 304, while Label2 expects -667.
        const qsizetype at = shown.indexOf(name);
        QCOMPARE(label->x(), at >= 0 ? lefts.at(at) : -667);
    }
    // Choosing it again leaves the canvas as it was.
    const QImage before = editor.render();
    // Emitting activated with the current index reruns the list's handler without changing the
    // item. The render must then match pixel for pixel.
    editor.list(1)->activated(editor.list(1)->currentIndex());
    QCOMPARE(editor.render(), before);
}

void TemplatesTest::unmatchedLayoutTextParksEverything()
{
    Editor editor;
    editor.choose(1, QStringLiteral("Half"));
    // "half" differs from the item "Half" only in case. Calling Combo1_Click directly after it,
    // the test expects T1 to stay shown while every caption label of Half and Blank moves to -667.
    editor.list(1)->setEditText(QStringLiteral("half"));
    editor.window.templates()->Combo1_Click();
    QVERIFY(editor.get(QStringLiteral("T1"))->isVisible());
    for (const char *name : {"t1m1", "t1m2", "Label2", "Label3"})
        QCOMPARE(editor.get(QLatin1String(name))->x(), -667);
}

void TemplatesTest::templateChoice_data()
{
    // Each row pairs a list item with the object name of the box it must show, and the item text
    // also names the row.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("box");
    const char *rows[][2] = {{"Troller", "picTroll"}, {"Yes", "picYes"},         {"Poker Face", "picPoke"},
                             {"Swag", "picSwag"},     {"Programmer", "picProg"}, {"Coding", "picCode"},
                             {"WHY NO", "picWhy"},    {"Student", "Student"},    {"True Story", "picWhat"},
                             {"When I do", "picWhen"}};
    for (auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TemplatesTest::templateChoice()
{
    QFETCH(QString, item);
    QFETCH(QString, box);
    Editor editor;
    editor.selectSource(5);
    editor.choose(2, item);
    // All ten boxes, in an order unlike the rows, so exactly one of them must end up visible.
    const QStringList boxes{"picProg", "picCode", "picTroll", "picPoke", "picWhat",
                            "picWhen", "Student", "picWhy",   "picSwag", "picYes"};
    for (const QString &name : boxes)
        QCOMPARE(editor.get(name)->isVisible(), name == box);
    // A text that matches nothing leaves the shown box as it is.
    editor.list(2)->setEditText(QStringLiteral("why no"));
    editor.window.templates()->Combo2_Click();
    QVERIFY(editor.get(box)->isVisible());
}

void TemplatesTest::clickOnTextOpensList()
{
    Editor editor;
    QComboBox *combo = editor.list(1);
    // A point in the window at the centre of the combo's line edit, so the click lands on the text
    // part and not the arrow.
    const QPoint onText = combo->lineEdit()->mapTo(&editor.window, combo->lineEdit()->rect().center());
    QTest::mouseClick(editor.window.windowHandle(), Qt::LeftButton, {}, onText);
    // QTRY_VERIFY polls, because the popup is shown through the event loop rather than at once.
    QTRY_VERIFY(combo->view()->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("Blank"));
    // Closing the popup keeps it from outliving the editor this test built.
    combo->hidePopup();
}

void TemplatesTest::typedKeysNeverReachLists_data()
{
    QTest::addColumn<int>("list");
    QTest::newRow("Combo1") << 1;
    QTest::newRow("Combo2") << 2;
    QTest::newRow("Combo3") << 3;
}

void TemplatesTest::typedKeysNeverReachLists()
{
    QFETCH(int, list);
    Editor editor;
    // Combo1 is enabled from the start, while Combo2 needs Import and Combo3 needs Bonus before it
    // takes focus.
    if (list == 2)
        editor.selectSource(5);
    if (list == 3)
        editor.selectSource(4);
    QComboBox *combo = editor.list(list);
    const QString text = combo->currentText();
    const int count = combo->count();
    combo->setFocus();
    // The clipboard holds text, so a paste that got through would visibly change the line edit.
    QApplication::clipboard()->setText(QStringLiteral("Pasted"));
    QTest::keyClicks(combo, QStringLiteral("Exclusive 42"));
    for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Home})
        QTest::keyClick(combo, key);
    QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(combo, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(combo, Qt::Key_X, Qt::ControlModifier);
    // After typing, the editing keys, Ctrl+V, Shift+Insert and Ctrl+X, the text, the item count
    // and the line edit must all be as before.
    QCOMPARE(combo->currentText(), text);
    QCOMPARE(combo->count(), count);
    QCOMPARE(combo->lineEdit()->text(), text);
}

void TemplatesTest::importFrameHidesCanvasLabelsAndStickers()
{
    Editor editor;
    auto *sticker = editor.get<StickerImage>(QStringLiteral("Image5"));
    // MouseDown and MouseMove are called directly, the move in twips. A move of (-400, -100) px
    // pulls Image5 over the canvas rectangle at the left.
    sticker->MouseDown(Qt::LeftButton, 150, 150);
    sticker->MouseMove(Qt::LeftButton, pixelsToTwips(-400), pixelsToTwips(-100));
    QVERIFY(sticker->geometry().intersects(QRect(0, 0, 568, 632)));
    const QPoint onSticker = sticker->geometry().center();
    // Before the switch the sticker is the topmost child at its centre, so a later hit on
    // PicImport there shows the frame covers it.
    QCOMPARE(editor.client()->childAt(onSticker), sticker);
    // Labels lie above the layout pictures.
    editor.choose(1, QStringLiteral("Half"));
    QCOMPARE(editor.client()->childAt(30, 20)->objectName(), QStringLiteral("t1m1"));

    const QImage before = editor.render();
    editor.selectSource(5);
    // The sticker's centre, a layout label and a point on the layout all hit PicImport or one of
    // its children.
    for (const QPoint &at : {onSticker, QPoint(30, 20), QPoint(60, 340)}) {
        QWidget *hit = editor.client()->childAt(at);
        QVERIFY(hit == editor.get(QStringLiteral("PicImport")) || editor.get(QStringLiteral("PicImport"))->isAncestorOf(hit));
    }
    // The placeholder shows until a template is chosen, inside the frame's 1-px border, over
    // the layout, its captions and the sticker.
    const QImage shot = editor.render();
    const QImage placeholder = editor.get<PictureBox>(QStringLiteral("PicImport"))->picture().toImage();
    int hidden = 0;
    // Samples every third pixel. y + 1 < 630 keeps the row shifted past the frame's 1-px border
    // inside the client area.
    for (int y = 0; y + 1 < 630 && y < placeholder.height(); y += 3) {
        for (int x = 0; x < placeholder.width(); x += 3) {
            QCOMPARE(Editor::canvasPixel(shot, x + 1, y + 1), placeholder.pixelColor(x, y));
            // The bool adds as 0 or 1, counting sampled points whose colour changed from the
            // earlier shot. Over 500 shows the placeholder really covered something different.
            hidden += Editor::canvasPixel(before, x + 1, y + 1) != placeholder.pixelColor(x, y);
        }
    }
    QVERIFY2(hidden > 500, qPrintable(QString::number(hidden)));
}

void TemplatesTest::captionsAndChoicesSurviveSwitching()
{
    Editor editor;
    editor.choose(1, QStringLiteral("Comic"));
    // A caption typed under Comic must survive a switch to Trio and back.
    editor.get<CaptionLabel>(QStringLiteral("t3m1"))->setCaption(QStringLiteral("Mine"));
    editor.choose(1, QStringLiteral("Trio"));
    editor.choose(1, QStringLiteral("Comic"));
    QCOMPARE(editor.get<CaptionLabel>(QStringLiteral("t3m1"))->caption(), QStringLiteral("Mine"));

    editor.selectSource(5);
    editor.choose(2, QStringLiteral("Swag"));
    // Label8's caption must survive a change of template and a trip through Free Template. That
    // trip must bring back the Comic layout, with t3m1 at 24, and the Yes box.
    editor.get<CaptionLabel>(QStringLiteral("Label8"))->setCaption(QStringLiteral("Cool"));
    editor.choose(2, QStringLiteral("Yes"));
    editor.selectSource(6);
    QVERIFY(editor.get(QStringLiteral("T3"))->isVisible());
    QCOMPARE(editor.get(QStringLiteral("t3m1"))->x(), 24);
    editor.selectSource(5);
    QVERIFY(editor.get(QStringLiteral("picYes"))->isVisible());
    editor.choose(2, QStringLiteral("Swag"));
    QCOMPARE(editor.get<CaptionLabel>(QStringLiteral("Label8"))->caption(), QStringLiteral("Cool"));
}

void TemplatesTest::layoutPixels_data()
{
    QTest::addColumn<QString>("item");
    // Each divider is 8 rows, so in Half rows 315 and 322 are black and 314 and 323 just outside
    // are white. Blank lists white rows where other layouts draw dividers. Exclusive checks below
    // its divider.
    QTest::addColumn<QList<int>>("dividerRows"); // first and last row of each divider
    QTest::addColumn<QList<int>>("whiteRows");
    QTest::newRow("Blank") << "Blank" << QList<int>{} << QList<int>{300, 315, 322, 437};
    QTest::newRow("Half") << "Half" << QList<int>{315, 322} << QList<int>{314, 323};
    QTest::newRow("Trio") << "Trio" << QList<int>{227, 234, 419, 426} << QList<int>{226, 235, 418, 427};
    QTest::newRow("Comic") << "Comic" << QList<int>{243, 250, 437, 444} << QList<int>{242, 251, 436, 445};
    QTest::newRow("Exclusive") << "Exclusive" << QList<int>{365, 372} << QList<int>{374, 600};
}

void TemplatesTest::layoutPixels()
{
    QFETCH(QString, item);
    QFETCH(QList<int>, dividerRows);
    QFETCH(QList<int>, whiteRows);
    Editor editor;
    editor.choose(1, item);
    // Move the captions out of the way of the sampled columns.
    for (CaptionLabel *label : editor.window.findChildren<CaptionLabel *>())
        label->setCaption(QString());
    const QImage shot = editor.render();
    // The lambda reads canvas coordinates, so the rows and columns below match the data rows
    // directly.
    const auto pixel = [&](int x, int y) { return Editor::canvasPixel(shot, x, y); };
    // The frame: rows 1-7 and 623-629 (630 is below the client area), columns 2-9 and 562-565.
    for (int y : {1, 7, 623, 629})
        QCOMPARE(pixel(300, y), QColor(Qt::black));
    for (int x : {2, 9, 562, 565})
        QCOMPARE(pixel(x, 500), QColor(Qt::black));
    // Row 0 and column 1 lie just outside the black frame and must stay white.
    QCOMPARE(pixel(300, 0), QColor(Qt::white));
    QCOMPARE(pixel(1, 300), QColor(Qt::white));
    for (int y : dividerRows)
        for (int x : {12, 200, 555})
            QCOMPARE(pixel(x, y), QColor(Qt::black));
    for (int y : whiteRows)
        QCOMPARE(pixel(200, y), QColor(Qt::white));
    if (item == QLatin1String("Comic")) {
        // Comic's top row has a vertical divider from column 275 to 282, white on either side at
        // 274 and 283.
        for (int x : {275, 282})
            QCOMPARE(pixel(x, 120), QColor(Qt::black));
        QCOMPARE(pixel(274, 120), QColor(Qt::white));
        QCOMPARE(pixel(283, 120), QColor(Qt::white));
        QCOMPARE(pixel(279, 300), QColor(Qt::white)); // no divider below the top row
    }
    if (item == QLatin1String("Exclusive")) {
        // The diagonal from the bottom-left to the top-right corner of the top panel.
        QCOMPARE(pixel(286, 186), QColor(Qt::black));
        QCOMPARE(pixel(286, 170), QColor(Qt::white));
        QCOMPARE(pixel(286, 202), QColor(Qt::white));
    }
}

void TemplatesTest::whyNoIsShiftedUpOverPlaceholder()
{
    Editor editor;
    editor.selectSource(5);
    editor.choose(2, QStringLiteral("WHY NO"));
    auto *box = editor.get<PictureBox>(QStringLiteral("picWhy"));
    // The box sits 16 px above PicImport's client area, so its top 16 rows of art are cut off.
    QCOMPARE(box->pos(), QPoint(0, -16));
    const QImage shot = editor.render();
    const QImage art = box->picture().toImage();
    // PicImport's client area starts 1 px inside its border.
    for (int y : {0, 100, 400, 614})
        for (int x : {5, 140, 300, 450})
            QCOMPARE(Editor::canvasPixel(shot, x + 1, y + 1), art.pixelColor(x, y + 16));
    // Below it, the bottom rows of the placeholder, as far as the client area shows them:
    // white across the whole width, no frame.
    for (int y = 616; y + 1 < 630; ++y)
        for (int x = 0; x < 568; ++x)
            QVERIFY2(Editor::canvasPixel(shot, x + 1, y + 1) == QColor(Qt::white),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void TemplatesTest::programmerCaptionIsCutAtBoxEdge()
{
    Editor editor;
    editor.selectSource(5);
    editor.choose(2, QStringLiteral("Programmer"));
    auto *label = editor.get<CaptionLabel>(QStringLiteral("Label23"));
    // The label spans x 48 to 585, past the box's width of 568, so its right part lies outside the
    // box.
    QCOMPARE(label->geometry(), QRect(48, 488, 537, 121));
    label->setCaption(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    auto *box = editor.get<PictureBox>(QStringLiteral("picProg"));
    const QImage boxShot = box->grab().toImage();
    QCOMPARE(boxShot.width(), 568);
    // The text runs to the box's right edge and no further: centred on the whole label,
    // it is wider than the visible part.
    bool inkAtEdge = false;
    for (int y = 488; y < 520; ++y)
        inkAtEdge |= qGray(boxShot.pixel(566, y)) < 100;
    QVERIFY(inkAtEdge);

    label->setCaption(QString());
    const QImage art = box->grab().toImage();
    label->setCaption(QStringLiteral("I"));
    const QImage single = box->grab().toImage();
    // Compares grabs with no caption and with a single "I" to find the columns the letter's ink
    // changed.
    int left = 568, right = -1;
    for (int y = 488; y < 530; ++y)
        for (int x = 48; x < 568; ++x)
            if (single.pixel(x, y) != art.pixel(x, y)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY(right >= left);
    // The label's centre is 48 + 537 / 2 = 316, while the visible part 48..567 centres near 307.
    // Within 2 px of 316 shows centring on the whole label.
    QVERIFY2(qAbs((left + right) / 2 - (48 + 537 / 2)) <= 2, qPrintable(QString::number((left + right) / 2)));
}

void TemplatesTest::everyTemplateCaptionCanBeEdited()
{
    Editor editor;
    editor.selectSource(5);
    int edited = 0;
    for (const TemplateEntry &entry : templateCatalogue()) {
        editor.choose(2, QLatin1String(entry.item));
        for (const CaptionEntry &caption : captionTable()) {
            // Takes only captions whose container is this entry's box, skipping those with an
            // empty input title.
            if (QLatin1String(caption.container) != QLatin1String(entry.box) || !*caption.inputTitle)
                continue;
            const QString name = QLatin1String(caption.name);
            auto *label = editor.get<CaptionLabel>(name);
            QString title;
            // Set up before the click that should open the dialog. It records the dialog's title,
            // types the label's own name and accepts.
            whenModalOpens([&](QWidget *modal) {
                auto *dialog = qobject_cast<QInputDialog *>(modal);
                title = dialog->windowTitle();
                QTest::keyClicks(dialog->findChild<QLineEdit *>(), name);
                dialog->accept();
            });
            // A click where the label shows, through the window, as a user clicks it.
            const QPoint at = label->mapTo(&editor.window, label->visibleRegion().boundingRect().center());
            QTest::mouseClick(editor.window.windowHandle(), Qt::LeftButton, {}, at);
            // The title must match the table's title for this caption, and a caption equal to the
            // name proves the typed text was taken.
            QVERIFY2(title == QLatin1String(caption.inputTitle), qPrintable(name + QStringLiteral(": ") + title));
            QCOMPARE(label->caption(), name);
            ++edited;
        }
    }
    // Every label of the ten comics but the fixed "BUT WHEN I DO".
    QCOMPARE(edited, 21);
}

namespace {

bool decoded(const char *picture)
{
    // A null pixmap pointer makes find only report whether the key given by Pictures::rasterFor
    // with 1 is cached.
    return QPixmapCache::find(Pictures::rasterFor(QLatin1String(picture), 1), nullptr);
}

QStringList decodedOf(const QStringList &pictures)
{
    // Keeps the order of the input, so expected lists follow the catalogue's order, for example
    // poker before swag.
    QStringList found;
    for (const QString &picture : pictures) {
        if (decoded(qPrintable(picture)))
            found << picture;
    }
    return found;
}

} // namespace

void TemplatesTest::picturesAreDecodedWhenFirstShown()
{
    QStringList comics, layouts;
    for (const TemplateEntry &entry : templateCatalogue())
        comics << QLatin1String(entry.picture);
    for (const LayoutPicture &layout : layoutPictures())
        layouts << QLatin1String(layout.picture);
    // Clearing the cache first means only pictures that this editor decodes are found afterwards.
    QPixmapCache::clear();

    Editor editor;
    // Rendering forces the window to paint. Only the blank canvas picture is then expected, with
    // no comic, layout or placeholder.
    editor.render();
    QVERIFY(decoded(BlankCanvasPicture));
    QCOMPARE(decodedOf(comics), QStringList());
    QCOMPARE(decodedOf(layouts), QStringList());
    QVERIFY(!decoded(ImportPlaceholderPicture));

    editor.choose(1, QStringLiteral("Trio"));
    editor.render();
    // Choosing Trio and painting decodes that one layout picture and no other.
    QCOMPARE(decodedOf(layouts), QStringList{":/pictures/layouts/trio.png"});

    editor.selectSource(5);
    editor.render();
    QVERIFY(decoded(ImportPlaceholderPicture));
    QCOMPARE(decodedOf(comics), QStringList());

    editor.choose(2, QStringLiteral("Swag"));
    editor.render();
    QCOMPARE(decodedOf(comics), QStringList{":/pictures/templates/swag.png"});
    // The box keeps what it decoded: it is the very picture the cache shares.
    QPixmap shared;
    QVERIFY(QPixmapCache::find(QStringLiteral(":/pictures/templates/swag.png"), &shared));
    // Equal cache keys mean the box holds the cache's own pixmap rather than a second decode.
    QCOMPARE(editor.get<PictureBox>(QStringLiteral("picSwag"))->picture().cacheKey(), shared.cacheKey());

    editor.choose(2, QStringLiteral("Poker Face"));
    editor.render();
    QCOMPARE(decodedOf(comics), (QStringList{":/pictures/templates/poker.png", ":/pictures/templates/swag.png"}));

    // Every comic shown stays shared, for the next main window too.
    for (const TemplateEntry &entry : templateCatalogue()) {
        editor.choose(2, QLatin1String(entry.item));
        editor.render();
    }
    // After every comic has been chosen and painted, all of them remain cached.
    QCOMPARE(decodedOf(comics), comics);
}

ZAPQUIL_TEST_MAIN(TemplatesTest)
#include "tst_templates.moc"

void TemplatesTest::selectedOptionStaysSelected_data()
{
    // expected lists the checked tool then the checked source.
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("space");
    QTest::addColumn<QList<int>>("expected");
    // Clicking or pressing Space on the option that is already selected keeps it selected and
    // focused. A source handler that ran again would turn a chosen Enlarge back to 3.
    QTest::newRow("click on Free Template") << 6 << false << QList<int>{1, 6};
    QTest::newRow("Space on Free Template") << 6 << true << QList<int>{1, 6};
    QTest::newRow("click on Import Template") << 5 << false << QList<int>{3, 5};
    QTest::newRow("Space on Import Template") << 5 << true << QList<int>{3, 5};
    QTest::newRow("click on Enlarge") << 1 << false << QList<int>{1, 6};
    QTest::newRow("Space on Enlarge") << 1 << true << QList<int>{1, 6};
}

void TemplatesTest::selectedOptionStaysSelected()
{
    QFETCH(int, selected);
    QFETCH(bool, space);
    QFETCH(QList<int>, expected);

    Editor editor;
    if (selected == 5)
        QTest::mouseClick(editor.option(5), Qt::LeftButton);
    else // Enlarge: a source handler that ran again would select "Do nothing"
        QTest::mouseClick(editor.option(1), Qt::LeftButton);
    // For row 1 this clicks Enlarge a second time. Rows 5 and 6 click their source again.
    QTest::mouseClick(editor.option(selected), Qt::LeftButton);
    if (space)
        QTest::keyClick(editor.window.windowHandle(), Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), editor.option(selected));
    QCOMPARE(editor.selectedOptions(), expected);
}

void TemplatesTest::arrowKeysWalkOneGroup_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    // enabledList is the list that the source reached makes enabled, and it stays 1 while the
    // tools walk.
    QTest::addColumn<int>("enabledList");
    // Free Template, Import Template, Bonus Template, round again.
    QTest::newRow("Free Template, Down") << 6 << int(Qt::Key_Down) << 5 << 2;
    QTest::newRow("Free Template, Right") << 6 << int(Qt::Key_Right) << 5 << 2;
    QTest::newRow("Free Template, Up round to Bonus") << 6 << int(Qt::Key_Up) << 4 << 3;
    QTest::newRow("Free Template, Left round to Bonus") << 6 << int(Qt::Key_Left) << 4 << 3;
    QTest::newRow("Import Template, Right to Bonus") << 5 << int(Qt::Key_Right) << 4 << 3;
    QTest::newRow("Import Template, Up") << 5 << int(Qt::Key_Up) << 6 << 1;
    QTest::newRow("Bonus Template, Down round to Free") << 4 << int(Qt::Key_Down) << 6 << 1;
    // Enlarge, Minimize, Do nothing, round again; the source stays Free Template.
    QTest::newRow("Enlarge, Down") << 1 << int(Qt::Key_Down) << 2 << 1;
    QTest::newRow("Minimize, Left") << 2 << int(Qt::Key_Left) << 1 << 1;
    QTest::newRow("Do nothing, Down round to Enlarge") << 3 << int(Qt::Key_Down) << 1 << 1;
    QTest::newRow("Enlarge, Up round to Do nothing") << 1 << int(Qt::Key_Up) << 3 << 1;
}

void TemplatesTest::arrowKeysWalkOneGroup()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(int, enabledList);

    Editor editor;
    // Bonus Template can only be selected by keyboard, so it starts from selectSource.
    if (from == 4)
        editor.selectSource(4);
    else
        QTest::mouseClick(editor.option(from), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), editor.option(from));
    QTest::keyClick(editor.window.windowHandle(), Qt::Key(key));

    QCOMPARE(QApplication::focusWidget(), editor.option(to));
    const bool source = to >= 4;
    // A source target keeps the tool at 3 and a tool target keeps the source at 6. For example,
    // "Minimize, Left" expects {1, 6}.
    QCOMPARE(editor.selectedOptions(), (QList<int>{source ? 3 : to, source ? to : 6}));
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(editor.list(n)->isEnabled(), n == enabledList);
    // The import frame shows only when Import Template is the source reached.
    QCOMPARE(editor.get(QStringLiteral("PicImport"))->isVisible(), to == 5);
}

void TemplatesTest::onlyLeftButtonSelectsOption()
{
    Editor editor;
    // Right and middle clicks on an option must select nothing.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(editor.option(5), button);
        QTest::mouseClick(editor.option(1), button);
    }
    QCOMPARE(editor.selectedOptions(), (QList<int>{3, 6}));
    QTest::mouseClick(editor.option(5), Qt::LeftButton);
    // A left click then selects Import Template, and the tool stays at 3.
    QCOMPARE(editor.selectedOptions(), (QList<int>{3, 5}));
}

void TemplatesTest::arrowsInOpenListChoose_data()
{
    QTest::addColumn<int>("list");
    // keys, chosen and shown line up by index, so entry i holds the state after key i + 1.
    QTest::addColumn<QList<int>>("keys"); // the last one closes the list
    QTest::addColumn<QStringList>("chosen"); // after each key
    QTest::addColumn<QStringList>("shown");  // the layout picture or template box then on view

    // Kept as ints because the keys column is a QList<int>.
    const int down = Qt::Key_Down, up = Qt::Key_Up;
    // Combo1 opens on "Blank"; Combo2 on no item, so its first key chooses the first item.
    QTest::newRow("Combo1, Down to Comic, Return")
        << 1 << QList<int>{down, down, down, Qt::Key_Return} << QStringList{"Half", "Trio", "Comic", "Comic"}
        << QStringList{"T1", "T2", "T3", "T3"};
    QTest::newRow("Combo1, down and up again, Escape keeps the choice")
        << 1 << QList<int>{down, down, up, Qt::Key_Escape} << QStringList{"Half", "Trio", "Half", "Half"}
        << QStringList{"T1", "T2", "T1", "T1"};
    QTest::newRow("Combo1, End, Escape") << 1 << QList<int>{int(Qt::Key_End), Qt::Key_Escape}
                                         << QStringList{"Exclusive", "Exclusive"} << QStringList{"T4", "T4"};
    QTest::newRow("Combo2, Down to Yes, Escape keeps the choice")
        << 2 << QList<int>{down, down, Qt::Key_Escape} << QStringList{"Troller", "Yes", "Yes"}
        << QStringList{"picTroll", "picYes", "picYes"};
    QTest::newRow("Combo2, Up at the top changes nothing, Return")
        << 2 << QList<int>{down, up, Qt::Key_Return} << QStringList{"Troller", "Troller", "Troller"}
        << QStringList{"picTroll", "picTroll", "picTroll"};
}

void TemplatesTest::arrowsInOpenListChoose()
{
    QFETCH(int, list);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, shown);

    Editor editor;
    if (list == 2)
        editor.selectSource(5);
    QComboBox *combo = editor.list(list);
    const QStringList candidates = list == 1 ? QStringList{"T1", "T2", "T3", "T4"}
                                             : QStringList{"picProg", "picCode", "picTroll", "picPoke", "picWhat",
                                                           "picWhen", "Student", "picWhy",   "picSwag", "picYes"};
    // Clicking the combo's centre through the window opens its popup, as in clickOnTextOpensList.
    QTest::mouseClick(editor.window.windowHandle(), Qt::LeftButton, {},
                      combo->mapTo(&editor.window, combo->rect().center()));
    QTRY_VERIFY(combo->view()->isVisible());
    // Keys go to the popup's own window, which takes the keyboard while the list is open.
    QWindow *popup = combo->view()->window()->windowHandle();
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QByteArray step = QByteArray::number(i + 1) + " key(s)";
        QTest::keyClick(popup, Qt::Key(keys.at(i)));
        // The list stays open until the last key, which closes it.
        QCOMPARE(combo->view()->isVisible(), i + 1 < keys.size());
        // Each key must change the current text at once, and the shown picture or box must follow
        // before the list closes.
        QVERIFY2(combo->currentText() == chosen.at(i), step + ": " + combo->currentText().toUtf8());
        for (const QString &name : candidates)
            QVERIFY2(editor.get(name)->isVisible() == (name == shown.at(i)), step + ": " + name.toUtf8());
    }
}
