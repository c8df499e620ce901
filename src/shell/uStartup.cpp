#include "shell/uStartup.h"

#include "exchange/uArquivosLote.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "shell/ufrmAtualizaBD.h"
#include "shell/ufrmMenuPrincipal.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "shell/uXKTCON_ERROS_XML.h"
#include "platform/InstanceGuard.h"
#include "platform/Notify.h"
#include "platform/QuitOnSignal.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QTimer>
#include <QLoggingCategory>
#include <QWidget>
#include <QRandomGenerator>
#include <memory>

// The start-up's steps, for a profiler or the start-up benchmark; off unless asked for.
Q_LOGGING_CATEGORY(lcInicio, "velmorante.inicio", QtInfoMsg)

namespace Startup {

QString ConnectionFailureTitle() { return QStringLiteral("Velmorante v1.0"); }

QString ConnectionFailureText()
{
    return QStringLiteral("Não consegui me conectar ao banco de dados.\n\nPossíveis causas:\n\n"
                          ". O FirebirdSQL Server não foi instalado corretamente,\n"
                          ". O arquivo .ini não foi configurado corretamente.");
}

void ShowConnectionFailure()
{
    NotifyRequest r;
    r.title = ConnectionFailureTitle();
    r.text = ConnectionFailureText();
    r.icon = NotifyIcon::None;
    Notify::message(r);
}

void OpenDatabase()
{
    TConfig &cfg = GetConfig();
    cfg.ReadConfigFile();
    cfg.ConfigurarConexao();
    qCDebug(lcInicio, "configuracao lida");
    cfg.Conexao().open();
    qCDebug(lcInicio, "banco aberto");
    // The database client may have set its own signal handlers while loading.
    if (QCoreApplication::instance()) QuitOnSignal::install();
}

void AtendePedidoDeFrente(InstanceGuard &guard)
{
    QObject::connect(&guard, &InstanceGuard::raiseRequested, &guard, [] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible()) { w = top; break; }
        if (!w) return;
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
    });
}

int Run(const QStringList &arguments)
{
    const QString file = arguments.value(1);
    InstanceGuard guard(Shell::executablePath());
    int rc = 0;

    if (!file.isEmpty()) {
        // A running copy comes to the front; this one still shows the file,
        // and when none runs it holds the registration and answers for itself.
        if (!guard.CheckPreviousInstance()) AtendePedidoDeFrente(guard);
        try {
            OpenDatabase();
            TfrmSelectViewFilesTiss viewer;
            viewer.ShowFile(file, nullptr);
        } catch (...) {
            ShowConnectionFailure();
            rc = 1;
        }
        FreeGlobals();
        return rc;
    }

    if (guard.CheckPreviousInstance()) return 0;
    try {
        OpenDatabase();
        const bool podeExecutar = GetConfig().PodeExecutar();
        qCDebug(lcInicio, "gate");
        if (podeExecutar) {
            TfrmMenuPrincipal mainWindow;
            QObject::connect(&guard, &InstanceGuard::raiseRequested, &mainWindow, &TfrmMenuPrincipal::TrazerParaFrente);
            TXKTCON_ERROS_XML errorsWindow;
            qCDebug(lcInicio, "janela construida");
            mainWindow.show();
            // Lot files a killed run left are put right once the window is up.
            QTimer::singleShot(0, &mainWindow, [] {
                try {
                    RecuperaArquivosLoteTransmissao();
                } catch (const std::exception &) {
                    // Tried again at the next generation of lots.
                }
            });
            QApplication::exec();
        } else {
            TfrmAtualizaBD upgrade;
            upgrade.exec();
        }
    } catch (...) {
        ShowConnectionFailure();
        rc = 1;
    }
    FreeGlobals();
    return rc;
}

} // namespace Startup
