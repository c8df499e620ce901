#include "exchange/uResultadoEnvio.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "exchange/XmlUtils.h"
#include "platform/Connection.h"
#include "platform/Errors.h"
#include "tiss/xml/uArquivoTISS.h"

#include <QDateTime>
#include <limits>

namespace {
QString texto(const pugi::xml_node &raiz, const char *nome)
{
    return QString::fromUtf8(BuscarDescendentePorNomeLocal(raiz, QLatin1String(nome)).child_value()).simplified();
}
} // namespace

TResultadoEnvio ResultadoDaResposta(const QString &Resposta)
{
    TResultadoEnvio r;
    pugi::xml_document doc;
    CarregarXml(doc, Resposta);
    const pugi::xml_node raiz = doc.document_element();
    if (const pugi::xml_node erro = BuscarDescendentePorNomeLocal(raiz, QStringLiteral("mensagemErro"))) {
        const QString codigo = texto(erro, "codigoGlosa");
        const QString descricao = texto(erro, "descricaoGlosa");
        r.Mensagem = codigo.isEmpty() ? descricao : descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + descricao;
        if (r.Mensagem.isEmpty()) r.Mensagem = QStringLiteral("a operadora recusou a mensagem sem descrição");
        return r;
    }
    r.Enviado = true;
    for (const char *nome : {"nrProtocoloRecebimento", "numeroProtocolo", "protocoloRecebimento"}) {
        const pugi::xml_node n = BuscarDescendentePorNomeLocal(raiz, QLatin1String(nome));
        const QString valor = QString::fromUtf8(n.child_value()).simplified();
        if (!valor.isEmpty()) {
            r.Protocolo = valor;
            break;
        }
    }
    return r;
}

int LoteDaMensagem(const QString &Conteudo)
{
    const QString hash = ValorDoElemento(QStringLiteral("hash"), Conteudo).trimmed();
    if (hash.isEmpty()) return 0;
    SqlQuery q(GetConfig().Conexao());
    bool ok = false;
    const qint64 numero = ValorDoElemento(QStringLiteral("numeroLote"), Conteudo).trimmed().toLongLong(&ok);
    if (ok && numero > 0 && numero <= std::numeric_limits<int>::max()) {
        q.exec(QStringLiteral("SELECT ID_LOTE FROM LOTE WHERE ID_LOTE = ? AND XML CONTAINING ?"), {int(numero), hash});
        if (q.rowCount()) return q.value(0, 0).toInt();
    }
    // A request lot carries no number: its message is known by its hash, the latest lot first.
    q.exec(QStringLiteral("SELECT FIRST 1 ID_LOTE FROM LOTE WHERE XML CONTAINING ? ORDER BY ID_LOTE DESC"), {hash});
    return q.rowCount() ? q.value(0, 0).toInt() : 0;
}

void RegistraEnvioLote(int IdLote, const TResultadoEnvio &Resultado)
{
    if (IdLote <= 0) return;
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("UPDATE LOTE SET ENVIO_SITUACAO = ?, ENVIO_DATA = ?, ENVIO_PROTOCOLO = ?, ENVIO_MENSAGEM = ? "
                          "WHERE ID_LOTE = ?"),
           {Resultado.Enviado ? QStringLiteral("E") : QStringLiteral("R"), QDateTime::currentDateTime(),
            Resultado.Enviado ? QVariant(Resultado.Protocolo.left(30)) : QVariant(),
            Resultado.Enviado ? QVariant() : QVariant(Resultado.Mensagem.left(1000)), IdLote});
}
