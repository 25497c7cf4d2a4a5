#pragma once

#include <QString>
#include <QUndoCommand>

class CaptionLabel;

// A caption's text as set through its input box, an emptied one too, undone and redone as
// one step.
class CaptionChange : public QUndoCommand
{
public:
    CaptionChange(CaptionLabel *label, const QString &before, const QString &after);

    void undo() override;
    void redo() override;

private:
    CaptionLabel *m_label;
    QString m_before;
    QString m_after;
};
