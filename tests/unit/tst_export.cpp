/*
 * Tests saving and exporting a comic. PictureSaver is checked for its time stamp names, numbering
 * of taken names, symlinks, folder fallback and failed writes, against real temporary folders
 * through PictureFiles or the fault-injecting FaultyFiles. The editor side is checked too: Export
 * narrows MainWindow and shows a PreviewWindow with the captured picture, and the preview is left
 * through SAVE, Back, closing, copying or keys. Editor is an EditorFixture whose fade-in has been
 * run through, and its helpers send input through the window handle so Qt routes it as it would a
 * user's. Modal boxes are answered by handlers armed with whenModalOpens before the click that
 * opens them.
 */
#include "testsupport.h"

#include "captionlabel.h"
#include "editorfixture.h"
#include "mainwindow.h"
#include "picturebox.h"
#include "picturesaver.h"
#include "previewwindow.h"
#include "stickerimage.h"
#include "templatecontrols.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>

class ExportTest : public QObject
{
    Q_OBJECT

private slots:
    void stampFollowsLocalTime_data();
    void stampFollowsLocalTime();
    void takenNamesGetNumbered_data();
    void takenNamesGetNumbered();
    void symlinkAtNameIsNotFollowed();
    void refusingFolderFallsBackToNext();
    void fullDiskLeavesNothingBehind();
    void everyFolderRefusingIsReported();
    void savedFileIsJpegOfThePicture();
    void exportShowsNarrowedWindowInPreview();
    void backRestoresEditorAsItWas();
    void closingPreviewActsAsBack();
    void successfulSaveReportsPathAndAsksForFreshEditor();
    void failedSaveKeepsPreviewAndComic();
    void exportMatchesStoredPicture_data();
    void exportMatchesStoredPicture();
    void previewOpensWithFocusOnPicture_data();
    void previewOpensWithFocusOnPicture();
    void failedCaptureLeavesEmptyBoxAtItsSize();
    void copyPutsPictureOnClipboard_data();
    void copyPutsPictureOnClipboard();
    void keysOfExportSaveAndBack_data();
    void keysOfExportSaveAndBack();
};

namespace {

// This fixed clock gives the stamp "9507032413" worked through below.
const QDateTime Stamped(QDate(2013, 3, 24), QTime(9, 5, 7));

// The real file system, except that some folders refuse new files and writes may fail.
class FaultyFiles : public PictureFiles
{
public:
    // A path counts as refused only when it lies under one of these folders. The appended '/'
    // keeps "/tmp/a" from matching "/tmp/ab". The refusal comes before anything is created.
    QStringList refusingFolders;
    // When nonzero, half the data is written and this value is returned. The tests set ENOSPC.
    int writeError = 0;
    // Removals are recorded in order and then carried out for real, so a test can check that a
    // partial file was deleted exactly once.
    QStringList removed;

