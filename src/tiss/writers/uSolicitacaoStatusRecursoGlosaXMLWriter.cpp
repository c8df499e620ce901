/*
 * Writes the body of an appeal status request by handing its buffer, provider writer and protocol
 * number to the shared ProtocoloSolicitacaoStatusXML.
 */
#include "tiss/writers/uSolicitacaoStatusRecursoGlosaXMLWriter.h"

TAbstractSolicitacaoStatusRecursoGlosaXMLWriter::TAbstractSolicitacaoStatusRecursoGlosaXMLWriter(
    const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FPrestadorXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext))
{
}

QString TAbstractSolicitacaoStatusRecursoGlosaXMLWriter::AsXML()
{
    // The shared function receives FXML itself, so the buffer is emptied first to keep an earlier
    // result out of the new text.
    FXML.Clear();
    ProtocoloSolicitacaoStatusXML(FXML, *FPrestadorXmlWriter, M().Prestador, M().NumeroProtocolo, FContext.FVersao);
    return FXML.XML;
}

std::unique_ptr<TAbstractSolicitacaoStatusRecursoGlosaXMLWriter>
TSolicitacaoStatusRecursoGlosaXMLWriterFactory::NewSolicitacaoStatusRecursoGlosaXMLWriter(const TStrategyContext &aContext)
{
    return std::make_unique<TSolicitacaoStatusRecursoGlosaXMLWriter320>(aContext);
}
