/*
 * Checks that clicking a caption label opens an input box whose answer becomes the caption, and
 * that the label draws its text correctly, by comparing its pixels with text painted directly by a
 * QPainter. Canvas puts one label on a white 400 by 200 panel and renders it to an RGB32 image.
 * inkBounds finds the dark pixels, so the drawing tests compare where ink lies rather than exact
 * glyphs. Each test arms answerInputBox or whenModalOpens before its click, so a handler is
 * already waiting when the box opens.
 */
#include "testsupport.h"

#include "captionlabel.h"
#include "captiontable.h"
#include "fonts.h"

#include <QPainter>

// QTest runs each slot once per row that its matching _data slot adds, fetching the columns with
// QFETCH.
class CaptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void clickAsksAndSetsCaption_data();
    void clickAsksAndSetsCaption();
    void emptiedCaptionStillAnswersClicks();
    void fixedLabelIsNeverEdited();
    void releaseOutsideIsNoClick();
    void everyButtonClicks_data();
    void everyButtonClicks();
    void textWrapsAtWordsAndIsCutAtHeight();
    void ampersandMarksAccessKey_data();
    void ampersandMarksAccessKey();
    void unusualInputIsDrawnSafely_data();
    void unusualInputIsDrawnSafely();
    void tableGivesTitlesPerLabel_data();
    void tableGivesTitlesPerLabel();
};

namespace {

// One label on a white panel, as it lies on the canvas.
struct Canvas
{
    QWidget panel;
    // The label is created with the panel as its Qt parent, so the panel owns it and deletes it
    // when the Canvas goes away.
    CaptionLabel *label;

    // The test expects the four values {360, 240, 3615, 1095} to become a 241 by 73 rectangle at
    // (24, 16) on the panel, one fifteenth of each. Passing an empty title gives the label that
    // fixedLabelIsNeverEdited expects never to ask for input.
    explicit Canvas(const QString &caption = QStringLiteral("Click Here to Edit"),
                    const QString &title = QStringLiteral("Comment must not be over 30 chars"))
        : label(new CaptionLabel(QStringLiteral("t3m1"), {360, 240, 3615, 1095}, &panel))
    {
        panel.resize(400, 200);
        // Without auto-fill the Window colour is not painted, and the white background is what
        // keeps inkBounds from seeing anything but text.
        panel.setAutoFillBackground(true);
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, Qt::white);
        panel.setPalette(palette);
        label->setFont(Fonts::tahomaBold(20.25));
        label->setCaption(caption);
        label->setInputTitle(title);
    }

    // Several drawing tests render without showing the panel. The RGB32 conversion makes compared
    // images share one format.
    QImage render() { return panel.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// A default QRect is invalid, and uniting it with a one-pixel rectangle yields that pixel. An
// image with no pixel darker than mid grey (qGray below 128) therefore gives an invalid rectangle,
// which the tests read as "no ink".
QRect inkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// Cancel is expected to leave an empty caption, not the old "Click Here to Edit". Leading and
// trailing blanks, an empty answer and text longer than the title's thirty characters are all kept
// exactly as typed.
void CaptionsTest::clickAsksAndSetsCaption_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("caption");
    QTest::newRow("ok") << QStringLiteral("When you see it") << true << QStringLiteral("When you see it");
    QTest::newRow("ok keeps blanks") << QStringLiteral("  spaced  ") << true << QStringLiteral("  spaced  ");
    QTest::newRow("ok empty") << QString() << true << QString();
    QTest::newRow("cancel") << QStringLiteral("never mind") << false << QString();
    QTest::newRow("longer than the title allows")
        << QStringLiteral("This caption is far longer than thirty characters, and that is fine") << true
        << QStringLiteral("This caption is far longer than thirty characters, and that is fine");
}

void CaptionsTest::clickAsksAndSetsCaption()
{
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, caption);
    Canvas canvas;
    canvas.panel.show();
    // start is seeded with "unset", so finding it empty afterwards shows that the box was opened
    // with an empty starting text.
    QString title, prompt, start = QStringLiteral("unset");
    answerInputBox(typed, accept, &title, &prompt, &start);
    QTest::mouseClick(canvas.label, Qt::LeftButton, {}, QPoint(200, 60));
    QCOMPARE(title, QStringLiteral("Comment must not be over 30 chars"));
    QCOMPARE(prompt, QStringLiteral("Enter Comment:"));
    QVERIFY(start.isEmpty());
    QCOMPARE(canvas.label->caption(), caption);
    // The label's geometry must not change when its caption does, however long the new text is.
    QCOMPARE(canvas.label->geometry(), QRect(24, 16, 241, 73));
}

