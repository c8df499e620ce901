/*
 * Declares the writer of one stay item: the item comes in through SetItemGuiaEquipe or the
 * factory, and AsXML returns its markup as text. The writer owns two smaller writers, one for team
 * members and one for the procedure. Rules 320, 340 and 430 share this one class and differ by the
 * number bound in TXmlWriterVersao.
 */
#pragma once
// A procedure of a hospital stay with its team (ct_procedimentoExecutadoInt).

#include "tiss/model/uItemGuiaEquipe.h"
#include "tiss/writers/uMembroEquipeXmlWriter.h"
#include "tiss/writers/uProcedimentoXmlWriter.h"

class TAbstractItemGuiaEquipeResumoInternacaoXmlWriter : public TAbstractXmlWriter<TItemGuiaEquipe> {
public:
    TAbstractItemGuiaEquipeResumoInternacaoXmlWriter(const TStrategyContext &aContext, int aVersaoRegras);
    void SetItemGuiaEquipe(const TItemGuiaEquipe *aItem) { SetModel(aItem); }
    QString AsXML() override;

protected:
    // Both nested writers are owned here and are freed together with this writer.
    std::unique_ptr<TAbstractMembroEquipeXmlWriter> FMembroEquipeXmlWriter;
    std::unique_ptr<TAbstractProcedimentoXmlWriter> FProcedimentoXmlWriter;
};

using TItemGuiaEquipeResumoInternacaoXmlWriter = TXmlWriterVersao<TAbstractItemGuiaEquipeResumoInternacaoXmlWriter, 320>;
using TItemGuiaEquipeResumoInternacaoXmlWriter340 = TXmlWriterVersao<TAbstractItemGuiaEquipeResumoInternacaoXmlWriter, 340>;
using TItemGuiaEquipeResumoInternacaoXmlWriter430 = TXmlWriterVersao<TAbstractItemGuiaEquipeResumoInternacaoXmlWriter, 430>;

struct TItemGuiaEquipeResumoInternacaoXmlWriterFactory {
    static std::unique_ptr<TAbstractItemGuiaEquipeResumoInternacaoXmlWriter> NewItemGuiaEquipeResumoInternacaoXmlWriter(
        const TStrategyContext &aContext);
    // Builds on the overload above, so a writer made with or without a model follows the same
    // choice of version.
    static std::unique_ptr<TAbstractItemGuiaEquipeResumoInternacaoXmlWriter> NewItemGuiaEquipeResumoInternacaoXmlWriter(
        const TStrategyContext &aContext, const TItemGuiaEquipe *aModel)
    {
        return ComModelo(NewItemGuiaEquipeResumoInternacaoXmlWriter(aContext), aModel);
    }
};
