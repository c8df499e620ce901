/*
 * Runs an HTTP request as a blocking call: Executa starts it, waits in a local event loop and
 * returns what came of it. The reply's signals and three timers drive lambdas that share the
 * result; the first of them to give a reason through para() decides it and aborts the reply. The
 * connection timer gives way to the answer timer at the first sign of contact, and the body goes
 * to the caller's Recebe part by part while it stays within the limit. The network manager lives
 * as long as the session, so later requests can reuse its connections.
 */
#include "rede/Rede.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

namespace Rede {

namespace {

using ModuloRede::TPedido;
using ModuloRede::TResposta;

class TSessaoQt final : public ModuloRede::TSessao {
public:
    TResposta Executa(const TPedido &P) override;

private:
    QNetworkAccessManager FRede;
};

TResposta TSessaoQt::Executa(const TPedido &P)
{
    QNetworkRequest request(P.Url);
    request.setHeader(QNetworkRequest::UserAgentHeader, P.UserAgent);
    if (!P.Accept.isEmpty()) request.setRawHeader("Accept", P.Accept);
    if (!P.ContentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, P.ContentType);
    // Each redirect is put to the caller.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    // A sixth redirect fails inside Qt, so it shows in Falhou and Erro while Motivo stays Nenhum.
    request.setMaximumRedirectsAllowed(5);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> extra;
    for (const QByteArray &pem : P.Confiados) extra += QSslCertificate::fromData(pem, QSsl::Pem);
    if (!extra.isEmpty()) conf.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(conf);

    QNetworkReply *reply = P.Metodo == "POST" ? FRede.post(request, P.Corpo) : FRede.get(request);
    // Frees the reply on each way out, also when a callback throws. It is destroyed after the loop
    // and the result declared below it, so the handlers are cut before abort() can emit finished.
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> dono(reply, [](QNetworkReply *r) {
        QObject::disconnect(r, nullptr, nullptr, nullptr);
        r->abort();
        r->deleteLater();
    });

    const bool pacote = P.Pacote;
    const qint64 limite = P.Limite;
    // A limit of 1000 gives a buffer of 1001, enough to see that an answer is too large; big
    // limits are held to 1 MiB. A limit of 0 gives 1, since 0 would mean unbounded to Qt.
    reply->setReadBufferSize(qMin<qint64>(limite + 1, 1024 * 1024));
    TResposta R;
    qint64 &recebidos = R.Recebidos;
    QEventLoop loop;
    QTimer conexao, resposta, cancela;
    conexao.setSingleShot(true);
    resposta.setSingleShot(true);
    auto para = [&](TResposta::TMotivo m) {
        if (R.Motivo != TResposta::Nenhum) return;
        // Set before abort(), which can emit finished at once: the handlers it wakes must already
        // see the reason.
        R.Motivo = m;
        reply->abort();
    };
    auto conectado = [&] {
        // Several signals lead here and the first one stops the timer, so the later ones change
        // nothing. A reused connection sends no encrypted, which is why other signals count as
        // contact too.
        if (!conexao.isActive()) return;
        conexao.stop();
        resposta.start(P.TimeoutRespostaMs);
    };
    // Past the limit nothing more is read or kept.
    auto recebe = [&] {
        if (R.Motivo != TResposta::Nenhum) return;
        // With a limit of 1000, 900 bytes taken and 101 waiting make 1001, so the request stops
        // and none of the 101 reach the caller.
        if (recebidos + reply->bytesAvailable() > limite) {
            para(TResposta::Grande);
            return;
        }
        const QByteArray parte = reply->readAll();
        recebidos += parte.size();
        if (!P.Recebe(parte)) para(TResposta::Escrita);
    };
    // A finished reply is judged by what it brought: no timer may turn it
    // into a failure afterwards, also while a modal box elsewhere keeps this
    // wait from returning.
    bool terminado = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
        terminado = true;
        conexao.stop();
        resposta.stop();
        cancela.stop();
        loop.quit();
    });
    // Only noted for the result; the errors are not ignored, so Qt fails the request by itself.
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &e) {
        R.ErrosTls.clear();
        for (const QSslError &erro : e) R.ErrosTls << erro.errorString();
    });
    // Qt holds the redirect until redirectAllowed is emitted, so a refusal aborts before the new
    // address is asked.
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl &destinoNovo) {
        if (P.Redireciona(P.Url.resolved(destinoNovo))) {
            emit reply->redirectAllowed();
            return;
        }
        para(TResposta::Redirecionamento);
    });
    QObject::connect(reply, &QNetworkReply::encrypted, &loop, conectado);
    QObject::connect(reply, &QNetworkReply::requestSent, &loop, conectado);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        conectado();
        // A declared length past the limit is refused before reading.
        const QVariant declarado = reply->header(QNetworkRequest::ContentLengthHeader);
        if (declarado.isValid() && declarado.toLongLong() > limite) para(TResposta::Grande);
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        conectado();
        // Restarted at each part, so a package of any length gets through unless it stalls for the
        // whole timeout. Other answers must be complete within one timeout.
        if (pacote && R.Motivo == TResposta::Nenhum) resposta.start(P.TimeoutRespostaMs);
        recebe();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 r, qint64 t) {
        // Qt may count bytes that Recebe has not had yet, so the smaller number is told. An
        // unknown total is passed as -1.
        if (P.Progresso && R.Motivo == TResposta::Nenhum && (r > 0 || t > 0)) P.Progresso(qMin(r, recebidos), t > 0 ? t : -1);
    });
    QObject::connect(&conexao, &QTimer::timeout, &loop, [&] {
        if (!terminado) para(TResposta::Conexao);
    });
    QObject::connect(&resposta, &QTimer::timeout, &loop, [&] {
        if (!terminado) para(TResposta::Tempo);
    });
    auto confereCancelamento = [&] {
        if (!terminado && P.Cancelado && P.Cancelado->load()) para(TResposta::Cancelado);
    };
    QObject::connect(&cancela, &QTimer::timeout, &loop, confereCancelamento);
    // An atomic flag sends no signal, so it is polled every 50 ms.
    if (P.Cancelado) cancela.start(50);
    conexao.start(P.TimeoutConexaoMs);
    confereCancelamento();
    // A quit() made before exec() is lost, so a request that has already ended, such as one
    // cancelled just above, must not enter the loop.
    if (!reply->isFinished() && R.Motivo == TResposta::Nenhum) loop.exec(QEventLoop::ExcludeUserInputEvents);
    conexao.stop();
    resposta.stop();
    cancela.stop();
    // Takes what came after the last readyRead. Once a reason is set recebe() returns at once, so
    // nothing reaches the caller after a stop.
    if (reply->bytesAvailable() > 0) recebe();

    R.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A request aborted by para() carries Qt's cancellation error here, so the cause is to be read
    // from Motivo first.
    R.Falhou = reply->error() != QNetworkReply::NoError;
    if (R.Falhou) R.Erro = reply->errorString();
    R.Declarado = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    return R;
}

} // namespace

std::unique_ptr<ModuloRede::TSessao> NovaSessao() { return std::make_unique<TSessaoQt>(); }

} // namespace Rede
