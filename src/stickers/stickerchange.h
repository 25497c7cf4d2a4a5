#pragma once

#include "tooloptions.h"
#include "twiprect.h"

#include <QUndoCommand>

class QWidget;
class StickerImage;

// What one gesture on a sticker can change: its rectangle and border, its place in the
// stacking order (kept as the control lying just above it, none when it is the topmost) and
// the selected tool option, which a drag sets to Do nothing.
struct StickerState
{
    TwipRect rect;
    bool border = true;
    QWidget *above = nullptr;
    ToolOptions::Tool tool = ToolOptions::Tool::DoNothing;
};

// One gesture on a sticker, from its press to its release: a whole drag, a resize click or a
// send-home double-click, undone and redone as one step.
class StickerChange : public QUndoCommand
{
public:
    StickerChange(StickerImage *sticker, const StickerState &before, const StickerState &after);

    void undo() override;
    void redo() override;

private:
    StickerImage *m_sticker;
    StickerState m_before;
    StickerState m_after;
};
