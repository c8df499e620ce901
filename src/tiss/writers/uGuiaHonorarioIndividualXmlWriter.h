/*
 * Declares the writer of one individual fee guide, its three rule versions and the factory that
 * chooses one from the context. The guide is set first and AsXML then builds its text, with the
 * procedures delegated to a child writer. The versions differ only in the rule number that AsXML
 * consults.
 */
#pragma once
// The individual fee guide (ctm_honorarioIndividualGuia).

#include "tiss/model/uGuiaHonorarioIndividual.h"
#include "tiss/writers/uProcedimentosRealizadosHonorarioIndividualXmlWriter.h"
#include "tiss/writers/uProfissionalSolicitanteResumoInternacaoXmlWriter.h"

class TAbstractGuiaHonorarioIndividualXmlWriter : public TAbstractXmlWriter<TGuiaHonorarioIndividual> {
public:
    TAbstractGuiaHonorarioIndividualXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetGuiaHonorarioIndividual(const TGuiaHonorarioIndividual *aGuia) { SetModel(aGuia); }
    QString AsXML() override;

protected:
    // AsXML hands this writer the guide's Executante but does not ask it for text, so nothing it
    // would write reaches the guide.
    std::unique_ptr<TAbstractProfissionalSolicitanteResumoInternacaoXmlWriter> FProfissionalSolicitanteXmlWriter;
    std::unique_ptr<TAbstractProcedimentosRealizadosHonorarioIndividualXmlWriter> FProcedimentosRealizadosXmlWriter;
};

using TGuiaHonorarioIndividualXmlWriter = TXmlWriterVersao<TAbstractGuiaHonorarioIndividualXmlWriter, 320>;
using TGuiaHonorarioIndividualXmlWriter400 = TXmlWriterVersao<TAbstractGuiaHonorarioIndividualXmlWriter, 400>;
using TGuiaHonorarioIndividualXmlWriter430 = TXmlWriterVersao<TAbstractGuiaHonorarioIndividualXmlWriter, 430>;

struct TGuiaHonorarioIndividualXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaHonorarioIndividualXmlWriter> NewGuiaHonorarioIndividualXmlWriter(
        const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractGuiaHonorarioIndividualXmlWriter> NewGuiaHonorarioIndividualXmlWriter(
        const TStrategyContext &aContext, const TGuiaHonorarioIndividual *aModel)
    {
        return ComModelo(NewGuiaHonorarioIndividualXmlWriter(aContext), aModel);
    }
};
