/*
 * Cleans, checks, converts and displays CPF and CNPJ numbers. SetNumero reduces typed text to the
 * stored form, which the other methods read, so it comes first. ConfereDigitos recomputes the two
 * check digits for both kinds, and FormatMaskText is a free function that knows nothing of
 * documents: it only lays characters into a mask.
 */
#include "registries/class_Documento.h"

#include <QList>
#include <QStringList>

namespace class_Documento {

namespace {
bool IsMaskSlot(QChar c)
{
    return QStringLiteral("09#LlAaCc").contains(c);
}
} // namespace

void TDocumento::SetNumero(const QString &Value)
{
    QString s;
    s.reserve(Value.size());
    // Lower-case letters are dropped like punctuation, not converted: "12.ab3C" is stored as
    // "123C".
    for (const QChar c : Value)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) s += c;
    fNumero = s;
}

QString TDocumento::GetNumeroFormatado() const { return FormatMaskText(FMascara, fNumero); }

double TDocumento::AsNumeric() const
{
    bool ok = false;
    const double v = fNumero.toDouble(&ok);
    for (const QChar c : fNumero)
        if (!c.isDigit()) return 0;
    return ok ? v : 0;
}

bool TDocumento::ConfereDigitos(bool PesoCiclico) const
{
    // A shorter number padded with zeros would turn "191" into a valid CPF:
    // only a number of exactly its count of digits is accepted.
    if (fNumero.size() != FDigitos) return false;
    for (const QChar c : fNumero)
        if (c < u'0' || c > u'9') return false;
    // All zeros give a sum of 0 in both rounds, so the check digits would match.
    if (fNumero.count(u'0') == FDigitos) return false;
    QString base = fNumero.left(FDigitos - 2);
    // The first round's digit joins the base of the second. For 00000000191 the first sum is 1*2 =
    // 2, giving 11-2 = 9; the second is 9*2+1*3 = 21, remainder 10, giving 1: "91" matches.
    for (int vez = 0; vez < 2; ++vez) {
        int soma = 0;
        int peso = 2;
        for (int i = base.size() - 1; i >= 0; --i) {
            soma += (base.at(i).unicode() - u'0') * peso;
            ++peso;
            if (PesoCiclico && peso > 9) peso = 2;
        }
        const int r = soma % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
        base += QChar(u'0' + (r < 2 ? 0 : 11 - r));
    }
    return fNumero.right(2) == base.right(2);
}

QString FormatMaskText(const QString &EditMask, const QString &Value)
{
    const QStringList partes = EditMask.split(u';');
    QString mascara = partes.value(0);
    const QChar branco = partes.size() > 2 && !partes.at(2).isEmpty() ? partes.at(2).at(0) : QChar(u'_');
    bool daDireita = false;
    if (mascara.startsWith(u'!')) {
        daDireita = true;
        mascara.remove(0, 1);
    }
    // Items of the mask: a slot (null char) or a literal.
    QList<QChar> itens;
    int vagas = 0;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        if (c == u'\\' && i + 1 < mascara.size()) itens << mascara.at(++i);
        else if (IsMaskSlot(c)) {
            itens << QChar();
            ++vagas;
        } else itens << c;
    }
    // Text longer than the slots loses its left end under "!" and its right end otherwise, so
    // falta is never negative and cheio holds exactly one character for each slot.
    QString texto = Value.size() > vagas ? (daDireita ? Value.right(vagas) : Value.left(vagas)) : Value;
    const int falta = vagas - texto.size();
    QString cheio = daDireita ? QString(falta, branco) + texto : texto + QString(falta, branco);
    QString saida;
    int k = 0;
    for (const QChar item : itens) saida += item.isNull() ? cheio.at(k++) : item;
    return saida;
}

} // namespace class_Documento
