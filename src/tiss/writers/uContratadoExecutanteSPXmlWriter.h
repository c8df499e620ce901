/*
 * Declares the writer of an SP/SADT guide's executing party and the factory that picks its
 * version. Both version classes run the same AsXML, which branches inside. A writer needs its
 * model before AsXML, from the two-argument factory call or from SetPrestadorServico.
 */
#pragma once
// The executing contracted party of an SP/SADT guide, with its CNES.

#include "tiss/model/uPrestadorServico.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractContratadoExecutanteSPXmlWriter : public TAbstractXmlWriter<TPrestadorServico> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetPrestadorServico(const TPrestadorServico *aPrestador) { SetModel(aPrestador); }
    QString AsXML() override;
};

using TContratadoExecutanteSPXmlWriter320 = TXmlWriterVersao<TAbstractContratadoExecutanteSPXmlWriter, 320>;
using TContratadoExecutanteSPXmlWriter400 = TXmlWriterVersao<TAbstractContratadoExecutanteSPXmlWriter, 400>;

struct TContratadoExecutanteSPXmlWriterFactory {
    static std::unique_ptr<TAbstractContratadoExecutanteSPXmlWriter> NewContratadoExecutanteSPXmlWriter(
        const TStrategyContext &aContext);
    // Leaves the choice of version to the one-argument overload and only adds the model.
    static std::unique_ptr<TAbstractContratadoExecutanteSPXmlWriter> NewContratadoExecutanteSPXmlWriter(
        const TStrategyContext &aContext, const TPrestadorServico *aModel)
    {
        return ComModelo(NewContratadoExecutanteSPXmlWriter(aContext), aModel);
    }
};
