/*
 * Compares the installed version of a program with the one on the site and updates the program
 * when the site's is newer. FormShow fills the dialog once, and a click on the button then takes
 * one of two roads: the product itself is handed to a downloaded installer, while any other
 * program is swapped by renaming after a login. Both report through IdHTTP1Work and send failures
 * to EstadoDeErro, which turns the button into a link to the site. FFechado, set when the dialog
 * ends, cancels a transfer and silences its error.
 */
#include "shell/CheckUpdatePrograms.h"

#include "platform/ArquivoInteiro.h"
#include "core/UpdateChecker.h"
#include "core/uClienteAtualizacao.h"
#include "core/uGlobal.h"
#include "shell/SYSPMNT_VELMOR_SENHA.h"
#include "shell/ufrmAtualizaBD.h"
#include "platform/Errors.h"
#include "platform/InstanceGuard.h"
#include "platform/MachineSettings.h"
#include "platform/Notify.h"
#include "platform/Shell.h"
#include "platform/TaskbarProgress.h"
#include "registries/uProtecaoSenha.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <limits>

namespace ConfigAtualizacao {
void SetSenha(const QString &Senha)
{
    // The value goes through Proteger before it is stored and Senha() undoes that with Abrir, so
    // code that writes this setting directly must store the same form.
    MachineSettings::setValue(QStringLiteral("Atualizacao"), QStringLiteral("Senha"), ProtecaoSenha::Proteger(Senha));
}
QString Senha() { return ProtecaoSenha::Abrir(SenhaArmazenada()); }
} // namespace ConfigAtualizacao

namespace {
const QString kRecursoInstalador = QStringLiteral("/intranet/downloadVelmorante.php");
const QString kEntradaInstalador = QStringLiteral("instalador_velmorante");

// Bytes are divided by 1024 * 1024 and shown with two decimals in Brazilian format: 1572864
// becomes "1,50 Mb".
QString mb(qint64 bytes) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" Mb"); }

// A path inside single quotes for the shell.
QString citado(const QString &s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("'\\''")) + u'\''; }

void cor(QLabel *l, const QColor &c)
{
    // The label's own palette is copied and changed in one role, which leaves its other colours as
    // they were.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}
} // namespace

void AbreNoNavegador(const QString &Endereco)
{
    if (Endereco.isEmpty()) Notify::warning(AppTitle(), QStringLiteral("O endereço do site não está configurado."));
    else if (!Shell::openUrl(Endereco)) Notify::warning(AppTitle(), QStringLiteral("Não foi possível abrir o navegador para ") + Endereco + u'.');
}

// Returns a reference to the stored function, so a caller can replace the way the application
// ends, or clear it. EstradaInstalador checks for an empty function before calling it.
std::function<void()> &TfrmCheckUpdate::EncerrarAplicacao()
{
    static std::function<void()> encerrar = [] { QCoreApplication::exit(0); };
    return encerrar;
}

