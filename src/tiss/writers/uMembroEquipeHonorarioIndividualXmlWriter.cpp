/*
 * Writes a professional of an individual fee procedure by handing its own element names to
 * EscreveMembroEquipe, which does the work for both kinds of team member.
 */
#include "tiss/writers/uMembroEquipeHonorarioIndividualXmlWriter.h"

#include "tiss/writers/uMembroEquipeXmlWriter.h"

QString TAbstractMembroEquipeHonorarioIndividualXmlWriter::AsXML()
{
    // Static, so the names are built once, on the first call, and shared by later ones.
    static const TNomesMembroEquipe nomes{QStringLiteral("ans:grauParticipacao"), QStringLiteral("ans:nomeProfissional"),
                                          QStringLiteral("ans:conselhoProfissional"), QStringLiteral("ans:CBO")};
    EscreveMembroEquipe(FXML, M(), FVersaoRegras, nomes);
    return FXML.XML;
}

std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXmlWriter>
TMembroEquipeHonorarioIndividualXmlWriterFactory::NewMembroEquipeHonorarioIndividualXmlWriter(const TStrategyContext &aContext)
{
    // EscreveMembroEquipe asks the same rule to choose the form of the council code.
    if (RegrasTISS::conselhoDoisDigitos(aContext.FVersao))
        return std::make_unique<TMembroEquipeHonorarioIndividualXmlWriter331>(aContext);
    return std::make_unique<TMembroEquipeHonorarioIndividualXmlWriter>(aContext);
}
