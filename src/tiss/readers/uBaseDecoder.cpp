#include "tiss/readers/uBaseDecoder.h"

#include "tiss/readers/uIdentificadorMensagem.h"

void TMensagemTissBaseDecoder::setXmlDocument(const TDocumentoTISS &Value)
{
    FXmlDocument = &Value;
    FNameSpace = TIdentificadorMensagem::RootNameSpace(Value);
    FStrategyContext = TIdentificadorMensagem::StrategyContext(Value);
}
