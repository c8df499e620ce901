#pragma once
// The body of an admission or discharge notice (ctm_beneficiarioComunicacao).

#include "tiss/model/uComunicacaoInternacao.h"
#include "tiss/writers/uBeneficiarioXmlWriter.h"

class TAbstractComunicacaoInternacaoXmlWriter : public TAbstractXmlWriter<TComunicacaoInternacao> {
public:
    TAbstractComunicacaoInternacaoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetComunicacaoInternacao(const TComunicacaoInternacao *aModel) { SetModel(aModel); }
    // Raises ECampoMensagem when a value the schema requires is missing or not in its code list.
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractBeneficiarioXmlWriter> FBeneficiarioXmlWriter;
};

using TComunicacaoInternacaoXmlWriter320 = TXmlWriterVersao<TAbstractComunicacaoInternacaoXmlWriter, 320>;

struct TComunicacaoInternacaoXmlWriterFactory {
    static std::unique_ptr<TAbstractComunicacaoInternacaoXmlWriter> NewComunicacaoInternacaoXmlWriter(
        const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractComunicacaoInternacaoXmlWriter> NewComunicacaoInternacaoXmlWriter(
        const TStrategyContext &aContext, const TComunicacaoInternacao *aModel)
    {
        return ComModelo(NewComunicacaoInternacaoXmlWriter(aContext), aModel);
    }
};
