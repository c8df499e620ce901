/*
 * Declares the list writer for consulta guides and the factory that creates it. The list writer
 * owns one guide writer and passes the guides through it one after another when AsXML is called,
 * so the list has to be set first.
 */
#pragma once
// The guiasTISS of a lot of consulta guides.

#include "tiss/model/uGuiaConsultaList.h"
#include "tiss/writers/uGuiaConsultaXmlWriter.h"

class TAbstractGuiaConsultaListXmlWriter : public TAbstractXmlWriter<TGuiaConsultaList> {
public:
    TAbstractGuiaConsultaListXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetGuiaConsultaList(const TGuiaConsultaList *aLista) { SetModel(aLista); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractGuiaConsultaXmlWriter> FGuiaConsultaXmlWriter;
};

using TGuiaConsultaListXmlWriter320 = TXmlWriterVersao<TAbstractGuiaConsultaListXmlWriter, 320>;

struct TGuiaConsultaListXmlWriterFactory {
    static std::unique_ptr<TAbstractGuiaConsultaListXmlWriter> NewGuiaConsultaListXmlWriter(const TStrategyContext &aContext)
    {
        // The same class serves every context version; version differences are settled by the
        // guide writer's own factory.
        return std::make_unique<TGuiaConsultaListXmlWriter320>(aContext);
    }
    static std::unique_ptr<TAbstractGuiaConsultaListXmlWriter> NewGuiaConsultaListXmlWriter(
        const TStrategyContext &aContext, const TGuiaConsultaList *aModel)
    {
        return ComModelo(NewGuiaConsultaListXmlWriter(aContext), aModel);
    }
};
