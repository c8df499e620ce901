/*
 * Three small request screens that ask an insurer for the status of an authorisation, of a
 * protocol and of an appeal. They follow one pattern: the view declares its fields and columns,
 * the presenter ties a check to leaving a field, FieldsOk repeats those checks together, and
 * CriaMensagem copies the values into the message of that screen. Field, column and control are
 * joined only by their text names, so a renamed one must change in the declaration, the handlers
 * and the message builder alike. The authorisation screen also has a finder for the guide and
 * shares its beneficiary fields with the eligibility screen.
 */
#include "exchange/ui/ufrmOutrasMensagensTelas.h"
#include "exchange/ui/ufrmVerificaElegibilidade.h"

#include "exchange/uMensagemTISSXml.h"
#include "registries/ui/uFindersCadastro.h"
#include "screens/guides/ufrmGuiasOperadoraFindPresenter.h"

#include <QLabel>

namespace {
TPresenterRegistration<TfrmSolicitacaoStatusAutorizacaoPresenter> registroAutorizacao("TfrmSolicitacaoStatusAutorizacaoPresenter");
TPresenterRegistration<TfrmStatusProtocoloPresenter> registroProtocolo("TfrmStatusProtocoloPresenter");
TPresenterRegistration<TfrmSolicitacaoStatusRecursoGlosaPresenter> registroRecurso("TfrmSolicitacaoStatusRecursoGlosaPresenter");
} // namespace

// ---------------------------------------------------------------- authorisation status

TfrmSolicitacaoStatusAutorizacaoView::TfrmSolicitacaoStatusAutorizacaoView(QWidget *parent) : TfrmBaseOutrasMensagens(parent)
{
    setObjectName(QStringLiteral("frmSolicitacaoStatusAutorizacaoView"));
    setWindowTitle(QStringLiteral("Status Autorização"));
    using namespace CamposBeneficiario;
    // Colunas returns a fresh list, so the columns added here do not reach the eligibility screen.
    // Each field declared below names a column of this list.
    auto colunas = Colunas();
    colunas += {{QStringLiteral("NUMERO_GUIA_PRESTADOR"), 20}, {QStringLiteral("ATENDIMENTO_RN"), 1}};
    DeclaraMensagem({{.caption = QStringLiteral(" Beneficiário"), .fields = {Carteira(), Nome(), CNS(), Identificador()}},
                     {.caption = QStringLiteral(" Guia"), .fields = {
                      {.caption = QStringLiteral("Nro Guia no Prestador:"), .control = QStringLiteral("edNumeroGuiaPrestador"),
                       .column = QStringLiteral("NUMERO_GUIA_PRESTADOR"), .required = true, .finder = true,
                       .label = QStringLiteral("lblNumeroGuiaPrestador"), .width = 22},
                      {.caption = QStringLiteral("Atendimento RN"), .control = QStringLiteral("chkAtendimentoRN"),
                       .column = QStringLiteral("ATENDIMENTO_RN"), .kind = TFieldKind::fkCheck}}}},
                    colunas);
    // Gives the check box a definite value from the start. It comes after DeclaraMensagem, which
    // is what declares the column.
    SetValor(QStringLiteral("ATENDIMENTO_RN"), QStringLiteral("N"));
}

TfrmSolicitacaoStatusAutorizacaoPresenter::TfrmSolicitacaoStatusAutorizacaoPresenter()
    : TOutrasMensagensPresenter(new TfrmSolicitacaoStatusAutorizacaoView, QStringLiteral("SOLICITA_STATUS_AUTORIZACAO"))
{
    // Set before the handlers below are installed, since both they and the checks work through
    // FView.
    FView = static_cast<TfrmSolicitacaoStatusAutorizacaoView *>(&BaseView());
    Inicia();
    IniciaBeneficiario(false);
    // The finder and the leave check are separate: the first writes a number into the editor, the
    // second only judges what the field holds.
    FView->SetFinder(QStringLiteral("edNumeroGuiaPrestador"), [this](QObject *s, const QString &) { ChamaFindGuia(s); });
    FView->SetLeaveHandler(QStringLiteral("edNumeroGuiaPrestador"), [this] { NumeroGuiaPrestadorExit(); });
}

