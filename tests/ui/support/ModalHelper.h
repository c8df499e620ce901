#pragma once
// Answers the modal windows that a screen opens while a test drives it:
// the action runs on the next modal widget (a dialog's exec, a message box)
// from inside its own event loop.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace ModalHelper {

// Runs Action once on the next modal widget that becomes active (one that is
// not the modal widget active now). Returns at once; the action runs later.
void OnNextModal(std::function<void(QWidget *)> Action, int TimeoutMs = 5000);

// Closes the next QMessageBox with the button of that role; the box's text
// goes to Text when given.
void AnswerMessageBox(QMessageBox::StandardButton Button, QString *Text = nullptr, int TimeoutMs = 5000);

// Waits (processing events) until a modal widget other than Except is active.
QWidget *WaitForModal(QWidget *Except = nullptr, int TimeoutMs = 5000);

// Runs pending events, so deferred work of the screens completes.
void Settle(int Ms = 0);

} // namespace ModalHelper
