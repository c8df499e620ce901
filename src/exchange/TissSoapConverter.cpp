/*
 * Rebuilds a mensagemTISS document as a SOAP envelope. The header's tipoTransacao picks a row of
 * kMapa, and the header, the first business element and the old hash are cloned under the
 * web-service element which that row names. Clones lose the namespace declarations of their former
 * ancestors, so declararPrefixos restores those the envelope does not supply. The hash is settled
 * last because it covers the finished web-service element; the tree is then saved as text with
 * CRLF line ends. The functions share no changing state: what a call learns travels in its
 * TTissSoapOperation.
 */
#include "exchange/TissSoapConverter.h"

#include "tiss/xml/uHashMD5.h"

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <optional>
#include <sstream>

namespace {

struct TLinhaMapa {
    // One row may serve two spellings of a transaction type; a row with a single spelling leaves
    // the second pointer null, and the search must skip it.
    const char *tipos[2];
    const char *payloadSoap;
    const char *wsElement;
    const char *wsdlFile;
    const char *operationName;
};

// The document element of the document message keeps this spelling: an
// insurer's service may rely on it.
const TLinhaMapa kMapa[] = {
    {{"ENVIO_LOTE_GUIAS"}, "loteGuias", "loteGuiasWS", "tissLoteGuiasV4_03_00.wsdl", "tissLoteGuias_Operation"},
    {{"SOLICITACAO_PROCEDIMENTOS"}, "solicitacaoProcedimento", "solicitacaoProcedimentoWS",
     "tissSolicitacaoProcedimentoV4_03_00.wsdl", "tissSolicitacaoProcedimento_Operation"},
    {{"SOLICITA_STATUS_AUTORIZACAO"}, "solicitacaoStatusAutorizacao", "solicitacaoStatusAutorizacaoWS",
     "tissSolicitacaoStatusAutorizacaoV4_03_00.wsdl", "tissSolicitacaoStatusAutorizacao_Operation"},
    {{"SOLIC_STATUS_PROTOCOLO"}, "solicitacaoStatusProtocolo", "solicitacaoStatusProtocoloWS",
     "tissSolicitacaoStatusProtocoloV4_03_00.wsdl", "tissSolicitacaoStatusProtocolo_Operation"},
    {{"SOLIC_STATUS_RECURSO_GLOSA"}, "solicitacaoStatusProtocoloRecurso", "solicitacaoStatusRecursoGlosaWS",
     "tissSolicitacaoStatusRecursoGlosaV4_03_00.wsdl", "tissSolicitacaoStatusProtocoloRecurso_Operation"},
    {{"SOLIC_DEMONSTRATIVO_RETORNO"}, "solicitacaoDemonstrativoRetorno", "solicitacaoDemonstrativoRetornoWS",
     "tissSolicitacaoDemonstrativoRetornoV4_03_00.wsdl", "tissSolicitacaoDemonstrativoRetorno_Operation"},
    {{"RECURSO_GLOSA"}, "loteRecurso", "loteRecursoGlosaWS", "tissRecursoGlosaV4_03_00.wsdl", "tissRecursoGlosa_Operation"},
    {{"VERIFICA_ELEGIBILIDADE"}, "pedidoElegibilidade", "pedidoElegibilidadeWS",
     "tissVerificaElegibilidadeV4_03_00.wsdl", "tissVerificaElegibilidade_Operation"},
    {{"CANCELA_GUIA"}, "cancelaGuia", "cancelaGuiaWS", "tissCancelaGuiaV4_03_00.wsdl", "tissCancelaGuia_Operation"},
    {{"COMUNICACAO_BENEFICIARIO"}, "comunicacaoBeneficiario", "comunicacaoBeneficiarioWS",
     "tissComunicacaoBeneficiarioV4_03_00.wsdl", "tissComunicacaoBeneficiario_Operation"},
    {{"ENVIO_ANEXO"}, "loteAnexo", "loteAnexoWS", "tissLoteAnexoV4_03_00.wsdl", "tissLoteAnexo_Operation"},
    {{"ENVIO_DOCUMENTO", "ENVIO_DOCUMENTOS"}, "envioDOcumento", "envioDocumentoWS", "tissEnvioDocumentosV4_03_00.wsdl",
     "tissEnvioDocumentos_Operation"},
};

// Callers take constData() of the temporary returned here; it lives to the end of the full
// expression, by which time pugixml has copied the characters.
QByteArray utf8(const QString &s) { return s.toUtf8(); }

// The prefix an attribute declares ("" for the default namespace), or null
// when it is no namespace declaration.
std::optional<QString> prefixoDeclarado(const pugi::xml_attribute &a)
{
    const QByteArray nome(a.name());
    if (nome == "xmlns") return QString();
    // Drops the six characters of "xmlns:", so "xmlns:tiss" gives "tiss".
    if (nome.startsWith("xmlns:")) return QString::fromUtf8(nome.mid(6));
    return std::nullopt;
}

// A clone leaves behind the declarations of its source's ancestors: the
// copy gets those its names may need (the message's own prefix, "tiss:" or
// the default namespace) wherever the envelope binds the prefix otherwise.
void declararPrefixos(pugi::xml_node copia, const pugi::xml_node &origem)
{
    const QList<QPair<QString, QString>> doEnvelope = {{QStringLiteral("soapenv"), QLatin1String(TissSoap::kSoapEnvelopeNs)},
                                                       {QStringLiteral("ans"), QLatin1String(TissSoap::kTissNs)},
                                                       {QStringLiteral("ds"), QLatin1String(TissSoap::kXmlDsigNs)}};
    // Seeded with the prefixes the element declares itself: these override the ancestors' and must
    // not be added again, since a repeated attribute makes the XML malformed.
    QStringList vistos;
    for (const pugi::xml_attribute a : origem.attributes())
        if (const auto p = prefixoDeclarado(a)) vistos << *p;
    // Climbs from the parent outwards and stops at the document node. A null origem has neither
    // attributes nor parent, so nothing is added for it.
    for (pugi::xml_node n = origem.parent(); n && n.type() == pugi::node_element; n = n.parent()) {
        for (const pugi::xml_attribute a : n.attributes()) {
            const auto p = prefixoDeclarado(a);
            if (!p || vistos.contains(*p)) continue;
            vistos << *p;   // the nearest declaration wins
            const QString uri = QString::fromUtf8(a.value());
            // Stays empty for a prefix the envelope does not bind. With xmlns:ans bound to kTissNs
            // the two values agree and nothing is copied; xmlns:tiss with the same address is
            // copied, because the envelope has no "tiss". An empty default namespace also compares
            // equal, and the envelope indeed declares no default.
            QString envelope;
            for (const auto &[prefixo, ns] : doEnvelope)
                if (prefixo == *p) envelope = ns;
            if (uri == envelope) continue;
            copia.append_attribute(a.name()) = a.value();
        }
    }
}

} // namespace

