#pragma once

#include "tooloptions.h"

#include <QMap>
#include <QString>
#include <QUndoCommand>

class QRadioButton;
class TemplateControls;

// What a list shows: its text, and the item behind it (-1 before the first choice). Only the
// text counts as a difference: choosing the item that is already shown changes nothing.
struct ListChoice
{
    int index = -1;
    QString text;

    friend bool operator==(const ListChoice &a, const ListChoice &b) { return a.text == b.text; }
};

// Everything a layout choice, a template choice or a change of template source can change.
struct TemplateState
{
    // By control name: the layout pictures, `PicImport`, the template boxes and `Label26`.
    QMap<QString, bool> shown;
    // The Left, in twips, of each free-layout caption label.
    QMap<QString, float> lefts;
    // The three lists.
    QMap<QString, bool> enabled;
    ListChoice layout;
    ListChoice importedTemplate;
    QRadioButton *source = nullptr;
    bool toolsEnabled = true;
    ToolOptions::Tool tool = ToolOptions::Tool::DoNothing;

    friend bool operator==(const TemplateState &, const TemplateState &) = default;
};

// One layout choice, template choice or change of template source, undone and redone as
// one step.
class TemplateChange : public QUndoCommand
{
public:
    TemplateChange(TemplateControls *controls, const TemplateState &before, const TemplateState &after);

    void undo() override;
    void redo() override;

private:
    TemplateControls *m_controls;
    TemplateState m_before;
    TemplateState m_after;
};
