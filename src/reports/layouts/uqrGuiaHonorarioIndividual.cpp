#include "reports/layouts/uqrGuiaHonorarioIndividual.h"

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
const TItemGuiaEquipe &i(const G &c) { return *c.Item; }
const TPrestadorServico &m(const G &c) { return c.Membro->Profissional; }

int Memo37(const TMedidas &x) { return x.LarguraBanda() - 2 * x.Margem() - 180; }

std::vector<TBandaLayout<G>> Bandas()
{
    const auto a = [](const TMedidas &x) {
        return qRound((x.LarguraBanda() - x.LarguraValor(QStringLiteral("Campo1"))) / 3.15);
    };
    std::vector<TBandaLayout<G>> b;
    b.push_back({QStringLiteral("qrDetalhe"), TRepeticao::Detalhe, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), C, {}, [](const G &c) { return QString::number(g(c).RegistroANS); }),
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
        P::Coluna(QStringLiteral("17 - Data"), 65), P::Coluna(QStringLiteral("18 - H. Inicial")),
        P::Coluna(QStringLiteral("19 - H. Final")), P::Coluna(QStringLiteral("20 - Tabela")),
        P::Coluna(QStringLiteral("21 - Codigo    ")), P::Coluna(QStringLiteral("22 - Descricao"), 305),
        P::Coluna(QStringLiteral("23 - Qtde")), P::Coluna(QStringLiteral("24 - Via")), P::Coluna(QStringLiteral("25 - Téc.")),
        P::Coluna(QStringLiteral("26 - Fator Red/Acres.")), P::Coluna(QStringLiteral("27 - Valor Unitário")),
        P::Coluna(QStringLiteral("28 - Valor Total")),
        P::Ajustar(),
    }});

    b.push_back({QStringLiteral("qrItensExecucao"), TRepeticao::Lista, {
        P::Reiniciar(),
        P::Campo(QStringLiteral("17 - Data"), L, 65,
                 [](const G &c) { return DoisDigitos(c.Linha + 1) + u' ' + FormatarData(i(c).DataExecucao); }),
        P::Campo(QStringLiteral("18 - H. Inicial"), C, {}, [](const G &c) { return Hora(i(c).HoraIni); }),
        P::Campo(QStringLiteral("19 - H. Final"), C, {}, [](const G &c) { return Hora(i(c).HoraFim); }),
        P::Campo(QStringLiteral("20 - Tabela"), C, {}, [](const G &c) { return QString::number(i(c).Procedimento.Tabela); }),
        P::Campo(QStringLiteral("21 - Codigo    "), C, {}, [](const G &c) { return i(c).Procedimento.Codigo; }),
        P::Campo(QStringLiteral("22 - Descricao"), L, 305, [](const G &c) { return i(c).Procedimento.Descricao; }),
        P::Campo(QStringLiteral("23 - Qtde"), C, {}, [](const G &c) { return Numero4(i(c).QuantidadeExecutada); }),
        P::Campo(QStringLiteral("24 - Via"), C, {}, [](const G &c) { return i(c).ViaAcesso; }),
        P::Campo(QStringLiteral("25 - Téc."), C, {}, [](const G &c) { return i(c).TecnicaUtilizada; }),
        P::Campo(QStringLiteral("26 - Fator Red/Acres."), R, {}, [](const G &c) { return Numero4(i(c).ReducaoAcrescimo); }),
        P::Campo(QStringLiteral("27 - Valor Unitário"), R, {}, [](const G &c) { return Numero4(i(c).ValorUnitario); }),
        P::Campo(QStringLiteral("28 - Valor Total"), R, {}, [](const G &c) { return Numero4(i(c).ValorTotal); }),
        P::Ajustar(),
    }});
    b.back().Linhas = [](const G &c) { return g(c).ProcedimentosRealizados.Count(); };
    b.back().Linha = [](G &c, int n) { c.Item = g(c).ProcedimentosRealizados[n]; };
    b.back().MenosMargem = true;

    b.push_back({QStringLiteral("qrEquipeMedica"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(),
        P::Secao(QStringLiteral("Identificação do(s) Profissional(is) Execuntante(s)")), P::NovaLinha(),
        P::Coluna(QStringLiteral("29 - Seq.")), P::Coluna(QStringLiteral("30 - Grau Part.")),
        P::Coluna(QStringLiteral("31 - Código / CPF")), P::Coluna(QStringLiteral("32 - Nome Profissional"), 600),
        P::Coluna(QStringLiteral("33 - Conselho")), P::Coluna(QStringLiteral("34 - Número")),
        P::Coluna(QStringLiteral("35 - UF")), P::Coluna(QStringLiteral("36 - CBO")),
        P::Ajustar(),
    }});

    b.push_back({QStringLiteral("qrMembrosEquipe"), TRepeticao::Lista, {
        P::Reiniciar(),
        P::Campo(QStringLiteral("29 - Seq."), C, {}, [](const G &c) { return QString::number(c.Linha + 1); }),
        P::Campo(QStringLiteral("30 - Grau Part."), C, {}, [](const G &c) { return c.Membro->GrauParticipacao; }),
        P::Campo(QStringLiteral("31 - Código / CPF"), L, {}, [](const G &c) { return FormatarCodigoPrestador(m(c)); }),
        P::Campo(QStringLiteral("32 - Nome Profissional"), L, 600, [](const G &c) { return m(c).Nome; }),
        P::Campo(QStringLiteral("33 - Conselho"), C, {}, [](const G &c) { return CodigoParaSiglaConselho(m(c).SiglaConselho); }),
        P::Campo(QStringLiteral("34 - Número"), C, {}, [](const G &c) { return m(c).NumeroConselho; }),
        P::Campo(QStringLiteral("35 - UF"), C, {}, [](const G &c) { return CodigoIBGEParaUF(m(c).UFConselho); }),
        P::Campo(QStringLiteral("36 - CBO"), C, {}, [](const G &c) { return m(c).CBOS; }),
        P::Ajustar(),
    }});
    b.back().Linhas = [](const G &c) { return ContarEquipe(g(c).ProcedimentosRealizados); };
    b.back().Linha = [](G &c, int n) { c.Membro = MembroDaEquipe(g(c).ProcedimentosRealizados, n); };
    b.back().MenosMargem = true;

    b.push_back({QStringLiteral("qrObservacao"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("37 - Observacao"), L, Memo37, [](const G &c) { return g(c).Observacao; }),
        P::Caixa(QStringLiteral("38 - Valor total dos Honorarios"), C, {},
                 [](const G &c) { return Numero4(g(c).ProcedimentosRealizados.TotalGeral()); }),
        P::Ajustar(),
    }});

    b.push_back({QStringLiteral("qrAssinaturas"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("39 - Data Emissão"), C, {}, [](const G &c) { return FormatarData(g(c).DataEmissaoGuia); }),
        P::Caixa(QStringLiteral("40 - Assinatura do Profissional Executante"), C,
                 [](const TMedidas &x) {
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
    static const std::vector<TBandaLayout<TCursorHonorario>> bandas = Bandas();
    return bandas;
}

TqrGuiaHonorarioIndividual::TqrGuiaHonorarioIndividual()
    : TqrLayoutGuias(BandasGuiaHonorarioIndividual(), {QStringLiteral("Guia de Honorários Individual"), QStringLiteral("Guia de Honorários"), {QStringLiteral("(Somente para pacientes internados)")}, QPageLayout::Landscape})
{
}

namespace {
const TRegistraLayoutLote registro(TTipoGuia::tgHonorarioIndividual, 10, [] { return std::make_unique<TqrGuiaHonorarioIndividual>(); });
} // namespace
