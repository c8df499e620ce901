/*
 * Declares the writer of an analysis statement request and its factory. The model type is shared
 * with the payment statement request, but this writer reads the protocols and not the payment
 * period. There is one variant, with rule number 320, and the caller owns the writer it receives.
 */
#pragma once
// The body of an account-analysis statement request (demonstrativoAnalise
// of ct_demonstrativoSolicitacao).

#include "tiss/model/uSolicitacaoDemonstrativoRetorno.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"

class TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter : public TAbstractXmlWriter<TSolicitacaoDemonstrativoRetorno> {
public:
    TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetSolicitacaoDemonstrativoRetorno(const TSolicitacaoDemonstrativoRetorno *aModel) { SetModel(aModel); }
    QString AsXML() override;

protected:
    // Writes the content of dadosPrestador; built from the context, so its form follows the
    // message's version and not the fixed 320.
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
};

using TSolicitacaoDemonstrativoAnaliseXmlWriter = TXmlWriterVersao<TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter, 320>;

struct TSolicitacaoDemonstrativoAnaliseXmlWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter> NewSolicitacaoDemonstrativoAnaliseXmlWriter(
        const TStrategyContext &aContext);
    // Overload for callers that already have the model and can call AsXML() at once.
    static std::unique_ptr<TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter> NewSolicitacaoDemonstrativoAnaliseXmlWriter(
        const TStrategyContext &aContext, const TSolicitacaoDemonstrativoRetorno *aModel)
    {
        return ComModelo(NewSolicitacaoDemonstrativoAnaliseXmlWriter(aContext), aModel);
    }
};
