/*
 * Drives the editor window with real mouse and keyboard events and checks its QUndoStack history.
 * Each change the user can see must add exactly one entry. Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y must
 * move between the states around that entry, and actions that leave the window as it was must add
 * none. describe flattens everything visible into a string list, so two snapshots compare line by
 * line. The Editor fixture turns short action strings from the data tables into pointer and key
 * events. Further tests cover the size limit of the history, returning from the preview window and
 * a reload through AppController.
 */
#include "testsupport.h"

#include "appcontroller.h"
#include "captionlabel.h"
#include "editorfixture.h"
#include "picturebox.h"
#include "stickerimage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QRadioButton>
#include <QUndoStack>

class UndoTest : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills a table, and QtTest runs the slot of the same name once for each row,
    // fetching the columns with QFETCH.
    void stepUndoneAndRedone_data();
    void stepUndoneAndRedone();
    void mixedStepsUndoneToStart();
    void nothingChangedNoStep_data();
    void nothingChangedNoStep();
    void undoKeysWorkWhereverTheFocusIs_data();
    void undoKeysWorkWhereverTheFocusIs();
    void historyIsBounded();
    void backKeepsHistory();
    void reloadedEditorStartsWithEmptyHistory();
};

namespace {

// Everything the user can see of the comic and of the controls that shape it, one line per
// control, so a failed comparison names what differs.
QStringList describe(const MainWindow &window)
{
    QStringList lines;
    QStringList stacking;
    // Qt lists a widget's children from bottom to top, so raising a sticker reorders this line;
    // the isWidgetType check leaves out non-widget children such as timers.
    for (const QObject *child : window.clientArea()->children()) {
        if (child->isWidgetType())
            stacking << child->objectName();
    }
    lines << QStringLiteral("stacking: ") + stacking.join(QLatin1Char(' '));
    // findChildren walks the object tree in the same order on every call, so snapshots taken at
    // different times line up entry by entry.
    for (const StickerImage *sticker : window.findChildren<StickerImage *>()) {
        const TwipRect r = sticker->twipRect();
        lines << QStringLiteral("%1 at %2,%3 size %4x%5 %6")
                     .arg(sticker->objectName())
                     .arg(r.left)
                     .arg(r.top)
                     .arg(r.width)
                     .arg(r.height)
                     .arg(sticker->hasBorder() ? "framed" : "unframed");
    }
    for (const CaptionLabel *label : window.findChildren<CaptionLabel *>()) {
        lines << QStringLiteral("%1 \"%2\" left %3 %4")
                     .arg(label->objectName(), label->caption())
                     .arg(label->twipRect().left)
                     .arg(label->isHidden() ? "hidden" : "shown");
    }
    for (const PictureBox *box : window.findChildren<PictureBox *>())
        lines << box->objectName() + (box->isHidden() ? QStringLiteral(" hidden") : QStringLiteral(" shown"));
    lines << QStringLiteral("Label26 ") + (window.findChild<QWidget *>(QStringLiteral("Label26"))->isHidden()
                                               ? QStringLiteral("hidden")
                                               : QStringLiteral("shown"));
    // Each list contributes its name, the text shown and whether it is enabled, so a template or
    // layout choice that greys out another list shows up here.
    for (const QComboBox *list : window.findChildren<QComboBox *>()) {
        lines << QStringLiteral("%1 \"%2\" %3")
                     .arg(list->objectName(), list->currentText(), list->isEnabled() ? "enabled" : "disabled");
    }
    // Tab reachability is part of the snapshot because the focusPolicy must also come back after
    // an undo, not only the checked state.
    for (const QRadioButton *option : window.findChildren<QRadioButton *>()) {
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(option->objectName(), option->isChecked() ? "selected" : "clear",
                          option->isEnabled() ? "enabled" : "disabled",
                          option->focusPolicy() & Qt::TabFocus ? "tab stop" : "no tab stop");
    }
    return lines;
}

struct Editor : EditorFixture
{
    // The window's undo stack; tests read count() before and after an action to see whether it
    // added an entry.
    QUndoStack *history() const { return window.history(); }

