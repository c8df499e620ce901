/*
 * Converts the database to the current schema version under a small dialog. The constructor swaps
 * the shared connection for the data module's, and the first show reads the stored version, which
 * Button1Click() then passes on as the starting point; the window must therefore have been shown
 * before the button's work runs. When nothing needs converting, or there is no connection, the
 * dialog closes itself. A run ends in a restart or in an error box, and both close the dialog.
 */
#include "shell/ufrmAtualizaBD.h"

#include "core/DMP_Atualiza.h"
#include "core/uConfig.h"
#include "core/uConfigMenu.h"
#include "core/uGlobal.h"
#include "platform/Notify.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// Gives a reference to one shared function object, so assigning to the result replaces the restart
// for the whole process.
std::function<void()> &TfrmAtualizaBD::ReiniciarAplicacao()
{
    // The new instance starts once this one has ended, so that the
    // single-instance guard lets it through.
    static std::function<void()> restart = [] {
        // The word after the script becomes $0, so the process number is $1 and the program's path
        // $2; passed as arguments, a path with spaces needs no quoting. "kill -0" sends no signal
        // and just tells whether the process still exists, which the shell asks every 0.2 seconds
        // before exec turns it into the new program.
        Shell::startProgram(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("while kill -0 \"$1\" 2>/dev/null; do sleep 0.2; done; exec \"$2\""),
                             QStringLiteral("velmorante-restart"), QString::number(QCoreApplication::applicationPid()),
                             Shell::executablePath()});
    };
    return restart;
}

QString TfrmAtualizaBD::EmailSuporte() { return ConfigMenu::EmailSuporte(); }

QString TfrmAtualizaBD::TextoErros(const QString &Arquivo, const QString &FalhaGravacao, const QString &Email)
{
    QString t = QStringLiteral("Ocorreram alguns erros durante a conversão que não puderam ser corrigidos \r\n"
                               "automaticamente. Retorne os backups do programa e do arquivo para voltar a \r\n"
                               "utilização normal do Velmorante.\r\n\r\n");
    // A failed write wins over the other endings: there is no file to name or to send.
    if (!FalhaGravacao.isEmpty()) return t + FalhaGravacao + u'.';
    // An address made of blanks counts as none.
    if (Email.trimmed().isEmpty()) return t + QStringLiteral("Os erros foram gravados no arquivo %1.").arg(Arquivo);
    return t + QStringLiteral("Por favor envie o arquivo %1 para o \r\nemail ").arg(Arquivo) + Email.trimmed()
           + QStringLiteral(".  Em breve a VANTU entrará em contato.");
}

