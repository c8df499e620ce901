/*
 * Opens a PKCS#12 file and signs bytes with its key, giving a detached CMS in DER. AbrePfx lets
 * Abre parse the file and check key, dates and key usage, and hands out an Assinante only when the
 * situation is Aberto. That object owns key, certificate and chain, and each Cms call builds a
 * fresh structure from them through Monta. Failures travel as enum values, and the OpenSSL error
 * queue is emptied on those paths so that no stale entry confuses a later call on the thread.
 */
#include "cripto/Cripto.h"

#include <algorithm>
#include <vector>

#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace Cripto {

namespace {

using ModuloCripto::TAssinante;
using ModuloCripto::TPfxAberto;

struct Libera {
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
    void operator()(CMS_ContentInfo *p) const { CMS_ContentInfo_free(p); }
    void operator()(ESS_SIGNING_CERT_V2 *p) const { ESS_SIGNING_CERT_V2_free(p); }
    void operator()(EVP_MD_CTX *p) const { EVP_MD_CTX_free(p); }
    // The stack holds its own reference to each certificate, so they are released together with
    // it.
    void operator()(STACK_OF(X509) *p) const { sk_X509_pop_free(p, X509_free); }
};
template <class T>
using Ptr = std::unique_ptr<T, Libera>;

// The password wiped when the call leaves, whichever way.
struct Limpa {
    QByteArray &Senha;
    ~Limpa() { OPENSSL_cleanse(Senha.data(), size_t(Senha.size())); }
};

QByteArray Der(const X509_ATTRIBUTE *a)
{
    // A null buf makes i2d allocate the output, which is why it is copied and then returned
    // through OPENSSL_free.
    unsigned char *buf = nullptr;
    const int n = i2d_X509_ATTRIBUTE(const_cast<X509_ATTRIBUTE *>(a), &buf);
    QByteArray r(reinterpret_cast<const char *>(buf), n);
    OPENSSL_free(buf);
    return r;
}

// A DER length: below 128 it is one byte; above, a byte with the high bit set counts the
// big-endian bytes that follow. For 300 (0x012C) the loop prepends 2C, then 01, and the result is
// 82 01 2C.
QByteArray TamanhoDer(size_t n)
{
    QByteArray r;
    if (n < 0x80) {
        r.append(char(n));
        return r;
    }
    QByteArray b;
    while (n) {
        b.prepend(char(n & 0xff));
        n >>= 8;
    }
    r.append(char(0x80 | b.size()));
    r.append(b);
    return r;
}

class Assinante final : public TAssinante {
public:
    Ptr<EVP_PKEY> Chave;
    Ptr<X509> Certificado;
    Ptr<STACK_OF(X509)> Cadeia;

    // Saida changes only on success, because Monta assigns it in its last step.
    TFalha Cms(const QByteArray &Dados, QByteArray &Saida) override
    {
        const TFalha f = Monta(Dados, Saida);
        if (f != Nenhuma) ERR_clear_error();
        return f;
    }

private:
    TFalha Monta(const QByteArray &Dados, QByteArray &Saida)
    {
        // CMS_PARTIAL keeps the structure open so that attributes and signature can be filled in
        // by hand below; CMS_BINARY stops the line-end translation meant for text.
        const unsigned flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
        Ptr<CMS_ContentInfo> cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
        if (!cms) return Preparar;
        CMS_SignerInfo *si = CMS_add1_signer(cms.get(), Certificado.get(), Chave.get(), EVP_sha256(), flags);
        if (!si) return PrepararComCertificado;
        for (int i = 0; Cadeia && i < sk_X509_num(Cadeia.get()); ++i) CMS_add1_cert(cms.get(), sk_X509_value(Cadeia.get(), i));

        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int mdLen = 0;
        EVP_Digest(Dados.constData(), size_t(Dados.size()), md, &mdLen, EVP_sha256(), nullptr);
        Ptr<ESS_SIGNING_CERT_V2> sc(OSSL_ESS_signing_cert_v2_new_init(EVP_sha256(), Certificado.get(), nullptr, 0));
        unsigned char *scDer = nullptr;
        // A failed sc gives -1, which makes ok false before any attribute is added.
        const int scLen = sc ? i2d_ESS_SIGNING_CERT_V2(sc.get(), &scDer) : -1;
        const bool ok =
            scLen > 0 &&
            CMS_signed_add1_attr_by_NID(si, NID_pkcs9_contentType, V_ASN1_OBJECT, OBJ_nid2obj(NID_pkcs7_data), -1) &&
            CMS_signed_add1_attr_by_NID(si, NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING, md, int(mdLen)) &&
            CMS_signed_add1_attr_by_NID(si, NID_id_smime_aa_signingCertificateV2, V_ASN1_SEQUENCE, scDer, scLen);
        OPENSSL_free(scDer);
        if (!ok) return Atributos;

        // The signed attributes as the DER SET OF the signature covers.
        std::vector<QByteArray> atributos;
        for (int i = 0; i < CMS_signed_get_attr_count(si); ++i) atributos.push_back(Der(CMS_signed_get_attr(si, i)));
        // DER orders a SET OF by its encoded elements. The signature covers this form with tag
        // 0x31, not the [0] tag used inside the message; a verifier rebuilds the same bytes, so
        // another order would break the signature.
        std::sort(atributos.begin(), atributos.end());
        QByteArray corpo;
        for (const QByteArray &a : atributos) corpo += a;
        const QByteArray conjunto = QByteArray(1, char(0x31)) + TamanhoDer(size_t(corpo.size())) + corpo;

        Ptr<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
        size_t sigLen = 0;
        if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, Chave.get()) != 1 ||
            EVP_DigestSign(ctx.get(), nullptr, &sigLen, reinterpret_cast<const unsigned char *>(conjunto.constData()),
                           size_t(conjunto.size())) != 1)
            return AssinarComChave;
        // The sizing call gave only an upper bound. The second call writes the real length to
        // sigLen, which can be smaller for an ECDSA key, so the copy below uses sigLen and not
        // sig.size().
        std::vector<unsigned char> sig(sigLen);
        if (EVP_DigestSign(ctx.get(), sig.data(), &sigLen, reinterpret_cast<const unsigned char *>(conjunto.constData()),
                           size_t(conjunto.size())) != 1)
            return AssinarComChave;
        ASN1_OCTET_STRING *destino = CMS_SignerInfo_get0_signature(si);
        if (!ASN1_STRING_set(destino, sig.data(), int(sigLen))) return Assinar;

