/*
 * Declares the edit form of a procedure line and adapts it to the guide type. Secoes() gives the
 * base class the named panels; the constructor then adds the team page and its heading above the
 * page control. When the form is shown, FormShow() reads FTipo_Guia, shows or hides the team
 * parts, adjusts the controls for that type and hands over to the base class. The type must
 * therefore be set before the form is shown.
 */
#include "screens/guides/ufrmItemGuiaProcedimentoCRUDView.h"

#include "ui/uRegistroTelas.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

static const TRegistroTela<TfrmItemGuiaProcedimentoCRUDView> registro("TfrmItemGuiaProcedimentoCRUDView");

namespace {
using K = TFieldKind;
QString S(const char *t) { return QString::fromUtf8(t); }

// The sections carry names because code looks them up: FormShow() finds "pnlEquipe" by that text,
// so renaming it here alone would stop it from being hidden. That section holds access route,
// technique and the value fields, which therefore appear and disappear with the team.
QList<TSectionDecl> Secoes()
{
    return {
        {.fields = {{.caption = S("Guia:"), .control = S("edID_GUIA"), .column = S("ID_GUIA"), .width = 10, .readOnly = true},
                    {.caption = S("Item Guia:"), .control = S("edID_GUIA_ITEM"), .column = S("ID_GUIA_ITEM"),
                     .beside = true, .width = 10, .readOnly = true}},
         .name = S("pnl4")},
        {.fields = {{.caption = S("Sequência:"), .control = S("edSEQUENCIA"), .column = S("SEQUENCIA"), .required = true,
                     .width = 6},
                    {.caption = S("Tabela:"), .control = S("edPROCEDIMENTO_TABELA"), .column = S("PROCEDIMENTO_TABELA"), .kind = K::fkLookup,
                     .required = true, .width = 30},
                    {.caption = S("Procedimento:"), .control = S("edPROCEDIMENTO_CODIGO"), .column = S("PROCEDIMENTO_CODIGO"),
                     .required = true, .finder = true, .beside = true, .width = 12},
                    {.control = S("edDescProcedimento"), .column = S("DESCRICAO"), .kind = K::fkDisplay,
                     .source = S("dsProcedimento"), .beside = true, .width = 40},
                    {.caption = S("Quantidade:"), .control = S("edQUANTIDADE"), .column = S("QUANTIDADE"), .required = true,
                     .width = 10}},
         .name = S("pnl2")},
        {.fields = {{.caption = S("Data Execução"), .control = S("edDATA"), .column = S("DATA"), .required = true, .width = 12},
                    {.caption = S("Hora Inicial"), .control = S("edHORA_INI"), .column = S("HORA_INI"),
                     .label = S("lblHORA_INICIAL"), .beside = true, .width = 8},
                    {.caption = S("Hora Final"), .control = S("edHORA_FIM"), .column = S("HORA_FIM"),
                     .label = S("lblHORA_FINAL"), .beside = true, .width = 8}},
         .name = S("pnl1")},
        {.fields = {{.caption = S("Via de Acesso:"), .control = S("edVIA_ACESSO"), .column = S("VIA_ACESSO"),
                     .kind = K::fkLookup, .width = 24},
                    {.caption = S("Técnica. Utilizada:"), .control = S("edTECNICA_UTILIZADA"),
                     .column = S("TECNICA_UTILIZADA"), .kind = K::fkLookup, .beside = true, .width = 24},
                    {.caption = S("Valor:"), .control = S("edVALOR_UNITARIO"), .column = S("VALOR_UNITARIO"),
                     .required = true, .width = 12},
                    {.caption = S("Red/Acr (%):"), .control = S("edREDUCAO_ACRESCIMO"), .column = S("REDUCAO_ACRESCIMO"),
                     .required = true, .beside = true, .width = 8},
                    {.caption = S("Total:"), .control = S("edVALOR_TOTAL"), .column = S("VALOR_TOTAL"), .required = true,
                     .beside = true, .width = 12}},
         .name = S("pnlEquipe")},
    };
}
} // namespace