void CaptionsTest::emptiedCaptionStillAnswersClicks()
{
    // An empty caption draws no ink, yet the whole rectangle must still answer clicks.
    Canvas canvas{QString()};
    canvas.panel.show();
    QVERIFY(!inkBounds(canvas.render()).isValid());
    answerInputBox(QStringLiteral("Back again"), true);
    // Far from where any text would be drawn, still inside the rectangle.
    QTest::mouseClick(canvas.label, Qt::LeftButton, {}, QPoint(235, 68));
    QCOMPARE(canvas.label->caption(), QStringLiteral("Back again"));
}

void CaptionsTest::fixedLabelIsNeverEdited()
{
    // An empty input title marks the label as fixed. The poll watches for any modal for 50 ms, and
    // closes one if it appears so that the test cannot hang.
    Canvas canvas(QStringLiteral("BUT WHEN I DO"), QString());
    canvas.panel.show();
    bool asked = false;
    QTimer *poll = whenModalOpens([&](QWidget *modal) {
        asked = true;
        modal->close();
    });
    QTest::mouseClick(canvas.label, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::qWait(50);
    delete poll;
    QVERIFY(!asked);
    QCOMPARE(canvas.label->caption(), QStringLiteral("BUT WHEN I DO"));
}

void CaptionsTest::releaseOutsideIsNoClick()
{
    Canvas canvas;
    canvas.panel.show();
    QTest::mousePress(canvas.label, Qt::LeftButton, {}, QPoint(10, 10));
    // (300, 150) lies outside the 241 by 73 label, so this press and release pair must neither
    // open a box nor change the caption.
    QTest::mouseRelease(canvas.label, Qt::LeftButton, {}, QPoint(300, 150));
    QCOMPARE(canvas.label->caption(), QStringLiteral("Click Here to Edit"));
    QVERIFY(!QApplication::activeModalWidget());
}

void CaptionsTest::everyButtonClicks_data()
{
    // The button is stored as an int and cast back to Qt::MouseButton in the test.
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void CaptionsTest::everyButtonClicks()
{
    QFETCH(int, button);
    Canvas canvas;
    canvas.panel.show();
    answerInputBox(QStringLiteral("any button"), true);
    QTest::mouseClick(canvas.label, Qt::MouseButton(button), {}, QPoint(100, 40));
    QCOMPARE(canvas.label->caption(), QStringLiteral("any button"));
}

void CaptionsTest::textWrapsAtWordsAndIsCutAtHeight()
{
    // Too wide for 241 px in one line: it breaks into two, left-aligned, between words.
    Canvas canvas(QStringLiteral("Click Here to Edit me"));
    const QImage wrapped = canvas.render();
    const QRect ink = inkBounds(wrapped);
    QVERIFY(ink.isValid());
    // One line at 20.25 point bold is shorter than 40 px, so a taller ink box means a second line.
    QVERIFY2(ink.height() > 40, "the caption should take two lines");
    // The ink starts within 4 px of the label's left edge at x = 24.
    QVERIFY(ink.left() < 24 + 4);
    // The first line is "Click Here to Edit", whole, and nothing more; "me" starts the next.
    const int line = QFontMetrics(canvas.label->font()).lineSpacing();
    // This is the reference: an empty label's render with the expected first line painted by hand
    // into the same rectangle. Equal strips of one line spacing from y = 16 prove that the first
    // line is exactly those words.
    Canvas empty{QString()};
    QImage firstWords = empty.render();
    QPainter painter(&firstWords);
    painter.setFont(canvas.label->font());
    painter.setPen(Qt::black);
    painter.drawText(canvas.label->geometry(), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Click Here to Edit"));
    painter.end();
    QCOMPARE(wrapped.copy(0, 16, 400, line), firstWords.copy(0, 16, 400, line));
    // The strip below the first line must hold ink, namely the wrapped "me".
    QVERIFY(inkBounds(wrapped.copy(0, 16 + line, 400, line)).isValid());

    // Five lines' worth is cut at the label's lower edge: what shows is the top of the text
    // as a label tall enough for all of it draws it, neither shrunk nor shortened.
    const QString many = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    canvas.label->setCaption(many);
    const QImage cut = canvas.render();
    // The ink reaches within 12 px of the label's bottom at 16 + 73 = 89, so the text is cut at
    // the edge and not stopped at a whole line.
    QVERIFY(inkBounds(cut).bottom() > 16 + 73 - 12);
    Canvas tall(many);
    // This label keeps the same top-left but is 180 px tall, and its top 73 rows must match the
    // cut label pixel for pixel.
    tall.label->resize(241, 180);
    QCOMPARE(cut.copy(24, 16, 241, 73), tall.render().copy(24, 16, 241, 73));
}

void CaptionsTest::ampersandMarksAccessKey_data()
{
    QTest::addColumn<QString>("caption");
    // drawnAs is the literal text that a plain QPainter call should show for the caption.
    // underlined says whether the label's ink must reach lower than that text.
    QTest::addColumn<QString>("drawnAs");
    QTest::addColumn<bool>("underlined");
    QTest::newRow("double ampersand draws one") << QStringLiteral("A&&B") << QStringLiteral("A&B") << false;
    QTest::newRow("single ampersand underlines") << QStringLiteral("&Hi") << QStringLiteral("Hi") << true;
}

void CaptionsTest::ampersandMarksAccessKey()
{
    QFETCH(QString, caption);
    QFETCH(QString, drawnAs);
    QFETCH(bool, underlined);
    Canvas marked(caption);
    const QRect markedInk = inkBounds(marked.render());
    Canvas empty{QString()};
    QImage literal = empty.render();
    QPainter painter(&literal);
    painter.setFont(marked.label->font());
    painter.setPen(Qt::black);
    painter.drawText(marked.label->geometry(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, drawnAs);
    painter.end();
    const QRect literalInk = inkBounds(literal);
    // The same letters, and an underline below the marked one.
    QCOMPARE(markedInk.right(), literalInk.right());
    QCOMPARE(markedInk.top(), literalInk.top());
    // The same right and top edges show the same letters in the same place. Only ink reaching
    // lower than the literal text's counts as the underline.
    QCOMPARE(markedInk.bottom() > literalInk.bottom(), underlined);
}

void CaptionsTest::unusualInputIsDrawnSafely_data()
{
    QTest::addColumn<QString>("caption");
    // 3334 repetitions of "ha " give 10 002 characters.
    QTest::newRow("10 000 characters") << QString(10000, QLatin1Char('W'));
    QTest::newRow("10 000 words") << QStringLiteral("ha ").repeated(3334);
    QTest::newRow("emoji") << QStringLiteral("\U0001F602\U0001F923 lol \U0001F47E");
    QTest::newRow("right to left") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627");
    QTest::newRow("pasted newlines") << QStringLiteral("first\nsecond\r\nthird");
    QTest::newRow("lone ampersand at the end") << QStringLiteral("fish &");
}

void CaptionsTest::unusualInputIsDrawnSafely()
{
    QFETCH(QString, caption);
    Canvas canvas(caption);
    canvas.panel.show();
    const QImage picture = canvas.render();
    const QRect ink = inkBounds(picture);
    // Drawn from the label's top, however long or strange.
    QVERIFY(ink.isValid());
    // The ink must begin within 12 px of the label's top at y = 16. The failure message prints
    // where it did begin.
    QVERIFY2(ink.top() < 16 + 12, qPrintable(QString::number(ink.top())));
    QCOMPARE(canvas.label->caption(), caption);
}

void CaptionsTest::tableGivesTitlesPerLabel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    const QString over30 = QStringLiteral("Comment must not be over 30 chars");
    const QString over25 = QStringLiteral("Comment must not be over 25 chars");
    const QString over50 = QStringLiteral("Comment must not be over 50 chars");
    // The rows name every table entry: 5 with the 30 limit, 1 with 25, 29 with 50 and Label20 with
    // none. That adds up to the 36 entries checked below.
    for (const char *name : {"Label3", "t1m1", "t1m2", "t3m1", "t3m2"})
        QTest::newRow(name) << QString::fromLatin1(name) << over30;
    QTest::newRow("tm42") << QStringLiteral("tm42") << over25;
    for (const char *name : {"Label2", "t2m1", "t2m2", "t2m3", "t3m3", "t3m4", "t4m1", "t4m3", "Label4", "Label5",
                             "Label6", "Label7", "Label8", "Label9", "Label10", "Label11", "Label12", "Label13",
                             "Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label21", "Label22",
                             "Label23", "Label24", "Label25"})
        QTest::newRow(name) << QString::fromLatin1(name) << over50;
    QTest::newRow("Label20") << QStringLiteral("Label20") << QString();
}

void CaptionsTest::tableGivesTitlesPerLabel()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    const CaptionEntry *entry = findCaption(name);
    QVERIFY(entry);
    QCOMPARE(QLatin1String(entry->inputTitle), title);
    // The size check ties the listed names to the whole table, so a new entry fails here until a
    // row is added for it.
    QCOMPARE(captionTable().size(), size_t(36));
}

ZAPQUIL_TEST_MAIN(CaptionsTest)
#include "tst_captions.moc"
