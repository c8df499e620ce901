#pragma once
// The executed procedures of a guide, one procedimentoExecutado each.

#include "tiss/model/uItemGuiaEquipeList.h"
#include "tiss/writers/uItemGuiaEquipeXmlWriter.h"

class TAbstractProcedimentosExecutadosXmlWriter : public TAbstractXmlWriter<TItemGuiaEquipeList> {
public:
    TAbstractProcedimentosExecutadosXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetItemGuiaEquipeList(const TItemGuiaEquipeList *aLista) { SetModel(aLista); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractItemGuiaEquipeXmlWriter> FItemGuiaEquipeXmlWriter;
};

using TProcedimentosExecutadosXmlWriter = TXmlWriterVersao<TAbstractProcedimentosExecutadosXmlWriter, 320>;

struct TProcedimentosExecutadosXmlWriterFactory {
    static std::unique_ptr<TAbstractProcedimentosExecutadosXmlWriter> NewProcedimentosExecutadosXmlWriter(
        const TStrategyContext &aContext)
    {
        return std::make_unique<TProcedimentosExecutadosXmlWriter>(aContext);
    }
    static std::unique_ptr<TAbstractProcedimentosExecutadosXmlWriter> NewProcedimentosExecutadosXmlWriter(
        const TStrategyContext &aContext, const TItemGuiaEquipeList *aModel)
    {
        return ComModelo(NewProcedimentosExecutadosXmlWriter(aContext), aModel);
    }
};
