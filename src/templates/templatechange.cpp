/*
 * Applies one recorded template step by handing its before or after state to the controls'
 * restore.
 */
#include "templatechange.h"

#include "templatecontrols.h"

TemplateChange::TemplateChange(TemplateControls *controls, const TemplateState &before, const TemplateState &after)
    : m_controls(controls)
    , m_before(before)
    , m_after(after)
{
}

void TemplateChange::undo()
{
    m_controls->restore(m_before);
}

void TemplateChange::redo()
{
    m_controls->restore(m_after);
}
