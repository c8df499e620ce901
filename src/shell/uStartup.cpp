#include "shell/uStartup.h"

#include "exchange/uArquivosLote.h"
#include "exchange/uDatasetsRavendilo.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "shell/ufrmAtualizaBD.h"
#include "shell/ufrmMenuPrincipal.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "exchange/udmWebservices.h"
#include "platform/ArquivoPrivado.h"
#include "platform/Errors.h"
#include "platform/InstanceGuard.h"
#include "platform/MachineSettings.h"
#include "platform/Notify.h"
#include "platform/QuitOnSignal.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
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

namespace {
void caixa(const QString &Texto)
{
    NotifyRequest r;
    r.title = ConnectionFailureTitle();
    r.text = Texto;
    r.icon = NotifyIcon::None;
    Notify::message(r);
}

// Once a run: the start-up opens the database once.
void avisaArquivosAbertos()
{
    const QStringList abertos = ArquivosAbertos();
    if (abertos.isEmpty()) return;
    Notify::warning(ConnectionFailureTitle(),
                    QStringLiteral("Estes arquivos guardam senhas ou dados de pacientes e podem ser lidos por outros usuários "
                                   "deste computador:\n\n%1\n\nRestrinja-os ao grupo do programa (modo 0660; o log, ao seu "
                                   "usuário: modo 0600).")
                        .arg(abertos.join(u'\n')));
}
} // namespace

void ShowConnectionFailure(const QString &Motivo)
{
    caixa(Motivo.isEmpty() ? ConnectionFailureText()
                           : ConnectionFailureText() + QStringLiteral("\n\nMotivo informado:\n") + Motivo);
}

QString PastaNaoGravavel()
{
    const QString pasta = Shell::programFolder();
    QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".gravavel-XXXXXX")));
    if (teste.open()) return {};
    return QStringLiteral("A pasta do programa %1 não pode ser gravada (%2).\n\nO programa grava nela o arquivo .ini, o "
                          "banco de dados e as pastas TRANSMISSAO e RECEPCAO: peça ao administrador permissão de "
                          "escrita nela.")
        .arg(QDir::toNativeSeparators(pasta), teste.errorString());
}

QStringList ArquivosAbertos()
{
    QStringList out;
    const struct {
        QString arquivo;
        bool soDono;
    } arquivos[] = {{MachineSettings::fileName(), false}, {GetConfig().FileName(), false}, {TdmWebservices::ArquivoLogPadrao(), true}};
    for (const auto &a : arquivos)
        if (const QString modo = ArquivoPrivado::ModoLargo(a.arquivo, a.soDono); !modo.isEmpty())
            out << QStringLiteral("%1 (modo %2)").arg(QDir::toNativeSeparators(a.arquivo), modo);
    return out;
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
    auto abreBanco = [] {
        try {
            OpenDatabase();
            avisaArquivosAbertos();
            return true;
        } catch (const std::exception &e) {
            ShowConnectionFailure(MensagemDe(e));
        } catch (...) {
            ShowConnectionFailure();
        }
        FreeGlobals();
        return false;
    };

    if (!file.isEmpty()) {
        // A running copy comes to the front; this one still shows the file,
        // and when none runs it holds the registration and answers for itself.
        if (!guard.CheckPreviousInstance()) AtendePedidoDeFrente(guard);
        if (!abreBanco()) return 1;
        // The file's print correction reads the guide tables first, which a
        // new attachment must learn: it does so while the file is read.
        GetConfig().Conexao().prepareInBackground(SQLCorrecaoImpressao(1, false));
        try {
            TfrmSelectViewFilesTiss viewer;
            viewer.ShowFile(file, nullptr);
        } catch (const std::exception &e) {
            caixa(QStringLiteral("O visualizador não pôde ser aberto:\n") + MensagemDe(e));
            rc = 1;
        }
        FreeGlobals();
        return rc;
    }

    if (guard.CheckPreviousInstance()) return 0;
    if (const QString motivo = PastaNaoGravavel(); !motivo.isEmpty()) {
        caixa(motivo);
        return 1;
    }
    if (!abreBanco()) return 1;
    try {
        const bool podeExecutar = GetConfig().PodeExecutar();
        qCDebug(lcInicio, "gate");
        if (podeExecutar) {
            TfrmMenuPrincipal mainWindow;
            QObject::connect(&guard, &InstanceGuard::raiseRequested, &mainWindow, &TfrmMenuPrincipal::TrazerParaFrente);
            // The program ends with its main window: a window still open (the PDF one) does not keep it running.
            QObject::connect(&mainWindow, &TfrmMenuPrincipal::Fechada, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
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
    } catch (const std::exception &e) {
        caixa(QStringLiteral("O programa não pôde ser iniciado:\n") + MensagemDe(e));
        rc = 1;
    } catch (...) {
        caixa(QStringLiteral("O programa não pôde ser iniciado."));
        rc = 1;
    }
    FreeGlobals();
    return rc;
}

} // namespace Startup
