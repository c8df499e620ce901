/*
 * Declares the writer of a guide's executed procedures, with items laid out by the item writer
 * that puts the team in ans:equipeSadt. The constructor joins that writer and the element name,
 * and the factory creates the list writer.
 */
#pragma once
// The executed procedures of a guide, one procedimentoExecutado each.

#include "tiss/model/uItemGuiaEquipeList.h"
#include "tiss/writers/uItemGuiaEquipeXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

class TAbstractProcedimentosExecutadosXmlWriter
    : public TAbstractListaXmlWriter<TItemGuiaEquipeList, TAbstractItemGuiaEquipeXmlWriter> {
public:
    // aVersaoRegras goes to the list base class only; the item writer takes its version from
    // aContext.
    TAbstractProcedimentosExecutadosXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(aContext, aVersaoRegras, TItemGuiaEquipeXmlWriterFactory::NewItemGuiaEquipeXmlWriter(aContext),
                                  QStringLiteral("ans:procedimentoExecutado"))
    {
    }
    void SetItemGuiaEquipeList(const TItemGuiaEquipeList *aLista) { SetModel(aLista); }
};

using TProcedimentosExecutadosXmlWriter = TXmlWriterVersao<TAbstractProcedimentosExecutadosXmlWriter, 320>;

struct TProcedimentosExecutadosXmlWriterFactory {
    static std::unique_ptr<TAbstractProcedimentosExecutadosXmlWriter> NewProcedimentosExecutadosXmlWriter(
        const TStrategyContext &aContext)
    {
        // One list form is enough, since the difference between versions lies in the items.
        return std::make_unique<TProcedimentosExecutadosXmlWriter>(aContext);
    }
    static std::unique_ptr<TAbstractProcedimentosExecutadosXmlWriter> NewProcedimentosExecutadosXmlWriter(
        const TStrategyContext &aContext, const TItemGuiaEquipeList *aModel)
    {
        return ComModelo(NewProcedimentosExecutadosXmlWriter(aContext), aModel);
    }
};
