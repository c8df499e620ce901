/*
 * Lets the user pick an insurer and a TISS version, then hands both numbers to TrocaVersaoGuias
 * and closes. The constructor builds the controls first and fills the two lists last, through the
 * helpers shared with the lot windows. The click handler relies on what those helpers leave
 * selected: no insurer, and the last version listed.
 */
#include "exchange/ui/frmMNTP_TROCA_VERSAO_GUIAS.h"

#include "core/uGlobal.h"
#include "exchange/uTrocaVersaoGuias.h"
#include "exchange/ui/uFiltroLotes.h"
#include "platform/Notify.h"
#include "ui/uRegistroTelas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

static const TRegistroTela<TfrmMNT_TROCA_VERSAO_GUIAS> registro("TfrmMNT_TROCA_VERSAO_GUIAS");

TfrmMNT_TROCA_VERSAO_GUIAS::TfrmMNT_TROCA_VERSAO_GUIAS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMNT_TROCA_VERSAO_GUIAS"));
    setWindowTitle(QStringLiteral("Trocar Versão de Guias"));
    auto *lbl3 = new QLabel(QStringLiteral("Operadora:"), this);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    edOperadoras = new QComboBox(this);
    edOperadoras->setObjectName(QStringLiteral("edOperadoras"));
    edOperadoras->setMaxVisibleItems(10);
    edOperadoras->setMinimumWidth(320);
    auto *lbl4 = new QLabel(QStringLiteral("Versão:"), this);
    lbl4->setObjectName(QStringLiteral("lbl4"));
    cbVersaoTiss = new QComboBox(this);
    cbVersaoTiss->setObjectName(QStringLiteral("cbVersaoTiss"));
    cbVersaoTiss->setEditable(false);
    btnExecutar = new QPushButton(QStringLiteral("Executar"), this);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmMNT_TROCA_VERSAO_GUIAS::btnExecutarClick);
    auto *layout = new QGridLayout(this);
    layout->addWidget(lbl3, 0, 0);
    layout->addWidget(edOperadoras, 0, 1);
    layout->addWidget(lbl4, 1, 0);
    layout->addWidget(cbVersaoTiss, 1, 1);
    layout->addWidget(btnExecutar, 2, 1, Qt::AlignRight);

    PreencheOperadorasNaoEnviadas(edOperadoras);
    PreencheVersoesTiss(cbVersaoTiss);
}

void TfrmMNT_TROCA_VERSAO_GUIAS::btnExecutarClick()
{
    // The text is empty only when no version is selected, as when the version table had no rows.
    // The window then stays open and nothing is changed.
    if (cbVersaoTiss->currentText().isEmpty()) {
        Notify::warning(AppTitle(), QStringLiteral("Escolha a Versão TISS"));
        return;
    }
    // With no insurer chosen the index is -1 and 0 is passed; a chosen row passes the number
    // stored as its data.
    const int operadora = edOperadoras->currentIndex() >= 0 ? edOperadoras->currentData().toInt() : 0;
    // accept() is reached only if this call returns, so an exception leaves the window open.
    TrocaVersaoGuias(operadora, cbVersaoTiss->currentData().toInt());
    accept();
}
