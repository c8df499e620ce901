/*
 * Builds the four grids that the appeal screens embed: each class sets its window title and object
 * name through the common base constructor, then adds its own columns in the order they appear.
 * Nothing here loads rows; the field names given to AddColumn are the only tie to the dataset that
 * is shown, so they must match its fields.
 */
#include "exchange/ui/ufrmRecursoDefesaListView.h"

namespace {
// fromUtf8 is needed for the accented headings: the "ç" of "Descrição" is two bytes in the literal
// and becomes one character.
QString S(const char *t) { return QString::fromUtf8(t); }

// Shared by the protocol and whole-guide lists, so a column changed here changes in both.
void ColunasDeDefesa(TfrmRecursoDefesaListView &l)
{
    l.AddColumn(S("#"), S("ID_RECURSO_DEFESA"), Qt::AlignHCenter, true, 60);
    l.AddColumn(S("Glosa"), S("TIPO_GLOSA"), Qt::AlignLeft, true, 60);
    l.AddColumn(S("Descrição"), S("DESC_GLOSA"), Qt::AlignLeft, true, 340);
    l.AddColumn(S("Justificativa"), S("JUSTIFICATIVA"), Qt::AlignLeft, true, 340);
}
} // namespace

TfrmRecursoDefesaListView::TfrmRecursoDefesaListView(QWidget *aParent, const QString &Caption, const QString &Name)
    : TfrmBaseItensGuia(aParent)
{
    setObjectName(Name);
    setWindowTitle(Caption);
}

TfrmRecursoDefesaProtocoloListView::TfrmRecursoDefesaProtocoloListView(QWidget *aParent)
    : TfrmRecursoDefesaListView(aParent, S("Recurso Defesa: PROTOCOLO"), S("frmRecursoDefesaProtocoloListView"))
{
    ColunasDeDefesa(*this);
}

TfrmRecursoDefesaGuiaListView::TfrmRecursoDefesaGuiaListView(QWidget *aParent)
    : TfrmRecursoDefesaListView(aParent, S("Recurso Defesa: Guia"), S("frmRecursoDefesaGuiaListView"))
{
    AddColumn(S("#"), S("ID_RECURSO_GUIA"), Qt::AlignHCenter);
    AddColumn(S("Guia Prestador"), S("NRO_GUIA_PRESTADOR"), Qt::AlignLeft, true, 120);
    AddColumn(S("Guia Operadora"), S("NRO_GUIA_OPERADORA"), Qt::AlignLeft, true, 120);
    AddColumn(S("Senha"), S("SENHA"), Qt::AlignLeft, true, 120);
    AddColumn(S("Beneficiário"), S("NOME_BENEFICIARIO"), Qt::AlignLeft, true, 350);
}

TfrmRecursoDefesaGuiaCompletaListView::TfrmRecursoDefesaGuiaCompletaListView(QWidget *aParent)
    : TfrmRecursoDefesaListView(aParent, S("Recurso Defesa: GuiaCompleta"), S("frmRecursoDefesaGuiaCompletaListView"))
{
    ColunasDeDefesa(*this);
}

TfrmRecursoDefesaItensGuiaListView::TfrmRecursoDefesaItensGuiaListView(QWidget *aParent)
    : TfrmRecursoDefesaListView(aParent, S("Recurso Defesa: GuiaCompleta"), S("frmRecursoDefesaItensGuiaListView"))
{
    // Declares its own columns instead of calling ColunasDeDefesa, because a row here also names
    // the procedure and has no DESC_GLOSA column.
    AddColumn(S("#"), S("ID_RECURSO_DEFESA"), Qt::AlignHCenter, true, 50);
    AddColumn(S("Tabela"), S("PROCEDIMENTO_TABELA"), Qt::AlignHCenter, true, 50);
    AddColumn(S("Código"), S("PROCEDIMENTO_CODIGO"), Qt::AlignLeft, true, 100);
    AddColumn(S("Procedimento"), S("DESC_PROCEDIMENTO"), Qt::AlignLeft, true, 200);
    AddColumn(S("Glosa"), S("TIPO_GLOSA"), Qt::AlignHCenter);
    AddColumn(S("Justificativa"), S("JUSTIFICATIVA"), Qt::AlignLeft, true, 300);
}
