#include "choicelist.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

ChoiceList::ChoiceList(const QString &name, const QString &text, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setReadOnly(true);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
    setEditText(text);
}

bool ChoiceList::event(QEvent *event)
{
    // The text field is read-only, yet its line-editing keys would claim some of the window's
    // shortcuts (Ctrl+E moves to the end of the line on X11): with Ctrl held, the window's
    // undo, redo and export come first. Without a shortcut of that key the press still
    // reaches the list as before.
    if (event->type() == QEvent::ShortcutOverride
        && (static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return true;
    }
    return QComboBox::event(event);
}

bool ChoiceList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::KeyPress && !m_forwardingKey)
        return chooseWithKey(static_cast<QKeyEvent *>(event));
    // The text can't be edited, so a press on it opens the list as a press on the arrow does.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QPointF arrow =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
        QMouseEvent onArrow(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), press->button(), press->buttons(),
                            press->modifiers());
        mousePressEvent(&onArrow);
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool ChoiceList::chooseWithKey(QKeyEvent *event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        return false;
    }
    // The list moves its highlight as usual, and while no item is chosen the first key
    // lands on the first item; the item it lands on is chosen.
    if (currentIndex() < 0)
        view()->selectionModel()->clearCurrentIndex();
    m_forwardingKey = true;
    QCoreApplication::sendEvent(view(), event);
    m_forwardingKey = false;
    const int row = view()->currentIndex().row();
    if (row >= 0 && row != currentIndex()) {
        setCurrentIndex(row);
        emit activated(row);
        emit textActivated(itemText(row));
    }
    return true;
}

void ChoiceList::appendItem(const QString &item)
{
    const QString text = currentText();
    const int index = currentIndex();
    addItem(item);
    setCurrentIndex(index);
    setEditText(text);
}

void ChoiceList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        break;
    }
    // Every key that types a character is thrown away before the text field sees it;
    // keys without one (the arrows, Tab, opening the list) go on as usual.
    if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ChoiceList::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
}
