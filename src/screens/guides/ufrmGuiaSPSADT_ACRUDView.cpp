/*
 * Builds the screen for an SP/SADT authorisation request and wires it to its model. Secoes()
 * describes the fields as data, and the view hands that description to the shared request view.
 * The presenter creates model and view, passes the model's datasets to the base for the item and
 * annex lists, then binds data sources, combo lists and checks. The parts find each other by
 * control name only, so a column renamed in Secoes() must be renamed in the constructor and in
 * BindFinders() as well.
 */
#include "screens/guides/ufrmGuiaSPSADT_ACRUDView.h"

#include "models/udmGuiaSPSADT_A.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalTipoEtapaAutorizacao.h"
#include "models/udmTabelaTUSS.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmGuiaSPSADT_ACRUDView> registro("TfrmGuiaSPSADT_ACRUDView");

using namespace GuiaDecl;

namespace {
// Page text that the sections below refer to; the base view creates its first page under the same
// text, so the two should change together.
const QString kGeral = QStringLiteral("Informações");

// Describes the form from top to bottom. Edit() and Combo() derive the control name from the
// column, so "DATA_SOLICITACAO" becomes "edDATA_SOLICITACAO", the name the check of that date
// uses.
QList<TSectionDecl> Secoes()
{
    // The identification section names no page, while the others name kGeral. The executing
    // contratado is written out in full with the same settings Prestador() would give it:
    // required, with a finder, width 8.
    return {
        {.caption = S(" Identificação Guia"),
         .fields = OperadoraEVersao("1 - Registro ANS:")
                   + QList<TFieldDecl>{Edit("2 - Nro Guia:", "NRO_GUIA_PRESTADOR", true, false, 20),
                                       Edit("3 - Nro Guia Principal:", "NRO_GUIA_ORIGEM", false, true, 20),
                                       Edit("7 - Nro. Operadora:", "NRO_GUIA_OPERADORA", false, true, 20),
                                       Edit("4 - Data Autor.:", "DATA_AUTORIZACAO", false),
                                       Edit("5 - Senha:", "SENHA_AUTORIZACAO", false, true, 20)},
         .name = S("gbIdentificacao")},
        {.caption = S("Dados do Solicitante"),
         .fields = Solicitante("13 - Contratado:", "15 - Prestador:"),
         .name = S("pnlSolicitante"),
         .page = kGeral},
        Observacao(" Observaçoes", kGeral),
        {.caption = S(" Dados da Solicitação"),
         .fields = {Combo("21 - Caráter:", "CARATER_ATENDIMENTO", true, false, 24),
                    Edit("22 - Data Solicitação:", "DATA_SOLICITACAO", true, true),
                    Edit("23 - Indic. Clínica:", "INDICACAO_CLINICA", false, false, 60)},
         .name = S("gbSolicitacao"),
         .page = kGeral},
        {.fields = {Combo("90 - Cobertura Esp. :", "COBERTURA_ESPECIAL", true, false, 24)},
         .name = S("pnlAtendimento400"),
         .page = kGeral},
        {.caption = S(" Dados do Contratado Executante"),
         .fields = {{.caption = S("29 - Contratado:"), .control = S("edID_CONTRATADO_EXEC"), .column = S("ID_CONTRATADO_EXEC"),
                     .required = true, .finder = true, .width = 8},
                    Mostra("Código na Operadora", "dbtxtCODIGO_OPERADORA", "CODIGO_OPERADORA", "dsContratadoExecutante",
                           "lblCodigoOperadoraContratado"),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO", "NOME", "dsContratadoExecutante",
                           "lblNomeContratado")},
         .name = S("gbContratadoExecutante"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {Carteira("8 - Nro Carteira:"),
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    Mostra("Cartão Nacional de Saúde", "dbtxtNUMERO_CNS", "NUMERO_CNS", "dsBeneficiario", "lblNumeroCNS"),
                    Mostra("Val. Carteira", "dbtxtVALIDADE_CARTEIRA", "VALIDADE_CARTEIRA", "dsBeneficiario",
                           "lblValidadeCarteira"),
                    Mostra("Plano", "dbtxtPLANO", "PLANO", "dsBeneficiario", "lblPlano"),
                    Mostra("Empresa", "dbtxtEMPRESA", "EMPRESA", "dsBeneficiario", "lblEmpresa"),
                    AtendimentoRN("12 - Atendimento RN:")},
         .name = S("gbBeneficiario"),
         .page = kGeral},
        Validacao(kGeral),
    };
}
} // namespace

// "pnlAtendimento400" must equal the name of the section in Secoes() that holds
// COBERTURA_ESPECIAL, since the base receives this panel by name.
TfrmGuiaSPSADT_ACRUDView::TfrmGuiaSPSADT_ACRUDView(QWidget *parent)
    : TfrmGuiaSolicitacaoCRUDView(S("Cadastro de Guias SP/SADT - Solicitação"), S("frmGuiaSPSADT_ACRUDView"), Secoes(),
                                  {S("pnlAtendimento400")}, S("24 - Procedimentos Solicitados"), parent)
{
}

