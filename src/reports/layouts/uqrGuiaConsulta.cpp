/*
 * Describes the consulta guide as data: Bandas returns a list of bands, each a list of steps that
 * place boxes and read their text from the cursor's current guide through small lambdas. The list
 * is built once and handed by the constructor to TqrLayoutGuias, which does the printing. The
 * widths of the lower bands are measured from box 22 of the first band, so the bands depend on one
 * another. A static object at the end registers the form for its guide type.
 */
#include "reports/layouts/uqrGuiaConsulta.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"
#include "tiss/writers/uConversoesTISS.h"

using namespace layout;

namespace {

using P = TPassos<TCursorConsulta>;
using G = TCursorConsulta;
constexpr auto L = TAlinhamento::L;
constexpr auto C = TAlinhamento::C;

// Dereferences the cursor's guide without a check, so the cursor must already stand on a guide
// when a step asks for its text.
const TGuiaConsulta &g(const G &c) { return *c.Guia; }

// X: the right edge of the value label of box 22, which the boxes below line up with.
int X(const TMedidas &x) { return x.EsquerdaValor(QStringLiteral("Campo22")) + x.LarguraValor(QStringLiteral("Campo22")); }

// The lambdas capture no guide: they get the cursor at each call, which is why one list of bands
// can serve every guide of a lot.
std::vector<TBandaLayout<G>> Bandas()
{
    std::vector<TBandaLayout<G>> b;
    // The steps run in print order, and NovaLinha starts the next row of boxes. Boxes 27, 28 and
    // 29 hold numbers and go through QString::number, so a zero prints as "0" and not as a blank.
    // Box 22 must keep its number, because X looks it up by the name Campo22.
    b.push_back({QStringLiteral("qrDetalhe"), TRepeticao::Detalhe, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), C, {}, [](const G &c) { return FormatarRegistroANS(g(c).RegistroANS); }),
        P::Caixa(QStringLiteral("3 - Nº Guia Operadora"), C, 250, [](const G &c) { return g(c).NumeroGuiaOperadora; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("4 - Número da Carteira"), C, 300, [](const G &c) { return g(c).Beneficiario.NumeroCarteira; }),
        P::Caixa(QStringLiteral("5 - Validade da Carteira"), C, {},
                 [](const G &c) { return FormatarData(g(c).Beneficiario.ValidadeCarteira); }),
        P::Caixa(QStringLiteral("6 - Atendimento a RN"), C, {}, [](const G &c) { return g(c).Beneficiario.AtendimentoRN; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("26 - Nome Social"), L, 500, [](const G &c) { return g(c).Beneficiario.NomeSocial; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("7 - Nome"), L, 500, [](const G &c) { return g(c).Beneficiario.Nome; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Contratado")), P::NovaLinha(),
        P::Caixa(QStringLiteral("9 - Código na Operadora"), C, 150,
                 [](const G &c) { return FormatarCodigoPrestador(g(c).Contratado); }),
        P::Caixa(QStringLiteral("10 - Nome do Contratado"), L, 400, [](const G &c) { return g(c).Contratado.Nome; }),
        P::Caixa(QStringLiteral("11 - CNES"), C, 100, [](const G &c) { return g(c).Contratado.CNES; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("12 - Nome do Profissional Executante"), L, 327, [](const G &c) { return g(c).Executante.Nome; }),
        P::Caixa(QStringLiteral("13 - Conselho"), C, {},
                 [](const G &c) { return Memorizado<CodigoParaSiglaConselho>(g(c).Executante.SiglaConselho); }),
        P::Caixa(QStringLiteral("14 - Número no Conselho"), C, {}, [](const G &c) { return g(c).Executante.NumeroConselho; }),
        P::Caixa(QStringLiteral("15 - UF"), C, {}, [](const G &c) { return Memorizado<CodigoIBGEParaUF>(g(c).Executante.UFConselho); }),
        P::Caixa(QStringLiteral("16 - Código CBO"), C, {}, [](const G &c) { return g(c).Executante.CBOS; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Atendimento / Procedimento Realizado")), P::NovaLinha(),
        P::Caixa(QStringLiteral("17 - Indicação Acidente"), C, {}, [](const G &c) { return g(c).IndicacaoAcidente; }),
        P::Caixa(QStringLiteral("27 - Cobertura Especial"), C, {},
                 [](const G &c) { return QString::number(g(c).CoberturaEspecial); }),
        P::Caixa(QStringLiteral("28 - Regime Atendimento"), C, {},
                 [](const G &c) { return QString::number(g(c).RegimeAtendimento); }),
        P::Caixa(QStringLiteral("29 - Saúde Ocupacional"), C, {},
                 [](const G &c) { return QString::number(g(c).SaudeOcupacional); }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("18 - Data Atendimento"), C, {}, [](const G &c) { return FormatarData(g(c).DataAtendimento); }),
        P::Caixa(QStringLiteral("19 - Tipo de Consulta"), C, {}, [](const G &c) { return g(c).TipoConsulta; }),
        P::Caixa(QStringLiteral("20 - Tabela"), C, {}, [](const G &c) { return DoisDigitos(g(c).Procedimento.Tabela); }),
        P::Caixa(QStringLiteral("21 - Procedimento"), C, {}, [](const G &c) { return g(c).Procedimento.Codigo; }),
        P::Caixa(QStringLiteral("22 - Valor Procedimento"), C, {}, [](const G &c) { return FormatarValor(g(c).ValorProcedimento); }),
        P::Ajustar(),
    }});

    // The memo takes X itself as its width function, so it widens or narrows with whatever moves
    // the right edge of box 22.
    b.push_back({QStringLiteral("qrObservacao"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Memo(QStringLiteral("23 - Observacao"), L, X, [](const G &c) { return g(c).Observacao; }),
        P::Ajustar(),
    }});

    // Half the width up to X, less 2 for each box, so the two signatures share the space above
    // them. With X at 700 each gets 350 - 2 = 348, and the pair takes 696.
    const auto metade = [](const TMedidas &x) { return qRound(X(x) / 2.0) - 2; };
    // The signature boxes have no value function, as there is nothing in the guide to print in
    // them.
    b.push_back({QStringLiteral("qrAssinaturas"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("24 - Assinatura do Profissional Executante"), C, metade, {}),
        P::Caixa(QStringLiteral("25 - Assinatura do Beneficiário ou Responsável"), C, metade, {}),
        P::Ajustar(),
    }});
    return b;
}

} // namespace

const std::vector<TBandaLayout<TCursorConsulta>> &BandasGuiaConsulta()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid and later forms reuse the same list.
    static const std::vector<TBandaLayout<TCursorConsulta>> bandas = Bandas();
    return bandas;
}

// Title, caption, no extra header lines, and portrait paper; the bands are passed by reference to
// the shared list.
TqrGuiaConsulta::TqrGuiaConsulta()
    : TqrLayoutGuias(BandasGuiaConsulta(), {QStringLiteral("Guia de Consulta"), QStringLiteral("Guia de Consulta"), {}, QPageLayout::Portrait})
{
}

namespace {
// Its constructor runs during static initialisation, so the form is registered without any
// explicit call. The lambda only creates a form when it is invoked.
const TRegistraLayoutLote registro(TTipoGuia::tgConsulta, 10, [] { return std::make_unique<TqrGuiaConsulta>(); });
} // namespace