    int createExclusive(const QString &path) override
    {
        for (const QString &folder : refusingFolders)
            if (path.startsWith(folder + QLatin1Char('/')))
                return -EACCES;
        return PictureFiles::createExclusive(path);
    }
    int writeAll(int fd, const QByteArray &data) override
    {
        if (writeError) {
            // The half write leaves a real partial file on disk, which the tests then expect to be
            // gone.
            PictureFiles::writeAll(fd, data.left(data.size() / 2));
            return writeError;
        }
        return PictureFiles::writeAll(fd, data);
    }
    void removeFile(const QString &path) override
    {
        removed << path;
        PictureFiles::removeFile(path);
    }
};

QImage testPicture()
{
    // The picture is the exported window's 572 by 659 size, with a 26-row blue bar and a red
    // square spanning (50, 100) to (249, 299) on white.
    QImage picture(572, 659, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 572; ++x)
            picture.setPixelColor(x, y, QColor(10, 36, 106));
    for (int y = 100; y < 300; ++y)
        for (int x = 50; x < 250; ++x)
            picture.setPixelColor(x, y, QColor(200, 30, 40));
    return picture;
}

QStringList filesIn(const QString &folder)
{
    // System and Hidden also list dangling symlinks and hidden leftovers, so "empty" means truly
    // empty.
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

struct ShownMessage
{
    QString text;
    QString title;
    // An icon of -1 means no box was seen.
    int icon = -1;
};

void answerNextMessage(ShownMessage *shown)
{
    whenModalOpens([shown](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shown->text = box->text();
        shown->title = box->windowTitle();
        shown->icon = box->icon();
        // Pressing Ok closes the box so that the click that opened it can return.
        box->button(QMessageBox::Ok)->click();
    });
}

// Faded in, as the user meets it.
struct Editor : EditorFixture
{
    Editor()
    {
        // The timer slot is called directly 100 times instead of waiting for the timer, so each
        // test starts from the faded-in window.
        for (int i = 0; i < 100; ++i)
            window.Form1_Timer1_Timer();
    }
    PreviewWindow *exportComic()
    {
        // preview() is null if no preview was opened, which the tests check.
        QTest::mouseClick(get("cmd_Save"), Qt::LeftButton);
        return window.preview();
    }
    // Through the window, so the toolkit routes the moves to the pressed control. Points
    // are in the client area.
    void click(QPoint at) const { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at + client()->pos()); }
    void drag(QPoint from, QPoint to) const
    {
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, from + client()->pos());
        // The midway move lets the pressed control see movement before the final position.
        QTest::mouseMove(window.windowHandle(), (from + to) / 2 + client()->pos());
        QTest::mouseMove(window.windowHandle(), to + client()->pos());
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, to + client()->pos());
        // Waiting past the double-click interval keeps the next press from being read as a double
        // click.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    }
    void typeCaption(const QString &label, const QString &text) const
    {
        // The handler is armed before the click below. It types into the dialog's line edit and
        // accepts.
        whenModalOpens([text](QWidget *modal) {
            auto *dialog = qobject_cast<QInputDialog *>(modal);
            QVERIFY(dialog);
            QTest::keyClicks(dialog->findChild<QLineEdit *>(), text);
            dialog->accept();
        });
        auto *caption = get<CaptionLabel>(label);
        // The label's centre is mapped into client coordinates, which is what click expects.
        click(caption->mapTo(client(), caption->rect().center()));
        QCOMPARE(caption->caption(), text);
    }
};

// The reference pictures were exported from the program before its pictures were loaded on
// demand; a failed comparison leaves the picture made beside the test for a look.
QString referencePath(const QString &name)
{
    return QStringLiteral(ZAPQUIL_TEST_REFERENCES "/%1.png").arg(name);
}

} // namespace

void ExportTest::stampFollowsLocalTime_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("stamp");
    // Hour and minute are unpadded, followed by two-digit second, month, day and year. 9:05:07 on
    // 24 March 2013 gives "9" "5" "07" "03" "24" "13".
    QTest::newRow("no leading zeros for hour and minute") << Stamped << "9507032413";
    // 23:59:59 on 31 December 2013 gives "23" "59" "59" "12" "31" "13".
    QTest::newRow("two digits everywhere") << QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59)) << "235959123113";
    // Midnight on 1 January 2014 gives "0" "0" "00" "01" "01" "14".
    QTest::newRow("midnight") << QDateTime(QDate(2014, 1, 1), QTime(0, 0, 0)) << "0000010114";
}

void ExportTest::stampFollowsLocalTime()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, stamp);
    QCOMPARE(saveStamp(time), stamp);
}

void ExportTest::takenNamesGetNumbered_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("saved");
    // A free name is used as is. Taken names get "-2", "-3" and so on before the extension.
    QTest::newRow("free name") << Stamped << QStringList{} << "9507032413.jpg";
    QTest::newRow("same second") << Stamped << QStringList{"9507032413.jpg"} << "9507032413-2.jpg";
    QTest::newRow("third in the second") << Stamped << QStringList{"9507032413.jpg", "9507032413-2.jpg"}
                                         << "9507032413-3.jpg";
    // 1:23:45 and 12:03:45 of one day share the stamp 12345…
    QTest::newRow("1:23:45 after 12:03:45") << QDateTime(QDate(2013, 3, 24), QTime(1, 23, 45))
                                             << QStringList{"12345032413.jpg"} << "12345032413-2.jpg";
}

