// The signed PDF of the report viewer: a test CA and signer certificates
// made at set-up, the PDF checked by pdfsig against an NSS folder that
// trusts only that CA; a wrong password, an expired certificate and one
// without a signing key usage give a message and no file.
#include "ui/guides/GuiaTelaFixture.h"

#include "platform/MachineSettings.h"
#include "reports/relatorios/ufrmVisualizaRelatorio.h"
#include "reports/uqrTemplate.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

// Signs a small report through the viewer's dialog and has other programs judge the file: pdfsig
// and openssl for the signature, Poppler for text and metadata. Set-up makes a CA and three
// signers with OpenSSL, writes each signer to a .pfx file and builds an NSS folder trusting the
// CA; the tests share these through static members. SalvaAssinado is the common path, filling the
// dialog and returning the file name, whether or not a file was written. Chave owns its key and
// certificate and is passed by reference, since a copy would free both twice.
struct Chave {
    EVP_PKEY *k = nullptr;
    X509 *c = nullptr;
    // Both free functions accept null, so a Chave that was never filled can be destroyed too.
    ~Chave()
    {
        EVP_PKEY_free(k);
        X509_free(c);
    }
};

// Builds one extension from its text form and adds it to the certificate. The context names issuer
// and subject, from which values such as "hash" and "keyid:always" are computed. The assertion
// leaves only this function, which must return void for that.
void Extensao(X509 *cert, X509 *emissor, int nid, const char *valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, emissor, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    ASSERT_TRUE(ext) << valor;
    // The certificate takes its own copy, at the end of its list (-1), so ext is still ours to
    // free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A certificate of CN signed by the issuer (itself when null), valid from
// DiasInicio to DiasFim days from now, with that key usage.
void Emite(Chave &out, const char *cn, const Chave *emissor, long DiasInicio, long DiasFim, const char *uso, long serial)
{
    out.k = EVP_RSA_gen(2048);
    out.c = X509_new();
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(out.c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(out.c), serial);
    // Days become seconds from now: -1 gives -86400, valid since yesterday, and an end of -1 gives
    // a certificate that ran out yesterday.
    X509_gmtime_adj(X509_getm_notBefore(out.c), DiasInicio * 86400);
    X509_gmtime_adj(X509_getm_notAfter(out.c), DiasFim * 86400);
    // Must come before the extensions, because the subject key identifier is a hash of this key.
    X509_set_pubkey(out.c, out.k);
    X509_NAME *nome = X509_get_subject_name(out.c);
    X509_NAME_add_entry_by_txt(nome, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Velmorante Teste"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char *>(cn), -1, -1, 0);
    // With no issuer the certificate signs itself, as the CA does. Its subject name is already
    // filled in above, so the next line can copy it as the issuer's.
    X509 *assinante = emissor ? emissor->c : out.c;
    X509_set_issuer_name(out.c, X509_get_subject_name(assinante));
    Extensao(out.c, assinante, NID_subject_key_identifier, "hash");
    // Taken from the issuer's own subject key identifier, so the CA has to be issued before its
    // signers.
    if (emissor) Extensao(out.c, assinante, NID_authority_key_identifier, "keyid:always");
    Extensao(out.c, assinante, NID_basic_constraints, emissor ? "critical,CA:FALSE" : "critical,CA:TRUE");
    Extensao(out.c, assinante, NID_key_usage, uso);
    // Comes last, since the signature covers everything set above.
    X509_sign(out.c, emissor ? emissor->k : out.k, EVP_sha256());
}

// Writes key, certificate and CA into one .pfx file under the given password. The zeros leave the
// algorithms and iteration counts to the library's defaults.
void GravaPfx(const QString &arquivo, const Chave &c, const Chave &ca, const char *senha)
{
    STACK_OF(X509) *cadeia = sk_X509_new_null();
    sk_X509_push(cadeia, ca.c);
    PKCS12 *p12 = PKCS12_create(senha, "assinante", c.k, c.c, cadeia, 0, 0, 0, 0, 0);
    // Frees the stack alone. Pushing ca.c took no reference to it, so the certificate still
    // belongs to the caller's Chave.
    sk_X509_free(cadeia);
    ASSERT_TRUE(p12);
    unsigned char *der = nullptr;
    // Given a null pointer, i2d_PKCS12 allocates the buffer itself and returns its length; the
    // buffer is released with OPENSSL_free once written.
    const int n = i2d_PKCS12(p12, &der);
    PKCS12_free(p12);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(der), n);
    OPENSSL_free(der);
}

QString Pem(const Chave &c)
{
    BIO *b = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(b, c.c);
    char *dados = nullptr;
    const long n = BIO_get_mem_data(b, &dados);
    // dados points into the BIO's own memory, so the text has to be copied before BIO_free.
    QString r = QString::fromLatin1(dados, n);
    BIO_free(b);
    return r;
}

// Runs a program and returns all it printed, errors included, so that a failed check can show the
// tool's own words. It waits up to a minute; rc and the working folder are optional.
QString Roda(const QString &programa, const QStringList &args, int *rc = nullptr, const QString &pasta = {})
{
    QProcess p;
    if (!pasta.isEmpty()) p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    p.waitForFinished(60000);
    if (rc) *rc = p.exitCode();
    return QString::fromUtf8(p.readAll());
}

// Protects all three .pfx files, and is also the text that must not turn up in the settings file.
const char *const kSenha = "s3nh@-teste";

class AssinaturaPDFTest : public GuiaTelaTest {
protected:
    // Runs once for the whole suite, so the four RSA keys are not made again for each test.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        ca = new Chave;
        Emite(*ca, "Velmorante CA de Teste", nullptr, -1, 30, "critical,keyCertSign,cRLSign", 1);
        // Needed only until their .pfx files are written; they free themselves when set-up ends.
        Chave bom, vencido, semUso;
        Emite(bom, "Dra. Helena Assinante", ca, -1, 30, "critical,digitalSignature,nonRepudiation", 2);
        // Its period ran from 30 days ago to yesterday; the usage is the same as the good one's,
        // so only the date can be at fault.
        Emite(vencido, "Dr. Vencido", ca, -30, -1, "critical,digitalSignature,nonRepudiation", 3);
        // In date, but with a usage for encrypting keys and none for signing.
        Emite(semUso, "Sem Uso de Assinatura", ca, -1, 30, "critical,keyEncipherment", 4);
        GravaPfx(dir->filePath(QStringLiteral("bom.pfx")), bom, *ca, kSenha);
        GravaPfx(dir->filePath(QStringLiteral("vencido.pfx")), vencido, *ca, kSenha);
        GravaPfx(dir->filePath(QStringLiteral("semuso.pfx")), semUso, *ca, kSenha);
        QFile pem(dir->filePath(QStringLiteral("ca.pem")));
        ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
        pem.write(Pem(*ca).toLatin1());
        // Flushes the file to disk before certutil reads it by name.
        pem.close();
        // An NSS folder that trusts the test CA alone.
        nss = dir->filePath(QStringLiteral("nss"));
        QDir().mkpath(nss);
        int rc = 0;
        // Creates the empty database. Without the empty password option certutil would stop to ask
        // for one.
        const QString saida = Roda(QStringLiteral("certutil"), {QStringLiteral("-N"), QStringLiteral("-d"), QStringLiteral("sql:") + nss,
                                                                QStringLiteral("--empty-password")}, &rc);
        ASSERT_EQ(rc, 0) << saida.toStdString();
        // Adds the CA with the trust flags that make it an accepted issuer; -a says that the input
        // is PEM text.
        const QString saida2 = Roda(QStringLiteral("certutil"), {QStringLiteral("-A"), QStringLiteral("-d"), QStringLiteral("sql:") + nss,
                                                                 QStringLiteral("-n"), QStringLiteral("Velmorante CA de Teste"),
                                                                 QStringLiteral("-t"), QStringLiteral("CT,C,C"), QStringLiteral("-a"),
                                                                 QStringLiteral("-i"), pem.fileName()}, &rc);
        ASSERT_EQ(rc, 0) << saida2.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete ca;
        // Deleting the QTemporaryDir also removes the folder with the .pfx files and the NSS
        // database.
        delete dir;
    }

    // A one-page report, as the viewer shows it.
    static TqrPreparedReport Relatorio()
    {
        // The label's amount is the text looked for in the signed PDF later on.
        struct Layout : TqrTemplate {
            void BuildLayout() override
            {
                ReportTitle = QStringLiteral("Lotes");
                qrlTitulo->Caption = QStringLiteral("Relatório assinado");
                AddLabel(qrDetalhe, QStringLiteral("qrlTexto"), QStringLiteral("Total 1.234,56"), 0, 0, 300);
            }
        } layout;
        return layout.Prepare();
    }
    // Saves through the viewer's signed entry, the dialog filled with these values.
    QString SalvaAssinado(const QString &pfx, const QString &senha, const QString &nome)
    {
        const QString arquivo = TestEnv::OutputDir() + QStringLiteral("/relatorios/") + nome + QStringLiteral(".pdf");
        QDir().mkpath(QFileInfo(arquivo).path());
        // A file left by an earlier run would make a refused signing look like a success.
        QFile::remove(arquivo);
        paginas = Relatorio();
        TGENSIS_VISUALIZA_RELATORIO v(paginas, QStringLiteral("teste"));
        // Queued before Salva, which opens the dialog and does not return until it is closed. The
        // reason field is left alone, so the dialog's own default is used.
        NoProximoModal([pfx, senha, nome](QWidget *w) {
            auto *d = qobject_cast<TfrmParametrosPADES *>(w);
            ASSERT_TRUE(d);
            d->edPFXFileName->setText(pfx);
            d->edPFXPassword->setText(senha);
            d->edAutor->setText(QStringLiteral("Dra. Helena Assinante"));
            d->edLocalizacao->setText(QStringLiteral("São Paulo"));
            FotoTela::Fotografa(d, QStringLiteral("assinatura_pades"));
            d->btnOk->click();
        });
        // Counted from one, the size of the filter list is the number of its last entry, the
        // signed PDF.
        v.Salva(arquivo, int(TGENSIS_VISUALIZA_RELATORIO::Filtros().size()));
        return arquivo;
    }

    static inline QTemporaryDir *dir = nullptr;
    static inline Chave *ca = nullptr;
    static inline QString nss;
    TqrPreparedReport paginas;
};

