#include "ui/uAplicacao.h"

#include "core/uGlobal.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "ui/uTamanhoJanela.h"

#include <QApplication>
#include <QWidget>
#include <exception>

TAplicacao::TAplicacao(int &argc, char **argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject *receiver, QEvent *event)
{
    try {
        const bool r = QApplication::notify(receiver, event);
        // After the window's own show handling (a form sizes itself to its
        // fields there): whatever it asked for stays on its screen.
        if (event->type() == QEvent::Show && receiver->isWidgetType()) {
            auto *w = static_cast<QWidget *>(receiver);
            if (w->isWindow()) AjustaJanelaNaTela(w);
        }
        return r;
    } catch (...) {
        MostraExcecaoAtual();
        return true;
    }
}

void MostraExcecaoAtual()
{
    QString text;
    try {
        throw;
    } catch (const EVelmorante &e) {
        text = e.message();
    } catch (const std::exception &e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("Erro inesperado.");
    }
    // A box that fails to show must not raise again from inside the guard.
    try {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        Notify::error(AppTitle(), text);
    } catch (...) {
    }
}

bool ExecutaProtegido(const std::function<void()> &Action)
{
    try {
        Action();
        return true;
    } catch (...) {
        MostraExcecaoAtual();
        return false;
    }
}
