/*
 * Declares the writer of a protocol status request and, apart from it, the function that produces
 * its content. The function takes plain values and a borrowed provider writer, so another request
 * can reuse it without this class or its model.
 */
#pragma once
// The body of a protocol status request (ct_protocoloSolicitacaoStatus),
// which the appeal status request shares.

#include "tiss/model/uStatusProtocolo.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"

// dadosPrestador and numeroProtocolo, checked first (ECampoMensagem).
void ProtocoloSolicitacaoStatusXML(TXMLString &aXML, TAbstractContratadoSolicitanteXmlWriter &aContratado,
                                   const TPrestadorServico &aPrestador, const QString &aProtocolo, int aVersao);

class TAbstractStatusProtocoloXMLWriter : public TAbstractXmlWriter<TStatusProtocolo> {
public:
    TAbstractStatusProtocoloXMLWriter(const TStrategyContext &aContext, int aVersaoRegras);
    // Has to come before AsXML, which reads the provider and the protocol from the model.
    void SetStatusProtocolo(const TStatusProtocolo *aModel) { SetModel(aModel); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
};

using TStatusProtocoloXMLWriter320 = TXmlWriterVersao<TAbstractStatusProtocoloXMLWriter, 320>;

struct TStatusProtocoloXMLWriterFactory {
    static std::unique_ptr<TAbstractStatusProtocoloXMLWriter> NewStatusProtocoloXMLWriter(const TStrategyContext &aContext);
    // Builds on the overload above, so a change in the class it creates reaches both.
    static std::unique_ptr<TAbstractStatusProtocoloXMLWriter> NewStatusProtocoloXMLWriter(const TStrategyContext &aContext,
                                                                                       const TStatusProtocolo *aModel)
    {
        return ComModelo(NewStatusProtocoloXMLWriter(aContext), aModel);
    }
};
