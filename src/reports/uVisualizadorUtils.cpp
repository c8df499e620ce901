/*
 * Turns model values into the text the layouts print. The date, time and money formatters write
 * their characters into a TTexto on the stack and make one QString at the end. Money goes through
 * TextoDecimal and CPF or CNPJ numbers through ComPontuacao, so rounding and punctuation are each
 * decided in one place. Nothing is kept between calls.
 */
#include "reports/uVisualizadorUtils.h"

#include "tiss/model/uPrestadorServico.h"

#include <algorithm>
#include <cmath>

namespace {

// n must be 0 to 4. TextoDecimal clamps its decimals to that range first, so 4 - decimais is a
// valid index.
unsigned Potencia10(int n)
{
    static constexpr unsigned p[] = {1, 10, 100, 1000, 10000};
    return p[n];
}

// Digits written straight into a small buffer: these run for every value
// of every row of a lot, where QDate/QTime::toString and the grouping by
// string inserts cost more than the rest of the layout.
struct TTexto {
    // Appending does not check for room, so callers must stay within 48. The longest text here is
    // a negative amount with four decimals: 25 characters.
    char16_t c[48];
    int n = 0;
    // Fills from the right, so leading zeros come by themselves: 7 in width 2 is "07". Digits
    // beyond the width are dropped.
    void Digitos(unsigned v, int largura)
    {
        for (int k = largura - 1; k >= 0; --k, v /= 10) c[n + k] = char16_t(u'0' + v % 10);
        n += largura;
    }
    void Sinal(char16_t s) { c[n++] = s; }
    QString Texto() const { return QString(reinterpret_cast<const QChar *>(c), n); }
};

// The digits of the text, zeros in front up to Tamanho (11 or 14; the
// first ones when there are more), with the CPF or CNPJ punctuation.
QString ComPontuacao(const QString &Texto, int Tamanho)
{
    char16_t d[14];
    int n = 0;
    for (QChar c : Texto)
        if (c >= u'0' && c <= u'9' && n < Tamanho) d[n++] = c.unicode();
    const int zeros = Tamanho - n;
    // The digits move to the right end and zeros fill the gap; the ranges overlap, so the copy
    // runs from the last digit back. "12345" at 11 becomes 00000012345 and prints as
    // "000.000.123-45".
    std::copy_backward(d, d + n, d + Tamanho);
    std::fill(d, d + zeros, u'0');
    // Where the punctuation goes: before the digit at each position.
    static constexpr std::pair<int, char16_t> kCPF[] = {{3, u'.'}, {6, u'.'}, {9, u'-'}};
    static constexpr std::pair<int, char16_t> kCNPJ[] = {{2, u'.'}, {5, u'.'}, {8, u'/'}, {12, u'-'}};
    const auto *marcas = Tamanho == 11 ? std::begin(kCPF) : std::begin(kCNPJ);
    const auto *fim = Tamanho == 11 ? std::end(kCPF) : std::end(kCNPJ);
    TTexto t;
    for (int i = 0; i < Tamanho; ++i) {
        if (marcas != fim && marcas->first == i) t.Sinal((marcas++)->second);
        t.Sinal(d[i]);
    }
    return t.Texto();
}

} // namespace

