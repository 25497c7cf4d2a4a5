#pragma once

#include <QMouseEvent>

// A press and its release over the same control make one Click, whichever mouse button
// makes it: the first button pressed starts the gesture, and releasing the last button held
// ends it, a Click when the pointer is still over the control.
class ClickGesture
{
public:
    void press(const QMouseEvent *event)
    {
        if (event->buttons() == event->button())
            m_pending = true;
    }
    // Whether this release ends a Click over a control of the given rectangle.
    bool release(const QMouseEvent *event, const QRect &control)
    {
        if (event->buttons() != Qt::NoButton)
            return false;
        const bool click = m_pending && control.contains(event->position().toPoint());
        m_pending = false;
        return click;
    }
    void cancel() { m_pending = false; }

private:
    bool m_pending = false;
};
