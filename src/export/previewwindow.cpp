/*
 * The export preview shows a grabbed picture; SAVE hands it to a PictureSaver and Back closes the
 * window. The editor's position is taken at construction, before the editor is hidden. Unless a
 * save succeeded, closeEvent puts the editor back there with its caption and full width. The
 * window deletes itself on close.
 */
#include "previewwindow.h"

#include "commandbutton.h"
#include "messagebox.h"
#include "picturebox.h"
#include "twiprect.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QShortcut>

namespace {

// The editor's full outer width, the same number as MainWindow::FullOuterWidth.
constexpr int EditorOuterWidth = 1057; // 15855 twips
const QString EditorCaption = QStringLiteral("Zapquil: Moxlet APP");

} // namespace

PreviewWindow::PreviewWindow(FramedWindow *editor, PictureSaver saver)
    : FramedWindow(Frame::Border)
    , m_editor(editor)
    , m_editorPlace(editor ? editor->pos() : QPoint())
    , m_saver(std::move(saver))
    , m_picture(new PictureBox(QStringLiteral("Picture2"), clientArea()))
    , m_copy(new QAction(QStringLiteral("Copy Picture"), m_picture))
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setClientSize(TwipRect{0, 0, 10890, 9720}.toPixels().size());

    // The first tab stop: the preview opens with the focus on the picture, not on SAVE.
    m_picture->setFocusPolicy(Qt::TabFocus);
    m_picture->setBorder(true);
    m_picture->setBackground(m_picture->palette().color(QPalette::Base));
    m_picture->setAutoSize(true);
    m_picture->setPicture(QStringLiteral(":/pictures/export/preview-placeholder.png"));

    connect(createCommandButton("Command1", QStringLiteral("SAVE"), {8760, 120, 1935, 615}, clientArea()),
            &QPushButton::clicked, this, &PreviewWindow::Command1_Click);
    connect(createCommandButton("Command2", QStringLiteral("Back"), {8760, 840, 1935, 615}, clientArea()),
            &QPushButton::clicked, this, &PreviewWindow::Command2_Click);
    addCopyAndKeys();
    centerOnScreen();
}

void PreviewWindow::addCopyAndKeys()
{
    m_copy->setShortcuts(QKeySequence::Copy);
    // Copy stays disabled until setPicture receives a non-null picture.
    m_copy->setEnabled(false);
    connect(m_copy, &QAction::triggered, this, &PreviewWindow::copyPicture);
    m_picture->addAction(m_copy);
    m_picture->setContextMenuPolicy(Qt::ActionsContextMenu);
    new QShortcut(QKeySequence::Save, this, this, &PreviewWindow::Command1_Click);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &PreviewWindow::Command2_Click);
}

void PreviewWindow::setPicture(const QImage &picture)
{
    m_image = picture;
    m_copy->setEnabled(!m_image.isNull());
    m_picture->setPicture(QPixmap::fromImage(picture));
    // The height becomes the auto-sized picture box's height plus 500 twips, converted back to
    // pixels; the width stays as it is.
    const float height = pixelsToTwips(m_picture->height()) + 500;
    setOuterSize(QSize(width(), twipsToPixels(height)));
}

QImage PreviewWindow::picture() const
{
    return m_image;
}

void PreviewWindow::Command1_Click()
{
    const SaveOutcome outcome = m_saver.save(m_image);
    // On failure the message shows the last path tried and its reason, and the preview stays open.
    if (!outcome.saved) {
        showMessage(this,
                    QStringLiteral("The picture could not be saved at %1\r\n%2").arg(outcome.path, outcome.reason),
                    QStringLiteral("Zapquil"), MessageIcon::Warning);
        return;
    }
    showMessage(this, QStringLiteral("Picture has been saved at ") + outcome.path, QStringLiteral("Successfull"),
                MessageIcon::Information);
    // Set before close so that closeEvent leaves the editor hidden. saved is emitted after close
    // while the window still exists, since WA_DeleteOnClose deletes it later through deleteLater.
    m_saved = true;
    close();
    emit saved(outcome.path);
}

void PreviewWindow::Command2_Click()
{
    close();
}

void PreviewWindow::copyPicture()
{
    QGuiApplication::clipboard()->setImage(m_image);
}

void PreviewWindow::restoreEditor()
{
    // m_editor is a QPointer, so an editor that is already deleted is skipped.
    if (!m_editor)
        return;
    m_editor->setWindowTitle(EditorCaption);
    m_editor->setOuterSize(QSize(EditorOuterWidth, m_editor->height()));
    m_editor->showAt(m_editorPlace);
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    // Closed by Back or by the window manager alike: the editor never stays hidden.
    if (!m_saved)
        restoreEditor();
    event->accept();
}
