/*
 * Keeps each label's twip rectangle as the source of its pixel geometry, also after setLeft, and
 * repaints on every text or alignment change. A completed ClickGesture runs Click, which asks for
 * new text through an input box.
 */
#include "captionlabel.h"

#include "captionchange.h"
#include "inputbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUndoStack>

CaptionLabel::CaptionLabel(const QString &name, const TwipRect &rect, QWidget *parent)
    : QWidget(parent)
    , m_rect(rect)
{
    setObjectName(name);
    setGeometry(m_rect.toPixels());
}

void CaptionLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void CaptionLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void CaptionLabel::setInputTitle(const QString &title)
{
    m_inputTitle = title;
}

void CaptionLabel::setHistory(QUndoStack *history)
{
    m_history = history;
}

void CaptionLabel::setLeft(float twips)
{
    m_rect.left = twips;
    setGeometry(m_rect.toPixels());
}

void CaptionLabel::Click()
{
    if (m_inputTitle.isEmpty())
        return;
    const QString before = m_caption;
    setCaption(askText(window(), QStringLiteral("Enter Comment:"), m_inputTitle));
    // Only a changed text is pushed, and only when a history is set; push runs redo, which sets
    // the same text again.
    if (m_history && m_caption != before)
        m_history->push(new CaptionChange(this, before, m_caption));
}

void CaptionLabel::paintEvent(QPaintEvent *)
{
    // An empty caption draws nothing at all.
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(rect(), int(m_alignment) | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, m_caption);
}

void CaptionLabel::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event);
}

void CaptionLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_click.release(event, rect()))
        Click();
}