TfrmItemGuiaProcedimentoCRUDView::TfrmItemGuiaProcedimentoCRUDView(QWidget *parent)
    : TfrmGuiaItemBaseCRUDView(S("Cadastro de Itens de Guia: PROCEDIMENTOS"), S("frmItemGuiaProcedimentoCRUDView"),
                               Secoes(), parent)
{
    // The page is created first, since the heading below takes it as its buddy and is placed
    // relative to PageControl1.
    tbsEquipe = TabSheet(S("Equipe"));
    tbsEquipe->setObjectName(S("tbsEquipe"));
    PageControl1->setObjectName(S("PageControlEquipe"));
    lblITENS = new QLabel(S("Equipe"), PageControl1->parentWidget());
    lblITENS->setObjectName(S("lblITENS"));
    lblITENS->setBuddy(tbsEquipe);
    // Routes the heading's events through this object's eventFilter().
    lblITENS->installEventFilter(this);
    // Inserting at the page control's own index pushes the control down one place: if it stood at
    // 3, the heading takes 3 and the control moves to 4.
    ContentLayout()->insertWidget(ContentLayout()->indexOf(PageControl1), lblITENS);
}

// Blanks around the code are ignored but case counts: "SP " gives true, "sp" and "CS" give false.
// Being static, it can be asked without a form.
bool TfrmItemGuiaProcedimentoCRUDView::TemEquipe(const QString &Tipo_Guia)
{
    const QString t = Tipo_Guia.trimmed();
    return t == u"SP" || t == u"HI" || t == u"RI";
}

void TfrmItemGuiaProcedimentoCRUDView::FormShow()
{
    const QString tipo = FTipo_Guia.trimmed();
    const bool equipe = TemEquipe(tipo);
    // The panel is searched by name and may be null, hence the test before use; the heading and
    // the page control are members set in the constructor.
    for (QWidget *w : {findChild<QWidget *>(S("pnlEquipe")), static_cast<QWidget *>(lblITENS),
                       static_cast<QWidget *>(PageControl1)})
        if (w) w->setVisible(equipe);
    // Turns control names into widgets. The names must match the .control texts in Secoes(), which
    // the compiler cannot check.
    auto controles = [this](std::initializer_list<const char *> nomes) {
        QList<QWidget *> r;
        for (const char *n : nomes) r << Control(S(n));
        return r;
    };
    // The three branches are the team types, the requests "A" and "SI", and everything else. A new
    // type code falls into the last branch unless it is added to TemEquipe() or to the request
    // test.
    if (equipe) {
        AjustaEditsLookups(controles({"edID_GUIA", "edID_GUIA_ITEM", "edHORA_INI", "edHORA_FIM"}),
                           controles({"edVIA_ACESSO", "edTECNICA_UTILIZADA"}));
    } else if (tipo == u"A" || tipo == u"SI") {
        // Requests carry no execution data and no values.
        HabilitaControles(controles({"edDATA", "edHORA_INI", "edHORA_FIM", "edVIA_ACESSO", "edTECNICA_UTILIZADA",
                                     "edVALOR_UNITARIO", "edVALOR_TOTAL", "edREDUCAO_ACRESCIMO"}),
                          false);
    } else {
        // Compared with the team types, this list also takes the date, the procedure code, the
        // quantity and the value fields. For "CS", for example, edDATA is passed here, while for
        // "SP" it is left out.
        AjustaEditsLookups(controles({"edID_GUIA", "edID_GUIA_ITEM", "edDATA", "edHORA_INI", "edHORA_FIM", "edPROCEDIMENTO_CODIGO", "edQUANTIDADE",
                                      "edVALOR_UNITARIO", "edVALOR_TOTAL", "edREDUCAO_ACRESCIMO"}),
                           controles({"edVIA_ACESSO", "edTECNICA_UTILIZADA"}));
    }
    // The base class runs last, after visibility and control states have been set for the type.
    TfrmGuiaItemBaseCRUDView::FormShow();
}