// A blank name means the running program itself, so the dialog can also update another executable
// given by path.
TfrmCheckUpdate::TfrmCheckUpdate(QWidget *parent, const QString &Programa)
    : QDialog(parent), FPrograma(Programa.trimmed().isEmpty() ? Shell::executablePath() : Programa)
{
    setObjectName(QStringLiteral("frmCheckUpdate"));
    setWindowTitle(QStringLiteral("Atualização"));
    setFixedSize(480, 230);

    lblPrograma = new QLabel(this);
    lblPrograma->setObjectName(QStringLiteral("lblPrograma"));
    lblPrograma->setGeometry(20, 12, 440, 24);
    QFont grande = lblPrograma->font();
    grande.setPointSize(grande.pointSize() + 4);
    grande.setBold(true);
    lblPrograma->setFont(grande);
    lblVersao = new QLabel(this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setGeometry(20, 44, 200, 40);
    lblStatusVersao = new QLabel(this);
    lblStatusVersao->setObjectName(QStringLiteral("lblStatusVersao"));
    lblStatusVersao->setGeometry(20, 92, 200, 24);
    QFont negrito = lblStatusVersao->font();
    negrito.setBold(true);
    lblStatusVersao->setFont(negrito);
    imgOk = new QLabel(this);
    imgOk->setObjectName(QStringLiteral("imgOk"));
    imgOk->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    imgOk->setGeometry(228, 50, 48, 48);
    imgAlert = new QLabel(this);
    imgAlert->setObjectName(QStringLiteral("imgAlert"));
    imgAlert->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    // Both icons occupy the same place; FormShow hides the two and then shows the one that fits.
    imgAlert->setGeometry(228, 50, 48, 48);
    btnBaixar = new QPushButton(QStringLiteral("Atualizar"), this);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    btnBaixar->setGeometry(300, 56, 160, 32);
    btnBaixar->setProperty("Tag", 0);
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setGeometry(20, 130, 440, 20);
    pb1->setTextVisible(false);
    pb1->hide();
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setGeometry(20, 160, 440, 40);
    lbl1->setWordWrap(true);
    FDescida = new QTimer(this);
    FDescida->setInterval(1);
    connect(FDescida, &QTimer::timeout, this, [this] {
        // Empties the bar after an error in about a hundred ticks: a maximum of 5000000 gives
        // steps of 50000. The lower limit of 1 keeps a maximum under 100 from giving a step of 0,
        // which would never end.
        const int passo = qMax(1, pb1->maximum() / 100);
        pb1->setValue(qMax(0, pb1->value() - passo));
        if (pb1->value() <= 0) FDescida->stop();
    });
    connect(btnBaixar, &QPushButton::clicked, this, &TfrmCheckUpdate::btnBaixarClick);
}

TfrmCheckUpdate::~TfrmCheckUpdate() = default;

QString TfrmCheckUpdate::Pasta() const { return QFileInfo(FPrograma).absolutePath(); }

QString TfrmCheckUpdate::ArquivoScript() const { return Pasta() + u'/' + QFileInfo(FPrograma).completeBaseName() + QStringLiteral(".sh"); }

TClienteAtualizacao &TfrmCheckUpdate::Cliente()
{
    if (!IdHTTP1) {
        IdHTTP1 = std::make_unique<TClienteAtualizacao>();
        // The client gets the address of FFechado, not its value, so a later change in done()
        // reaches a transfer already running.
        IdHTTP1->SetCancelamento(&FFechado);
        IdHTTP1->SetUserAgent("Mozilla/3.0 (compatible; Indy Library)");
        IdHTTP1->SetAccept("text/html, */*");
    }
    return *IdHTTP1;
}

void TfrmCheckUpdate::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog can be shown again after being hidden; the flag keeps the version check to the
    // first time.
    if (!FMostrado) {
        FMostrado = true;
        FormShow();
    }
}

void TfrmCheckUpdate::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // ActivationChange also arrives when the window loses focus, hence the isActiveWindow test.
    // FAtivado limits the automatic start to the first activation.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !FAtivado) {
        FAtivado = true;
        // A visible button means FormShow found a newer version. The zero timer lets this event
        // finish before the download begins.
        if (automatic && btnBaixar->isVisible()) QTimer::singleShot(0, this, &TfrmCheckUpdate::btnBaixarClick);
    }
}

void TfrmCheckUpdate::done(int r)
{
    // A download under way stops; its failure is not shown.
    FFechado = true;
    QDialog::done(r);
}

void TfrmCheckUpdate::closeEvent(QCloseEvent *e)
{
    // Drops the taskbar progress before the base class handles the close.
    FProgresso.reset();
    QDialog::closeEvent(e);
}