QString TextoDecimal(Currency Valor, int MinDecimais, int MaxDecimais, bool Milhares)
{
    MaxDecimais = std::clamp(MaxDecimais, 0, 4);
    MinDecimais = std::clamp(MinDecimais, 0, MaxDecimais);
    const int64_t raw = Valor.roundTo(MaxDecimais).raw();
    // Adding 1 before negating keeps the lowest int64 from overflowing, since its positive
    // counterpart does not fit in the signed type.
    const uint64_t abs = raw < 0 ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    uint64_t inteiro = abs / 10000;
    unsigned frac = unsigned(abs % 10000);
    int decimais = MaxDecimais;
    // Drops one trailing zero per turn. For 1234.5 with 0 to 2 decimals, frac is 5000 and resto
    // 50: one zero goes, resto becomes 5, and ",5" is printed.
    for (unsigned resto = frac / Potencia10(4 - decimais); decimais > MinDecimais && resto % 10 == 0; resto /= 10)
        --decimais;
    // The integer part backwards, in groups of three.
    char16_t grupos[32];
    int g = 0;
    do {
        // Every fourth slot is a point, and it is written only when another digit follows, so 123
        // gets none. The do-while gives a zero integer part its "0".
        if (Milhares && g % 4 == 3) grupos[g++] = u'.';
        grupos[g++] = char16_t(u'0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro > 0);
    TTexto t;
    // The sign comes from the rounded value, so an amount that rounds to zero prints without a
    // minus.
    if (raw < 0) t.Sinal(u'-');
    while (g > 0) t.Sinal(grupos[--g]);
    if (decimais > 0) {
        t.Sinal(u',');
        t.Digitos(frac / Potencia10(4 - decimais), decimais);
    }
    return t.Texto();
}

QString FormatarCodigoPrestador(const TPrestadorServico &Prestador)
{
    if (!Prestador.CodigoOperadora.isEmpty()) return Prestador.CodigoOperadora;
    if (!Prestador.CPF.isEmpty()) return ComPontuacao(Prestador.CPF, 11);
    if (!Prestador.CNPJ.isEmpty()) return ComPontuacao(Prestador.CNPJ, 14);
    return QString();
}

QString FormatarData(const QDate &Data)
{
    if (!Data.isValid() || Data == QDate(1899, 12, 30)) return QStringLiteral("__/__/____");
    return DataDDMMAAAA(Data);
}

QString DataDDMMAAAA(const QDate &Data)
{
    if (!Data.isValid()) return QString();
    int ano = 0, mes = 0, dia = 0;
    Data.getDate(&ano, &mes, &dia);
    // Four digits cannot hold these years, and a negative one would not survive the cast to
    // unsigned, so Qt formats them.
    if (ano < 1 || ano > 9999) return Data.toString(QStringLiteral("dd/MM/yyyy"));
    TTexto t;
    t.Digitos(unsigned(dia), 2);
    t.Sinal(u'/');
    t.Digitos(unsigned(mes), 2);
    t.Sinal(u'/');
    t.Digitos(unsigned(ano), 4);
    return t.Texto();
}

QString FormatarHora(const QTime &Hora)
{
    if (!Hora.isValid()) return QStringLiteral("__:__");
    TTexto t;
    t.Digitos(unsigned(Hora.hour()), 2);
    t.Sinal(u':');
    t.Digitos(unsigned(Hora.minute()), 2);
    t.Sinal(u':');
    t.Digitos(unsigned(Hora.second()), 2);
    return t.Texto();
}

QString FormatarBoolean(bool Valor)
{
    return Valor ? QStringLiteral("S") : QStringLiteral("N");
}

QString FormatarBooleanTexto(const QString &Texto)
{
    return FormatarBoolean(Texto == QLatin1String("true"));
}

QString FormatarValor(Currency Valor)
{
    return TextoDecimal(Valor, 2, 2, true);
}

QString FormatarValor(double Valor)
{
    // Converted first, so a double is rounded and grouped by the same code as a Currency.
    return FormatarValor(Currency::fromDouble(Valor));
}

QString FormatarCNPJ(const QString &Texto)
{
    bool ok = false;
    const qlonglong n = Texto.trimmed().toLongLong(&ok);
    if (!ok || n == 0) return QString();
    // The sign is dropped and the zeros lost in the conversion to a number are put back: "1234"
    // prints as "00.000.000/0012-34".
    return ComPontuacao(QString::number(n < 0 ? -n : n), 14);
}

QString FormatarCPF(const QString &Texto)
{
    bool ok = false;
    const qlonglong n = Texto.trimmed().toLongLong(&ok);
    if (!ok || n == 0) return QString();
    return ComPontuacao(QString::number(n < 0 ? -n : n), 11);
}

QString FormatarRegistroANS(int RegistroANS)
{
    // Negative numbers skip the zero padding: -1 prints as "-1".
    if (RegistroANS < 0) return QString::number(RegistroANS);
    return QStringLiteral("%1").arg(RegistroANS, 6, 10, QChar(u'0'));
}
