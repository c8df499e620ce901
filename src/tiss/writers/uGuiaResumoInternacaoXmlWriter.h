/*
 * Declares the writer for one hospital-stay summary guide and the factory that makes it. The
 * abstract class owns four sub-writers for the nested structures, and AsXML joins their text with
 * the guide's own fields. A guide has to be set first, either through SetGuiaResumoInternacao or
 * through the two-argument factory method.
 */
#pragma once
// The hospital-stay summary guide (ctm_internacaoResumoGuia).

#include "tiss/model/uGuiaResumoInternacao.h"
#include "tiss/writers/uBeneficiarioXmlWriter.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"
#include "tiss/writers/uOutrasDespesasXmlWriter.h"
#include "tiss/writers/uProcedimentosExecutadosResumoInternacaoXmlWriter.h"

class TAbstractGuiaResumoInternacaoXmlWriter : public TAbstractXmlWriter<TGuiaResumoInternacao> {
public:
    TAbstractGuiaResumoInternacaoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetGuiaResumoInternacao(const TGuiaResumoInternacao *aGuia) { SetModel(aGuia); }
    QString AsXML() override;

protected:
    // Owned here and made in the constructor from the same context, so they live as long as the
    // guide writer.
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
    std::unique_ptr<TAbstractProcedimentosExecutadosResumoInternacaoXmlWriter> FProcedimentosExecutadosXmlWriter;
    std::unique_ptr<TAbstractOutrasDespesasXmlWriter> FOutrasDespesasXmlWriter;
};

using TGuiaResumoInternacaoXmlWriter = TXmlWriterVersao<TAbstractGuiaResumoInternacaoXmlWriter, 320>;

struct TGuiaResumoInternacaoXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaResumoInternacaoXmlWriter> NewGuiaResumoInternacaoXmlWriter(
        const TStrategyContext &aContext)
    {
        // Every version gets this one class; what changes between versions is left to the
        // sub-writers, which see the context.
        return std::make_unique<TGuiaResumoInternacaoXmlWriter>(aContext);
    }
    static std::unique_ptr<TAbstractGuiaResumoInternacaoXmlWriter> NewGuiaResumoInternacaoXmlWriter(
        const TStrategyContext &aContext, const TGuiaResumoInternacao *aModel)
    {
        return ComModelo(NewGuiaResumoInternacaoXmlWriter(aContext), aModel);
    }
};
