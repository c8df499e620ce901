/*
 * Judges what became of a sent message and records it on its lot. JulgaResposta decodes and parses
 * an answer and ResultadoDaFalha covers a post without one; both give a TResultadoEnvio.
 * LoteDaMensagem finds the lot, RegistraEnvioLote stores the outcome if the stored state may give
 * way, and EnvioDoLote reads it back for PerguntaReenvio. The one-letter states are shared by
 * codigo, substituiveis and the stored column, so they must change together.
 */
#include "exchange/uResultadoEnvio.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/XmlUtils.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uErrosLeitura.h"
#include "tiss/xml/uArquivoTISS.h"

#include <QStringDecoder>
#include <algorithm>
#include <limits>

namespace {

// Searches at any depth by local name, so the insurer's namespace prefix does not matter; a
// missing element gives an empty string.
QString texto(const pugi::xml_node &raiz, const char *nome)
{
    return QString::fromUtf8(BuscarDescendentePorNomeLocal(raiz, QLatin1String(nome)).child_value()).simplified();
}

QString junta(const QString &a, const QString &b)
{
    return a.isEmpty() ? b : b.isEmpty() ? a : a + QStringLiteral(" - ") + b;
}

// Compares with 0 to 9 directly because QChar::isDigit would also accept digits of other scripts.
bool soDigitos(const QString &s, int maximo)
{
    if (s.isEmpty() || s.size() > maximo) return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Text of a SOAP fault in the answer (1.1 faultstring, 1.2 Reason/Text); empty when none.
QString falhaSoap(const pugi::xml_node &raiz)
{
    const pugi::xml_node corpo = BuscarFilhoPorNomeLocal(raiz, QStringLiteral("Body"));
    const pugi::xml_node fault = BuscarFilhoPorNomeLocal(corpo, QStringLiteral("Fault"));
    if (!fault) return {};
    for (const char *nome : {"faultstring", "Text"}) {
        const QString t = texto(fault, nome);
        if (!t.isEmpty()) return t;
    }
    // A fault without text must still return something, since the caller takes an empty string as
    // no fault.
    return QStringLiteral("falha SOAP sem descrição");
}

// The answer's text as its saved file will be read; a server that names its
// charset only in the HTTP header, with no XML declaration, is read by it.
QString textoDaResposta(const QByteArray &ContentType, const QByteArray &Corpo)
{
    try {
        return TDocumentoTISS::TextoDosBytes(Corpo);
    } catch (const EVelmorante &) {
        const qsizetype at = ContentType.toLower().indexOf("charset=");
        // The header is only a fallback: an answer with an XML declaration keeps its first
        // decoding error. Each bare throw here raises that same error again.
        if (at < 0 || Corpo.trimmed().startsWith("<?xml")) throw;
        // For charset="iso-8859-1"; x=1 this takes what follows the equals sign, cuts at the
        // semicolon and strips the quotes, leaving iso-8859-1.
        QByteArray charset = ContentType.mid(at + 8);
        if (const qsizetype fim = charset.indexOf(';'); fim >= 0) charset.truncate(fim);
        charset = charset.trimmed();
        if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (!decoder.isValid()) throw;
        const QString t = decoder.decode(Corpo);
        if (decoder.hasError()) throw;
        return t;
    }
}

// Whether the answer's bytes are already the UTF-8 its text would become
// (UTF-8, or ISO-8859-1 of ASCII only); its byte-order mark is then dropped.
bool jaEmUTF8(QByteArray &Corpo)
{
    TCodificacaoTISS c;
    try {
        c = TDocumentoTISS::Codificacao(Corpo);
    } catch (const EVelmorante &) {
        // Not a verdict on the answer: false sends the caller to textoDaResposta, which can still
        // try the HTTP charset.
        return false;
    }
    // A Latin-1 byte above 127 takes two bytes in UTF-8 (E9 becomes C3 A9), so one such byte rules
    // out parsing in place.
    const bool utf8 = c.Nome == QLatin1String("UTF-8")
                      || (c.Nome == QLatin1String("ISO-8859-1")
                          && std::none_of(Corpo.cbegin(), Corpo.cend(), [](char b) { return uchar(b) > 127; }));
    if (utf8 && c.Inicio > 0) Corpo.remove(0, c.Inicio);
    return utf8;
}

} // namespace

QString TResultadoEnvio::MensagemComArquivo() const
{
    if (!Arquivo.isEmpty()) return Mensagem + QStringLiteral(" (resposta guardada em %1)").arg(Arquivo);
    if (!FalhaAoGuardar.isEmpty()) return Mensagem + QStringLiteral(" (%1)").arg(FalhaAoGuardar);
    return Mensagem;
}

// The order of the checks decides the outcome: a cut transfer first, then unreadable content, then
// an explicit refusal, then the HTTP status, and last the numbers that prove acceptance.
TResultadoEnvio JulgaResposta(int Status, const QByteArray &ContentType, QByteArray Corpo, const QString &Corte)
{
    TResultadoEnvio r;
    const bool sucesso = Status >= 200 && Status < 300;
    // A 4xx is the server turning the request away; any other status may hide an acceptance.
    const bool recusaHttp = Status >= 400 && Status < 500;
    const QString http = sucesso ? QString() : QStringLiteral("HTTP %1").arg(Status);
    auto com = [&](TSituacaoEnvio s, const QString &motivo) {
        r.Situacao = s;
        r.Mensagem = junta(http, motivo);
        return r;
    };
    if (!Corte.isEmpty()) return com(TSituacaoEnvio::SemConfirmacao, Corte);

    // Declared after the bytes: the document may be parsed inside them.
    pugi::xml_document doc;
    QString ilegivel;
    const bool vazio = Corpo.isEmpty();
    if (vazio) {
        // Outside 2xx the status itself is the reason, so an empty 503 reads just "HTTP 503".
        if (sucesso) ilegivel = QStringLiteral("a resposta veio vazia");
    } else {
        try {
            // An answer of many megabytes is parsed once, in its own bytes.
            if (jaEmUTF8(Corpo)) CarregarXmlNoLugar(doc, Corpo);
            else CarregarXml(doc, textoDaResposta(ContentType, Corpo));
        } catch (const EXmlRecusado &e) {
            ilegivel = QStringLiteral("a resposta foi recusada: ") + e.message();
        } catch (const EXmlInvalido &e) {
            ilegivel = QStringLiteral("a resposta não pôde ser lida: ") + e.message();
        } catch (const EVelmorante &) {
            ilegivel = QStringLiteral("a resposta não é um XML válido");
        }
    }
    // With nothing readable only the status can speak: an empty 404 is a refusal, while an empty
    // 200 or 503 leaves the outcome unknown.
    if (!ilegivel.isEmpty() || vazio)
        return com(recusaHttp ? TSituacaoEnvio::Recusado : TSituacaoEnvio::SemConfirmacao, ilegivel);

    const pugi::xml_node raiz = doc.document_element();
    // Tested before the status, so a fault sent with HTTP 500 counts as a refusal and not as an
    // unconfirmed send.
    if (const QString falha = falhaSoap(raiz); !falha.isEmpty()) return com(TSituacaoEnvio::Recusado, falha);
    if (const pugi::xml_node erro = BuscarDescendentePorNomeLocal(raiz, QStringLiteral("mensagemErro"))) {
        const QString motivo = junta(texto(erro, "codigoGlosa"), texto(erro, "descricaoGlosa"));
        return com(TSituacaoEnvio::Recusado, motivo.isEmpty() ? QStringLiteral("a operadora recusou a mensagem sem descrição") : motivo);
    }
    // Filled before the status check, so an unsuccessful answer without a fault or error element
    // also carries its numbering; the refusals above return with both empty.
    r.Sequencia = texto(raiz, "sequencialTransacao");
    r.Hash = texto(raiz, "hash");
    for (const char *nome : {"nrProtocoloRecebimento", "numeroProtocolo", "protocoloRecebimento"}) {
        r.Protocolo = texto(raiz, nome);
        if (!r.Protocolo.isEmpty()) break;
    }
    if (!sucesso) {
        // A protocol belongs to an accepted message only, so one found in an unsuccessful answer
        // is dropped.
        r.Protocolo.clear();
        return com(recusaHttp ? TSituacaoEnvio::Recusado : TSituacaoEnvio::SemConfirmacao,
                   recusaHttp ? QString() : QStringLiteral("a resposta não diz se a mensagem foi recebida"));
    }
    // Either proof is enough: a protocol makes up for a missing sequence, and a sequence of 1 to
    // 20 digits for a missing protocol.
    if (r.Protocolo.isEmpty() && !soDigitos(r.Sequencia, 20))
        return com(TSituacaoEnvio::SemConfirmacao, QStringLiteral("a resposta não traz um número sequencial da transação válido"));
    r.Situacao = TSituacaoEnvio::Enviado;
    return r;
}

TResultadoEnvio ResultadoDaFalha(const QString &Motivo, bool PedidoSaiu)
{
    TResultadoEnvio r;
    r.Situacao = PedidoSaiu ? TSituacaoEnvio::SemConfirmacao : TSituacaoEnvio::NaoEnviado;
    r.Mensagem = Motivo;
    return r;
}

int LoteDaMensagem(const QString &Conteudo)
{
    const QString hash = ValorDoElemento(QStringLiteral("hash"), Conteudo).trimmed();
    // The hash is what ties a message to a lot; without it a lot number alone is not accepted.
    if (hash.isEmpty()) return 0;
    SqlQuery q(GetConfig().Conexao());
    bool ok = false;
    const qint64 numero = ValorDoElemento(QStringLiteral("numeroLote"), Conteudo).trimmed().toLongLong(&ok);
    // The range is checked in 64 bits before the cast, so a number too big for int goes to the
    // search by hash instead of wrapping round to another lot.
    if (ok && numero > 0 && numero <= std::numeric_limits<int>::max()) {
        q.exec(QStringLiteral("SELECT ID_LOTE FROM LOTE WHERE ID_LOTE = ? AND XML CONTAINING ?"), {int(numero), hash});
        if (q.rowCount()) return q.value(0, 0).toInt();
    }
    // A request lot carries no number: its message is known by its hash, the latest lot first.
    q.exec(QStringLiteral("SELECT FIRST 1 ID_LOTE FROM LOTE WHERE XML CONTAINING ? ORDER BY ID_LOTE DESC"), {hash});
    return q.rowCount() ? q.value(0, 0).toInt() : 0;
}

namespace {

QChar codigo(TSituacaoEnvio s)
{
    switch (s) {
    case TSituacaoEnvio::Enviado: return u'E';
    case TSituacaoEnvio::Recusado: return u'R';
    case TSituacaoEnvio::NaoEnviado: return u'N';
    case TSituacaoEnvio::SemConfirmacao: return u'S';
    case TSituacaoEnvio::Nenhuma: break;
    }
    // Nenhuma has no code; RegistraEnvioLote turns it away before getting here.
    return {};
}

// The stored states an outcome may replace.
QString substituiveis(TSituacaoEnvio s)
{
    switch (s) {
    case TSituacaoEnvio::Enviado: return QStringLiteral("'R', 'N', 'S'");
    // 'S' is left out, so a second unconfirmed send keeps the date and message of the first.
    case TSituacaoEnvio::SemConfirmacao: return QStringLiteral("'R', 'N'");
    case TSituacaoEnvio::Recusado: return QStringLiteral("'R', 'N'");
    case TSituacaoEnvio::NaoEnviado: return QStringLiteral("'N'");
    case TSituacaoEnvio::Nenhuma: break;
    }
    return {};
}

} // namespace

TEnvioDoLote EnvioDoLote(int IdLote)
{
    TEnvioDoLote e;
    if (IdLote <= 0) return e;
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("SELECT ENVIO_SITUACAO, ENVIO_DATA, ENVIO_PROTOCOLO, ENVIO_MENSAGEM FROM LOTE WHERE ID_LOTE = ?"), {IdLote});
    if (!q.rowCount()) return e;
    // A NULL or unknown code matches none of the states below, and the lot reads as Nenhuma.
    const QString s = q.value(0, 0).toString().trimmed();
    for (TSituacaoEnvio t : {TSituacaoEnvio::Enviado, TSituacaoEnvio::Recusado, TSituacaoEnvio::NaoEnviado, TSituacaoEnvio::SemConfirmacao})
        if (s == codigo(t)) e.Situacao = t;
    e.Data = q.value(0, 1).toDateTime();
    e.Protocolo = q.value(0, 2).toString();
    e.Mensagem = q.value(0, 3).toString();
    return e;
}

