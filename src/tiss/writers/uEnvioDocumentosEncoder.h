#pragma once
// The encoder of ENVIO_DOCUMENTO; the content of ans:envioDocumentos comes ready in Documento.

#include "tiss/writers/uCorpoSolicitacaoEncoder.h"
#include "tiss/writers/uRegrasVersaoTISS.h"

class TEnvioDocumentosEncoder : public TCorpoSolicitacaoEncoder {
public:
    explicit TEnvioDocumentosEncoder(const TStrategyContext &StrategyContext = {})
        : TCorpoSolicitacaoEncoder(StrategyContext, QStringLiteral("ENVIO_DOCUMENTO"), QStringLiteral("envioDocumentos"))
    {
    }
    QString Documento;
    QString &Corpo() override { return Documento; }

protected:
    bool ExisteNaVersao(int v) const override { return RegrasTISS::comEnvioDocumento(v); }
};