void TfrmCheckUpdate::FormShow()
{
    lblPrograma->setText(AppTitle());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    imgOk->hide();
    imgOk->move(228, imgOk->y());
    imgAlert->hide();

    TUpdateChecker checker(FPrograma);
    try {
        FVersaoAtual = checker.VersaoAtual();
    } catch (const EVelmorante &) {
        FVersaoAtual = QStringLiteral("0.0.0.0");
    }
    FVersaoSite = checker.VersaoSite();
    lblVersao->setText(QStringLiteral("Versão do aplicativo\n") + FVersaoAtual);

    if (TUpdateChecker::VersaoMaisNova(FVersaoAtual, FVersaoSite)) {
        btnBaixar->setVisible(true);
        btnBaixar->setText(QStringLiteral("Atualizar para (") + FVersaoSite + u')');
        lblStatusVersao->setText(QStringLiteral("Nova Versão Disponível!"));
        cor(lblStatusVersao, Qt::red);
        imgAlert->show();
    } else {
        btnBaixar->setVisible(false);
        lblStatusVersao->setText(QStringLiteral("Aplicativo Atualizado!"));
        cor(lblStatusVersao, QColor(0x25, 0xAE, 0x88));
        imgOk->show();
    }
    if (FVersaoAtual == QLatin1String("0.0.0.0") || FVersaoSite == QLatin1String("0.0.0.0")) {
        btnBaixar->setVisible(false);
        lblStatusVersao->setText(QStringLiteral("#falha na conexão"));
        cor(lblStatusVersao, QColor(0x80, 0, 0));
    }
    QApplication::restoreOverrideCursor();
}

void TfrmCheckUpdate::btnBaixarClick()
{
    const QFileInfo programa(FPrograma);
    // Decided before the Tag test because the address opened in the browser depends on it too. The
    // comparison ignores case.
    FEstradaInstalador = programa.fileName().toUpper() == QString::fromLatin1(kProgramaProduto).toUpper();
    // Tag 1 is set by EstadoDeErro: after a failed update the button opens the site instead of
    // trying again.
    if (btnBaixar->property("Tag").toInt() == 1) {
        QString endereco;
        try {
            endereco = FEstradaInstalador ? Cliente().Url(kRecursoInstalador) : ConfigAtualizacao::PaginaInicial();
        } catch (const EVelmorante &e) {
            Notify::error(AppTitle(), e.message());
            return;
        }
        AbreNoNavegador(endereco);
        return;
    }
    // Checked before the button is disabled, so the user can close the other copies and click
    // again.
    if (InstanceGuard::OtherCopies(FPrograma) > 0) {
        Notify::warning(AppTitle(), QStringLiteral("Feche os outros ") + programa.completeBaseName() + QStringLiteral("'s abertos neste PC!"));
        return;
    }
    lblStatusVersao->setText(QStringLiteral("Atualizando para ") + FVersaoSite);
    cor(lblStatusVersao, palette().color(QPalette::Highlight));
    btnBaixar->setText(QStringLiteral("Atualizando.."));
    // Stays disabled while the update runs, which prevents a second start; EstadoDeErro enables it
    // again.
    btnBaixar->setEnabled(false);
    if (FEstradaInstalador) EstradaInstalador();
    else EstradaSubstituicao();
}

void TfrmCheckUpdate::IdHTTP1Work(qint64 Recebido, qint64 Total)
{
    // Bytes, scaled down only when a package is past the bar's range.
    auto escala = [](qint64 total) { return total > 0 ? total / std::numeric_limits<int>::max() + 1 : 1; };
    // A null FProgresso marks the first report of a download. EstadoDeErro clears it, so that a
    // later download would set up the bar afresh.
    if (!FProgresso) {
        FTotal = Total;
        pb1->setVisible(true);
        // The bar counts in int, so larger sizes are divided: 3000000000 bytes give a scale of 2
        // and a maximum of 1500000000. Without a known length the range is 0 to 0, which Qt draws
        // as a busy bar.
        pb1->setRange(0, Total > 0 ? int(Total / escala(Total)) : 0);
        pb1->setValue(0);
        FProgresso = std::make_unique<TaskbarProgress>();
        FProgresso->start(Total > 0 ? int(Total / escala(Total)) : 0);
        FProgresso->setState(TaskbarProgress::State::Indeterminate);
    }
    // The length may become known after the first report, or change. Reports without one keep the
    // last value in FTotal.
    if (Total > 0 && FTotal != Total) {
        FTotal = Total;
        pb1->setMaximum(int(Total / escala(Total)));
    }
    pb1->setValue(int(Recebido / escala(FTotal)));
    if (FProgresso) {
        FProgresso->setState(TaskbarProgress::State::Normal);
        FProgresso->setPosition(int(Recebido / escala(FTotal)));
    }
    lbl1->setText(TextoProgresso(Recebido, FTotal));
}

