#include "reports/layouts/uqrAnexoOutrasDespesas.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"
#include "tiss/writers/uConversoesTISS.h"

using namespace layout;

namespace {

using P = TPassos<TCursorDespesas>;
using D = TCursorDespesas;
constexpr auto L = TAlinhamento::L;
constexpr auto C = TAlinhamento::C;
constexpr auto R = TAlinhamento::R;

const TItemDespesa &d(const D &c) { return *c.Despesa; }

std::vector<TBandaLayout<D>> Bandas()
{
    std::vector<TBandaLayout<D>> b;
    b.push_back({QStringLiteral("qrDetalhe"), TRepeticao::Detalhe, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), C, {}, [](const D &c) { return FormatarRegistroANS(c.RegistroANS); }),
        P::Caixa(QStringLiteral("2 - Número da Guia Referenciada"), C, 250, [](const D &c) { return c.NumeroGuia; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Contratado")), P::NovaLinha(),
        P::Caixa(QStringLiteral("3 - Código na Operadora"), C, 180,
                 [](const D &c) { return FormatarCodigoPrestador(*c.Contratado); }),
        P::Caixa(QStringLiteral("4 - Nome do Contratado"), L, 690, [](const D &c) { return c.Contratado->Nome; }),
        P::Caixa(QStringLiteral("5 - Código CNES"), C, 100, [](const D &c) { return c.Contratado->CNES; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Despesas Realizadas")), P::NovaLinha(),
        P::Coluna(QStringLiteral("#"), 20), P::Coluna(QStringLiteral("6 - Cód.")), P::Coluna(QStringLiteral("7 - Data"), 100),
        P::Coluna(QStringLiteral("8 - Hora Inicial")), P::Coluna(QStringLiteral("9 - Hora Final")),
        P::Coluna(QStringLiteral("10 - Tabela")), P::Coluna(QStringLiteral("11 - Código do Item"), 190),
        P::Coluna(QStringLiteral("12 - Quantidade")), P::Coluna(QStringLiteral("13 - Unidade"), {}, L),
        P::Coluna(QStringLiteral("14 - Fator Acr/Red.")), P::Coluna(QStringLiteral("15 - Valor Unitário (R$)")),
        P::Coluna(QStringLiteral("16 - Valor Total (R$)"), {}, R),
        P::NovaLinha(),
        P::Coluna(QStringLiteral("17 - Registro ANVISA"), 200, L),
        P::Coluna(QStringLiteral("18 - Referência Fabricante"), 572, L),
        P::Coluna(QStringLiteral("19 - Nº Autorização Funcionamento"), 200, L),
        P::NovaLinha(),
        P::Coluna(QStringLiteral("20 - Descrição"), 979, L),
        P::Ajustar(),
    }});

    b.push_back({QStringLiteral("qrItensExecucao"), TRepeticao::Lista, {
        P::Reiniciar(),
        P::Campo(QStringLiteral("_-"), C, 20, [](const D &c) { return DoisDigitos(c.Linha + 1); }),
        P::Campo(QStringLiteral("6 - Cód."), C, {}, [](const D &c) { return DoisDigitos(d(c).Codigo); }),
        P::Campo(QStringLiteral("7 - Data"), C, 100, [](const D &c) { return FormatarData(d(c).DataExecucao); }),
        P::Campo(QStringLiteral("8 - Hora Inicial"), C, {}, [](const D &c) { return Hora(d(c).HoraIni); }),
        P::Campo(QStringLiteral("9 - Hora Final"), C, {}, [](const D &c) { return Hora(d(c).HoraFim); }),
        P::Campo(QStringLiteral("10 - Tabela"), C, {}, [](const D &c) { return DoisDigitos(d(c).Procedimento.Tabela); }),
        P::Campo(QStringLiteral("11 - Código do Item"), L, 190, [](const D &c) { return d(c).Procedimento.Codigo; }),
        P::Campo(QStringLiteral("12 - Quantidade"), C, {}, [](const D &c) { return Decimal(d(c).QuantidadeExecutada); }),
        P::Campo(QStringLiteral("13 - Unidade"), C, {}, [](const D &c) { return Memorizado<UnidadeMedidaSigla>(d(c).UnidadeMedida); }),
        P::Campo(QStringLiteral("14 - Fator Acr/Red."), R, {}, [](const D &c) { return FormatarValor(d(c).ReducaoAcrescimo); }),
        P::Campo(QStringLiteral("15 - Valor Unitário (R$)"), R, {},
                 [](const D &c) { return FormatarValor(d(c).ValorUnitario); }),
        P::Campo(QStringLiteral("16 - Valor Total (R$)"), R, {}, [](const D &c) { return FormatarValor(d(c).ValorTotal); }),
        P::NovaLinha(),
        P::Campo(QStringLiteral("17 - Registro ANVISA"), L, 200, [](const D &c) { return d(c).RegistroANVISA; }),
        P::Campo(QStringLiteral("18 - Referência Fabricante"), L, 572, [](const D &c) { return d(c).CodigoFabricante; }),
        P::Campo(QStringLiteral("19 - Nº Autorização Funcionamento"), L, 200,
                 [](const D &c) { return d(c).AutorizacaoFuncionamento; }),
        P::NovaLinha(),
        P::Campo(QStringLiteral("20 - Descrição"), L, 979, [](const D &c) { return d(c).Procedimento.Descricao; }),
        P::Ajustar(),
    }});
    b.back().Linhas = [](const D &c) { return c.Despesas->Count(); };
    b.back().Linha = [](D &c, int n) { c.Despesa = (*c.Despesas)[n]; };

    const auto w8 = [](const TMedidas &x) { return x.LarguraBanda() / 8; };
    const auto total = [](Currency (TItemDespesaList::*t)() const) {
        return [t](const D &c) { return FormatarValor((c.Despesas->*t)()); };
    };
    b.push_back({QStringLiteral("qrTotais"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("21 - Total Gases Medicinais (R$)"), C, w8, total(&TItemDespesaList::TotalGasesMedicinais)),
        P::Caixa(QStringLiteral("22 - Total Medicamentos (R$)"), C, w8, total(&TItemDespesaList::TotalMedicamentos)),
        P::Caixa(QStringLiteral("23 - Total Materiais (R$)"), C, w8, total(&TItemDespesaList::TotalMateriais)),
        P::Caixa(QStringLiteral("24 - Total OPME (R$)"), C, w8, total(&TItemDespesaList::TotalOPME)),
        P::Caixa(QStringLiteral("25 - Total Taxas e Aluguéis (R$)"), C, w8, total(&TItemDespesaList::TotalTaxasAlugueis)),
        P::Caixa(QStringLiteral("26 - Total Diárias (R$)"), C, w8, total(&TItemDespesaList::TotalDiarias)),
        P::Caixa(QStringLiteral("27 - Total Geral (R$)"), C, w8, total(&TItemDespesaList::TotalGeral)),
        P::Ajustar(),
    }});
    return b;
}

} // namespace

