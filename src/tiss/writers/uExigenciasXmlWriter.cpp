/*
 * Checks the values the request writers are about to put in a message and raises on a value that
 * does not fit. The basic checks for text, date and code build their message around the caller's
 * field name, and the checks for the contracted party and the beneficiary are composed of them.
 * Versao decides, through RegrasTISS and the element limits, which values are demanded and how
 * long they may be. A writer that runs these checks before it writes leaves no half-built text
 * behind on a failure.
 */
#include "tiss/writers/uExigenciasXmlWriter.h"

#include "tiss/writers/uRegrasVersaoTISS.h"
#include "tiss/xml/XMLString.h"
#include "tiss/xml/uCamposMensagem.h"

#include <QRegularExpression>
#include <algorithm>
#include <QStringList>

namespace Exigencias {

namespace {

// Held to the element's limits in the version, so the schema pass never
// meets it unnamed; the caption is the one the table of fields gives it.
void limiteDoElemento(const QString &Valor, const char *Tipo, const char *Elemento, int Versao, const QString &Campo)
{
    // An empty answer means the value is accepted; any other answer is itself the message to
    // raise.
    const QString m = RecusaLimiteDoElemento(Valor, QLatin1String(Tipo), QLatin1String(Elemento), Versao, Campo);
    if (!m.isEmpty()) throw ECampoMensagem(m);
}

} // namespace

QString MensagemCodigoPrestador(const QString &Codigo)
{
    // Outer blanks are not counted, so 14 characters with a space at each end pass and 15 do not.
    // An empty code passes as well.
    const qsizetype n = Codigo.trimmed().size();
    if (n <= kMaximoCodigoPrestador) return {};
    return QStringLiteral("O código do prestador na operadora tem %1 caracteres; a mensagem aceita até %2.")
        .arg(n)
        .arg(kMaximoCodigoPrestador);
}

void CodigoPrestador(const QString &Codigo)
{
    const QString m = MensagemCodigoPrestador(Codigo);
    if (!m.isEmpty()) throw EVelmorante(m);
}

void Competencia(const QString &Valor, const QString &Campo)
{
    Texto(Valor, Campo);
    // The month part takes 01 to 09 or 10 to 12, so "202412" matches while "202400" and "202413"
    // do not.
    static const QRegularExpression re(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    if (!re.match(Valor.trimmed()).hasMatch())
        throw ECampoMensagem(QStringLiteral("%1 \"%2\" não é um mês na forma AAAAMM").arg(Campo, Valor));
}

void Base64(const QString &Valor, const QString &Campo)
{
    // An empty limpo would pass the length test below, since 0 % 4 is 0, so a blank value has to
    // be stopped here.
    Texto(Valor, Campo);
    // The lexical space of xs:base64Binary: groups of four characters of the
    // alphabet, blanks anywhere, "=" only as the last one or two.
    QByteArray limpo;
    limpo.reserve(Valor.size());
    for (const QChar c : Valor) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == u'\t' || u == u'\n' || u == u'\r') continue;
        const bool alfabeto = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'+' ||
                              u == u'/' || u == u'=';
        if (!alfabeto) throw ECampoMensagem(QStringLiteral("%1 não está em Base64 (tem o caractere \"%2\")").arg(Campo, QString(c)));
        limpo += char(u);
    }
    const qsizetype iguais = std::count(limpo.cbegin(), limpo.cend(), '=');
    const qsizetype primeiroIgual = limpo.indexOf('=');
    // "QUI=" has one "=", first at 3, and 3 < 4 - 1 is false, so it passes. "QU=I" has it at 2,
    // and 2 < 3 refuses it. "QUI" fails on its length.
    if (limpo.size() % 4 != 0 || iguais > 2 || (primeiroIgual >= 0 && primeiroIgual < limpo.size() - iguais))
        throw ECampoMensagem(QStringLiteral("%1 não está em Base64 (o tamanho ou o \"=\" final não confere)").arg(Campo));
}

void Texto(const QString &Valor, const QString &Campo)
{
    if (XMLTextoVazio(Valor)) throw ECampoMensagem(QStringLiteral("falta ") + Campo);
}

void Data(const QDate &Valor, const QString &Campo)
{
    if (XMLDataVazia(Valor)) throw ECampoMensagem(QStringLiteral("falta ") + Campo);
}

void Codigo(const QString &Valor, const QStringList &Validos, const QString &Campo)
{
    Texto(Valor, Campo);
    // The comparison is exact, so " 1" is refused where "1" is valid; a caller that tolerates
    // padding trims first.
    if (!Validos.contains(Valor))
        throw ECampoMensagem(QStringLiteral("%1 \"%2\" não é um código válido (são válidos: %3)")
                                 .arg(Campo, Valor, Validos.join(QStringLiteral(", "))));
}

void Codigo(int Valor, const QList<int> &Validos, const QString &Campo)
{
    // Zero stands for a value not set and is reported as missing even if Validos contains it.
    if (Valor == 0) throw ECampoMensagem(QStringLiteral("falta ") + Campo);
    if (!Validos.contains(Valor)) {
        QStringList textos;
        for (int v : Validos) textos << QString::number(v);
        throw ECampoMensagem(QStringLiteral("%1 %2 não é um código válido (são válidos: %3)")
                                 .arg(Campo, QString::number(Valor), textos.join(QStringLiteral(", "))));
    }
}

void Contratado(const TPrestadorServico &Prestador, int Versao, const QString &Quem)
{
    CodigoPrestador(Prestador.CodigoOperadora);
    if (XMLTextoVazio(Prestador.CodigoOperadora) && XMLTextoVazio(Prestador.CPF) && XMLTextoVazio(Prestador.CNPJ))
        throw ECampoMensagem(QStringLiteral("falta o código na operadora, o CPF ou o CNPJ ") + Quem);
    // The one identity written, as written.
    if (Prestador.CodigoOperadora.isEmpty()) {
        // Without a code the CPF wins over the CNPJ, and the one passed over is not held to its
        // limits.
        if (!Prestador.CPF.isEmpty())
            limiteDoElemento(Prestador.CPF, "ct_contratadoDados", "cpfContratado", Versao, QStringLiteral("o CPF ") + Quem);
        else
            limiteDoElemento(Prestador.CNPJ, "ct_contratadoDados", "cnpjContratado", Versao, QStringLiteral("o CNPJ ") + Quem);
    }
    if (!RegrasTISS::contratadoSemNome(Versao)) Texto(Prestador.Nome, QStringLiteral("o nome ") + Quem);
}

void Beneficiario(const TBeneficiario &Beneficiario, int Versao, bool ComAtendimentoRN)
{
    Texto(Beneficiario.NumeroCarteira, QStringLiteral("o número da carteira do beneficiário"));
    if (ComAtendimentoRN)
        Codigo(Beneficiario.AtendimentoRN, {QStringLiteral("S"), QStringLiteral("N")},
               QStringLiteral("o atendimento a recém-nascido do beneficiário"));
    if (!RegrasTISS::beneficiarioSemNome(Versao)) Texto(Beneficiario.Nome, QStringLiteral("o nome do beneficiário"));
}

void TipoIdentificador(int Tipo, int Versao)
{
    if (Tipo == 0) return;
    // The limits are tested on the two-digit form, 1 as "01"; a negative number goes in as it is.
    limiteDoElemento(Tipo < 0 ? QString::number(Tipo) : QString::number(Tipo).rightJustified(2, u'0'), "ct_beneficiarioDados",
                     "tipoIdent", Versao, QStringLiteral("o tipo de identificação do beneficiário"));
}

} // namespace Exigencias