QString TfrmCheckUpdate::TextoProgresso(qint64 Recebido, qint64 Total)
{
    QString texto = QStringLiteral("Baixado ") + mb(Recebido);
    // The division needs a positive total, so the second half is left out when the length is
    // unknown. 524288 of 2097152 bytes reads "Baixado 0,50 Mb / 2,00 Mb", followed by 25%.
    if (Total > 0) texto += QStringLiteral(" / ") + mb(Total) + QStringLiteral("      ") + QString::number(qRound(100.0 * double(Recebido) / double(Total))) + u'%';
    return texto;
}

// Common end of both roads when they fail. The bar is filled first so that the timer has something
// to run down, and the message is left out when there is no reason to give or the dialog has been
// closed.
void TfrmCheckUpdate::EstadoDeErro(const QString &Motivo)
{
    lblStatusVersao->setText(QStringLiteral("Desatualizado"));
    cor(lblStatusVersao, Qt::red);
    lbl1->setText(QStringLiteral("Erro ao tentar atualizar!"));
    cor(lbl1, Qt::red);
    btnBaixar->setText(QStringLiteral("Atualizar pelo Site"));
    btnBaixar->setProperty("Tag", 1);
    btnBaixar->setEnabled(true);
    pb1->setValue(pb1->maximum());
    FDescida->start();
    FProgresso.reset();
    if (!Motivo.isEmpty() && !FFechado) Notify::error(AppTitle(), Motivo);
}

// Downloads and unpacks the installer, then leaves the rest to a shell script, because the program
// cannot wait for an installer that has to run after its own end. Failures raised as EVelmorante
// reach the single handler below, which leaves the application open.
void TfrmCheckUpdate::EstradaInstalador()
{
    const QString pasta = Pasta();
    const QString nomePacote = QStringLiteral("INSTALADOR_") + QFileInfo(FPrograma).fileName() + QStringLiteral(".ZIP");
    const QString pacote = pasta + u'/' + nomePacote;
    const QString instalador = pasta + u'/' + kEntradaInstalador;
    try {
        PacoteAtualizacao::BaixaVerificado(Cliente(), kRecursoInstalador, pacote, [this](qint64 r, qint64 t) { IdHTTP1Work(r, t); });
        pb1->hide();
        pb1->reset();
        lbl1->setText(QStringLiteral("Aguarde.."));
        PacoteAtualizacao::ExtraiEntrada(pacote, kEntradaInstalador, instalador);
        PacoteAtualizacao::TornaExecutavel(instalador);
        lbl1->setText(QStringLiteral("Fechando Aplicação..."));

        const QString script = ArquivoScript();
        // The cd comes first and stops the script on failure, because the names after it are
        // relative to that folder. The pause gives the program time to end, and the last line
        // removes the script itself. The paths are quoted by citado, which turns o'b into
        // 'o'\''b'. Passing the four values to a single arg call keeps a % sequence in a path from
        // being taken for a placeholder.
        const QByteArray texto = (QStringLiteral("#!/bin/sh\n"
                                                 "# Hands over to the installer once the program has ended.\n"
                                                 "cd %1 || exit 1\n"
                                                 "rm -f -- %2\n"
                                                 "sleep 2\n"
                                                 "./%3\n"
                                                 "rm -f -- %4\n")
                                      .arg(citado(pasta), citado(nomePacote), citado(kEntradaInstalador), citado(QFileInfo(script).fileName())))
                                     .toUtf8();
        GravaArquivoInteiro(script, texto);
        PacoteAtualizacao::TornaExecutavel(script);
        // The installer replaces the program file.
        QFile(FPrograma).setPermissions(QFile(FPrograma).permissions() | QFile::WriteOwner | QFile::WriteUser);
        // The script has to be running before the application ends, since nothing could report a
        // failed start afterwards.
        if (!Shell::startProgram(QStringLiteral("/bin/sh"), {script}))
            throw EVelmorante(QStringLiteral("Não foi possível iniciar o instalador."));
    } catch (const EVelmorante &e) {
        QFile::remove(pacote);
        EstadoDeErro(e.message());
        return;
    }
    FProgresso.reset();
    // Reached after the script has started; its two-second pause is already running.
    if (EncerrarAplicacao()) EncerrarAplicacao()();
}

