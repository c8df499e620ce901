#include "core/uClienteAtualizacao.h"

#include "platform/Errors.h"
#include "platform/MachineSettings.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <zip.h>

#include <sys/stat.h>

namespace ConfigAtualizacao {
namespace {
QString valor(const char *chave)
{
    return MachineSettings::value(QStringLiteral("Atualizacao"), QString::fromLatin1(chave)).toString().trimmed();
}
} // namespace
QString Servidor()
{
    QString s = valor("Servidor");
    while (s.endsWith(u'/')) s.chop(1);
    return s;
}
QString Usuario() { return valor("Usuario"); }
QString SenhaArmazenada() { return MachineSettings::value(QStringLiteral("Atualizacao"), QStringLiteral("Senha")).toString(); }
QString PaginaInicial() { return valor("PaginaInicial"); }
QString ChavePublica() { return valor("ChavePublica"); }
} // namespace ConfigAtualizacao

namespace {

// The same trusted CAs as the web services.
QList<QSslCertificate> certificadosConfiados()
{
    const QString arquivo = MachineSettings::value(QStringLiteral("Webservice"), QStringLiteral("CertificadosCA")).toString().trimmed();
    if (arquivo.isEmpty()) return {};
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(arquivo, QSsl::Pem);
    if (certs.isEmpty())
        throw EVelmorante(QStringLiteral("O arquivo de certificados confiáveis \"%1\" não pôde ser lido.").arg(QDir::toNativeSeparators(arquivo)));
    return certs;
}

bool mesmoServidor(const QUrl &a, const QUrl &b)
{
    return a.scheme() == QLatin1String("https") && b.scheme() == QLatin1String("https") &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

} // namespace

TClienteAtualizacao::TClienteAtualizacao(const QString &Servidor) : FServidor(Servidor.trimmed())
{
    while (FServidor.endsWith(u'/')) FServidor.chop(1);
}

TClienteAtualizacao::~TClienteAtualizacao() = default;

QString TClienteAtualizacao::Url(const QString &Recurso) const
{
    if (FServidor.isEmpty()) throw EVelmorante(QStringLiteral("O endereço do servidor de atualização não está configurado."));
    const QUrl base(FServidor, QUrl::StrictMode);
    if (!base.isValid() || base.host().isEmpty() || base.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        throw EVelmorante(QStringLiteral("O endereço do servidor de atualização deve ser HTTPS: \"%1\".")
                              .arg(base.toDisplayString(QUrl::RemoveUserInfo)));
    return FServidor + Recurso;
}

QByteArray TClienteAtualizacao::Get(const QString &Recurso) { return Executa("GET", Recurso, {}, {}, {}, {}); }

void TClienteAtualizacao::Baixar(const QString &Recurso, const QString &Arquivo, const Progresso &OnProgresso)
{
    Executa("GET", Recurso, {}, {}, Arquivo, OnProgresso);
}

QByteArray TClienteAtualizacao::Post(const QString &Recurso, const QByteArray &Corpo, const QByteArray &ContentType)
{
    return Executa("POST", Recurso, Corpo, ContentType, {}, {});
}

QByteArray TClienteAtualizacao::Executa(const QByteArray &Metodo, const QString &Recurso, const QByteArray &Corpo,
                                        const QByteArray &ContentType, const QString &Arquivo, const Progresso &OnProgresso)
{
    const QUrl url(Url(Recurso));
    const QString destino = url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    if (!FRede) FRede = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, FUserAgent);
    if (!FAccept.isEmpty()) request.setRawHeader("Accept", FAccept);
    if (!ContentType.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, ContentType);
    // Redirects are followed only on the same server.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> extra = certificadosConfiados();
    if (!extra.isEmpty()) conf.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(conf);

    QFile arquivo(Arquivo);
    if (!Arquivo.isEmpty() && !arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EVelmorante(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(QDir::toNativeSeparators(Arquivo), arquivo.errorString()));

    QNetworkReply *reply = Metodo == "POST" ? FRede->post(request, Corpo) : FRede->get(request);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> dono(reply, [](QNetworkReply *r) {
        QObject::disconnect(r, nullptr, nullptr, nullptr);
        r->abort();
        r->deleteLater();
    });

    enum class Motivo { Nenhum, Tempo, Redirecionamento, Cancelado, Escrita } motivo = Motivo::Nenhum;
    QList<QSslError> errosSsl;
    QByteArray corpo;
    qint64 recebidos = 0, total = -1;
    QEventLoop loop;
    QTimer espera, cancela;
    espera.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop, [&](const QList<QSslError> &e) { errosSsl = e; });
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl &para) {
        if (mesmoServidor(url, url.resolved(para))) {
            emit reply->redirectAllowed();
            return;
        }
        motivo = Motivo::Redirecionamento;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        espera.start(FTimeoutLeituraMs);
        const QByteArray parte = reply->readAll();
        recebidos += parte.size();
        if (Arquivo.isEmpty()) corpo += parte;
        else if (arquivo.write(parte) != parte.size()) {
            motivo = Motivo::Escrita;
            reply->abort();
            return;
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 r, qint64 t) {
        if (t > 0) total = t;
        if (OnProgresso && motivo == Motivo::Nenhum && (r > 0 || t > 0)) OnProgresso(r, t > 0 ? t : -1);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] { espera.start(FTimeoutLeituraMs); });
    QObject::connect(&espera, &QTimer::timeout, &loop, [&] {
        motivo = Motivo::Tempo;
        reply->abort();
    });
    if (FCancelado) {
        QObject::connect(&cancela, &QTimer::timeout, &loop, [&] {
            if (FCancelado->load()) {
                motivo = Motivo::Cancelado;
                reply->abort();
            }
        });
        cancela.start(50);
    }
    espera.start(kTimeoutConexaoMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    espera.stop();
    cancela.stop();
    if (motivo == Motivo::Nenhum && reply->bytesAvailable() > 0) {
        const QByteArray parte = reply->readAll();
        recebidos += parte.size();
        if (Arquivo.isEmpty()) corpo += parte;
        else if (arquivo.write(parte) != parte.size()) motivo = Motivo::Escrita;
    }

    auto falha = [&](const QString &texto) {
        if (!Arquivo.isEmpty()) {
            arquivo.close();
            arquivo.remove();
        }
        throw EVelmorante(texto);
    };
    switch (motivo) {
    case Motivo::Tempo: falha(QStringLiteral("Tempo esgotado aguardando o servidor de atualização (%1).").arg(destino)); break;
    case Motivo::Redirecionamento: falha(QStringLiteral("O servidor de atualização redirecionou %1 para outro servidor; nada foi baixado.").arg(destino)); break;
    case Motivo::Cancelado: falha(QStringLiteral("O download de %1 foi cancelado.").arg(destino)); break;
    case Motivo::Escrita: falha(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(Arquivo), arquivo.errorString())); break;
    case Motivo::Nenhum: break;
    }
    if (!errosSsl.isEmpty()) {
        QStringList textos;
        for (const QSslError &e : errosSsl) textos << e.errorString();
        falha(QStringLiteral("Certificado do servidor de atualização recusado: %1").arg(textos.join(QStringLiteral("; "))));
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool statusRuim = status < 200 || status >= 300;
    if (reply->error() != QNetworkReply::NoError && !(status > 0 && statusRuim))
        falha(QStringLiteral("Falha ao acessar %1: %2").arg(destino, reply->errorString()));
    if (statusRuim) falha(QStringLiteral("O servidor de atualização respondeu %1 para %2.").arg(status).arg(destino));
    const qint64 declarado = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (declarado > 0 && recebidos < declarado)
        falha(QStringLiteral("O download de %1 foi interrompido (%2 de %3 bytes).").arg(destino).arg(recebidos).arg(declarado));
    if (!Arquivo.isEmpty() && !arquivo.flush()) falha(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(Arquivo)));
    return corpo;
}

