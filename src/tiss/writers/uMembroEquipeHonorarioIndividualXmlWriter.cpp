#include "tiss/writers/uMembroEquipeHonorarioIndividualXmlWriter.h"

#include "tiss/writers/uMembroEquipeXmlWriter.h"

QString TAbstractMembroEquipeHonorarioIndividualXmlWriter::AsXML()
{
    EscreveMembroEquipe(FXML, M(), FVersaoRegras,
                        {"ans:grauParticipacao", "ans:nomeProfissional", "ans:conselhoProfissional", "ans:CBO"});
    return FXML.XML;
}

std::unique_ptr<TAbstractMembroEquipeHonorarioIndividualXmlWriter>
TMembroEquipeHonorarioIndividualXmlWriterFactory::NewMembroEquipeHonorarioIndividualXmlWriter(const TStrategyContext &aContext)
{
    if (RegrasTISS::conselhoDoisDigitos(aContext.FVersao))
        return std::make_unique<TMembroEquipeHonorarioIndividualXmlWriter331>(aContext);
    return std::make_unique<TMembroEquipeHonorarioIndividualXmlWriter>(aContext);
}
