/*
 * Writes the body of an annex message: the lot number, then the ready markup of the annexes inside
 * ans:AnexosGuiasTISS.
 */
#include "tiss/writers/uLoteAnexosEncoder.h"

TLoteAnexosEncoder::TLoteAnexosEncoder() { FStrategyContext.SetMensagem(QStringLiteral("ENVIO_ANEXO")); }

TLoteAnexosEncoder::TLoteAnexosEncoder(const TStrategyContext &StrategyContext) : TMensagemTISSEncoder(StrategyContext)
{
    // Set after the base constructor has run, so this name replaces the message of the context
    // passed in.
    FStrategyContext.SetMensagem(QStringLiteral("ENVIO_ANEXO"));
}

void TLoteAnexosEncoder::PreencherCorpo()
{
    FXML.Append(QStringLiteral("<ans:prestadorParaOperadora><ans:loteAnexos>"));
    FXML.TagInteger(QStringLiteral("ans:numeroLote"), NumeroLote, true);
    FXML.TagXML(QStringLiteral("ans:AnexosGuiasTISS"), AnexosTISS, true);
    FXML.Append(QStringLiteral("</ans:loteAnexos></ans:prestadorParaOperadora>"));
}
