/*
 * Reads the subject and the validity dates of the certificate inside a PKCS#12 file. LeCertificado
 * decodes the container, opens it with the password, wipes that password and fills the result
 * through Assunto and DataHora. Key and chain are parsed only to be freed, and the dates are
 * reported without being judged.
 */
#include "cripto/Cripto.h"

#include <QStringList>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <ctime>

namespace Cripto {

namespace {
struct Libera {
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(BIO *p) const { BIO_free(p); }
    void operator()(STACK_OF(X509) *p) const { sk_X509_pop_free(p, X509_free); }
};

// A failed conversion returns a negative length and yields a null QString.
QString TextoUtf8(const ASN1_STRING *s)
{
    unsigned char *out = nullptr;
    const int n = ASN1_STRING_to_UTF8(&out, s);
    if (n < 0) return QString();
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(out), n);
    OPENSSL_free(out);
    return r;
}

QDateTime DataHora(const ASN1_TIME *t)
{
    struct tm tm = {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return QDateTime();
    // struct tm counts years from 1900 and months from 0: tm_year 125 with tm_mon 0 is January
    // 2025. ASN1_TIME_to_tm gives GMT, hence Qt::UTC.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

// The subject as the certificate stores show it: the most specific part first.
QString Assunto(X509 *cert)
{
    const X509_NAME *nome = X509_get_subject_name(cert);
    QStringList partes;
    // Counting down turns C, O, CN into "CN=..., O=..., C=...".
    for (int i = X509_NAME_entry_count(nome) - 1; i >= 0; --i) {
        const X509_NAME_ENTRY *e = X509_NAME_get_entry(nome, i);
        const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(e));
        // A type that OpenSSL has no identifier for is shown as "?" and keeps its value.
        const char *chave = nid == NID_undef ? "?" : OBJ_nid2sn(nid);
        partes << QString::fromLatin1(chave) + u'=' + TextoUtf8(X509_NAME_ENTRY_get_data(e));
    }
    return partes.join(QStringLiteral(", "));
}
} // namespace

ModuloCripto::TCertificadoLido LeCertificado(const QByteArray &Pkcs12, QByteArray &Senha)
{
    using R = ModuloCripto::TCertificadoLido;
    R r;
    std::unique_ptr<BIO, Libera> bio(BIO_new_mem_buf(Pkcs12.constData(), int(Pkcs12.size())));
    std::unique_ptr<PKCS12, Libera> p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr);
    if (!p12) {
        OPENSSL_cleanse(Senha.data(), size_t(Senha.size()));
        ERR_clear_error();
        r.Situacao = R::NaoPkcs12;
        return r;
    }
    EVP_PKEY *chave = nullptr;
    X509 *cert = nullptr;
    STACK_OF(X509) *cadeia = nullptr;
    const int ok = PKCS12_parse(p12.get(), Senha.constData(), &chave, &cert, &cadeia);
    // The password leaves memory as soon as the file is open.
    OPENSSL_cleanse(Senha.data(), size_t(Senha.size()));
    // The guards take over before ok is looked at, so each return below frees whatever was parsed.
    std::unique_ptr<EVP_PKEY, Libera> chaveGuard(chave);
    std::unique_ptr<X509, Libera> certGuard(cert);
    std::unique_ptr<STACK_OF(X509), Libera> cadeiaGuard(cadeia);
    if (ok != 1) {
        ERR_clear_error();
        r.Situacao = R::SenhaIncorreta;
        return r;
    }
    // A container can open correctly and still hold no matching certificate.
    if (!cert) {
        r.Situacao = R::SemCertificado;
        return r;
    }
    r.Situacao = R::Lido;
    r.Assunto = Assunto(cert);
    // The get0 calls lend pointers into cert, so only certGuard frees anything.
    r.ValidoDe = DataHora(X509_get0_notBefore(cert));
    r.ValidoAte = DataHora(X509_get0_notAfter(cert));
    return r;
}

} // namespace Cripto