const std::vector<TBandaLayout<TCursorDespesas>> &BandasAnexoOutrasDespesas()
{
    static const std::vector<TBandaLayout<TCursorDespesas>> bandas = Bandas();
    return bandas;
}

namespace {
const layout::TCabecalhoLayout kCabecalho{QStringLiteral("Anexo de Outras Despesas"),
                                          QStringLiteral("ANEXO DE OUTRAS DESPESAS"),
                                          {QStringLiteral("(para Guia de SP/SADT e Resumo de Internação)")}};
} // namespace

TqrAnexoOutrasDespesas::TqrAnexoOutrasDespesas() : TqrLayoutDeclarado(BandasAnexoOutrasDespesas())
{
    PreparaPagina(*this, kCabecalho);
    // One guide's block follows another's on the same page.
    qrDetalhe->ForceNewPage = false;
}

int TqrAnexoOutrasDespesas::CountDespesas() const
{
    int n = 0;
    for (const TCursorDespesas &c : RegistrosImpressos()) n += c.Despesas->Count();
    return n;
}

// The annex has no box 2 in its header: its guide number is box 2 of the detail.
void TqrAnexoOutrasDespesas::BuildCabecalho() { ConstroiCabecalho(*this, kCabecalho, false); }

namespace {
const TRegistraLayoutLote registroSP(TTipoGuia::tgSPSADT, 20, [] { return std::make_unique<TqrAnexoOutrasDespesasSPSADT>(); });
const TRegistraLayoutLote registroRI(TTipoGuia::tgResumoInternacao, 20,
                                     [] { return std::make_unique<TqrAnexoOutrasDespesasResumoInternacao>(); });
} // namespace
