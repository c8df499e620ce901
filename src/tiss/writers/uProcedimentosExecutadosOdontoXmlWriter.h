/*
 * Declares the writer of a dental guide's procedure list. The list base class loops over the
 * items, gets each text from one dental item writer and wraps it in ans:procedimentosExecutados.
 */
#pragma once
// The procedures of a dental guide, one procedimentosExecutados each.

#include "tiss/model/uItemGuiaOdontoList.h"
#include "tiss/writers/uItemGuiaOdontoXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

class TAbstractProcedimentosExecutadosOdontoXmlWriter
    : public TAbstractListaXmlWriter<TItemGuiaOdontoList, TAbstractItemGuiaOdontoXmlWriter> {
public:
    // The item writer comes from its own factory, which reads the version in aContext; that
    // decides whether items carry sequencialItem.
    TAbstractProcedimentosExecutadosOdontoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(aContext, aVersaoRegras, TItemGuiaOdontoXmlWriterFactory::NewItemGuiaOdontoXmlWriter(aContext),
                                  QStringLiteral("ans:procedimentosExecutados"))
    {
    }
    void SetItemGuiaOdontoList(const TItemGuiaOdontoList *aLista) { SetModel(aLista); }
};

using TProcedimentosExecutadosOdontoXmlWriter320 = TXmlWriterVersao<TAbstractProcedimentosExecutadosOdontoXmlWriter, 320>;

// The list has only the 320 form because that number does not reach the items: with a context
// whose rules have sequencialItem, the items still use their 340 form.
struct TProcedimentosExecutadosOdontoXmlWriterFactory {
    static std::unique_ptr<TAbstractProcedimentosExecutadosOdontoXmlWriter> NewProcedimentosExecutadosOdontoXmlWriter(
        const TStrategyContext &aContext)
    {
        return std::make_unique<TProcedimentosExecutadosOdontoXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractProcedimentosExecutadosOdontoXmlWriter> NewProcedimentosExecutadosOdontoXmlWriter(
        const TStrategyContext &aContext, const TItemGuiaOdontoList *aModel)
    {
        return ComModelo(NewProcedimentosExecutadosOdontoXmlWriter(aContext), aModel);
    }
};