// Lets the user pick a guide of the chosen insurer and writes its provider number into the editor
// that asked, passed as Sender. Without an insurer the form's validation is run instead, since the
// finder needs the insurer's id.
void TfrmSolicitacaoStatusAutorizacaoPresenter::ChamaFindGuia(QObject *Sender)
{
    RegistroANSExit();
    if (!TemOperadora()) {
        FView->FormIsOk();
        return;
    }
    TIdentificadorGuia guia;
    {
        // The block ends the finder's life before the editor is written to; the chosen numbers are
        // kept in guia.
        TfrmGuiasOperadoraFindPresenter finder(QString::number(IdOperadora()));
        guia = finder.getIdentificadorGuia();
    }
    // If no provider number comes back, the editor keeps what was typed.
    if (!guia.NumeroGuiaPrestador.isEmpty()) EscreveNoEdit(Sender, guia.NumeroGuiaPrestador);
}

void TfrmSolicitacaoStatusAutorizacaoPresenter::NumeroGuiaPrestadorExit()
{
    // Blanks alone count as empty, because the text is trimmed for this test.
    FView->ReportError(FView->Valor(QStringLiteral("NUMERO_GUIA_PRESTADOR")).trimmed().isEmpty(),
                       FView->LabelOf(QStringLiteral("edNumeroGuiaPrestador")), QStringLiteral("O Número da guia é obrgatório!"));
}

// Clears earlier messages and runs each check, even after one has failed, so that all messages
// show together; FormIsOk then decides.
bool TfrmSolicitacaoStatusAutorizacaoPresenter::FieldsOk()
{
    FView->ResetValidation();
    RegistroANSExit();
    NomeBeneficiarioExit();
    // With false, a card that is not registered does not empty the beneficiary fields typed by
    // hand.
    NumeroCarteiraExit(false);
    NumeroGuiaPrestadorExit();
    return FView->FormIsOk();
}

std::unique_ptr<TMensagemTISSXml> TfrmSolicitacaoStatusAutorizacaoPresenter::CriaMensagem(TdmContratado &Contratado,
                                                                                           const TOrigemDestino &Destino)
{
    auto msg = std::make_unique<TSolicitacaoStatusAutorizacaoXml>();
    TSolicitacaoStatusAutorizacao &d = msg->Dados();
    // Of the builders in these screens, this is the only one that uses the destination; the others
    // leave that parameter unnamed.
    d.Operadora = Destino;
    PreenchePrestador(d.Prestador, Contratado, IdOperadora());
    d.Beneficiario.NumeroCarteira = FView->Valor(QStringLiteral("NUMERO_CARTEIRA"));
    d.Beneficiario.Nome = FView->Valor(QStringLiteral("NOME_BENEFICIARIO"));
    d.Beneficiario.NumeroCNS = FView->Valor(QStringLiteral("NUMERO_CNS"));
    // The identifier goes as UTF-8 bytes, so it can be longer than its text: an "é" takes two
    // bytes.
    d.Beneficiario.Identificador = FView->Valor(QStringLiteral("IDENTIFICADOR")).toUtf8();
    // Anything other than "S", an empty value included, is sent as "N", so the message always
    // carries one of the two.
    d.Beneficiario.AtendimentoRN = FView->Valor(QStringLiteral("ATENDIMENTO_RN")) == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    d.NumeroGuiaPrestador = FView->Valor(QStringLiteral("NUMERO_GUIA_PRESTADOR"));
    return msg;
}

// ---------------------------------------------------------------- protocol status

TfrmStatusProtocoloView::TfrmStatusProtocoloView(QWidget *parent) : TfrmBaseOutrasMensagens(parent)
{
    setObjectName(QStringLiteral("frmStatusProtocoloView"));
    setWindowTitle(QStringLiteral("Status Protocolo"));
    DeclaraMensagem({{.caption = QStringLiteral(" Protocolo"), .fields = {
                      {.caption = QStringLiteral("Nro. Protocolo:"), .control = QStringLiteral("edStatusProtocolo"),
                       .column = QStringLiteral("PROTOCOLO"), .required = true, .label = QStringLiteral("lblStatusProtocolo"),
                       .width = 14}}}},
                    {{QStringLiteral("PROTOCOLO"), 12}});
}

TfrmStatusProtocoloPresenter::TfrmStatusProtocoloPresenter()
    : TOutrasMensagensPresenter(new TfrmStatusProtocoloView, QStringLiteral("SOLIC_STATUS_PROTOCOLO"))
{
    FView = static_cast<TfrmStatusProtocoloView *>(&BaseView());
    Inicia();
    FView->SetLeaveHandler(QStringLiteral("edStatusProtocolo"), [this] { ProtocoloExit(); });
}

