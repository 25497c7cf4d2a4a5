/*
 * The comic editor window. The constructor builds the tool options, sticker palette and template
 * controls in the client area, gives the palette and the templates one shared undo stack, sets
 * stacking and Tab order, and ends by running Form1_Form_Load. Two timers share m_fadeCounter:
 * Timer1 fades the window in from alpha 0, and Timer2, started by Exit, fades it out and emits
 * programEnded. Export narrows the window, hands a grab of it to a new PreviewWindow and hides;
 * the preview's saved signal is passed on as reloadWanted.
 */
#include "mainwindow.h"

#include "commandbutton.h"
#include "commandtexts.h"
#include "fade.h"
#include "fonts.h"
#include "messagebox.h"
#include "opacity.h"
#include "picturebox.h"
#include "previewwindow.h"
#include "stickerpalette.h"
#include "templatecatalogue.h"
#include "templatecontrols.h"
#include "tooloptions.h"
#include "windowcapture.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QUndoStack>

namespace {

const QString Caption = QStringLiteral("Zapquil: Moxlet APP");

// Top of the stacking order first. Windowed controls lie above windowless ones; within a
// kind, a control listed earlier lies above one listed later.
constexpr const char *WindowedOrder[] = {
    "Picture1", "PicImport", "Command3", "Command2", "Command1", "cmd_Save",
    "Option6",  "Option5",   "Option4",  "Combo3",   "Combo2",   "Combo1",
};
constexpr const char *WindowlessOrder[] = {
    "Label26", "Label3",  "Label2",  "t1m2",    "t1m1",   "t2m3",   "t2m2",   "t2m1",   "t3m4",
    "t3m3",    "t3m2",    "t3m1",    "t4m3",    "tm42",   "t4m1",   "Image2", "Image14", "Image13",
    "Image12", "Image11", "Image10", "Image8",  "Image7", "Image6", "Image5", "Image4", "Label1",
    "Image9",  "Image15", "Image16", "T1",      "Image3", "Image1", "T4",     "T3",     "T2",
};

// By tab index. Labels and pictures take no focus; Tab passes hidden and disabled controls
// by, and each option group stops only at its selected option.
constexpr const char *TabOrder[] = {
    "Combo1",   "Combo2",   "Combo3",   "Option4",  "Option5",  "Option6",  "Picture1", "Option3", "Option2",
    "Option1",  "cmd_Save", "Command1", "Command2", "Command3", "PicImport", "picProg", "picCode", "picTroll",
    "picPoke",  "picWhat",  "picWhen",  "Student",  "picWhy",   "picSwag",  "picYes",
};

// The platform's own keys for a command and the ones every user expects, each once.
QList<QKeySequence> keysFor(QKeySequence::StandardKey command, std::initializer_list<QKeySequence> expected)
{
    // Platform bindings stay first, so an action's primary shortcut is the platform's, and the
    // expected keys are appended only when missing. For Redo on a platform that binds only Ctrl+Y,
    // Ctrl+Shift+Z is added and Ctrl+Y appears once.
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QKeySequence &key : expected) {
        if (!keys.contains(key))
            keys << key;
    }
    return keys;
}

} // namespace

MainWindow::MainWindow(PictureSaver saver)
    : FramedWindow(Frame::Captioned)
    , m_tools(new ToolOptions(clientArea()))
    , m_palette(new StickerPalette(clientArea(), m_tools))
    , m_templates(new TemplateControls(clientArea(), m_tools, m_palette->cover()))
    , m_history(new QUndoStack(this))
    , m_fadeIn(new QTimer(this))
    , m_fadeOut(new QTimer(this))
    , m_saver(std::move(saver))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Caption);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/app/icon.png")));
    setClientSize(TwipRect{0, 0, 15765, 9450}.toPixels().size());
    clientArea()->setPicture(QLatin1String(BlankCanvasPicture));
    clientArea()->setFont(Fonts::tahomaBold(20.25));

    QWidget *client = clientArea();
    connect(createCommandButton("cmd_Save", QStringLiteral("Export"), {13680, 120, 1935, 495}, client),
            &QPushButton::clicked, this, &MainWindow::cmd_Save_Click);
    connect(createCommandButton("Command1", QStringLiteral("Help"), {13680, 600, 1935, 495}, client),
            &QPushButton::clicked, this, &MainWindow::Command1_Click);
    connect(createCommandButton("Command2", QStringLiteral("About"), {13680, 1080, 1935, 495}, client),
            &QPushButton::clicked, this, &MainWindow::Command2_Click);
    connect(createCommandButton("Command3", QStringLiteral("Exit"), {13680, 1560, 1935, 495}, client),
            &QPushButton::clicked, this, &MainWindow::Command3_Click);

    // Stacking and Tab order run after the buttons exist; the tool, palette and template controls
    // already exist from the initializer list.
    applyStackingOrder();
    applyTabOrder();
    // QUndoStack takes a limit only while it is empty, so this comes before any control can push a
    // step.
    m_history->setUndoLimit(UndoLimit);
    m_palette->setHistory(m_history);
    m_templates->setHistory(m_history);
    addShortcuts();
    m_palette->setFrontLimit(client->findChild<QWidget *>(QLatin1String(WindowedOrder[std::size(WindowedOrder) - 1])));

    m_fadeIn->setObjectName(QStringLiteral("Timer1"));
    m_fadeIn->setInterval(FadeTickMs);
    connect(m_fadeIn, &QTimer::timeout, this, &MainWindow::Form1_Timer1_Timer);
    m_fadeOut->setObjectName(QStringLiteral("Timer2"));
    m_fadeOut->setInterval(FadeTickMs);
    connect(m_fadeOut, &QTimer::timeout, this, &MainWindow::Form1_Timer2_Timer);

    // Runs last, after both timers are connected, because it starts the fade-in timer.
    Form1_Form_Load();
}