TfrmAtualizaBD::TfrmAtualizaBD(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAtualizaBD"));
    setWindowTitle(QStringLiteral("Atualizador de Bancos de Dados "));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    Label3 = new QLabel(QStringLiteral("Status da Conversão:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    lbDatabase = new QLabel(this);
    lbDatabase->setObjectName(QStringLiteral("lbDatabase"));
    Status = new QPlainTextEdit(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setReadOnly(true);
    Status->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint asks for another fixed-width font.
    mono.setStyleHint(QFont::Monospace);
    Status->setFont(mono);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    lbUsers = new QLabel(this);
    lbUsers->setObjectName(QStringLiteral("lbUsers"));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Button1 = new QPushButton(QStringLiteral("Atualizar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(lbDatabase), static_cast<QWidget *>(Status),
                       static_cast<QWidget *>(Label5), static_cast<QWidget *>(lbUsers), static_cast<QWidget *>(Label6),
                       static_cast<QWidget *>(Button1)})
        layout->addWidget(w);
    resize(520, 420);
    connect(Button1, &QPushButton::clicked, this, &TfrmAtualizaBD::Button1Click);

    // FormCreate: the data module opens the shared connection again and its own.
    GetConfig().Conexao().close();
    FDM = std::make_unique<TDM_Atualiza>();
}

// Defined here, where TDM_Atualiza is a complete type: the header just declares it, and the
// unique_ptr needs the full class to delete it.
TfrmAtualizaBD::~TfrmAtualizaBD() = default;

void TfrmAtualizaBD::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The screen's centre less half the window: on a free area of 1920 x 1040 at the origin, a 520
    // x 420 window goes to (959 - 259, 519 - 209) = (700, 310).
    if (screen()) move(screen()->availableGeometry().center() - rect().center());
    // A show event can come again, for instance after the window was hidden; the version is read
    // on the first one.
    if (FShown) return;
    FShown = true;
    FormShow();
}

void TfrmAtualizaBD::FormShow()
{
    if (!FDM->Conectado()) {
        // Put off by a zero timer because exec() shows the dialog before it starts its event loop:
        // a reject() in the show event would come too early to end that loop.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    lbDatabase->setText(FDM->NomeBanco());
    iVersaoDados = FDM->LerVersao();
    if (iVersaoDados < TDM_Atualiza::kVersaoAtual) {
        Label6->setText(QStringLiteral("Convertendo sua versão (%1) para a versão atual (%2)")
                            .arg(iVersaoDados)
                            .arg(TDM_Atualiza::kVersaoAtual));
    } else {
        // The stored version is equal or newer, so there is nothing to convert and the dialog
        // closes, again after the show event.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void TfrmAtualizaBD::Button1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the wait cursor and pending paints appear before the long run starts.
    QApplication::processEvents();
    bool ok = false;
    try {
        // Each progress line is painted at once with repaint(): an ordinary update would wait for
        // the event loop, which this handler holds up until it returns.
        ok = FDM->Atualizar(iVersaoDados, [this](const QString &line) {
            Status->appendPlainText(line);
            Status->repaint();
        });
    } catch (const EVelmorante &e) {
        // The closing statements failed: shown as any other failure, no restart.
        QApplication::restoreOverrideCursor();
        Notify::error(AppTitle(), e.message());
        done(QDialog::Rejected);
        return;
    }
    // Undoes the override on the normal way out, before the boxes below open; the catch above does
    // the same for its own exit.
    QApplication::restoreOverrideCursor();

    // The error file, also when its failures are only information, in the program folder.
    QString arquivo, falhaGravacao;
    if (!FDM->Erros().isEmpty()) {
        arquivo = QDir::toNativeSeparators(QDir(Shell::programFolder()).filePath(TDM_Atualiza::NomeArquivoErros(QDate::currentDate())));
        try {
            FDM->SalvarErros(Shell::programFolder());
        } catch (const EVelmorante &e) {
            // Kept and not shown here, so that the closing box tells the outcome and the failed
            // write together.
            falhaGravacao = e.message();
        }
    }

    if (ok) {
        QString texto = QStringLiteral("As atualizações foram feitas com sucesso, a aplicação será reiniciada.");
        if (!arquivo.isEmpty())
            texto += falhaGravacao.isEmpty() ? QStringLiteral("\r\n\r\nOs avisos da conversão foram gravados no arquivo %1.").arg(arquivo)
                                             : QStringLiteral("\r\n\r\n") + falhaGravacao + u'.';
        Notify::info(AppTitle(), texto);
        // The first call fetches the function and the second pair of parentheses runs it; an empty
        // one means no restart. The shell it starts waits for this process to end, so it is
        // launched before the dialog closes.
        if (ReiniciarAplicacao()) ReiniciarAplicacao()();
        done(QDialog::Accepted);
        return;
    }
    // Some steps failed: the box is owned by this dialog, and the program is not restarted.
    NotifyRequest r;
    r.title = QStringLiteral("ERROS DURANTE A CONVERSÃO");
    r.icon = NotifyIcon::Error;
    r.text = TextoErros(arquivo, falhaGravacao, EmailSuporte());
    r.owner = this;
    Notify::message(r);
    done(QDialog::Rejected);
}
