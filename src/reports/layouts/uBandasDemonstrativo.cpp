/*
 * Builds and fills the debit and credit columns of the payment statements. Headers, detail fields
 * and values all count from Primeiro, and values reach their fields by number alone, so the calls
 * for one list must pass the same Primeiro.
 */
#include "reports/layouts/uBandasDemonstrativo.h"

#include "reports/uVisualizadorUtils.h"
#include "tiss/model/uDemonstrativo.h"

namespace demonstrativo {

namespace {
QString Campo(int n) { return CampoNumerado(n); }

// Header and value are aligned separately; a Largura of -1 sets no minimum width.
struct TColuna {
    const char *Legenda;
    Qt::Alignment Cabecalho, Valor;
    int Largura;
};
constexpr TColuna kColunas[] = {
    {"Indicação", Qt::AlignLeft, Qt::AlignHCenter, -1},
    {"Código do Débito/Crédito", Qt::AlignLeft, Qt::AlignHCenter, -1},
    {"Descrição do Débito/Crédito", Qt::AlignLeft, Qt::AlignLeft, 750},
};
} // namespace

void ColunasDebitoCredito(TqrTemplate &r, TqrBand *b, int Primeiro, const QString &Valor)
{
    int n = Primeiro;
    for (const TColuna &c : kColunas)
        r.AddColumnHeader(b, QStringLiteral("%1 - %2").arg(n++).arg(QString::fromUtf8(c.Legenda)), c.Cabecalho, Qt::white,
                          c.Largura);
    // The loop leaves n at Primeiro + 3: starting from 30, the table takes 30 to 32 and the value
    // column 33.
    r.AddColumnHeader(b, QStringLiteral("%1 - %2").arg(n).arg(Valor), Qt::AlignRight);
}

void CamposDebitoCredito(TqrTemplate &r, TqrBand *b, int Primeiro, const QString &Valor)
{
    int n = Primeiro;
    for (const TColuna &c : kColunas)
        r.AddDetailField(b, QStringLiteral("%1 - %2").arg(n++).arg(QString::fromUtf8(c.Legenda)), c.Valor, Qt::white,
                         c.Largura);
    r.AddDetailField(b, QStringLiteral("%1 - %2").arg(n).arg(Valor), Qt::AlignRight);
}

void PreencheDebitoCredito(TqrTemplate &r, int Primeiro, const TDebitoCredito &d)
{
    r.SetValue(Campo(Primeiro), QString::number(d.Indicador));
    r.SetValue(Campo(Primeiro + 1), QString::number(d.Tipo));
    r.SetValue(Campo(Primeiro + 2), d.Descricao);
    r.SetValue(Campo(Primeiro + 3), FormatarValor(d.Valor));
}

void PreencheValores(TqrTemplate &r, int Primeiro, std::initializer_list<Currency> Valores)
{
    int n = Primeiro;
    for (const Currency &v : Valores) r.SetValue(Campo(n++), FormatarValor(v));
}

void CaixasIguais(TqrTemplate &r, TqrBand *b, const QStringList &Legendas)
{
    const int k = int(Legendas.size());
    // k boxes have k + 1 margins around them: three captions on a band of 1000 with margin 10 get
    // (1000 - 40) / 3 = 320 each. Legendas must not be empty, since k divides.
    const int w = (b->Width() - (k + 1) * r.Margin()) / k;
    for (const QString &l : Legendas) r.AddBox(b, l, Qt::AlignHCenter, Qt::white, w);
}

} // namespace demonstrativo
