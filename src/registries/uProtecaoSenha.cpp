#include "registries/uProtecaoSenha.h"

#include "platform/Errors.h"
#include "platform/MachineSettings.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace ProtecaoSenha {

namespace {

const QString kPrefixo = QStringLiteral("VMGCM1:");
constexpr int kChave = 32;
constexpr int kNonce = 12;
constexpr int kTag = 16;

const QString kGrupo = QStringLiteral("Instalacao");
const QString kChaveConfig = QStringLiteral("ChaveSenhas");

QByteArray Decodifica(const QString &texto)
{
    const auto r = QByteArray::fromBase64Encoding(texto.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return r && r.decoded.size() == kChave ? r.decoded : QByteArray();
}

// One key per installation, read each time so that a key given to the
// workstation later (see the README) is the one used.
QByteArray Chave()
{
    const QString guardada = MachineSettings::value(kGrupo, kChaveConfig).toString();
    if (!guardada.trimmed().isEmpty()) {
        const QByteArray chave = Decodifica(guardada);
        if (chave.isEmpty())
            throw EVelmorante(QStringLiteral("A chave das senhas (%1/%2 nas configurações da máquina) é inválida.")
                                  .arg(kGrupo, kChaveConfig));
        return chave;
    }
    QByteArray chave(kChave, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(chave.data()), kChave) != 1)
        throw EVelmorante(QStringLiteral("Não foi possível gerar a chave das senhas"));
    if (!MachineSettings::setValue(kGrupo, kChaveConfig, QString::fromLatin1(chave.toBase64())))
        throw EVelmorante(QStringLiteral("Não foi possível gravar a chave das senhas nas configurações da máquina (%1/%2).")
                              .arg(kGrupo, kChaveConfig));
    return chave;
}

QString Ilegivel()
{
    return QStringLiteral("A senha gravada não pode ser lida nesta estação (foi protegida com outra chave): "
                          "digite a senha novamente.");
}

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

unsigned char *U(QByteArray &b) { return reinterpret_cast<unsigned char *>(b.data()); }
const unsigned char *U(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }

} // namespace

QString ConfiguracaoChave() { return kGrupo + u'/' + kChaveConfig; }

bool Protegido(const QString &Armazenado) { return Armazenado.startsWith(kPrefixo); }

QString Proteger(const QString &Senha)
{
    if (Senha.isEmpty()) return Senha;
    const QByteArray claro = Senha.toUtf8();
    QByteArray nonce(kNonce, '\0');
    const QByteArray chave = Chave();
    if (RAND_bytes(U(nonce), kNonce) != 1) throw EVelmorante(QStringLiteral("Falha ao proteger a senha"));
    QByteArray cifrado(claro.size(), '\0');
    QByteArray tag(kTag, '\0');
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(chave), U(nonce)) != 1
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
    if (dados.size() < kNonce + kTag) throw EVelmorante(Ilegivel());
    const QByteArray chave = Chave();
    const QByteArray nonce = dados.left(kNonce);
    QByteArray tag = dados.right(kTag);
    const QByteArray cifrado = dados.mid(kNonce, dados.size() - kNonce - kTag);
    QByteArray claro(cifrado.size(), '\0');
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(chave), U(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), U(claro), &n, U(cifrado), static_cast<int>(cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, U(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), U(claro) + n, &fim) != 1)
        throw EVelmorante(Ilegivel());
    return QString::fromUtf8(claro.left(n + fim));
}

} // namespace ProtecaoSenha
