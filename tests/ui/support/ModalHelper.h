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
// The wait is long: a dialog that appears after the helper gave up would
// block its test for good.
void OnNextModal(std::function<void(QWidget *)> Action, int TimeoutMs = 60000);

// Closes the next QMessageBox with the button of that role; the box's text
// goes to Text when given.
void AnswerMessageBox(QMessageBox::StandardButton Button, QString *Text = nullptr, int TimeoutMs = 60000);

// Waits (processing events) until a modal widget other than Except is active.
QWidget *WaitForModal(QWidget *Except = nullptr, int TimeoutMs = 60000);

// Puts Path in an open file dialog's name line and accepts it. selectFile()
// alone leaves the line empty once the line has the focus, and the dialog then
// stays open on the folder.
void EscolheArquivo(QWidget *Dialog, const QString &Path);

// Runs pending events, so deferred work of the screens completes.
void Settle(int Ms = 0);

} // namespace ModalHelper