// Delegates with a raw pointer so that the private constructor can hand the model to the base and
// still reach its request-specific datasets.
TfrmGuiaSPSADT_ACRUDPresenter::TfrmGuiaSPSADT_ACRUDPresenter() : TfrmGuiaSPSADT_ACRUDPresenter(new TdmGuiaSPSADT_A()) {}

// The unique_ptr takes ownership of m, and the base keeps the model from then on. The dataset
// addresses are read through m itself, which works in whatever order the arguments are evaluated
// because the object does not move. Nothing here may delete m.
TfrmGuiaSPSADT_ACRUDPresenter::TfrmGuiaSPSADT_ACRUDPresenter(TdmGuiaSPSADT_A *m)
    : TfrmGuiaSolicitacaoCRUDPresenter(std::unique_ptr<TdmGUIA>(m), std::make_unique<TfrmGuiaSPSADT_ACRUDView>(),
                                       {.Procedimentos = &m->DatasetProcedimentos(),
                                        .AnexosQuimio = &m->DatasetAnexosQuimio(),
                                        .AnexosRadio = &m->DatasetAnexosRadio(),
                                        .AnexosOPME = &m->DatasetAnexosOPME(),
                                        .VersaoNoAnexoRadio = true})
{
    // The two names are the sources that Solicitante() gives its display fields, such as the
    // contratado's name and the professional's council number.
    View().BindDataSource(S("dsContratadoSolicitante"), &m->DatasetContratadoSolicitante());
    View().BindDataSource(S("dsProfissionalSolicitante"), &m->DatasetPrestadorSolicitante());
    // Each combo list is handed over as a unique_ptr, so this class keeps no pointer to it. The
    // first argument is the control name Combo() built, for instance "ed" plus
    // "CARATER_ATENDIMENTO".
    Lista(S("edCARATER_ATENDIMENTO"), std::make_unique<TdmInternalCaraterAtendimento>());
    Lista(S("edTIPO_ETAPA_AUTORIZACAO"), std::make_unique<TdmInternalTipoEtapaAutorizacao>());
    Lista(S("edAUSENCIA_COD_VALIDACAO"), std::make_unique<TdmInternalAusenciaCodValidacao>());
    // Lookup() is given only the dataset, so the member keeps the model that supplies it alive as
    // long as the presenter. CODIGO and TERMO are the two columns passed for the combo.
    FCoberturaEspecial = std::make_unique<TdmCoberturaEspecial>();
    FCoberturaEspecial->Open();
    Lookup(S("edCOBERTURA_ESPECIAL"), FCoberturaEspecial->DataSet(), S("CODIGO"), S("TERMO"));

    // Turns a check method of the model into a callable without arguments that returns the
    // method's QString. Both captures are copies, so the result outlives this helper, but it holds
    // the bare m and must not be called once the model is gone.
    auto c = [m](QString (TdmGuiaSPSADT_A::*check)()) { return [m, check] { return (m->*check)(); }; };
    using G = TdmGuiaSPSADT_A;
    // A check joins the control, its label and the model method. They are named once here because
    // the same objects go into both lists below.
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia contratadoExec{S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)};
    const TCheckGuia profissional{S("edID_PROFISSIONAL_SOLIC"), S("lblID_PROFISSIONAL_SOLIC"),
                                  c(&G::CheckID_PROFISSIONAL_SOLIC)};
    const TCheckGuia contratado{S("edID_CONTRATADO_SOLIC"), S("lblID_CONTRATADO_SOLIC"), c(&G::CheckID_CONTRATADO_SOLIC)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    const TCheckGuia data{S("edDATA_SOLICITACAO"), S("lblDATA_SOLICITACAO"), c(&G::CheckDATA_SOLICITACAO)};
    const TCheckGuia carater{S("edCARATER_ATENDIMENTO"), S("lblCARATER_ATENDIMENTO"), c(&G::CheckCARATER_ATENDIMENTO)};
    const TCheckGuia etapa{S("edTIPO_ETAPA_AUTORIZACAO"), S("lblTIPO_ETAPA_AUTORIZACAO"),
                           c(&G::CheckTIPO_ETAPA_AUTORIZACAO)};
    FAoSair = {operadora, contratadoExec, profissional, contratado, numero, data, carater, etapa};
    // Holds the eight checks of FAoSair in another order, plus the beneficiary check, which is in
    // this list alone. That check uses "lblID_Beneficiario", the label Carteira() sets in place of
    // a name based on the column.
    FCompleto = {operadora, etapa, numero,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 contratadoExec, profissional, contratado, data, carater};
}

// Defined here, where TdmCoberturaEspecial is complete, because the unique_ptr member has to
// delete it.
TfrmGuiaSPSADT_ACRUDPresenter::~TfrmGuiaSPSADT_ACRUDPresenter() = default;

// The cast needs no test at run time: both constructors accept or create nothing but a
// TdmGuiaSPSADT_A as the model.
TdmGuiaSPSADT_A &TfrmGuiaSPSADT_ACRUDPresenter::Solicitacao() const { return static_cast<TdmGuiaSPSADT_A &>(Model()); }

// Contratado and professional share the same provider search. The card number opens the
// beneficiary search, although the column shown is NUMERO_CARTEIRA and not an id.
void TfrmGuiaSPSADT_ACRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edID_PROFISSIONAL_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edID_CONTRATADO_SOLIC"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
}
