#pragma once
// What the printed forms of the insurer's answers share: one answer per
// form, walked as records (its items, its guides; one record when it has
// none), with bands that print on the first record, on every record that
// stands for an item, on the last record, or while a list of the record has
// rows. Without a model, or with a part of the model missing, the form prints
// its boxes empty: every value reads from an answer that exists.

#include "reports/layouts/uLayoutDeclarado.h"
#include "reports/layouts/uRegistroDaMensagem.h"
#include "reports/layouts/uqrLayoutGuias.h"
#include "tiss/model/uMotivoGlosaList.h"

#include <algorithm>
#include <functional>

namespace layout {

template <typename TModelo>
struct TCursorResposta {
    const TModelo *Modelo = nullptr;
    int Indice = -1;   // the item or guide of the record; -1 when the answer has none
    bool Primeiro = true;
    bool Ultimo = true;
    int Linha = 0;     // the row of a list band
    int Sub = -1;      // in a list of rows of two kinds: the second kind's index, -1 for the first
    int Item = -1;     // the first kind's index in that list
    int RegistroANSMensagem = 0;   // the insurer's register in the message's header
    // The answer's register, else the header's (an error answer has none of its own).
    int Registro(int DaResposta) const { return DaResposta != 0 ? DaResposta : RegistroANSMensagem; }
};

// A band printed once on the records the rule picks.
template <typename C>
TBandaLayout<C> BandaQuando(const QString &Nome, std::function<bool(const C &)> Quando, std::vector<TPassoLayout<C>> Passos)
{
    TBandaLayout<C> b(Nome, TRepeticao::Lista, std::move(Passos));
    b.Linhas = [Quando = std::move(Quando)](const C &c) { return Quando(c) ? 1 : 0; };
    b.Linha = [](C &, int) {};
    return b;
}

// A band printed once per row of the record; Linha points the row's cursor at its row.
template <typename C>
TBandaLayout<C> BandaLista(const QString &Nome, std::function<int(const C &)> Linhas, std::function<void(C &, int)> Linha,
                           std::vector<TPassoLayout<C>> Passos)
{
    TBandaLayout<C> b(Nome, TRepeticao::Lista, std::move(Passos));
    b.Linhas = std::move(Linhas);
    b.Linha = std::move(Linha);
    return b;
}

// The bands of a form, made once from their table.
template <typename C, std::vector<TBandaLayout<C>> (*Monta)()>
const std::vector<TBandaLayout<C>> &Tabela()
{
    static const std::vector<TBandaLayout<C>> bandas = Monta();
    return bandas;
}

// The width that fills the band after the box of the value Campo and three margins.
inline TLargura Restante(const QString &Campo)
{
    return TLargura([Campo](const TMedidas &x) { return x.LarguraBanda() - x.LarguraCaixa(Campo) - 3 * x.Margem(); });
}

// A blank, then "code text" of each reason separated by ", " (each trimmed).
QString TextoGlosas(const TMotivoGlosaList &Glosas);
// A blank, then the codes separated by ", "; the single blank for none.
QString TextoCodigosGlosa(const TMotivoGlosaList &Glosas);
// One line "code - text" per reason.
QString LinhasGlosas(const TMotivoGlosaList &Glosas);
// The error of an answer as "code text", trimmed; empty when it has none.
QString TextoErro(const TMotivoGlosa &Erro);
// A quantity with its decimals ("2,00", "1,2500"), thousands grouped.
QString Quantidade(Currency Valor);
// A reduction or increase factor ("1,3"; "1,00" as "1,0").
QString Fator(Currency Valor);

// The form of one answer. Contagem tells how many records the answer has
// (at least one is printed); Campo names for the form's values are as the
// tables of each layout give them.
template <typename TModelo>
class TqrLayoutResposta : public TqrLayoutDeclarado<TCursorResposta<TModelo>>, public TComRegistroDaMensagem {
public:
    using C = TCursorResposta<TModelo>;
    void setModel(const TModelo *Model) { FModel = Model; }
    const TModelo *Model() const { return FModel; }

protected:
    TqrLayoutResposta(const std::vector<TBandaLayout<C>> &Bandas, TCabecalhoLayout Cabecalho)
        : TqrLayoutDeclarado<C>(Bandas), FCabecalho(std::move(Cabecalho))
    {
        PreparaPagina(*this, FCabecalho);
    }

    virtual int Contagem(const TModelo &) const { return 0; }

    std::vector<C> Registros() const override
    {
        static const TModelo vazio;
        const TModelo &m = FModel ? *FModel : vazio;
        const int n = std::max(0, Contagem(m));
        const int k = std::max(n, 1);
        std::vector<C> out(static_cast<size_t>(k));
        for (int i = 0; i < k; ++i) {
            C &c = out[size_t(i)];
            c.Modelo = &m;
            c.Indice = i < n ? i : -1;
            c.Primeiro = i == 0;
            c.Ultimo = i == k - 1;
            c.RegistroANSMensagem = this->FRegistroANSMensagem;
        }
        return out;
    }

    void BuildCabecalho() override
    {
        ConstroiCabecalho(*this, FCabecalho, false);
        // The records follow one another: the answer's boxes are a band of the first.
        this->qrDetalhe->Enabled = false;
    }

    const TModelo *FModel = nullptr;
    TCabecalhoLayout FCabecalho;
};

} // namespace layout
