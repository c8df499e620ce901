/*
 * Shows the progress of posting a list of messages, while FEnvio does the posting and reports back
 * through three callbacks for log line, current message and count done. SetMensagens has to come
 * before the window is shown, since showEvent displays the first message. The first click of the
 * button posts everything and the second closes the window. A static initializer at the end
 * registers the view factory, through which TEnvioWSDL gets this window.
 */
#include "exchange/ui/ufrmEnvioWSDL.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TfrmEnvioWSDL::TfrmEnvioWSDL(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEnvioWSDL"));
    setWindowTitle(QStringLiteral("Envio de mensagens direto para a Operadora"));
    resize(640, 420);

    auto novoEdit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        return e;
    };
    edTipoMensagem = novoEdit("edTipoMensagem");
    edNomeArquivo = novoEdit("edNomeArquivo");
    edURLWSDL = novoEdit("edURLWSDL");
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Tipo da mensagem:"), edTipoMensagem);
    campos->addRow(QStringLiteral("Nome do arquivo:"), edNomeArquivo);
    campos->addRow(QStringLiteral("Endereço destino:"), edURLWSDL);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);

    auto *grupo = new QGroupBox(QStringLiteral("Status"), this);
    mmoStatus = new QPlainTextEdit(grupo);
    mmoStatus->setObjectName(QStringLiteral("mmoStatus"));
    mmoStatus->setReadOnly(true);
    auto *grupoLayout = new QVBoxLayout(grupo);
    grupoLayout->addWidget(mmoStatus);

    Button1 = new QPushButton(QStringLiteral("Enviar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmEnvioWSDL::Button1Click);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(ProgressBar1);
    layout->addWidget(grupo, 1);
    layout->addLayout(botoes);

    FEnvio.OnLog = [this](const QString &linha) { mmoStatus->appendPlainText(linha); };
    FEnvio.OnMostrarMensagem = [this](int i) { MostrarMensagem(i); };
    FEnvio.OnProgresso = [this](int n) {
        ProgressBar1->setValue(n);
        // The posts run on the interface thread, so the window repaints only when events are
        // pumped. User input is held back, so no click or key is handled in the middle of a post.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void TfrmEnvioWSDL::SetMensagens(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados)
{
    FEnvio.SetMensagens(Mensagens, Ignorados);
    // One step per message: three messages give a range of 0 to 3. An empty list gives 0 to 0,
    // which Qt draws as a busy bar.
    ProgressBar1->setRange(0, int(Mensagens.size()));
    ProgressBar1->setValue(0);
}

void TfrmEnvioWSDL::MostrarMensagem(int i)
{
    // The range check also covers showEvent, which asks for message 0 even when the list is empty.
    if (i < 0 || i >= FEnvio.Mensagens().size()) return;
    const TMensagemTISS &m = FEnvio.Mensagens().at(i);
    edTipoMensagem->setText(m.TipoTransacao);
    edNomeArquivo->setText(m.FileName);
    // Any user name and password inside the URL are left out of what the screen shows.
    edURLWSDL->setText(QUrl(m.WSDL.URL).toDisplayString(QUrl::RemoveUserInfo));
    // Paints at once; a plain update would wait for the event loop, which is held up while a post
    // runs.
    repaint();
}

void TfrmEnvioWSDL::EnviarTodas()
{
    FEnviando = true;
    FEnvio.EnviarTodas();
    FEnviando = false;
}

void TfrmEnvioWSDL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    MostrarMensagem(0);
}

void TfrmEnvioWSDL::Button1Click()
{
    // Click 1 posts, with the button disabled meanwhile; click 2 closes. The count never goes
    // back, so one window posts its list only once through this button.
    if (++FCliques == 1) {
        Button1->setEnabled(false);
        EnviarTodas();
        Button1->setText(QStringLiteral("Fechar"));
        Button1->setEnabled(true);
        return;
    }
    accept();
}

// Accept, Escape and the window's close box all end up here in a QDialog, so this one guard covers
// every way of closing.
void TfrmEnvioWSDL::done(int r)
{
    // The posts run inside the button's handler; the window stays until they end.
    if (FEnviando) return;
    FEnvio.Fechar();
    QDialog::done(r);
}

namespace {

class TEnvioWSDLView : public IEnvioWSDLView {
public:
    void Mostrar(const QList<TMensagemTISS> &Mensagens, const QList<TArquivoIgnorado> &Ignorados) override
    {
        // The window lives on the stack and exec blocks until it closes. With no active window the
        // parent is null and the dialog is a plain top-level one.
        TfrmEnvioWSDL window(QApplication::activeWindow());
        window.SetMensagens(Mensagens, Ignorados);
        window.exec();
    }
};

// The variable exists only to run the lambda during static initialization; its value carries no
// information.
const bool registered = [] {
    TEnvioWSDL::SetViewFactory([] { return std::make_unique<TEnvioWSDLView>(); });
    return true;
}();

} // namespace
