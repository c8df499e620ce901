#pragma once
// The guides of a cancellation request: guiasCancelamento before 4.00.00,
// tipoCancelamentoGuia from 4.00.00 on.

#include "tiss/model/uGuiaCancelamentoList.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractGuiaCancelamentoListXmlWriter : public TAbstractXmlWriter<TGuiaCancelamentoList> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetGuiaCancelamentoList(const TGuiaCancelamentoList *aModel) { SetModel(aModel); }
    // Raises ECampoMensagem naming the guide when a value it needs is missing.
    QString AsXML() override;
};

using TGuiaCancelamentoListXmlWriter = TXmlWriterVersao<TAbstractGuiaCancelamentoListXmlWriter, 320>;
using TGuiaCancelamentoListXmlWriter400 = TXmlWriterVersao<TAbstractGuiaCancelamentoListXmlWriter, 400>;

struct TGuiaCancelamentoListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaCancelamentoListXmlWriter> NewGuiaCancelamentoListXmlWriter(
        const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractGuiaCancelamentoListXmlWriter> NewGuiaCancelamentoListXmlWriter(
        const TStrategyContext &aContext, const TGuiaCancelamentoList *aModel)
    {
        return ComModelo(NewGuiaCancelamentoListXmlWriter(aContext), aModel);
    }
};