TEST_F(AssinaturaPDFTest, SignedPdfIsValidCadesForPdfsig)
{
    const QString arquivo = SalvaAssinado(dir->filePath(QStringLiteral("bom.pfx")), QString::fromLatin1(kSenha), QStringLiteral("assinado"));
    // The messages shown to the user are printed on failure, as they say why no file was written.
    ASSERT_TRUE(QFile::exists(arquivo)) << notes->Texts().join(u'|').toStdString();
    EXPECT_TRUE(notes->Texts().isEmpty()) << notes->Texts().join(u'|').toStdString();
    int rc = 0;
    const QString saida = Roda(QStringLiteral("pdfsig"), {QStringLiteral("-nssdir"), QStringLiteral("sql:") + nss,
                                                          QStringLiteral("-no-ocsp"), arquivo}, &rc);
    EXPECT_EQ(rc, 0) << saida.toStdString();
    // This subfilter marks a PAdES signature; a plain PKCS#7 one would carry another name.
    EXPECT_TRUE(saida.contains(QStringLiteral("Signature Type: ETSI.CAdES.detached"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Signature is Valid."))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Signer Certificate Common Name: Dra. Helena Assinante"))) << saida.toStdString();
    // The signed range reaches the end of the file, so nothing was appended after signing.
    EXPECT_TRUE(saida.contains(QStringLiteral("Total document signed"))) << saida.toStdString();
    // This poppler answers a generic certificate error whenever OCSP is off;
    // with it on (the test certificates name no OCSP server, so nothing is
    // asked on the network) the chain to the test CA is trusted.
    const QString comOcsp = Roda(QStringLiteral("pdfsig"), {QStringLiteral("-nssdir"), QStringLiteral("sql:") + nss, arquivo});
    EXPECT_TRUE(comOcsp.contains(QStringLiteral("Certificate is Trusted."))) << comOcsp.toStdString();
    // The text and the metadata: the signer, nothing else.
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(arquivo);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->numPages(), 1);
    // An empty rectangle asks Poppler for the text of the whole page.
    EXPECT_TRUE(doc->page(0)->text(QRectF()).contains(QStringLiteral("Total 1.234,56")));
    EXPECT_EQ(doc->info(QStringLiteral("Author")), QStringLiteral("Dra. Helena Assinante"));
    // The CMS: the signing-certificate-v2 attribute and no signing time
    // (the time of the signature is the dictionary's).
    QTemporaryDir despejo;
    // pdfsig writes the dump into its working folder and names it after the PDF with ".sig0"
    // added. That is why a separate folder is passed, and why the name read below follows
    // "assinado".
    Roda(QStringLiteral("pdfsig"), {QStringLiteral("-dump"), arquivo}, nullptr, despejo.path());
    const QString atributos = Roda(QStringLiteral("openssl"), {QStringLiteral("cms"), QStringLiteral("-cmsout"), QStringLiteral("-print"),
                                                              QStringLiteral("-inform"), QStringLiteral("DER"), QStringLiteral("-in"),
                                                              despejo.filePath(QStringLiteral("assinado.pdf.sig0"))});
    EXPECT_TRUE(atributos.contains(QStringLiteral("id-smime-aa-signingCertificateV2"))) << atributos.toStdString();
    EXPECT_TRUE(atributos.contains(QStringLiteral("sha256"))) << atributos.toStdString();
    EXPECT_FALSE(atributos.contains(QStringLiteral("signingTime"))) << atributos.toStdString();
    // The settings keep the file, signer, place and reason, never the password.
    QFile settings(TestEnv::MachineSettingsFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray texto = settings.readAll();
    // Searches the raw bytes of the file, so the password would be found under any key.
    EXPECT_FALSE(texto.contains(kSenha));
    EXPECT_EQ(MachineSettings::value(QStringLiteral("AssinaturaPDF"), QStringLiteral("Location")).toString(), QStringLiteral("São Paulo"));
    // The next signing shows them again, with an empty password.
    TAssinaturaDigital a;
    // Opened on an empty TAssinaturaDigital, so what it shows comes from the saved settings or
    // from its own defaults.
    TfrmParametrosPADES d(a);
    EXPECT_EQ(d.edPFXFileName->text(), dir->filePath(QStringLiteral("bom.pfx")));
    EXPECT_EQ(d.edAutor->text(), QStringLiteral("Dra. Helena Assinante"));
    EXPECT_EQ(d.edMotivo->text(), QStringLiteral("Atestar autenticidade de geração de documento"));
    EXPECT_TRUE(d.edPFXPassword->text().isEmpty());
}

