/*
 * An exclusive group of radio buttons that moves the selection with the arrow keys and keeps only
 * the selected option a Tab stop. Each option's key presses pass through eventFilter, and every
 * toggle, like construction, reruns keepTabStopOnSelected.
 */
#include "optiongroup.h"

#include <QKeyEvent>
#include <QRadioButton>

OptionGroup::OptionGroup(std::initializer_list<QRadioButton *> options, QObject *parent)
    : QButtonGroup(parent)
{
    setExclusive(true);
    for (QRadioButton *option : options) {
        addButton(option);
        option->installEventFilter(this);
    }
    connect(this, &QButtonGroup::buttonToggled, this, &OptionGroup::keepTabStopOnSelected);
    keepTabStopOnSelected();
}

bool OptionGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QButtonGroup::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Any modifier other than keypad lets the key through to the button unchanged.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step(static_cast<QAbstractButton *>(watched), -1);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step(static_cast<QAbstractButton *>(watched), 1);
        return true;
    default:
        return false;
    }
}

void OptionGroup::step(QAbstractButton *from, int direction)
{
    const QList<QAbstractButton *> options = buttons();
    const qsizetype count = options.size();
    const qsizetype start = options.indexOf(from);
    for (qsizetype i = 1; i < count; ++i) {
        // Wraps around and skips disabled options: with three options, Up from index 0 tries index
        // 2 ((0 - 1 + 3) % 3), then index 1. If all the others are disabled, nothing changes.
        QAbstractButton *candidate = options.at((start + direction * i + count) % count);
        if (!candidate->isEnabled())
            continue;
        candidate->setFocus(direction < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        candidate->setChecked(true);
        return;
    }
}

void OptionGroup::keepTabStopOnSelected()
{
    // A click still gives any option the focus; only Tab passes the unselected ones by.
    for (QAbstractButton *option : buttons())
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}
