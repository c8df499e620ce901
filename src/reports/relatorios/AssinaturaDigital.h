#pragma once
// The settings of a signed PDF and the signing itself: PAdES-BES over the
// PDF the report renderer wrote (PoDoFo, in the documents module, adds the
// signature field as an incremental update; OpenSSL reads the PKCS#12 file
// and makes the detached CMS signature, SHA-256, with the
// signing-certificate-v2 attribute).
// The certificate's password is never stored: Write keeps the file name,
// signer, place and reason in the machine settings only.

#include <QByteArray>
#include <QString>

class TAssinaturaDigital {
public:
    ~TAssinaturaDigital() { LimpaSenha(); }
    QString PFXFileName;
    QString PFXPassword;
    QString Autor;
    QString Localizacao;
    QString Motivo;

    void Clear();
    // The file exists and password, signer, place and reason are not blank.
    bool isValid() const;
    // The stored file name, signer, place and reason; the password is left alone.
    void Load();
    // Only when valid; false when the settings could not be written.
    bool Write() const;
    // Overwrites the password's characters, then empties it.
    void LimpaSenha();

    static constexpr const char *kGrupo = "AssinaturaPDF";
};

namespace AssinaturaPDF {
// Signs Pdf with the certificate of the settings and writes FileName (only
// on success). Raises EVelmorante with a clear message for a wrong password,
// an unreadable file, a certificate out of its validity or without a
// signing key usage, or a file that cannot be written.
void Assina(const QByteArray &Pdf, const TAssinaturaDigital &Assinatura, const QString &FileName);
} // namespace AssinaturaPDF
