/*
 * Runs the importer's version check, download, unpacking and start on a worker thread while a
 * small frameless dialog shows the progress. The first show or activation starts the worker once;
 * from then on the two threads share only a TCanal, held by shared_ptr on both sides. The worker
 * reports by posting functions to the GUI thread through it, and the window asks the worker to
 * stop by setting its cancel flag. Closing the dialog sets that flag, and the destructor also
 * waits for the thread to end.
 */
#include "shell/ITTPMNT_ASSISTENTE_IMPORTA_TUSS.h"

#include "core/UpdateChecker.h"
#include "core/uClienteAtualizacao.h"
#include "core/uGlobal.h"
#include "shell/uBotaoFigura.h"
#include "platform/Errors.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "ui/uRegistroTelas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPainterPath>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

// Q_INIT_RESOURCE declares an external function, so it cannot be used inside a namespace or a
// class member; hence this free function, which the constructor calls before it uses the figures.
static void CarregaImagensAssistente() { Q_INIT_RESOURCE(imagens); }

// The program menu's "*Atualiza Tabelas Tuss" opens it by class name.
static const TRegistroTela<TITTMNT_ASSISTENTE_TUSS> registro("TITTMNT_ASSISTENTE_TUSS");

// What the worker hands to the GUI thread: applied there, in order, while the window exists.
struct TITTMNT_ASSISTENTE_TUSS::TCanal {
    QPointer<TITTMNT_ASSISTENTE_TUSS> janela;   // read on the GUI thread only
    std::atomic_bool cancelado{false};
    std::atomic_bool terminou{false};

    // Queues f for the GUI thread. The application object is the receiver, so the worker never has
    // to use the window's pointer, and the copied shared_ptr keeps the channel alive until the
    // queued function has run, even if the window has gone meanwhile. Functions posted by the
    // worker run in the order they were posted.
    template <typename F> static void posta(const std::shared_ptr<TCanal> &canal, F f)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [canal, f = std::move(f)] {
                if (canal->janela) f(canal->janela.data());
            },
            Qt::QueuedConnection);
    }
};

// Builds the controls only; the work waits for the window to be shown. An empty Pasta falls back
// to Shell::programFolder().
TITTMNT_ASSISTENTE_TUSS::TITTMNT_ASSISTENTE_TUSS(QWidget *parent, const QString &Pasta)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FPasta(Pasta.isEmpty() ? Shell::programFolder() : Pasta),
      FCanal(std::make_shared<TCanal>())
{
    CarregaImagensAssistente();
    FCanal->janela = this;
    setObjectName(QStringLiteral("ITTMNT_ASSISTENTE_TUSS"));
    setWindowTitle(QStringLiteral("Assistente de Importação Tabela Tuss"));
    setFixedSize(360, 150);
    // A frameless window has no shape from the system, so the rounded corners are cut with a mask.
    // It is computed once, which holds because the size is fixed just above.
    QPainterPath contorno;
    contorno.addRoundedRect(QRectF(rect()), 10, 10);
    setMask(QRegion(contorno.toFillPolygon().toPolygon()));

    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setGeometry(rect());
    painel->setStyleSheet(QStringLiteral("#Panel1 { background: #1f4e79; } QLabel { color: white; }"));
    auto *titulo = new QLabel(windowTitle(), painel);
    titulo->setGeometry(16, 10, 300, 20);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    btnFechar = new TBotaoFigura(painel);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setGeometry(320, 8, 32, 32);
    btnFechar->SetFiguras(QStringLiteral(":/imagens/fechar.svg"), QStringLiteral(":/imagens/fechar_sobre.svg"), {}, {});
    connect(btnFechar, &QAbstractButton::clicked, this, &QDialog::reject);
    lbMessage = new QLabel(QStringLiteral("Inicializando.."), painel);
    lbMessage->setObjectName(QStringLiteral("lbMessage"));
    lbMessage->setGeometry(16, 50, 328, 44);
    lbMessage->setAlignment(Qt::AlignCenter);
    ActivityIndicator1 = new QProgressBar(painel);
    ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
    ActivityIndicator1->setGeometry(60, 108, 240, 14);
    ActivityIndicator1->setTextVisible(false);
    // A range of 0 to 1 with no progress is the idle look; InicializaAssitente switches to 0 to 0,
    // which Qt draws as a busy indicator.
    ActivityIndicator1->setRange(0, 1);
}

