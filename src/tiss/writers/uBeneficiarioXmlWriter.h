/*
 * Declares the guide's beneficiary writer and its factory. The version classes share one AsXML and
 * differ only in the number given to TXmlWriterVersao. Callers get a writer from the factory, with
 * the model at once or set later through SetBeneficiario, before AsXML.
 */
#pragma once
// The beneficiary of a guide (ct_beneficiarioDados).

#include "tiss/model/uBeneficiario.h"
#include "tiss/writers/uXmlWriterBase.h"

class TAbstractBeneficiarioXmlWriter : public TAbstractXmlWriter<TBeneficiario> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetBeneficiario(const TBeneficiario *aBeneficiario) { SetModel(aBeneficiario); }
    QString AsXML() override;
};

using TBeneficiarioXmlWriter320 = TXmlWriterVersao<TAbstractBeneficiarioXmlWriter, 320>;
using TBeneficiarioXmlWriter340 = TXmlWriterVersao<TAbstractBeneficiarioXmlWriter, 340>;
using TBeneficiarioXmlWriter400 = TXmlWriterVersao<TAbstractBeneficiarioXmlWriter, 400>;

struct TBeneficiarioXmlWriterFactory {
    static std::unique_ptr<TAbstractBeneficiarioXmlWriter> NewBeneficiarioXmlWriter(const TStrategyContext &aContext);
    // Goes through the overload above, so the version is chosen in one place.
    static std::unique_ptr<TAbstractBeneficiarioXmlWriter> NewBeneficiarioXmlWriter(const TStrategyContext &aContext,
                                                                                     const TBeneficiario *aModel)
    {
        return ComModelo(NewBeneficiarioXmlWriter(aContext), aModel);
    }
};
