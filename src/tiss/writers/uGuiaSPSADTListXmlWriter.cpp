/*
 * Writes each SP/SADT guide of a list as ans:guiaSP-SADT inside one ans:guiasTISS, in list order.
 * A single guide writer is reused for all of them.
 */
#include "tiss/writers/uGuiaSPSADTListXmlWriter.h"

TAbstractGuiaSPSADTListXmlWriter::TAbstractGuiaSPSADTListXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FGuiaSPSADTXmlWriter(TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(aContext))
{
}

QString TAbstractGuiaSPSADTListXmlWriter::AsXML()
{
    FXML.OpenTag(QStringLiteral("ans:guiasTISS"));
    for (const TGuiaSPSADT *g : M()) FXML.TagXML(QStringLiteral("ans:guiaSP-SADT"), TextoDe(*FGuiaSPSADTXmlWriter, *g), true);
    FXML.CloseTag(QStringLiteral("ans:guiasTISS"));
    return FXML.XML;
}
