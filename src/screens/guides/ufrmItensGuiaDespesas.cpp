/*
 * Builds the list of a guide's expense lines. The constructor gives TfrmBaseItensGuia pairs of
 * heading and dataset field, in the order of the AddColumn calls. The rows come later, from the
 * dataset that a TfrmItensPresenter puts behind the list.
 */
#include "screens/guides/ufrmItensGuiaDespesas.h"

TfrmItensGuiaDespesas::TfrmItensGuiaDespesas(QWidget *aParent) : TfrmBaseItensGuia(aParent)
{
    setObjectName(QStringLiteral("frmItensGuiaDespesas"));
    AddColumn(QStringLiteral("Seq."), QStringLiteral("SEQUENCIA"), Qt::AlignRight);
    AddColumn(QStringLiteral("Despesa"), QStringLiteral("TIPO_DESPESA"), Qt::AlignRight);
    AddColumn(QStringLiteral("Tabela"), QStringLiteral("PROCEDIMENTO_TABELA"));
    AddColumn(QStringLiteral("Código"), QStringLiteral("PROCEDIMENTO_CODIGO"));
    AddColumn(QStringLiteral("Descrição"), QStringLiteral("PROCEDIMENTO_DESCRICAO"));
    AddColumn(QStringLiteral("Qtde"), QStringLiteral("QUANTIDADE"), Qt::AlignRight);
    AddColumn(QStringLiteral("Valor"), QStringLiteral("VALOR_UNITARIO"), Qt::AlignRight);
    AddColumn(QStringLiteral("Total"), QStringLiteral("VALOR_TOTAL"), Qt::AlignRight);
}
