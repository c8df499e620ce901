#include "reports/relatorios/AssinaturaDigital.h"

#include "platform/ArquivoInteiro.h"
#include "platform/Errors.h"
#include "platform/MachineSettings.h"
#include "platform/ModuloDocumentos.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ess.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>


void TAssinaturaDigital::LimpaSenha()
{
    if (!PFXPassword.isEmpty()) {
        PFXPassword.detach();
        std::fill(PFXPassword.data(), PFXPassword.data() + PFXPassword.size(), QChar(u'\0'));
    }
    PFXPassword.clear();
}

void TAssinaturaDigital::Clear()
{
    PFXFileName.clear();
    LimpaSenha();
    Autor.clear();
    Localizacao.clear();
    Motivo.clear();
}

bool TAssinaturaDigital::isValid() const
{
    return !PFXFileName.isEmpty() && QFileInfo(PFXFileName).isFile() && !PFXPassword.trimmed().isEmpty() &&
           !Autor.trimmed().isEmpty() && !Localizacao.trimmed().isEmpty() && !Motivo.trimmed().isEmpty();
}

void TAssinaturaDigital::Load()
{
    const QString g = QString::fromLatin1(kGrupo);
    PFXFileName = MachineSettings::value(g, QStringLiteral("PFXFileName")).toString();
    Autor = MachineSettings::value(g, QStringLiteral("Author")).toString();
    Localizacao = MachineSettings::value(g, QStringLiteral("Location")).toString();
    Motivo = MachineSettings::value(g, QStringLiteral("Reason")).toString();
}

bool TAssinaturaDigital::Write() const
{
    if (!isValid()) return false;
    const QString g = QString::fromLatin1(kGrupo);
    return MachineSettings::setValue(g, QStringLiteral("PFXFileName"), PFXFileName) &&
           MachineSettings::setValue(g, QStringLiteral("Author"), Autor.trimmed()) &&
           MachineSettings::setValue(g, QStringLiteral("Location"), Localizacao.trimmed()) &&
           MachineSettings::setValue(g, QStringLiteral("Reason"), Motivo.trimmed());
}

namespace {

struct Libera {
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
    void operator()(CMS_ContentInfo *p) const { CMS_ContentInfo_free(p); }
    void operator()(ESS_SIGNING_CERT_V2 *p) const { ESS_SIGNING_CERT_V2_free(p); }
    void operator()(EVP_MD_CTX *p) const { EVP_MD_CTX_free(p); }
    void operator()(STACK_OF(X509) *p) const { sk_X509_pop_free(p, X509_free); }
    void operator()(BIO *p) const { BIO_free(p); }
};
template <class T>
using Ptr = std::unique_ptr<T, Libera>;

// The password as bytes for OpenSSL, wiped when it leaves.
class SenhaBytes {
public:
    explicit SenhaBytes(const QString &s) : FBytes(s.toUtf8()) {}
    ~SenhaBytes() { OPENSSL_cleanse(FBytes.data(), size_t(FBytes.size())); }
    const char *c_str() const { return FBytes.constData(); }

private:
    QByteArray FBytes;
};

[[noreturn]] void Falha(const QString &Texto)
{
    ERR_clear_error();
    throw EVelmorante(Texto);
}

struct TCertificado {
    Ptr<EVP_PKEY> Chave;
    Ptr<X509> Certificado;
    Ptr<STACK_OF(X509)> Cadeia;
};

TCertificado AbrePfx(const TAssinaturaDigital &a)
{
    QFile f(a.PFXFileName);
    if (!f.open(QIODevice::ReadOnly)) Falha(QStringLiteral("Não foi possível ler o arquivo do certificado %1").arg(a.PFXFileName));
    const QByteArray der = f.readAll();
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    Ptr<PKCS12> p12(d2i_PKCS12(nullptr, &p, long(der.size())));
    if (!p12) Falha(QStringLiteral("O arquivo %1 não é um certificado PKCS#12 (pfx)").arg(a.PFXFileName));
    const SenhaBytes senha(a.PFXPassword);
    if (PKCS12_mac_present(p12.get()) && !PKCS12_verify_mac(p12.get(), senha.c_str(), -1))
        Falha(QStringLiteral("Senha do certificado incorreta"));
    EVP_PKEY *chave = nullptr;
    X509 *cert = nullptr;
    STACK_OF(X509) *ca = nullptr;
    if (!PKCS12_parse(p12.get(), senha.c_str(), &chave, &cert, &ca))
        Falha(QStringLiteral("Senha do certificado incorreta"));
    TCertificado r{Ptr<EVP_PKEY>(chave), Ptr<X509>(cert), Ptr<STACK_OF(X509)>(ca)};
    if (!r.Chave || !r.Certificado) Falha(QStringLiteral("O certificado não traz a chave privada para assinar"));
    if (X509_check_private_key(r.Certificado.get(), r.Chave.get()) != 1)
        Falha(QStringLiteral("A chave privada não corresponde ao certificado"));
    if (X509_cmp_current_time(X509_get0_notAfter(r.Certificado.get())) <= 0)
        Falha(QStringLiteral("O certificado está vencido"));
    if (X509_cmp_current_time(X509_get0_notBefore(r.Certificado.get())) >= 0)
        Falha(QStringLiteral("O certificado ainda não é válido"));
    const uint32_t flags = X509_get_extension_flags(r.Certificado.get());
    if ((flags & EXFLAG_KUSAGE) && !(X509_get_key_usage(r.Certificado.get()) & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)))
        Falha(QStringLiteral("O certificado não é próprio para assinatura digital"));
    return r;
}