namespace PacoteAtualizacao {

QByteArray LeAssinatura(const QByteArray &Conteudo)
{
    if (Conteudo.size() == 64) return Conteudo;
    const auto r = QByteArray::fromBase64Encoding(Conteudo.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return r ? *r : QByteArray();
}

namespace {
using Chave = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY *)>;

Chave leChave(const QString &texto)
{
    Chave k(nullptr, EVP_PKEY_free);
    const QByteArray t = texto.trimmed().toLatin1();
    if (t.contains("-----BEGIN")) {
        // A PEM kept on one line of the settings file carries "\n" for its breaks.
        QByteArray pem = t;
        pem.replace("\\n", "\n");
        BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
        k.reset(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
        BIO_free(bio);
    } else if (const auto lido = QByteArray::fromBase64Encoding(t, QByteArray::AbortOnBase64DecodingErrors)) {
        const QByteArray &bytes = *lido;
        if (bytes.size() == 32)
            k.reset(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(bytes.constData()), 32));
        else {
            const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
            k.reset(d2i_PUBKEY(nullptr, &p, long(bytes.size())));
        }
    }
    if (k && EVP_PKEY_id(k.get()) != EVP_PKEY_ED25519) k.reset();
    return k;
}
} // namespace

void VerificaAssinatura(const QString &Arquivo, const QByteArray &Assinatura, const QString &ChavePublica)
{
    const QString nome = QFileInfo(Arquivo).fileName();
    if (ChavePublica.trimmed().isEmpty())
        throw EVelmorante(QStringLiteral("A chave pública de atualização ([Atualizacao] ChavePublica) não está configurada; o pacote %1 não pode ser verificado.").arg(nome));
    const Chave chave = leChave(ChavePublica);
    if (!chave) throw EVelmorante(QStringLiteral("A chave pública de atualização ([Atualizacao] ChavePublica) não é uma chave Ed25519 válida."));
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw EVelmorante(QStringLiteral("Não foi possível ler o pacote %1: %2").arg(nome, f.errorString()));
    const QByteArray dados = f.readAll();
    bool ok = Assinatura.size() == 64;
    if (ok) {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, chave.get()) == 1 &&
             EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(Assinatura.constData()), size_t(Assinatura.size()),
                              reinterpret_cast<const unsigned char *>(dados.constData()), size_t(dados.size())) == 1;
    }
    if (!ok) throw EVelmorante(QStringLiteral("A assinatura do pacote %1 não confere; ele não foi usado.").arg(nome));
}

