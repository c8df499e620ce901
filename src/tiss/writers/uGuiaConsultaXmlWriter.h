/*
 * Declares the writer of one consulta guide, its three rule versions and the factory that picks
 * among them. A guide is set first, then AsXML builds the text with the help of the child writers.
 * The versions share one AsXML, which branches on the rule version.
 */
#pragma once
// The consulta guide (ctm_consultaGuia).

#include "tiss/model/uGuiaConsulta.h"
#include "tiss/writers/uBeneficiarioXmlWriter.h"
#include "tiss/writers/uContratadoExecutanteXmlWriter.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"
#include "tiss/writers/uProfissionalSolicitanteXmlWriter.h"

class TAbstractGuiaConsultaXmlWriter : public TAbstractXmlWriter<TGuiaConsulta> {
public:
    TAbstractGuiaConsultaXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetGuiaConsulta(const TGuiaConsulta *aGuia) { SetModel(aGuia); }
    QString AsXML() override;

protected:
    // The child writers are created once from the same context and destroyed with this object.
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
    std::unique_ptr<TAbstractProfissionalSolicitanteXmlWriter> FProfissionalSolicitanteXmlWriter;
    // Built for every version, like the requesting party's writer above; AsXML uses just one of
    // the two for the contracted party.
    std::unique_ptr<TAbstractContratadoExecutanteXmlWriter> FContratadoExecutanteXmlWriter;
};

using TGuiaConsultaXmlWriter320 = TXmlWriterVersao<TAbstractGuiaConsultaXmlWriter, 320>;
using TGuiaConsultaXmlWriter331 = TXmlWriterVersao<TAbstractGuiaConsultaXmlWriter, 331>;
using TGuiaConsultaXmlWriter400 = TXmlWriterVersao<TAbstractGuiaConsultaXmlWriter, 400>;

struct TGuiaConsultaXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaConsultaXmlWriter> NewGuiaConsultaXmlWriter(const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractGuiaConsultaXmlWriter> NewGuiaConsultaXmlWriter(const TStrategyContext &aContext,
                                                                                     const TGuiaConsulta *aModel)
    {
        return ComModelo(NewGuiaConsultaXmlWriter(aContext), aModel);
    }
};
