/*
 * Declares the writer of a guide's other expenses. The list base class walks the items and wraps
 * each text from the item writer in ans:despesa; this class only supplies the item writer and the
 * element name.
 */
#pragma once
// The other expenses of a guide, one despesa each.

#include "tiss/model/uItemDespesaList.h"
#include "tiss/writers/uItemDespesaXmlWriter.h"
#include "tiss/writers/uListaXmlWriter.h"

class TAbstractOutrasDespesasXmlWriter : public TAbstractListaXmlWriter<TItemDespesaList, TAbstractItemDespesaXmlWriter> {
public:
    // No envelope is given, so an empty list adds no element at all. The item writer is chosen
    // from aContext, not from aVersaoRegras.
    TAbstractOutrasDespesasXmlWriter(const TStrategyContext &aContext, int aVersaoRegras)
        : TAbstractListaXmlWriter(aContext, aVersaoRegras, TItemDespesaXmlWriterFactory::NewItemDespesaXmlWriter(aContext),
                                  QStringLiteral("ans:despesa"))
    {
    }
    void SetItemDespesaList(const TItemDespesaList *aLista) { SetModel(aLista); }
};

using TOutrasDespesasXmlWriter320 = TXmlWriterVersao<TAbstractOutrasDespesasXmlWriter, 320>;
using TOutrasDespesasXmlWriter340 = TXmlWriterVersao<TAbstractOutrasDespesasXmlWriter, 340>;

struct TOutrasDespesasXmlWriterFactory {
    static std::unique_ptr<TAbstractOutrasDespesasXmlWriter> NewOutrasDespesasXmlWriter(const TStrategyContext &aContext);
    // The list is handed over as a plain pointer; nothing here takes ownership of it.
    static std::unique_ptr<TAbstractOutrasDespesasXmlWriter> NewOutrasDespesasXmlWriter(const TStrategyContext &aContext,
                                                                                         const TItemDespesaList *aModel)
    {
        return ComModelo(NewOutrasDespesasXmlWriter(aContext), aModel);
    }
};
