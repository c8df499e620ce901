/*
 * Builds three kinds of text for tests that exchange TISS messages: a provider message as a
 * QString, and an insurer's SOAP answer and SOAP fault as bytes, the way they would arrive from a
 * server. The functions share no state, and their arguments go into the XML unescaped, so a caller
 * passes text that is already valid XML. The default arguments of Mensagem give the message that
 * kHashDourado belongs to, so changing a default or the fixed body means working the hash out
 * again.
 */
#pragma once
// Hand-built TISS messages and insurer answers for the sending tests.

#include <QByteArray>
#include <QString>

namespace MensagensTeste {

// The golden case: its hash input, worked out by hand, is
// "ENVIO_LOTE_GUIAS429998017AçãoA&amp;B", whose MD5 is kHashDourado.
inline constexpr const char *kHashDourado = "366BD44A33E425756A9F4E196DACAFC7";

// A provider message; p is the prefix of its elements ("ans:" or "").
inline QString Mensagem(const QString &tipo = QStringLiteral("ENVIO_LOTE_GUIAS"),
                        const QString &registro = QStringLiteral("999801"), const QString &p = QStringLiteral("ans:"),
                        const QString &negocio = {})
{
    // A given negocio replaces the whole default body as it stands, so its elements must already
    // carry the prefix in p.
    const QString corpo = negocio.isEmpty()
                              ? QStringLiteral("<%1loteGuias>\r\n    <%1numeroLote>7</%1numeroLote>\r\n"
                                               "    <%1obs>Ação A &amp; B</%1obs>\r\n  </%1loteGuias>")
                                    .arg(p)
                              : negocio;
    // The declaration follows the prefix: "ans:" loses its colon and gives xmlns:ans, while an
    // empty prefix gives the default namespace, xmlns.
    const QString ns = p.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + p.chopped(1);
    // One arg call with five values replaces the markers in a single pass, so a "%1" inside corpo
    // stays as text.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                          "<%1mensagemTISS %2=\"http://www.ans.gov.br/padroes/tiss/schemas\">\r\n"
                          " <%1cabecalho>\r\n"
                          "  <%1identificacaoTransacao><%1tipoTransacao>%3</%1tipoTransacao>"
                          "<%1sequencialTransacao>42</%1sequencialTransacao></%1identificacaoTransacao>\r\n"
                          "  <%1destino><%1registroANS>%4</%1registroANS></%1destino>\r\n"
                          " </%1cabecalho>\r\n"
                          " <%1prestadorParaOperadora>%5</%1prestadorParaOperadora>\r\n"
                          " <%1epilogo><%1hash>00000000000000000000000000000000</%1hash></%1epilogo>\r\n"
                          "</%1mensagemTISS>\r\n")
        .arg(p, ns, tipo, registro, corpo);
}

// An insurer's SOAP answer in ISO-8859-1 (its "ç" is the byte 0xE7).
inline QByteArray Resposta(const QString &sequencia = QStringLiteral("123"),
                           const QString &hash = QStringLiteral("0123456789ABCDEF0123456789abcdef"))
{
    // The default hash mixes upper and lower case letters on purpose of comparison: a reader that
    // changes its case returns a different string.
    const QString texto =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                       "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><soapenv:Body>"
                       "<ans:protocoloRecebimentoWS><ans:cabecalho><ans:identificacaoTransacao>"
                       "<ans:tipoTransacao>PROTOCOLO_RECEBIMENTO</ans:tipoTransacao>"
                       "<ans:sequencialTransacao>%1</ans:sequencialTransacao></ans:identificacaoTransacao>"
                       "</ans:cabecalho><ans:recebimentoLote><ans:mensagem>Recebido com atenção</ans:mensagem>"
                       "</ans:recebimentoLote><ans:hash>%2</ans:hash></ans:protocoloRecebimentoWS>"
                       "</soapenv:Body></soapenv:Envelope>")
            .arg(sequencia, hash);
    // The bytes must match the ISO-8859-1 named in the declaration; as UTF-8, the "ç" would take
    // two bytes.
    return texto.toLatin1();
}

// The fault declares UTF-8 and is encoded so, unlike Resposta.
inline QByteArray FalhaSoap(const QString &texto)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                          "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
                          "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>%1</faultstring></soapenv:Fault>"
                          "</soapenv:Body></soapenv:Envelope>")
        .arg(texto)
        .toUtf8();
}

} // namespace MensagensTeste
