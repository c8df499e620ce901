/*
 * Reads a PKCS#12 file through the cryptography module and returns its subject and validity, with
 * the name and document number cut out of the subject. LeCertificadoPKCS12 turns each failure into
 * an EVelmorante with its own message and fills the result only after a successful read. The two
 * subject functions work on plain text and return an empty string when their opening separator is
 * absent.
 */
#include "registries/uCertificadoDigital.h"

#include "platform/Errors.h"
#include "platform/ModuloCripto.h"

#include <QFile>

QString CpfCnpjDoAssunto(const QString &Assunto)
{
    const qsizetype dois = Assunto.indexOf(u':');
    if (dois < 0) return QString();
    const qsizetype virgula = Assunto.indexOf(u',', dois + 1);
    // A length of -1 takes the rest of the text, for a subject that ends with the number.
    // "CN=NAME:123, OU=X" gives "123".
    return Assunto.mid(dois + 1, virgula < 0 ? -1 : virgula - dois - 1).trimmed();
}

QString RazaoSocialDoAssunto(const QString &Assunto)
{
    const qsizetype igual = Assunto.indexOf(u'=');
    if (igual < 0) return QString();
    // A subject without ":" ends the name at the first comma instead: "CN=NAME, C=BR" gives
    // "NAME".
    qsizetype fim = Assunto.indexOf(u':', igual + 1);
    if (fim < 0) fim = Assunto.indexOf(u',', igual + 1);
    return Assunto.mid(igual + 1, fim < 0 ? -1 : fim - igual - 1).trimmed();
}

TCertificadoDigital LeCertificadoPKCS12(const QString &Arquivo, const QString &Senha)
{
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly)) throw EVelmorante(QStringLiteral("Não foi possível abrir o arquivo do certificado"));
    const QByteArray dados = f.readAll();
    const ModuloCripto::TFuncoes &cripto = ModuloCripto::Funcoes();
    QByteArray senha = Senha.toUtf8();
    // The module wipes the password as soon as the file is open.
    const ModuloCripto::TCertificadoLido lido = cripto.LeCertificado(dados, senha);
    // Every failure leaves by an exception here, so the fields of lido are read below only for a
    // certificate that was opened.
    switch (lido.Situacao) {
    case ModuloCripto::TCertificadoLido::NaoPkcs12:
        throw EVelmorante(QStringLiteral("O arquivo não é um certificado digital PKCS#12 (.pfx/.p12)"));
    case ModuloCripto::TCertificadoLido::SenhaIncorreta:
        throw EVelmorante(QStringLiteral("Senha do certificado incorreta ou arquivo danificado"));
    case ModuloCripto::TCertificadoLido::SemCertificado:
        throw EVelmorante(QStringLiteral("O arquivo não contém certificado"));
    case ModuloCripto::TCertificadoLido::Lido:
        break;
    }

    TCertificadoDigital r;
    r.Assunto = lido.Assunto;
    r.CpfCnpj = CpfCnpjDoAssunto(r.Assunto);
    r.RazaoSocial = RazaoSocialDoAssunto(r.Assunto);
    r.ValidoDe = lido.ValidoDe;
    r.ValidoAte = lido.ValidoAte;
    return r;
}
