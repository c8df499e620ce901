/*
 * Declares the writer for one expense item, with three version classes over a single AsXML. It
 * needs no sub-writers, so the base constructors are simply inherited.
 */
#pragma once
// One of the other expenses of a guide (ct_outrasDespesas/despesa).

#include "tiss/model/uItemDespesa.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractItemDespesaXmlWriter : public TAbstractXmlWriter<TItemDespesa> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    // The item must be set before AsXML, which reads it through M().
    void SetItemDespesa(const TItemDespesa *aItem) { SetModel(aItem); }
    QString AsXML() override;
};

using TItemDespesaXmlWriter320 = TXmlWriterVersao<TAbstractItemDespesaXmlWriter, 320>;
using TItemDespesaXmlWriter340 = TXmlWriterVersao<TAbstractItemDespesaXmlWriter, 340>;
using TItemDespesaXmlWriter430 = TXmlWriterVersao<TAbstractItemDespesaXmlWriter, 430>;

// Picks the class by the version in the context; the second method also sets the item.
struct TItemDespesaXmlWriterFactory {
    static std::unique_ptr<TAbstractItemDespesaXmlWriter> NewItemDespesaXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractItemDespesaXmlWriter> NewItemDespesaXmlWriter(const TStrategyContext &aContext,
                                                                                   const TItemDespesa *aModel)
    {
        return ComModelo(NewItemDespesaXmlWriter(aContext), aModel);
    }
};
