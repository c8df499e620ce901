/*
 * Declares the writer of a payment statement request with its factory. It works on the same model
 * as the analysis request, taking the statement type and the period from it instead of the
 * protocols. The single variant carries rule number 320.
 */
#pragma once
// The body of a payment-statement request (demonstrativoPagamento of
// ct_demonstrativoSolicitacao).

#include "tiss/model/uSolicitacaoDemonstrativoRetorno.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"

class TAbstractSolicitacaoDemonstrativoRetornoXmlWriter : public TAbstractXmlWriter<TSolicitacaoDemonstrativoRetorno> {
public:
    TAbstractSolicitacaoDemonstrativoRetornoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetSolicitacaoDemonstrativoRetorno(const TSolicitacaoDemonstrativoRetorno *aModel) { SetModel(aModel); }
    QString AsXML() override;

protected:
    // Owned part writer for the provider; it gets the message's context, so the provider's form
    // can change with the version while the body around it stays the same.
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
};

using TSolicitacaoDemonstrativoPagamentoXmlWriter320 =
    TXmlWriterVersao<TAbstractSolicitacaoDemonstrativoRetornoXmlWriter, 320>;

struct TSolicitacaoDemonstrativoRetornoXmlWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoDemonstrativoRetornoXmlWriter> NewSolicitacaoDemonstrativoRetornoXmlWriter(
        const TStrategyContext &aContext);
    // Creates the writer and sets its model, leaving only AsXML() to be called.
    static std::unique_ptr<TAbstractSolicitacaoDemonstrativoRetornoXmlWriter> NewSolicitacaoDemonstrativoRetornoXmlWriter(
        const TStrategyContext &aContext, const TSolicitacaoDemonstrativoRetorno *aModel)
    {
        return ComModelo(NewSolicitacaoDemonstrativoRetornoXmlWriter(aContext), aModel);
    }
};
