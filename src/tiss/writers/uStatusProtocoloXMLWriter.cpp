/*
 * Writes the provider and protocol number that make up a protocol status request. The shared
 * function does the checks and the tags, and the writer class only supplies its buffer, its
 * provider sub-writer and its model.
 */
#include "tiss/writers/uStatusProtocoloXMLWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

void ProtocoloSolicitacaoStatusXML(TXMLString &aXML, TAbstractContratadoSolicitanteXmlWriter &aContratado,
                                   const TPrestadorServico &aPrestador, const QString &aProtocolo, int aVersao)
{
    // Both checks come before the first tag, so a refusal leaves aXML as it was.
    Exigencias::Contratado(aPrestador, aVersao);
    Exigencias::Texto(aProtocolo, QStringLiteral("o número do protocolo"));
    aXML.TagXML(QStringLiteral("ans:dadosPrestador"), TextoDe(aContratado, aPrestador), true);
    aXML.TagValue(QStringLiteral("ans:numeroProtocolo"), aProtocolo, true);
}

TAbstractStatusProtocoloXMLWriter::TAbstractStatusProtocoloXMLWriter(const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext))
{
}

QString TAbstractStatusProtocoloXMLWriter::AsXML()
{
    // The buffer belongs to the object; without clearing it, a second call would append to the
    // first result.
    FXML.Clear();
    ProtocoloSolicitacaoStatusXML(FXML, *FContratadoSolicitanteXmlWriter, M().Prestador, M().Protocolo, FContext.FVersao);
    return FXML.XML;
}

std::unique_ptr<TAbstractStatusProtocoloXMLWriter>
TStatusProtocoloXMLWriterFactory::NewStatusProtocoloXMLWriter(const TStrategyContext &aContext)
{
    return std::make_unique<TStatusProtocoloXMLWriter320>(aContext);
}