void BaixaVerificado(TClienteAtualizacao &Cliente, const QString &Recurso, const QString &Arquivo, const TClienteAtualizacao::Progresso &OnProgresso)
{
    Cliente.Baixar(Recurso, Arquivo, OnProgresso);
    try {
        VerificaAssinatura(Arquivo, LeAssinatura(Cliente.Get(Recurso + QStringLiteral(".sig"))));
    } catch (...) {
        QFile::remove(Arquivo);
        throw;
    }
}

namespace {

struct Zip {
    zip_t *z = nullptr;
    explicit Zip(const QString &arquivo)
    {
        int erro = 0;
        z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
        if (!z) throw EVelmorante(QStringLiteral("O pacote %1 não é um arquivo ZIP válido.").arg(QFileInfo(arquivo).fileName()));
    }
    ~Zip() { zip_discard(z); }
};

// The entries, each checked; a bad one refuses the whole package.
QStringList entradasSeguras(zip_t *z, const QString &pacote)
{
    QStringList nomes;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *bruto = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString nome = bruto ? QString::fromUtf8(bruto) : QString();
        const QStringList partes = QString(nome).replace(u'\\', u'/').split(u'/');
        bool seguro = !nome.isEmpty() && !nome.startsWith(u'/') && !nome.startsWith(u'\\') && !(nome.size() > 1 && nome.at(1) == u':');
        for (const QString &p : partes) seguro = seguro && p != QLatin1String("..");
        zip_uint8_t sistema = 0;
        zip_uint32_t atributos = 0;
        if (zip_file_get_external_attributes(z, zip_uint64_t(i), 0, &sistema, &atributos) == 0 && sistema == ZIP_OPSYS_UNIX &&
            S_ISLNK(atributos >> 16))
            seguro = false;
        if (!seguro)
            throw EVelmorante(QStringLiteral("O pacote %1 tem uma entrada fora da pasta do programa (\"%2\"); nada foi extraído.").arg(pacote, nome));
        nomes << nome;
    }
    return nomes;
}

