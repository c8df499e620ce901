/*
 * Declares the writer of a procedure's table, code and description, which the item writers own as
 * a nested writer. It has one form, so no rule is asked when it is created.
 */
#pragma once
// A procedure by its table and code (ct_procedimentoDados).

#include "tiss/model/uProcedimento.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractProcedimentoXmlWriter : public TAbstractXmlWriter<TProcedimento> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetProcedimento(const TProcedimento *aProcedimento) { SetModel(aProcedimento); }
    QString AsXML() override;
};

using TProcedimentoXmlWriter320 = TXmlWriterVersao<TAbstractProcedimentoXmlWriter, 320>;

struct TProcedimentoXmlWriterFactory {
    static std::unique_ptr<TAbstractProcedimentoXmlWriter> NewProcedimentoXmlWriter(const TStrategyContext &aContext)
    {
        // The 320 form is used whatever version the context holds; a layout that depends on the
        // version would need its choice here.
        return std::make_unique<TProcedimentoXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractProcedimentoXmlWriter> NewProcedimentoXmlWriter(const TStrategyContext &aContext,
                                                                                     const TProcedimento *aModel)
    {
        return ComModelo(NewProcedimentoXmlWriter(aContext), aModel);
    }
};
