#include "registries/uProtecaoSenha.h"

#include "platform/Errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace ProtecaoSenha {

namespace {

const QString kPrefixo = QStringLiteral("VMGCM1:");
constexpr int kChave = 32;
constexpr int kNonce = 12;
constexpr int kTag = 16;

QByteArray LerOuCriarChave()
{
    const QString arquivo = ArquivoChave();
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    const QByteArray nome = QFile::encodeName(arquivo);
    int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        QByteArray chave(kChave, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char *>(chave.data()), kChave) != 1)
            throw EVelmorante(QStringLiteral("Não foi possível gerar a chave das senhas"));
        fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            const bool ok = ::write(fd, chave.constData(), kChave) == kChave;
            ::close(fd);
            if (!ok) {
                QFile::remove(arquivo);
                throw EVelmorante(QStringLiteral("Não foi possível gravar a chave das senhas"));
            }
            return chave;
        }
        // Another process created it meanwhile.
        fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw EVelmorante(QStringLiteral("Não foi possível ler a chave das senhas"));
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    QByteArray chave(kChave, '\0');
    const ssize_t lidos = ::read(fd, chave.data(), kChave);
    ::close(fd);
    if (lidos != kChave) throw EVelmorante(QStringLiteral("Chave das senhas inválida"));
    return chave;
}

const QByteArray &Chave()
{
    static const QByteArray chave = LerOuCriarChave();
    return chave;
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

unsigned char *U(QByteArray &b) { return reinterpret_cast<unsigned char *>(b.data()); }
const unsigned char *U(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }

} // namespace

QString ArquivoChave()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/chave-senhas.bin");
}

bool Protegido(const QString &Armazenado) { return Armazenado.startsWith(kPrefixo); }

QString Proteger(const QString &Senha)
{
    if (Senha.isEmpty()) return Senha;
    const QByteArray claro = Senha.toUtf8();
    QByteArray nonce(kNonce, '\0');
    if (RAND_bytes(U(nonce), kNonce) != 1) throw EVelmorante(QStringLiteral("Falha ao proteger a senha"));
    QByteArray cifrado(claro.size(), '\0');
    QByteArray tag(kTag, '\0');
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(Chave()), U(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), U(cifrado), &n, U(claro), static_cast<int>(claro.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), U(cifrado) + n, &fim) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, U(tag)) != 1)
        throw EVelmorante(QStringLiteral("Falha ao proteger a senha"));
    return kPrefixo + QString::fromLatin1((nonce + cifrado + tag).toBase64());
}

QString Abrir(const QString &Armazenado)
{
    if (!Protegido(Armazenado)) return Armazenado;
    const QByteArray dados = QByteArray::fromBase64(Armazenado.mid(kPrefixo.size()).toLatin1());
    if (dados.size() < kNonce + kTag) return QString();
    const QByteArray nonce = dados.left(kNonce);
    QByteArray tag = dados.right(kTag);
    const QByteArray cifrado = dados.mid(kNonce, dados.size() - kNonce - kTag);
    QByteArray claro(cifrado.size(), '\0');
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(Chave()), U(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), U(claro), &n, U(cifrado), static_cast<int>(cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, U(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), U(claro) + n, &fim) != 1)
        return QString();
    return QString::fromUtf8(claro.left(n + fim));
}

} // namespace ProtecaoSenha
