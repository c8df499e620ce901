/*
 * Declares the writer of a stay's professional, in a 320 and a 331 form chosen by the factory from
 * the context version. AsXML returns the fields without an enclosing element, so the caller
 * supplies one.
 */
#pragma once
// The professional of a stay given by a provider: name, council, UF and CBO.

#include "tiss/model/uPrestadorServico.h"
#include "tiss/writers/uXmlWriterBase.h"

// The model is a whole provider record, of which only the name and council data and the CBO are
// read.
class TAbstractProfissionalSolicitanteResumoInternacaoXmlWriter : public TAbstractXmlWriter<TPrestadorServico> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetPrestadorServico(const TPrestadorServico *aPrestador) { SetModel(aPrestador); }
    QString AsXML() override;
};

using TProfissionalSolicitanteResumoInternacaoXmlWriter320 =
    TXmlWriterVersao<TAbstractProfissionalSolicitanteResumoInternacaoXmlWriter, 320>;
using TProfissionalSolicitanteResumoInternacaoXmlWriter331 =
    TXmlWriterVersao<TAbstractProfissionalSolicitanteResumoInternacaoXmlWriter, 331>;

struct TProfissionalSolicitanteResumoInternacaoXmlWriterFactory {
    static std::unique_ptr<TAbstractProfissionalSolicitanteResumoInternacaoXmlWriter>
    NewProfissionalSolicitanteResumoInternacaoXmlWriter(const TStrategyContext &aContext);
    // Gives a writer that already has its provider, so AsXML can follow without a call to
    // SetPrestadorServico.
    static std::unique_ptr<TAbstractProfissionalSolicitanteResumoInternacaoXmlWriter>
    NewProfissionalSolicitanteResumoInternacaoXmlWriter(const TStrategyContext &aContext, const TPrestadorServico *aModel)
    {
        return ComModelo(NewProfissionalSolicitanteResumoInternacaoXmlWriter(aContext), aModel);
    }
};
