/*
 * Keeps one process-wide list of layout factories, filtered by guide type and sorted on every
 * query. Cria runs the factories and builds each layout; Titulos goes through Cria, so asking for
 * captions constructs whole layouts, while Quantidade only counts.
 */
#include "reports/uqrLayoutsLote.h"

#include <algorithm>

namespace {

struct Registro {
    TTipoGuia Tipo;
    int Ordem;
    int Chegada;
    TRegistroLayoutsLote::Fabrica Cria;
};

std::vector<Registro> &Registros()
{
    // Created on first use, because registrations may run from static initialisers of other source
    // files, in no fixed order.
    static std::vector<Registro> registros;
    return registros;
}

// The pointers lead into the registry's vector, so nothing may register or be removed while they
// are in use, a factory run by Cria included.
std::vector<const Registro *> DoTipo(TTipoGuia Tipo)
{
    std::vector<const Registro *> out;
    for (const Registro &r : Registros())
        if (r.Tipo == Tipo) out.push_back(&r);
    std::stable_sort(out.begin(), out.end(), [](const Registro *a, const Registro *b) {
        // Equal Ordem falls back to arrival: orders 10, 20, 10 arriving as 1, 2, 3 come out as 1,
        // 3, 2.
        return a->Ordem != b->Ordem ? a->Ordem < b->Ordem : a->Chegada < b->Chegada;
    });
    return out;
}

} // namespace

int TRegistroLayoutsLote::Registra(TTipoGuia Tipo, int Ordem, Fabrica Cria)
{
    static int proximo = 0;
    Registros().push_back({Tipo, Ordem, ++proximo, std::move(Cria)});
    return proximo;
}

void TRegistroLayoutsLote::Retira(int Registro)
{
    // Numbers are never reused, so an unknown or already removed one erases nothing.
    auto &r = Registros();
    r.erase(std::remove_if(r.begin(), r.end(), [Registro](const auto &x) { return x.Chegada == Registro; }), r.end());
}

std::vector<std::unique_ptr<TqrTemplate>> TRegistroLayoutsLote::Cria(TTipoGuia Tipo)
{
    std::vector<std::unique_ptr<TqrTemplate>> layouts;
    for (const Registro *r : DoTipo(Tipo)) {
        auto layout = r->Cria();
        layout->Build();
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

QStringList TRegistroLayoutsLote::Titulos(TTipoGuia Tipo)
{
    QStringList titulos;
    for (const auto &layout : Cria(Tipo)) titulos << layout->ReportTitle;
    return titulos;
}

int TRegistroLayoutsLote::Quantidade(TTipoGuia Tipo)
{
    return int(DoTipo(Tipo).size());
}