void gravaEntrada(zip_t *z, zip_uint64_t i, const QString &destino, const QString &pacote)
{
    const QString parcial = destino + QStringLiteral(".parcial");
    QFile saida(parcial);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EVelmorante(QStringLiteral("Não foi possível criar %1: %2").arg(QDir::toNativeSeparators(parcial), saida.errorString()));
    zip_file_t *f = zip_fopen_index(z, i, 0);
    bool ok = f != nullptr;
    char buf[65536];
    while (ok) {
        const zip_int64_t lidos = zip_fread(f, buf, sizeof buf);
        if (lidos < 0) ok = false;
        if (lidos <= 0) break;
        ok = saida.write(buf, lidos) == lidos;
    }
    if (f) zip_fclose(f);
    ok = ok && saida.flush();
    saida.close();
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (ok && zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) == 0 && sistema == ZIP_OPSYS_UNIX && ((atributos >> 16) & 0111))
        TornaExecutavel(parcial);
    if (ok) {
        QFile::remove(destino);
        ok = QFile::rename(parcial, destino);
    }
    if (!ok) {
        QFile::remove(parcial);
        throw EVelmorante(QStringLiteral("Não foi possível extrair %1 do pacote %2.").arg(QFileInfo(destino).fileName(), pacote));
    }
}

} // namespace

QStringList Entradas(const QString &Zip_)
{
    Zip z(Zip_);
    return entradasSeguras(z.z, QFileInfo(Zip_).fileName());
}

void ExtraiEntrada(const QString &Zip_, const QString &Entrada, const QString &Destino)
{
    const QString pacote = QFileInfo(Zip_).fileName();
    Zip z(Zip_);
    const QStringList nomes = entradasSeguras(z.z, pacote);
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes.at(i).compare(Entrada, Qt::CaseInsensitive) == 0) {
            gravaEntrada(z.z, zip_uint64_t(i), Destino, pacote);
            return;
        }
    throw EVelmorante(QStringLiteral("O pacote %1 não contém %2.").arg(pacote, Entrada));
}

void ExtraiTudo(const QString &Zip_, const QString &Pasta)
{
    const QString pacote = QFileInfo(Zip_).fileName();
    Zip z(Zip_);
    const QStringList nomes = entradasSeguras(z.z, pacote);
    const QString raiz = QDir::cleanPath(QDir(Pasta).absolutePath());
    for (int i = 0; i < nomes.size(); ++i) {
        const QString alvo = QDir::cleanPath(raiz + u'/' + QString(nomes.at(i)).replace(u'\\', u'/'));
        if (!alvo.startsWith(raiz + u'/'))
            throw EVelmorante(QStringLiteral("O pacote %1 tem uma entrada fora da pasta do programa (\"%2\").").arg(pacote, nomes.at(i)));
        if (nomes.at(i).endsWith(u'/') || nomes.at(i).endsWith(u'\\')) {
            QDir().mkpath(alvo);
            continue;
        }
        QDir().mkpath(QFileInfo(alvo).absolutePath());
        gravaEntrada(z.z, zip_uint64_t(i), alvo, pacote);
    }
}

bool TornaExecutavel(const QString &Arquivo)
{
    QFile f(Arquivo);
    return f.setPermissions(f.permissions() | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace PacoteAtualizacao
