#include "tiss/writers/uOutrasDespesasXmlWriter.h"

TAbstractOutrasDespesasXmlWriter::TAbstractOutrasDespesasXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FItemDespesaXmlWriter(TItemDespesaXmlWriterFactory::NewItemDespesaXmlWriter(aContext))
{
}

QString TAbstractOutrasDespesasXmlWriter::AsXML()
{
    for (const TItemDespesa *d : M()) FXML.TagXML(QStringLiteral("ans:despesa"), TextoDe(*FItemDespesaXmlWriter, *d), true);
    return FXML.XML;
}

std::unique_ptr<TAbstractOutrasDespesasXmlWriter> TOutrasDespesasXmlWriterFactory::NewOutrasDespesasXmlWriter(
    const TStrategyContext &aContext)
{
    if (RegrasTISS::despesasPosterior320(aContext.FVersao)) return std::make_unique<TOutrasDespesasXmlWriter340>(aContext);
    return std::make_unique<TOutrasDespesasXmlWriter320>(aContext);
}
