/*
 * Writes each item of the list as one ans:procedimentoExecutado, in list order, using a single
 * item writer for all of them. That writer is created from the context, so the context version
 * decides the item layout.
 */
#include "tiss/writers/uProcedimentosExecutadosXmlWriter.h"

TAbstractProcedimentosExecutadosXmlWriter::TAbstractProcedimentosExecutadosXmlWriter(const TStrategyContext &aContext,
                                                                                     int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FItemGuiaEquipeXmlWriter(TItemGuiaEquipeXmlWriterFactory::NewItemGuiaEquipeXmlWriter(aContext))
{
}

QString TAbstractProcedimentosExecutadosXmlWriter::AsXML()
{
    for (const TItemGuiaEquipe *item : M())
        FXML.TagXML(QStringLiteral("ans:procedimentoExecutado"), TextoDe(*FItemGuiaEquipeXmlWriter, *item), true);
    return FXML.XML;
}
