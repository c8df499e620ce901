/*
 * Turns one initial dental situation into XML: guide numbers, the condition of each tooth, two
 * yes/no findings and a remark. One AsXML() serves the guide form and the request form; the
 * virtual Solicitacao() and the rule version given at construction decide which extra elements
 * appear. The guide factory passes request messages on to the annex factory, which then picks the
 * writer by version.
 */
#include "tiss/writers/uSituacaoInicialGuiaXmlWriter.h"

namespace {
// The texts that mean true: "True", "S", "Sim", "1", in any letter case.
bool TextoVerdadeiro(const QString &t)
{
    // The whole text must match and blanks are not trimmed: "sim" gives true, while "Si", " S" and
    // an empty text give false.
    for (const char *v : {"True", "S", "Sim", "1"})
        if (t.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) return true;
    return false;
}
} // namespace

QString TAbstractSituacaoInicialGuiaXmlWriter::AsXML()
{
    const TSituacaoInicial &s = M();
    if (Solicitacao()) FXML.TagInteger(QStringLiteral("ans:registroANS"), s.RegistroANS, true, QStringLiteral("000000"));
    FXML.TagValue(QStringLiteral("ans:numeroGuiaAnexo"), s.NumeroGuiaAnexo, true);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaReferenciada"), s.NumeroGuiaReferenciada, true);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), s.NumeroGuiaOperadora, false);
    if (Solicitacao()) {
        // FVersaoRegras comes from the writer's class, 320 or 400, so it is the factory's choice
        // of class that decides whether the name is written.
        if (!RegrasTISS::beneficiarioSemNome(FVersaoRegras))
            FXML.TagValueSafe(QStringLiteral("ans:nomeBeneficiario"), s.Beneficiario.Nome, true);
        FXML.TagValue(QStringLiteral("ans:numeroCarteira"), s.Beneficiario.NumeroCarteira, true);
    }
    FXML.OpenTag(QStringLiteral("ans:ct_situacaoInicial"));
    // The group is opened and closed outside the walk, so a situation without teeth still gets its
    // situacaoClinica element.
    FXML.OpenTag(QStringLiteral("ans:situacaoClinica"));
    s.SituacaoClinica.ParaCada([this](const TSituacaoClinica &d) {
        FXML.OpenTag(QStringLiteral("ans:dentes"));
        FXML.TagValue(QStringLiteral("ans:elementoDentario"), d.ElementoDentario, true);
        FXML.TagValue(QStringLiteral("ans:condicaoClinica"), d.CondicaoClinica, true);
        FXML.CloseTag(QStringLiteral("ans:dentes"));
        return true;
    });
    FXML.CloseTag(QStringLiteral("ans:situacaoClinica"));
    // The stored "S" and a read message's "true" alike.
    FXML.TagBoolean(QStringLiteral("ans:doencaPeriodontal"), TextoVerdadeiro(s.doencaPeriodontal), true);
    FXML.TagBoolean(QStringLiteral("ans:alteracaoTecidoMole"), TextoVerdadeiro(s.alteracaoTecidoMole), true);
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), s.observacao, false);
    FXML.CloseTag(QStringLiteral("ans:ct_situacaoInicial"));
    return FXML.XML;
}

std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> TSituacaoInicialGuiaXmlWriterFactory::NewSituacaoInicialGuiaXmlWriter(
    const TStrategyContext &aContext)
{
    // Only this message takes the form whose Solicitacao() is true; other messages get the plain
    // guide form.
    if (aContext.FMensagem == u"SOLICITACAO_PROCEDIMENTOS")
        return TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(aContext);
    return std::make_unique<TSituacaoInicialGuiaXmlWriter>(aContext);
}

std::unique_ptr<TAbstractSituacaoInicialGuiaXmlWriter> TSituacaoInicialAnexoXmlWriterFactory::NewSituacaoInicialAnexoXmlWriter(
    const TStrategyContext &aContext)
{
    if (RegrasTISS::beneficiarioSemNome(aContext.FVersao)) return std::make_unique<TSituacaoInicialAnexoXmlWriter400>(aContext);
    return std::make_unique<TSituacaoInicialAnexoXmlWriter>(aContext);
}
