#pragma once
// The paper forms of the guides as data: each layout is a list of bands, a
// band a list of building steps (the engine's cursor helpers and boxes),
// each box with the rule of its minimum width and the function that gives
// its value from the record being printed. The layouts are built once from
// these tables; binding walks the guides and fills every band instance from
// its own record, so nothing of one guide survives into the next.

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

namespace layout {

enum class TAlinhamento { L, C, R };

// What the width rules may read: the band being built, the margin and the
// boxes already placed on the layout (by their value label's name).
class TMedidas {
public:
    virtual ~TMedidas() = default;
    virtual int LarguraBanda() const = 0;
    virtual int Margem() const = 0;
    // Width of the caption box of a value label ("Campo22"), 0 when absent.
    virtual int LarguraCaixa(const QString &Campo) const = 0;
    // Left and width of the value label (or memo) itself, 0 when absent.
    virtual int EsquerdaValor(const QString &Campo) const = 0;
    virtual int LarguraValor(const QString &Campo) const = 0;
    // Height of the caption box of a value label, 0 when absent.
    virtual int AlturaCaixa(const QString &Campo) const = 0;
};

// A minimum width: none, a number of pixels, or a rule over the measures.
class TLargura {
public:
    TLargura() = default;
    TLargura(int Pixels) : FPixels(Pixels) {}
    template <typename F, typename = decltype(std::declval<F>()(std::declval<const TMedidas &>()))>
    TLargura(F Regra) : FRegra(std::move(Regra))
    {
    }
    int Calcular(const TMedidas &m) const { return FRegra ? FRegra(m) : FPixels; }

private:
    int FPixels = -1;
    std::function<int(const TMedidas &)> FRegra;
};

enum class TPasso {
    Reiniciar,   // ResetPosition
    Secao,       // AddSectionTitle
    NovaLinha,   // NewLine
    Caixa,       // AddBox
    Memo,        // AddMemoBox
    Coluna,      // AddColumnHeader
    Campo,       // AddDetailField
    Titulo,      // AddDetailTitle
    Cursor,      // SetPosition (column from Largura, line from Linha)
    Ajustar,     // FitBand
    Fixo,        // a label of the form's own design at Posicao (framed at its top and left when Moldura)
    DobrarAltura,   // the caption box of the last box placed gets twice its height plus a margin
};

// One step; Valor gives the text of the value label from the record C.
template <typename C>
struct TPassoLayout {
    TPasso Passo = TPasso::Reiniciar;
    QString Legenda;
    TAlinhamento Alinhamento = TAlinhamento::C;
    bool Prata = false;
    TLargura Largura;
    std::function<QString(const C &)> Valor;
    TLargura Linha;   // the line of a Cursor step
    QRect Posicao;    // of a Fixo step
    bool Moldura = false;
    QString Nome;     // of a Fixo step with a value
};

// How often a band prints for each record.
enum class TRepeticao {
    Detalhe,   // the record's first band, on a new page
    UmaVez,    // once per record
    Lista,     // once per element of Linhas
};

template <typename C>
struct TBandaLayout {
    TBandaLayout(QString nome, TRepeticao repeticao, std::vector<TPassoLayout<C>> passos)
        : Nome(std::move(nome)), Repeticao(repeticao), Passos(std::move(passos))
    {
    }
    QString Nome;
    TRepeticao Repeticao = TRepeticao::UmaVez;
    std::vector<TPassoLayout<C>> Passos;
    // Lista: how many rows the record has, and the row to point the record at (from 0).
    std::function<int(const C &)> Linhas;
    std::function<void(C &, int)> Linha;
    // Fitted, then one margin shorter (the rows of lists).
    bool MenosMargem = false;
};

// Shorthands that keep the tables one line a box.
template <typename C>
struct TPassos {
    using V = std::function<QString(const C &)>;
    static TPassoLayout<C> Novo(TPasso passo, const QString &legenda = {}, TAlinhamento a = TAlinhamento::C,
                                bool prata = false, TLargura w = {}, V v = {})
    {
        TPassoLayout<C> p;
        p.Passo = passo;
        p.Legenda = legenda;
        p.Alinhamento = a;
        p.Prata = prata;
        p.Largura = std::move(w);
        p.Valor = std::move(v);
        return p;
    }
    static TPassoLayout<C> Reiniciar() { return Novo(TPasso::Reiniciar); }
    static TPassoLayout<C> NovaLinha() { return Novo(TPasso::NovaLinha); }
    static TPassoLayout<C> Ajustar() { return Novo(TPasso::Ajustar); }
    static TPassoLayout<C> Secao(const QString &t) { return Novo(TPasso::Secao, t); }
    static TPassoLayout<C> Titulo(const QString &t) { return Novo(TPasso::Titulo, t); }
    static TPassoLayout<C> Caixa(const QString &l, TAlinhamento a, TLargura w, V v, bool prata = false)
    {
        return Novo(TPasso::Caixa, l, a, prata, std::move(w), std::move(v));
    }
    static TPassoLayout<C> Memo(const QString &l, TAlinhamento a, TLargura w, V v, bool prata = true)
    {
        return Novo(TPasso::Memo, l, a, prata, std::move(w), std::move(v));
    }
    static TPassoLayout<C> Coluna(const QString &l, TLargura w = {}, TAlinhamento a = TAlinhamento::C)
    {
        return Novo(TPasso::Coluna, l, a, false, std::move(w));
    }
    static TPassoLayout<C> Campo(const QString &l, TAlinhamento a, TLargura w, V v)
    {
        return Novo(TPasso::Campo, l, a, false, std::move(w), std::move(v));
    }
    static TPassoLayout<C> DobrarAltura() { return Novo(TPasso::DobrarAltura); }
    static TPassoLayout<C> Fixo(const QRect &r, const QString &texto)
    {
        TPassoLayout<C> p = Novo(TPasso::Fixo, texto, TAlinhamento::L);
        p.Posicao = r;
        return p;
    }
    // A framed cell whose text comes from the record.
    static TPassoLayout<C> Celula(const QRect &r, const QString &nome, V v)
    {
        TPassoLayout<C> p = Novo(TPasso::Fixo, {}, TAlinhamento::L, false, {}, std::move(v));
        p.Posicao = r;
        p.Moldura = true;
        p.Nome = nome;
        return p;
    }
    static TPassoLayout<C> Cursor(TLargura coluna, TLargura linha)
    {
        TPassoLayout<C> p = Novo(TPasso::Cursor);
        p.Largura = std::move(coluna);
        p.Linha = std::move(linha);
        return p;
    }
};

// The name of the value label a caption gives: "Campo" and the text before
// its first "-" without blanks ("12 - Nome" gives Campo12); empty when the
// caption has no "-" or nothing before it.
QString NomeCampo(const QString &Legenda);

// The name of the value a step fills, empty for a step without value.
template <typename C>
QString NomeValor(const TPassoLayout<C> &p)
{
    if (!p.Valor) return {};
    return p.Passo == TPasso::Fixo ? p.Nome : NomeCampo(p.Legenda);
}

// One band printed for one record: which band, the texts of its value
// labels, and whether it starts a page of its own (a record's detail band).
struct TInstanciaBanda {
    int Banda = 0;
    bool NovaPagina = false;
    std::vector<std::pair<QString, QString>> Valores;
    QString Valor(const QString &Nome) const
    {
        for (const auto &[n, v] : Valores)
            if (n == Nome) return v;
        return {};
    }
};

// Binds records to the bands: every band instance is filled from a fresh
// copy of its record, so nothing of one record or row is left in the next.
template <typename C>
std::vector<TInstanciaBanda> Vincular(const std::vector<TBandaLayout<C>> &Bandas, const std::vector<C> &Registros)
{
    std::vector<TInstanciaBanda> out;
    const auto instancia = [&](int banda, const C &c) {
        TInstanciaBanda i;
        i.Banda = banda;
        i.NovaPagina = Bandas[size_t(banda)].Repeticao == TRepeticao::Detalhe;
        for (const TPassoLayout<C> &p : Bandas[size_t(banda)].Passos) {
            const QString nome = NomeValor(p);
            if (!nome.isEmpty()) i.Valores.emplace_back(nome, p.Valor(c));
        }
        out.push_back(std::move(i));
    };
    for (const C &registro : Registros) {
        for (int b = 0; b < int(Bandas.size()); ++b) {
            const TBandaLayout<C> &banda = Bandas[size_t(b)];
            if (banda.Repeticao != TRepeticao::Lista) {
                instancia(b, registro);
                continue;
            }
            const int n = banda.Linhas(registro);
            for (int r = 0; r < n; ++r) {
                C linha = registro;
                linha.Linha = r;
                banda.Linha(linha, r);
                instancia(b, linha);
            }
        }
    }
    return out;
}

// The records of the flagged guides (flag 1), in list order.
template <typename C, typename TList>
std::vector<C> GuiasMarcadas(const TList *Guias, const std::vector<int> &Marcas)
{
    std::vector<C> out;
    if (!Guias) return out;
    for (int i = 0; i < Guias->Count(); ++i) {
        if (i >= int(Marcas.size()) || Marcas[size_t(i)] != 1) continue;
        C c;
        c.Guia = (*Guias)[i];
        out.push_back(c);
    }
    return out;
}

} // namespace layout
