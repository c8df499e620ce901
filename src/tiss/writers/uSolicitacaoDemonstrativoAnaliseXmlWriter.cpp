/*
 * Builds the request for an analysis statement over a list of protocols. Provider, date and
 * protocols are checked before the first tag, so the text is started only for a complete request.
 * The factory returns the same writer for every version; the version reaches the provider's check
 * and part writer through the context.
 */
#include "tiss/writers/uSolicitacaoDemonstrativoAnaliseXmlWriter.h"

#include "tiss/writers/uExigenciasXmlWriter.h"

namespace {
// The schema's limit of protocols in one request.
constexpr int kMaximoProtocolos = 30;
} // namespace

TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter::TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter(
    const TStrategyContext &aContext, int aVersaoRegras)
    : TAbstractXmlWriter(aContext, aVersaoRegras),
      FContratadoSolicitanteXmlWriter(TContratadoSolicitanteXmlWriterFactory::NewContratadoSolicitanteXmlWriter(aContext))
{
}

QString TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter::AsXML()
{
    const TSolicitacaoDemonstrativoRetorno &m = M();
    Exigencias::Contratado(m.Prestador, FContext.FVersao);
    Exigencias::Data(m.DataSolicitacao, QStringLiteral("a data da solicitação"));
    // The list must hold from 1 to 30 protocols: 30 pass, while 31 raise a message that states
    // both numbers.
    if (m.Protocolos.isEmpty()) throw ECampoMensagem(QStringLiteral("falta um número de protocolo"));
    if (m.Protocolos.size() > kMaximoProtocolos)
        throw ECampoMensagem(QStringLiteral("são %1 protocolos, e cabem no máximo %2 numa solicitação")
                                 .arg(m.Protocolos.size())
                                 .arg(kMaximoProtocolos));
    for (int i = 0; i < m.Protocolos.size(); ++i)
        Exigencias::Texto(m.Protocolos[i], QStringLiteral("o número do protocolo da linha %1").arg(i + 1));

    // From here on the text is built from an empty buffer, which lets the same writer be used
    // again.
    FXML.Clear();
    FXML.OpenTag(QStringLiteral("ans:demonstrativoAnalise"));
    FXML.TagXML(QStringLiteral("ans:dadosPrestador"), TextoDe(*FContratadoSolicitanteXmlWriter, m.Prestador), true);
    FXML.TagDate(QStringLiteral("ans:dataSolicitacao"), m.DataSolicitacao, true);
    FXML.OpenTag(QStringLiteral("ans:protocolos"));
    // One numeroProtocolo per entry, in list order; repeated numbers are not filtered out.
    for (const QString &protocolo : m.Protocolos) FXML.TagValue(QStringLiteral("ans:numeroProtocolo"), protocolo, true);
    FXML.CloseTag(QStringLiteral("ans:protocolos"));
    FXML.CloseTag(QStringLiteral("ans:demonstrativoAnalise"));
    return FXML.XML;
}

std::unique_ptr<TAbstractSolicitacaoDemonstrativoAnaliseXmlWriter>
TSolicitacaoDemonstrativoAnaliseXmlWriterFactory::NewSolicitacaoDemonstrativoAnaliseXmlWriter(const TStrategyContext &aContext)
{
    return std::make_unique<TSolicitacaoDemonstrativoAnaliseXmlWriter>(aContext);
}
