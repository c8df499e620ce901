/*
 * Declares the list writer for individual fee guides and its factory. The shared list base does
 * the writing; this class only supplies the guide writer and the two tag names. The list is set
 * before the text is asked for.
 */
#pragma once
// The guiasTISS of a lot of individual fee guides.

#include "tiss/model/uGuiaHonorarioIndividualList.h"
#include "tiss/writers/uGuiaHonorarioIndividualXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

class TAbstractGuiaHonorarioIndividualListXmlWriter
    : public TAbstractListaXmlWriter<TGuiaHonorarioIndividualList, TAbstractGuiaHonorarioIndividualXmlWriter> {
public:
    // The guide's tag comes first and the wrapper's second. Both are plain strings, so swapping
    // them would still compile.
    TAbstractGuiaHonorarioIndividualListXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(aContext, aVersaoRegras,
                                  TGuiaHonorarioIndividualXmlWriterFactory::NewGuiaHonorarioIndividualXmlWriter(aContext),
                                  QStringLiteral("ans:guiaHonorarios"), QStringLiteral("ans:guiasTISS"))
    {
    }
    void SetGuiaHonorarioIndividualList(const TGuiaHonorarioIndividualList *aLista) { SetModel(aLista); }
};

using TGuiaHonorarioIndividualListXmlWriter320 = TXmlWriterVersao<TAbstractGuiaHonorarioIndividualListXmlWriter, 320>;

struct TGuiaHonorarioIndividualListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaHonorarioIndividualListXmlWriter> NewGuiaHonorarioIndividualListXmlWriter(
        const TStrategyContext &aContext)
    {
        // One list class covers every version, since the guide writer's factory already chooses by
        // the context.
        return std::make_unique<TGuiaHonorarioIndividualListXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractGuiaHonorarioIndividualListXmlWriter> NewGuiaHonorarioIndividualListXmlWriter(
        const TStrategyContext &aContext, const TGuiaHonorarioIndividualList *aModel)
    {
        return ComModelo(NewGuiaHonorarioIndividualListXmlWriter(aContext), aModel);
    }
};
