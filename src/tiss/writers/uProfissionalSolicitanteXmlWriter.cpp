/*
 * Writes a requesting professional's name, council, council number, state and CBOS in a fixed
 * element order, with one body shared by the version classes the factory picks from.
 */
#include "tiss/writers/uProfissionalSolicitanteXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

QString TAbstractProfissionalSolicitanteXmlWriter::AsXML()
{
    const TPrestadorServico &p = M();
    FXML.TagValueSafe(QStringLiteral("ans:nomeProfissional"), p.Nome, false);
    // The digit count follows FVersaoRegras, so a 340 message, served by the 331 class, gets
    // two-digit council codes.
    FXML.TagValue(QStringLiteral("ans:conselhoProfissional"),
                  SiglaConselhoParaCodigo(p.SiglaConselho, RegrasTISS::conselhoDoisDigitos(FVersaoRegras)), true);
    FXML.TagValue(QStringLiteral("ans:numeroConselhoProfissional"), p.NumeroConselho, true);
    FXML.TagValue(QStringLiteral("ans:UF"), UFParaCodigoIBGE(p.UFConselho), true);
    FXML.TagValue(QStringLiteral("ans:CBOS"), p.CBOS, true);
    return FXML.XML;
}

std::unique_ptr<TAbstractProfissionalSolicitanteXmlWriter>
TProfissionalSolicitanteXmlWriterFactory::NewProfissionalSolicitanteXmlWriter(const TStrategyContext &aContext)
{
    // Versions from 331 up take the 331 class, lower ones the 320 class.
    if (RegrasTISS::conselhoDoisDigitos(aContext.FVersao))
        return std::make_unique<TProfissionalSolicitanteXmlWriter331>(aContext);
    return std::make_unique<TProfissionalSolicitanteXmlWriter320>(aContext);
}
