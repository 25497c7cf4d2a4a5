#include "presshistory.h"

#include <QCoreApplication>
#include <QMouseEvent>

PressHistory *PressHistory::instance()
{
    static QPointer<PressHistory> history;
    if (!history)
        history = new PressHistory(QCoreApplication::instance());
    return history;
}

PressHistory::PressHistory(QObject *application)
    : QObject(application)
{
    application->installEventFilter(this);
}

bool PressHistory::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && watched->isWidgetType()) {
        // A press that a widget passes on to its parent is still the same press.
        const quint64 timestamp = static_cast<QMouseEvent *>(event)->timestamp();
        if (timestamp != m_latestTimestamp || !m_latest) {
            m_previous = m_latest;
            m_latestTimestamp = timestamp;
        }
        m_latest = watched;
    }
    return QObject::eventFilter(watched, event);
}
