#pragma once
// OpenSSL (certificates, the passwords kept at rest, a PDF's signature, an
// update package's signature) and libzip (the update packages; Debian's
// pulls in OpenSSL too) live in a module of the program's own, beside its
// executable, loaded the first time one of those roads is taken: every
// start is spared loading them. The module holds only the calls into those
// libraries; what is checked and said stays in the program's units.
//
// The module includes this header too: the types below are all it shares
// with the program, so nothing here may need the program's code. Nothing
// is raised across it: each call tells what failed and the unit says it.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace ModuloCripto {

// The certificate of a PKCS#12 file, as the registration screen shows it.
struct TCertificadoLido {
    enum TSituacao { Lido, NaoPkcs12, SenhaIncorreta, SemCertificado } Situacao = NaoPkcs12;
    QString Assunto;   // the subject, its most specific part first
    QDateTime ValidoDe, ValidoAte;   // UTC; invalid when the certificate has none readable
};

// A certificate and its private key, open to sign.
class TAssinante {
public:
    virtual ~TAssinante() = default;
    enum TFalha { Nenhuma, Preparar, PrepararComCertificado, Atributos, AssinarComChave, Assinar, Gravar };
    // A detached CMS over Dados (SHA-256; content type, message digest and
    // signing certificate v2 as signed attributes, no signing time) in Cms,
    // or what failed.
    virtual TFalha Cms(const QByteArray &Dados, QByteArray &Cms) = 0;
};

struct TPfxAberto {
    enum TSituacao { Aberto, NaoPkcs12, SenhaIncorreta, SemChave, ChaveNaoConfere, Vencido, AindaNaoValido,
                     NaoAssina } Situacao = NaoPkcs12;
    std::unique_ptr<TAssinante> Assinante;   // when Aberto
};

// An Ed25519 public key.
class TChavePublica {
public:
    virtual ~TChavePublica() = default;
    // Whether Assinatura is the key's signature of the Tamanho bytes at Dados.
    virtual bool Confere(const uchar *Dados, size_t Tamanho, const QByteArray &Assinatura) = 0;
};
enum class TFormatoChave { Pem, Der, Bruta };

// What the update client needs of a ZIP entry.
struct TEntradaZip {
    QString Nome;             // empty when the archive gives none
    bool Link = false;        // a Unix symbolic link
    bool Executavel = false;  // Unix mode with an execute bit
    bool TemTamanho = false;
    quint64 Tamanho = 0;
};

// An entry being read.
class TLeituraZip {
public:
    virtual ~TLeituraZip() = default;
    // Up to N bytes: how many were read, 0 at the end, less than 0 on an error.
    virtual qint64 Le(char *Destino, quint64 N) = 0;
};

// A ZIP archive open to read.
class TZip {
public:
    virtual ~TZip() = default;
    virtual QList<TEntradaZip> Entradas() = 0;
    // The entry at Indice, or none when it cannot be opened.
    virtual std::unique_ptr<TLeituraZip> Abre(quint64 Indice) = 0;
};

// The module's calls. Versao changes whenever this table or a type above
// does, so a module left from another build is refused, not called. A call
// that takes a password wipes it before returning.
struct TFuncoes {
    int Versao;
    // N random bytes from the system's generator, or false.
    bool (*Aleatorios)(QByteArray &Destino, int N);
    // AES-256-GCM with the 12-byte Nonce; the 16-byte Tag beside the text.
    bool (*CifraGcm)(const QByteArray &Chave, const QByteArray &Nonce, const QByteArray &Claro, QByteArray &Cifrado,
                     QByteArray &Tag);
    // The plain text, or false when the key or the tag does not match.
    bool (*DecifraGcm)(const QByteArray &Chave, const QByteArray &Nonce, const QByteArray &Cifrado,
                       const QByteArray &Tag, QByteArray &Claro);
    TCertificadoLido (*LeCertificado)(const QByteArray &Pkcs12, QByteArray &Senha);
    // Checks too that the key matches the certificate, is valid now and may sign.
    TPfxAberto (*AbrePfx)(const QByteArray &Pkcs12, QByteArray &Senha);
    // The key, or none when the bytes are no Ed25519 public key.
    std::unique_ptr<TChavePublica> (*ChaveEd25519)(TFormatoChave Formato, const QByteArray &Bytes);
    // The archive, or none when the file is no readable ZIP.
    std::unique_ptr<TZip> (*AbreZip)(const QByteArray &ArquivoLocal);
};
inline constexpr int kVersao = 1;
// The one symbol the module exports: a function returning its table.
inline constexpr const char *kEntrada = "velmorante_modulo_cripto";

// The module's calls, the module loaded on the first one; raises
// EVelmorante naming the module's file and the reason when it cannot be
// loaded (missing, unreadable, of another build).
const TFuncoes &Funcoes();

} // namespace ModuloCripto
