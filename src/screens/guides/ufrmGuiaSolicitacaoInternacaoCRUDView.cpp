/*
 * Builds the screen for a hospital admission request and connects it to its model. Secoes() lays
 * out identification, requester, admission data with four CID codes, beneficiary and validation,
 * and the shared request view turns this into pages. The presenter hands model and datasets to the
 * base, which creates the procedure and annex lists, and then binds sources, combos and checks by
 * control name. Those names must match the ones the field helpers derive from the columns, so
 * layout, constructor and BindFinders() have to be changed together.
 */
#include "screens/guides/ufrmGuiaSolicitacaoInternacaoCRUDView.h"

#include "models/udmGuiaSolicitacaoInternacao.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalRegimeInternacao.h"
#include "models/udmInternalTipoEtapaAutorizacao.h"
#include "models/udmInternalTipoInternacao.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmCID10FindPresenter.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaSolicitacaoInternacaoCRUDView> registro("TfrmGuiaSolicitacaoInternacaoCRUDView");

using namespace GuiaDecl;

namespace {
// Used as the page of the sections below; it has the same text as the first page the base view
// creates.
const QString kGeral = QStringLiteral("Informações");

// The admission fields are collected in a list of their own first, because the CID fields come
// from a helper and must land between the clinical indication and the accident field.
QList<TSectionDecl> Secoes()
{
    QList<TFieldDecl> internacao{
        Prestador("19 - Hospital:", "ID_LOCAL_ATEND"),
        Mostra("Nome do Hospital/Local", "dbtxtNOME_LOCAL", "NOME", "dsLocalAtend", "lblNomeLocal"),
        Mostra("Código CNES", "dbtxtCNES_LOCAL", "NUMERO_CNES", "dsLocalAtend", "lblCNESLocal"),
        // On a line of its own, so the section fits a 1366-pixel display.
        Mostra("Código na Operadora", "dbtxtCODIGO_LOCAL", "CODIGO_OPERADORA", "dsLocalAtend", "lblCodigoLocal", false),
        Edit("21 - Data Sug. p/ Internação:", "DATA_PROVAVEL_INTERNACAO", true),
        Combo("22 - Caráter Atend.:", "CARATER_ATENDIMENTO", true, true, 24),
        Combo("23 - Tipo Intern.:", "TIPO_INTERNACAO", true, false, 24),
        Combo("24 - Reg. Intern.:", "REGIME_INTERNACAO", true, true, 24),
        // Its label is not tied to the edit: no required mark.
        Edit("25 - Qtde. Diárias:", "QTD_DIARIA_SOLIC", false, true, 6),
        {.caption = S("26 - Previsão de uso de OPME"), .control = S("dbchkINDICADOR_OPME"), .column = S("INDICADOR_OPME"),
         .kind = TFieldKind::fkCheck},
        {.caption = S("27 - Previsão de uso Quimioterápico"), .control = S("dbchkINDICADOR_QUIMIO"),
         .column = S("INDICADOR_QUIMIO"), .kind = TFieldKind::fkCheck, .beside = true},
        Edit("28 - Indic. Clínica:", "INDICACAO_CLINICA", true, false, 60)};
    // Adds eight fields, a code and a description for each of four CIDs, numbered 29 to 32. The
    // accident combo that follows therefore bears 33; a different start value here would break the
    // sequence.
    internacao += Cids(29);
    internacao << Combo("33 - Ind. Acidente:", "ACIDENTE", true, false, 24)
               << Edit("46 - Dt Solic.:", "DATA_SOLICITACAO", true, true);
    // Identification has no page, while the sections after it name kGeral. The beneficiary section
    // here shows only the name and the newborn flag beside the card number.
    return {
        {.caption = S(" Identificação Guia"),
         .fields = OperadoraEVersao("1 - Registro ANS:")
                   + QList<TFieldDecl>{Edit("2 - Nro Guia:", "NRO_GUIA_PRESTADOR", true, false, 20),
                                       Edit("3 - Nro. Operadora:", "NRO_GUIA_OPERADORA", false, true, 20),
                                       Edit("4 - Dt Autor.:", "DATA_AUTORIZACAO", false),
                                       Edit("5 - Senha:", "SENHA_AUTORIZACAO", false, true, 20),
                                       Edit("6 - Dt. Validade Senha", "VALIDADE_SENHA", false, true)},
         .name = S("gbIdentificacao")},
        {.caption = S(" Solicitante"),
         .fields = Solicitante("12 - Contratado:", "14 - Prestador:"),
         .name = S("pnlSolicitante"),
         .page = kGeral},
        Observacao(" Observaçoes", kGeral),
        {.caption = S(" Dados do Hospital / Local Solicitado / Dados da internação"),
         .fields = internacao,
         .name = S("gbInternacao"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         // Its label is not tied to the edit: no required mark.
         .fields = {Carteira("7 - Nro Carteira:", false),
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    AtendimentoRN("9 - Atendimento RN")},
         .name = S("gbBeneficiario"),
         .page = kGeral},
        Validacao(kGeral),
    };
}
} // namespace

// The empty list means that no section is passed as a version-dependent panel, unlike the SP/SADT
// request, which names one.
TfrmGuiaSolicitacaoInternacaoCRUDView::TfrmGuiaSolicitacaoInternacaoCRUDView(QWidget *parent)
    : TfrmGuiaSolicitacaoCRUDView(S("Cadastro de Guias Solicitação de Internação"), S("frmGuiaSolicitacaoInternacaoCRUDView"),
                                  Secoes(), {}, S("34 - Procedimentos Solicitados"), parent)
{
}

// Creates the model and delegates, so that the private constructor has a pointer of the concrete
// type to work with.
TfrmGuiaSolicitacaoInternacaoCRUDPresenter::TfrmGuiaSolicitacaoInternacaoCRUDPresenter()
    : TfrmGuiaSolicitacaoInternacaoCRUDPresenter(new TdmGuiaSolicitacaoInternacao())
{
}

// Ownership of m passes to the base, and m stays usable as a plain pointer to the same object.
// VersaoNoAnexoRadio is not given, so it keeps its default of false and the radiotherapy annex
// does not follow the guide's version here.
TfrmGuiaSolicitacaoInternacaoCRUDPresenter::TfrmGuiaSolicitacaoInternacaoCRUDPresenter(TdmGuiaSolicitacaoInternacao *m)
    : TfrmGuiaSolicitacaoCRUDPresenter(std::unique_ptr<TdmGUIA>(m), std::make_unique<TfrmGuiaSolicitacaoInternacaoCRUDView>(),
                                       {.Procedimentos = &m->DatasetProcedimentos(),
                                        .AnexosQuimio = &m->DatasetAnexosQuimio(),
                                        .AnexosRadio = &m->DatasetAnexosRadio(),
                                        .AnexosOPME = &m->DatasetAnexosOPME()})
{
    // These names have to equal the sources in Secoes(). "dsLocalAtend", for example, feeds the
    // name, CNES and operator code of the hospital.
    View().BindDataSource(S("dsLocalAtend"), &m->DatasetLocalAtend());
    View().BindDataSource(S("dsContratadoSolicitante"), &m->DatasetContratadoSolicitante());
    View().BindDataSource(S("dsProfissionalSolicitante"), &m->DatasetPrestadorSolicitante());
    // Takes care of the CID descriptions, whose fields read from "dsCID" and "dsCID2" to "dsCID4",
    // sources that the three lines above do not bind.
    LigaFontesCID(View(), *m);
    // One list for each combo that Secoes() and Validacao() declare, except the version, which is
    // not filled here. Ownership of the list goes with the call.
    Lista(S("edCARATER_ATENDIMENTO"), std::make_unique<TdmInternalCaraterAtendimento>());
    Lista(S("edTIPO_INTERNACAO"), std::make_unique<TdmInternalTipoInternacao>());
    Lista(S("edACIDENTE"), std::make_unique<TdmInternalIndicacaoAcidente>());
    Lista(S("edREGIME_INTERNACAO"), std::make_unique<TdmInternalRegimeInternacao>());
    Lista(S("edTIPO_ETAPA_AUTORIZACAO"), std::make_unique<TdmInternalTipoEtapaAutorizacao>());
    Lista(S("edAUSENCIA_COD_VALIDACAO"), std::make_unique<TdmInternalAusenciaCodValidacao>());

    // Wraps a check method so it can be stored and called later without arguments. For
    // &G::CheckACIDENTE the stored callable runs m->CheckACIDENTE() and returns its QString. It
    // keeps only the bare pointer, so it depends on the model still existing.
    auto c = [m](QString (TdmGuiaSolicitacaoInternacao::*check)()) { return [m, check] { return (m->*check)(); }; };
    using G = TdmGuiaSolicitacaoInternacao;
    // Each entry names the control, its label and the check, and is defined once so that both
    // lists use identical objects.
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia etapa{S("edTIPO_ETAPA_AUTORIZACAO"), S("lblTIPO_ETAPA_AUTORIZACAO"),
                           c(&G::CheckTIPO_ETAPA_AUTORIZACAO)};
    const TCheckGuia local{S("edID_LOCAL_ATEND"), S("lblID_LOCAL_ATEND"), c(&G::CheckID_LOCAL_ATEND)};
    const TCheckGuia profissional{S("edID_PROFISSIONAL_SOLIC"), S("lblID_PROFISSIONAL_SOLIC"),
                                  c(&G::CheckID_PROFISSIONAL_SOLIC)};
    const TCheckGuia contratado{S("edID_CONTRATADO_SOLIC"), S("lblID_CONTRATADO_SOLIC"), c(&G::CheckID_CONTRATADO_SOLIC)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    const TCheckGuia data{S("edDATA_SOLICITACAO"), S("lblDATA_SOLICITACAO"), c(&G::CheckDATA_SOLICITACAO)};
    const TCheckGuia carater{S("edCARATER_ATENDIMENTO"), S("lblCARATER_ATENDIMENTO"), c(&G::CheckCARATER_ATENDIMENTO)};
    const TCheckGuia tipo{S("edTIPO_INTERNACAO"), S("lblTIPO_INTERNACAO"), c(&G::CheckTIPO_INTERNACAO)};
    const TCheckGuia provavel{S("edDATA_PROVAVEL_INTERNACAO"), S("lblDATA_PROVAVEL_INTERNACAO"),
                              c(&G::CheckDATA_PROVAVEL_INTERNACAO)};
    const TCheckGuia regime{S("edREGIME_INTERNACAO"), S("lblREGIME_INTERNACAO"), c(&G::CheckREGIME_INTERNACAO)};
    const TCheckGuia acidente{S("edACIDENTE"), S("lblACIDENTE"), c(&G::CheckACIDENTE)};
    // One check per code, each with its own model method, as the four codes are separate columns.
    // The control names are those Cids() builds from "CID_1" to "CID_4".
    const TCheckGuia cid1{S("edCID_1"), S("lblCID_1"), c(&G::CheckCID1ByCodigo)};
    const TCheckGuia cid2{S("edCID_2"), S("lblCID_2"), c(&G::CheckCID2ByCodigo)};
    const TCheckGuia cid3{S("edCID_3"), S("lblCID_3"), c(&G::CheckCID3ByCodigo)};
    const TCheckGuia cid4{S("edCID_4"), S("lblCID_4"), c(&G::CheckCID4ByCodigo)};
    // Sixteen checks. The beneficiary check is not among them; it is defined inline in FCompleto,
    // which has the same sixteen besides, in a different order.
    FAoSair = {operadora, etapa, local, profissional, contratado, numero, data, carater, tipo, provavel, regime,
               acidente, cid1, cid2, cid3, cid4};
    // The CID checks belong to the full check too, so a message left from an
    // earlier code never blocks a save that is now valid.
    FCompleto = {operadora, etapa, numero,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 local, profissional, contratado, data, tipo, provavel, regime, acidente, carater,
                 cid1, cid2, cid3, cid4};
}

// The cast holds because the constructors create or accept no other model type.
TdmGuiaSolicitacaoInternacao &TfrmGuiaSolicitacaoInternacaoCRUDPresenter::Solicitacao() const
{
    return static_cast<TdmGuiaSolicitacaoInternacao &>(Model());
}

// Requesting contratado, professional and hospital are all providers and share one search, while
// insurer and card number have their own.
void TfrmGuiaSolicitacaoInternacaoCRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edID_CONTRATADO_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edID_PROFISSIONAL_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edID_LOCAL_ATEND"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
    // The CID edits are connected as a group, in the order of their columns from CID_1 to CID_4;
    // keep that order when changing the list.
    LigaCIDs({S("edCID_1"), S("edCID_2"), S("edCID_3"), S("edCID_4")});
}
