/*
 * Declares the writer of one dental procedure and the shared function for its tooth or region. The
 * factory picks the 320 or 340 form from the context version, and AsXML returns the fields of the
 * item set as model, without an element around them.
 */
#pragma once
// A procedure of a dental guide (procedimentosExecutados of cto_guiaOdontologia).

#include "tiss/model/uItemGuiaOdonto.h"
#include "tiss/writers/uProcedimentoXmlWriter.h"

// denteRegiao of a dental item, guide or request: a tooth wins over a
// region; neither writes no denteRegiao.
void DenteRegiaoXML(TXMLString &aXML, const QString &aCodDente, const QString &aCodRegiao);

// Has no team writer, unlike the items with a team; the procedure writer is its only nested one,
// and it is owned here.
class TAbstractItemGuiaOdontoXmlWriter : public TAbstractXmlWriter<TItemGuiaOdonto> {
public:
    TAbstractItemGuiaOdontoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetItemGuiaOdonto(const TItemGuiaOdonto *aItem) { SetModel(aItem); }
    QString AsXML() override;

protected:
    std::unique_ptr<TAbstractProcedimentoXmlWriter> FProcedimentoXmlWriter;
};

using TItemGuiaOdontoXmlWriter = TXmlWriterVersao<TAbstractItemGuiaOdontoXmlWriter, 320>;
using TItemGuiaOdontoXmlWriter340 = TXmlWriterVersao<TAbstractItemGuiaOdontoXmlWriter, 340>;

struct TItemGuiaOdontoXmlWriterFactory {
    static std::unique_ptr<TAbstractItemGuiaOdontoXmlWriter> NewItemGuiaOdontoXmlWriter(const TStrategyContext &aContext)
    {
        // AsXML asks the same rule with its own FVersaoRegras, so the 340 form is the one meant to
        // carry sequencialItem.
        if (RegrasTISS::temSequencialItem(aContext.FVersao)) return std::make_unique<TItemGuiaOdontoXmlWriter340>(aContext);
        return std::make_unique<TItemGuiaOdontoXmlWriter>(aContext);
    }
    static std::unique_ptr<TAbstractItemGuiaOdontoXmlWriter> NewItemGuiaOdontoXmlWriter(const TStrategyContext &aContext,
                                                                                         const TItemGuiaOdonto *aModel)
    {
        return ComModelo(NewItemGuiaOdontoXmlWriter(aContext), aModel);
    }
};
