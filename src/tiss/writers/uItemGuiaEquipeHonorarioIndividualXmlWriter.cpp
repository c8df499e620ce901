/*
 * Writes one procedure of an individual fee guide: first the fields shared with other procedure
 * items, then its professionals.
 */
#include "tiss/writers/uItemGuiaEquipeHonorarioIndividualXmlWriter.h"

#include "tiss/writers/uItemGuiaEquipeXmlWriter.h"

TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter::TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter(
    const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FMembroEquipeXmlWriter(TMembroEquipeHonorarioIndividualXmlWriterFactory::NewMembroEquipeHonorarioIndividualXmlWriter(aContext)),
      FProcedimentoXmlWriter(TProcedimentoXmlWriterFactory::NewProcedimentoXmlWriter(aContext))
{
}

QString TAbstractItemGuiaEquipeHonorarioIndividualXmlWriter::AsXML()
{
    const TItemGuiaEquipe &i = M();
    ProcedimentoExecutadoXML(FXML, i, *FProcedimentoXmlWriter, FVersaoRegras);
    // One ans:profissionais per team member, in team order; an empty team writes none. Members
    // must not be null, as each is dereferenced.
    for (const TMembroEquipe *m : i.Equipe)
        FXML.TagXML(QStringLiteral("ans:profissionais"), TextoDe(*FMembroEquipeXmlWriter, *m), true);
    return FXML.XML;
}
