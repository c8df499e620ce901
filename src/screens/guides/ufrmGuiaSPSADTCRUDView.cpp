/*
 * Builds the SP/SADT guide's editing screen from declared sections and connects it to its data
 * module. The view turns the declarations into controls, pages and a totals button. The presenter
 * then binds the requester's data sources, opens the code lists before attaching them to their
 * combos, embeds the procedure and expense lists and sets up two tables of checks. Everything is
 * joined by control, label and source names, so those strings must stay equal across the sections,
 * lookups, finders and checks. Each opening of a guide goes through Aberta(), which adapts the
 * button and the lists to the operation mode.
 */
#include "screens/guides/ufrmGuiaSPSADTCRUDView.h"

#include "models/udmGuiaSPSADT.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalTipoAtendimento.h"
#include "models/udmInternalTipoConsulta.h"
#include "models/udmInternalTipoSaida.h"
#include "models/udmTabelaTUSS.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "screens/guides/ufrmItensGuiaPresenter.h"
#include "ui/uRegistroTelas.h"

#include <QToolButton>

// Constructed during static initialisation, so the screen's name is handed over without an
// explicit call.
static const TRegistroTela<TfrmGuiaSPSADTCRUDView> registro("TfrmGuiaSPSADTCRUDView");

using namespace GuiaDecl;