    // Where a control's centre lies in the client area.
    QPoint at(const QString &name) const
    {
        QWidget *control = get(name);
        // The centre is mapped into client-area coordinates, and press, move and release add
        // client()->pos() to reach window coordinates.
        return control->mapTo(client(), control->rect().center());
    }
    // Mouse events through the window, so the toolkit finds the control under the pointer
    // and routes the moves to the pressed one, as on a desktop. Points are in the client area.
    void press(QPoint at) const { QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at + client()->pos()); }
    void move(QPoint at) const { QTest::mouseMove(window.windowHandle(), at + client()->pos()); }
    void release(QPoint at) const
    {
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at + client()->pos());
        QTest::qWait(QApplication::doubleClickInterval() + 20); // the next press is no double-click
    }
    // A key as the keyboard sends it: to the window, which hands it to the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        // Keys go to the window handle, which forwards them only to the focus of the active
        // window, so this waits for activation to settle after a box or list closed.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    void undo() const { key(Qt::Key_Z, Qt::ControlModifier); }
    // A desktop gives the activation back to the window when its box or open list closes;
    // the offscreen platform leaves that to the test.
    void reactivate()
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // One user action as the tables write it: "drag NAME X,Y" (to a client point), "wiggle
    // NAME" (away and back to where it was), "click NAME", "double-click NAME", "type LABEL
    // TEXT" (OK, TEXT may be empty), "cancel LABEL", "down LIST", "up LIST", "pick LIST ITEM"
    // (with the mouse in the open list), "bonus" (Bonus Template, reached with the keyboard).
    void perform(const QString &action)
    {
        // For "type Label2 Hello there" this gives verb "type", name "Label2" and rest "Hello
        // there"; "type Label3 " splits into three words, the last empty, so rest is "" and the
        // caption is emptied with OK.
        const QStringList words = action.split(QLatin1Char(' '));
        const QString verb = words.value(0);
        const QString name = words.value(1);
        const QString rest = words.mid(2).join(QLatin1Char(' '));
        if (verb == QLatin1String("drag")) {
            const QStringList xy = rest.split(QLatin1Char(','));
            // A missing coordinate converts to 0; "drag Image5 300,200" presses at Image5's centre
            // and releases at client point 300,200.
            const QPoint from = at(name), to(xy.value(0).toInt(), xy.value(1).toInt());
            press(from);
            // The pointer reaches the target in two moves, halfway and then at the end, so the
            // pressed control receives motion before the release.
            move((from + to) / 2);
            move(to);
            release(to);
        } else if (verb == QLatin1String("wiggle")) {
            const QPoint from = at(name);
            press(from);
            // Moves 40 right and 30 down and then back, so the sticker ends exactly where it
            // started; a table row checks that this adds no entry.
            move(from + QPoint(40, 30));
            move(from);
            release(from);
        } else if (verb == QLatin1String("click")) {
            // press and release go through the helpers, so the wait after release keeps the next
            // press from counting as a double-click.
            press(at(name));
            release(at(name));
        } else if (verb == QLatin1String("double-click")) {
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at(name) + client()->pos());
            QTest::qWait(QApplication::doubleClickInterval() + 20);
        } else if (verb == QLatin1String("type") || verb == QLatin1String("cancel")) {
            // The answer is prepared before the click because the click opens a modal box; "type"
            // answers with OK and the rest as text, "cancel" answers with Cancel.
            answerInputBox(rest, verb == QLatin1String("type"));
            press(at(name));
            release(at(name));
            // The test waits until no modal widget is left and then gives activation back, since
            // the offscreen platform does not restore it.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            reactivate();
        } else if (verb == QLatin1String("down") || verb == QLatin1String("up")) {
            get(name)->setFocus(Qt::TabFocusReason);
            key(verb == QLatin1String("down") ? Qt::Key_Down : Qt::Key_Up);
        } else if (verb == QLatin1String("pick")) {
            auto *list = get<QComboBox>(name);
            list->showPopup();
            QTRY_VERIFY(list->view()->isVisible());
            // findText returns -1 for an unknown item, which gives an invalid index, so the
            // QVERIFY below stops the action instead of clicking nowhere.
            const QModelIndex item = list->model()->index(list->findText(rest), 0);
            QVERIFY(item.isValid());
            // The click goes to the list's viewport at the item's centre, as a mouse user would
            // pick it.
            QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, list->view()->visualRect(item).center());
            QTRY_VERIFY(!list->view()->isVisible());
            reactivate();
        } else if (verb == QLatin1String("bonus")) {
            // Out of the mouse's reach: Tab to the selected source option, then an arrow key
            // moves the choice within the group to it.
            auto *import = get<QRadioButton>(QStringLiteral("Option5"));
            // If Option5 is checked it gets focus and Right is pressed; otherwise Option6 gets
            // focus and Left is pressed. Either way Option4 must end up checked.
            QWidget *selected = import->isChecked() ? import : get(QStringLiteral("Option6"));
            selected->setFocus(Qt::TabFocusReason);
            key(selected == import ? Qt::Key_Right : Qt::Key_Left);
            QVERIFY(get<QRadioButton>(QStringLiteral("Option4"))->isChecked());
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown action: ") + action));
        }
    }
    void performAll(const QStringList &actions)
    {
        // A QVERIFY or QFAIL inside perform returns only from perform, so without this check the
        // remaining setup actions would run on a broken state.
        for (const QString &action : actions) {
            perform(action);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

} // namespace

void UndoTest::stepUndoneAndRedone_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("step");

    // Each row gives setup actions, then one step that must change what describe sees and add
    // exactly one history entry.
    QTest::newRow("drag onto the canvas") << QStringList{} << "drag Image5 300,200";
    QTest::newRow("drag off the window") << QStringList{} << "drag Image2 1300,900";
    QTest::newRow("drag under Enlarge, which selects Do nothing")
        << QStringList{"click Option1"} << "drag Image7 200,150";
    QTest::newRow("Enlarge click") << QStringList{"click Option1"} << "click Image5";
    QTest::newRow("Minimize click on a dragged sticker")
        << QStringList{"drag Image7 200,300", "click Option2"} << "click Image7";
    QTest::newRow("double-click sends home")
        << QStringList{"drag Image5 300,200", "click Option1", "click Image5", "click Option3"}
        << "double-click Image5";
    QTest::newRow("caption text") << QStringList{} << "type Label2 Hello there";
    QTest::newRow("caption emptied with Cancel") << QStringList{"type Label3 Mine"} << "cancel Label3";
    // The trailing space leaves an empty rest, so the input box is answered with OK and no text.
    QTest::newRow("caption emptied with OK") << QStringList{} << "type Label3 ";
    QTest::newRow("caption of a template")
        << QStringList{"click Option5", "down Combo2"} << "type Label24 So it begins";
    QTest::newRow("layout by keyboard") << QStringList{"down Combo1"} << "down Combo1";
    QTest::newRow("layout with the mouse, edited captions parked")
        << QStringList{"pick Combo1 Half", "type t1m1 One"} << "pick Combo1 Exclusive";
    QTest::newRow("template by keyboard") << QStringList{"click Option5", "down Combo2"} << "down Combo2";
    QTest::newRow("first template with the mouse") << QStringList{"click Option5"} << "pick Combo2 Swag";
    QTest::newRow("Import Template") << QStringList{} << "click Option5";
    QTest::newRow("Import Template under Enlarge") << QStringList{"click Option1"} << "click Option5";
    QTest::newRow("Bonus Template from Import") << QStringList{"click Option5"} << "bonus";
    QTest::newRow("Bonus Template from Free under Minimize") << QStringList{"click Option2"} << "bonus";
    QTest::newRow("Free Template from Import")
        << QStringList{"pick Combo1 Comic", "click Option5", "down Combo2"} << "click Option6";
}

