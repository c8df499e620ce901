/*
 * Builds the editing screen of a hospital stay summary from a declarative list of sections and
 * fields, then connects it to its data module. The view creates the pages and the totals button;
 * the presenter fills the code lists, places the procedure, expense and declaration lists on those
 * pages and assembles the validation tables. Controls, labels and data sources are matched by name
 * strings, so a column renamed in the section list must also be renamed in the lookups, finders
 * and checks. The view has to exist before the embedded lists, since their pages are passed to
 * them.
 */
#include "screens/guides/ufrmGuiaResumoInternacaoCRUDView.h"

#include "models/udmGuiaResumoInternacao.h"
#include "models/udmInternalAusenciaCodValidacao.h"
#include "models/udmInternalCaraterAtendimento.h"
#include "models/udmInternalIndicacaoAcidente.h"
#include "models/udmInternalRegimeInternacao.h"
#include "models/udmInternalTipoFaturamento.h"
#include "models/udmInternalTipoInternacao.h"
#include "models/udmInternalTipoSaida.h"
#include "registries/ui/uFindersCadastro.h"
#include "registries/ui/ufrmBeneficiarioFindView.h"
#include "screens/guides/ufrmCID10FindPresenter.h"
#include "screens/guides/ufrmGuiaSolicitacaoDecl.h"
#include "screens/guides/ufrmItensGuiaInternacaoPresenter.h"
#include "ui/uRegistroTelas.h"

#include <QToolButton>

// A namespace-scope object, so its constructor runs during static initialisation, without any call
// from this screen's own code.
static const TRegistroTela<TfrmGuiaResumoInternacaoCRUDView> registro("TfrmGuiaResumoInternacaoCRUDView");

using namespace GuiaDecl;

