#pragma once
// Qt Network and all it pulls in (Kerberos, GSSAPI, libproxy) live in a
// module of the program's own, beside its executable, loaded the first time
// the program talks to a server: every start is spared loading them. The
// module holds only the calls into Qt Network; the web services' HTTP
// exchange, the update client's rules and every message stay in the
// program's units.
//
// The module includes this header too: the types below are all it shares
// with the program, so nothing here may need the program's code.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>

namespace ModuloRede {

// What a connection tells, on the event loop of the thread that made it.
struct TEventosConexao {
    std::function<void()> Pronta;               // connected (TLS: the handshake done)
    std::function<void()> Legivel;              // bytes to read
    std::function<void(qint64)> Escritos;       // bytes of a write sent
    std::function<void()> Fechada;              // closed by the server, or failed (Erro())
    std::function<void(const QStringList &)> ErrosTls;   // why the server's certificate was refused
};

// One TCP connection, TLS when asked: the server's certificate verified
// against the system's CAs and those given.
class TConexao {
public:
    virtual ~TConexao() = default;
    virtual void Conecta(const QString &Host, quint16 Porta) = 0;
    virtual qint64 Disponivel() const = 0;
    virtual qint64 Le(char *Dados, qint64 Maximo) = 0;
    virtual void Escreve(const QByteArray &Dados) = 0;
    // Drops the connection; no event follows.
    virtual void Aborta() = 0;
    // Why it failed or closed; empty when the socket knows no reason.
    virtual QString Erro() const = 0;
};

// One request of the update client (an HTTPS GET or POST), redirects
// followed only where Redireciona allows.
struct TPedido {
    QByteArray Metodo;   // "GET" or "POST"
    QUrl Url;
    QByteArray UserAgent, Accept, ContentType, Corpo;
    QByteArrayList Confiados;   // CAs trusted beside the system's, PEM each
    bool Pacote = false;        // a package: TimeoutResposta counts from the last byte, not the connection
    qint64 Limite = 0;          // the largest answer taken
    int TimeoutConexaoMs = 0, TimeoutRespostaMs = 0;
    const std::atomic_bool *Cancelado = nullptr;
    std::function<bool(const QUrl &Destino)> Redireciona;
    // Each part of the body as it comes; false stops the request (Escrita).
    std::function<bool(const QByteArray &Parte)> Recebe;
    std::function<void(qint64 Recebido, qint64 Total)> Progresso;
};

struct TResposta {
    enum TMotivo { Nenhum, Conexao, Tempo, Redirecionamento, Cancelado, Escrita, Grande } Motivo = Nenhum;
    QStringList ErrosTls;
    int Status = 0;        // the HTTP status, 0 without one
    bool Falhou = false;   // Erro says why
    QString Erro;
    qint64 Declarado = 0;  // the Content-Length, 0 without one
    qint64 Recebidos = 0;
};

// The update client's requests, sharing their connections.
class TSessao {
public:
    virtual ~TSessao() = default;
    // Waits on its own event loop (user input excluded) until the request ends.
    virtual TResposta Executa(const TPedido &Pedido) = 0;
};

// The module's calls. Versao changes whenever this table or a type above
// does, so a module left from another build is refused, not called.
struct TFuncoes {
    int Versao;
    std::unique_ptr<TConexao> (*NovaConexao)(bool Tls, const QByteArrayList &Confiados, qint64 BufferLeitura,
                                             TEventosConexao Eventos);
    std::unique_ptr<TSessao> (*NovaSessao)();
    // The certificates of a PEM file, PEM each; none when it cannot be read.
    QByteArrayList (*Certificados)(const QString &Arquivo);
    // False only when the system reports the machine offline.
    bool (*Conectado)();
};
inline constexpr int kVersao = 1;
// The one symbol the module exports: a function returning its table.
inline constexpr const char *kEntrada = "velmorante_modulo_rede";

// The module's calls, the module loaded on the first one; raises
// EVelmorante naming the module's file and the reason when it cannot be
// loaded (missing, unreadable, of another build).
const TFuncoes &Funcoes();

// The CAs trusted beside the system's, from the machine setting
// [Webservice] CertificadosCA (PEM each; none without the setting); raises
// EVelmorante when the file named cannot be read.
QByteArrayList CertificadosConfiados();

} // namespace ModuloRede