TEST_F(AssinaturaPDFTest, BadCertificatesGiveAMessageAndNoFile)
{
    // Each row has one thing wrong: the good certificate with another password, then the two
    // faulty certificates with the right one.
    struct Caso {
        const char *pfx, *senha, *mensagem;
    } casos[] = {
        {"bom.pfx", "errada", "Senha do certificado incorreta"},
        {"vencido.pfx", kSenha, "O certificado está vencido"},
        {"semuso.pfx", kSenha, "O certificado não é próprio para assinatura digital"},
    };
    for (const Caso &c : casos) {
        // Drops the message of the case before, since the list is compared as a whole and must
        // hold exactly one.
        notes->Clear();
        const QString arquivo = SalvaAssinado(dir->filePath(QString::fromLatin1(c.pfx)), QString::fromLatin1(c.senha),
                                              QStringLiteral("recusado"));
        EXPECT_FALSE(QFile::exists(arquivo)) << c.pfx;
        EXPECT_EQ(notes->Texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.pfx;
    }
}

TEST_F(AssinaturaPDFTest, DialogChecksInOrder)
{
    // Each row fills in one field more than the row before, and the message must name the first
    // field still missing: file, author, place, reason, password. Entries of spaces alone count as
    // missing. The last row passes with "x", which is not the password of bom.pfx, so Verifica
    // looks only at whether one was typed and does not open the certificate.
    struct Caso {
        bool pfx;
        const char *autor, *local, *motivo, *senha, *mensagem;
    } casos[] = {
        {false, "", "", "", "", "Arquivo pfx não existe"},
        {true, "  ", "", "", "", "Autor é obrigatório"},
        {true, "Ana", " ", "", "", "Localização é obrigatório"},
        {true, "Ana", "SP", " ", "", "Motivo é obrigatório"},
        {true, "Ana", "SP", "Teste", " ", "Senha PFX é obrigatória"},
        {true, "Ana", "SP", "Teste", "x", ""},
    };
    for (const Caso &c : casos) {
        TAssinaturaDigital a;
        TfrmParametrosPADES d(a);
        d.edPFXPassword->setText(QString::fromLatin1(c.senha));
        // Set-up makes no nao.pfx, so that path points to nothing.
        d.edPFXFileName->setText(c.pfx ? dir->filePath(QStringLiteral("bom.pfx")) : dir->filePath(QStringLiteral("nao.pfx")));
        d.edAutor->setText(QString::fromLatin1(c.autor));
        d.edLocalizacao->setText(QString::fromLatin1(c.local));
        d.edMotivo->setText(QString::fromLatin1(c.motivo));
        EXPECT_EQ(d.Verifica(), QString::fromUtf8(c.mensagem));
    }
    // Enter moves to the next entry, Escape back; neither closes the dialog.
    {
        TAssinaturaDigital a;
        TfrmParametrosPADES d(a);
        d.show();
        // Focus is given only within an active window, so the key checks have to wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.edAutor->setFocus();
        QTest::keyClick(d.edAutor, Qt::Key_Return);
        EXPECT_TRUE(d.edLocalizacao->hasFocus());
        QTest::keyClick(d.edLocalizacao, Qt::Key_Escape);
        EXPECT_TRUE(d.edAutor->hasFocus());
        EXPECT_TRUE(d.isVisible());
    }
    // Cancel clears the settings: nothing is signed.
    TAssinaturaDigital a;
    // Filled in beforehand so that the clearing done by Cancel can be seen.
    a.PFXPassword = QStringLiteral("x");
    TfrmParametrosPADES d(a);
    d.btnCancelar->click();
    EXPECT_TRUE(a.PFXPassword.isEmpty());
    EXPECT_FALSE(a.isValid());
}

} // namespace
