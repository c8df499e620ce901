/*
 * Builds the consultation guide form from data and wires it to its model. Secoes() lists the
 * sections and fields, the view's constructor hands them to the base form, and the presenter
 * creates model and view together, binds datasets, opens the lookup tables and fills two lists of
 * checks. The control names are what holds the parts together: a string such as edPROC_CODIGO must
 * be spelt the same in the declaration, the check lists and the finders. When the procedure value
 * is entered while still zero, the presenter proposes an earlier charge.
 */
#include "screens/guides/ufrmGuiaConsultaCRUDView.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmGuiaConsulta.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalTipoConsulta.h"
#include "models/udmTabelaTUSS.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "registries/ui/ufrmProcedimentoFindView.h"
#include "ui/uRegistroTelas.h"

#include <QLineEdit>

// The constructor of this object runs during static initialisation and is its whole purpose: no
// other line in the file refers to it, yet removing it would drop the registration under this
// class name.
static const TRegistroTela<TfrmGuiaConsultaCRUDView> registro("TfrmGuiaConsultaCRUDView");

namespace {
using K = TFieldKind;
// Decodes as UTF-8 because the captions hold accented letters. In "Identificação" the ç takes two
// bytes, and a Latin-1 conversion would turn it into two wrong characters.
QString S(const char *t) { return QString::fromUtf8(t); }

// Builds a display field that reads from the dataset called source instead of being edited. It
// sets beside to true, so a run of these calls continues the row begun by the edit before them,
// and it leaves width and required at the defaults of TFieldDecl. Mostra("UF", "dbtxtUF_CONSELHO",
// "UF_CONSELHO", "dsPrestador", "lblUFConselho") shows column UF_CONSELHO of dsPrestador.
TFieldDecl Mostra(const char *caption, const char *control, const char *column, const char *source, const char *label)
{
    // Designated initialisers must follow the order in which TFieldDecl declares its members, so a
    // new one has to be put in its place and not simply appended.
    return {.caption = S(caption), .control = S(control), .column = S(column), .kind = K::fkDisplay,
            .label = S(label), .source = S(source), .beside = true};
}

// Returns the form layout by value, built anew on each call. A field that gives no label name is
// addressed in the check lists as lbl plus its column, not its control: edPROC_CODIGO edits
// PROCEDIMENTO_CODIGO and goes with lblPROCEDIMENTO_CODIGO. Changing a column here therefore means
// changing the label names in the presenter too.
QList<TSectionDecl> Secoes()
{
    // The source names dsPrestador and dsProcedimento are bound in the presenter's constructor,
    // and the section name pnlAtendimento400 is repeated in the view's constructor. These are
    // plain strings that the compiler cannot match up, so rename them in both places.
    return {
        {.caption = S(" Identificação Guia"),
         .fields = {{.caption = S("1 - Registro ANS:"), .control = S("edOPE_CODIGO"), .column = S("OPE_CODIGO"),
                     .required = true, .finder = true, .width = 14},
                    {.control = S("dbtxtNOME_FANTASIA"), .column = S("NOME_FANTASIA"), .kind = K::fkDisplay,
                     .source = S("dsOperadora"), .beside = true},
                    {.caption = S("2 - Nro Guia:"), .control = S("edNRO_GUIA_PRESTADOR"), .column = S("NRO_GUIA_PRESTADOR"),
                     .required = true, .width = 20},
                    {.caption = S("3 - Número na Operadora:"), .control = S("edNRO_GUIA_OPERADORA"),
                     .column = S("NRO_GUIA_OPERADORA"), .beside = true, .width = 20},
                    {.caption = S("Versão TISS:"), .control = S("edVERSAO_TISS"), .column = S("VERSAO_TISS"), .kind = K::fkLookup, .required = true,
                     .beside = true, .width = 8}},
         .name = S("gbIdentificacao")},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {{.caption = S("4- Nro da Carteira:"), .control = S("edNUMERO_CARTEIRA"), .column = S("NUMERO_CARTEIRA"),
                     .required = true, .finder = true, .label = S("lblID_Beneficiario"), .width = 20},
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    Mostra("Val. Carteira", "dbtxtVALIDADE_CARTEIRA", "VALIDADE_CARTEIRA", "dsBeneficiario",
                           "lblValidadeCarteira"),
                    Mostra("Cartão Nacional de Saúde", "dbtxtNUMERO_CNS", "NUMERO_CNS", "dsBeneficiario", "lblNumeroCNS"),
                    {.caption = S("6 - Atendimento RN"), .control = S("dbchkAtendimentoRN"), .column = S("ATENDIMENTORN"),
                     .kind = K::fkCheck}},
         .name = S("gbBeneficiario")},
        {.caption = S(" Dados do Contratado"),
         .fields = {{.caption = S("9 - Contrat. Exec:"), .control = S("edID_CONTRATADO_EXEC"),
                     .column = S("ID_CONTRATADO_EXEC"), .required = true, .finder = true, .width = 8},
                    Mostra("Código na Operadora", "dbtxtCODIGO_OPERADORA", "CODIGO_OPERADORA", "dsContratadoExecutante",
                           "lblCodigoOperadoraContratado"),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO", "NOME", "dsContratadoExecutante",
                           "lblNomeContratado"),
                    Mostra("Código CNES", "dbtxtNUMERO_CNES", "NUMERO_CNES", "dsContratadoExecutante", "lblCNESContratado"),
                    {.caption = S("12 - Prest. Exec:"), .control = S("edID_PROFISSIONAL_EXEC"),
                     .column = S("ID_PROFISSIONAL_EXEC"), .required = true, .finder = true, .width = 8},
                    Mostra("Nome do Profissional Executante", "dbtxtNOME_PROFISSIONAL", "NOME", "dsPrestador",
                           "lblNomeProfissional"),
                    Mostra("Conselho", "dbtxtDESC_CONSELHO", "DESC_CONSELHO", "dsPrestador", "lblConselho"),
                    Mostra("UF", "dbtxtUF_CONSELHO", "UF_CONSELHO", "dsPrestador", "lblUFConselho"),
                    Mostra("Código CBO", "dbtxtCBOS", "CBOS", "dsPrestador", "lblCBOS"),
                    Mostra("Numero no Conselho", "dbtxtNUMERO_CONSELHO", "NUMERO_CONSELHO", "dsPrestador",
                           "lblNumeroConselho")},
         .name = S("gbContratado")},
        {.caption = S(" Dados do Atendimento / Procedimento Realizado"),
         .fields = {{.caption = S("17 - Acidente:"), .control = S("edACIDENTE"), .column = S("ACIDENTE"),
                     .kind = K::fkLookup, .required = true, .width = 30},
                    {.caption = S("18 - Dt Atend:"), .control = S("edDATAINI_ATENDIMENTO"), .column = S("DATAINI_ATENDIMENTO"),
                     .required = true, .beside = true, .width = 12},
                    {.caption = S("19 - Tipo Consulta:"), .control = S("edTipo_Consulta"), .column = S("TIPO_CONSULTA"),
                     .kind = K::fkLookup, .required = true, .beside = true, .width = 24},
                    {.caption = S("Tabela:"), .control = S("edPROCEDIMENTO_TABELA"), .column = S("PROCEDIMENTO_TABELA"), .kind = K::fkLookup,
                     .required = true, .width = 30},
                    {.caption = S("20 - Procedimento:"), .control = S("edPROC_CODIGO"), .column = S("PROCEDIMENTO_CODIGO"),
                     .required = true, .finder = true, .beside = true, .width = 12},
                    {.control = S("dbtxtDESCRICAO_PROCEDIMENTO"), .column = S("DESCRICAO"), .kind = K::fkDisplay,
                     .source = S("dsProcedimento"), .beside = true},
                    {.caption = S("22 - Valor Procedimento:"), .control = S("edPROCEDIMENTO_VALOR"),
                     .column = S("PROCEDIMENTO_VALOR"), .required = true, .width = 14}},
         .name = S("gbAtendimento")},
        {.fields = {{.caption = S("27 - Cobertura Especial:"), .control = S("edCOBERTURA_ESPECIAL"),
                     .column = S("COBERTURA_ESPECIAL"), .kind = K::fkLookup, .width = 24},
                    {.caption = S("28 - Regime Atend. :"), .control = S("edREGIME_ATENDIMENTO"),
                     .column = S("REGIME_ATENDIMENTO"), .kind = K::fkLookup, .required = true, .beside = true, .width = 24},
                    {.caption = S("29 - Saúde Ocupac. :"), .control = S("edSAUDE_OCUPACIONAL"),
                     .column = S("SAUDE_OCUPACIONAL"), .kind = K::fkLookup, .beside = true, .width = 24}},
         .name = S("pnlAtendimento400")},
        {.caption = S("23 - Observação / Justificativa"),
         .fields = {{.control = S("edOBSERVACAO"), .column = S("OBSERVACAO"), .width = 90}},
         .name = S("gbObservacao")},
        {.caption = S("Validação e Autorização"),
         .fields = {{.caption = S("Cód. Validação:"), .control = S("edCOD_VALIDACAO"), .column = S("COD_VALIDACAO"),
                     .width = 12},
                    {.caption = S("Motivo ausência validação:"), .control = S("edAUSENCIA_COD_VALIDACAO"),
                     .column = S("AUSENCIA_COD_VALIDACAO"), .kind = K::fkLookup, .beside = true, .width = 40}},
         .name = S("gbValidacao")},
    };
}
} // namespace

