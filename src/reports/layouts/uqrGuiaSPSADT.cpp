/*
 * Lays out the SP/SADT form as data: a fixed sequence of bands whose steps read the guide through
 * the cursor when they run. Bandas assembles the sequence, taking the procedure and team rows from
 * shared builders and writing out the boxes, the grid for procedures in series and the totals
 * itself. The finished list holds functions and not values, so it is built once and shared by the
 * forms constructed from it. The form class adds only the header texts, and a registration object
 * offers it for its guide type.
 */
#include "reports/layouts/uqrGuiaSPSADT.h"

#include "reports/layouts/uBandasProcedimentos.h"
#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"
#include "tiss/writers/uConversoesTISS.h"

using namespace layout;

namespace {

using P = TPassos<TCursorSPSADT>;
using G = TCursorSPSADT;
constexpr auto L = TAlinhamento::L;
constexpr auto C = TAlinhamento::C;
constexpr auto R = TAlinhamento::R;

// The cursor must already point at a guide, as nothing here tests for null. The result refers to
// the guide in the lot's list and copies nothing.
const TGuiaSPSADT &g(const G &c) { return *c.Guia; }
const TItemGuiaEquipeList &Lista(const G &c) { return c.Guia->Procedimentos; }
// Used twice below, by the header steps and by the row band, which need the same settings for the
// titles to match their columns. The function in the last place is chosen per form.
const TColunasProcedimentos kProcedimentos{36, 280, &DecimalOuVazio};
const TColunasEquipe kEquipe{48, 580, "Código / CPF"};

// Box 56 and the two rows under it: the band width less two margins, less 50.
int LarguraSerie(const TMedidas &x) { return x.LarguraBanda() - 2 * x.Margem() - 50; }

// Row r (1 or 2) of the procedures in series: the slots r, r + 2, ..., r + 8.
QString LinhaSerie(int r)
{
    // Stepping by 2 puts the odd slots 1, 3, 5, 7, 9 in row 1 and the even slots 2, 4, 6, 8, 10 in
    // row 2, so the numbers run down and then across. The limit of 10 fixes five slots a row: from
    // r = 1 the loop stops when k reaches 11. The space that ends each slot keeps it apart from
    // the next.
    QString s;
    for (int k = r; k <= 10; k += 2) s += DoisDigitos(k) + QStringLiteral(" - ___/___/______ _____________________ ");
    return s;
}

// Changes to a band through b.back() have to come before the next push_back, after which the same
// expression names another band.
std::vector<TBandaLayout<G>> Bandas()
{
    std::vector<TBandaLayout<G>> b;
    // Box 12 is placed before box 10, as the list order counts and not the caption's number. Boxes
    // 16 and 18 convert the stored council and state codes, while box 19 gives its code as stored.
    // Box 90 is a number turned into text, so zero prints as 0 and not as an empty box. Box 20 has
    // no value function because it is for a signature, and 24 to 28 are column titles alone.
    b.push_back({QStringLiteral("qrDetalhe"), TRepeticao::Detalhe, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), C, {}, [](const G &c) { return FormatarRegistroANS(g(c).RegistroANS); }),
        P::Caixa(QStringLiteral("3 - Nº Guia Principal"), C, 250, [](const G &c) { return g(c).GuiaPrincipal; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("4 - Data Autorização"), C, {}, [](const G &c) { return FormatarData(g(c).DataAutorizacao); }),
        P::Caixa(QStringLiteral("5 - Senha"), C, 230, [](const G &c) { return g(c).Senha; }),
        P::Caixa(QStringLiteral("6 - Validade Senha"), C, {}, [](const G &c) { return FormatarData(g(c).DataValidadeSenha); }),
        P::Caixa(QStringLiteral("7 - Nº Guia Operadora"), C, 250, [](const G &c) { return g(c).NumeroGuiaOperadora; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("8 - Número da Carteira"), C, 200, [](const G &c) { return g(c).Beneficiario.NumeroCarteira; }),
        P::Caixa(QStringLiteral("9 - Validade da Carteira"), C, {},
                 [](const G &c) { return FormatarData(g(c).Beneficiario.ValidadeCarteira); }),
        P::Caixa(QStringLiteral("89 - Nome Social"), L, 400, [](const G &c) { return g(c).Beneficiario.NomeSocial; }),
        P::Caixa(QStringLiteral("12 - Atendimento a RN"), C, {}, [](const G &c) { return g(c).Beneficiario.AtendimentoRN; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("10 - Nome"), L, [](const TMedidas &x) { return x.LarguraBanda() - x.Margem(); },
                 [](const G &c) { return g(c).Beneficiario.Nome; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Solicitante")), P::NovaLinha(),
        P::Caixa(QStringLiteral("13 - Código/CPF/CNPJ"), C, 180,
                 [](const G &c) { return FormatarCodigoPrestador(g(c).ContratadoSolicitante); }),
        P::Caixa(QStringLiteral("14 - Nome do Contratado"), L, 795, [](const G &c) { return g(c).ContratadoSolicitante.Nome; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("15 - Nome do Profissional Solicitante"), L, 445,
                 [](const G &c) { return g(c).ProfissionalSolicitante.Nome; }),
        P::Caixa(QStringLiteral("16 - Conselho"), C, {},
                 [](const G &c) { return Memorizado<CodigoParaSiglaConselho>(g(c).ProfissionalSolicitante.SiglaConselho); }),
        P::Caixa(QStringLiteral("17 - Número no Conselho"), C, {},
                 [](const G &c) { return g(c).ProfissionalSolicitante.NumeroConselho; }),
        P::Caixa(QStringLiteral("18 - UF"), C, {},
                 [](const G &c) { return Memorizado<CodigoIBGEParaUF>(g(c).ProfissionalSolicitante.UFConselho); }),
        P::Caixa(QStringLiteral("19 - Código CBO"), C, {}, [](const G &c) { return g(c).ProfissionalSolicitante.CBOS; }),
        P::Caixa(QStringLiteral("20 - Assinatura Solicitante"), C, 200, {}),
        P::NovaLinha(),
        P::Secao(QStringLiteral("Dados da Solicitação / Procedimentos ou Itens Assistenciais Solicitados")),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("21 - Caráter"), C, {}, [](const G &c) { return g(c).CaraterAtendimento; }),
        P::Caixa(QStringLiteral("22 - Data Solicitação"), C, {}, [](const G &c) { return FormatarData(g(c).DataSolicitacao); }),
        P::Caixa(QStringLiteral("23 - Indicação Clinica"), L, 600, [](const G &c) { return g(c).IndicacaoClinica; }, true),
        P::Caixa(QStringLiteral("90 - Cobertura Especial"), C, {},
                 [](const G &c) { return QString::number(g(c).CoberturaEspecial); }),
        P::NovaLinha(),
        P::Coluna(QStringLiteral("24 - Tabela")), P::Coluna(QStringLiteral("25 - Código")),
        P::Coluna(QStringLiteral("26 - Descrição"), 700), P::Coluna(QStringLiteral("27 - Qtde Solic.")),
        P::Coluna(QStringLiteral("28 - Qtde Autor.")),
        P::Ajustar(),
    }});
    // Meant for qrDetalhe, the one band in this list that sets it, so it has to stay ahead of the
    // next push_back.
    b.back().MenosMargem = true;

    // A spacer under the requested items' headers: the guide carries none.
    b.push_back({QStringLiteral("qrItensSolicitacao"), TRepeticao::UmaVez, {P::Ajustar()}});

    // Boxes 34, 35, 91 and 92 go through QString::number, which writes 0 for zero; boxes 32 and 33
    // pass on the stored text, which may be empty.
    b.push_back({QStringLiteral("qrExecutante"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::Secao(QStringLiteral("Dados do Executante")), P::NovaLinha(),
        P::Caixa(QStringLiteral("29 - Código na Operadora"), C, 180,
                 [](const G &c) { return FormatarCodigoPrestador(g(c).Executante); }),
        P::Caixa(QStringLiteral("30 - Nome do Contratado"), L, 690, [](const G &c) { return g(c).Executante.Nome; }),
        P::Caixa(QStringLiteral("31 - CNES"), C, 100, [](const G &c) { return g(c).Executante.CNES; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Atendimento")), P::NovaLinha(),
        P::Caixa(QStringLiteral("32 - Tipo de Atendimento"), C, {}, [](const G &c) { return g(c).TipoAtendimento; }),
        P::Caixa(QStringLiteral("33 - Indicação Acidente"), C, {}, [](const G &c) { return g(c).IndicacaoAcidente; }),
        P::Caixa(QStringLiteral("34 - Tipo de Consulta"), C, {}, [](const G &c) { return QString::number(g(c).TipoConsulta); }),
        P::Caixa(QStringLiteral("35 - Motivo Encerramento"), C, {},
                 [](const G &c) { return QString::number(g(c).MotivoEncerramento); }),
        P::Caixa(QStringLiteral("91 - Regime Atendimento"), C, {},
                 [](const G &c) { return QString::number(g(c).RegimeAtendimento); }),
        P::Caixa(QStringLiteral("92 - Saúde Ocupacional"), C, {},
                 [](const G &c) { return QString::number(g(c).SaudeOcupacional); }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados da Execução / Procedimentos e Exames Realizados")), P::NovaLinha(),
    }});
    // The procedure titles come from a shared builder and so are added after the literal.
    // P::Ajustar closes the band and must follow them, not stand in the literal above.
    CabecalhosProcedimentos(b.back().Passos, kProcedimentos);
    b.back().Passos.push_back(P::Ajustar());

    // &Lista tells the shared band where to find its items in a cursor; the team band further down
    // is given the same function.
    b.push_back(BandaProcedimentos<G>(kProcedimentos, &Lista));

    b.push_back({QStringLiteral("qrEquipeMedica"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::Secao(QStringLiteral("Identificação do(s) Profissional(is) Execuntante(s)")), P::NovaLinha(),
    }});
    CabecalhosEquipe(b.back().Passos, kEquipe);
    b.back().Passos.push_back(P::Ajustar());

    b.push_back(BandaEquipe<G>(kEquipe, &Lista));

    // With a band of 1000 and margins of 5, LarguraSerie gives 1000 - 10 - 50 = 940. This caption,
    // the slot rows and the memo of box 58 all take it, so a change there resizes the three
    // together. It is passed as a function because the list is built without any layout to
    // measure.
    b.push_back({QStringLiteral("qrProcedimentosSequenciais"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Coluna(QStringLiteral("56 - Data de Realizacao de Procedimentos em Série  "
                                 "57 - Assinatura do Beneficiário ou Responsável."),
                  LarguraSerie, L),
        P::Ajustar(),
    }});

    // Always two rows of five numbered slots, whatever the guide holds.
    b.push_back({QStringLiteral("qrItensProcedimentosSequenciais"), TRepeticao::Lista, {
        P::Reiniciar(),
        P::Campo(QStringLiteral("56 - "), L, LarguraSerie, [](const G &c) { return LinhaSerie(c.Linha + 1); }),
        P::Ajustar(),
    }});
    // The count ignores the guide. The text step adds 1 to c.Linha, so rows 0 and 1 become rows 1
    // and 2 of LinhaSerie; a third row would print slots 3, 5, 7 and 9 again.
    b.back().Linhas = [](const G &) { return 2; };
    // Has nothing to fetch, since the text of a row depends on c.Linha alone.
    b.back().Linha = [](G &, int) {};

    b.push_back({QStringLiteral("qrObservacao"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Memo(QStringLiteral("58 - Observacao"), L, LarguraSerie, [](const G &c) { return g(c).Observacao; }),
        P::Ajustar(),
    }});

    // Seven boxes of an eighth each: a band of 1000 gives 125 a box and 875 in all, leaving 125
    // for the gaps. This form has no box for Diarias.
    const auto w8 = [](const TMedidas &x) { return qRound(x.LarguraBanda() / 8.0); };
    // Three signature boxes to a row: 1000 / 3.21 rounds to 312, so they take 936 and leave 64 for
    // the gaps.
    const auto w3 = [](const TMedidas &x) { return qRound(x.LarguraBanda() / 3.21); };
    // The totals the guide states, else the sums of its items.
    const auto total = [](Currency TValoresGuia::*campo) {
        // The member pointer is captured by value, as this lambda lives on in the static list
        // after Bandas has returned. The totals are read when a box is filled, from the guide then
        // in the cursor.
        return [campo](const G &c) {
            return FormatarValor(ValoresDaGuia(g(c).Totais, g(c).Procedimentos, g(c).Despesas).*campo);
        };
    };
    // Boxes 66 to 68 are for signatures and pass no value function.
    b.push_back({QStringLiteral("qrTotais"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("59 - Total Procedimentos (R$)"), C, w8, total(&TValoresGuia::Procedimentos)),
        P::Caixa(QStringLiteral("60 - Total Taxas e Aluguéis (R$)"), C, w8, total(&TValoresGuia::TaxasAlugueis)),
        P::Caixa(QStringLiteral("61 - Total Materiais (R$)"), C, w8, total(&TValoresGuia::Materiais)),
        P::Caixa(QStringLiteral("62 - Total OPME (R$)"), C, w8, total(&TValoresGuia::OPME)),
        P::Caixa(QStringLiteral("63 - Total Medicamentos (R$)"), C, w8, total(&TValoresGuia::Medicamentos)),
        P::Caixa(QStringLiteral("64 - Total Gases Medicinais (R$)"), C, w8, total(&TValoresGuia::GasesMedicinais)),
        P::Caixa(QStringLiteral("65 - Total Geral (R$)"), C, w8, total(&TValoresGuia::Geral)),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("66 - Assinatura do Responsável pela Autorização"), C, w3, {}),
        P::Caixa(QStringLiteral("67 - Assinatura do Beneficiário ou Responsável"), C, w3, {}),
        P::Caixa(QStringLiteral("68 - Assinatura do Contratado"), C, w3, {}),
        P::Ajustar(),
    }});
    return b;
}

} // namespace

const std::vector<TBandaLayout<TCursorSPSADT>> &BandasGuiaSPSADT()
{
    // Waiting for the first call also lets the constants that Bandas uses be set first, provided
    // no static initializer in another file calls this function.
    static const std::vector<TBandaLayout<TCursorSPSADT>> bandas = Bandas();
    return bandas;
}

// The short text becomes the report title and the long one the caption printed on the page; no
// fixed lines follow it.
TqrGuiaSPSADT::TqrGuiaSPSADT()
    : TqrLayoutGuias(BandasGuiaSPSADT(), {QStringLiteral("Guia SPSADT"), QStringLiteral("Guia de Serviço Profissional / Serviço Auxiliar de Diagnóstico e Terapia - SP/SADT"), {}, QPageLayout::Landscape})
{
}

namespace {
// Stores a way to make the form and not a form, so no layout is built at start-up.
const TRegistraLayoutLote registro(TTipoGuia::tgSPSADT, 10, [] { return std::make_unique<TqrGuiaSPSADT>(); });
} // namespace
