/*
 * Declares the writer for a procedure with its team in an individual fee guide. The class owns one
 * writer for team members and one for the procedure itself, and AsXML combines them. The factory
 * picks the 320 or the 340 class from the context.
 */
#pragma once
// A procedure of an individual fee guide with its professionals
// (ct_procedimentoExecutadoHonorIndiv).

#include "tiss/model/uItemGuiaEquipe.h"
#include "tiss/writers/uMembroEquipeHonorarioIndividualXmlWriter.h"
#include "tiss/writers/uProcedimentoXmlWriter.h"

class TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter : public TAbstractXmlWriter<TItemGuiaEquipe> {
public:
    TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetItemGuiaEquipe(const TItemGuiaEquipe *aItem) { SetModel(aItem); }
    QString AsXML() override;

protected:
    // Made once and reused for each member of the team, so a member's text must be taken before
    // the next one is set.
    std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXmlWriter> FMembroEquipeXmlWriter;
    std::unique_ptr<TAbstractProcedimentoXmlWriter> FProcedimentoXmlWriter;
};

using TItemGuiaEquipeHonorarioIndividualXmlWriter = TXmlWriterVersao<TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter, 320>;
using TItemGuiaEquipeHonorarioIndividualXmlWriter340 =
    TXmlWriterVersao<TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter, 340>;

struct TItemGuiaEquipeHonorarioIndividualXmlWriterFactory {
    static std::unique_ptr<TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter> NewItemGuiaEquipeHonorarioIndividualXmlWriter(
        const TStrategyContext &aContext)
    {
        // Whether items carry a sequence number is the only difference tested, so versions after
        // 340 need no class of their own here.
        if (RegrasTISS::temSequencialItem(aContext.FVersao))
            return std::make_unique<TItemGuiaEquipeHonorarioIndividualXmlWriter340>(aContext);
        return std::make_unique<TItemGuiaEquipeHonorarioIndividualXmlWriter>(aContext);
    }
    static std::unique_ptr<TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter> NewItemGuiaEquipeHonorarioIndividualXmlWriter(
        const TStrategyContext &aContext, const TItemGuiaEquipe *aModel)
    {
        return ComModelo(NewItemGuiaEquipeHonorarioIndividualXmlWriter(aContext), aModel);
    }
};
