#pragma once

#include "mainwindow.h"
#include "picturebox.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>

// The real main window, shown offscreen and active, with its fade-in stopped so that a test
// drives the ticks itself.
struct EditorFixture
{
    MainWindow window;

    EditorFixture()
    {
        window.findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the main window did not become active");
    }

    template<typename T = QWidget>
    T *get(const QString &name) const
    {
        T *control = window.findChild<T *>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    QWidget *client() const { return window.clientArea(); }
    // Chooses an item as a user does with the keyboard: the arrows move the choice.
    void choose(const QString &list, const QString &item) const
    {
        auto *combo = get<QComboBox>(list);
        combo->setFocus();
        const int target = combo->findText(item);
        QVERIFY(target >= 0);
        for (int guard = 0; combo->currentIndex() != target && guard < 20; ++guard)
            QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(combo->currentText(), item);
    }
};
