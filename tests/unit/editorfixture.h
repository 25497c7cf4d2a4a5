#pragma once

#include "appcontroller.h"
#include "mainwindow.h"
#include "picturebox.h"
#include "splashwindow.h"

#include <QApplication>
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

// Starts the program as it starts for a user and ends the splash at once; the main window
// it hands over to, none when it did not start.
inline MainWindow *startPastSplash(AppController &controller)
{
    if (!controller.start(false))
        return nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *splash = qobject_cast<SplashWindow *>(widget)) {
            splash->Form3_Timer1_Timer();
            break;
        }
    }
    return controller.mainWindow();
}