namespace {
using K = TFieldKind;
// Serves both as the page key in the section list and as the title given to Pagina(), so the two
// cannot drift apart.
const QString kGeral = QStringLiteral("Informações");

// The stay's code lists are all required.
TFieldDecl Codigo(const char *caption, const char *column, bool beside = false)
{
    // Passes true for the required flag, so callers choose just whether the combo sits beside the
    // previous field.
    return Combo(caption, column, true, beside, 26);
}
// The hour beside its date, sharing the date's label.
TFieldDecl Hora(const char *column, const char *label)
{
    // The control name is "ed" plus the column: HORAINI_ATENDIMENTO becomes edHORAINI_ATENDIMENTO,
    // the name the presenter's hour check uses. The label is that of the date, so no caption is
    // set here.
    return {.control = S("ed") + S(column), .column = S(column), .required = true, .label = S(label), .beside = true,
            .width = 8};
}
// Declares one optional CID code field with a finder. The number n goes into caption, control and
// column alike.
TFieldDecl Cid(int n)
{
    // For n = 2 this gives column CID_2, control edCID_2 and caption "CID 2 (Opcional):".
    // BindFinders and the checks repeat these control names literally.
    const QString col = QStringLiteral("CID_%1").arg(n);
    return {.caption = QStringLiteral("CID %1 (Opcional):").arg(n), .control = S("ed") + col, .column = col,
            .finder = true, .width = 8};
}
// Declares the description shown beside a CID code, read from a separate source instead of the
// guide's own columns.
TFieldDecl DescCid(int n)
{
    // The first source carries no number: n = 1 reads dsCID, while n = 2 to 4 read dsCID2 to
    // dsCID4. The control is numbered in each case, so n = 1 still gives edDescCID1.
    return {.control = QStringLiteral("edDescCID%1").arg(n), .column = S("DESCRICAO"), .kind = K::fkDisplay,
            .source = n == 1 ? S("dsCID") : QStringLiteral("dsCID%1").arg(n), .beside = true, .width = 30};
}

// Sections are returned in a fixed order. Those that set .page go to that page, and the
// identification and totals sections leave it unset. The section names matter beyond display: the
// view's constructor looks up gbTotais to place its button.
QList<TSectionDecl> Secoes()
{
    // List order matters here, because a field marked beside refers to the one before it. Start
    // date, start hour, end date and end hour form one such run, and inserting a field between a
    // date and its hour would separate the pair from their common label.
    QList<TFieldDecl> internacao{Codigo("Caráter:", "CARATER_ATENDIMENTO"),
                                 Codigo("Faturamento:", "TIPO_FATURAMENTO", true),
                                 Edit("Início:", "DATAINI_ATENDIMENTO", true),
                                 Hora("HORAINI_ATENDIMENTO", "lblDATAINI_ATENDIMENTO"),
                                 Edit("Fim:", "DATAFIM_ATENDIMENTO", true, true),
                                 Hora("HORAFIM_ATENDIMENTO", "lblDATAFIM_ATENDIMENTO"),
                                 Codigo("Tipo Intern.:", "TIPO_INTERNACAO"),
                                 Codigo("Reg. Intern.:", "REGIME_INTERNACAO", true),
                                 Codigo("Acidente:", "ACIDENTE"),
                                 Codigo("Encer.:", "TIPO_SAIDA", true)};
    // Appends eight fields, code and description alternating, so that each description lands
    // beside its own code. The range 1 to 4 must agree with the four CID finders and the four CID
    // checks in the presenter.
    for (int n = 1; n <= 4; ++n) internacao << Cid(n) << DescCid(n);
    return {
        {.caption = S(" Identificação Guia"),
         .fields = OperadoraEVersao("Registro ANS:")
                   + QList<TFieldDecl>{Edit("Nro Guia:", "NRO_GUIA_PRESTADOR", true, false, 20),
                                       Edit("Nº Guia Solicitação:", "NRO_GUIA_ORIGEM", true, true, 20),
                                       Edit("Guia Operadora:", "NRO_GUIA_OPERADORA", false, true, 20),
                                       Edit("Data Autorização:", "DATA_AUTORIZACAO", true),
                                       Edit("Senha:", "SENHA_AUTORIZACAO", true, true, 20),
                                       Edit("Data Validade:", "VALIDADE_SENHA", false, true)},
         .name = S("gbIdentificacao")},
        Observacao(" Observaçoes", kGeral),
        {.caption = S(" Dados da Internação"), .fields = internacao, .name = S("gbInternacao"), .page = kGeral},
        {.caption = S(" Dados do Contratado Executante"),
         .fields = {Prestador("Contratado:", "ID_CONTRATADO_EXEC"),
                    Mostra("Código na Operadora", "dbtxtCODIGO_OPERADORA", "CODIGO_OPERADORA", "dsContratadoExecutante",
                           "lblCodigoOperadoraContratado"),
                    Mostra("Nome do Contratado", "dbtxtNOME_CONTRATADO", "NOME", "dsContratadoExecutante",
                           "lblNomeContratado"),
                    Mostra("Código CNES", "dbtxtNUMERO_CNES", "NUMERO_CNES", "dsContratadoExecutante", "lblCNESContratado")},
         .name = S("pnlContratadoExecutante"),
         .page = kGeral},
        {.caption = S(" Dados do Beneficiário"),
         .fields = {Carteira("Nro Carteira"),
                    Mostra("Nome", "dbtxtNOME_BENEFICIARIO", "NOME", "dsBeneficiario", "lblNomeBeneficiario"),
                    Mostra("Cartão Nacional de Saúde", "dbtxtNUMERO_CNS", "NUMERO_CNS", "dsBeneficiario", "lblNumeroCNS"),
                    Mostra("Val. Carteira", "dbtxtVALIDADE_CARTEIRA", "VALIDADE_CARTEIRA", "dsBeneficiario",
                           "lblValidadeCarteira"),
                    AtendimentoRN("Atendimento RN")},
         .name = S("gbBeneficiario"),
         .page = kGeral},
        {.caption = S("Validação e Autorização"),
         .fields = {Edit("Cód. Validação:", "COD_VALIDACAO", false),
                    Combo("Motivo ausência validação:", "AUSENCIA_COD_VALIDACAO", false, true, 40)},
         .name = S("gbValidacao"),
         .page = kGeral},
        {.caption = S(" Valor Total Serviços"),
         .fields = {Edit("Procedimentos:", "TOTAL_SERVICOS", false), Edit("Taxas/Alugueis:", "TOTAL_TAXAS", false, true),
                    Edit("Diárias:", "TOTAL_DIARIAS", false, true), Edit("Materiais:", "TOTAL_MATERIAIS", false, true),
                    Edit("Medicamentos:", "TOTAL_MEDICAMENTOS", false), Edit("Gases Medicinais:", "TOTAL_GASES", false, true),
                    Edit("OPME:", "TOTAL_OPME", false, true), Edit("Total:", "TOTAL_GERAL", false, true)},
         .name = S("gbTotais")},
    };
}
} // namespace