// Asks only for some text that is not blank; unlike the appeal check further down, it does not
// demand a number.
void TfrmStatusProtocoloPresenter::ProtocoloExit()
{
    FView->ReportError(FView->Valor(QStringLiteral("PROTOCOLO")).trimmed().isEmpty(), FView->LabelOf(QStringLiteral("edStatusProtocolo")),
                       QStringLiteral("O número do protocolo é obrigatorio!"));
}

bool TfrmStatusProtocoloPresenter::FieldsOk()
{
    // The reset has to come first: it would wipe the messages of the checks if it ran after them.
    FView->ResetValidation();
    RegistroANSExit();
    ProtocoloExit();
    return FView->FormIsOk();
}

std::unique_ptr<TMensagemTISSXml> TfrmStatusProtocoloPresenter::CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &)
{
    auto msg = std::make_unique<TStatusProtocoloXml>();
    PreenchePrestador(msg->Dados().Prestador, Contratado, IdOperadora());
    msg->Dados().Protocolo = FView->Valor(QStringLiteral("PROTOCOLO"));
    return msg;
}

// ---------------------------------------------------------------- appeal status

TfrmSolicitacaoStatusRecursoGlosaView::TfrmSolicitacaoStatusRecursoGlosaView(QWidget *parent) : TfrmBaseOutrasMensagens(parent)
{
    setObjectName(QStringLiteral("frmSolicitacaoStatusRecursoGlosaView"));
    setWindowTitle(QStringLiteral("Status Recurso Glosa"));
    DeclaraMensagem({{.caption = QStringLiteral(" Recurso"), .fields = {
                      {.caption = QStringLiteral("Nro. Protocolo:"), .control = QStringLiteral("edNumeroProtocolo"),
                       .column = QStringLiteral("PROTOCOLO"), .required = true, .label = QStringLiteral("lblNumeroProtocolo"),
                       .width = 14}}}},
                    {{QStringLiteral("PROTOCOLO"), 12}});
}

// Same wiring as the protocol screen, but the leave handler belongs to edNumeroProtocolo and leads
// to a stricter check.
TfrmSolicitacaoStatusRecursoGlosaPresenter::TfrmSolicitacaoStatusRecursoGlosaPresenter()
    : TOutrasMensagensPresenter(new TfrmSolicitacaoStatusRecursoGlosaView, QStringLiteral("SOLIC_STATUS_RECURSO_GLOSA"))
{
    FView = static_cast<TfrmSolicitacaoStatusRecursoGlosaView *>(&BaseView());
    Inicia();
    FView->SetLeaveHandler(QStringLiteral("edNumeroProtocolo"), [this] { ProtocoloExit(); });
}

void TfrmSolicitacaoStatusRecursoGlosaPresenter::ProtocoloExit()
{
    bool ok = false;
    // The conversion serves only this check. "000123" gives 123 and passes, "000" gives 0 and is
    // refused, and "12A" or an empty text leaves ok false and is refused too. The column's 12
    // places fit well within 64 bits.
    const qint64 numero = FView->Valor(QStringLiteral("PROTOCOLO")).trimmed().toLongLong(&ok);
    FView->ReportError(!ok || numero == 0, FView->LabelOf(QStringLiteral("edNumeroProtocolo")),
                       QStringLiteral("O número do protocolo é obrigatorio!"));
}

// Runs the same check as leaving the field, so a protocol never visited by the user is still
// caught here.
bool TfrmSolicitacaoStatusRecursoGlosaPresenter::FieldsOk()
{
    FView->ResetValidation();
    RegistroANSExit();
    ProtocoloExit();
    return FView->FormIsOk();
}

std::unique_ptr<TMensagemTISSXml> TfrmSolicitacaoStatusRecursoGlosaPresenter::CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &)
{
    auto msg = std::make_unique<TSolicitacaoStatusRecursoGlosaXml>();
    PreenchePrestador(msg->Dados().Prestador, Contratado, IdOperadora());
    // Sent as typed: leading zeros are the insurer's.
    msg->Dados().NumeroProtocolo = FView->Valor(QStringLiteral("PROTOCOLO"));
    return msg;
}
