/*
 * Fits the generic list writer to hospital-stay summaries. The constructor hands the base class a
 * writer for one guide, the tag for each item and the tag around them, and AsXML is inherited from
 * there. The factory returns it ready for a list.
 */
#pragma once
// The guiasTISS of a lot of hospital-stay summaries.

#include "tiss/model/uGuiaResumoInternacaoList.h"
#include "tiss/writers/uGuiaResumoInternacaoXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

class TAbstractGuiaResumoInternacaoListXmlWriter
    : public TAbstractListaXmlWriter<TGuiaResumoInternacaoList, TAbstractGuiaResumoInternacaoXmlWriter> {
public:
    TAbstractGuiaResumoInternacaoListXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(aContext, aVersaoRegras,
                                  TGuiaResumoInternacaoXmlWriterFactory::NewGuiaResumoInternacaoXmlWriter(aContext),
                                  QStringLiteral("ans:guiaResumoInternacao"), QStringLiteral("ans:guiasTISS"))
    {
    }
    // Must be given a list before AsXML is called, unless the two-argument factory method has done
    // so.
    void SetGuiaResumoInternacaoList(const TGuiaResumoInternacaoList *aLista) { SetModel(aLista); }
};

using TGuiaResumoInternacaoListXmlWriter320 = TXmlWriterVersao<TAbstractGuiaResumoInternacaoListXmlWriter, 320>;

struct TGuiaResumoInternacaoListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaResumoInternacaoListXmlWriter> NewGuiaResumoInternacaoListXmlWriter(
        const TStrategyContext &aContext)
    {
        // The version is not tested here; the context travels on to the guide writer's factory in
        // the constructor.
        return std::make_unique<TGuiaResumoInternacaoListXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractGuiaResumoInternacaoListXmlWriter> NewGuiaResumoInternacaoListXmlWriter(
        const TStrategyContext &aContext, const TGuiaResumoInternacaoList *aModel)
    {
        return ComModelo(NewGuiaResumoInternacaoListXmlWriter(aContext), aModel);
    }
};
