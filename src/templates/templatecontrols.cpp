/*
 * Builds the canvas backgrounds and the controls that choose among them, and keeps pictures,
 * template boxes and captions in hashes keyed by object name. A user choice in a list or among the
 * source options runs its handler through recordStep. recordStep snapshots the state around the
 * handler and pushes any difference as one TemplateChange, and undo and redo come back through
 * restore. The m_*InForce fields hold the last handled choices, because a list or option already
 * shows its new value when the handler starts. Steps are pushed only once setHistory has supplied
 * a stack.
 */
#include "templatecontrols.h"

#include "captionlabel.h"
#include "captiontable.h"
#include "choicelist.h"
#include "fonts.h"
#include "optionbutton.h"
#include "optiongroup.h"
#include "picturebox.h"
#include "templatecatalogue.h"
#include "tooloptions.h"
#include "twiprect.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QUndoStack>

namespace {

// Combo2 and Combo3 show this until an item is chosen; fillLists never adds it as an item.
const QString SelectTemplate = QStringLiteral("(Select Template)");

// Every list sits at top 480 and is 450 twips high, and only left and width differ; the tests
// expect Combo1's 8760, 480, 2175, 450 twips to become 584, 32, 145, 30 pixels.
ChoiceList *makeList(const char *name, const QString &text, float left, float width, QWidget *client)
{
    auto *list = new ChoiceList(QLatin1String(name), text, client);
    list->setGeometry(TwipRect{left, 480, width, 450}.toPixels());
    list->setFont(Fonts::palatino(12));
    return list;
}

// The index is -1 while no item has been chosen, though the text still shows the starting words
// such as Blank.
ListChoice choiceOf(const ChoiceList *list)
{
    return {list->currentIndex(), list->currentText()};
}

// Index first, then text: setting the index can change the shown text, so the recorded text is put
// back last.
void showChoice(ChoiceList *list, const ListChoice &choice)
{
    list->setCurrentIndex(choice.index);
    list->setEditText(choice.text);
}

} // namespace

TemplateControls::TemplateControls(QWidget *client, ToolOptions *tools, QWidget *paletteCover)
    : QObject(client)
    , m_tools(tools)
    , m_cover(paletteCover)
    , m_import(new PictureBox(QStringLiteral("PicImport"), client))
    , m_combo1(makeList("Combo1", QStringLiteral("Blank"), 8760, 2175, client))
    , m_combo2(makeList("Combo2", SelectTemplate, 11040, 2295, client))
    , m_combo3(makeList("Combo3", SelectTemplate, 17040, 2295, client))
    , m_option4(createOptionButton("Option4", QStringLiteral("Bonus Template"), {17040, 120, 2055, 375}, client))
    , m_option5(createOptionButton("Option5", QStringLiteral("Import Template"), {11040, 120, 2295, 375}, client))
    , m_option6(createOptionButton("Option6", QStringLiteral("Free Template"), {8760, 120, 2175, 375}, client))
{
    // One hidden picture per layout, keyed by object name so Combo1_Click can match it against the
    // layout's picture name.
    for (const LayoutPicture &layout : layoutPictures()) {
        auto *picture = new PictureBox(QLatin1String(layout.name), client);
        picture->setGeometry(TwipRect{0, 0, 8520, 9480}.toPixels());
        picture->setPicture(QLatin1String(layout.picture));
        picture->hide();
        m_layoutPictures.insert(picture->objectName(), picture);
    }

    m_import->setGeometry(TwipRect{0, 0, 8550, 9510}.toPixels());
    m_import->setBorder(true);
    m_import->setBackground(m_import->palette().color(QPalette::Base));
    m_import->setAutoSize(true);
    m_import->setFocusPolicy(Qt::TabFocus);
    m_import->setPicture(QLatin1String(ImportPlaceholderPicture));
    m_import->setFont(Fonts::tahomaBold(WindowFontPoints));
    m_import->hide();
    // Template boxes are children of PicImport's client area, so a box can be seen only while
    // PicImport is shown; picWhy alone starts 240 twips above that area's top.
    for (const TemplateEntry &entry : templateCatalogue()) {
        auto *box = new PictureBox(QLatin1String(entry.box), m_import->clientArea());
        box->setAutoSize(true);
        box->setFocusPolicy(Qt::TabFocus);
        box->setPicture(QLatin1String(entry.picture));
        box->move(0, entry.box == QLatin1String("picWhy") ? twipsToPixels(-240) : 0);
        box->hide();
        m_templateBoxes.insert(box->objectName(), box);
    }

    // Must come after the template boxes, because captions whose container is not Form1 look up
    // their parent in m_templateBoxes.
    createCaptions(client);

    // Starting state: only Combo1 enabled and Free Template checked, with the in-force choices
    // seeded from the lists so the first recorded step has a true before state.
    m_combo2->setEnabled(false);
    m_combo3->setEnabled(false);
    new OptionGroup({m_option6, m_option5, m_option4}, this);
    // Checked before the connections below exist, so this starting choice runs no handler and
    // records no step.
    m_option6->setChecked(true);
    m_layoutInForce = choiceOf(m_combo1);
    m_templateInForce = choiceOf(m_combo2);
    m_sourceInForce = m_option6;

    // activated comes only from a user's choice, even a repeat of the current item, and not from
    // restore's setCurrentIndex, so putting a state back records nothing.
    connect(m_combo1, &QComboBox::activated, this, [this] { recordStep(&TemplateControls::Combo1_Click); });
    connect(m_combo2, &QComboBox::activated, this, [this] { recordStep(&TemplateControls::Combo2_Click); });
    // toggled also fires for the option turned off and for checks made in code; only the one
    // turned on records, so one choice makes one step.
    connect(m_option4, &QRadioButton::toggled, this, [this](bool on) { if (on) recordStep(&TemplateControls::Option4_Click); });
    connect(m_option5, &QRadioButton::toggled, this, [this](bool on) { if (on) recordStep(&TemplateControls::Option5_Click); });
    connect(m_option6, &QRadioButton::toggled, this, [this](bool on) { if (on) recordStep(&TemplateControls::Option6_Click); });
}