bool RegistraEnvioLote(int IdLote, const TResultadoEnvio &Resultado)
{
    if (IdLote <= 0 || Resultado.Situacao == TSituacaoEnvio::Nenhuma) return false;
    constexpr int kMensagem = 1000;
    QString mensagem;
    // An accepted lot stores its protocol and a NULL message; the other outcomes store a message
    // and a NULL protocol.
    if (!Resultado.Enviado()) {
        // The answer's path is what the clerk needs to check: it is kept whole.
        const QString arquivo = Resultado.MensagemComArquivo().mid(Resultado.Mensagem.size());
        // The reason gives up the room: with a 1200-character reason and a 60-character suffix,
        // 940 characters of the reason are kept. The truncate matters only when the suffix alone
        // passes the limit.
        mensagem = Resultado.Mensagem.left(qMax(0, kMensagem - int(arquivo.size()))) + arquivo;
        mensagem.truncate(kMensagem);
    }
    SqlQuery q(GetConfig().Conexao());
    // The test and the write are one statement. With 'S' stored, a refusal looks for 'R' or 'N',
    // matches no row and changes nothing; a lot never sent has NULL and takes any outcome.
    q.exec(QStringLiteral("UPDATE LOTE SET ENVIO_SITUACAO = ?, ENVIO_DATA = ?, ENVIO_PROTOCOLO = ?, ENVIO_MENSAGEM = ? "
                          "WHERE ID_LOTE = ? AND (ENVIO_SITUACAO IS NULL OR ENVIO_SITUACAO IN (%1))")
               .arg(substituiveis(Resultado.Situacao)),
           {QString(codigo(Resultado.Situacao)), QDateTime::currentDateTime(),
            Resultado.Enviado() ? QVariant(Resultado.Protocolo.left(30)) : QVariant(),
            Resultado.Enviado() ? QVariant() : QVariant(mensagem), IdLote});
    // Zero rows means the stored state was kept or the lot does not exist.
    return q.rowsAffected() > 0;
}

QString PerguntaReenvio(int IdLote, const TEnvioDoLote &Envio)
{
    const QString data = Envio.Data.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (Envio.Situacao == TSituacaoEnvio::Enviado) {
        const QString protocolo = Envio.Protocolo.isEmpty() ? QStringLiteral("sem protocolo") : QStringLiteral("protocolo ") + Envio.Protocolo;
        return QStringLiteral("O lote %1 já foi enviado, %2, em %3. Enviar de novo?").arg(IdLote).arg(protocolo, data);
    }
    if (Envio.Situacao == TSituacaoEnvio::SemConfirmacao)
        return QStringLiteral("O lote %1 foi enviado em %2 sem confirmação da operadora (%3): confira com a operadora antes "
                              "de reenviar. Enviar de novo?")
            .arg(IdLote)
            .arg(data, Envio.Mensagem);
    // Refused, unsent and never recorded lots get no question.
    return {};
}
