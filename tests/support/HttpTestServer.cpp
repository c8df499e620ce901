/*
 * Accepts TCP or TLS connections on the loopback address, gathers each connection's bytes until a
 * whole request is there, records it and writes back what the handler returns. One of the two
 * listen methods must run first, because the port is known only from then on. Reading, delays and
 * slow bodies are all driven by signals and timers, so nothing moves unless an event loop runs on
 * this thread. The answer's fields choose the way of sending: endless chunks come first, then
 * dripping, then generated filler, then the plain body.
 */
#include "support/HttpTestServer.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>
#include <stdexcept>

namespace TestEnv {

QByteArray HttpRequestSeen::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
    return {};
}

bool HttpRequestSeen::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The charset is only named in the header. The body goes out byte for byte, so the caller must
// already have encoded it that way.
HttpAnswer HttpAnswer::xml(const QByteArray &body, int status, const QByteArray &charset)
{
    HttpAnswer a;
    a.status = status;
    a.reason = status == 200 ? "OK" : status == 401 ? "Unauthorized" : status == 500 ? "Internal Server Error" : "Status";
    a.headers.append({"Content-Type", "text/xml; charset=" + charset});
    a.body = body;
    return a;
}

HttpTestServer::HttpTestServer() = default;

HttpTestServer::~HttpTestServer() = default;

void HttpTestServer::listen()
{
    m_server = std::make_unique<QTcpServer>();
    m_tls = false;
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &HttpTestServer::accept);
    // Port 0 lets the system pick a free one, which port() then reports.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("test server: listen failed");
}

void HttpTestServer::listenTls(const QByteArray &certPem, const QByteArray &keyPem)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setLocalCertificate(QSslCertificate(certPem, QSsl::Pem));
    // The key is read as an elliptic-curve key, so an RSA key in PEM form would not load here.
    conf.setPrivateKey(QSslKey(keyPem, QSsl::Ec, QSsl::Pem));
    conf.setPeerVerifyMode(QSslSocket::VerifyNone);   // no client certificates
    server->setSslConfiguration(conf);
    connect(server.get(), &QSslServer::errorOccurred, this, [this](QSslSocket *, QAbstractSocket::SocketError) { ++tlsFailures; });
    connect(server.get(), &QSslServer::pendingConnectionAvailable, this, &HttpTestServer::accept);
    // The TLS set-up needs the QSslServer type, so the pointer moves to the base-class member only
    // once that is done.
    m_server = std::move(server);
    m_tls = true;
    if (!m_server->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("test server: listen failed");
}

quint16 HttpTestServer::port() const { return m_server ? m_server->serverPort() : 0; }

QString HttpTestServer::url(const QString &path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port()).arg(path);
}