// Captions get the same stack so that their text edits join the history; before this call,
// recordStep runs handlers but records nothing.
void TemplateControls::setHistory(QUndoStack *history)
{
    m_history = history;
    for (CaptionLabel *label : std::as_const(m_captions))
        label->setHistory(history);
}

void TemplateControls::recordStep(void (TemplateControls::*handler)())
{
    // state() already sees the new list text and checked option, so those three parts of the
    // before state come from the in-force fields instead.
    TemplateState before = state();
    before.layout = m_layoutInForce;
    before.importedTemplate = m_templateInForce;
    before.source = m_sourceInForce;
    (this->*handler)();
    const TemplateState after = state();
    m_layoutInForce = after.layout;
    m_templateInForce = after.importedTemplate;
    m_sourceInForce = after.source;
    // Nothing is pushed when nothing changed, e.g. choosing Half again while Half is in force,
    // since ListChoice compares text only. push runs redo at once, and redo restores the after
    // state the widgets already show.
    if (m_history && after != before)
        m_history->push(new TemplateChange(this, before, after));
}

TemplateState TemplateControls::state() const
{
    TemplateState state;
    for (const QWidget *control : shownOrHidden())
        state.shown.insert(control->objectName(), !control->isHidden());
    for (const CaptionLabel *label : freeLayoutCaptions())
        state.lefts.insert(label->objectName(), label->twipRect().left);
    for (const ChoiceList *list : lists())
        state.enabled.insert(list->objectName(), list->isEnabled());
    state.layout = choiceOf(m_combo1);
    state.importedTemplate = choiceOf(m_combo2);
    // Falls back to Option6 when neither other option is checked; the tool settings are saved
    // because every option handler changes them.
    state.source = m_option4->isChecked() ? m_option4 : m_option5->isChecked() ? m_option5 : m_option6;
    state.toolsEnabled = m_tools->optionsEnabled();
    state.tool = m_tools->selected();
    return state;
}

void TemplateControls::restore(const TemplateState &state)
{
    // Names missing from the snapshot read as false or 0 through QMap::value, so such a control is
    // hidden and such a caption goes to left 0.
    for (QWidget *control : shownOrHidden())
        control->setVisible(state.shown.value(control->objectName()));
    for (CaptionLabel *label : freeLayoutCaptions())
        label->setLeft(state.lefts.value(label->objectName()));
    for (ChoiceList *list : lists())
        list->setEnabled(state.enabled.value(list->objectName()));
    showChoice(m_combo1, state.layout);
    showChoice(m_combo2, state.importedTemplate);
    {
        // The option is only shown as selected again: what it governs is put back here.
        const QSignalBlocker quiet(state.source);
        // With signals blocked, toggled never reaches the constructor's connection, so an undo or
        // redo runs no handler and pushes no new step.
        state.source->setChecked(true);
    }
    m_tools->setOptionsEnabled(state.toolsEnabled);
    m_tools->select(state.tool);
    // The next recordStep after an undo or redo then starts from what is now shown.
    m_layoutInForce = state.layout;
    m_templateInForce = state.importedTemplate;
    m_sourceInForce = state.source;
}

