/*
 * Writes the bodies of two messages built from ready guide markup: the lot, which carries a
 * number, and the procedure request, which does not. The constructors set the message name, and
 * PreencherCorpo wraps GuiasTISS in the elements of its message.
 */
#include "tiss/writers/uLoteGuiasEncoder.h"

TLoteGuiasEncoder::TLoteGuiasEncoder() { FStrategyContext.SetMensagem(QStringLiteral("ENVIO_LOTE_GUIAS")); }

TLoteGuiasEncoder::TLoteGuiasEncoder(const TStrategyContext &StrategyContext) : TGuiasTISSEncoder(StrategyContext)
{
    FStrategyContext.SetMensagem(QStringLiteral("ENVIO_LOTE_GUIAS"));
}

void TLoteGuiasEncoder::PreencherCorpo()
{
    FXML.Append(QStringLiteral("<ans:prestadorParaOperadora><ans:loteGuias>"));
    FXML.TagInteger(QStringLiteral("ans:numeroLote"), NumeroLote, true);
    // Appended with no element around it, unlike the annexes of a lot, so GuiasTISS has to bring
    // its own enclosing element.
    FXML.Append(GuiasTISS);
    FXML.Append(QStringLiteral("</ans:loteGuias></ans:prestadorParaOperadora>"));
}

TSolicitacaoProcedimentosEncoder::TSolicitacaoProcedimentosEncoder()
{
    FStrategyContext.SetMensagem(QStringLiteral("SOLICITACAO_PROCEDIMENTOS"));
}

TSolicitacaoProcedimentosEncoder::TSolicitacaoProcedimentosEncoder(const TStrategyContext &StrategyContext)
    : TGuiasTISSEncoder(StrategyContext)
{
    FStrategyContext.SetMensagem(QStringLiteral("SOLICITACAO_PROCEDIMENTOS"));
}

void TSolicitacaoProcedimentosEncoder::PreencherCorpo()
{
    FXML.Append(QStringLiteral("<ans:prestadorParaOperadora><ans:solicitacaoProcedimento>"));
    FXML.Append(GuiasTISS);
    // Tags appended as text are not paired by OpenTag and CloseTag, so these must close the
    // opening ones in reverse order.
    FXML.Append(QStringLiteral("</ans:solicitacaoProcedimento></ans:prestadorParaOperadora>"));
}
