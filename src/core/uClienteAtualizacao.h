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

class QNetworkAccessManager;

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
    static constexpr int kTimeoutConexaoMs = 4000;

    explicit TClienteAtualizacao(const QString &Servidor = ConfigAtualizacao::Servidor());
    ~TClienteAtualizacao();
    TClienteAtualizacao(const TClienteAtualizacao &) = delete;
    TClienteAtualizacao &operator=(const TClienteAtualizacao &) = delete;

    void SetUserAgent(const QByteArray &v) { FUserAgent = v; }
    void SetAccept(const QByteArray &v) { FAccept = v; }
    // Longest wait for the next bytes once connected.
    void SetTimeoutLeitura(int Ms) { FTimeoutLeituraMs = Ms; }
    // Checked while waiting; a set flag aborts the request.
    void SetCancelamento(const std::atomic_bool *Flag) { FCancelado = Flag; }

    // The address of a resource ("/programas/info/X.info"); raises when the
    // server is not set or is not HTTPS.
    QString Url(const QString &Recurso) const;
    // Every failure (connection, certificate, a redirect to another host,
    // an HTTP status other than 2xx, a cut transfer, time-out) raises
    // EVelmorante with its reason.
    QByteArray Get(const QString &Recurso);
    // Into a file (created; removed again when the request fails).
    void Baixar(const QString &Recurso, const QString &Arquivo, const Progresso &OnProgresso = {});
    QByteArray Post(const QString &Recurso, const QByteArray &Corpo, const QByteArray &ContentType);

private:
    QByteArray Executa(const QByteArray &Metodo, const QString &Recurso, const QByteArray &Corpo,
                       const QByteArray &ContentType, const QString &Arquivo, const Progresso &OnProgresso);

    QString FServidor;
    QByteArray FUserAgent = "Vantu/1.0";
    QByteArray FAccept;
    int FTimeoutLeituraMs = 30000;
    const std::atomic_bool *FCancelado = nullptr;
    std::unique_ptr<QNetworkAccessManager> FRede;
};

namespace PacoteAtualizacao {
// The signature of a ".sig" file: 64 raw bytes or their base64 text.
QByteArray LeAssinatura(const QByteArray &Conteudo);
// Raises EVelmorante unless the file's bytes carry a valid Ed25519
// signature by the configured public key.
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
// Every entry under the folder (existing files replaced).
void ExtraiTudo(const QString &Zip, const QString &Pasta);
// Owner may run it (and write it).
bool TornaExecutavel(const QString &Arquivo);
} // namespace PacoteAtualizacao
