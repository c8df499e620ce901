/*
 * Declares the writer of an authorisation status request and the factory that picks its 320 or 400
 * variant. The writer holds two part writers, for beneficiary and provider, created together with
 * it and kept for its whole life. The model has to be set before AsXML(), which reads everything
 * from it.
 */
#pragma once
// The body of an authorisation status request (ct_autorizacaoSolicitaStatus).

#include "tiss/model/uSolicitacaoStatusAutorizacao.h"
#include "tiss/writers/uBeneficiarioXmlWriter.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"

class TAbstractSolicitacaoStatusAutorizacaoXMLWriter : public TAbstractXmlWriter<TSolicitacaoStatusAutorizacao> {
public:
    // The context goes to the base class and to both part writers; aVersaoRegras goes to the base
    // class alone.
    TAbstractSolicitacaoStatusAutorizacaoXMLWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetSolicitacaoStatusAutorizacao(const TSolicitacaoStatusAutorizacao *aModel) { SetModel(aModel); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
};

// The same text on both sides of 4.00.00; the parts follow the message's version.
using TSolicitacaoStatusAutorizacaoXMLWriter320 = TXmlWriterVersao<TAbstractSolicitacaoStatusAutorizacaoXMLWriter, 320>;
using TSolicitacaoStatusAutorizacaoXMLWriter400 = TXmlWriterVersao<TAbstractSolicitacaoStatusAutorizacaoXMLWriter, 400>;

struct TSolicitacaoStatusAutorizacaoXMLWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoStatusAutorizacaoXMLWriter> NewSolicitacaoStatusAutorizacaoXMLWriter(
        const TStrategyContext &aContext);
    // Picks the variant as the other overload does, then sets the model on it.
    static std::unique_ptr<TAbstractSolicitacaoStatusAutorizacaoXMLWriter> NewSolicitacaoStatusAutorizacaoXMLWriter(
        const TStrategyContext &aContext, const TSolicitacaoStatusAutorizacao *aModel)
    {
        return ComModelo(NewSolicitacaoStatusAutorizacaoXMLWriter(aContext), aModel);
    }
};
