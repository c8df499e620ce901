#pragma once
// The paper forms of the guides as data: each layout is a list of bands, a
// band a list of building steps (the engine's cursor helpers and boxes),
// each box with the rule of its minimum width and the function that gives
// its value from the record being printed. The layouts are built once from
// these tables; binding walks the guides and fills every band instance from
// its own record, so nothing of one guide survives into the next.

#include "reports/uqrTemplate.h"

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
    bool Negrito = false;     // of a Fixo step
    unsigned Quadro = frNone; // of a Fixo step: the sides framed, when Moldura is off
    bool Quebra = false;      // of a Campo step: a long text wraps and its row grows
};

// The Campo step, wrapping within its column instead of running into the next.
template <typename C>
TPassoLayout<C> Quebrando(TPassoLayout<C> Passo)
{
    Passo.Quebra = true;
    return Passo;
}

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
    // A label of the form's own design: a caption when it has no value, else
    // the value label named so.
    static TPassoLayout<C> Rotulo(const QRect &r, const QString &nome, V v, TAlinhamento a = TAlinhamento::L,
                                  bool negrito = false, const QString &legenda = {})
    {
        TPassoLayout<C> p = Novo(TPasso::Fixo, legenda, a, false, {}, std::move(v));
        p.Posicao = r;
        p.Nome = nome;
        p.Negrito = negrito;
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

// A layout built from its table of bands and filled from its records: the
// detail band starts each record on a page of its own, a list band prints
// once per row, every other band once per record. Each band instance is
// written from its own record, and the engine puts every value label back
// to its declared caption before, so nothing of one record reaches the next.
template <typename C>
class TqrLayoutDeclarado : public TqrTemplate {
public:
    // The records printed by the last run, in order.
    const std::vector<C> &RegistrosImpressos() const { return FRegistros; }

protected:
    explicit TqrLayoutDeclarado(const std::vector<TBandaLayout<C>> &Bandas) : FBandas(Bandas), FValores(Bandas.size()) {}

    // The records of a run, taken when it starts.
    virtual std::vector<C> Registros() const = 0;
    // The page header's own controls (box 2, fixed lines), built after the bands.
    virtual void BuildCabecalho() {}
    // The header values of a record.
    virtual void PreencheCabecalho(const C &) {}

    void BuildLayout() override
    {
        std::vector<TqrBand *> bandas;
        for (const TBandaLayout<C> &b : FBandas)
            bandas.push_back(b.Repeticao == TRepeticao::Detalhe ? qrDetalhe : AddSubDetail(b.Nome));
        for (size_t k = 0; k < FBandas.size(); ++k) Constroi(k, bandas[k]);
        BuildCabecalho();
        BuildPageFooter();
    }

    void QuickRepBeforePrint() override
    {
        FRegistros = Registros();
        FIndice = -1;
    }

    void QuickRepNeedData(bool &MoreData) override
    {
        ++FIndice;
        MoreData = FIndice < int(FRegistros.size());
        if (!MoreData) return;
        FAtual = FRegistros[size_t(FIndice)];
        for (size_t k = 0; k < FBandas.size(); ++k)
            if (FBandas[k].Repeticao == TRepeticao::Detalhe) Preenche(k, FAtual);
        PreencheCabecalho(FAtual);
    }

    static Qt::Alignment Alinhamento(TAlinhamento a)
    {
        return a == TAlinhamento::L ? Qt::AlignLeft : a == TAlinhamento::C ? Qt::AlignHCenter : Qt::AlignRight;
    }

private:
    class TMedidasLayout : public TMedidas {
    public:
        TMedidasLayout(const TqrTemplate &r, const TqrBand *b) : R(r), B(b) {}
        int LarguraBanda() const override { return B->Width(); }
        int Margem() const override { return R.Margin(); }
        int LarguraCaixa(const QString &c) const override { return Box(c) ? Box(c)->Width : 0; }
        int AlturaCaixa(const QString &c) const override { return Box(c) ? Box(c)->Height : 0; }
        int EsquerdaValor(const QString &c) const override { return R.LabelByName(c) ? R.LabelByName(c)->Left : 0; }
        int LarguraValor(const QString &c) const override { return R.LabelByName(c) ? R.LabelByName(c)->Width : 0; }

    private:
        const TqrLabel *Box(const QString &c) const { return R.BoxByName(c); }
        const TqrTemplate &R;
        const TqrBand *B;
    };

    void Constroi(size_t k, TqrBand *banda)
    {
        const TBandaLayout<C> &b = FBandas[k];
        const TMedidasLayout x(*this, banda);
        const QColor prata(0xC0, 0xC0, 0xC0);
        std::vector<std::pair<size_t, TqrLabel *>> &valores = FValores[k];
        QString ultimo;
        for (size_t p = 0; p < b.Passos.size(); ++p) {
            const TPassoLayout<C> &s = b.Passos[p];
            const QColor cor = s.Prata ? prata : QColor(Qt::white);
            const int w = s.Largura.Calcular(x);
            const Qt::Alignment a = Alinhamento(s.Alinhamento);
            TqrLabel *feito = nullptr;
            switch (s.Passo) {
            case TPasso::Reiniciar: ResetPosition(); break;
            case TPasso::Secao: AddSectionTitle(banda, s.Legenda); break;
            case TPasso::NovaLinha: NewLine(banda); break;
            case TPasso::Caixa: feito = AddBox(banda, s.Legenda, a, cor, w); break;
            case TPasso::Memo: feito = AddMemoBox(banda, s.Legenda, a, cor, w); break;
            case TPasso::Coluna: AddColumnHeader(banda, s.Legenda, a, cor, w); break;
            case TPasso::Campo:
                feito = AddDetailField(banda, s.Legenda, a, cor, w);
                feito->WordWrap = feito->AutoStretch = s.Quebra;
                break;
            case TPasso::Titulo: AddDetailTitle(banda, s.Legenda); break;
            case TPasso::Cursor: SetPosition(w, s.Linha.Calcular(x)); break;
            case TPasso::Ajustar: FitBand(banda); break;
            case TPasso::Fixo: {
                TqrLabel *l = AddLabel(banda, s.Nome, s.Legenda, s.Posicao.left(), s.Posicao.top(), s.Posicao.width(),
                                       s.Posicao.height());
                if (s.Moldura) l->Frame = frTop | frLeft;
                else l->Frame = s.Quadro;
                l->Alignment = a;
                if (s.Negrito) l->Font.setBold(true);
                feito = l;
                break;
            }
            case TPasso::DobrarAltura:
                if (TqrLabel *caixa = BoxByName(ultimo)) caixa->Height = 2 * caixa->Height + Margin();
                break;
            }
            if (feito) ultimo = feito->Name();
            if (feito && s.Valor) valores.emplace_back(p, feito);
        }
        if (b.MenosMargem) banda->Height -= Margin();
        if (b.Repeticao == TRepeticao::UmaVez)
            banda->OnNeedData = [this, k](bool &MoreData) {
                if (MoreData) Preenche(k, FAtual);
            };
        else if (b.Repeticao == TRepeticao::Lista)
            banda->OnNeedData = [this, k](bool &MoreData) {
                if (MoreData) FLinha = -1;
                ++FLinha;
                MoreData = FLinha < FBandas[k].Linhas(FAtual);
                if (!MoreData) return;
                C linha = FAtual;
                linha.Linha = FLinha;
                FBandas[k].Linha(linha, FLinha);
                Preenche(k, linha);
            };
    }

    // Written straight into the controls built for the band (as SetValue
    // writes them, without a lookup by name for each value of each row).
    void Preenche(size_t k, const C &c)
    {
        for (const auto &[p, controle] : FValores[k]) {
            const TPassoLayout<C> &s = FBandas[k].Passos[p];
            if (s.Passo == TPasso::Memo)
                static_cast<TqrMemo *>(controle)->Lines = (QStringLiteral("\n\n") + s.Valor(c)).split(QLatin1Char('\n'));
            else
                controle->Caption = s.Valor(c);
        }
    }

    const std::vector<TBandaLayout<C>> &FBandas;
    // By band: the step and the control of each value.
    std::vector<std::vector<std::pair<size_t, TqrLabel *>>> FValores;
    std::vector<C> FRegistros;
    C FAtual;
    int FIndice = -1;
    int FLinha = -1;
};

} // namespace layout
