/*
 * Declares the writer that turns one dental guide into XML text. A single abstract class holds the
 * code, and two version classes, 320 and 400, are stamped from it by TXmlWriterVersao. A caller
 * gets a writer from the factory, gives it a guide and then calls AsXML. The two free functions
 * keep the parts shared with the dental request in one place.
 */
#pragma once
// The dental treatment guide (cto_guiaOdontologia).

#include "tiss/model/uGuiaOdonto.h"
#include "tiss/writers/uBeneficiarioXmlWriter.h"
#include "tiss/writers/uProcedimentosExecutadosOdontoXmlWriter.h"
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"

// What a dental guide and a dental request write alike: the beneficiary's
// plan, company, phone and holder (the last two not from 4.00.00 on)...
void PlanoTitularOdontoXML(TXMLString &aXML, const TBeneficiarioOdonto &aBeneficiario, bool aSemTitular);
// ...and dadosProfissionaisResponsaveis, without the executant's name from 4.00.00 on.
void ProfissionaisResponsaveisOdontoXML(TXMLString &aXML, const TPrestadorServico &aSolicitante,
                                        const TPrestadorServico &aExecutante, const TPrestadorServico &aExecutante2,
                                        bool aSemTitular);

class TAbstractGuiaOdontoXmlWriter : public TAbstractXmlWriter<TGuiaOdonto> {
public:
    TAbstractGuiaOdontoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetGuiaOdonto(const TGuiaOdonto *aGuia) { SetModel(aGuia); }
    QString AsXML() override;

protected:
    // The writer owns its sub-writers, one for each nested part.
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
    std::unique_ptr<TAbstractProcedimentosExecutadosOdontoXmlWriter> FProcedimentosExecutadosOdontoXmlWriter;
    std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> FSituacaoInicialGuiaXmlWriter;
};

using TGuiaOdontoXmlWriter = TXmlWriterVersao<TAbstractGuiaOdontoXmlWriter, 320>;
using TGuiaOdontoXmlWriter400 = TXmlWriterVersao<TAbstractGuiaOdontoXmlWriter, 400>;

struct TGuiaOdontoXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaOdontoXmlWriter> NewGuiaOdontoXmlWriter(const TStrategyContext &aContext)
    {
        // The version in the context decides: where odontoSemTitular holds the 400 class is made,
        // and any other version gets the 320 class.
        if (RegrasTISS::odontoSemTitular(aContext.FVersao)) return std::make_unique<TGuiaOdontoXmlWriter400>(aContext);
        return std::make_unique<TGuiaOdontoXmlWriter>(aContext);
    }
    // Goes through the overload above, so the choice of version stays in one place.
    static std::unique_ptr<TAbstractGuiaOdontoXmlWriter> NewGuiaOdontoXmlWriter(const TStrategyContext &aContext,
                                                                                 const TGuiaOdonto *aModel)
    {
        return ComModelo(NewGuiaOdontoXmlWriter(aContext), aModel);
    }
};
