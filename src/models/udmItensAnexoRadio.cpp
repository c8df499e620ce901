/*
 * Fits the shared annex item base to radiotherapy procedures by passing it their codes and key
 * column, and adds two checks; the date check answers an empty text once DATA is filled.
 */
#include "models/udmItensAnexoRadio.h"

using namespace AnexoUtil;

TdmItensAnexoRadio::TdmItensAnexoRadio(QObject *parent)
    : TdmItensAnexoBase(QStringLiteral("RAD"), QStringLiteral("IR"), QStringLiteral("CODIGO"), parent)
{
}

QString TdmItensAnexoRadio::CheckQuantidade()
{
    return RecusaDaMensagem(u"anexoSolicitacaoRadio", u"procedimentosComplementares/procedimentoComplementar", u"quantidade",
                            QStringLiteral("QUANTIDADE"));
}

QString TdmItensAnexoRadio::CheckDataProvavel()
{
    return DataVazia(*this, QStringLiteral("DATA")) ? QStringLiteral("Data Provável é obrigatório") : QString();
}