void UndoTest::stepUndoneAndRedone()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, step);
    Editor editor;
    editor.performAll(setup);
    // The entry count after setup is the baseline, so setup actions that add entries do not affect
    // the check.
    const int entries = editor.history()->count();
    const QStringList before = describe(editor.window);

    editor.perform(step);
    const QStringList after = describe(editor.window);
    QVERIFY(after != before);
    QCOMPARE(editor.history()->count(), entries + 1);

    // Redo is tried with both shortcuts, Ctrl+Shift+Z and then Ctrl+Y, each after an undo back to
    // the snapshot taken before the step.
    editor.undo();
    QCOMPARE(describe(editor.window), before);
    editor.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(describe(editor.window), after);
    editor.undo();
    QCOMPARE(describe(editor.window), before);
    editor.key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(describe(editor.window), after);
    // Undo and redo only move the stack's index; the number of entries stays one above the
    // baseline.
    QCOMPARE(editor.history()->count(), entries + 1);
}

void UndoTest::mixedStepsUndoneToStart()
{
    Editor editor;
    const QStringList start = describe(editor.window);
    // Seventeen actions are listed; the tool choices Option1 and Option3 add nothing, which leaves
    // 15 entries.
    editor.performAll({"drag Image5 300,200",   "click Option1",      "click Image5",  "type Label2 First words",
                       "pick Combo1 Trio",      "type t2m1 Panel one", "drag Image9 1300,900",
                       "click Option5",         "down Combo2",        "type Label24 Troll",
                       "bonus",                 "click Option6",      "click Option3", "drag Image16 100,400",
                       "double-click Image5",   "cancel t2m3",        "down Combo1"});
    const QStringList end = describe(editor.window);
    const int steps = editor.history()->count();
    QCOMPARE(steps, 15); // choosing a tool option is no step

    for (int i = 0; i < steps; ++i)
        editor.undo();
    QCOMPARE(describe(editor.window), start);
    // Once every entry is undone nothing is left to undo, and one more Ctrl+Z must leave the
    // window unchanged.
    QVERIFY(!editor.history()->canUndo());
    editor.undo();
    QCOMPARE(describe(editor.window), start);

    // Redoing the same number of entries must restore the final snapshot, the sticker moves and
    // template choices included.
    for (int i = 0; i < steps; ++i)
        editor.key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(describe(editor.window), end);
}

