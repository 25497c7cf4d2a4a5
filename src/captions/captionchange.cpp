/*
 * One caption edit: undo sets the text from before it, redo the text after, and QUndoStack::push
 * runs redo at once.
 */
#include "captionchange.h"

#include "captionlabel.h"

CaptionChange::CaptionChange(CaptionLabel *label, const QString &before, const QString &after)
    : QUndoCommand(label->objectName())
    , m_label(label)
    , m_before(before)
    , m_after(after)
{
}

void CaptionChange::undo()
{
    m_label->setCaption(m_before);
}

void CaptionChange::redo()
{
    m_label->setCaption(m_after);
}
