/*
 * Declares the writer of an executed procedure with its team, and the shared function for its
 * procedure fields. The factory picks the 320 or 340 form from the context, the item is set as the
 * model, and AsXML returns the text without an enclosing element, which the caller adds.
 */
#pragma once
// An executed procedure with its team (ct_procedimentoExecutadoSadt).

#include "tiss/model/uItemGuiaEquipe.h"
#include "tiss/writers/uMembroEquipeXmlWriter.h"
#include "tiss/writers/uProcedimentoXmlWriter.h"

// The procedure part of an executed procedure, from sequencialItem to
// valorTotal, shared by the SP/SADT, stay and fee items.
void ProcedimentoExecutadoXML(TXMLString &aXML, const TItemGuiaEquipe &aItem, TAbstractProcedimentoXmlWriter &aProcedimento,
                              int aVersaoRegras);

// AsXML reads the item through M(), so a model has to be set first, by SetItemGuiaEquipe or by the
// factory overload that takes one.
class TAbstractItemGuiaEquipeXmlWriter : public TAbstractXmlWriter<TItemGuiaEquipe> {
public:
    TAbstractItemGuiaEquipeXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetItemGuiaEquipe(const TItemGuiaEquipe *aItem) { SetModel(aItem); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractMembroEquipeXmlWriter> FMembroEquipeXmlWriter;
    std::unique_ptr<TAbstractProcedimentoXmlWriter> FProcedimentoXmlWriter;
};

using TItemGuiaEquipeXmlWriter = TXmlWriterVersao<TAbstractItemGuiaEquipeXmlWriter, 320>;
using TItemGuiaEquipeXmlWriter340 = TXmlWriterVersao<TAbstractItemGuiaEquipeXmlWriter, 340>;

struct TItemGuiaEquipeXmlWriterFactory {
    static std::unique_ptr<TAbstractItemGuiaEquipeXmlWriter> NewItemGuiaEquipeXmlWriter(const TStrategyContext &aContext);
    // Leaves the version choice to the other overload and only adds the model, so there is one
    // place to change it.
    static std::unique_ptr<TAbstractItemGuiaEquipeXmlWriter> NewItemGuiaEquipeXmlWriter(const TStrategyContext &aContext,
                                                                                         const TItemGuiaEquipe *aModel)
    {
        return ComModelo(NewItemGuiaEquipeXmlWriter(aContext), aModel);
    }
};