void HttpTestServer::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        // A request may arrive in pieces over several readyRead signals. The buffer is shared with
        // the lambda so that it lasts as long as the connection to it.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            HttpRequestSeen seen;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            seen.method = first.value(0);
            seen.path = first.value(1);
            qsizetype length = 0;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).endsWith('\r') ? lines.at(i).chopped(1) : lines.at(i);
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0) continue;
                seen.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
            }
            // A missing Content-Length reads as 0, which means no body. With the blank line found
            // at 100 and a length of 20, the request is complete at 124 bytes; until then the
            // handler returns and parses again on the next signal.
            length = seen.header("Content-Length").toLongLong();
            if (buffer->size() < end + 4 + length) return;
            seen.body = buffer->mid(end + 4, length);
            buffer->clear();
            // The request is recorded before the handler runs, so a handler that looks at the list
            // finds its own request last.
            requests.append(seen);
            const HttpAnswer answer = handler ? handler(seen) : HttpAnswer{};
            // Socket pointer and answer are captured by value because this may run from a timer,
            // after the enclosing lambda has returned.
            auto send = [socket, answer] {
                QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
                for (const auto &h : answer.headers) out += h.first + ": " + h.second + "\r\n";
                const qint64 size = answer.generatedSize >= 0 ? answer.generatedSize : answer.body.size();
                if (answer.endlessChunks) {
                    out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
                    // A chunk of size 0 would end the body in chunked encoding, so an empty body
                    // writes no chunk. Sizes are hexadecimal: 26 bytes are announced as "1a".
                    if (!answer.body.isEmpty())
                        out += QByteArray::number(answer.body.size(), 16) + "\r\n" + answer.body + "\r\n";
                    socket->write(out);
                    auto more = [socket] {
                        static const QByteArray chunk = QByteArray::number(64 * 1024, 16) + "\r\n" + QByteArray(64 * 1024, 'x') + "\r\n";
                        // Filling stops at about 1 MiB of unsent data and resumes on bytesWritten,
                        // so memory stays bounded however long the client reads.
                        while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 1024 * 1024)
                            socket->write(chunk);
                    };
                    QObject::connect(socket, &QIODevice::bytesWritten, socket, more);
                    more();
                    return;
                }
                // A declared length wins over the real one: a 10-byte body declared as 100 leaves
                // the client waiting for 90 bytes that never come.
                if (answer.declareLength)
                    out += "Content-Length: " + QByteArray::number(answer.declaredLength >= 0 ? answer.declaredLength : size) + "\r\n";
                out += "Connection: close\r\n\r\n";
                if (answer.dripMs > 0) {
                    socket->write(out);
                    // As a child of the socket, the timer is deleted with it when the client
                    // leaves early.
                    auto *drip = new QTimer(socket);
                    auto sent = std::make_shared<qint64>(0);
                    QObject::connect(drip, &QTimer::timeout, socket, [socket, answer, size, sent, drip] {
                        // The close takes a tick of its own: a 3-byte body is sent on ticks one to
                        // three and the connection ends on the fourth.
                        if (*sent >= size) {
                            drip->stop();
                            socket->disconnectFromHost();
                            return;
                        }
                        socket->write(answer.generatedSize >= 0 ? QByteArray(1, '9') : answer.body.mid(*sent, 1));
                        ++*sent;
                    });
                    drip->start(answer.dripMs);
                    return;
                }
                if (answer.generatedSize >= 0) {
                    // Written as the socket drains, a chunk at a time.
                    socket->write(out);
                    auto left = std::make_shared<qint64>(answer.generatedSize);
                    // A TLS socket moves what it encrypted out of bytesToWrite() at once.
                    auto *tls = qobject_cast<QSslSocket *>(socket);
                    auto more = [socket, left, tls] {
                        static const QByteArray chunk(64 * 1024, 'x');
                        // Both counts are needed under TLS, since encrypted data no longer shows
                        // in bytesToWrite(); without the second, the loop would queue the whole
                        // body at once.
                        while (*left > 0 && socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0) < 1024 * 1024) {
                            // The last piece is cut to what remains: 100000 bytes go as 65536 and
                            // then 34464.
                            const qint64 n = qMin<qint64>(*left, chunk.size());
                            socket->write(chunk.constData(), n);
                            *left -= n;
                        }
                        // Later bytesWritten signals still call this lambda, so -1 marks the end
                        // and keeps the disconnect from being repeated.
                        if (*left == 0) {
                            *left = -1;
                            socket->disconnectFromHost();
                        }
                    };
                    QObject::connect(socket, &QIODevice::bytesWritten, socket, more);
                    if (tls) QObject::connect(tls, &QSslSocket::encryptedBytesWritten, socket, more);
                    more();
                    return;
                }
                // The length above was taken from the whole body: 100 bytes with cutAfter at 40
                // declare 100 and send 40.
                out += answer.cutAfter >= 0 ? answer.body.left(answer.cutAfter) : answer.body;
                socket->write(out);
                // Qt closes the connection only after the queued bytes have been written.
                socket->disconnectFromHost();
            };
            // With the socket as context, a delayed answer is dropped if the socket is deleted
            // before the timer fires.
            if (answer.delayMs > 0)
                QTimer::singleShot(answer.delayMs, socket, send);
            else
                send();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Data that came in before the connect above has already raised its signal, so one more is
        // queued by hand; otherwise such a request could wait forever.
        if (socket->bytesAvailable() > 0) QMetaObject::invokeMethod(socket, "readyRead", Qt::QueuedConnection);
    }
}

} // namespace TestEnv
