/*
 * Declares one AsXML body shared by two version classes, 320 and 331, which differ by the version
 * number they are built with; the factory chooses between them from the context.
 */
#pragma once
// The requesting professional of a guide (ct_contratadoProfissionalDados).

#include "tiss/model/uPrestadorServico.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractProfissionalSolicitanteXmlWriter : public TAbstractXmlWriter<TPrestadorServico> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetPrestadorServico(const TPrestadorServico *aPrestador) { SetModel(aPrestador); }
    QString AsXML() override;
};

using TProfissionalSolicitanteXmlWriter320 = TXmlWriterVersao<TAbstractProfissionalSolicitanteXmlWriter, 320>;
using TProfissionalSolicitanteXmlWriter331 = TXmlWriterVersao<TAbstractProfissionalSolicitanteXmlWriter, 331>;

struct TProfissionalSolicitanteXmlWriterFactory {
    // The writer comes back without a model, so SetPrestadorServico must precede AsXML.
    static std::unique_ptr<TAbstractProfissionalSolicitanteXmlWriter> NewProfissionalSolicitanteXmlWriter(
        const TStrategyContext &aContext);
    // Builds through the overload above, keeping the version choice in one place.
    static std::unique_ptr<TAbstractProfissionalSolicitanteXmlWriter> NewProfissionalSolicitanteXmlWriter(
        const TStrategyContext &aContext, const TPrestadorServico *aModel)
    {
        return ComModelo(NewProfissionalSolicitanteXmlWriter(aContext), aModel);
    }
};
