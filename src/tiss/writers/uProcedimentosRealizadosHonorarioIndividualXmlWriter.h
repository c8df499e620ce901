/*
 * Declares the writer of an individual fee guide's procedure list. The list base class loops over
 * the items, gets each text from one fee item writer and wraps it in ans:procedimentoRealizado.
 */
#pragma once
// The procedures of an individual fee guide, one procedimentoRealizado each.

#include "tiss/model/uItemGuiaEquipeList.h"
#include "tiss/writers/uItemGuiaEquipeHonorarioIndividualXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

class TAbstractProcedimentosRealizadosHonorarioIndividualXmlWriter
    : public TAbstractListaXmlWriter<TItemGuiaEquipeList, TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter> {
public:
    // The element name differs from the procedimentoExecutado of the guide and stay lists, though
    // the list type is the same, so the writers cannot be swapped.
    TAbstractProcedimentosRealizadosHonorarioIndividualXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(
              aContext, aVersaoRegras,
              TItemGuiaEquipeHonorarioIndividualXmlWriterFactory::NewItemGuiaEquipeHonorarioIndividualXmlWriter(aContext),
              QStringLiteral("ans:procedimentoRealizado"))
    {
    }
    void SetItemGuiaEquipeList(const TItemGuiaEquipeList *aLista) { SetModel(aLista); }
};

using TProcedimentosRealizadosHonorarioIndividualXmlWriter =
    TXmlWriterVersao<TAbstractProcedimentosRealizadosHonorarioIndividualXmlWriter, 320>;

struct TProcedimentosRealizadosHonorarioIndividualXmlWriterFactory {
    static std::unique_ptr<TAbstractProcedimentosRealizadosHonorarioIndividualXmlWriter>
    NewProcedimentosRealizadosHonorarioIndividualXmlWriter(const TStrategyContext &aContext)
    {
        // The list is fixed at 320 for any context; aContext still matters, because the
        // constructor passes it to the factory of the item writer.
        return std::make_unique<TProcedimentosRealizadosHonorarioIndividualXmlWriter>(aContext);
    }
    static std::unique_ptr<TAbstractProcedimentosRealizadosHonorarioIndividualXmlWriter>
    NewProcedimentosRealizadosHonorarioIndividualXmlWriter(const TStrategyContext &aContext, const TItemGuiaEquipeList *aModel)
    {
        return ComModelo(NewProcedimentosRealizadosHonorarioIndividualXmlWriter(aContext), aModel);
    }
};
