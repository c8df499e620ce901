#pragma once
// The program's application object. Every event a screen handles (a click,
// a key, a field left, a timer) passes through notify(): an error raised
// there is shown with its message and the screen goes on, instead of
// unwinding through Qt's event loop (which ends the process, most visibly
// under QDialog::exec).

#include <QApplication>
#include <functional>

class TAplicacao : public QApplication {
    Q_OBJECT
public:
    TAplicacao(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs Action and shows an error it raises (the same box as the event
// guard). True when Action ended normally. For the base forms' handlers
// that are also called outside an event (a test's click(), a menu's call).
bool ExecutaProtegido(const std::function<void()> &Action);

// Shows the message of the exception being handled; call inside a catch.
void MostraExcecaoAtual();
