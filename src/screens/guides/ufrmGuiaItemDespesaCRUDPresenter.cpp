/*
 * Builds the expense line screen: its field layout, its lookup lists and the checks that run on
 * its values. The constructor opens four lookup models, ties them to their combo boxes, then fills
 * one check list used for both FAoSair and FCompleto. Some checks also write to the line: the
 * start hour can fill the end hour, and quantity and unit value recompute the total. Controls,
 * labels and columns are tied together by name only, so a name changed in the layout must be
 * changed in the checks and handlers too.
 */
#include "screens/guides/ufrmGuiaItemDespesaCRUDPresenter.h"

#include "core/udmInternalTabelaProcedimento.h"
#include "models/udmGUIA_ITEM.h"
#include "models/udmInternalCentroConsumo.h"
#include "models/udmInternalTipoDespesa.h"
#include "models/udmInternalUnidadeMedida.h"
#include "registries/ui/ufrmProcedimentoFindView.h"
#include "ui/uRegistroTelas.h"

// Its constructor runs during static initialization, so nothing here has to call it.
static const TRegistroTela<TfrmItemGuiaDespesaCRUDView> registro("TfrmItemGuiaDespesaCRUDView");

namespace {
using K = TFieldKind;
// Decodes as UTF-8 because captions carry accents, as in "Sequência:"; the source file must stay
// in that encoding.
QString S(const char *t) { return QString::fromUtf8(t); }

// Fields are laid out in three sections. The .label entries give names that the checks look up,
// such as lblHORA_INICIAL for edHORA_INI, where the control's own name would suggest another. The
// quantity control is edQUANTIDADE_EXECUTADA but its column is QUANTIDADE, so controls and columns
// are not interchangeable. The description beside the procedure code comes from dsProcedimento,
// which the base presenter binds, not from the line itself.
QList<TSectionDecl> Secoes()
{
    return {
        {.fields = {{.caption = S("Sequência:"), .control = S("edSEQUENCIA"), .column = S("SEQUENCIA"), .required = true,
                     .width = 6},
                    {.caption = S("6 - Cód. Despesa:"), .control = S("edTIPO_DESPESA"), .column = S("TIPO_DESPESA"),
                     .kind = K::fkLookup, .required = true, .beside = true, .width = 30},
                    {.caption = S("Tabela:"), .control = S("edPROCEDIMENTO_TABELA"), .column = S("PROCEDIMENTO_TABELA"), .kind = K::fkLookup,
                     .required = true, .width = 30},
                    {.caption = S("10-Procedimento:"), .control = S("edPROCEDIMENTO_CODIGO"), .column = S("PROCEDIMENTO_CODIGO"),
                     .required = true, .finder = true, .beside = true, .width = 12},
                    {.control = S("edDescProcedimento"), .column = S("DESCRICAO"), .kind = K::fkDisplay,
                     .source = S("dsProcedimento"), .beside = true, .width = 40}}},
        {.fields = {{.caption = S("7-Data Execução"), .control = S("edDATA"), .column = S("DATA"), .required = true, .width = 12},
                    {.caption = S("8-Hora Inicial"), .control = S("edHORA_INI"), .column = S("HORA_INI"),
                     .label = S("lblHORA_INICIAL"), .beside = true, .width = 8},
                    {.caption = S("9-Hora Final"), .control = S("edHORA_FIM"), .column = S("HORA_FIM"),
                     .label = S("lblHORA_FINAL"), .beside = true, .width = 8}},
         .name = S("pnl1")},
        {.fields = {{.caption = S("12 - Quantidade:"), .control = S("edQUANTIDADE_EXECUTADA"), .column = S("QUANTIDADE"),
                     .required = true, .label = S("lblQUANTIDADE_EXECUTADA"), .width = 10},
                    {.caption = S("13 - Unidade Medida:"), .control = S("edUNIDADE_MEDIDA"), .column = S("UNIDADE_MEDIDA"),
                     .kind = K::fkLookup, .required = true, .label = S("lblUnidadeMedida"), .beside = true, .width = 24},
                    {.caption = S("14 - Red/Acr:"), .control = S("edREDUCAO_ACRESCIMO"), .column = S("REDUCAO_ACRESCIMO"),
                     .required = true, .width = 8},
                    {.caption = S("15 - Valor Unitário (R$):"), .control = S("edVALOR_UNITARIO"),
                     .column = S("VALOR_UNITARIO"), .required = true, .beside = true, .width = 12},
                    {.caption = S("16 - Total (R$):"), .control = S("edVALOR_TOTAL"), .column = S("VALOR_TOTAL"),
                     .required = true, .beside = true, .width = 12},
                    {.caption = S("17 - Reg. Anvisa:"), .control = S("edREGISTRO_ANVISA"), .column = S("REGISTRO_ANVISA"),
                     .width = 15},
                    {.caption = S("18 - Cod. Fabric.:"), .control = S("edCOD_REF_FABRICANTE"),
                     .column = S("COD_REF_FABRICANTE"), .beside = true, .width = 20},
                    {.caption = S("19 - Autoz. Funciona.:"), .control = S("edAUTORIZACAO_FUNCIONAMENTO"),
                     .column = S("AUTORIZACAO_FUNCIONAMENTO"), .beside = true, .width = 20},
                    {.caption = S("Centro Consumo:"), .control = S("edCENTRO_CONSUMO"), .column = S("CENTRO_CONSUMO"),
                     .kind = K::fkLookup, .width = 30},
                    {.caption = S("Item Vinculado:"), .control = S("edITEM_VINCULADO"), .column = S("ITEM_VINCULADO"),
                     .beside = true, .width = 6}}},
    };
}
} // namespace

