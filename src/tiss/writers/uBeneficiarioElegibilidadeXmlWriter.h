#pragma once
// The beneficiary of an eligibility check, written inline after the
// requesting provider (ct_elegibilidadeVerifica).

#include "tiss/model/uBeneficiario.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractBeneficiarioElegibilidadeXmlWriter : public TAbstractXmlWriter<TBeneficiario> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetBeneficiario(const TBeneficiario *aBeneficiario) { SetModel(aBeneficiario); }
    QString AsXML() override;
};

// Below 4.00.00: the name and the CNS; from 4.00.00 on the identification type instead.
using TBeneficiarioElegibilidadeXmlWriter = TXmlWriterVersao<TAbstractBeneficiarioElegibilidadeXmlWriter, 320>;
using TBeneficiarioElegibilidadeXmlWriter400 = TXmlWriterVersao<TAbstractBeneficiarioElegibilidadeXmlWriter, 400>;

struct TBeneficiarioElegibilidadeXmlWriterFactory {
    static std::unique_ptr<TAbstractBeneficiarioElegibilidadeXmlWriter> NewBeneficiarioElegibilidadeXmlWriter(
        const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractBeneficiarioElegibilidadeXmlWriter> NewBeneficiarioElegibilidadeXmlWriter(
        const TStrategyContext &aContext, const TBeneficiario *aModel)
    {
        return ComModelo(NewBeneficiarioElegibilidadeXmlWriter(aContext), aModel);
    }
};