        unsigned char *out = nullptr;
        const int n = i2d_CMS_ContentInfo(cms.get(), &out);
        if (n <= 0) return Gravar;
        Saida = QByteArray(reinterpret_cast<const char *>(out), n);
        OPENSSL_free(out);
        return Nenhuma;
    }
};

// The first check that fails decides the situation.
TPfxAberto::TSituacao Abre(const QByteArray &Pkcs12, const QByteArray &Senha, Assinante &a)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(Pkcs12.constData());
    Ptr<PKCS12> p12(d2i_PKCS12(nullptr, &p, long(Pkcs12.size())));
    if (!p12) return TPfxAberto::NaoPkcs12;
    if (PKCS12_mac_present(p12.get()) && !PKCS12_verify_mac(p12.get(), Senha.constData(), -1))
        return TPfxAberto::SenhaIncorreta;
    EVP_PKEY *chave = nullptr;
    X509 *cert = nullptr;
    STACK_OF(X509) *ca = nullptr;
    if (!PKCS12_parse(p12.get(), Senha.constData(), &chave, &cert, &ca)) return TPfxAberto::SenhaIncorreta;
    // Ownership passes to the Assinante before the checks, so every early return below still frees
    // all three.
    a.Chave.reset(chave);
    a.Certificado.reset(cert);
    a.Cadeia.reset(ca);
    if (!a.Chave || !a.Certificado) return TPfxAberto::SemChave;
    if (X509_check_private_key(a.Certificado.get(), a.Chave.get()) != 1) return TPfxAberto::ChaveNaoConfere;
    // The comparison returns 0 when a date cannot be read; both tests include 0, so such a
    // certificate is refused.
    if (X509_cmp_current_time(X509_get0_notAfter(a.Certificado.get())) <= 0) return TPfxAberto::Vencido;
    if (X509_cmp_current_time(X509_get0_notBefore(a.Certificado.get())) >= 0) return TPfxAberto::AindaNaoValido;
    const uint32_t flags = X509_get_extension_flags(a.Certificado.get());
    // Key usage restricts only when the extension is present; then either of the two bits is
    // enough.
    if ((flags & EXFLAG_KUSAGE) && !(X509_get_key_usage(a.Certificado.get()) & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)))
        return TPfxAberto::NaoAssina;
    return TPfxAberto::Aberto;
}

} // namespace

TPfxAberto AbrePfx(const QByteArray &Pkcs12, QByteArray &Senha)
{
    // Declared first, so it is destroyed after Abre has finished with the password.
    const Limpa limpa{Senha};
    auto a = std::make_unique<Assinante>();
    TPfxAberto r;
    r.Situacao = Abre(Pkcs12, Senha, *a);
    if (r.Situacao == TPfxAberto::Aberto)
        r.Assinante = std::move(a);
    else
        ERR_clear_error();
    return r;
}

} // namespace Cripto
