/*
 * Declares the writer of an appeal status request and its factory. The class adds little of its
 * own: it holds the provider's writer and passes the model's data to a function shared with other
 * status code. One variant, 320, is created for all versions.
 */
#pragma once
// The body of an appeal status request (ct_protocoloSolicitacaoStatus).

#include "tiss/model/uSolicitacaoStatusRecursoGlosa.h"
#include "tiss/writers/uStatusProtocoloXMLWriter.h"

class TAbstractSolicitacaoStatusRecursoGlosaXMLWriter : public TAbstractXmlWriter<TSolicitacaoStatusRecursoGlosa> {
public:
    TAbstractSolicitacaoStatusRecursoGlosaXMLWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetSolicitacaoStatusRecursoGlosa(const TSolicitacaoStatusRecursoGlosa *aModel) { SetModel(aModel); }
    QString AsXML() override;

protected:
    // Owned here and lent by reference to the shared function during AsXML().
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FPrestadorXmlWriter;
};

using TSolicitacaoStatusRecursoGlosaXMLWriter320 = TXmlWriterVersao<TAbstractSolicitacaoStatusRecursoGlosaXMLWriter, 320>;

struct TSolicitacaoStatusRecursoGlosaXMLWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoStatusRecursoGlosaXMLWriter> NewSolicitacaoStatusRecursoGlosaXMLWriter(
        const TStrategyContext &aContext);
    // For callers with the model at hand: the writer returned already has it set.
    static std::unique_ptr<TAbstractSolicitacaoStatusRecursoGlosaXMLWriter> NewSolicitacaoStatusRecursoGlosaXMLWriter(
        const TStrategyContext &aContext, const TSolicitacaoStatusRecursoGlosa *aModel)
    {
        return ComModelo(NewSolicitacaoStatusRecursoGlosaXMLWriter(aContext), aModel);
    }
};
