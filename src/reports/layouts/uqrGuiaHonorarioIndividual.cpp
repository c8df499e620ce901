/*
 * Describes the honorário individual guide as bands of steps that read the cursor's current guide.
 * Two bands hold captions and column headers, and each is followed by a band of rows made by the
 * shared helpers BandaProcedimentos and BandaEquipe. Both row bands draw on the same list of
 * procedures, once for the procedures and once for the team. The constructor hands the finished
 * list to TqrLayoutGuias, and a static object registers the form for its guide type.
 */
#include "reports/layouts/uqrGuiaHonorarioIndividual.h"

#include "reports/layouts/uBandasProcedimentos.h"
#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"
#include "tiss/writers/uConversoesTISS.h"

using namespace layout;

namespace {

using P = TPassos<TCursorHonorario>;
using G = TCursorHonorario;
constexpr auto L = TAlinhamento::L;
constexpr auto C = TAlinhamento::C;
constexpr auto R = TAlinhamento::R;

const TGuiaHonorarioIndividual &g(const G &c) { return *c.Guia; }
// Given by address to both row bands, so a change of source here moves the procedures and the team
// together.
const TItemGuiaEquipeList &Lista(const G &c) { return c.Guia->ProcedimentosRealizados; }
// Used for the column headers and again for the rows; keeping the settings in one constant stops
// the two from drifting apart. The same holds for kEquipe.
const TColunasProcedimentos kProcedimentos{17, 305, &Numero4};
const TColunasEquipe kEquipe{29, 600, "Código / CPF"};

// Width of the memo of box 37: the band less two margins and less 180 kept for box 38, which
// follows on the same line. A band of 1000 with a margin of 4 gives 1000 - 8 - 180 = 812.
int Memo37(const TMedidas &x) { return x.LarguraBanda() - 2 * x.Margem() - 180; }

std::vector<TBandaLayout<G>> Bandas()
{
    // Width of boxes 3, 4 and 5, which share what box 1 leaves of the first row. Dividing by 3.15
    // and not 3 keeps a little back for the gaps: a band of 1000 and a box 1 of 145 give 855 /
    // 3.15, rounded to 271, so the three take 813 of 855. It measures Campo1, so box 1 has to come
    // first.
    const auto a = [](const TMedidas &x) {
        return qRound((x.LarguraBanda() - x.LarguraValor(QStringLiteral("Campo1"))) / 3.15);
    };
    std::vector<TBandaLayout<G>> b;
    // This band ends on an open row and has no Ajustar yet, because the column headers are still
    // to be appended to it.
    b.push_back({QStringLiteral("qrDetalhe"), TRepeticao::Detalhe, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), C, {}, [](const G &c) { return FormatarRegistroANS(g(c).RegistroANS); }),
        P::Caixa(QStringLiteral("3 - Nº Guia Solicitação"), C, a, [](const G &c) { return g(c).GuiaSolicInternacao; }),
        P::Caixa(QStringLiteral("4 - Senha"), C, a, [](const G &c) { return g(c).Senha; }),
        P::Caixa(QStringLiteral("5 - Nº Guia Operadora"), C, a, [](const G &c) { return g(c).NumeroGuiaOperadora; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("6 - Número da Carteira"), C, 200, [](const G &c) { return g(c).Beneficiario.NumeroCarteira; }),
        P::Caixa(QStringLiteral("41 - Nome Social"), L, 600, [](const G &c) { return g(c).Beneficiario.NomeSocial; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("8 - Atendimento a RN"), C, {}, [](const G &c) { return g(c).Beneficiario.AtendimentoRN; }),
        P::Caixa(QStringLiteral("7 - Nome"), L, 600, [](const G &c) { return g(c).Beneficiario.Nome; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Contratado (onde foi executado o procedimento)")), P::NovaLinha(),
        P::Caixa(QStringLiteral("9 - Código na Operadora"), C, 180,
                 [](const G &c) { return FormatarCodigoPrestador(g(c).LocalContratado); }),
        P::Caixa(QStringLiteral("10 - Nome do Contratado"), L, 730, [](const G &c) { return g(c).LocalContratado.Nome; }),
        P::Caixa(QStringLiteral("11 - CNES"), C, 100, [](const G &c) { return g(c).LocalContratado.CNES; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Contratado Executante")), P::NovaLinha(),
        P::Caixa(QStringLiteral("12 - Código na Operadora"), C, 180,
                 [](const G &c) { return FormatarCodigoPrestador(g(c).ContratadoExecutante); }),
        P::Caixa(QStringLiteral("13 - Nome do Contratado"), L, 730, [](const G &c) { return g(c).ContratadoExecutante.Nome; }),
        P::Caixa(QStringLiteral("14 - CNES"), C, 100, [](const G &c) { return g(c).ContratadoExecutante.CNES; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados da Internação")), P::NovaLinha(),
        P::Caixa(QStringLiteral("15 - Data Início do Faturamento"), C, {},
                 [](const G &c) { return FormatarData(g(c).DataIniFaturamento); }),
        P::Caixa(QStringLiteral("16 - Data Final Faturamento"), C, {},
                 [](const G &c) { return FormatarData(g(c).DataFimFaturamento); }),
        P::NovaLinha(), P::Secao(QStringLiteral("Procedimentos Realizados")), P::NovaLinha(),
    }});
    // Appends to the band pushed last, so it must run before the next push_back. Ajustar goes in
    // after the headers to keep it the last step, as in the other bands.
    CabecalhosProcedimentos(b.back().Passos, kProcedimentos);
    b.back().Passos.push_back(P::Ajustar());

    b.push_back(BandaProcedimentos<G>(kProcedimentos, &Lista));

    // Same pattern as the first band: title row, then the team's column headers through b.back(),
    // then Ajustar.
    b.push_back({QStringLiteral("qrEquipeMedica"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(),
        P::Secao(QStringLiteral("Identificação do(s) Profissional(is) Execuntante(s)")), P::NovaLinha(),
    }});
    CabecalhosEquipe(b.back().Passos, kEquipe);
    b.back().Passos.push_back(P::Ajustar());

    // Comes right after the band with its headers, since the bands are listed in print order.
    b.push_back(BandaEquipe<G>(kEquipe, &Lista));

    // The total in box 38 comes from the guide's own ValorTotalHonorarios and is not added up from
    // the printed rows.
    b.push_back({QStringLiteral("qrObservacao"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("37 - Observacao"), L, Memo37, [](const G &c) { return g(c).Observacao; }),
        P::Caixa(QStringLiteral("38 - Valor total dos Honorarios"), C, {},
                 [](const G &c) { return FormatarValor(g(c).ValorTotalHonorarios()); }),
        P::Ajustar(),
    }});

    b.push_back({QStringLiteral("qrAssinaturas"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("39 - Data Emissão"), C, {}, [](const G &c) { return FormatarData(g(c).DataEmissaoGuia); }),
        P::Caixa(QStringLiteral("40 - Assinatura do Profissional Executante"), C,
                 [](const TMedidas &x) {
                     // Box 40 fills what box 39 leaves under the memo. With a memo of 812, a box
                     // 39 of 100 and a margin of 4 it gets 812 - 100 - 12 = 700. Renumbering box
                     // 37 or 39 would break these lookups by name.
                     return x.LarguraValor(QStringLiteral("Campo37")) - x.LarguraValor(QStringLiteral("Campo39")) -
                            3 * x.Margem();
                 },
                 {}),
        P::Ajustar(),
    }});
    return b;
}

} // namespace

const std::vector<TBandaLayout<TCursorHonorario>> &BandasGuiaHonorarioIndividual()
{
    // One list for the whole run, built on first use; the steps hold no guide, so sharing it
    // between forms mixes no data.
    static const std::vector<TBandaLayout<TCursorHonorario>> bandas = Bandas();
    return bandas;
}

// Landscape, unlike the consulta form, and with one extra header line under the caption.
TqrGuiaHonorarioIndividual::TqrGuiaHonorarioIndividual()
    : TqrLayoutGuias(BandasGuiaHonorarioIndividual(), {QStringLiteral("Guia de Honorários Individual"), QStringLiteral("Guia de Honorários"), {QStringLiteral("(Somente para pacientes internados)")}, QPageLayout::Landscape})
{
}

namespace {
// Registered during static initialisation; a form is only built when the lambda is called.
const TRegistraLayoutLote registro(TTipoGuia::tgHonorarioIndividual, 10, [] { return std::make_unique<TqrGuiaHonorarioIndividual>(); });
} // namespace