QList<QWidget *> TemplateControls::shownOrHidden() const
{
    // These are the controls whose visibility the handlers change, and so the ones state() records
    // and restore() sets.
    QList<QWidget *> controls{m_import, m_cover};
    for (PictureBox *picture : m_layoutPictures)
        controls << picture;
    for (PictureBox *box : m_templateBoxes)
        controls << box;
    return controls;
}

QList<CaptionLabel *> TemplateControls::freeLayoutCaptions() const
{
    // Only captions placed straight on the client (container Form1), in caption-table order;
    // captions inside template boxes are not included.
    QList<CaptionLabel *> labels;
    for (const CaptionEntry &entry : captionTable()) {
        if (entry.container == QLatin1String("Form1"))
            labels << m_captions.value(QLatin1String(entry.name));
    }
    return labels;
}

QList<ChoiceList *> TemplateControls::lists() const
{
    return {m_combo1, m_combo2, m_combo3};
}

void TemplateControls::createCaptions(QWidget *client)
{
    for (const CaptionEntry &entry : captionTable()) {
        const QString container = QLatin1String(entry.container);
        // Captions whose container is not Form1 go into the template box of that name, so they
        // show and hide with it.
        QWidget *parent = container == QLatin1String("Form1") ? client : m_templateBoxes.value(container);
        auto *label = new CaptionLabel(QLatin1String(entry.name), entry.rect, parent);
        label->setFont(Fonts::tahomaBold(entry.fontPoints));
        label->setAlignment(entry.alignment);
        label->setCaption(QString::fromUtf8(entry.startCaption));
        label->setInputTitle(QLatin1String(entry.inputTitle));
        m_captions.insert(label->objectName(), label);
    }
}

void TemplateControls::showBlankCaptions()
{
    for (const char *name : {"Label3", "Label2"})
        m_captions.value(QLatin1String(name))->setLeft(findCaption(QLatin1String(name))->shownLeft);
}

void TemplateControls::fillLists()
{
    // Items are appended in catalogue order; Combo3 gets none.
    for (const LayoutEntry &layout : layoutCatalogue())
        m_combo1->appendItem(QLatin1String(layout.item));
    for (const TemplateEntry &entry : templateCatalogue())
        m_combo2->appendItem(QLatin1String(entry.item));
}

void TemplateControls::Combo1_Click()
{
    // Every free-layout caption is parked first, so the previous layout's captions leave before
    // the new layout's return.
    for (CaptionLabel *label : freeLayoutCaptions())
        label->setLeft(ParkedLeft);
    for (const LayoutEntry &layout : layoutCatalogue()) {
        // Matched by shown text: if the text names no layout, the captions stay parked and the
        // pictures keep their visibility.
        if (m_combo1->currentText() != QLatin1String(layout.item))
            continue;
        for (auto it = m_layoutPictures.cbegin(); it != m_layoutPictures.cend(); ++it)
            it.value()->setVisible(layout.picture && it.key() == QLatin1String(layout.picture));
        for (const char *name : layout.labels) {
            // Null entries in the label list are skipped; each named caption moves to its table's
            // shownLeft.
            if (name)
                m_captions.value(QLatin1String(name))->setLeft(findCaption(QLatin1String(name))->shownLeft);
        }
        return;
    }
}

void TemplateControls::Combo2_Click()
{
    for (const TemplateEntry &entry : templateCatalogue()) {
        if (m_combo2->currentText() != QLatin1String(entry.item))
            continue;
        // Shows the chosen template's box and hides every other; text that names no template
        // changes nothing.
        for (auto it = m_templateBoxes.cbegin(); it != m_templateBoxes.cend(); ++it)
            it.value()->setVisible(it.key() == QLatin1String(entry.box));
        return;
    }
}

void TemplateControls::Option4_Click()
{
    // Each source option enables one list, disables the other two and resets the tool to
    // DoNothing; only Option6_Click leaves the tool options enabled.
    m_import->hide();
    m_combo3->setEnabled(true);
    m_combo2->setEnabled(false);
    m_combo1->setEnabled(false);
    m_tools->setOptionsEnabled(false);
    m_tools->select(ToolOptions::Tool::DoNothing);
}

void TemplateControls::Option5_Click()
{
    m_import->show();
    // The cover is shown together with PicImport here, and only Option6_Click hides it again.
    m_cover->show();
    m_combo2->setEnabled(true);
    m_combo1->setEnabled(false);
    m_combo3->setEnabled(false);
    m_tools->setOptionsEnabled(false);
    m_tools->select(ToolOptions::Tool::DoNothing);
}

void TemplateControls::Option6_Click()
{
    m_cover->hide();
    m_import->hide();
    m_combo1->setEnabled(true);
    m_combo2->setEnabled(false);
    m_combo3->setEnabled(false);
    m_tools->setOptionsEnabled(true);
    m_tools->select(ToolOptions::Tool::DoNothing);
}
