/*
 * Lays out the eligibility answer in two bands: one for the beneficiary and the yes or no answer,
 * and a list with one row per reason of refusal. The list's row count and the lookup in motivo
 * both use MotivosNegacao, so they must stay on the same list. The constructor then adjusts the
 * title that the base class provides.
 */
#include "reports/layouts/uqrRespostaElegibilidade.h"

#include "reports/uVisualizadorUtils.h"
#include "reports/uqrFontes.h"

using namespace layout;

namespace {

using G = TCursorResposta<TRespostaElegibilidade>;
using P = TPassos<G>;
constexpr auto L = TAlinhamento::L;
constexpr auto Ce = TAlinhamento::C;

const TRespostaElegibilidade &r(const G &c) { return *c.Modelo; }
// Gives the reason of the cursor's row, or a blank one outside the list: with two reasons, rows 0
// and 1 give theirs, while -1 and 2 give the blank. The blank is static because a reference to it
// is returned.
const TMotivoGlosa &motivo(const G &c)
{
    static const TMotivoGlosa vazio;
    const auto &lista = r(c).MotivosNegacao;
    return c.Linha >= 0 && c.Linha < lista.Count() ? *lista[c.Linha] : vazio;
}

std::vector<TBandaLayout<G>> Bandas()
{
    std::vector<TBandaLayout<G>> b;
    // The "Glosas" heading closes this band, so it prints even when no reason follows.
    b.push_back(BandaQuando<G>(QStringLiteral("qrDetalheElegibilidade"), [](const G &c) { return c.Primeiro; }, {
        P::Reiniciar(), P::Secao(QStringLiteral("Dados do beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("1 - Nome"), L, 335, [](const G &c) { return r(c).Beneficiario.Nome; }),
        P::Caixa(QStringLiteral("2 - Número da Carteira"), Ce, {}, [](const G &c) { return r(c).Beneficiario.NumeroCarteira; }),
        P::Caixa(QStringLiteral("3 - Validade da Carteira"), Ce, {},
                 [](const G &c) { return FormatarData(r(c).Beneficiario.ValidadeCarteira); }, true),
        P::Caixa(QStringLiteral("4 - Cartão Nacional de Saúde"), Ce, {}, [](const G &c) { return r(c).Beneficiario.NumeroCNS; }, true),
        P::NovaLinha(), P::Secao(QStringLiteral("Reposta")), P::NovaLinha(),
        P::Caixa(QStringLiteral("5 - Resposta Solicitacao"), Ce, {},
                 [](const G &c) { return r(c).Resposta ? QStringLiteral("SIM") : QStringLiteral("NÃO"); }),
        P::NovaLinha(), P::Secao(QStringLiteral("Glosas")),
        P::Ajustar(),
    }));
    // The row callback is empty because motivo finds the reason from the cursor's Linha.
    b.push_back(BandaLista<G>(QStringLiteral("qrSubdetalhe"), [](const G &c) { return r(c).MotivosNegacao.Count(); },
                              [](G &, int) {}, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("6 - Código"), Ce, {}, [](const G &c) { return motivo(c).Codigo; }),
        P::Caixa(QStringLiteral("7 - Descrição"), L,
                 Restante(QStringLiteral("Campo6")),
                 [](const G &c) { return motivo(c).Descricao; }, true),
        P::Ajustar(),
    }));
    return b;
}

} // namespace

TqrRespostaElegibilidade::TqrRespostaElegibilidade()
    : TqrLayoutResposta(Tabela<G, &Bandas>(), {QStringLiteral("Resposta de Elegibilidade"), QStringLiteral("Resposta Elegibilidade"), {},
                                   QPageLayout::Portrait})
{
    // Font size and height both use 14; change them together or the title may no longer fit.
    qrlTitulo->Font = TqrFontes::Sans(14, true);
    qrlTitulo->Height = TextHeight(14);
}