// Signs in and downloads the package in one step. On failure it has already shown the error state,
// so the caller just returns.
bool TfrmCheckUpdate::Login(const QString &Recurso, const QString &Arquivo, bool ContaConfigurada)
{
    QString usuario, senha;
    try {
        // The stored account is used if the caller allows it and a user name is set; otherwise the
        // user is asked.
        if (ContaConfigurada && !ConfigAtualizacao::Usuario().isEmpty()) {
            usuario = ConfigAtualizacao::Usuario();
            senha = ConfigAtualizacao::Senha();
        } else {
            TSYSMNT_VELMOR_SENHA prompt(this);
            if (prompt.exec() == QDialog::Accepted) {
                usuario = prompt.getUserName();
                senha = prompt.getPassword();
            }
        }
        Cliente().SetUserAgent("Vantu/1.0");
        // Percent encoding keeps characters such as & and = in a name or password from splitting
        // the form fields: a&b is sent as a%26b.
        const QByteArray corpo = "acao=verifica&user=" + QUrl::toPercentEncoding(usuario) + "&pass=" + QUrl::toPercentEncoding(senha);
        Cliente().Post(QStringLiteral("/sos_novo/speedlogincli.php?"), corpo, "application/x-www-form-urlencoded");
        // Uses the same client object as the login request, which has to come first.
        PacoteAtualizacao::BaixaVerificado(Cliente(), Recurso, Arquivo, [this](qint64 r, qint64 t) { IdHTTP1Work(r, t); });
        return true;
    } catch (const EVelmorante &e) {
        EstadoDeErro(e.message());
        return false;
    }
}

// Replaces the program file by two renames within its own folder. For app.bin the package is
// app.bin.ZIP, the new file app.temp and the former one app.old.
void TfrmCheckUpdate::EstradaSubstituicao()
{
    const QFileInfo programa(FPrograma);
    const QString pasta = Pasta();
    const QString pacote = pasta + u'/' + programa.fileName() + QStringLiteral(".ZIP");
    const QString temp = pasta + u'/' + programa.completeBaseName() + QStringLiteral(".temp");
    const QString velho = pasta + u'/' + programa.completeBaseName() + QStringLiteral(".old");
    const QString recurso = QStringLiteral("/sos_novo/cliente/downloadFile.php?d=P&f=") + programa.fileName().toUpper() + QStringLiteral(".ZIP");
    if (!Login(recurso, pacote, true)) return;
    try {
        lbl1->setText(QStringLiteral("Descompactando arquivo baixado..."));
        // Unpacked under a temporary name and made executable first, so the program file stays
        // untouched until its replacement is complete.
        PacoteAtualizacao::ExtraiEntrada(pacote, programa.fileName(), temp);
        PacoteAtualizacao::TornaExecutavel(temp);
        QFile::remove(pacote);
        lbl1->setText(QStringLiteral("Reiniciando Aplicação..."));
        // QFile::rename does not overwrite, so an .old file left from an earlier update would make
        // the next step fail.
        QFile::remove(velho);
        if (!QFile::rename(FPrograma, velho)) throw EVelmorante(QStringLiteral("Não foi possível renomear %1.").arg(QDir::toNativeSeparators(FPrograma)));
        if (!QFile::rename(temp, FPrograma)) {
            // Puts the former program back under its name before reporting the error; otherwise
            // the folder would be left without it.
            QFile::rename(velho, FPrograma);
            throw EVelmorante(QStringLiteral("Não foi possível colocar a nova versão em %1.").arg(QDir::toNativeSeparators(FPrograma)));
        }
    } catch (const EVelmorante &e) {
        // Clears the downloaded and unpacked files; removing one that is already gone does no
        // harm.
        QFile::remove(pacote);
        QFile::remove(temp);
        EstadoDeErro(e.message());
        return;
    }
    // It may still be in use.
    QFile::remove(velho);
    FProgresso.reset();
    // The restart function belongs to TfrmAtualizaBD and may be empty, in which case the new file
    // is in place but the running program goes on.
    if (TfrmAtualizaBD::ReiniciarAplicacao()) TfrmAtualizaBD::ReiniciarAplicacao()();
}
