#include "reports/uVisualizadorUtils.h"

#include "tiss/model/uPrestadorServico.h"

#include <cmath>

namespace {

QString Digitos(const QString &Texto)
{
    QString digits;
    for (QChar c : Texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    return digits;
}

QString ComPontuacao(const QString &Texto, int Tamanho)
{
    const QString d = Digitos(Texto).rightJustified(Tamanho, QLatin1Char('0'), true);
    if (Tamanho == 11)
        return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') +
               d.mid(9, 2);
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
           d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

} // namespace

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
    return Data.toString(QStringLiteral("dd/MM/yyyy"));
}

QString FormatarHora(const QTime &Hora)
{
    if (!Hora.isValid()) return QStringLiteral("__:__");
    return Hora.toString(QStringLiteral("hh:mm:ss"));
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
    return Valor.toBrazilian(2);
}

QString FormatarValor(double Valor)
{
    return FormatarValor(Currency::fromDouble(Valor));
}

QString FormatarCNPJ(const QString &Texto)
{
    bool ok = false;
    const qlonglong n = Texto.trimmed().toLongLong(&ok);
    if (!ok || n == 0) return QString();
    return ComPontuacao(QString::number(n < 0 ? -n : n), 14);
}