QByteArray Der(const X509_ATTRIBUTE *a)
{
    unsigned char *buf = nullptr;
    const int n = i2d_X509_ATTRIBUTE(const_cast<X509_ATTRIBUTE *>(a), &buf);
    QByteArray r(reinterpret_cast<const char *>(buf), n);
    OPENSSL_free(buf);
    return r;
}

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

// A detached CMS over the bytes: content type, message digest and the
// signing certificate v2 as signed attributes, and no signing time (the
// time of a PAdES signature is the dictionary's).
QByteArray Cms(const QByteArray &Dados, const TCertificado &c)
{
    const unsigned flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
    Ptr<CMS_ContentInfo> cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
    if (!cms) Falha(QStringLiteral("Não foi possível preparar a assinatura"));
    CMS_SignerInfo *si = CMS_add1_signer(cms.get(), c.Certificado.get(), c.Chave.get(), EVP_sha256(), flags);
    if (!si) Falha(QStringLiteral("Não foi possível preparar a assinatura com este certificado"));
    for (int i = 0; c.Cadeia && i < sk_X509_num(c.Cadeia.get()); ++i) CMS_add1_cert(cms.get(), sk_X509_value(c.Cadeia.get(), i));

    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLen = 0;
    EVP_Digest(Dados.constData(), size_t(Dados.size()), md, &mdLen, EVP_sha256(), nullptr);
    Ptr<ESS_SIGNING_CERT_V2> sc(OSSL_ESS_signing_cert_v2_new_init(EVP_sha256(), c.Certificado.get(), nullptr, 0));
    unsigned char *scDer = nullptr;
    const int scLen = sc ? i2d_ESS_SIGNING_CERT_V2(sc.get(), &scDer) : -1;
    const bool ok =
        scLen > 0 &&
        CMS_signed_add1_attr_by_NID(si, NID_pkcs9_contentType, V_ASN1_OBJECT, OBJ_nid2obj(NID_pkcs7_data), -1) &&
        CMS_signed_add1_attr_by_NID(si, NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING, md, int(mdLen)) &&
        CMS_signed_add1_attr_by_NID(si, NID_id_smime_aa_signingCertificateV2, V_ASN1_SEQUENCE, scDer, scLen);
    OPENSSL_free(scDer);
    if (!ok) Falha(QStringLiteral("Não foi possível preparar os atributos da assinatura"));

    // The signed attributes as the DER SET OF the signature covers.
    std::vector<QByteArray> atributos;
    for (int i = 0; i < CMS_signed_get_attr_count(si); ++i) atributos.push_back(Der(CMS_signed_get_attr(si, i)));
    std::sort(atributos.begin(), atributos.end());
    QByteArray corpo;
    for (const QByteArray &a : atributos) corpo += a;
    const QByteArray conjunto = QByteArray(1, char(0x31)) + TamanhoDer(size_t(corpo.size())) + corpo;

    Ptr<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
    size_t sigLen = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, c.Chave.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &sigLen, reinterpret_cast<const unsigned char *>(conjunto.constData()),
                       size_t(conjunto.size())) != 1)
        Falha(QStringLiteral("Não foi possível assinar com esta chave"));
    std::vector<unsigned char> sig(sigLen);
    if (EVP_DigestSign(ctx.get(), sig.data(), &sigLen, reinterpret_cast<const unsigned char *>(conjunto.constData()),
                       size_t(conjunto.size())) != 1)
        Falha(QStringLiteral("Não foi possível assinar com esta chave"));
    ASN1_OCTET_STRING *destino = CMS_SignerInfo_get0_signature(si);
    if (!ASN1_STRING_set(destino, sig.data(), int(sigLen))) Falha(QStringLiteral("Não foi possível assinar"));

    unsigned char *out = nullptr;
    const int n = i2d_CMS_ContentInfo(cms.get(), &out);
    if (n <= 0) Falha(QStringLiteral("Não foi possível gravar a assinatura"));
    QByteArray r(reinterpret_cast<const char *>(out), n);
    OPENSSL_free(out);
    return r;
}

} // namespace

void AssinaturaPDF::Assina(const QByteArray &Pdf, const TAssinaturaDigital &Assinatura, const QString &FileName)
{
    if (!QFileInfo(Assinatura.PFXFileName).isFile()) throw EVelmorante(QStringLiteral("Arquivo pfx não existe"));
    const TCertificado certificado = AbrePfx(Assinatura);
    constexpr size_t kReserva = 16384;   // room of the CMS in the file
    const ModuloDocumentos::TAssinado r = ModuloDocumentos::Funcoes().AssinaPdf(
        Pdf, {Assinatura.Motivo.trimmed(), Assinatura.Localizacao.trimmed(), Assinatura.Autor.trimmed()}, kReserva,
        [&](const QByteArray &Cobertos) {
            QByteArray cms = Cms(Cobertos, certificado);
            if (size_t(cms.size()) * 2 > kReserva) throw EVelmorante(QStringLiteral("A assinatura não coube no PDF"));
            return cms;
        });
    if (r.Situacao == ModuloDocumentos::TAssinado::SemPosicao)
        throw EVelmorante(QStringLiteral("Não foi possível reservar a assinatura no PDF"));
    if (r.Situacao != ModuloDocumentos::TAssinado::Assinado)
        throw EVelmorante(QStringLiteral("Não foi possível assinar o PDF: %1").arg(r.Erro));
    GravaArquivoInteiro(FileName, r.Pdf);
}
