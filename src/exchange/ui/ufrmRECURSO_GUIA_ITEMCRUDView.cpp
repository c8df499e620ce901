/*
 * Declares the fields of the medical and dental item screens. Both are put together from the same
 * two building blocks, the procedure line and the justification panel, with each kind's own fields
 * around them. A field reads the item's record unless it names another source: dsProcedimento for
 * the description, dsCadastro2 for the defence. The item presenter binds both sources, so these
 * names must agree with it.
 */
#include "exchange/ui/ufrmRECURSO_GUIA_ITEMCRUDView.h"

#include "models/udmRECURSO_DEFESA.h"
#include "ui/uRegistroTelas.h"

// Static objects, so each screen is registered under its class name when the program starts.
static const TRegistroTela<TfrmRECURSO_GUIA_ITEMCRUDView> registro("TfrmRECURSO_GUIA_ITEMCRUDView");
static const TRegistroTela<TfrmRECURSO_GUIA_ITEM_ODONTOCRUDView> registroOdonto("TfrmRECURSO_GUIA_ITEM_ODONTOCRUDView");

namespace {
using K = TFieldKind;
QString S(const char *t) { return QString::fromUtf8(t); }

// The procedure line: its table, code and description.
QList<TFieldDecl> Procedimento()
{
    // The control edPROC_CODIGO does not follow its column's name: F4 and the checks use the
    // control name, while reading and writing the value uses PROCEDIMENTO_CODIGO. The label is
    // named explicitly because the checks report to lblProcedimento. The description has no
    // caption and is for display only.
    return {{.caption = S("Tabela:"), .control = S("edPROCEDIMENTO_TABELA"), .column = S("PROCEDIMENTO_TABELA"),
             .kind = K::fkLookup, .required = true, .width = 18},
            {.caption = S("Procedimento:"), .control = S("edPROC_CODIGO"), .column = S("PROCEDIMENTO_CODIGO"), .required = true,
             .finder = true, .label = S("lblProcedimento"), .beside = true, .width = 12},
            {.control = S("edDescProcedimento"), .column = S("DESCRICAO"), .kind = K::fkDisplay, .source = S("dsProcedimento"),
             .beside = true}};
}

// Both fields write to the defence's dataset, not to the item's. The presenters' checks on
// edTIPO_GLOSA and edJUSTIFICATIVA depend on these control names.
TSectionDecl Justificativa()
{
    return {.caption = S(" Justificativa"),
            .fields = {{.caption = S("Código Glosa:"), .control = S("edTIPO_GLOSA"), .column = S("TIPO_GLOSA"), .kind = K::fkLookup,
                        .required = true, .source = S("dsCadastro2"), .width = 60},
                       {.caption = S("Justificativa:"), .control = S("edJUSTIFICATIVA"), .column = S("JUSTIFICATIVA"),
                        .required = true, .source = S("dsCadastro2"), .width = 60}},
            .name = S("pnlJustificativaItem")};
}

// The medical item has a period, of which only the first date is marked required, and a degree of
// participation.
QList<TSectionDecl> Medico()
{
    QList<TFieldDecl> campos{
        {.caption = S("Data Realização:"), .control = S("edDATA_INI"), .column = S("DATA_INI"), .required = true, .width = 12},
        {.caption = S("Data Final período:"), .control = S("edDATA_FIM"), .column = S("DATA_FIM"), .beside = true, .width = 12}};
    // Fields follow the order of this list, so the shared procedure line is appended between the
    // dates and the remaining fields.
    campos += Procedimento();
    campos += {{.caption = S("Grau de Participação:"), .control = S("edGRAU_PARTICIPACAO"), .column = S("GRAU_PARTICIPACAO"),
                .kind = K::fkLookup, .label = S("lblGrau_Participacao"), .width = 30},
               {.caption = S("Valor Recursado:"), .control = S("edVALOR_RECUSADO"), .column = S("VALOR_RECUSADO"), .required = true,
                .width = 14}};
    return {{.caption = S(" Dados do Procedimento"), .fields = campos, .name = S("pnlProcedimento")}, Justificativa()};
}

// The dental item has a single date, and instead of the participation it takes a quantity, a tooth
// or a region, and faces.
QList<TSectionDecl> Odonto()
{
    QList<TFieldDecl> campos{
        {.caption = S("Data Realização:"), .control = S("edDATA_INI"), .column = S("DATA_INI"), .required = true, .width = 12}};
    campos += Procedimento();
    // The tooth and region lists stay empty until the dental presenter loads them through Lista
    // under these control names.
    campos += {{.caption = S("Quantidade:"), .control = S("edQUANTIDADE"), .column = S("QUANTIDADE"), .required = true,
                .label = S("lblQuantidade"), .width = 6},
               {.caption = S("Dente:"), .control = S("edDENTE"), .column = S("DENTE"), .kind = K::fkLookup, .width = 24},
               {.caption = S("ou    Região:"), .control = S("edREGIAO"), .column = S("REGIAO"), .kind = K::fkLookup, .beside = true,
                .width = 24},
               {.caption = S(" Faces:"), .control = S("edFACE"), .column = S("FACE"), .width = 6,
                .hint = S("{O, M, D, V, P, C, L, I}")},
               {.caption = S("Valor Recursado:"), .control = S("edVALOR_RECUSADO"), .column = S("VALOR_RECUSADO"), .required = true,
                .width = 14}};
    return {{.caption = S(" Dados do Procedimento"), .fields = campos, .name = S("pnlProcedimento")}, Justificativa()};
}
} // namespace

// edDATA_INI is the first control, so it must remain in the section list.
TfrmRECURSO_GUIA_ITEMCRUDView::TfrmRECURSO_GUIA_ITEMCRUDView(QWidget *parent)
    : TfrmRecursoCRUDView(S("Cadastro de Recurso do Item da Guia"), S("frmRECURSO_GUIA_ITEMCRUDView"), Medico(), S("edDATA_INI"),
                          parent)
{
}

// Derives from the common record view and not from the medical item screen; the two share only the
// field builders above.
TfrmRECURSO_GUIA_ITEM_ODONTOCRUDView::TfrmRECURSO_GUIA_ITEM_ODONTOCRUDView(QWidget *parent)
    : TfrmRecursoCRUDView(S("Cadastro de Recurso do Procedimento Odontológico"), S("frmRECURSO_GUIA_ITEM_ODONTOCRUDView"), Odonto(),
                          S("edDATA_INI"), parent)
{
}
