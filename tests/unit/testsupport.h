#pragma once

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <functional>

// Every suite runs in the program's own look, so geometry and fonts match the product.
#define ZAPQUIL_TEST_MAIN(TestClass)                                                                                   \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));                                     \
        QApplication::setQuitOnLastWindowClosed(false);                                                                \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// A close request from the window manager, delivered as the platform delivers it: a
// spontaneous close event to the widget's window, which hands it on to the widget. True
// when the widget accepted it.
inline bool requestClose(QWidget *widget)
{
    QCloseEvent request;
    QSpontaneKeyEvent::setSpontaneous(&request);
    QCoreApplication::instance()->notify(widget->windowHandle(), &request);
    return request.isAccepted();
}

// Answers the next modal dialog (a message box or an input box) once it is up: the callback
// gets the dialog, reads or types what it needs, and closes it. The returned poll belongs to
// the application and ends itself once it has answered.
inline QTimer *whenModalOpens(std::function<void(QWidget *)> answer)
{
    auto *poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
    return poll;
}

// Answers the next input box: types into its field and accepts it (OK) or rejects it
// (Cancel); what the box showed (title, prompt, starting text) goes where asked.
inline void answerInputBox(const QString &typed, bool accept, QString *title = nullptr, QString *prompt = nullptr,
                           QString *start = nullptr)
{
    whenModalOpens([=](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        if (title)
            *title = dialog->windowTitle();
        if (prompt)
            *prompt = dialog->labelText();
        auto *field = dialog->findChild<QLineEdit *>();
        if (start)
            *start = field->text();
        QTest::keyClicks(field, typed);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}
