/*
 * Builds the dialog on top of the template's find screen: a filter bar with the type combo and the
 * sent box, then the list columns. The combo is left empty and no signal is connected here;
 * whoever owns the view fills it and reacts to changes.
 */
#include "screens/guides/ufrmGuiasOperadoraFindView.h"

#include "ui/uRegistroTelas.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>

static const TRegistroTela<TfrmGuiasOperadoraFindView> registro("TfrmGuiasOperadoraFindView");

TfrmGuiasOperadoraFindView::TfrmGuiasOperadoraFindView(QWidget *parent) : TfrmTemplateFindView(parent)
{
    setObjectName(QStringLiteral("frmGuiasOperadoraFindView"));
    setWindowTitle(QStringLiteral("Consultar Guias Operadora"));
    resize(720, 440);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(0, 0, 0, 0);
    cbTipoGuias = new QComboBox(Panel1);
    cbTipoGuias->setObjectName(QStringLiteral("cbTipoGuias"));
    chkEnviadas = new QCheckBox(QStringLiteral("&Enviadas"), Panel1);
    chkEnviadas->setObjectName(QStringLiteral("chkEnviadas"));
    linha->addWidget(cbTipoGuias);
    linha->addWidget(chkEnviadas);
    linha->addStretch(1);
    // Index 0 puts the filter bar above whatever the template laid out. With a layout that is not
    // a box layout the bar is not inserted and stays an unplaced child of the dialog.
    if (auto *main = qobject_cast<QBoxLayout *>(layout())) main->insertWidget(0, Panel1);

    const Qt::Alignment direita = Qt::AlignRight;
    AddColumn(QStringLiteral("Tipo"), QStringLiteral("TIPO_GUIA"), direita, true, 50);
    AddColumn(QStringLiteral("Nº Prestador"), QStringLiteral("NRO_GUIA_PRESTADOR"), direita, true, 100);
    AddColumn(QStringLiteral("Nº Operadora"), QStringLiteral("NRO_GUIA_OPERADORA"), direita, true, 100);
    AddColumn(QStringLiteral("Beneficiário"), QStringLiteral("BENEFICIARIO"), direita, true, 200);
    AddColumn(QStringLiteral("Prestador"), QStringLiteral("PRESTADOR"), direita, true, 200);
    // This dialog only picks a guide, so the template's insert and edit buttons are hidden.
    btnIncluir->setVisible(false);
    btnAlterar->setVisible(false);
}