// The list after Secoes() singles out one section by name for the base form. It has to repeat the
// name given to the section with fields 27, 28 and 29.
TfrmGuiaConsultaCRUDView::TfrmGuiaConsultaCRUDView(QWidget *parent)
    : TfrmGuiaBaseCRUDView(S("Cadastro de GUIA DE CONSULTA"), S("frmGuiaConsultaCRUDView"), Secoes(),
                           {S("pnlAtendimento400")}, parent)
{
}

void TfrmGuiaConsultaCRUDView::FormShow()
{
    // The override replaces the base method, so this call must stay if anything specific to the
    // consultation guide is added here.
    TfrmGuiaBaseCRUDView::FormShow();
}

// ---------------------------------------------------------------- presenter

TfrmGuiaConsultaCRUDPresenter::TfrmGuiaConsultaCRUDPresenter()
    : TfrmGuiaBaseCRUDPresenter(std::make_unique<TdmGuiaConsulta>(), std::make_unique<TfrmGuiaConsultaCRUDView>()),
      FdmGuia_Item(std::make_unique<TdmGUIA_ITEM>()),
      FModelTabelaProcedimento(std::make_unique<TdmInternalTabelaProcedimento>()),
      FTipoConsulta(std::make_unique<TdmInternalTipoConsulta>()),
      FAcidente(std::make_unique<TdmInternalIndicacaoAcidente>()),
      FAusenciaValidacao(std::make_unique<TdmInternalAusenciaCodValidacao>()),
      FCoberturaEspecial(std::make_unique<TdmCoberturaEspecial>()),
      FRegimeAtendimento(std::make_unique<TdmRegimeAtendimento>()),
      FSaudeOcupacional(std::make_unique<TdmSaudeOcupacional>())
{
    // The base class received the model in the initialiser list, so Consulta() can already be used
    // at this point. The reference is to the model object itself, which is why the check lambdas
    // below may keep it after the constructor returns.
    TdmGuiaConsulta &m = Consulta();
    // These two names are the ones the display fields carry as their source. Without the binding,
    // the professional's name, council and CBO and the procedure's description would have no
    // dataset to read.
    View().BindDataSource(S("dsPrestador"), &m.DatasetPrestadorExecutante());
    View().BindDataSource(S("dsProcedimento"), &m.DatasetProcedimento());
    // The lookup tables are opened first, so that the datasets handed to Lookup further down are
    // already open.
    FTipoConsulta->OpenComboBox(false);
    FAcidente->OpenComboBox(false);
    FAusenciaValidacao->OpenComboBox(false);
    FModelTabelaProcedimento->OpenComboBox(false, false);
    FCoberturaEspecial->Open();
    FRegimeAtendimento->Open();
    FSaudeOcupacional->Open();
    Lookup(S("edTipo_Consulta"), FTipoConsulta->DataSet());
    Lookup(S("edACIDENTE"), FAcidente->DataSet());
    Lookup(S("edAUSENCIA_COD_VALIDACAO"), FAusenciaValidacao->DataSet());
    // This call and the three below name their columns, CODIGO with DESCRICAO here and CODIGO with
    // TERMO for the others, while the three calls above rely on the defaults of Lookup.
    Lookup(S("edPROCEDIMENTO_TABELA"), FModelTabelaProcedimento->DataSet(), S("CODIGO"), S("DESCRICAO"));
    Lookup(S("edCOBERTURA_ESPECIAL"), FCoberturaEspecial->DataSet(), S("CODIGO"), S("TERMO"));
    Lookup(S("edREGIME_ATENDIMENTO"), FRegimeAtendimento->DataSet(), S("CODIGO"), S("TERMO"));
    Lookup(S("edSAUDE_OCUPACIONAL"), FSaudeOcupacional->DataSet(), S("CODIGO"), S("TERMO"));

    // Turns a pointer to a check method into a callable without arguments: c(&G::CheckOperadora)
    // gives a function that returns m.CheckOperadora(). The inner lambda copies check, because
    // that parameter is gone once c returns, but refers to the model, so each call sees the
    // model's current state.
    auto c = [&m](QString (TdmGuiaConsulta::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using G = TdmGuiaConsulta;
    // Each entry ties a control and its label to the model check that returns a QString. This list
    // holds the checks for the insurer and the procedure value, which FCompleto does not have.
    FAoSair = {
        {S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)},
        {S("edID_PROFISSIONAL_EXEC"), S("lblID_PROFISSIONAL_EXEC"), c(&G::CheckID_PROFISSIONAL_EXEC)},
        {S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)},
        {S("edNRO_GUIA_OPERADORA"), S("lblNRO_GUIA_OPERADORA"), c(&G::CheckNRO_GUIA_OPERADORA)},
        {S("edACIDENTE"), S("lblACIDENTE"), c(&G::CheckACIDENTE)},
        {S("edDATAINI_ATENDIMENTO"), S("lblDATAINI_ATENDIMENTO"), c(&G::CheckDATAINI_ATENDIMENTO)},
        {S("edPROC_CODIGO"), S("lblPROCEDIMENTO_CODIGO"), c(&G::CheckProcedimento)},
        {S("edTipo_Consulta"), S("lblTIPO_CONSULTA"), c(&G::CheckTIPO_CONSULTA)},
        {S("edREGIME_ATENDIMENTO"), S("lblREGIME_ATENDIMENTO"), c(&G::CheckREGIME_ATENDIMENTO)},
        {S("edPROCEDIMENTO_VALOR"), S("lblPROCEDIMENTO_VALOR"), c(&G::CheckPROCEDIMENTO_VALOR)},
        {S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)},
    };
    // Not a copy of FAoSair: the beneficiary's card check is found only here. A new check has to
    // be added to each list it should belong to.
    FCompleto = {
        {S("edID_PROFISSIONAL_EXEC"), S("lblID_PROFISSIONAL_EXEC"), c(&G::CheckID_PROFISSIONAL_EXEC)},
        {S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)},
        {S("edNRO_GUIA_OPERADORA"), S("lblNRO_GUIA_OPERADORA"), c(&G::CheckNRO_GUIA_OPERADORA)},
        {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
        {S("edACIDENTE"), S("lblACIDENTE"), c(&G::CheckACIDENTE)},
        {S("edDATAINI_ATENDIMENTO"), S("lblDATAINI_ATENDIMENTO"), c(&G::CheckDATAINI_ATENDIMENTO)},
        {S("edPROC_CODIGO"), S("lblPROCEDIMENTO_CODIGO"), c(&G::CheckProcedimento)},
        {S("edTipo_Consulta"), S("lblTIPO_CONSULTA"), c(&G::CheckTIPO_CONSULTA)},
        {S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)},
        {S("edREGIME_ATENDIMENTO"), S("lblREGIME_ATENDIMENTO"), c(&G::CheckREGIME_ATENDIMENTO)},
    };
}

