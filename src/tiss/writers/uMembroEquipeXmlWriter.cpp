/*
 * Writes one team member as XML fields, under element names the caller chooses.
 * EscreveMembroEquipe holds the common layout, AsXML calls it with the names of this kind of
 * member, and the factory picks the version that decides the council code.
 */
#include "tiss/writers/uMembroEquipeXmlWriter.h"

#include "tiss/writers/uConversoesTISS.h"

void EscreveMembroEquipe(TXMLString &Xml, const TMembroEquipe &m, int Versao, const TNomesMembroEquipe &Nomes)
{
    const TPrestadorServico &p = m.Profissional;
    Xml.TagValue(Nomes.grau, m.GrauParticipacao, false);
    Xml.OpenTag(QStringLiteral("ans:codProfissional"));
    // Spaces count as empty: a code of "  " leads to the CPF, while " 123 " is passed on as
    // stored, since trimming serves only the test. Exactly one of the two identifiers is written.
    if (!p.CodigoOperadora.trimmed().isEmpty())
        Xml.TagValue(QStringLiteral("ans:codigoPrestadorNaOperadora"), p.CodigoOperadora, true);
    else
        Xml.TagValue(QStringLiteral("ans:cpfContratado"), p.CPF, true);
    Xml.CloseTag(QStringLiteral("ans:codProfissional"));
    Xml.TagValueSafe(Nomes.nome, p.Nome, true);
    Xml.TagValue(Nomes.conselho,
                 SiglaConselhoParaCodigo(p.SiglaConselho, RegrasTISS::conselhoDoisDigitos(Versao)), true);
    Xml.TagValue(QStringLiteral("ans:numeroConselhoProfissional"), p.NumeroConselho, true);
    Xml.TagValue(QStringLiteral("ans:UF"), UFParaCodigoIBGE(p.UFConselho), true);
    Xml.TagValue(Nomes.cbo, p.CBOS, true);
}

QString TAbstractMembroEquipeXmlWriter::AsXML()
{
    // These four names are all that sets this writer's output apart from the individual fee one;
    // the other element names are fixed in EscreveMembroEquipe.
    static const TNomesMembroEquipe nomes{QStringLiteral("ans:grauPart"), QStringLiteral("ans:nomeProf"),
                                          QStringLiteral("ans:conselho"), QStringLiteral("ans:CBOS")};
    EscreveMembroEquipe(FXML, M(), FVersaoRegras, nomes);
    return FXML.XML;
}

std::unique_ptr<TAbstractMembroEquipeXmlWriter> TMembroEquipeXmlWriterFactory::NewMembroEquipeXmlWriter(
    const TStrategyContext &aContext)
{
    if (RegrasTISS::conselhoDoisDigitos(aContext.FVersao)) return std::make_unique<TMembroEquipeXmlWriter331>(aContext);
    return std::make_unique<TMembroEquipeXmlWriter>(aContext);
}
