/*
 * Serves update files over HTTPS from memory and signs them with a key made for the occasion. The
 * constructor starts the server, writes the CA file and stores address, CA path and public key in
 * the machine settings, so code that reads those settings reaches this server. Tests then publish
 * bodies by path, and the handler looks them up at each request. The static helpers build ZIP
 * archives and read files without needing a server.
 */
#include "support/ServidorAtualizacaoTeste.h"

#include "platform/MachineSettings.h"
#include "support/TestCertificates.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <openssl/evp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <zip.h>

namespace TestEnv {

// Defined here so that the header needs no OpenSSL types. The shared pointer frees the key through
// this destructor, also when the constructor throws halfway; freeing a null key does nothing.
struct ServidorAtualizacao::Chave {
    EVP_PKEY *k = nullptr;
    ~Chave() { EVP_PKEY_free(k); }
};

namespace {
// The destructor goes through this whole list, which also names settings that the constructor does
// not write. A new setting that tests change belongs here too.
const QStringList kChaves = {QStringLiteral("Atualizacao/Servidor"), QStringLiteral("Atualizacao/ChavePublica"),
                             QStringLiteral("Webservice/CertificadosCA"), QStringLiteral("Atualizacao/Usuario"),
                             QStringLiteral("Atualizacao/Senha"), QStringLiteral("Atualizacao/PaginaInicial")};
// Splits at the first slash: "Atualizacao/Servidor" becomes group "Atualizacao" and key
// "Servidor".
void grava(const QString &grupoChave, const QVariant &v)
{
    const qsizetype b = grupoChave.indexOf(u'/');
    MachineSettings::setValue(grupoChave.left(b), grupoChave.mid(b + 1), v);
}
} // namespace

ServidorAtualizacao::ServidorAtualizacao() : m_chave(std::make_shared<Chave>())
{
    const TestPki pki = MakeTestPki(QStringLiteral("Velmorante Update Test CA"));
    m_http.listenTls(pki.serverCertPem, pki.serverKeyPem);
    const QString ca = m_dir.filePath(QStringLiteral("ca.pem"));
    QFile f(ca);
    if (!f.open(QIODevice::WriteOnly) || f.write(pki.caCertPem) != pki.caCertPem.size()) throw std::runtime_error("ca file");
    // Closing flushes the certificate to disk before its path is stored below. The file lasts as
    // long as the m_dir member.
    f.close();

    m_chave->k = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (!m_chave->k) throw std::runtime_error("ed25519 key");
    unsigned char pub[32];
    size_t n = sizeof pub;
    // n goes in as the buffer's size and comes back as the key's length, which is 32 bytes for
    // Ed25519.
    if (EVP_PKEY_get_raw_public_key(m_chave->k, pub, &n) != 1 || n != 32) throw std::runtime_error("ed25519 public key");

    grava(QStringLiteral("Webservice/CertificadosCA"), ca);
    // The address holds the port, so this has to follow listenTls().
    grava(QStringLiteral("Atualizacao/Servidor"), endereco());
    grava(QStringLiteral("Atualizacao/ChavePublica"), QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pub), 32).toBase64()));

    m_http.handler = [this](const HttpRequestSeen &r) {
        // The path must match exactly, query included. Looking it up per request means that
        // answers added or replaced later take effect at once.
        const auto it = respostas.constFind(r.path);
        if (it != respostas.constEnd()) return *it;
        HttpAnswer a;
        a.status = 404;
        a.reason = "Not Found";
        return a;
    };
}

ServidorAtualizacao::~ServidorAtualizacao()
{
    for (const QString &k : kChaves) grava(k, QVariant());
}

QString ServidorAtualizacao::endereco() const { return QStringLiteral("https://127.0.0.1:%1").arg(m_http.port()); }

// Publishing a path again replaces its earlier answer.
void ServidorAtualizacao::publica(const QByteArray &caminho, const QByteArray &corpo)
{
    HttpAnswer a;
    a.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
    a.body = corpo;
    respostas.insert(caminho, a);
}

QByteArray ServidorAtualizacao::assina(const QByteArray &dados) const
{
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char sig[64];
    size_t n = sizeof sig;
    // Ed25519 does its own hashing, so no digest is named and the data must be signed in a single
    // call. The signature is 64 raw bytes.
    if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_chave->k) != 1 ||
        EVP_DigestSign(ctx.get(), sig, &n, reinterpret_cast<const unsigned char *>(dados.constData()), size_t(dados.size())) != 1)
        throw std::runtime_error("ed25519 sign");
    return QByteArray(reinterpret_cast<const char *>(sig), int(n));
}

void ServidorAtualizacao::publicaAssinado(const QByteArray &caminho, const QByteArray &pacote)
{
    publica(caminho, pacote);
    // The signature covers the package's raw bytes, and only its text form carries the line break.
    publica(caminho + ".sig", assina(pacote).toBase64() + "\n");
}

QList<QByteArray> ServidorAtualizacao::caminhosPedidos() const
{
    QList<QByteArray> r;
    for (const auto &q : m_http.requests) r << q.path;
    return r;
}

QByteArray ServidorAtualizacao::Zip(const QList<EntradaZip> &entradas)
{
    QTemporaryDir dir;
    const QByteArray arquivo = QFile::encodeName(dir.filePath(QStringLiteral("p.zip")));
    int erro = 0;
    zip_t *z = zip_open(arquivo.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) throw std::runtime_error("zip_open");
    for (const EntradaZip &e : entradas) {
        // libzip reads the buffers when the archive is closed.
        auto *copia = static_cast<char *>(malloc(size_t(qMax<qsizetype>(1, e.dados.size()))));
        memcpy(copia, e.dados.constData(), size_t(e.dados.size()));
        // The final 1 hands the copy over to libzip, which releases it with free(); that is why it
        // comes from malloc. An empty entry still allocates one byte, so the pointer does not
        // depend on what malloc(0) returns.
        zip_source_t *src = zip_source_buffer(z, copia, zip_uint64_t(e.dados.size()), 1);
        const zip_int64_t i = zip_file_add(z, e.nome.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (i < 0) throw std::runtime_error("zip_file_add");
        // The Unix mode belongs in the upper 16 bits of the attributes. An executable file has
        // mode 0100755, or 0x81ED, stored as 0x81ED0000.
        const zip_uint32_t modo = e.link ? (S_IFLNK | 0777) : (S_IFREG | (e.executavel ? 0755 : 0644));
        zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, modo << 16);
    }
    // The archive is written out by this call, so it can be read back only afterwards, and before
    // the temporary folder goes at the return.
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
    return Conteudo(dir.filePath(QStringLiteral("p.zip")));
}

QString ServidorAtualizacao::ProgramaTeste(const QString &versao)
{
    return BinaryDir() + QStringLiteral("/test-bin/programa_teste_") + QString(versao).replace(u'.', u'_');
}

// An unreadable file and an empty one both give an empty result.
QByteArray ServidorAtualizacao::Conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace TestEnv
