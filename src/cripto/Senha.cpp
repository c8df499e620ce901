/*
 * Supplies random bytes and AES-256-GCM encryption and decryption. CifraGcm gives a ciphertext as
 * long as the plaintext and a separate 16-byte tag; DecifraGcm needs that tag with the same key
 * and nonce. OpenSSL reads 32 bytes from Chave, so the key must have that length.
 */
#include "cripto/Cripto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Cripto {

namespace {
constexpr int kTag = 16;

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// data() detaches a shared array first, so writing here leaves other copies untouched.
unsigned char *U(QByteArray &b) { return reinterpret_cast<unsigned char *>(b.data()); }
const unsigned char *U(const QByteArray &b) { return reinterpret_cast<const unsigned char *>(b.constData()); }
} // namespace

bool Aleatorios(QByteArray &Destino, int N)
{
    Destino = QByteArray(N, '\0');
    return RAND_bytes(U(Destino), N) == 1;
}

bool CifraGcm(const QByteArray &Chave, const QByteArray &Nonce, const QByteArray &Claro, QByteArray &Cifrado,
              QByteArray &Tag)
{
    Cifrado = QByteArray(Claro.size(), '\0');
    Tag = QByteArray(kTag, '\0');
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    // Initialised in two steps: the nonce length can be set only once the cipher is known, and
    // must be set before the nonce is read. The tag exists only after the final call.
    return ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(Nonce.size()), nullptr) == 1
        && EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, U(Chave), U(Nonce)) == 1
        && EVP_EncryptUpdate(ctx.get(), U(Cifrado), &n, U(Claro), static_cast<int>(Claro.size())) == 1
        && EVP_EncryptFinal_ex(ctx.get(), U(Cifrado) + n, &fim) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, U(Tag)) == 1;
}

bool DecifraGcm(const QByteArray &Chave, const QByteArray &Nonce, const QByteArray &Cifrado, const QByteArray &Tag,
                QByteArray &Claro)
{
    // DecryptUpdate releases plaintext before the tag is checked, so it goes to a local array;
    // when false is returned, the caller's Claro is unchanged.
    QByteArray claro(Cifrado.size(), '\0');
    QByteArray tag = Tag;   // OpenSSL takes the tag to check through a non-const pointer
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, fim = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(Nonce.size()), nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, U(Chave), U(Nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), U(claro), &n, U(Cifrado), static_cast<int>(Cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(tag.size()), U(tag)) != 1
        || EVP_DecryptFinal_ex(ctx.get(), U(claro) + n, &fim) != 1)
        return false;
    // GCM does not pad: 20 bytes in give n = 20 and fim = 0.
    Claro = claro.left(n + fim);
    return true;
}

} // namespace Cripto
