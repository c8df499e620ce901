/*
 * Turns a public key in PEM, raw or DER form into an object that checks Ed25519 signatures.
 * ChaveEd25519 decodes the bytes, drops other key types and moves the key into Chave, or returns
 * null. Confere can be called repeatedly, since each call makes its own context.
 */
#include "cripto/Cripto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace Cripto {

namespace {
using Ptr = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY *)>;

class Chave final : public ModuloCripto::TChavePublica {
public:
    explicit Chave(Ptr k) : FChave(std::move(k)) {}
    bool Confere(const uchar *Dados, size_t Tamanho, const QByteArray &Assinatura) override
    {
        std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX *)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        // The digest is null because Ed25519 hashes internally and takes the message in one call.
        // Only 1 means a match; 0 and negative results both give false.
        const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, FChave.get()) == 1 &&
                        EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(Assinatura.constData()),
                                         size_t(Assinatura.size()), Dados, Tamanho) == 1;
        if (!ok) ERR_clear_error();
        return ok;
    }

private:
    Ptr FChave;
};
} // namespace

std::unique_ptr<ModuloCripto::TChavePublica> ChaveEd25519(ModuloCripto::TFormatoChave Formato, const QByteArray &Bytes)
{
    using ModuloCripto::TFormatoChave;
    Ptr k(nullptr, EVP_PKEY_free);
    const auto *p = reinterpret_cast<const unsigned char *>(Bytes.constData());
    switch (Formato) {
    case TFormatoChave::Pem: {
        BIO *bio = BIO_new_mem_buf(Bytes.constData(), int(Bytes.size()));
        k.reset(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
        BIO_free(bio);
        break;
    }
    case TFormatoChave::Bruta:
        // A raw key has no header, so its length is checked here.
        if (Bytes.size() == 32) k.reset(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, p, 32));
        break;
    case TFormatoChave::Der:
        // d2i_PUBKEY advances p, which is a local pointer.
        k.reset(d2i_PUBKEY(nullptr, &p, long(Bytes.size())));
        break;
    }
    // PEM and DER can also carry RSA or EC keys.
    if (k && EVP_PKEY_id(k.get()) != EVP_PKEY_ED25519) k.reset();
    if (!k) {
        ERR_clear_error();
        return nullptr;
    }
    return std::make_unique<Chave>(std::move(k));
}

} // namespace Cripto
