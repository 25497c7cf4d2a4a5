/*
 * Builds the tool options box from three option buttons placed in twips and joins them in an
 * OptionGroup, starting on Do nothing. selected and select translate between the checked button
 * and the Tool value. setOptionsEnabled sets all three buttons alike, so optionsEnabled reads
 * Enlarge alone.
 */
#include "tooloptions.h"

#include "fonts.h"
#include "optionbutton.h"
#include "optiongroup.h"

#include <QRadioButton>

ToolOptions::ToolOptions(QWidget *parent)
    : PictureBox(QStringLiteral("Picture1"), parent)
    , m_enlarge(createOptionButton("Option1", QStringLiteral("Enlarge"), {0, 0, 1335, 375}, this))
    , m_minimize(createOptionButton("Option2", QStringLiteral("Minimize"), {0, 360, 1335, 375}, this))
    , m_doNothing(createOptionButton("Option3", QStringLiteral("Do nothing"), {0, 720, 2415, 375}, this))
{
    setGeometry(TwipRect{8880, 960, 1935, 1095}.toPixels());
    setBackground(palette().color(QPalette::Base));
    setFont(Fonts::msSansSerif(8.25));
    setFocusPolicy(Qt::TabFocus);
    // Listed earlier lies above: Enlarge over Minimize over Do nothing where their rows overlap.
    m_minimize->raise();
    m_enlarge->raise();
    // The group is parented to this box, and the order given is the order the arrow keys walk.
    new OptionGroup({m_enlarge, m_minimize, m_doNothing}, this);
    // On Do nothing, a click on a sticker changes nothing until the user picks a tool.
    m_doNothing->setChecked(true);
}

ToolOptions::Tool ToolOptions::selected() const
{
    if (m_enlarge->isChecked())
        return Tool::Enlarge;
    if (m_minimize->isChecked())
        return Tool::Minimize;
    // Also the answer when no button is checked.
    return Tool::DoNothing;
}

void ToolOptions::select(Tool tool)
{
    switch (tool) {
    case Tool::Enlarge:
        m_enlarge->setChecked(true);
        break;
    case Tool::Minimize:
        m_minimize->setChecked(true);
        break;
    case Tool::DoNothing:
        m_doNothing->setChecked(true);
        break;
    }
}

bool ToolOptions::optionsEnabled() const
{
    // Enlarge stands for all three, since setOptionsEnabled gives them the same state.
    return m_enlarge->isEnabled();
}

void ToolOptions::setOptionsEnabled(bool enabled)
{
    m_enlarge->setEnabled(enabled);
    m_minimize->setEnabled(enabled);
    m_doNothing->setEnabled(enabled);
}
