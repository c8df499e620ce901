/*
 * Builds the individual fee guide form and connects it to its model. Secoes() mixes the shared
 * field builders of GuiaDecl with a local one, and the view adds a procedures page, a total button
 * and a panel that depends on the TISS version. The presenter binds the datasets, creates the
 * procedure list on that page and builds the check lists. Aberta finally passes the mode to the
 * button and the list, so both must exist by the time a guide is opened.
 */
#include "screens/guides/ufrmGuiaHonorarioCRUDView.h"

#include "models/udmGuiaHonorario.h"
#include "models/udmInternalAcomodacao.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "tiss/writers/uRegrasVersaoTISS.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "screens/guides/ufrmItensGuiaInternacaoPresenter.h"
#include "ui/uRegistroTelas.h"

#include <QToolButton>

// Nothing else in the file uses this object; its constructor does the registration during static
// initialisation.
static const TRegistroTela<TfrmGuiaHonorarioCRUDView> registro("TfrmGuiaHonorarioCRUDView");

using namespace GuiaDecl;

namespace {
// Used both as the page of the sections and to fetch that page in the view's constructor. Sharing
// the constant keeps the two captions equal, so the sections and tbsGeral mean the same page.
const QString kGeral = QStringLiteral("Geral");

// The edits of this guide whose control is not named after its column.
TFieldDecl Edit(const char *caption, const char *control, const char *column, bool required, bool beside = false,
                int width = 12)
{
    // For the start of billing the control is edDATAINI_FATURAMENTO but the column is
    // DATAINI_ATENDIMENTO. With the defaults this gives a field of width 12 that is not placed
    // beside the previous one. Inside this unnamed namespace the function hides GuiaDecl::Edit,
    // which takes no control name.
    return {.caption = S(caption), .control = S(control), .column = S(column), .required = required, .beside = beside,
            .width = width};
}

// Sections that name kGeral go to that page, while identification, observation and totals name no
// page here. The section names gbTotais and pnlCaraterAtendimento are used again in the view's
// constructor and must stay equal there.
QList<TSectionDecl> Secoes()
{
    // The hospital fields read from dsContratadoSolicitante, although the section is about the
    // place where the procedure was carried out. That source name has to match the binding in the
    // presenter.
    return {
        {.caption = S(" Identificação Guia"),
         .fields = OperadoraEVersao("1 - Registro ANS:")
                   + QList<TFieldDecl>{
                       Edit("2 - Nro Guia:", "edNRO_GUIA_PRESTADOR", "NRO_GUIA_PRESTADOR", true, false, 20),
                       Edit("3 - Nº Guia Solicitação:", "edNRO_GUIA_ORIGEM", "NRO_GUIA_ORIGEM", true, true, 20),
                       Edit("4 - Senha:", "edSENHA", "SENHA_AUTORIZACAO", false, false, 20),
                       Edit("5 - Número Operadora:", "edNRO_GUIA_OPERADORA", "NRO_GUIA_OPERADORA", false, true, 20)},
         .name = S("gbIdentificacao")},
        {.caption = S(" Dados do Contratado Executante"),
         .fields = {Prestador("13 - Contratado:", "ID_CONTRATADO_EXEC"),
                    Mostra("Código na Operadora", "dbtxtCODIGO_OPERADORA", "CODIGO_OPERADORA", "dsContratadoExecutante",
                           "lblCodigoOperadoraContratado"),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO", "NOME", "dsContratadoExecutante",
                           "lblNomeContratado"),
                    Mostra("Código CNES", "dbtxtNUMERO_CNES", "NUMERO_CNES", "dsContratadoExecutante", "lblCNESContratado")},
         .name = S("gbContratadoExecutante"),
         .page = kGeral},
        {.caption = S(" Dados Internação"),
         .fields = {Edit("15- Início Faturamento:", "edDATAINI_FATURAMENTO", "DATAINI_ATENDIMENTO", true),
                    Edit("16 - Fim Faturamento:", "edDATAFIM_FATURAMENTO", "DATAFIM_ATENDIMENTO", true, true)},
         .name = S("gbInternacao"),
         .page = kGeral},
        // The schema of 4.03.00 asks the character of care of the stay.
        {.fields = {Combo("17 - Caráter Atendimento:", "CARATER_ATENDIMENTO", true, false, 24)},
         .name = S("pnlCaraterAtendimento"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {Carteira("6 - Beneficiário:"),
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    AtendimentoRN("8 - Atendimento RN")},
         .name = S("gbBeneficiario"),
         .page = kGeral},
        {.caption = S(" Dados do Contratado (onde foi executado o procedimento)"),
         .fields = {Prestador("9 - Hospital:", "ID_LOCAL_ATEND"),
                    Mostra("Nome do Hospital/Local", "dbtxtNOME_LOCAL", "NOME", "dsContratadoSolicitante", "lblNomeLocal"),
                    Mostra("Código CNES", "dbtxtCNES_LOCAL", "NUMERO_CNES", "dsContratadoSolicitante", "lblCNESLocal"),
                    Mostra("Código na Operadora", "dbtxtCODIGO_LOCAL", "CODIGO_OPERADORA", "dsContratadoSolicitante",
                           "lblCodigoLocal")},
         .name = S("gbLocal"),
         .page = kGeral},
        Observacao(" Observação / Justificativa", {}),
        {.fields = {Edit("38 - Total:", "edTOTAL_GERAL", "TOTAL_GERAL", true),
                    Edit("39 - Data de Emissão:", "edDATA_EMISSAO", "DATA_EMISSAO", true, true)},
         .name = S("gbTotais")},
    };
}
} // namespace

