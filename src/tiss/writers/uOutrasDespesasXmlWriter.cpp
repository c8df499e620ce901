/*
 * Picks the 320 or 340 form of the expense list writer from the version in the context.
 */
#include "tiss/writers/uOutrasDespesasXmlWriter.h"

std::unique_ptr<TAbstractOutrasDespesasXmlWriter> TOutrasDespesasXmlWriterFactory::NewOutrasDespesasXmlWriter(
    const TStrategyContext &aContext)
{
    if (RegrasTISS::despesasPosterior320(aContext.FVersao)) return std::make_unique<TOutrasDespesasXmlWriter340>(aContext);
    return std::make_unique<TOutrasDespesasXmlWriter320>(aContext);
}
