#pragma once

#include <QObject>
#include <QPointer>

// Which widgets took the application's last two mouse presses. The toolkit makes a
// double-click of a quick second press near the first wherever the first one landed; a
// control asks here whether that first press was its own.
class PressHistory : public QObject
{
    Q_OBJECT

public:
    static PressHistory *instance();

    // Whether the press before the latest one went to this widget.
    bool previousPressWentTo(const QObject *widget) const { return m_previous && m_previous == widget; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PressHistory(QObject *application);

    QPointer<QObject> m_previous;
    QPointer<QObject> m_latest;
    quint64 m_latestTimestamp = 0;
    bool m_windowPressed = false;
};