void MainWindow::applyStackingOrder()
{
    QWidget *client = clientArea();
    // Each list is walked from end to start and each found control is raised, so the first name
    // ends on top: for {A, B}, B is raised, then A above it. Names not found among direct children
    // are skipped. Windowless controls go first, so all windowed ones lie above them.
    const auto raiseAll = [client](auto &order) {
        for (auto it = std::rbegin(order); it != std::rend(order); ++it) {
            if (QWidget *control = client->findChild<QWidget *>(QLatin1String(*it), Qt::FindDirectChildrenOnly))
                control->raise();
        }
    };
    raiseAll(WindowlessOrder);
    raiseAll(WindowedOrder);
}

void MainWindow::applyTabOrder()
{
    // Each control is chained after the one before. Unlike the stacking order, findChild here
    // searches all descendants.
    QWidget *previous = nullptr;
    for (const char *name : TabOrder) {
        QWidget *control = clientArea()->findChild<QWidget *>(QLatin1String(name));
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }
    // The window opens with the focus on the lowest tab index that takes it.
    clientArea()->findChild<QWidget *>(QLatin1String(TabOrder[0]))->setFocus();
}

void MainWindow::addShortcuts()
{
    // Window-wide, so Ctrl+Z in a list or on a button is undo too; the lists' own text
    // fields are read-only and leave these keys alone.
    QAction *undo = m_history->createUndoAction(this);
    undo->setShortcuts(keysFor(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}));
    addAction(undo);
    QAction *redo = m_history->createRedoAction(this);
    redo->setShortcuts(keysFor(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                                    QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    addAction(redo);
    new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this, this, &MainWindow::cmd_Save_Click);
}

void MainWindow::Form1_Form_Load()
{
    // Alpha 0 is applied before the lists fill, so the window starts fully transparent and Timer1
    // brings it up.
    lngAlpha = 0;
    m_templates->showBlankCaptions();
    applyOpacity(this, lngAlpha);
    m_templates->fillLists();
    m_fadeIn->start();
}

void MainWindow::Form1_Timer1_Timer()
{
    // fadeInTick turns the shared counter into the next counter, the alpha, and whether this is
    // the last step; on the last step the timer stops, but its alpha is still applied.
    const FadeTick tick = fadeInTick(m_fadeCounter);
    m_fadeCounter = tick.counter;
    lngAlpha = tick.alpha;
    if (tick.last)
        m_fadeIn->stop();
    applyOpacity(this, lngAlpha);
}

void MainWindow::Form1_Timer2_Timer()
{
    const FadeTick tick = fadeOutTick(m_fadeCounter);
    m_fadeCounter = tick.counter;
    lngAlpha = tick.alpha;
    // On the last fade-out step the final alpha is not applied; programEnded is emitted instead.
    if (tick.last) {
        m_fadeOut->stop();
        emit programEnded();
        return;
    }
    applyOpacity(this, lngAlpha);
}

void MainWindow::Command1_Click()
{
    showMessage(this, helpText(), QStringLiteral("Help"), MessageIcon::Information);
}

void MainWindow::Command2_Click()
{
    showMessage(this, aboutText(), QStringLiteral("About"), MessageIcon::Information);
}

void MainWindow::Command3_Click()
{
    // Stopping the fade-in keeps the two timers from advancing m_fadeCounter together, so the
    // fade-out goes on from the counter the fade-in reached. A second Exit during the fade leaves
    // the running timer as it is.
    m_fadeIn->stop();
    if (!m_fadeOut->isActive())
        m_fadeOut->start();
}

void MainWindow::cmd_Save_Click()
{
    // The window narrows to the export width before the grab, and the caption is set again.
    setOuterSize(QSize(ExportOuterWidth, height()));
    setWindowTitle(Caption);

    // The preview deletes itself on close, and m_preview, a QPointer, then reads null. Unless a
    // save succeeded, the preview restores this window's place and width.
    m_preview = new PreviewWindow(this, m_saver);
    connect(m_preview, &PreviewWindow::saved, this, &MainWindow::reloadWanted);
    m_preview->show();

    m_preview->setPicture(GrabWholeForm(this));
    hide();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A close from the window manager ends the program at once, with no fade-out.
    event->accept();
    emit programEnded();
}
