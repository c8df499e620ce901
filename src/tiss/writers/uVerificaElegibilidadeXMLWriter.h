/*
 * Declares a writer that owns its two sub-writers, and the factory that creates it for a context.
 * The model is given through the factory or the setter before AsXML is called; only its pointer is
 * kept, so it must outlive that call.
 */
#pragma once
// The body of an eligibility check (ct_elegibilidadeVerifica).

#include "tiss/model/uVerificaElegibilidade.h"
#include "tiss/writers/uBeneficiarioElegibilidadeXmlWriter.h"
#include "tiss/writers/uContratadoSolicitanteXmlWriter.h"

class TAbstractVerificaElegibilidadeXMLWriter : public TAbstractXmlWriter<TVerificaElegibilidade> {
public:
    TAbstractVerificaElegibilidadeXMLWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetVerificaElegibilidade(const TVerificaElegibilidade *aModel) { SetModel(aModel); }
    // Raises ECampoMensagem when a value the schema requires is missing.
    QString AsXML() override;

protected:
    // Built once with the writer and reused: each AsXML points them at parts of the current model.
    std::unique_ptr<TAbstractBeneficiarioElegibilidadeXmlWriter> FBeneficiarioElegibilidadeXmlWriter;
    std::unique_ptr<TAbstractContratadoSolicitanteXmlWriter> FContratadoSolicitanteXmlWriter;
};

using TVerificaElegibilidadeXMLWriter = TXmlWriterVersao<TAbstractVerificaElegibilidadeXMLWriter, 320>;

struct TVerificaElegibilidadeXMLWriterFactory {
    static std::unique_ptr<TAbstractVerificaElegibilidadeXMLWriter> NewVerificaElegibilidadeXMLWriter(
        const TStrategyContext &aContext);
    // The model may be null: AsXML then works on a blank one.
    static std::unique_ptr<TAbstractVerificaElegibilidadeXMLWriter> NewVerificaElegibilidadeXMLWriter(
        const TStrategyContext &aContext, const TVerificaElegibilidade *aModel)
    {
        return ComModelo(NewVerificaElegibilidadeXMLWriter(aContext), aModel);
    }
};
