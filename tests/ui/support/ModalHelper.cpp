/*
 * Finds the active modal widget by polling, either from a 10 ms timer that goes on firing inside a
 * dialog's own event loop, or from a loop that processes events itself. OnNextModal and
 * AnswerMessageBox must be called before the blocking call that opens the window; WaitForModal
 * suits a window opened without blocking the caller.
 */
#include "ui/support/ModalHelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace ModalHelper {

void OnNextModal(std::function<void(QWidget *)> Action, int TimeoutMs)
{
    // Turns null if that widget is deleted meanwhile, so a new dialog at the same address still
    // counts as new.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer(qApp);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, before, started, Action, TimeoutMs] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != before.data()) {
            // Stopped before Action, so a modal widget that Action opens or leaves open is not
            // handled again. A direct delete would destroy this lambda while it runs.
            timer->stop();
            timer->deleteLater();
            Action(modal);
            return;
        }
        if (started->elapsed() > TimeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void AnswerMessageBox(QMessageBox::StandardButton Button, QString *Text, int TimeoutMs)
{
    OnNextModal(
        [Button, Text](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            // A modal widget of another type uses up the wait and stays open.
            if (!box) return;
            if (Text) *Text = box->text();
            // A box without that button is rejected, so that its exec still returns.
            if (QAbstractButton *b = box->button(Button)) b->click();
            else box->reject();
        },
        TimeoutMs);
}

QWidget *WaitForModal(QWidget *Except, int TimeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < TimeoutMs) {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal != Except) return modal;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return nullptr;
}

void EscolheArquivo(QWidget *Dialog, const QString &Path)
{
    auto *dlg = qobject_cast<QFileDialog *>(Dialog);
    if (!dlg) return;
    dlg->selectFile(Path);
    if (auto *line = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) line->setText(Path);
    // accept() is protected in QFileDialog but public in QDialog; being virtual, the file dialog's
    // own version still runs.
    static_cast<QDialog *>(dlg)->accept();
}

void Settle(int Ms)
{
    QApplication::processEvents();
    if (Ms > 0) QTest::qWait(Ms);
}

} // namespace ModalHelper