void MapearOperacaoSOAP(const QString &TipoTransacao, const QString &PayloadEntrada, TTissSoapOperation &Operacao)
{
    for (const TLinhaMapa &linha : kMapa) {
        for (const char *tipo : linha.tipos) {
            // "envio_documentos" skips the null second entries of the earlier rows and matches the
            // second spelling of the last one.
            if (!tipo || TipoTransacao.compare(QLatin1String(tipo), Qt::CaseInsensitive) != 0) continue;
            // Keeps the message's own spelling, not the table's. Operacao is written only after a
            // match, so an unknown type leaves it untouched.
            Operacao.TipoTransacao = TipoTransacao;
            Operacao.PayloadEntrada = PayloadEntrada;
            Operacao.PayloadSoap = QLatin1String(linha.payloadSoap);
            Operacao.WsElement = QLatin1String(linha.wsElement);
            Operacao.WsdlFile = QLatin1String(linha.wsdlFile);
            Operacao.OperationName = QLatin1String(linha.operationName);
            return;
        }
    }
    throw ETissSoapConverter(QStringLiteral("Tipo de transacao \"%1\" nao possui mapeamento SOAP conhecido.").arg(TipoTransacao));
}

// Checks the message and finds its operation before touching Saida, so a refusal by these checks
// leaves the output document as it was. Entrada and Saida must be two different documents: the
// reset of Saida would otherwise destroy the nodes still to be cloned.
void MontarEnvelopeSOAP(const pugi::xml_document &Entrada, pugi::xml_document &Saida, const QString &Encoding,
                        TTissSoapOperation &Operacao, bool RecalcularHash)
{
    const pugi::xml_node raiz = Entrada.document_element();
    if (!raiz || NomeLocal(QString::fromUtf8(raiz.name())).compare(QLatin1String("mensagemTISS"), Qt::CaseInsensitive) != 0)
        throw ETissSoapConverter(QStringLiteral("O XML de entrada deve ter raiz mensagemTISS."));
    const pugi::xml_node cabecalho = FilhoPorNomeLocal(raiz, QStringLiteral("cabecalho"));
    const pugi::xml_node prestador = FilhoPorNomeLocal(raiz, QStringLiteral("prestadorParaOperadora"));
    // Catches an element with no content at all; one that holds text but no child element passes
    // here and is refused after the loop.
    if (!prestador.first_child())
        throw ETissSoapConverter(QStringLiteral("prestadorParaOperadora nao possui mensagem de negocio."));
    pugi::xml_node negocio;
    // Text and other non-element nodes are stepped over, and the first element is taken as the
    // business message.
    for (const pugi::xml_node filho : prestador.children())
        if (filho.type() == pugi::node_element) {
            negocio = filho;
            break;
        }
    if (!negocio) throw ETissSoapConverter(QStringLiteral("Mensagem de negocio nao encontrada em prestadorParaOperadora."));

    const QString tipo = TextoDescendentePorNomeLocal(cabecalho, QStringLiteral("tipoTransacao"));
    MapearOperacaoSOAP(tipo, NomeLocal(QString::fromUtf8(negocio.name())), Operacao);
    const pugi::xml_node hashAntigo =
        FilhoPorNomeLocal(FilhoPorNomeLocal(raiz, QStringLiteral("epilogo")), QStringLiteral("hash"));

    Saida.reset();
    pugi::xml_node declaracao = Saida.append_child(pugi::node_declaration);
    declaracao.append_attribute("version") = "1.0";
    // This only names an encoding in the declaration. The envelope is returned as a QString, so
    // turning it into bytes of that encoding is left to whoever sends it.
    declaracao.append_attribute("encoding") = utf8(Encoding).constData();
    pugi::xml_node envelope = Saida.append_child("soapenv:Envelope");
    envelope.append_attribute("xmlns:soapenv") = TissSoap::kSoapEnvelopeNs;
    envelope.append_attribute("xmlns:ans") = TissSoap::kTissNs;
    envelope.append_attribute("xmlns:ds") = TissSoap::kXmlDsigNs;
    pugi::xml_node corpo = envelope.append_child("soapenv:Body");
    pugi::xml_node ws = corpo.append_child(utf8(QStringLiteral("ans:") + Operacao.WsElement).constData());

    declararPrefixos(ClonarNo(ws, cabecalho, QStringLiteral("cabecalho")), cabecalho);
    // The business element is renamed to the name the service expects, for example a
    // SOLIC_STATUS_RECURSO_GLOSA message travels as solicitacaoStatusProtocoloRecurso. Its
    // prefixes are still looked up from its place in the input tree.
    declararPrefixos(ClonarNo(ws, negocio, Operacao.PayloadSoap), negocio);
    pugi::xml_node hash = ClonarNo(ws, hashAntigo, QStringLiteral("hash"));
    declararPrefixos(hash, hashAntigo);
    // Runs once header and business element are in place, because their text is what gets hashed.
    // The old value is still in ws at this point, but CalcularHashNo leaves hash elements out.
    // With RecalcularHash false the cloned value stays.
    if (RecalcularHash) hash.text().set(utf8(CalcularHashNo(ws)).constData());
}