void UndoTest::nothingChangedNoStep_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("step");

    // Rows whose step ends with the window as it was, such as choosing the item already shown or
    // typing the caption already there; only the entry count is checked.
    QTest::newRow("click under Do nothing") << QStringList{"drag Image4 250,250"} << "click Image4";
    QTest::newRow("double-click at home") << QStringList{"type Label2 Kept"} << "double-click Image6";
    QTest::newRow("drag away and back") << QStringList{"drag Image5 300,200"} << "wiggle Image5";
    QTest::newRow("the layout shown, by keyboard") << QStringList{} << "down Combo1";
    QTest::newRow("the layout shown, with the mouse") << QStringList{"pick Combo1 Trio"} << "pick Combo1 Trio";
    QTest::newRow("the template shown") << QStringList{"click Option5", "pick Combo2 Yes"} << "pick Combo2 Yes";
    QTest::newRow("the source selected") << QStringList{"click Option5"} << "click Option5";
    QTest::newRow("the same caption text") << QStringList{"type Label2 Same"} << "type Label2 Same";
    QTest::newRow("Cancel on an empty caption") << QStringList{"cancel Label3"} << "cancel Label3";
}

void UndoTest::nothingChangedNoStep()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, step);
    Editor editor;
    editor.performAll(setup);
    const int entries = editor.history()->count();

    editor.perform(step);
    QCOMPARE(editor.history()->count(), entries);
}

void UndoTest::undoKeysWorkWhereverTheFocusIs_data()
{
    QTest::addColumn<QStringList>("setup");
    // The label column names the caption that gets typed into; the focus column names the control
    // that holds the keyboard focus when the undo and redo keys are pressed.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Combo1") << QStringList{} << "Label2" << "Combo1";
    QTest::newRow("Combo2") << QStringList{"click Option5", "pick Combo2 Yes"} << "Label10" << "Combo2";
    QTest::newRow("Free Template") << QStringList{} << "Label2" << "Option6";
    QTest::newRow("Do nothing") << QStringList{} << "Label3" << "Option3";
    QTest::newRow("Export") << QStringList{} << "Label2" << "cmd_Save";
    QTest::newRow("Exit") << QStringList{} << "Label2" << "Command3";
}