namespace {
// Shared by the sections and by Pagina(), which must receive the same title for the fields and the
// page pointer to refer to one page.
const QString kGeral = QStringLiteral("Informações");

// Describes the screen as data. The numbers in front of the captions are part of the visible text;
// controls are found by names built from the columns, so renumbering a caption affects no binding.
// The source names given to the Mostra() fields must match those bound in the presenter, for
// instance dsContratadoSolicitante. The two panels without a caption are identified by name alone,
// and the view's constructor repeats those names.
QList<TSectionDecl> Secoes()
{
    return {
        {.caption = S(" Identificação Guia"),
         .fields = OperadoraEVersao("1 - Registro ANS:")
                   + QList<TFieldDecl>{Edit("2 - Nro Guia:", "NRO_GUIA_PRESTADOR", true, false, 20),
                                       Edit("3 - Nro Guia Principal:", "NRO_GUIA_ORIGEM", false, true, 20),
                                       Edit("7 - Nro. Operadora:", "NRO_GUIA_OPERADORA", false, true, 20),
                                       Edit("4 - Dt. Aut.:", "DATA_AUTORIZACAO", false),
                                       Edit("5 - Senha:", "SENHA_AUTORIZACAO", false, true, 20),
                                       Edit("6 - Validade:", "VALIDADE_SENHA", false, true)},
         .name = S("gbIdentificacao")},
        Observacao(" Observaçoes", kGeral),
        {.caption = S("Validação e Autorização"),
         .fields = {Edit("Cód. Validação:", "COD_VALIDACAO", false),
                    Combo("Motivo ausência validação:", "AUSENCIA_COD_VALIDACAO", false, true, 40)},
         .name = S("gbValidacao"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {Carteira("8 - Nro Carteira:"),
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    Mostra("Plano", "dbtxtPLANO", "PLANO", "dsBeneficiario", "lblPlano"),
                    Mostra("Val. Carteira", "dbtxtVALIDADE_CARTEIRA", "VALIDADE_CARTEIRA", "dsBeneficiario",
                           "lblValidadeCarteira"),
                    Mostra("Empresa", "dbtxtEMPRESA", "EMPRESA", "dsBeneficiario", "lblEmpresa"),
                    Mostra("Cartão Nacional de Saúde", "dbtxtNUMERO_CNS", "NUMERO_CNS", "dsBeneficiario", "lblNumeroCNS"),
                    AtendimentoRN("12 - Atendimento RN:")},
         .name = S("gbBeneficiario"),
         .page = kGeral},
        {.caption = S("Dados do Solicitante"),
         .fields = {Prestador("13 - Contratado:", "ID_CONTRATADO_SOLIC"),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO_SOLIC", "NOME", "dsContratadoSolicitante",
                           "lblNomeContratadoSolic"),
                    Mostra("Código na Operadora", "dbtxtCODIGO_CONTRATADO_SOLIC", "CODIGO_OPERADORA",
                           "dsContratadoSolicitante", "lblCodigoContratadoSolic"),
                    Prestador("15 - Prestador:", "ID_PROFISSIONAL_SOLIC"),
                    Mostra("Nome do Profissional Solicitante", "dbtxtNOME_PROFISSIONAL_SOLIC", "NOME",
                           "dsProfissionalSolicitante", "lblNomeProfissionalSolic"),
                    Mostra("Conselho", "dbtxtCONSELHO_SOLIC", "DESC_CONSELHO", "dsProfissionalSolicitante",
                           "lblConselhoSolic"),
                    Mostra("UF", "dbtxtUF_SOLIC", "UF_CONSELHO", "dsProfissionalSolicitante", "lblUFSolic"),
                    Mostra("Código CBO", "dbtxtCBOS_SOLIC", "CBOS", "dsProfissionalSolicitante", "lblCBOSSolic")},
         .name = S("pnlSolicitante"),
         .page = kGeral},
        {.caption = S(" Dados da Solicitação"),
         .fields = {Combo("21 - Caráter:", "CARATER_ATENDIMENTO", true, false, 24),
                    Edit("22 - Data Solicitação:", "DATAINI_ATENDIMENTO", false, true),
                    Edit("23 - Indic. Clínica:", "INDICACAO_CLINICA", false, false, 60)},
         .name = S("gbSolicitacao"),
         .page = kGeral},
        {.fields = {Combo("90 - Cobertura Esp. :", "COBERTURA_ESPECIAL", true, false, 24)},
         .name = S("pnlAtendimento400"),
         .page = kGeral},
        {.caption = S(" Dados do Contratado Executante"),
         .fields = {Prestador("29 - Contratado:", "ID_CONTRATADO_EXEC"),
                    Mostra("Código na Operadora", "dbtxtCODIGO_OPERADORA", "CODIGO_OPERADORA", "dsContratadoExecutante",
                           "lblCodigoOperadoraContratado"),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO", "NOME", "dsContratadoExecutante",
                           "lblNomeContratado"),
                    Mostra("Código CNES", "dbtxtNUMERO_CNES", "NUMERO_CNES", "dsContratadoExecutante", "lblCNESContratado")},
         .name = S("gbContratadoExecutante"),
         .page = kGeral},
        {.caption = S(" Dados do Atendimento"),
         .fields = {Combo("32 - Tipo Atend.:", "TIPO_ATENDIMENTO", true),
                    Combo("33 - Acidente:", "ACIDENTE", true, true),
                    Combo("34 - Tipo Consulta:", "TIPO_CONSULTA", false),
                    Combo("35 - Encerramento:", "TIPO_SAIDA", false, true)},
         .name = S("gbAtendimento"),
         .page = kGeral},
        {.fields = {Combo("91 - Regime Atend. :", "REGIME_ATENDIMENTO", true, false, 24),
                    Combo("92 - Saúde Ocupac. :", "SAUDE_OCUPACIONAL", true, true, 24)},
         .name = S("pnlAtendimento400_2"),
         .page = kGeral},
        {.caption = S(" Valor Total Serviços"),
         .fields = {Edit("59 - Procedimentos:", "TOTAL_SERVICOS", false),
                    Edit("60 - Taxas/Alugueis:", "TOTAL_TAXAS", false, true),
                    Edit("61 - Materiais:", "TOTAL_MATERIAIS", false, true),
                    Edit("62 - OPME:", "TOTAL_OPME", false, true),
                    Edit("63 - Medicamentos:", "TOTAL_MEDICAMENTOS", false),
                    Edit("64 - Gases Medicinais:", "TOTAL_GASES", false, true),
                    Edit("Diárias:", "TOTAL_DIARIAS", false, true),
                    Edit("65 - Total:", "TOTAL_GERAL", false, true)},
         .name = S("gbTotais")},
    };
}
} // namespace