TfrmGuiaHonorarioCRUDView::TfrmGuiaHonorarioCRUDView(QWidget *parent)
    : TfrmGuiaBaseCRUDView(S("Cadastro de Guias Honorário Individual"), S("frmGuiaHonorarioCRUDView"), Secoes(), {}, parent)
{
    // The pages are fetched first because the label below needs tbsProcedimentos as its target,
    // and the presenter later places the procedure list on that same widget.
    tbsGeral = Pagina(kGeral, S("tbsGeral"));
    tbsProcedimentos = Pagina(S("Procedimentos"), S("tbsProcedimentos"));
    LabelDaPagina(tbsProcedimentos, S(" Procedimentos Realizados"));
    btnCalcularProcedimentos = BotaoSomar(S("gbTotais"));
    // Ties the panel to a version constant kept with the TISS rules, so the version limit is not
    // repeated here as a literal.
    PainelDesde(S("pnlCaraterAtendimento"), RegrasTISS::kVersaoCaraterHonorario);
}

// ---------------------------------------------------------------- presenter

TfrmGuiaHonorarioCRUDPresenter::TfrmGuiaHonorarioCRUDPresenter()
    : TfrmGuiaBaseCRUDPresenter(std::make_unique<TdmGuiaHonorario>(), std::make_unique<TfrmGuiaHonorarioCRUDView>()),
      FAcomodacao(std::make_unique<TdmInternalAcomodacao>()),
      FCarater(std::make_unique<TdmInternalCaraterAtendimento>())
{
    // The model was created as a TdmGuiaHonorario in the initialiser list, so the typed reference
    // is valid here. The procedure list and all checks work on this same object.
    TdmGuiaHonorario &m = Honorario();
    View().BindDataSource(S("dsPrestador"), &m.DatasetPrestadorExecutante());
    View().BindDataSource(S("dsContratadoSolicitante"), &m.DatasetContratadoSolicitante());
    FAcomodacao->OpenComboBox(false);
    View().BindDataSource(S("dsAcomodacao"), &FAcomodacao->DataSet());
    // Opened before its dataset is given to the combo in the next line.
    FCarater->OpenComboBox(false);
    Lookup(S("edCARATER_ATENDIMENTO"), FCarater->DataSet());

    // The list works on the guide's own model and is placed on the procedures page, so it can only
    // be created once the view exists. The member owns it, and the base class is given just a
    // reference, so it must not be replaced without calling DefineProcedimentos again.
    FItensGuiaProcedimento = std::make_unique<TfrmItensGuiaProcedimentoHonorarioPresenter>(m, HonorarioView().tbsProcedimentos);
    DefineProcedimentos(*FItensGuiaProcedimento);

    // Wraps a check method as a callable without arguments. The method pointer is copied and the
    // model is referred to, so the callables remain usable after this constructor ends and check
    // whatever the model holds when they run.
    auto c = [&m](QString (TdmGuiaHonorario::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using G = TdmGuiaHonorario;
    // The checks are named once because both lists below reuse them; a change to a control, label
    // or method then reaches both.
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia local{S("edID_LOCAL_ATEND"), S("lblID_LOCAL_ATEND"), c(&G::CheckID_LOCAL_ATEND)};
    const TCheckGuia emissao{S("edDATA_EMISSAO"), S("lblDATA_EMISSAO"), c(&G::CheckDATA_EMISSAO)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    const TCheckGuia numeroOperadora{S("edNRO_GUIA_OPERADORA"), S("lblNRO_GUIA_OPERADORA"), c(&G::CheckNRO_GUIA_OPERADORA)};
    const TCheckGuia origem{S("edNRO_GUIA_ORIGEM"), S("lblNRO_GUIA_ORIGEM"), c(&G::CheckNRO_GUIA_ORIGEM)};
    // Control and label follow different names here: the control was named in Secoes(), while the
    // label carries the column DATAINI_ATENDIMENTO. The end date below follows the same pattern.
    const TCheckGuia inicio{S("edDATAINI_FATURAMENTO"), S("lblDATAINI_ATENDIMENTO"), c(&G::CheckDATAINI_ATENDIMENTO)};
    const TCheckGuia fim{S("edDATAFIM_FATURAMENTO"), S("lblDATAFIM_ATENDIMENTO"), c(&G::CheckDATAFIM_ATENDIMENTO)};
    const TCheckGuia total{S("edTOTAL_GERAL"), S("lblTOTAL_GERAL"), c(&G::CheckTOTAL_GERAL)};
    const TCheckGuia contratado{S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)};
    const TCheckGuia carater{S("edCARATER_ATENDIMENTO"), S("lblCARATER_ATENDIMENTO"), c(&G::CheckCARATER_ATENDIMENTO)};
    FAoSair = {operadora, local, emissao, numero, numeroOperadora, origem, inicio, fim, carater, total, contratado};
    // Holds all the checks of FAoSair plus the one for the beneficiary's card, and starts with the
    // place of care instead of the insurer.
    FCompleto = {local, operadora, emissao, numero, numeroOperadora,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 origem, inicio, fim, carater, total, contratado};
}

// The procedure list is a member and is destroyed before the base class part, so the button is
// disconnected first and can no longer call into it.
TfrmGuiaHonorarioCRUDPresenter::~TfrmGuiaHonorarioCRUDPresenter() { HonorarioView().btnCalcularProcedimentos->disconnect(); }

// An unchecked cast that relies on the constructor having passed a TdmGuiaHonorario to the base
// class; Model() itself only gives the general type.
TdmGuiaHonorario &TfrmGuiaHonorarioCRUDPresenter::Honorario() const { return static_cast<TdmGuiaHonorario &>(Model()); }

TfrmGuiaHonorarioCRUDView &TfrmGuiaHonorarioCRUDPresenter::HonorarioView() const
{
    // Valid for the same reason as the model cast: the constructor creates exactly this view
    // class.
    return static_cast<TfrmGuiaHonorarioCRUDView &>(View());
}

// The place of care uses the provider finder, the same function the consultation guide attaches to
// its executing professional. Each name must match a control declared in Secoes().
void TfrmGuiaHonorarioCRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edID_LOCAL_ATEND"), &ChamaFindPrestador);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
}

// Runs with the mode of the opened guide and passes it on, so the total button and the procedure
// list follow the same mode. The list is used without a null check because the constructor has
// always created it.
void TfrmGuiaHonorarioCRUDPresenter::Aberta(TCRUDOperation Mode)
{
    LigaSomar(HonorarioView().btnCalcularProcedimentos, Mode);
    ListaEditavel(*FItensGuiaProcedimento, Mode);
}
