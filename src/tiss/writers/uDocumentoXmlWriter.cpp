/*
 * Checks a document and writes it together with the numbers of the batch, protocol and guides it
 * refers to. The checks all precede the first tag, so a refused document raises before any of it
 * is written. One class serves every version, so the factory doesn't look at FVersao.
 */
#include "tiss/writers/uDocumentoXmlWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

namespace {

// Builds the list from 1 to maximo, so ate(3) gives 1, 2, 3; a maximo below 1 gives an empty list.
QList<int> ate(int maximo)
{
    QList<int> codigos;
    for (int c = 1; c <= maximo; ++c) codigos << c;
    return codigos;
}

// The schema's lists: dm_tipoGuia, dm_formatoDocumento and dm_tipoDocumento.
constexpr int kNaturezaGuiaMaxima = 3;
// These lists run from 1 without gaps, so the highest code is enough to describe each; a list with
// gaps would have to be written out.
constexpr int kFormatoMaximo = 9;
constexpr int kTipoMaximo = 17;
constexpr int kSequencialMaximo = 9999;

} // namespace

QString TAbstractDocumentoXmlWriter::AsXML()
{
    const uDocumento::TDocumento &d = M();
    Exigencias::Texto(d.Numero, QStringLiteral("o número do documento"));
    Exigencias::Codigo(d.TipoGuia, ate(kNaturezaGuiaMaxima), QStringLiteral("a natureza da guia"));
    Exigencias::Codigo(d.Formato, ate(kFormatoMaximo), QStringLiteral("o formato do documento"));
    Exigencias::Codigo(d.Tipo, ate(kTipoMaximo), QStringLiteral("o tipo do documento"));
    // libxml2 lets text outside the alphabet through base64Binary.
    Exigencias::Base64(d.Conteudo, QStringLiteral("o conteúdo do documento"));
    // 0 passes as well as 1 to 9999; 10000 and negative numbers raise.
    if (d.Sequencial < 0 || d.Sequencial > kSequencialMaximo)
        throw ECampoMensagem(QStringLiteral("o item de referência %1 não tem de 1 a 4 dígitos").arg(d.Sequencial));

    FXML.Clear();
    FXML.TagValue(QStringLiteral("ans:numeroLote"), d.NumeroLote, false);
    FXML.TagValue(QStringLiteral("ans:numeroProtocolo"), d.NumeroProtocolo, false);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaPrestador"), d.NumeroGuiaPrestador, false);
    FXML.TagValue(QStringLiteral("ans:numeroGuiaOperadora"), d.NumeroGuiaOperadora, false);
    FXML.TagValue(QStringLiteral("ans:numeroDocumento"), d.Numero, true);
    FXML.TagInteger(QStringLiteral("ans:naturezaGuia"), d.TipoGuia, true);
    FXML.TagInteger(QStringLiteral("ans:formatoDocumento"), d.Formato, true, QStringLiteral("00"));
    FXML.TagInteger(QStringLiteral("ans:seqReferenciaItem"), d.Sequencial, false);
    // Conteudo is expected to be Base64 text already, as checked above, so no encoding step is
    // applied here.
    FXML.TagValue(QStringLiteral("ans:documento"), d.Conteudo, true);
    FXML.TagInteger(QStringLiteral("ans:tipoDocumento"), d.Tipo, true, QStringLiteral("00"));
    FXML.TagValueSafe(QStringLiteral("ans:observacao"), d.Observacao, false);
    return FXML.XML;
}

std::unique_ptr<TAbstractDocumentoXmlWriter> TDocumentoXmlWriterFactory::NewDocumentoXmlWriter(const TStrategyContext &aContext)
{
    return std::make_unique<TDocumentoXmlWriter>(aContext);
}