TfrmItemGuiaDespesaCRUDView::TfrmItemGuiaDespesaCRUDView(QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(S("Cadastro de Itens de Guia: DESPESAS"), S("frmItemGuiaDespesaCRUDView"), Secoes(), parent)
{
}

// Passes an empty guide type to the base, so FTipo_Guia stays empty on expense lines and no check
// here depends on it.
TfrmGuiaItemDespesaCRUDPresenter::TfrmGuiaItemDespesaCRUDPresenter(int aID_GUIA)
    : TfrmGuiaItemBaseCRUDPresenter(aID_GUIA, QString(), std::make_unique<TdmGuiaItemDespesas>(),
                                    std::make_unique<TfrmItemGuiaDespesaCRUDView>()),
      FTipoDespesaModel(std::make_unique<TdmInternalTipoDespesa>()),
      FUnidadeMedida(std::make_unique<TdmInternalUnidadeMedida>()),
      FTabelaProcedimentoModel(std::make_unique<TdmInternalTabelaProcedimento>()),
      FCentroConsumoModel(std::make_unique<TdmInternalCentroConsumo>())
{
    // The lists are opened before Lookup hands their datasets to the view. The presenter keeps the
    // four models as members because the view receives only a pointer to each dataset.
    FTipoDespesaModel->OpenComboBox(false);
    FUnidadeMedida->OpenComboBox(false);
    FCentroConsumoModel->OpenComboBox(false);
    FTabelaProcedimentoModel->OpenComboBox(false, false);
    // The third argument is the key column and the fourth the columns shown, separated by
    // semicolons; here the user sees code and description together.
    Lookup(S("edTIPO_DESPESA"), FTipoDespesaModel->DataSet(), S("Codigo"), S("Codigo;Descricao"));
    Lookup(S("edUNIDADE_MEDIDA"), FUnidadeMedida->DataSet());
    Lookup(S("edCENTRO_CONSUMO"), FCentroConsumoModel->DataSet(), S("Codigo"), S("Codigo;Descricao"));
    // This dataset's columns are given in upper case, unlike the Codigo and Descricao defaults of
    // Lookup, so both names are spelled out.
    Lookup(S("edPROCEDIMENTO_TABELA"), FTabelaProcedimentoModel->DataSet(), S("CODIGO"), S("CODIGO;DESCRICAO"));

    TdmGuiaItemDespesas &m = Despesa();
    // Turns a check method into a callable without arguments. Capturing m by reference refers to
    // the model object itself, not to the local name, so the callables remain usable after the
    // constructor returns, as long as the model lives.
    auto c = [&m](QString (TdmGuiaItemDespesas::*check)()) { return [&m, check] { return (m.*check)(); }; };
    using D = TdmGuiaItemDespesas;
    const TCheckGuia horaIni{S("edHORA_INI"), S("lblHORA_INICIAL"), [this, &m] {
                                 // An empty end hour takes the start hour before the check runs:
                                 // with 08:00 typed and no end, both become 08:00. An end hour
                                 // already given, such as 09:30, is left alone.
                                 if (!Campo(S("HORA_INI")).IsNull() && Campo(S("HORA_FIM")).IsNull())
                                     Campo(S("HORA_FIM")).SetValue(Campo(S("HORA_INI")).Value());
                                 return m.CheckHORA_INI();
                             }};
    const TCheckGuia quantidade{S("edQUANTIDADE_EXECUTADA"), S("lblQUANTIDADE_EXECUTADA"), [this, &m] {
                                    const QString msg = m.CheckQUANTIDADE_EXECUTADA();
                                    // The total is recomputed even when the quantity has an error
                                    // message, so it follows what is on the line: 3 x 12.50 gives
                                    // 37.50.
                                    CalculaTotal(S("QUANTIDADE"));
                                    return msg;
                                }};
    const TCheckGuia unitario{S("edVALOR_UNITARIO"), S("lblVALOR_UNITARIO"), [this, &m] {
                                  const QString msg = m.CheckVALOR_UNITARIO();
                                  CalculaTotal(S("QUANTIDADE"));
                                  // The returned message belongs to the unit value's label only.
                                  // The total has just changed too, so its own label is refreshed
                                  // here; otherwise it could keep a message about the previous
                                  // total.
                                  View().ReportError(View().FindLabel(S("lblVALOR_TOTAL")), m.CheckVALOR_TOTAL());
                                  return msg;
                              }};
    // Order matters where a check writes to the line. horaIni stands before the end hour check,
    // and quantidade and unitario before the VALOR_TOTAL check, so a pass in list order tests the
    // filled hour and the recomputed total.
    const QList<TCheckGuia> todas{
        {S("edSEQUENCIA"), S("lblSEQUENCIA"), c(&D::CheckSEQUENCIA)},
        {S("edPROCEDIMENTO_CODIGO"), S("lblPROCEDIMENTO_CODIGO"), c(&D::CheckProcedimento)},
        {S("edDATA"), S("lblDATA"), c(&D::CheckDATA)},
        horaIni,
        {S("edHORA_FIM"), S("lblHORA_FINAL"), c(&D::CheckHORA_FIM)},
        quantidade,
        {S("edTIPO_DESPESA"), S("lblTIPO_DESPESA"), c(&D::CheckTIPO_DESPESA)},
        {S("edREDUCAO_ACRESCIMO"), S("lblREDUCAO_ACRESCIMO"), c(&D::CheckREDUCAO_ACRESCIMO)},
        unitario,
        {S("edVALOR_TOTAL"), S("lblVALOR_TOTAL"), c(&D::CheckVALOR_TOTAL)},
        {S("edUNIDADE_MEDIDA"), S("lblUnidadeMedida"), c(&D::CheckUNIDADE_MEDIDA)},
        {S("edCENTRO_CONSUMO"), S("lblCENTRO_CONSUMO"), c(&D::CheckCENTRO_CONSUMO)},
    };
    // Both lists hold the same checks, so a check added to todas takes part in both.
    FAoSair = todas;
    FCompleto = todas;
}

// Defined here, where the lookup models are complete types; the header only forward-declares them,
// and unique_ptr needs the full type to delete.
TfrmGuiaItemDespesaCRUDPresenter::~TfrmGuiaItemDespesaCRUDPresenter() = default;

TdmGuiaItemDespesas &TfrmGuiaItemDespesaCRUDPresenter::Despesa() const
{
    // Valid because the constructor always creates a TdmGuiaItemDespesas for the base.
    return static_cast<TdmGuiaItemDespesas &>(Model());
}

void TfrmGuiaItemDespesaCRUDPresenter::BindExtra()
{
    // Here a typed letter opens the finder too, searching for it.
    View().SetFinder(S("edPROCEDIMENTO_CODIGO"), &ChamaFindProcedimento);
    // Expense lines have no access route or technique, so both column names go in empty and the
    // earlier value is searched by table and procedure code.
    View().SetEnterHandler(S("edVALOR_UNITARIO"),
                           [this] { PrefillValor(S("edVALOR_UNITARIO"), S("VALOR_UNITARIO"), QString(), QString()); });
}
