/*
 * Binds a decoder to a parsed message and rebuilds its strategy context from that message.
 */
#include "tiss/readers/uBaseDecoder.h"

#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uIdentificadorMensagem.h"

void TMensagemTissBaseDecoder::setXmlDocument(const TDocumentoTISS &Value)
{
    FXmlDocument = &Value;
    FNameSpace = TIdentificadorMensagem::RootNameSpace(Value);
    // Saved first because the assignment below replaces the whole context, which would drop both
    // choices of the caller.
    const bool somenteLayout = FStrategyContext.FSomenteLayout;
    const bool itensNoDocumento = FStrategyContext.FItensNoDocumento;
    FStrategyContext = TIdentificadorMensagem::StrategyContext(Value);
    FStrategyContext.FLeituraUnica = Value.LeituraUnica();
    FStrategyContext.FSomenteLayout = somenteLayout;
    FStrategyContext.FItensNoDocumento = itensNoDocumento;
}
