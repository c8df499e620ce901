#pragma once
// The guiasTISS of a lot of SP/SADT guides.

#include "tiss/model/uGuiaSPSADTList.h"
#include "tiss/writers/uGuiaSPSADTXmlWriter.h"

class TAbstractGuiaSPSADTListXmlWriter : public TAbstractXmlWriter<TGuiaSPSADTList> {
public:
    TAbstractGuiaSPSADTListXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetGuiaSPSADTList(const TGuiaSPSADTList *aLista) { SetModel(aLista); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractGuiaSPSADTXmlWriter> FGuiaSPSADTXmlWriter;
};

using TGuiaSPSADTListXmlWriter320 = TXmlWriterVersao<TAbstractGuiaSPSADTListXmlWriter, 320>;

struct TGuiaSPSADTListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaSPSADTListXmlWriter> NewGuiaSPSADTListXmlWriter(const TStrategyContext &aContext)
    {
        return std::make_unique<TGuiaSPSADTListXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractGuiaSPSADTListXmlWriter> NewGuiaSPSADTListXmlWriter(const TStrategyContext &aContext,
                                                                                         const TGuiaSPSADTList *aModel)
    {
        return ComModelo(NewGuiaSPSADTListXmlWriter(aContext), aModel);
    }
};
