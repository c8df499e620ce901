/*
 * Declares the writer of a cancellation body and the factory that creates it. The 320 and 400
 * variants share one AsXML() and differ in the rule number passed to the constructor. A caller
 * obtains a writer from the factory, sets the model and then calls AsXML().
 */
#pragma once
// The body of a cancellation request (ct_guiaCancelamento): its guides, or
// from 4.00.00 on a whole lot.

#include "tiss/model/uSolicitacaoCancelaGuia.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"
#include "tiss/writers/uGuiaCancelamentoListXmlWriter.h"

class TAbstractSolicitacaoCancelaGuiaXmlWriter : public TAbstractXmlWriter<TSolicitacaoCancelaGuia> {
public:
    TAbstractSolicitacaoCancelaGuiaXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetSolicitacaoCancelaGuia(const TSolicitacaoCancelaGuia *aModel) { SetModel(aModel); }
    QString AsXML() override;

protected:
    // Both part writers are created once in the constructor, from the message's context, and
    // belong to this writer.
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
    std::unique_ptr<TAbstractGuiaCancelamentoListXmlWriter> FGuiaCancelamentoListXmlWriter;
};

using TSolicitacaoCancelaGuiaXmlWriter = TXmlWriterVersao<TAbstractSolicitacaoCancelaGuiaXmlWriter, 320>;
using TSolicitacaoCancelaGuiaXmlWriter400 = TXmlWriterVersao<TAbstractSolicitacaoCancelaGuiaXmlWriter, 400>;

struct TSolicitacaoCancelaGuiaXmlWriterFactory {
    static std::unique_ptr<TAbstractSolicitacaoCancelaGuiaXmlWriter> NewSolicitacaoCancelaGuiaXmlWriter(
        const TStrategyContext &aContext);
    // Shortcut that creates the writer and gives it the model in one call.
    static std::unique_ptr<TAbstractSolicitacaoCancelaGuiaXmlWriter> NewSolicitacaoCancelaGuiaXmlWriter(
        const TStrategyContext &aContext, const TSolicitacaoCancelaGuia *aModel)
    {
        return ComModelo(NewSolicitacaoCancelaGuiaXmlWriter(aContext), aModel);
    }
};
