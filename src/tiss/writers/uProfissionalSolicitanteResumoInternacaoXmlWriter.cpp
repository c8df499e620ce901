/*
 * Writes the professional of a stay from a provider record: name, council code, council number, UF
 * and CBO. One rule on the version decides both the class the factory creates and the form of the
 * council code.
 */
#include "tiss/writers/uProfissionalSolicitanteResumoInternacaoXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

QString TAbstractProfissionalSolicitanteResumoInternacaoXmlWriter::AsXML()
{
    const TPrestadorServico &p = M();
    FXML.TagValueSafe(QStringLiteral("ans:nomeProfissional"), p.Nome, false);
    // This element has its own rule for two-digit codes, apart from the conselhoDoisDigitos of
    // team members; using that one here would tie the two together.
    FXML.TagValue(QStringLiteral("ans:conselhoProfissional"),
                  SiglaConselhoParaCodigo(p.SiglaConselho, RegrasTISS::solicitanteInternacaoDoisDigitos(FVersaoRegras)), true);
    FXML.TagValue(QStringLiteral("ans:numeroConselhoProfissional"), p.NumeroConselho, true);
    FXML.TagValue(QStringLiteral("ans:UF"), UFParaCodigoIBGE(p.UFConselho), true);
    FXML.TagValue(QStringLiteral("ans:CBO"), p.CBOS, true);
    return FXML.XML;
}

std::unique_ptr<TAbstractProfissionalSolicitanteResumoInternacaoXmlWriter>
TProfissionalSolicitanteResumoInternacaoXmlWriterFactory::NewProfissionalSolicitanteResumoInternacaoXmlWriter(
    const TStrategyContext &aContext)
{
    if (RegrasTISS::solicitanteInternacaoDoisDigitos(aContext.FVersao))
        return std::make_unique<TProfissionalSolicitanteResumoInternacaoXmlWriter331>(aContext);
    return std::make_unique<TProfissionalSolicitanteResumoInternacaoXmlWriter320>(aContext);
}
