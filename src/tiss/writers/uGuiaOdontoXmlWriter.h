#pragma once
// The dental treatment guide (cto_guiaOdontologia).

#include "tiss/model/uGuiaOdonto.h"
#include "tiss/writers/uBeneficiarioXmlWriter.h"
#include "tiss/writers/uProcedimentosExecutadosOdontoXmlWriter.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"

class TAbstractGuiaOdontoXmlWriter : public TAbstractXmlWriter<TGuiaOdonto> {
public:
    TAbstractGuiaOdontoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetGuiaOdonto(const TGuiaOdonto *aGuia) { SetModel(aGuia); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
    std::unique_ptr<TAbstractProcedimentosExecutadosOdontoXmlWriter> FProcedimentosExecutadosOdontoXmlWriter;
    std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> FSituacaoInicialGuiaXmlWriter;
};

using TGuiaOdontoXmlWriter = TXmlWriterVersao<TAbstractGuiaOdontoXmlWriter, 320>;
using TGuiaOdontoXmlWriter400 = TXmlWriterVersao<TAbstractGuiaOdontoXmlWriter, 400>;

struct TGuiaOdontoXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaOdontoXmlWriter> NewGuiaOdontoXmlWriter(const TStrategyContext &aContext)
    {
        if (RegrasTISS::odontoSemTitular(aContext.FVersao)) return std::make_unique<TGuiaOdontoXmlWriter400>(aContext);
        return std::make_unique<TGuiaOdontoXmlWriter>(aContext);
    }
    static std::unique_ptr<TAbstractGuiaOdontoXmlWriter> NewGuiaOdontoXmlWriter(const TStrategyContext &aContext,
                                                                                 const TGuiaOdonto *aModel)
    {
        return ComModelo(NewGuiaOdontoXmlWriter(aContext), aModel);
    }
};