// Besides the sections, the base receives the names of the two uncaptioned panels. They must be
// spelled exactly as in Secoes(), so renaming a panel means changing both places.
TfrmGuiaSPSADTCRUDView::TfrmGuiaSPSADTCRUDView(QWidget *parent)
    : TfrmGuiaBaseCRUDView(S("Cadastro de Guias SP/SADT"), S("frmGuiaSPSADTCRUDView"), Secoes(),
                           {S("pnlAtendimento400"), S("pnlAtendimento400_2")}, parent)
{
    tbsGeral = Pagina(kGeral, S("tbsGeral"));
    // This page and the next have no declared sections; they serve as parents for the item lists.
    tbsProcedimentos = Pagina(S("Procedimentos"), S("tbsProcedimentos"));
    tbsDespesas = Pagina(S("Despesas"), S("tbsDespesas"));
    // Finds its section by the name gbTotais and stays without effect until Aberta() connects it.
    btnCalcularProcedimentos = BotaoSomar(S("gbTotais"), 1);
}

// ---------------------------------------------------------------- presenter

TfrmGuiaSPSADTCRUDPresenter::TfrmGuiaSPSADTCRUDPresenter()
    : TfrmGuiaBaseCRUDPresenter(std::make_unique<TdmGuiaSPSADT>(), std::make_unique<TfrmGuiaSPSADTCRUDView>()),
      FTipoAtendimento(std::make_unique<TdmInternalTipoAtendimento>()),
      FTipoSaida(std::make_unique<TdmInternalTipoSaidaObito>()),
      FAcidente(std::make_unique<TdmInternalIndicacaoAcidente>()),
      FAusenciaValidacao(std::make_unique<TdmInternalAusenciaCodValidacao>()),
      FCarater(std::make_unique<TdmInternalCaraterAtendimento>()),
      FTipoConsulta(std::make_unique<TdmInternalTipoConsulta>()),
      FCoberturaEspecial(std::make_unique<TdmCoberturaEspecial>()),
      FRegimeAtendimento(std::make_unique<TdmRegimeAtendimento>()),
      FSaudeOcupacional(std::make_unique<TdmSaudeOcupacional>())
{
    // The lists and check closures created below keep this reference, so they depend on the base
    // holding on to the same model.
    TdmGuiaSPSADT &m = SPSADT();
    // Source names are tied to the model's datasets here. The requester fields in the sections
    // refer to dsContratadoSolicitante and dsProfissionalSolicitante, and would have nothing to
    // show under any other spelling.
    View().BindDataSource(S("dsPrestador"), &m.DatasetPrestadorExecutante());
    View().BindDataSource(S("dsContratadoSolicitante"), &m.DatasetContratadoSolicitante());
    View().BindDataSource(S("dsProfissionalSolicitante"), &m.DatasetPrestadorSolicitante());
    // These six lists share a base class and can be opened in one loop. Opening comes before the
    // Lookup() calls, so the combos receive datasets that are already open.
    for (TdmBaseInternalDataset *l : std::initializer_list<TdmBaseInternalDataset *>{
             FTipoAtendimento.get(), FTipoSaida.get(), FAcidente.get(), FAusenciaValidacao.get(), FCarater.get(),
             FTipoConsulta.get()})
        l->OpenComboBox(false);
    // The last three lists are opened through Open() instead of OpenComboBox(), and their columns
    // are named explicitly in the lookups further down.
    FCoberturaEspecial->Open();
    FRegimeAtendimento->Open();
    FSaudeOcupacional->Open();
    Lookup(S("edTIPO_ATENDIMENTO"), FTipoAtendimento->DataSet());
    Lookup(S("edTIPO_SAIDA"), FTipoSaida->DataSet());
    Lookup(S("edACIDENTE"), FAcidente->DataSet());
    Lookup(S("edAUSENCIA_COD_VALIDACAO"), FAusenciaValidacao->DataSet());
    Lookup(S("edCARATER_ATENDIMENTO"), FCarater->DataSet());
    Lookup(S("edTIPO_CONSULTA"), FTipoConsulta->DataSet());
    // CODIGO and TERMO are passed because these three lists do not rely on the default columns
    // that the lookups above use.
    Lookup(S("edCOBERTURA_ESPECIAL"), FCoberturaEspecial->DataSet(), S("CODIGO"), S("TERMO"));
    Lookup(S("edREGIME_ATENDIMENTO"), FRegimeAtendimento->DataSet(), S("CODIGO"), S("TERMO"));
    Lookup(S("edSAUDE_OCUPACIONAL"), FSaudeOcupacional->DataSet(), S("CODIGO"), S("TERMO"));

    // Needs the view's pages, which exist by now because the view was built in the base
    // initialiser.
    FItensGuiaProcedimento = std::make_unique<TfrmItensGuiaProcedimentoSPSADTPresenter>(m, SPSADTView().tbsProcedimentos);
    FItensGuiaDespesa = std::make_unique<TfrmItensGuiaDespesasPresenter>(m, SPSADTView().tbsDespesas);
    // Routes the start of a new item through the presenter first. Capturing this is valid as the
    // presenter owns both lists.
    FItensGuiaProcedimento->BeforeInsertNewItem = [this] { AntesIncluirItem(); };
    FItensGuiaDespesa->BeforeInsertNewItem = [this] { AntesIncluirItem(); };

    // Adapts a check method of the model to a call without arguments. The method pointer is
    // copied, since the parameter is gone once the adapter returns, while the model is referenced
    // and outlives the closure's creation.
    auto c = [&m](QString (TdmGuiaSPSADT::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using G = TdmGuiaSPSADT;
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia contratadoExec{S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)};
    const TCheckGuia profissionalSolic{S("edID_PROFISSIONAL_SOLIC"), S("lblID_PROFISSIONAL_SOLIC"),
                                       c(&G::CheckID_PROFISSIONAL_SOLIC)};
    const TCheckGuia contratadoSolic{S("edID_CONTRATADO_SOLIC"), S("lblID_CONTRATADO_SOLIC"),
                                     c(&G::CheckID_CONTRATADO_SOLIC)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    // Produces the same check and the same label for whichever control is named. The authorisation
    // number, date, password and validity are judged together, so a change to one can alter the
    // verdict shown at the date's label. Capturing by reference is fine because the helper is used
    // only inside this constructor; the stored closure holds just the model and the method.
    auto autorizacao = [&](const char *control) {
        return TCheckGuia{S(control), S("lblDATA_AUTORIZACAO"), c(&G::CheckDATA_AUTORIZACAO)};
    };
    const TCheckGuia acidente{S("edACIDENTE"), S("lblACIDENTE"), c(&G::CheckACIDENTE)};
    const TCheckGuia dataSolic{S("edDATAINI_ATENDIMENTO"), S("lblDATAINI_ATENDIMENTO"), c(&G::CheckDATAINI_ATENDIMENTO)};
    const TCheckGuia tipoAtend{S("edTIPO_ATENDIMENTO"), S("lblTIPO_ATENDIMENTO"), c(&G::CheckTIPO_ATENDIMENTO)};
    const TCheckGuia tipoSaida{S("edTIPO_SAIDA"), S("lblTIPO_SAIDA"), c(&G::CheckTIPO_SAIDA)};
    const TCheckGuia carater{S("edCARATER_ATENDIMENTO"), S("lblCARATER_ATENDIMENTO"), c(&G::CheckCARATER_ATENDIMENTO)};
    const TCheckGuia regime{S("edREGIME_ATENDIMENTO"), S("lblREGIME_ATENDIMENTO"), c(&G::CheckREGIME_ATENDIMENTO)};
    const TCheckGuia total{S("edTOTAL_GERAL"), S("lblTOTAL_GERAL"), c(&G::CheckTOTAL_GERAL)};
    // Lists 16 entries, four of which come from autorizacao(): edNRO_GUIA_OPERADORA,
    // edDATA_AUTORIZACAO, edSENHA_AUTORIZACAO and edVALIDADE_SENHA each trigger the joint check.
    FAoSair = {operadora, contratadoExec, profissionalSolic, contratadoSolic, numero,
               autorizacao("edNRO_GUIA_OPERADORA"), autorizacao("edDATA_AUTORIZACAO"), autorizacao("edSENHA_AUTORIZACAO"),
               autorizacao("edVALIDADE_SENHA"), acidente, dataSolic, tipoAtend, tipoSaida, carater, regime, total};
    // Here the joint authorisation check is needed once, under the date, and the password gets its
    // own check and label instead. The beneficiary is added as well, so 16 entries less three plus
    // two give 15. The sequence also differs from the list above, so the two should be edited
    // separately.
    FCompleto = {operadora, numero,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 contratadoSolic, profissionalSolic, contratadoExec, carater, tipoAtend, acidente, total,
                 autorizacao("edDATA_AUTORIZACAO"),
                 {S("edSENHA_AUTORIZACAO"), S("lblSENHA_AUTORIZACAO"), c(&G::CheckSENHA_AUTORIZACAO)},
                 dataSolic, tipoSaida, regime};
}

// The click handler connected in Aberta() captures this, but its connection belongs to the button.
// Disconnecting here, while the view still exists, keeps a click from calling into a destroyed
// presenter.
TfrmGuiaSPSADTCRUDPresenter::~TfrmGuiaSPSADTCRUDPresenter()
{
    SPSADTView().btnCalcularProcedimentos->disconnect();
}

// The cast is unchecked and relies on the constructor having passed a TdmGuiaSPSADT to the base.
TdmGuiaSPSADT &TfrmGuiaSPSADTCRUDPresenter::SPSADT() const { return static_cast<TdmGuiaSPSADT &>(Model()); }

TfrmGuiaSPSADTCRUDView &TfrmGuiaSPSADTCRUDPresenter::SPSADTView() const
{
    // Valid because the constructor creates the view with this very type.
    return static_cast<TfrmGuiaSPSADTCRUDView &>(View());
}

// The requesting contratado and the requesting professional share one search function, as both
// fields are declared through Prestador().
void TfrmGuiaSPSADTCRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edID_CONTRATADO_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edID_PROFISSIONAL_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
}

// May run more than once on the same presenter, so it sets the button's state afresh instead of
// assuming a new one.
void TfrmGuiaSPSADTCRUDPresenter::Aberta(TCRUDOperation Mode)
{
    QToolButton *somar = SPSADTView().btnCalcularProcedimentos;
    // Without this, opening a second guide for editing would add a second connection and one click
    // would calculate twice. It also drops the connection left from an earlier edit when the guide
    // is now merely shown. Called without arguments, it removes whatever else was connected to the
    // button's signals too.
    somar->disconnect();
    // Insert and update count as editing; in any other mode the button stays unconnected and a
    // click calculates nothing.
    const bool edita = Mode == TCRUDOperation::doInsert || Mode == TCRUDOperation::doUpdate;
    // The button is both sender and context, so the connection ends with the button and not with
    // the presenter, which is why the destructor has to disconnect.
    if (edita) QObject::connect(somar, &QToolButton::clicked, somar, [this] { SPSADT().CalculaProcedimentos(); });
    // Read-only in show and delete modes, as every embedded list.
    ListaEditavel(*FItensGuiaProcedimento, Mode);
    // Expenses follow the same mode as the procedures, so that one list cannot remain editable
    // while the other is locked.
    ListaEditavel(*FItensGuiaDespesa, Mode);
}
