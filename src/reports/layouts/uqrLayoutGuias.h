#pragma once
// What the paper forms of a lot of guides share: the page header with the
// form's title and box 2 (the provider's guide number) at its right, the
// guide list and print flags the lot preview hands over, and the walk over
// the flagged guides.

#include "reports/layouts/uLayoutDeclarado.h"
#include "reports/uqrLayoutsLote.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace layout {

// The page header of a form: title, fixed lines under it, box 2 at the right.
struct TCabecalhoLayout {
    QString TituloRelatorio;   // the viewer's tab
    QString Titulo;
    QStringList Linhas;        // centred under the title (QRLabel1)
    QPageLayout::Orientation Orientacao = QPageLayout::Landscape;
};

// Builds the header's own controls on a layout: qrlNroGuiaPrestador with
// "2 - Nº Guia no Prestador", the value label Campo2 beside it, and the
// lines under the title; sets the title and the page's orientation.
void ConstroiCabecalho(TqrTemplate &Layout, const TCabecalhoLayout &Cabecalho, bool ComCaixa2 = true);
void PreparaPagina(TqrTemplate &Layout, const TCabecalhoLayout &Cabecalho);

// Whether a guide's flag asks for it to print (1, as the guide selection gives).
inline bool Marcada(const TIntegerArray &Flags, int Indice)
{
    return Indice < int(Flags.size()) && Flags[size_t(Indice)] == 1;
}

// The records of the flagged guides of a list, none without a list. Registro
// makes a guide's record; an empty one leaves the guide out.
template <typename C, typename TLista, typename F>
std::vector<C> RegistrosMarcados(const TLista *Guias, const TIntegerArray &Flags, F Registro)
{
    std::vector<C> out;
    if (!Guias) return out;
    for (int i = 0; i < Guias->Count(); ++i) {
        if (!Marcada(Flags, i)) continue;
        if (std::optional<C> c = Registro(*(*Guias)[i])) out.push_back(std::move(*c));
    }
    return out;
}

// A form of one guide type: C is the record (TCursorGuia of the guide),
// TLista the lot's guide list.
template <typename C, typename TLista>
class TqrLayoutGuias : public TqrLayoutDeclarado<C>, public IqrLayoutLote<TLista> {
public:
    void setIntervalo(const TIntegerArray &Flags) override { FIntervalo = Flags; }
    void setModel(TLista *Guias) override { FModel = Guias; }

protected:
    TqrLayoutGuias(const std::vector<TBandaLayout<C>> &Bandas, TCabecalhoLayout Cabecalho)
        : TqrLayoutDeclarado<C>(Bandas), FCabecalho(std::move(Cabecalho))
    {
        PreparaPagina(*this, FCabecalho);
    }

    std::vector<C> Registros() const override
    {
        return RegistrosMarcados<C>(FModel, FIntervalo, [](const auto &g) {
            C c;
            c.Guia = &g;
            return c;
        });
    }
    void BuildCabecalho() override { ConstroiCabecalho(*this, FCabecalho); }
    void PreencheCabecalho(const C &c) override { this->SetValue(QStringLiteral("Campo2"), c.Guia->NumeroGuiaPrestador); }

    TLista *FModel = nullptr;
    TIntegerArray FIntervalo;

private:
    TCabecalhoLayout FCabecalho;
};

} // namespace layout