// Clearing janela turns functions still queued into no-ops. The flag must be set before the wait,
// or the wait would last for the whole download, and the wait is needed because Qt aborts when a
// running QThread is destroyed. It cannot deadlock on posta, which queues and never waits for the
// GUI thread.
TITTMNT_ASSISTENTE_TUSS::~TITTMNT_ASSISTENTE_TUSS()
{
    // A download still running is stopped; nothing it would have shown is applied.
    FCanal->janela = nullptr;
    FCanal->cancelado = true;
    if (FWorker) FWorker->wait();
}

// completeBaseName drops only the last suffix: "menu.exe" gives "MENU" and "menu.2.exe" gives
// "MENU.2". The upper-casing follows the default locale.
QString TITTMNT_ASSISTENTE_TUSS::ArgumentoImportador()
{
    return QLocale().toUpper(QFileInfo(Shell::executablePath()).completeBaseName());
}

QString TITTMNT_ASSISTENTE_TUSS::TextoProgresso(qint64 Recebido, qint64 Total)
{
    // The locale is fixed so that the text does not vary with the user's settings. One Mb is
    // 1048576 bytes: 3145728 of 12582912 gives "3 Mb/12 Mb" and, on the next line, "25%". Testing
    // Total above zero also keeps the division from running on an unknown size.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    QString texto = br.toString(double(Recebido) / 1048576.0, 'f', 0) + QStringLiteral(" Mb");
    if (Total > 0)
        texto += u'/' + br.toString(double(Total) / 1048576.0, 'f', 0) + QStringLiteral(" Mb\n") +
                 QString::number(qRound(100.0 * double(Recebido) / double(Total))) + u'%';
    return texto;
}

QString TITTMNT_ASSISTENTE_TUSS::Importador() const { return FPasta + u'/' + QString::fromLatin1(kImportador); }

bool TITTMNT_ASSISTENTE_TUSS::WorkerTerminou() const { return FCanal->terminou; }

QString TITTMNT_ASSISTENTE_TUSS::Mensagem() const { return lbMessage->text(); }

// Both accept and reject end here, so success, the close button and Esc all set the flag.
void TITTMNT_ASSISTENTE_TUSS::done(int r)
{
    // Closed at any moment: the version check, the download and the unpacking stop.
    FCanal->cancelado = true;
    QDialog::done(r);
}

void TITTMNT_ASSISTENTE_TUSS::showEvent(QShowEvent *e)
{
    // Queued, so the start happens after the show event has been handled. An activation may come
    // first; FIniciado makes the second call do nothing.
    QDialog::showEvent(e);
    // Where the window system activates no window, showing it counts as its first activation.
    QMetaObject::invokeMethod(this, &TITTMNT_ASSISTENTE_TUSS::InicializaAssitente, Qt::QueuedConnection);
}

void TITTMNT_ASSISTENTE_TUSS::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) InicializaAssitente();
}