// For the last row, 1:23:45 gives "1" "23" "45" and 12:03:45 gives "12" "3" "45". Both make
// "12345032413", so the later save becomes "-2".
void ExportTest::takenNamesGetNumbered()
{
    QFETCH(QDateTime, time);
    QFETCH(QStringList, existing);
    QFETCH(QString, saved);
    // The files already there are filled with known bytes, so the test can see that the save did
    // not overwrite them.
    QTemporaryDir folder;
    for (const QString &name : existing) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier comic");
    }
    PictureFiles files;
    // PictureSaver takes the folders in order of preference, a clock function and the file
    // operations. The files object must outlive the save call.
    const SaveOutcome outcome = PictureSaver({folder.path()}, [time] { return time; }, &files).save(testPicture());
    QVERIFY2(outcome.saved, qPrintable(outcome.reason));
    QCOMPARE(outcome.path, folder.filePath(saved));
    for (const QString &name : existing) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier comic"));
    }
    // Exactly one new file may appear.
    QCOMPARE(filesIn(folder.path()).size(), existing.size() + 1);
}

void ExportTest::symlinkAtNameIsNotFollowed()
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious.txt"));
    QFile precious(target);
    QVERIFY(precious.open(QIODevice::WriteOnly));
    precious.write("keep me");
    precious.close();
    // Symlinks take the first two names: one points to a real file and one dangles. Neither may be
    // written through, so the save lands on "-3".
    QVERIFY(QFile::link(target, folder.filePath(QStringLiteral("9507032413.jpg"))));
    QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("missing")), folder.filePath(QStringLiteral("9507032413-2.jpg"))));

    PictureFiles files;
    const SaveOutcome outcome = PictureSaver({folder.path()}, [] { return Stamped; }, &files).save(testPicture());
    QVERIFY(outcome.saved);
    QCOMPARE(outcome.path, folder.filePath(QStringLiteral("9507032413-3.jpg")));
    QVERIFY(precious.open(QIODevice::ReadOnly));
    QCOMPARE(precious.readAll(), QByteArray("keep me"));
    // The dangling link's target must not have been created.
    QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("missing"))));
}

void ExportTest::refusingFolderFallsBackToNext()
{
    QTemporaryDir program, home;
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    FaultyFiles files;
    // The program folder refuses, and the Pictures folder does not exist yet, so the save is
    // expected in the second folder.
    files.refusingFolders = {program.path()};
    const SaveOutcome outcome =
        PictureSaver({program.path(), pictures, home.path()}, [] { return Stamped; }, &files).save(testPicture());
    QVERIFY(outcome.saved);
    // The Pictures folder is made when it is missing.
    QCOMPARE(outcome.path, pictures + QStringLiteral("/9507032413.jpg"));
    // Nothing may be left in the refusing folder.
    QVERIFY(filesIn(program.path()).isEmpty());
}

void ExportTest::fullDiskLeavesNothingBehind()
{
    QTemporaryDir program, home;
    FaultyFiles files;
    // On a failed write the outcome names the first folder's file and the strerror text. The
    // partial file is removed once, and home stays empty, so a write failure does not move on to
    // the next folder.
    files.writeError = ENOSPC;
    const SaveOutcome outcome =
        PictureSaver({program.path(), home.path()}, [] { return Stamped; }, &files).save(testPicture());
    QVERIFY(!outcome.saved);
    QCOMPARE(outcome.path, program.filePath(QStringLiteral("9507032413.jpg")));
    QCOMPARE(outcome.reason, QString::fromLocal8Bit(strerror(ENOSPC)));
    QCOMPARE(files.removed, QStringList{outcome.path});
    QVERIFY(filesIn(program.path()).isEmpty());
    QVERIFY(filesIn(home.path()).isEmpty());
}

void ExportTest::everyFolderRefusingIsReported()
{
    QTemporaryDir program, home;
    FaultyFiles files;
    // When every folder refuses, the reported path and reason are those of the last folder tried,
    // home.
    files.refusingFolders = {program.path(), home.path()};
    const SaveOutcome outcome =
        PictureSaver({program.path(), home.path()}, [] { return Stamped; }, &files).save(testPicture());
    QVERIFY(!outcome.saved);
    QCOMPARE(outcome.path, home.filePath(QStringLiteral("9507032413.jpg")));
    QCOMPARE(outcome.reason, QString::fromLocal8Bit(strerror(EACCES)));
    PictureFiles real;
    // A null image is not saved, even with real file operations.
    QVERIFY(!PictureSaver({program.path()}, [] { return Stamped; }, &real).save(QImage()).saved);
}

