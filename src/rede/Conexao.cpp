/*
 * Wraps a Qt socket, plain or TLS, as the connection the program sees, and turns its signals into
 * calls of the functions given at construction. The signal handlers hang on a context object
 * inside the connection, so that Aborta and the destructor can cut them all before the socket
 * closes. Certificates travel as PEM text in both directions, which keeps Qt's certificate type
 * inside the module.
 */
#include "rede/Rede.h"

#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTcpSocket>

namespace Rede {

namespace {

class TConexaoQt final : public ModuloRede::TConexao {
public:
    TConexaoQt(bool Tls, const QByteArrayList &Confiados, qint64 BufferLeitura, ModuloRede::TEventosConexao Eventos)
        : FEventos(std::move(Eventos))
    {
        QSslSocket *tls = nullptr;
        if (Tls) {
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            QList<QSslCertificate> extra;
            for (const QByteArray &pem : Confiados) extra += QSslCertificate::fromData(pem, QSsl::Pem);
            // Setting CAs replaces the whole list, so the system's are put back in front of the
            // extra ones. Without extras the default configuration stays as it is.
            if (!extra.isEmpty()) conf.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
            conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
            tls = new QSslSocket;
            tls->setSslConfiguration(conf);
            FSocket.reset(tls);
        } else {
            FSocket = std::make_unique<QTcpSocket>();
        }
        // Bounded, so that a server faster than its reader is held back by TCP.
        FSocket->setReadBufferSize(BufferLeitura);
        // The handlers call the functions without testing them, so the caller must fill each one
        // its connection can raise; an empty std::function throws.
        QObject::connect(FSocket.get(), &QIODevice::readyRead, &FContexto, [this] { FEventos.Legivel(); });
        QObject::connect(FSocket.get(), &QIODevice::bytesWritten, &FContexto, [this](qint64 n) { FEventos.Escritos(n); });
        // A server that closes the connection raises both this signal and disconnected, so Fechada
        // must bear being called twice.
        QObject::connect(FSocket.get(), &QAbstractSocket::errorOccurred, &FContexto,
                         [this](QAbstractSocket::SocketError) { FEventos.Fechada(); });
        QObject::connect(FSocket.get(), &QAbstractSocket::disconnected, &FContexto, [this] { FEventos.Fechada(); });
        if (tls) {
            // The errors are only reported. As nothing tells the socket to ignore them, the
            // handshake then fails and Fechada follows.
            QObject::connect(tls, &QSslSocket::sslErrors, &FContexto, [this](const QList<QSslError> &e) {
                QStringList textos;
                for (const QSslError &erro : e) textos << erro.errorString();
                FEventos.ErrosTls(textos);
            });
            // With TLS the connected signal comes before the certificate is checked, so readiness
            // waits for encrypted.
            QObject::connect(tls, &QSslSocket::encrypted, &FContexto, [this] { FEventos.Pronta(); });
        } else {
            QObject::connect(FSocket.get(), &QAbstractSocket::connected, &FContexto, [this] { FEventos.Pronta(); });
        }
    }
    // A socket destroyed while open can still emit disconnected; the caller must not hear of it.
    ~TConexaoQt() override { QObject::disconnect(FSocket.get(), nullptr, &FContexto, nullptr); }

    void Conecta(const QString &Host, quint16 Porta) override
    {
        if (auto *tls = qobject_cast<QSslSocket *>(FSocket.get())) tls->connectToHostEncrypted(Host, Porta);
        else FSocket->connectToHost(Host, Porta);
    }
    qint64 Disponivel() const override { return FSocket->bytesAvailable(); }
    qint64 Le(char *Dados, qint64 Maximo) override { return FSocket->read(Dados, Maximo); }
    void Escreve(const QByteArray &Dados) override { FSocket->write(Dados); }
    void Aborta() override
    {
        // Cut first, because abort() can emit disconnected before it returns.
        QObject::disconnect(FSocket.get(), nullptr, &FContexto, nullptr);
        FSocket->abort();
    }
    QString Erro() const override
    {
        // A socket that has had no error reports UnknownSocketError, and its text would mislead.
        return FSocket->error() == QAbstractSocket::UnknownSocketError ? QString() : FSocket->errorString();
    }

private:
    const ModuloRede::TEventosConexao FEventos;
    std::unique_ptr<QTcpSocket> FSocket;
    QObject FContexto;   // the socket's handlers, cut off together
};

} // namespace

std::unique_ptr<ModuloRede::TConexao> NovaConexao(bool Tls, const QByteArrayList &Confiados, qint64 BufferLeitura,
                                                  ModuloRede::TEventosConexao Eventos)
{
    return std::make_unique<TConexaoQt>(Tls, Confiados, BufferLeitura, std::move(Eventos));
}

QByteArrayList Certificados(const QString &Arquivo)
{
    QByteArrayList pems;
    // Written out one by one, so a file with three certificates gives three entries.
    for (const QSslCertificate &c : QSslCertificate::fromPath(Arquivo, QSsl::Pem)) pems << c.toPem();
    return pems;
}

} // namespace Rede
