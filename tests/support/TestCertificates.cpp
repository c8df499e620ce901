/*
 * Builds a certificate authority and a server certificate signed by it, in memory, and hands them
 * back as PEM text. MakeTestPki draws a key for each, calls newCert first without an issuer, which
 * gives a self-signed CA, then with that CA and its key, and passes the results through pem. A
 * failed step that goes through check ends in a std::runtime_error. The CA's private key is not
 * returned, so nothing more can be signed with it afterwards.
 */
#include "support/TestCertificates.h"

#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;

void check(bool ok, const char *what)
{
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what);
}

Key newKey()
{
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    check(key != nullptr, "key");
    return key;
}

void addExt(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // "hash" is worked out from the subject's public key and "keyid" from the issuer's key
    // identifier, so both certificates must be in the context.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, value);
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

Cert newCert(EVP_PKEY *key, const char *cn, long serial, X509 *issuer, EVP_PKEY *issuerKey)
{
    Cert cert(X509_new(), X509_free);
    check(cert != nullptr, "x509");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    X509 *signer = issuer ? issuer : cert.get();
    // Needs the public key set above; the CA's identifier is what the server's authority key
    // identifier later refers to.
    addExt(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (issuer) {
        addExt(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExt(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExt(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        addExt(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        addExt(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    } else {
        addExt(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExt(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers all the fields and extensions; the result is
    // the signature's length, or 0 on failure.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

template <typename F>
QByteArray pem(F write)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    check(write(bio.get()) == 1, "pem");
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    // Copies the bytes, since data points into the BIO, which is freed on return.
    return QByteArray(data, int(size));
}

} // namespace

namespace TestEnv {

TestPki MakeTestPki(const QString &CaName)
{
    // Kept between calls so serials differ: the first call uses 1001 and 1002.
    static long serial = 1000;
    Key caKey = newKey();
    const QByteArray caName = CaName.toUtf8();
    Cert ca = newCert(caKey.get(), caName.constData(), ++serial, nullptr, nullptr);
    Key serverKey = newKey();
    Cert server = newCert(serverKey.get(), "127.0.0.1", ++serial, ca.get(), caKey.get());

    TestPki pki;
    pki.caCertPem = pem([&](BIO *b) { return PEM_write_bio_X509(b, ca.get()); });
    pki.serverCertPem = pem([&](BIO *b) { return PEM_write_bio_X509(b, server.get()); });
    pki.serverKeyPem = pem([&](BIO *b) {
        return PEM_write_bio_PrivateKey(b, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return pki;
}

} // namespace TestEnv