void TITTMNT_ASSISTENTE_TUSS::InicializaAssitente()
{
    // Set once and never reset: after a failure the same window does not try again.
    if (FIniciado) return;
    FIniciado = true;
    ActivityIndicator1->setRange(0, 0);

    const QString importador = Importador();
    const QString pacote = FPasta + u'/' + QString::fromLatin1(kPacote);
    const QString argumento = ArgumentoImportador();
    std::shared_ptr<TCanal> canal = FCanal;
    // The worker gets copies of the channel and the strings and no pointer to the window, so it
    // reads no member that the GUI thread could change or destroy.
    FWorker.reset(QThread::create([canal, importador, pacote, argumento] {
        auto mensagem = [&canal](const QString &t) { TCanal::posta(canal, [t](TITTMNT_ASSISTENTE_TUSS *j) { j->lbMessage->setText(t); }); };
        auto baixa = [&] {
            try {
                TClienteAtualizacao cliente;
                // The client polls the flag inside the channel, which the worker's own shared_ptr
                // keeps alive longer than the client.
                cliente.SetCancelamento(&canal->cancelado);
                double total = 0;
                PacoteAtualizacao::BaixaVerificado(cliente, QStringLiteral("/down_get.php?f=") + QString::fromLatin1(kPacote), pacote,
                                                   [&](qint64 r, qint64 t) {
                                                       // Keeps the last known total, so a later report
                                                       // without one still shows the percentage.
                                                       if (t > 0) total = double(t);
                                                       const QString texto = TextoProgresso(r, qint64(total));
                                                       // The values are copied into the function, since it
                                                       // runs later on the GUI thread, the only one that
                                                       // writes sizeFile and the label.
                                                       TCanal::posta(canal, [texto, total](TITTMNT_ASSISTENTE_TUSS *j) {
                                                           j->sizeFile = total;
                                                           j->lbMessage->setText(texto);
                                                       });
                                                   });
                mensagem(QStringLiteral("Descompactando.."));
                PacoteAtualizacao::ExtraiTudo(pacote, QFileInfo(importador).absolutePath(), &canal->cancelado);
                PacoteAtualizacao::TornaExecutavel(importador);
                mensagem(QStringLiteral("Inicializando.."));
            } catch (...) {
                // The package is deleted on failure too, before the error goes on to the outer
                // handler, so no partial archive stays in the program folder.
                QFile::remove(pacote);
                throw;
            }
            QFile::remove(pacote);
        };
        try {
            // A missing importer is downloaded without any version check; an existing one only
            // when VersaoMaisNova says so.
            bool atualiza = true;
            if (QFileInfo::exists(importador)) {
                TUpdateChecker checker(importador);
                checker.SetCancelamento(&canal->cancelado);
                QString atual;
                try {
                    atual = checker.VersaoAtual();
                } catch (const EVelmorante &e) {
                    // Rethrown with the importer's path, so the user can tell which file could not
                    // be read.
                    throw EVelmorante(QStringLiteral("Não foi possível ler a versão do importador %1: %2")
                                          .arg(QDir::toNativeSeparators(importador), e.message()));
                }
                atualiza = TUpdateChecker::VersaoMaisNova(atual, checker.VersaoSite());
            }
            if (atualiza && !canal->cancelado) baixa();
            // Tested again because the window may have been closed during the check or the
            // download; the importer must not start after that.
            if (!canal->cancelado) {
                if (!Shell::startProgram(importador, {argumento}))
                    throw EVelmorante(QStringLiteral("Não foi possível iniciar o importador %1.").arg(QDir::toNativeSeparators(importador)));
                TCanal::posta(canal, [](TITTMNT_ASSISTENTE_TUSS *j) { j->accept(); });
            }
        } catch (const std::exception &e) {
            // The window stays open until the user closes it; its indicator
            // stops, so that nothing says the work goes on.
            if (!canal->cancelado) {
                // The text is taken here because the exception is gone by the time the posted
                // function runs. After a cancel the error is dropped, as the user has already
                // closed the window.
                const QString texto = MensagemDe(e);
                TCanal::posta(canal, [texto](TITTMNT_ASSISTENTE_TUSS *j) {
                    j->ActivityIndicator1->setRange(0, 1);
                    j->ActivityIndicator1->setValue(0);
                    Notify::error(AppTitle(), texto);
                });
            }
        }
        // Set last, on success, failure and cancel alike, so WorkerTerminou means that nothing
        // more will be posted.
        canal->terminou = true;
    }));
    FWorker->start();
}