void ExportTest::savedFileIsJpegOfThePicture()
{
    QTemporaryDir folder;
    PictureFiles files;
    const QImage picture = testPicture();
    const SaveOutcome outcome = PictureSaver({folder.path()}, [] { return Stamped; }, &files).save(picture);
    QVERIFY(outcome.saved);
    QFile file(outcome.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is checked twice: once by its leading bytes and once by the format QImageReader
    // detects.
    QVERIFY(file.read(3) == QByteArray("\xFF\xD8\xFF"));
    file.close();
    QImageReader reader(outcome.path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage saved = reader.read();
    QCOMPARE(saved.size(), QSize(572, 659));
    for (const QPoint &at : {QPoint(10, 10), QPoint(300, 12), QPoint(150, 200), QPoint(400, 500), QPoint(571, 658)}) {
        const QColor want = picture.pixelColor(at), got = saved.pixelColor(at);
        // JPEG is lossy, so each channel may differ by up to 8 at five points, including the last
        // pixel (571, 658).
        QVERIFY2(qAbs(want.red() - got.red()) <= 8 && qAbs(want.green() - got.green()) <= 8
                     && qAbs(want.blue() - got.blue()) <= 8,
                 qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
}

void ExportTest::exportShowsNarrowedWindowInPreview()
{
    Editor editor;
    PreviewWindow *preview = editor.exportComic();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    // Export hides the editor and narrows it from 1057 to the 572 px comic width.
    QVERIFY(!editor.window.isVisible());
    QCOMPARE(editor.window.size(), QSize(572, 659));
    QCOMPARE(editor.window.windowTitle(), QStringLiteral("Zapquil: Moxlet APP"));

    const QImage picture = preview->picture();
    QCOMPARE(picture.size(), QSize(572, 659));
    QCOMPARE(picture.pixelColor(1, 300), QColor(255, 255, 255)); // inner light edge of the frame
    QCOMPARE(picture.pixelColor(286, 10), QColor(10, 36, 106));  // caption bar
    QCOMPARE(picture.pixelColor(3 + 5, 26 + 300), QColor(Qt::black)); // canvas frame, column 5
    QCOMPARE(picture.pixelColor(3 + 300, 26 + 300), QColor(Qt::white)); // canvas panel
    QCOMPARE(picture.pixelColor(3 + 565, 26 + 300), QColor(Qt::black)); // last canvas column shown
    QCOMPARE(picture.pixelColor(571, 300), QColor(64, 64, 64));          // right frame

    auto *box = preview->findChild<PictureBox *>(QStringLiteral("Picture2"));
    // The picture box is 2 px wider and taller than the 572 by 659 picture.
    QCOMPARE(box->geometry(), QRect(0, 0, 574, 661));
    QCOMPARE(preview->width(), 728);
    // The preview's height is the box height plus 500 twips, converted through twips and back.
    QCOMPARE(preview->height(), twipsToPixels(pixelsToTwips(661) + 500));
    QCOMPARE(preview->findChild<QPushButton *>(QStringLiteral("Command1"))->text(), QStringLiteral("SAVE"));
    QCOMPARE(preview->findChild<QPushButton *>(QStringLiteral("Command2"))->text(), QStringLiteral("Back"));
    preview->close();
}

void ExportTest::backRestoresEditorAsItWas()
{
    Editor editor;
    auto *combo1 = editor.get<QComboBox>("Combo1");
    // The template choice, caption and sticker move set here are the state that Back must bring
    // back unchanged.
    combo1->setCurrentIndex(3);
    editor.window.templates()->Combo1_Click();
    editor.get<CaptionLabel>("t3m1")->setCaption(QStringLiteral("kept"));
    auto *sticker = editor.get<StickerImage>("Image5");
    sticker->MouseDown(Qt::LeftButton, 0, 0);
    sticker->MouseMove(Qt::LeftButton, -3000, -3000);
    const TwipRect stickerPlace = sticker->twipRect();
    const QImage before = editor.window.grab().toImage();

    PreviewWindow *preview = editor.exportComic();
    const QImage first = preview->picture();
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    // QTRY waits because the preview goes away later, not inside the click.
    QTRY_VERIFY(!editor.window.preview());
    QVERIFY(editor.window.isVisible());
    QCOMPARE(editor.window.size(), QSize(1057, 659));
    QCOMPARE(sticker->twipRect(), stickerPlace);
    QCOMPARE(editor.get<CaptionLabel>("t3m1")->caption(), QStringLiteral("kept"));
    // The fade stays at 250 with its timer stopped, so going back does not fade in again.
    QCOMPARE(editor.window.lngAlpha, 250);
    QVERIFY(!editor.get<QTimer>("Timer1")->isActive());
    // The comic as it was (the Export button keeps the keyboard focus it took).
    const QRect canvas(3, 26, 568, 630);
    QCOMPARE(editor.window.grab().toImage().copy(canvas), before.copy(canvas));

    // A second export captures afresh into a new preview.
    editor.get<CaptionLabel>("t3m1")->setCaption(QStringLiteral("changed"));
    PreviewWindow *second = editor.exportComic();
    QVERIFY(second);
    QCOMPARE(second->picture().size(), first.size());
    // The changed caption must appear in the second capture, proving that it was taken afresh.
    QVERIFY(second->picture() != first);
    second->close();
}

void ExportTest::closingPreviewActsAsBack()
{
    Editor editor;
    PreviewWindow *preview = editor.exportComic();
    QVERIFY(!editor.window.isVisible());
    // close() returning true means the preview accepted the close, which sends the editor back.
    QVERIFY(preview->close());
    QVERIFY(editor.window.isVisible());
    QCOMPARE(editor.window.width(), 1057);
}

void ExportTest::successfulSaveReportsPathAndAsksForFreshEditor()
{
    QTemporaryDir folder;
    PictureFiles files;
    // MainWindow takes the saver it will pass on to its preview.
    MainWindow editor(PictureSaver({folder.path()}, [] { return Stamped; }, &files));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSignalSpy reload(&editor, &MainWindow::reloadWanted);
    QTest::mouseClick(editor.findChild<QWidget *>(QStringLiteral("cmd_Save")), Qt::LeftButton);
    PreviewWindow *preview = editor.preview();
    QVERIFY(preview);
    QSignalSpy saved(preview, &PreviewWindow::saved);
    ShownMessage message;
    // The handler is armed before SAVE, whose confirmation box is modal.
    answerNextMessage(&message);
    QTest::mouseClick(preview->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    const QString path = folder.filePath(QStringLiteral("9507032413.jpg"));
    QCOMPARE(message.text, QStringLiteral("Picture has been saved at ") + path);
    QCOMPARE(message.title, QStringLiteral("Successfull"));
    QCOMPARE(message.icon, int(QMessageBox::Information));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), path);
    QVERIFY(QFile::exists(path));
    // After a save the preview goes away and the editor stays hidden. reloadWanted is emitted once
    // so that a fresh editor can take over.
    QTRY_VERIFY(!editor.preview());
    // The editor is not brought back: it asks for a new one to take over.
    QVERIFY(!editor.isVisible());
    QCOMPARE(reload.size(), 1);
}

void ExportTest::failedSaveKeepsPreviewAndComic()
{
    QTemporaryDir folder;
    FaultyFiles files;
    files.writeError = ENOSPC;
    // The preview gets a bare FramedWindow as its parent instead of a MainWindow.
    FramedWindow editor(FramedWindow::Frame::Captioned);
    PreviewWindow preview(&editor, PictureSaver({folder.path()}, [] { return Stamped; }, &files));
    preview.setPicture(testPicture());
    preview.show();
    QSignalSpy saved(&preview, &PreviewWindow::saved);
    ShownMessage message;
    answerNextMessage(&message);
    QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    // A failure shows a warning titled "Zapquil" that carries the path and the system's error
    // text.
    QCOMPARE(message.title, QStringLiteral("Zapquil"));
    QCOMPARE(message.icon, int(QMessageBox::Warning));
    QVERIFY(message.text.contains(folder.filePath(QStringLiteral("9507032413.jpg"))));
    QVERIFY(message.text.contains(QString::fromLocal8Bit(strerror(ENOSPC))));
    QVERIFY(saved.isEmpty());
    QVERIFY(preview.isVisible());
    QCOMPARE(preview.picture(), testPicture());
    // The half-written file was removed, so the folder is empty.
    QVERIFY(filesIn(folder.path()).isEmpty());

    // The user frees some space and tries again.
    files.writeError = 0;
    answerNextMessage(&message);
    QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(message.title, QStringLiteral("Successfull"));
    // Because the failed file was removed, the retry reuses the same name.
    QCOMPARE(filesIn(folder.path()), QStringList{"9507032413.jpg"});
}

void ExportTest::exportMatchesStoredPicture_data()
{
    QTest::addColumn<QString>("comic");
    QTest::newRow("free template") << "export-free-template";
    QTest::newRow("import template") << "export-import-template";
    QTest::newRow("blank canvas") << "export-blank";
}

void ExportTest::exportMatchesStoredPicture()
{
    QFETCH(QString, comic);
    Editor editor;
    // Three comics are built here. The free template is built through drags, clicks and typed
    // captions. The import template is built through an option and a combo choice. The blank
    // canvas is left as it faded in.
    if (comic == QLatin1String("export-free-template")) {
        editor.choose(QStringLiteral("Combo1"), QStringLiteral("Comic"));
        editor.drag(editor.get("Image5")->geometry().center(), QPoint(150, 180));
        editor.drag(editor.get("Image12")->geometry().center(), QPoint(420, 470));
        editor.click(editor.get("Option1")->geometry().center());
        editor.click(editor.get("Image12")->geometry().center());
        editor.typeCaption(QStringLiteral("t3m1"), QStringLiteral("monday again"));
        editor.typeCaption(QStringLiteral("t3m4"), QStringLiteral("true story"));
    } else if (comic == QLatin1String("export-import-template")) {
        editor.click(editor.get("Option5")->geometry().center());
        editor.choose(QStringLiteral("Combo2"), QStringLiteral("Troller"));
    }
    const QImage picture = editor.exportComic()->picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(572, 659));
    const QImage reference(referencePath(comic));
    // A missing reference loads as a null image and fails here too, leaving the made picture in
    // the current folder.
    if (reference.isNull() || picture != reference.convertToFormat(QImage::Format_RGB32)) {
        const QString made = QDir::current().filePath(comic + QStringLiteral("-made.png"));
        picture.save(made);
        QFAIL(qPrintable(QStringLiteral("the export differs from %1; it is in %2").arg(referencePath(comic), made)));
    }
    editor.window.preview()->close();
}

void ExportTest::previewOpensWithFocusOnPicture_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("focus"); // as opened, then after each key
    QTest::newRow("Tab") << false << QStringList{"Picture2", "Command1", "Command2", "Picture2"};
    QTest::newRow("Shift+Tab") << true << QStringList{"Picture2", "Command2", "Command1", "Picture2"};
}

void ExportTest::previewOpensWithFocusOnPicture()
{
    QFETCH(bool, backwards);
    QFETCH(QStringList, focus);

    Editor editor;
    PreviewWindow *preview = editor.exportComic();
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    // Focus is recorded by object name, or as empty when no widget has it.
    QStringList walked{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (qsizetype i = 1; i < focus.size(); ++i) {
        // The preview's focus cycle has three widgets, so the third key wraps back to Picture2.
        QTest::keyClick(preview->windowHandle(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    QCOMPARE(walked, focus);
    preview->close();
}

void ExportTest::failedCaptureLeavesEmptyBoxAtItsSize()
{
    // The preview is built with no parent editor, and setPicture is given a null image.
    PreviewWindow preview(nullptr);
    preview.show();
    preview.setPicture(QImage());
    auto *box = preview.findChild<PictureBox *>(QStringLiteral("Picture2"));
    // With no picture, the box keeps 570 by 634, and the window's height follows from it as in the
    // export case.
    QCOMPARE(box->geometry(), QRect(0, 0, 570, 634));
    QVERIFY(box->picture().isNull());
    QCOMPARE(preview.size(), QSize(728, twipsToPixels(pixelsToTwips(634) + 500)));
    // SAVE and Back stay within the window.
    for (const char *name : {"Command1", "Command2"}) {
        auto *button = preview.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY(preview.clientArea()->rect().contains(button->geometry()));
    }
    const QImage shown = preview.grab().toImage();
    // The empty box shows the palette's Base colour.
    QCOMPARE(shown.pixelColor(1 + 300, 1 + 300), preview.palette().color(QPalette::Base));
}

void ExportTest::copyPutsPictureOnClipboard_data()
{
    QTest::addColumn<bool>("withMenu");
    QTest::newRow("Ctrl+C") << false;
    QTest::newRow("Copy Picture in the picture's context menu") << true;
}

void ExportTest::copyPutsPictureOnClipboard()
{
    QFETCH(bool, withMenu);
    Editor editor;
    editor.typeCaption(QStringLiteral("Label2"), QStringLiteral("Straight into the chat"));
    PreviewWindow *preview = editor.exportComic();
    QVERIFY(preview);
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    const QImage picture = preview->picture();
    QCOMPARE(picture.size(), QSize(572, 659));
    // The clipboard is cleared first, so a stale image cannot pass the check.
    QGuiApplication::clipboard()->clear();
    QVERIFY(QGuiApplication::clipboard()->image().isNull());

    if (withMenu) {
        QStringList offered;
        // The poll is parented to the preview and dies with it. Once a popup menu appears, it
        // stops, records the offered texts and clicks the first entry.
        auto *poll = new QTimer(preview);
        poll->setInterval(10);
        connect(poll, &QTimer::timeout, poll, [poll, &offered] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll->stop();
            for (QAction *action : menu->actions())
                offered << action->text();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().value(0)).center());
        });
        poll->start();
        auto *box = preview->findChild<PictureBox *>(QStringLiteral("Picture2"));
        const QPoint onPicture = box->mapTo(preview, QPoint(200, 300));
        QTest::mousePress(preview->windowHandle(), Qt::RightButton, {}, onPicture);
        QTest::mouseRelease(preview->windowHandle(), Qt::RightButton, {}, onPicture);
        // The context menu must offer exactly one entry, "Copy Picture".
        QTRY_COMPARE(offered, QStringList{QStringLiteral("Copy Picture")});
    } else {
        QTest::keyClick(preview->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    }

    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(572, 659));
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
    // The preview stays as it was.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(editor.window.preview(), preview);
    QVERIFY(preview->isVisible());
    QVERIFY(!editor.window.isVisible());
    QCOMPARE(preview->picture(), picture);
    preview->close();
}

void ExportTest::keysOfExportSaveAndBack_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("saves");
    // Ctrl+S must save. Escape must act as Back.
    QTest::newRow("Ctrl+S is SAVE") << int(Qt::Key_S) << true;
    QTest::newRow("Escape is Back") << int(Qt::Key_Escape) << false;
}

void ExportTest::keysOfExportSaveAndBack()
{
    QFETCH(int, key);
    QFETCH(bool, saves);
    QTemporaryDir folder;
    PictureFiles files;
    MainWindow editor(PictureSaver({folder.path()}, [] { return Stamped; }, &files));
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    QSignalSpy reload(&editor, &MainWindow::reloadWanted);

    // Ctrl+E exports just as the Export button does.
    QTest::keyClick(editor.windowHandle(), Qt::Key_E, Qt::ControlModifier);
    // The QPointer becomes null once the preview is deleted, which QTRY_VERIFY waits for below.
    QPointer<PreviewWindow> preview = editor.preview();
    QVERIFY(preview);
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.width(), 572);
    QCOMPARE(preview->picture().size(), QSize(572, 659));
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));

    ShownMessage message;
    if (saves)
        answerNextMessage(&message);
    QTest::keyClick(preview->windowHandle(), Qt::Key(key), saves ? Qt::ControlModifier : Qt::NoModifier);
    QTRY_VERIFY(!preview);
    QCOMPARE(filesIn(folder.path()), saves ? QStringList{QStringLiteral("9507032413.jpg")} : QStringList{});
    QCOMPARE(message.title, saves ? QStringLiteral("Successfull") : QString());
    QCOMPARE(reload.size(), saves ? 1 : 0);
    // Saving leaves the editor hidden for a fresh one to take over. Back shows it again at its
    // full 1057 px width.
    QCOMPARE(editor.isVisible(), !saves);
    if (!saves)
        QCOMPARE(editor.width(), 1057);
}

ZAPQUIL_TEST_MAIN(ExportTest)
#include "tst_export.moc"
