/*
 * Fits the generic list writer to SP/SADT guides by giving it the guide writer, the item tag and
 * the enclosing tag. The factory creates the list writer and can set its list in the same call.
 */
#pragma once
// The guiasTISS of a lot of SP/SADT guides.

#include "tiss/model/uGuiaSPSADTList.h"
#include "tiss/writers/uGuiaSPSADTXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

class TAbstractGuiaSPSADTListXmlWriter : public TAbstractListaXmlWriter<TGuiaSPSADTList, TAbstractGuiaSPSADTXmlWriter> {
public:
    // The guide writer comes from its own factory, which picks the 320 or 400 class from the
    // context; the list writer's own number plays no part in that.
    TAbstractGuiaSPSADTListXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(aContext, aVersaoRegras, TGuiaSPSADTXmlWriterFactory::NewGuiaSPSADTXmlWriter(aContext),
                                  QStringLiteral("ans:guiaSP-SADT"), QStringLiteral("ans:guiasTISS"))
    {
    }
    void SetGuiaSPSADTList(const TGuiaSPSADTList *aLista) { SetModel(aLista); }
};

using TGuiaSPSADTListXmlWriter320 = TXmlWriterVersao<TAbstractGuiaSPSADTListXmlWriter, 320>;

struct TGuiaSPSADTListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaSPSADTListXmlWriter> NewGuiaSPSADTListXmlWriter(const TStrategyContext &aContext)
    {
        // One class is enough for all versions of the list.
        return std::make_unique<TGuiaSPSADTListXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractGuiaSPSADTListXmlWriter> NewGuiaSPSADTListXmlWriter(const TStrategyContext &aContext,
                                                                                         const TGuiaSPSADTList *aModel)
    {
        return ComModelo(NewGuiaSPSADTListXmlWriter(aContext), aModel);
    }
};
