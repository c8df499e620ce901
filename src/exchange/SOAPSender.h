#pragma once
// One TISS message posted to an insurer: its SOAP envelope with the hash
// recomputed, over the transport. A sender lives for one message.

#include "exchange/udmWebservices.h"

#include <memory>

class TSOAPSender {
public:
    TSOAPSender();
    ~TSOAPSender();

    // Converts (raising before anything is sent when the message cannot be
    // converted) and posts; the answer is returned as received (its body
    // written to Destino as it arrives, when given).
    TRespostaHTTP Post(const QString &aURL, const QString &ARequest, QIODevice *Destino = nullptr);

    void SetHeader(const QByteArray &Name, const QByteArray &Value) { FClient->SetHeader(Name, Value); }
    QByteArray GetHeader(const QByteArray &Name) const { return FClient->GetHeader(Name); }
    void SetUserName(const QString &v) { FClient->SetUserName(v); }
    QString UserName() const { return FClient->UserName(); }
    void SetPassword(const QString &v) { FClient->SetPassword(v); }
    TdmWebservices &Client() { return *FClient; }

private:
    std::unique_ptr<TdmWebservices> FClient;
};