void UndoTest::undoKeysWorkWhereverTheFocusIs()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, label);
    QFETCH(QString, focus);
    Editor editor;
    editor.performAll(setup);
    const QString before = editor.get<CaptionLabel>(label)->caption();
    editor.perform(QStringLiteral("type %1 Undo me").arg(label));
    const QStringList typed = describe(editor.window);
    QWidget *control = editor.get(focus);
    // Tab focus reason, as a keyboard user would reach the control. The comparison confirms the
    // focus really landed there, since otherwise the row would not test what its name says.
    control->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), control);

    editor.undo();
    QCOMPARE(editor.get<CaptionLabel>(label)->caption(), before);
    // After the redo the focus must still be on the chosen control and the window still shown,
    // whichever control received the keys.
    editor.key(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(describe(editor.window), typed);
    QCOMPARE(QApplication::focusWidget(), control);
    QVERIFY(editor.window.isVisible());
}

void UndoTest::historyIsBounded()
{
    Editor editor;
    // The first Down shows the layout already chosen and adds no entry, so the count starts from
    // 0.
    editor.perform(QStringLiteral("down Combo1"));
    QCOMPARE(editor.history()->count(), 0);
    // Half and Blank in turn, each choice one step; the oldest nine fall out of the history.
    const int steps = MainWindow::UndoLimit + 9;
    QStringList afterNinth;
    for (int step = 1; step <= steps; ++step) {
        editor.key(step % 2 ? Qt::Key_Down : Qt::Key_Up);
        if (step == 9)
            afterNinth = describe(editor.window);
    }
    QCOMPARE(editor.history()->count(), MainWindow::UndoLimit);

    for (int step = 0; step < steps; ++step)
        editor.undo();
    QCOMPARE(describe(editor.window), afterNinth);
    QCOMPARE(editor.get<QComboBox>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("Half"));
}

void UndoTest::backKeepsHistory()
{
    Editor editor;
    editor.perform(QStringLiteral("type Label2 Before export"));
    // Ctrl+E opens the preview window and Escape leaves it, and the main window must come back
    // shown and active.
    editor.key(Qt::Key_E, Qt::ControlModifier);
    PreviewWindow *preview = editor.window.preview();
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowActive(preview));
    QTest::keyClick(preview->windowHandle(), Qt::Key_Escape);
    QTRY_VERIFY(editor.window.isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));

    // The history made before the preview must survive the round trip: its one entry is still
    // there and undoes the caption back to its starting text.
    QCOMPARE(editor.history()->count(), 1);
    editor.undo();
    QCOMPARE(editor.get<CaptionLabel>(QStringLiteral("Label2"))->caption(), QStringLiteral("Click here to edit"));
}

void UndoTest::reloadedEditorStartsWithEmptyHistory()
{
    AppController controller;
    QPointer<MainWindow> first = startPastSplash(controller);
    QVERIFY(first);
    // Timer1 is stopped so it cannot fire while the test clicks and waits.
    first->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    QVERIFY(QTest::qWaitForWindowActive(first));
    QTest::mouseClick(first->findChild<QRadioButton *>(QStringLiteral("Option5")), Qt::LeftButton);
    // Choosing Option5 adds one entry, so the first window has a history to lose.
    QCOMPARE(first->history()->count(), 1);

    // What a save asks for.
    emit first->reloadWanted();
    // The QPointer becomes null once the first window is destroyed, so this waits for the reload
    // to finish tearing it down.
    QTRY_VERIFY(!first);
    MainWindow *fresh = controller.mainWindow();
    QVERIFY(fresh);
    // The new window from the controller starts with an empty history. Ctrl+Z must leave its
    // snapshot unchanged, and Option6, not the Option5 picked before the reload, is checked.
    QCOMPARE(fresh->history()->count(), 0);
    QVERIFY(QTest::qWaitForWindowActive(fresh));
    const QStringList loaded = describe(*fresh);
    QTest::keyClick(fresh->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(describe(*fresh), loaded);
    QVERIFY(fresh->findChild<QRadioButton *>(QStringLiteral("Option6"))->isChecked());
    delete fresh;
}

ZAPQUIL_TEST_MAIN(UndoTest)
#include "tst_undo.moc"
