#pragma once
// The update server: its settings, HTTPS requests on the calling thread,
// the signature of the packages and their safe unpacking.
//
// Machine settings, group "Atualizacao": Servidor (https://host[:port]),
// Usuario and Senha (the download area's account; the password stored
// protected, like the endpoint passwords), PaginaInicial (the vendor's home
// page) and ChavePublica (the Ed25519 public key that signs the packages:
// PEM, or base64 of the 32-byte key or of its DER form). The server's
// certificate is verified; a private CA comes through the web services'
// setting [Webservice] CertificadosCA. Each package is published with its
// signature beside it: the package's request followed by ".sig" (64 bytes,
// raw or base64).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

namespace ModuloRede {
class TSessao;
}

namespace ConfigAtualizacao {
QString Servidor();        // without a trailing "/"; empty when not set
QString Usuario();
QString SenhaArmazenada(); // as stored (protected); opened by the screens
QString PaginaInicial();
QString ChavePublica();
} // namespace ConfigAtualizacao

class TClienteAtualizacao {
public:
    // Received bytes and the total (-1 when the server gives none).
    using Progresso = std::function<void(qint64 Recebido, qint64 Total)>;
    // Every request: the connection (TLS included) within this.
    static constexpr int kTimeoutConexaoMs = 4000;
    // A text answer (version text, login, ".sig"): whole within this of the connection.
    static constexpr int kTimeoutRespostaMs = 4000;
    // A package: fails after this without a byte.
    static constexpr int kTimeoutSemDadosMs = 4000;
    // The largest answers kept: a text answer, and a package.
    static constexpr qint64 kLimiteTexto = 64 * 1024;
    static constexpr qint64 kLimitePacote = 256LL * 1024 * 1024;

    explicit TClienteAtualizacao(const QString &Servidor = ConfigAtualizacao::Servidor());
    ~TClienteAtualizacao();
    TClienteAtualizacao(const TClienteAtualizacao &) = delete;
    TClienteAtualizacao &operator=(const TClienteAtualizacao &) = delete;

    void SetUserAgent(const QByteArray &v) { FUserAgent = v; }
    void SetAccept(const QByteArray &v) { FAccept = v; }
    // Checked while waiting; a set flag aborts the request.
    void SetCancelamento(const std::atomic_bool *Flag) { FCancelado = Flag; }
    // True when the last request failed because the flag was set.
    bool Cancelado() const { return FCancelado && FCancelado->load(); }

    // The address of a resource ("/programas/info/X.info"); raises when the
    // server is not set or is not HTTPS.
    QString Url(const QString &Recurso) const;
    // Every failure (connection, certificate, a redirect to another host,
    // an HTTP status other than 2xx, a cut transfer, time-out, an answer past
    // its limit, cancelled) raises EVelmorante with its reason. Get and Post
    // are text requests: up to kLimiteTexto, ended within kTimeoutConexaoMs +
    // kTimeoutRespostaMs of the request whatever the server sends.
    QByteArray Get(const QString &Recurso);
    // A package into a file, up to kLimitePacote; no overall deadline while
    // bytes keep coming. The file takes its place only whole, synced and of
    // the size received and declared; a failure (a full disk: "Não foi
    // possível gravar o arquivo <path>: disco cheio") leaves what was there.
    void Baixar(const QString &Recurso, const QString &Arquivo, const Progresso &OnProgresso = {});
    QByteArray Post(const QString &Recurso, const QByteArray &Corpo, const QByteArray &ContentType);

private:
    QByteArray Executa(const QByteArray &Metodo, const QString &Recurso, const QByteArray &Corpo,
                       const QByteArray &ContentType, const QString &Arquivo, const Progresso &OnProgresso);

    QString FServidor;
    QByteArray FUserAgent = "Vantu/1.0";
    QByteArray FAccept;
    const std::atomic_bool *FCancelado = nullptr;
    std::unique_ptr<ModuloRede::TSessao> FRede;
};

namespace PacoteAtualizacao {
// The signature of a ".sig" file: 64 raw bytes or their base64 text.
QByteArray LeAssinatura(const QByteArray &Conteudo);
// Raises EVelmorante unless the file's bytes carry a valid Ed25519
// signature by the configured public key (a file past the package limit is
// refused unread).
void VerificaAssinatura(const QString &Arquivo, const QByteArray &Assinatura, const QString &ChavePublica = ConfigAtualizacao::ChavePublica());
// Downloads a package and its signature and checks them; a package that
// fails is deleted and the failure raised.
void BaixaVerificado(TClienteAtualizacao &Cliente, const QString &Recurso, const QString &Arquivo,
                     const TClienteAtualizacao::Progresso &OnProgresso = {});

// The entries of a ZIP package; raises when any entry would land outside
// the folder it is unpacked into ("../", an absolute name, a drive) or is a
// link, so that a bad package unpacks nothing.
QStringList Entradas(const QString &Zip);
// One entry into a file (replaced); raises when the entry is missing.
void ExtraiEntrada(const QString &Zip, const QString &Entrada, const QString &Destino);
// Every entry under the folder (existing files replaced). Unpacked into a
// fresh folder inside it first; the files replaced are kept until every
// move succeeded and put back when one fails, so that a package failing
// half-way (or cancelled through the flag) leaves the folder as it was.
void ExtraiTudo(const QString &Zip, const QString &Pasta, const std::atomic_bool *Cancelado = nullptr);
// Owner may run it (and write it).
bool TornaExecutavel(const QString &Arquivo);
} // namespace PacoteAtualizacao
