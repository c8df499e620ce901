#pragma once
// The digital certificate of the contratado, read from a PKCS#12 file: the
// subject and validity shown on the registration screen. The password is
// used only to open the file: it is never kept, written or logged.

#include <QDateTime>
#include <QString>

struct TCertificadoDigital {
    QString Assunto;        // subject, most specific part first ("CN=NAME:CNPJ, OU=..., C=BR")
    QString CpfCnpj;
    QString RazaoSocial;
    QDateTime ValidoDe;     // UTC
    QDateTime ValidoAte;
};

// Raises EVelmorante with the reason when the file cannot be read, the
// password is wrong or the file holds no certificate.
TCertificadoDigital LeCertificadoPKCS12(const QString &Arquivo, const QString &Senha);

// From the subject: the document after the first ":" up to the first ",",
// the name after the first "=" up to the first ":".
QString CpfCnpjDoAssunto(const QString &Assunto);
QString RazaoSocialDoAssunto(const QString &Assunto);
