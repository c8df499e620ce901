/*
 * Asks an insurer whether a beneficiary is eligible, and supplies the beneficiary fields that the
 * authorisation status screen also uses. The functions of CamposBeneficiario return new
 * declarations on each call, so each view can arrange and extend its own copy. The presenter
 * checks the values when a field is left and again in FieldsOk; CriaMensagem then reads them by
 * column name. A change to a shared column name must therefore reach the message builders of both
 * screens.
 */
#include "exchange/ui/ufrmVerificaElegibilidade.h"

#include "exchange/uMensagemTISSXml.h"
#include "registries/udmContratado.h"

namespace {
TPresenterRegistration<TfrmVerificaElegibilidadePresenter> registro("TfrmVerificaElegibilidadePresenter");
} // namespace

namespace CamposBeneficiario {
// Offers a finder, which the other shared fields do not. Like the name it is marked as required,
// while the CNS and the identifier are optional.
TFieldDecl Carteira()
{
    return {.caption = QStringLiteral("Número da Carteira:"), .control = QStringLiteral("edNumeroCarteira"),
            .column = QStringLiteral("NUMERO_CARTEIRA"), .required = true, .finder = true,
            .label = QStringLiteral("lbNumeroCarteira"), .width = 22};
}
TFieldDecl Nome()
{
    return {.caption = QStringLiteral("Nome do Beneficiário:"), .control = QStringLiteral("edNomeBeneficiario"),
            .column = QStringLiteral("NOME_BENEFICIARIO"), .required = true, .label = QStringLiteral("lbNomeBeneficiario"),
            .width = 50};
}
TFieldDecl CNS()
{
    return {.caption = QStringLiteral("Cartão Nacional de Saúde:"), .control = QStringLiteral("edNumeroCNS"),
            .column = QStringLiteral("NUMERO_CNS"), .label = QStringLiteral("lbNumeroCNS"), .width = 17};
}
TFieldDecl Identificador()
{
    return {.caption = QStringLiteral("Identificador Beneficiário:"), .control = QStringLiteral("edIdentificadorBeneficiario"),
            .column = QStringLiteral("IDENTIFICADOR"), .label = QStringLiteral("lbIdentificadorBeneficiario"), .width = 40};
}
// The storage behind the four shared fields: each name must equal the column of its declaration
// above. The number is the column's size, which is separate from the editor's width; the name
// holds 70 but its editor is 50 wide.
QList<TfrmBaseOutrasMensagens::TColuna> Colunas()
{
    return {{QStringLiteral("NUMERO_CARTEIRA"), 20},
            {QStringLiteral("NOME_BENEFICIARIO"), 70},
            {QStringLiteral("NUMERO_CNS"), 15},
            {QStringLiteral("IDENTIFICADOR"), 200}};
}
} // namespace CamposBeneficiario

TfrmVerificaElegibilidadeView::TfrmVerificaElegibilidadeView(QWidget *parent) : TfrmBaseOutrasMensagens(parent)
{
    setObjectName(QStringLiteral("frmVerificaElegibilidadeView"));
    setWindowTitle(QStringLiteral("Verificar Elegibilidade"));
    using namespace CamposBeneficiario;
    auto colunas = Colunas();
    // Only this screen has the validity date. Its size of 10 is the length of 99/99/9999: eight
    // digits and two slashes.
    colunas.append({QStringLiteral("VALIDADE_CARTEIRA"), 10, QStringLiteral("!99/99/9999;1;_")});
    // The order of the fields here is independent of the column list: the date stands after the
    // name although its column was appended last.
    DeclaraMensagem({{.caption = QStringLiteral(" Beneficiário"),
                      .fields = {Carteira(), Nome(),
                                 {.caption = QStringLiteral("Data Validade Carteira:"), .control = QStringLiteral("edValidadeCarteira"),
                                  .column = QStringLiteral("VALIDADE_CARTEIRA"), .label = QStringLiteral("lbValidadeCarteira"),
                                  .width = 11},
                                 CNS(), Identificador()}}},
                    colunas);
}

TfrmVerificaElegibilidadePresenter::TfrmVerificaElegibilidadePresenter()
    : TOutrasMensagensPresenter(new TfrmVerificaElegibilidadeView, QStringLiteral("VERIFICA_ELEGIBILIDADE"))
{
    // The base was given a view of this very class, which makes the cast valid; the date handler
    // below needs the typed pointer.
    FView = static_cast<TfrmVerificaElegibilidadeView *>(&BaseView());
    Inicia();
    IniciaBeneficiario(true);
    FView->SetLeaveHandler(QStringLiteral("edValidadeCarteira"), [this] { ValidadeCarteiraExit(); });
}

// The date is optional, so an empty text passes. Any other text must be one that DataDigitada
// turns into a valid date, or the message is set at the label.
void TfrmVerificaElegibilidadePresenter::ValidadeCarteiraExit()
{
    const QString texto = FView->Valor(QStringLiteral("VALIDADE_CARTEIRA")).trimmed();
    FView->ReportError(!texto.isEmpty() && !DataDigitada(texto).isValid(), FView->LabelOf(QStringLiteral("edValidadeCarteira")),
                       QStringLiteral("A Data Validade Carteira não é uma data válida!"));
}

bool TfrmVerificaElegibilidadePresenter::FieldsOk()
{
    // Clears the old messages before the checks write new ones. No check ends the run early; the
    // result comes from FormIsOk once they have all been made.
    FView->ResetValidation();
    RegistroANSExit();
    NomeBeneficiarioExit();
    // A card that is not registered must not empty the fields typed by hand.
    NumeroCarteiraExit(false);
    ValidadeCarteiraExit();
    return FView->FormIsOk();
}

std::unique_ptr<TMensagemTISSXml> TfrmVerificaElegibilidadePresenter::CriaMensagem(TdmContratado &Contratado, const TOrigemDestino &)
{
    auto msg = std::make_unique<TVerificaElegibilidadeXml>();
    TVerificaElegibilidade &d = msg->Dados();
    PreenchePrestador(d.Prestador, Contratado, IdOperadora());
    d.Beneficiario.NumeroCarteira = FView->Valor(QStringLiteral("NUMERO_CARTEIRA"));
    d.Beneficiario.Nome = FView->Valor(QStringLiteral("NOME_BENEFICIARIO"));
    // Uses the same conversion as ValidadeCarteiraExit, so check and message read a date alike.
    // Since an empty date passes the check, this field may be sent without one.
    d.Beneficiario.ValidadeCarteira = DataDigitada(FView->Valor(QStringLiteral("VALIDADE_CARTEIRA")));
    d.Beneficiario.NumeroCNS = FView->Valor(QStringLiteral("NUMERO_CNS"));
    d.Beneficiario.Identificador = FView->Valor(QStringLiteral("IDENTIFICADOR")).toUtf8();
    return msg;
}
