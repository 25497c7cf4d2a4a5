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
    if (watched->isWindowType()) {
        // Each press from the window system reaches its window once, before any widget.
        if (event->type() == QEvent::MouseButtonPress)
            m_windowPressed = true;
    } else if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
               && watched->isWidgetType()) {
        // A press that a widget passes on to its parent is still the same press: it carries
        // the same time stamp and no new press has reached a window since.
        const quint64 timestamp = static_cast<QMouseEvent *>(event)->timestamp();
        if (m_windowPressed || timestamp != m_latestTimestamp || !m_latest) {
            m_previous = m_latest;
            m_latestTimestamp = timestamp;
            m_windowPressed = false;
        }
        m_latest = watched;
    }
    return QObject::eventFilter(watched, event);
}
