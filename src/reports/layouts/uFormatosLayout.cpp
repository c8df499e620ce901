#include "reports/layouts/uFormatosLayout.h"

namespace layout {

namespace {

QString ComVirgula(Currency v, int minimoDecimais)
{
    QString s = v.toPlain(4);
    const int ponto = s.indexOf(u'.');
    int fim = s.size();
    while (fim > ponto + 1 + minimoDecimais && s.at(fim - 1) == u'0') --fim;
    if (fim == ponto + 1) --fim;   // no decimals left: drop the point too
    s.truncate(fim);
    s.replace(u'.', u',');
    return s;
}

} // namespace

QString Numero4(Currency v) { return ComVirgula(v, 2); }

QString Decimal(Currency v) { return ComVirgula(v, 0); }

QString DecimalOuVazio(Currency v) { return v.isZero() ? QString() : Decimal(v); }

QString Hora(const QTime &t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }

QString DoisDigitos(int n) { return QString::number(n).rightJustified(2, u'0'); }

} // namespace layout
