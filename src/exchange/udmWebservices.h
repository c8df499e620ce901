#pragma once
// POST of a text to an HTTP(S) address over a socket of its own (HTTP/1.1,
// one request per connection), synchronous on the calling thread. The server's certificate is always verified: an insurer
// with a private CA is served by adding its CA (setting "CertificadosCA"),
// never by ignoring errors. Credentials are given only when the server
// itself asks for them. Settings of the machine, group "Webservice":
// TimeoutConexao and TimeoutTransferencia (seconds), Debug (the transcript),
// TamanhoMaximoResposta (bytes; read by the send road),
// CertificadosCA (a PEM file of extra trusted CAs).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/Errors.h"

class QIODevice;

// An answer as received: status, the declared type and the bytes.
struct TRespostaHTTP {
    int Status = 0;
    QByteArray ContentType;
    QByteArray Corpo;     // empty when the body went to a file as it arrived
    qint64 Tamanho = 0;   // bytes of the body kept
    // The answer went past the size limit: the transfer was stopped and
    // only its first bytes up to the limit were kept.
    bool Excedida = false;
    // The connection broke after the answer began (the reason); Corpo holds
    // what came.
    QString Interrompida;
    bool Sucesso() const { return Status >= 200 && Status < 300; }
    // The body decoded by the charset its Content-Type declares, else by its
    // XML declaration, else as ISO-8859-1.
    QString Texto() const { return Texto(Corpo, ContentType); }
    static QString Texto(const QByteArray &Corpo, const QByteArray &ContentType);
};

// A post that got no answer. PedidoSaiu: the request had left, so the
// server may have taken it.
class EFalhaEnvio : public EVelmorante {
public:
    EFalhaEnvio(const QString &Motivo, bool PedidoSaiu) : EVelmorante(Motivo), FPedidoSaiu(PedidoSaiu) {}
    bool PedidoSaiu() const { return FPedidoSaiu; }

private:
    bool FPedidoSaiu;
};

class TdmWebservices : public QObject {
    Q_OBJECT
public:
    static constexpr const char *kUserAgent = "VELMORANTE WSDL Client/1.0";
    static constexpr int kTimeoutConexaoPadrao = 30;
    static constexpr int kTimeoutTransferenciaPadrao = 120;

    explicit TdmWebservices(QObject *parent = nullptr);
    ~TdmWebservices() override;

    // Raises EFalhaEnvio when the connection, the TLS handshake or the
    // transfer fails or times out before an answer began; any HTTP status
    // is an answer. Given a Destino (open for writing), the body is written
    // there as it arrives instead of into Corpo, so an answer of any size
    // costs the same little memory; a write that fails stops the transfer
    // and raises.
    TRespostaHTTP Post(const QString &aURL, const QString &ARequest, QIODevice *Destino = nullptr);
    // What the socket holds of an answer not read yet: past it the socket
    // stops reading and TCP holds the server back.
    static constexpr qint64 kBufferLeitura = 256 * 1024;

    // A custom header. Raises EVelmorante for a name that is not a token, a
    // value with a control character (CR, LF), or Host / Content-Length.
    void SetHeader(const QByteArray &Name, const QByteArray &Value);
    QByteArray GetHeader(const QByteArray &Name) const;

    QString UserName() const { return FUserName; }
    void SetUserName(const QString &v) { FUserName = v; }
    void SetPassword(const QString &v) { FPassword = v; }

    bool Debug() const { return FDebug; }
    void SetDebug(bool v);
    QString DebugFileName() const { return FDebugFileName; }
    void SetDebugFileName(const QString &v);
    const QStringList &DebugStrings() const { return FDebugStrings; }

    int TimeoutConexao() const { return FTimeoutConexao; }
    int TimeoutTransferencia() const { return FTimeoutTransferencia; }
    void SetTimeouts(int ConexaoSegundos, int TransferenciaSegundos);
    // Largest answer read, in bytes (0: no limit).
    qint64 TamanhoMaximoResposta() const { return FTamanhoMaximoResposta; }
    void SetTamanhoMaximoResposta(qint64 Bytes) { FTamanhoMaximoResposta = Bytes; }

    // The log file of this user: <data folder>/<program name>.log.
    static QString ArquivoLogPadrao();
    // Appends lines to a file that only its owner can read (created so),
    // synced; false when they could not all be written (a full disk), the
    // file then as it was and Motivo "Não foi possível gravar o arquivo
    // <path>: <reason>".
    static bool AnexarAoArquivo(const QString &FileName, const QStringList &Linhas, QString *Motivo = nullptr);
    // "[yyyy-mm-dd hh:nn:ss.zzz] text"
    static QString ComHora(const QString &Texto);

private:
    void Transcrever(const QString &Texto);

    QList<QPair<QByteArray, QByteArray>> FHeaders;
    QString FUserName;
    QString FPassword;
    bool FDebug = false;
    QStringList FDebugStrings;
    QString FDebugFileName;
    int FTimeoutConexao = kTimeoutConexaoPadrao;
    int FTimeoutTransferencia = kTimeoutTransferenciaPadrao;
    qint64 FTamanhoMaximoResposta = 0;
};