// The base constructor receives the sections first, and the body then fetches the page widgets by
// title. The empty fourth argument means that no section is singled out, unlike the SP/SADT
// screen, which names two panels there.
TfrmGuiaResumoInternacaoCRUDView::TfrmGuiaResumoInternacaoCRUDView(QWidget *parent)
    : TfrmGuiaBaseCRUDView(S("Cadastro de Resumo de Internação"), S("frmGuiaResumoInternacaoCRUDView"), Secoes(), {},
                           parent)
{
    tbsGeral = Pagina(kGeral, S("tbsGeral"));
    // No section is assigned to this page or to the two after it; they are the parents of the
    // lists the presenter embeds.
    tbsDeclaracoes = Pagina(S("Declarações"), S("tbsDeclaracoes"));
    tbsProcedimentos = Pagina(S("Procedimentos"), S("tbsProcedimentos"));
    tbsDespesas = Pagina(S("Despesas"), S("tbsDespesas"));
    // The argument has to equal the name of the totals section declared in Secoes(). The button
    // does nothing until Aberta() passes it to LigaSomar().
    btnCalcularProcedimentos = BotaoSomar(S("gbTotais"));
}

// ---------------------------------------------------------------- presenter

TfrmGuiaResumoInternacaoCRUDPresenter::TfrmGuiaResumoInternacaoCRUDPresenter()
    : TfrmGuiaBaseCRUDPresenter(std::make_unique<TdmGuiaResumoInternacao>(),
                                std::make_unique<TfrmGuiaResumoInternacaoCRUDView>())
{
    // Refers to the model handed to the base constructor. The embedded lists and the check
    // closures below keep using it after this constructor returns, so the model must not be
    // replaced during the presenter's life.
    TdmGuiaResumoInternacao &m = Resumo();
    LigaFontesCID(View(), m);
    // Each call gives up ownership of a freshly made code list and ties it to a control by name.
    // The names follow the "ed" plus column pattern, so edCARATER_ATENDIMENTO belongs to the field
    // Codigo() declared for CARATER_ATENDIMENTO.
    Lista(S("edCARATER_ATENDIMENTO"), std::make_unique<TdmInternalCaraterAtendimento>());
    Lista(S("edTIPO_FATURAMENTO"), std::make_unique<TdmInternalTipoFaturamentoRI>());
    Lista(S("edTIPO_INTERNACAO"), std::make_unique<TdmInternalTipoInternacao>());
    Lista(S("edREGIME_INTERNACAO"), std::make_unique<TdmInternalRegimeInternacao>());
    Lista(S("edACIDENTE"), std::make_unique<TdmInternalIndicacaoAcidente>());
    Lista(S("edTIPO_SAIDA"), std::make_unique<TdmInternalTipoSaidaRI>());
    Lista(S("edAUSENCIA_COD_VALIDACAO"), std::make_unique<TdmInternalAusenciaCodValidacao>());

    TfrmGuiaResumoInternacaoCRUDView &v = ResumoView();
    // The lists take the shared model and a page of the view, which is why they are created after
    // both and not in the member initialisers.
    FItensGuiaProcedimento = std::make_unique<TfrmItensGuiaProcedimentoResumoInternacaoPresenter>(m, v.tbsProcedimentos);
    FItensGuiaDespesa = std::make_unique<TfrmItensGuiaDespesasResumoInternacaoPresenter>(m, v.tbsDespesas);
    FDeclaracoes = std::make_unique<TfrmDeclaracoesResumoInternacaoPresenter>(m, v.tbsDeclaracoes);
    // The three lists have different types, so the loop goes through their common base. The hook
    // captures this, which is valid because the presenter owns the lists.
    for (TfrmItensPresenter *l : std::initializer_list<TfrmItensPresenter *>{
             FItensGuiaProcedimento.get(), FItensGuiaDespesa.get(), FDeclaracoes.get()})
        l->BeforeInsertNewItem = [this] { AntesIncluirItem(); };

    // Turns a member function pointer of the model into a call without arguments. The pointer is
    // copied because it is a parameter that ends with the outer call; the model is held by
    // reference since it outlives the constructor.
    auto c = [&m](QString (TdmGuiaResumoInternacao::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using G = TdmGuiaResumoInternacao;
    // A date and its hour share one label: it shows the first message of the two.
    auto dataHora = [&m](QString (G::*data)(), QString (G::*hora)()) {
        // The hour is checked only once the date gives no message. With an empty date result and
        // an hour result of "x" the outcome is "x"; with a date result of "y" it is "y" and the
        // hour check does not run.
        return [&m, data, hora] {
            const QString d = (m.*data)();
            return d.isEmpty() ? (m.*hora)() : d;
        };
    };
    const TCheckGuia operadora{S("edOPE_CODIGO"), S("lblOPE_CODIGO"), c(&G::CheckOperadora)};
    const TCheckGuia contratado{S("edID_CONTRATADO_EXEC"), S("lblID_CONTRATADO_EXEC"), c(&G::CheckID_CONTRATADO_EXEC)};
    const TCheckGuia numero{S("edNRO_GUIA_PRESTADOR"), S("lblNRO_GUIA_PRESTADOR"), c(&G::CheckNRO_GUIA_PRESTADOR)};
    const TCheckGuia origem{S("edNRO_GUIA_ORIGEM"), S("lblNRO_GUIA_ORIGEM"), c(&G::CheckNRO_GUIA_ORIGEM)};
    const TCheckGuia autorizacao{S("edDATA_AUTORIZACAO"), S("lblDATA_AUTORIZACAO"), c(&G::CheckDATA_AUTORIZACAO)};
    const TCheckGuia senha{S("edSENHA_AUTORIZACAO"), S("lblSENHA_AUTORIZACAO"), c(&G::CheckSENHA_AUTORIZACAO)};
    const TCheckGuia carater{S("edCARATER_ATENDIMENTO"), S("lblCARATER_ATENDIMENTO"), c(&G::CheckCARATER_ATENDIMENTO)};
    const TCheckGuia faturamento{S("edTIPO_FATURAMENTO"), S("lblTIPO_FATURAMENTO"), c(&G::CheckTIPO_FATURAMENTO)};
    // The same closure serves the date and the hour control. Were the hour checked alone, a valid
    // hour would yield an empty message for the shared label while the date was still wrong.
    const auto inicio = dataHora(&G::CheckDATAINI_ATENDIMENTO, &G::CheckHORAINI_ATENDIMENTO);
    const auto fim = dataHora(&G::CheckDATAFIM_ATENDIMENTO, &G::CheckHORAFIM_ATENDIMENTO);
    const TCheckGuia dataIni{S("edDATAINI_ATENDIMENTO"), S("lblDATAINI_ATENDIMENTO"), inicio};
    const TCheckGuia horaIni{S("edHORAINI_ATENDIMENTO"), S("lblDATAINI_ATENDIMENTO"), inicio};
    const TCheckGuia dataFim{S("edDATAFIM_ATENDIMENTO"), S("lblDATAFIM_ATENDIMENTO"), fim};
    const TCheckGuia horaFim{S("edHORAFIM_ATENDIMENTO"), S("lblDATAFIM_ATENDIMENTO"), fim};
    const TCheckGuia tipoInternacao{S("edTIPO_INTERNACAO"), S("lblTIPO_INTERNACAO"), c(&G::CheckTIPO_INTERNACAO)};
    const TCheckGuia regime{S("edREGIME_INTERNACAO"), S("lblREGIME_INTERNACAO"), c(&G::CheckREGIME_INTERNACAO)};
    // Although the CIDs are optional fields, their checks are listed too; what an empty code means
    // is decided by the model's check.
    const TCheckGuia cid1{S("edCID_1"), S("lblCID_1"), c(&G::CheckCID1ByCodigo)};
    const TCheckGuia cid2{S("edCID_2"), S("lblCID_2"), c(&G::CheckCID2ByCodigo)};
    const TCheckGuia cid3{S("edCID_3"), S("lblCID_3"), c(&G::CheckCID3ByCodigo)};
    const TCheckGuia cid4{S("edCID_4"), S("lblCID_4"), c(&G::CheckCID4ByCodigo)};
    const TCheckGuia acidente{S("edACIDENTE"), S("lblACIDENTE"), c(&G::CheckACIDENTE)};
    const TCheckGuia saida{S("edTIPO_SAIDA"), S("lblTIPO_SAIDA"), c(&G::CheckTIPO_SAIDA)};
    const TCheckGuia total{S("edTOTAL_GERAL"), S("lblTOTAL_GERAL"), c(&G::CheckTOTAL_GERAL)};
    // One entry per control, so both the dates and the hours appear, each pair with the same
    // closure and label.
    FAoSair = {operadora, contratado, numero, origem, autorizacao, senha, carater, faturamento, dataIni, horaIni,
               dataFim, horaFim, tipoInternacao, regime, cid1, cid2, cid3, cid4, acidente, saida, total};
    // Differs from the list above in two ways: it adds the beneficiary, whose label is not named
    // after its control, and it omits the two hour entries, because the date entries already run
    // the hour checks. That makes 20 entries against 21.
    FCompleto = {operadora, contratado, numero,
                 {S("edNUMERO_CARTEIRA"), S("lblID_Beneficiario"), c(&G::CheckID_BENEFICIARIO)},
                 origem, autorizacao, senha, carater, faturamento, dataIni, dataFim, tipoInternacao, regime,
                 cid1, cid2, cid3, cid4, acidente, saida, total};
}

// Cuts the button's connections before the members are destroyed, so a late click cannot reach a
// presenter that is being torn down. It runs while the view is still alive, since the base part is
// destroyed after this body.
TfrmGuiaResumoInternacaoCRUDPresenter::~TfrmGuiaResumoInternacaoCRUDPresenter()
{
    ResumoView().btnCalcularProcedimentos->disconnect();
}

TdmGuiaResumoInternacao &TfrmGuiaResumoInternacaoCRUDPresenter::Resumo() const
{
    // The unchecked cast holds because the constructor gives the base exactly this model type.
    // Passing another type there would make it undefined behaviour.
    return static_cast<TdmGuiaResumoInternacao &>(Model());
}

TfrmGuiaResumoInternacaoCRUDView &TfrmGuiaResumoInternacaoCRUDPresenter::ResumoView() const
{
    // Holds for the same reason: the view was created with this type in the constructor.
    return static_cast<TfrmGuiaResumoInternacaoCRUDView &>(View());
}

// Attaches search dialogs to controls by name, so the strings must equal those generated by the
// section list.
void TfrmGuiaResumoInternacaoCRUDPresenter::BindFinders()
{
    View().SetFinder(S("edOPE_CODIGO"), &ChamaFindOperadora);
    View().SetFinder(S("edNUMERO_CARTEIRA"), &ChamaFindBeneficiario);
    // The controls are given in the order of CID_1 to CID_4, the numbering that Cid() and
    // DescCid() use.
    LigaCIDs({S("edCID_1"), S("edCID_2"), S("edCID_3"), S("edCID_4")});
}

// Applies the operation mode to the parts this class adds: the totals button and the three lists.
// A further embedded list needs its own call here, otherwise it would not follow the mode.
void TfrmGuiaResumoInternacaoCRUDPresenter::Aberta(TCRUDOperation Mode)
{
    LigaSomar(ResumoView().btnCalcularProcedimentos, Mode);
    ListaEditavel(*FItensGuiaProcedimento, Mode);
    ListaEditavel(*FItensGuiaDespesa, Mode);
    ListaEditavel(*FDeclaracoes, Mode);
}