// Defaulted here and not in the header, which only forward-declares the model classes. The
// unique_ptr members need the complete types to delete them.
TfrmGuiaConsultaCRUDPresenter::~TfrmGuiaConsultaCRUDPresenter() = default;

// The cast is not checked at run time. It holds because the constructor creates the model as a
// TdmGuiaConsulta and passes it straight to the base class.
TdmGuiaConsulta &TfrmGuiaConsultaCRUDPresenter::Consulta() const { return static_cast<TdmGuiaConsulta &>(Model()); }

// Attaches the search functions to edits by control name. The value edit gets an enter handler
// instead, since it has nothing to search for but may need a proposed amount.
void TfrmGuiaConsultaCRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edPROC_CODIGO"), &ChamaFindProcedimento);
    View().SetFinder(S("edID_PROFISSIONAL_EXEC"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
    // The lambda keeps a raw pointer to the presenter, so the handler must not run after the
    // presenter has been destroyed.
    View().SetEnterHandler(S("edPROCEDIMENTO_VALOR"), [this] { UltimoValorCobrado(); });
}

// Reads its search key from the current record and writes a found amount back through the same
// field object, so the proposal becomes ordinary record data that the user can overwrite.
void TfrmGuiaConsultaCRUDPresenter::UltimoValorCobrado()
{
    TField &valor = Campo(S("PROCEDIMENTO_VALOR"));
    // An amount already present is kept: with 80.00 in the field the method returns before any
    // search and leaves the selection alone. Only a zero value goes on.
    if (!valor.AsCurrency().isZero()) return;
    // The item model is a separate object from the guide's model, so it is given the guide's id
    // before it is asked for a value.
    FdmGuia_Item->SetID_GUIA(Campo(S("ID_GUIA")).AsInteger());
    // The search uses the table, procedure code and insurer as they stand in the record now, so
    // these should be filled in before the value edit is entered.
    const Currency ultimo = FdmGuia_Item->GetLastValue(Campo(S("PROCEDIMENTO_TABELA")).AsString(),
                                                       Campo(S("PROCEDIMENTO_CODIGO")).AsString(), QString(), QString(),
                                                       Campo(S("ID_OPERADORA")).AsString(), S("VALOR_TOTAL"));
    // Zero means that nothing was found. The field is then not written at all, while a result of
    // 120.50 replaces the 0.
    if (!ultimo.isZero()) valor.SetAsCurrency(ultimo);
    // The cast gives null when the control is missing or is not a line edit, and the step is
    // skipped. The selection is queued so that it runs after the current focus and mouse events,
    // since a click that gives the focus would otherwise clear it again. Passing e as the context
    // drops the call if the edit is deleted first.
    if (auto *e = qobject_cast<QLineEdit *>(View().Control(S("edPROCEDIMENTO_VALOR"))))
        QMetaObject::invokeMethod(e, [e] { e->selectAll(); }, Qt::QueuedConnection);
}
