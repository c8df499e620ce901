/*
 * Declares the writer of a professional in an individual fee procedure, in a 320 and a 331 form.
 * The factory picks the form from the context version, and the model has to be set before AsXML is
 * called.
 */
#pragma once
// A professional of an individual fee procedure (profissionais).

#include "tiss/model/uMembroEquipe.h"
#include "tiss/writers/uXmlWriterBase.h"

// Inherits the base constructors and adds no fields; the rules version arrives through them and
// reaches EscreveMembroEquipe as FVersaoRegras.
class TAbstractMembroEquipeHonorarioIndividualXmlWriter : public TAbstractXmlWriter<TMembroEquipe> {
public:
    using TAbstractXmlWriter::TAbstractXmlWriter;
    void SetMembroEquipe(const TMembroEquipe *aMembro) { SetModel(aMembro); }
    QString AsXML() override;
};

using TMembroEquipeHonorarioIndividualXmlWriter = TXmlWriterVersao<TAbstractMembroEquipeHonorarioIndividualXmlWriter, 320>;
using TMembroEquipeHonorarioIndividualXmlWriter331 = TXmlWriterVersao<TAbstractMembroEquipeHonorarioIndividualXmlWriter, 331>;

struct TMembroEquipeHonorarioIndividualXmlWriterFactory {
    static std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXmlWriter> NewMembroEquipeHonorarioIndividualXmlWriter(
        const TStrategyContext &aContext);
    static std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXmlWriter> NewMembroEquipeHonorarioIndividualXmlWriter(
        const TStrategyContext &aContext, const TMembroEquipe *aModel)
    {
        return ComModelo(NewMembroEquipeHonorarioIndividualXmlWriter(aContext), aModel);
    }
};
