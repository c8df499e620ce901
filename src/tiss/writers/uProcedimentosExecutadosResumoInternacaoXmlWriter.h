/*
 * Declares the writer of a hospital stay's procedure list. The list base class loops over the
 * items, gets each text from one stay item writer and wraps it in ans:procedimentoExecutado.
 */
#pragma once
// The procedures of a hospital stay, one procedimentoExecutado each.

#include "tiss/model/uItemGuiaEquipeList.h"
#include "tiss/writers/uItemGuiaEquipeResumoInternacaoXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

// Shares the list type with the other lists of team procedures; the item writer named as template
// argument is what makes this the stay layout.
class TAbstractProcedimentosExecutadosResumoInternacaoXmlWriter
    : public TAbstractListaXmlWriter<TItemGuiaEquipeList, TAbstractItemGuiaEquipeResumoInternacaoXmlWriter> {
public:
    // Without an envelope, the elements follow one another directly and an empty list adds none.
    TAbstractProcedimentosExecutadosResumoInternacaoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(aContext, aVersaoRegras,
                                  TItemGuiaEquipeResumoInternacaoXmlWriterFactory::NewItemGuiaEquipeResumoInternacaoXmlWriter(aContext),
                                  QStringLiteral("ans:procedimentoExecutado"))
    {
    }
    void SetItemGuiaEquipeList(const TItemGuiaEquipeList *aLista) { SetModel(aLista); }
};

using TProcedimentosExecutadosResumoInternacaoXmlWriter =
    TXmlWriterVersao<TAbstractProcedimentosExecutadosResumoInternacaoXmlWriter, 320>;

struct TProcedimentosExecutadosResumoInternacaoXmlWriterFactory {
    static std::unique_ptr<TAbstractProcedimentosExecutadosResumoInternacaoXmlWriter>
    NewProcedimentosExecutadosResumoInternacaoXmlWriter(const TStrategyContext &aContext)
    {
        // The 320 belongs to the list alone; the item writer is created from the context, not from
        // this number.
        return std::make_unique<TProcedimentosExecutadosResumoInternacaoXmlWriter>(aContext);
    }
    static std::unique_ptr<TAbstractProcedimentosExecutadosResumoInternacaoXmlWriter>
    NewProcedimentosExecutadosResumoInternacaoXmlWriter(const TStrategyContext &aContext, const TItemGuiaEquipeList *aModel)
    {
        return ComModelo(NewProcedimentosExecutadosResumoInternacaoXmlWriter(aContext), aModel);
    }
};
