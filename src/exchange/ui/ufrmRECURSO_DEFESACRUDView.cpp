/*
 * Declares the defence screen as data, one section with a glosa code lookup and a justification,
 * and hands it to the shared form with edTIPO_GLOSA named separately; the static registro object
 * ties the class to its name during static initialisation.
 */
#include "exchange/ui/ufrmRECURSO_DEFESACRUDView.h"

#include "models/udmRECURSO_DEFESA.h"
#include "ui/uRegistroTelas.h"

static const TRegistroTela<TfrmRECURSO_DEFESACRUDView> registro("TfrmRECURSO_DEFESACRUDView");

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

QList<TSectionDecl> Secoes()
{
    return {{.fields = {{.caption = S("Cód. Glosa:"), .control = S("edTIPO_GLOSA"), .column = S("TIPO_GLOSA"),
                         .kind = TFieldKind::fkLookup, .required = true, .width = 60},
                        {.caption = S("Justificativa:"), .control = S("edJUSTIFICATIVA"), .column = S("JUSTIFICATIVA"),
                         .required = true, .width = 60}},
             .name = S("pnlDefesa")}};
}
} // namespace

TfrmRECURSO_DEFESACRUDView::TfrmRECURSO_DEFESACRUDView(QWidget *parent)
    : TfrmRecursoCRUDView(S("Cadastro de Recurso: "), S("frmRECURSO_DEFESACRUDView"), Secoes(), S("edTIPO_GLOSA"), parent)
{
}
