/*
 * Wraps the text of each consulta guide in ans:guiaConsulta, inside one ans:guiasTISS. A single
 * guide writer, built with the list writer, serves the whole list in order; an empty list still
 * gives the wrapper.
 */
#include "tiss/writers/uGuiaConsultaListXmlWriter.h"

TAbstractGuiaConsultaListXmlWriter::TAbstractGuiaConsultaListXmlWriter(const TStrategyContext &aContext,
                                                                       int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FGuiaConsultaXmlWriter(TGuiaConsultaXmlWriterFactory::NewGuiaConsultaXmlWriter(aContext))
{
}

QString TAbstractGuiaConsultaListXmlWriter::AsXML()
{
    FXML.OpenTag(QStringLiteral("ans:guiasTISS"));
    for (const TGuiaConsulta *g : M())
        FXML.TagXML(QStringLiteral("ans:guiaConsulta"), TextoDe(*FGuiaConsultaXmlWriter, *g), true);
    FXML.CloseTag(QStringLiteral("ans:guiasTISS"));
    return FXML.XML;
}
