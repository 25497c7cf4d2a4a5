#pragma once

#include <QButtonGroup>

#include <initializer_list>

class QRadioButton;

// Option buttons that form one group: selecting one clears the others, and a click or Space
// on the selected one changes nothing. The arrow keys select the previous (Up, Left) or the
// next (Down, Right) enabled option of the group, wrapping at its ends, and take the focus
// there. The group is one tab stop: only its selected option takes the focus from Tab.
class OptionGroup : public QButtonGroup
{
    Q_OBJECT

public:
    // The options in the order the arrow keys walk them.
    OptionGroup(std::initializer_list<QRadioButton *> options, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step(QAbstractButton *from, int direction);
    void keepTabStopOnSelected();
};
