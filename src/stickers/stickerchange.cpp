/*
 * Applies a sticker's saved before or after state through its restore when the undo stack undoes
 * or redoes the step.
 */
#include "stickerchange.h"

#include "stickerimage.h"

StickerChange::StickerChange(StickerImage *sticker, const StickerState &before, const StickerState &after)
    : QUndoCommand(sticker->objectName())
    , m_sticker(sticker)
    , m_before(before)
    , m_after(after)
{
}

void StickerChange::undo()
{
    m_sticker->restore(m_before);
}

void StickerChange::redo()
{
    m_sticker->restore(m_after);
}
