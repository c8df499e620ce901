/*
 * Declares the writer and factory for the executing party where it is written without a wrapping
 * element. The number given to TXmlWriterVersao is all that sets the version classes apart, and
 * AsXML does the branching. The model must be in place before AsXML is called.
 */
#pragma once
// The executing contracted party of a consulta guide or a request.

#include "tiss/model/uPrestadorServico.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractContratadoExecutanteXmlWriter : public TAbstractXmlWriter<TPrestadorServico> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetPrestadorServico(const TPrestadorServico *aPrestador) { SetModel(aPrestador); }
    QString AsXML() override;
};

using TContratadoExecutanteXmlWriter320 = TXmlWriterVersao<TAbstractContratadoExecutanteXmlWriter, 320>;
using TContratadoExecutanteXmlWriter400 = TXmlWriterVersao<TAbstractContratadoExecutanteXmlWriter, 400>;

struct TContratadoExecutanteXmlWriterFactory {
    static std::unique_ptr<TAbstractContratadoExecutanteXmlWriter> NewContratadoExecutanteXmlWriter(
        const TStrategyContext &aContext);
    // Reuses the overload above for the version, then attaches the model.
    static std::unique_ptr<TAbstractContratadoExecutanteXmlWriter> NewContratadoExecutanteXmlWriter(
        const TStrategyContext &aContext, const TPrestadorServico *aModel)
    {
        return ComModelo(NewContratadoExecutanteXmlWriter(aContext), aModel);
    }
};
