/*
 * Declares the list writer for dental guides and its factory. Walking the list is left to the
 * shared list base, which receives a dental guide writer and the tags to use. The list is set
 * before the text is asked for.
 */
#pragma once
// The guiasTISS of a lot of dental guides.

#include "tiss/model/uGuiaOdontoList.h"
#include "tiss/writers/uGuiaOdontoXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

class TAbstractGuiaOdontoListXmlWriter : public TAbstractListaXmlWriter<TGuiaOdontoList, TAbstractGuiaOdontoXmlWriter> {
public:
    // The guide writer is created from the same context as the list, so both work for one version;
    // the tag of a guide precedes that of the wrapper.
    TAbstractGuiaOdontoListXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(aContext, aVersaoRegras, TGuiaOdontoXmlWriterFactory::NewGuiaOdontoXmlWriter(aContext),
                                  QStringLiteral("ans:guiaOdonto"), QStringLiteral("ans:guiasTISS"))
    {
    }
    void SetGuiaOdontoList(const TGuiaOdontoList *aLista) { SetModel(aLista); }
};

using TGuiaOdontoListXmlWriter320 = TXmlWriterVersao<TAbstractGuiaOdontoListXmlWriter, 320>;

struct TGuiaOdontoListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaOdontoListXmlWriter> NewGuiaOdontoListXmlWriter(const TStrategyContext &aContext)
    {
        return std::make_unique<TGuiaOdontoListXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractGuiaOdontoListXmlWriter> NewGuiaOdontoListXmlWriter(const TStrategyContext &aContext,
                                                                                         const TGuiaOdontoList *aModel)
    {
        return ComModelo(NewGuiaOdontoListXmlWriter(aContext), aModel);
    }
};