QString ConverterTissParaSoap(const QString &Xml, TTissSoapOperation &Operacao, const QString &Encoding, bool RecalcularHash)
{
    pugi::xml_document entrada;
    CarregarXml(entrada, Xml);
    pugi::xml_document saida;
    MontarEnvelopeSOAP(entrada, saida, Encoding, Operacao, RecalcularHash);
    std::ostringstream out;
    // Indenting after the hash was computed does not invalidate it, since white space takes no
    // part in the hash.
    saida.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    QString texto = QString::fromStdString(out.str());
    // Existing CRLF pairs are first reduced to LF; replacing LF directly would turn "\r\n" into
    // "\r\r\n".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\n', QStringLiteral("\r\n"));
    return texto;
}

QString ConverterTissParaSoap(const QString &Xml, const QString &Encoding, bool RecalcularHash)
{
    TTissSoapOperation operacao;
    return ConverterTissParaSoap(Xml, operacao, Encoding, RecalcularHash);
}

QString CalcularHashNo(const pugi::xml_node &No)
{
    // The hash elements must go first, while their tags still mark them: once tags are stripped,
    // the old digest would remain as ordinary text. For example <w><a>1 2</a><hash>FF</hash></w>
    // becomes <w><a>1 2</a></w>, then "12", and the MD5 is taken of "12".
    return MD5DeTexto(RemoverTagsEEspacos(RemoverElemento(NoParaXml(No), QStringLiteral("hash"))));
}

QString MD5DeTexto(const QString &Texto) { return HashMD5Utf8(Texto); }

QString RemoverTagsEEspacos(const QString &Texto)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]+>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression espacos(QStringLiteral("\\s+"), QRegularExpression::MultilineOption);
    QString out = Texto;
    // Attributes disappear with their tags, so added namespace declarations do not alter the hash.
    // White space inside values goes too: "x y" counts as "xy".
    out.remove(tags);
    out.remove(espacos);
    return out.trimmed();
}

QString RemoverElemento(const QString &Xml, const QString &Local)
{
    QString nome = QRegularExpression::escape(Local);
    nome.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    // Any prefix or none is accepted, so "hash" matches both <hash> and <ans:hash>. The name must
    // be followed by white space or the end of the tag, so <hashes> is left alone.
    const QString prefixo = QStringLiteral("(?:[a-zA-Z0-9_\\-]+:)?");
    // The first alternative removes an element with its content, up to the nearest closing tag;
    // the second removes an empty one such as <hash/>.
    const QRegularExpression re(QStringLiteral("<") + prefixo + nome + QStringLiteral("(?:\\s[^>]*)?>.*?</") + prefixo + nome +
                                    QStringLiteral(">|<") + prefixo + nome + QStringLiteral("(?:\\s[^>]*)?\\s*/>"),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return QString(Xml).remove(re);
}
