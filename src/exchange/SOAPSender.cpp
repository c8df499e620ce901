/*
 * Turns a TISS message into its SOAP envelope, declared as ISO-8859-1 and freshly hashed, before
 * handing it to the owned transport.
 */
#include "exchange/SOAPSender.h"

#include "exchange/TissSoapConverter.h"

TSOAPSender::TSOAPSender() : FClient(std::make_unique<TdmWebservices>()) {}

TSOAPSender::~TSOAPSender() = default;

TRespostaHTTP TSOAPSender::Post(const QString &aURL, const QString &ARequest, QIODevice *Destino)
{
    const QString envelope = ConverterTissParaSoap(ARequest, QStringLiteral("ISO-8859-1"), true);
    return FClient->Post(aURL, envelope, Destino);
}
