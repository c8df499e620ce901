#pragma once
// An HTTP or HTTPS server on 127.0.0.1 with an ephemeral port that plays the
// insurer: it records every request as received and answers through a
// handler, optionally after a delay. Runs on the test's own thread, served
// by whatever event loop the client under test runs.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

namespace TestEnv {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequestSeen {
    QByteArray method;
    QByteArray path;
    HttpHeaders headers;   // as received, in order
    QByteArray body;
    // The first header of that name (case-insensitive); empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct HttpAnswer {
    int status = 200;
    QByteArray reason = "OK";
    HttpHeaders headers;
    QByteArray body;
    int delayMs = 0;
    // When set, the connection is closed after this many bytes of the body
    // (its full length still declared): a transfer cut halfway.
    qsizetype cutAfter = -1;
    // When set, the body is this many bytes of filler made as the socket
    // drains (none of it held in memory): a huge answer.
    qint64 generatedSize = -1;
    // False: no Content-Length, the body ends when the connection closes.
    bool declareLength = true;
    // Declares this length instead of the body's (past what is sent).
    qint64 declaredLength = -1;
    // Above 0: the body goes one byte every dripMs milliseconds.
    int dripMs = 0;
    // The body in chunked transfer encoding, followed by chunks of filler
    // made as the socket drains until the client goes: an answer without end.
    bool endlessChunks = false;
    static HttpAnswer xml(const QByteArray &body, int status = 200, const QByteArray &charset = "ISO-8859-1");
};

class HttpTestServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<HttpAnswer(const HttpRequestSeen &)>;

    HttpTestServer();
    ~HttpTestServer() override;

    // Plain HTTP.
    void listen();
    // HTTPS with this certificate and key (PEM).
    void listenTls(const QByteArray &certPem, const QByteArray &keyPem);

    quint16 port() const;
    QString url(const QString &path = QStringLiteral("/ws")) const;

    Handler handler;   // default: 200 with an empty body
    QList<HttpRequestSeen> requests;
    int tlsFailures = 0;   // handshakes the client broke off

private:
    void accept();

    std::unique_ptr<QTcpServer> m_server;
    bool m_tls = false;
};

} // namespace TestEnv
