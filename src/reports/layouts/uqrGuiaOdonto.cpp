/*
 * Describes the dental treatment guide as bands of steps: the guide's data with the column headers
 * of the treatment plan, one row for each procedure, the totals with the patient's declaration,
 * the observation and the signatures. Steps read the cursor, whose Guia serves all bands, while
 * its Item is set row by row by the list band alone. BandasGuiaOdonto builds the bands once and
 * the constructor passes them to TqrLayoutGuias for printing. A static object registers the form
 * for its guide type.
 */
#include "reports/layouts/uqrGuiaOdonto.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"

using namespace layout;

namespace {

using P = TPassos<TCursorOdonto>;
using G = TCursorOdonto;
constexpr auto L = TAlinhamento::L;
constexpr auto C = TAlinhamento::C;
constexpr auto R = TAlinhamento::R;

const TGuiaOdonto &g(const G &c) { return *c.Guia; }
// Shortcut to the dental beneficiary, which has fields of its own such as Plano, Empresa and
// Titular.
const TBeneficiarioOdonto &b(const G &c) { return c.Guia->BeneficiarioOdonto; }
// Valid only in the steps of qrItensExecucao, because c.Item is set by that band's Linha function.
// A step of another band that used it would read a missing item or one left over from an earlier
// row.
const TItemGuiaOdonto &i(const G &c) { return *c.Item; }

// The pieces are joined by the compiler with nothing between them, so each one but the last must
// keep its trailing space. The string is set up during static initialisation, so BandasGuiaOdonto
// should not be called from a static initialiser in another source file: the declaration could
// still be empty then and would stay so in the cached list.
const QString kDeclaracao = QStringLiteral(
    "Declaro, que após ter sido devidamente esclarecido sobre os propósitos, riscos, custos e alternativas de "
    "tratamento, conforme acima apresentados, aceito e autorizo a execução do tratamento, comprometendo-me a cumprir "
    "as orientações do profissional assistente e arcar com os custos previstos em contrato. Declaro, ainda, que o(s) "
    "procedimento(s) descrito(s) acima, e por mim assinado(s), foi/foram realizado(s) com meu consentimento e de forma "
    "satisfatória. Autorizo a Operadora a pagar em meu nome e por minha conta, ao profissional  contratado que assina "
    "esse documento, os valores referentes ao tratamento realizado, comprometendo-me a arcar com os custos conforme "
    "previsto em contrato.");

std::vector<TBandaLayout<G>> Bandas()
{
    // A sixth of the band after taking off six margins, for the rows of six boxes here and in
    // qrTotais. A band of 1044 with a margin of 4 gives (1044 - 24) / 6 = 170.
    const auto c6 = [](const TMedidas &x) { return qRound((x.LarguraBanda() - 6 * x.Margem()) / 6.0); };
    // Named bs because b is the beneficiary function above, and a local of that name would hide it
    // from the lambdas.
    std::vector<TBandaLayout<G>> bs;
    // The last row holds the column headers of the procedure rows. Their captions are repeated in
    // qrItensExecucao, and so are the explicit widths, 30 for the row number and 250 for the
    // description; change a column in both places or the rows will no longer stand under their
    // headers.
    bs.push_back({QStringLiteral("qrDetalhe"), TRepeticao::Detalhe, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), C, c6, [](const G &c) { return FormatarRegistroANS(g(c).RegistroANS); }),
        P::Caixa(QStringLiteral("3 - Nº Guia Principal"), C, c6, [](const G &c) { return g(c).NumeroGuiaPrincipal; }),
        P::Caixa(QStringLiteral("4 - Data Autorização"), C, c6, [](const G &c) { return FormatarData(g(c).DataAutorizacao); }),
        P::Caixa(QStringLiteral("5 - Senha"), C, c6, [](const G &c) { return g(c).Senha; }),
        P::Caixa(QStringLiteral("6 - Data Validade Senha"), C, c6,
                 [](const G &c) { return FormatarData(g(c).DataValidadeSenha); }),
        P::Caixa(QStringLiteral("7 - Nº Guia Operadora"), C, c6, [](const G &c) { return g(c).NumeroGuiaOperadora; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("8 - Número da Carteira"), C, 250, [](const G &c) { return b(c).NumeroCarteira; }),
        P::Caixa(QStringLiteral("9 - Plano"), C, 200, [](const G &c) { return b(c).Plano; }),
        P::Caixa(QStringLiteral("10 - Empresa"), C, 345, [](const G &c) { return b(c).Empresa; }),
        P::Caixa(QStringLiteral("11 - Data Validade"), C, {}, [](const G &c) { return FormatarData(b(c).ValidadeCarteira); }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("57 - Nome Social"), L, 450, [](const G &c) { return b(c).NomeSocial; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("13 - Nome"), L, 450, [](const G &c) { return b(c).Nome; }),
        P::Caixa(QStringLiteral("14 - Telefone"), C, 123, [](const G &c) { return b(c).Telefone; }),
        P::Caixa(QStringLiteral("15 - Nome do titular do plano"), L, 350, [](const G &c) { return b(c).Titular; }),
        P::Caixa(QStringLiteral("16 - Atendimento a RN"), C, {}, [](const G &c) { return b(c).AtendimentoRN; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Contratado Responsável pelo Tratamento")), P::NovaLinha(),
        P::Caixa(QStringLiteral("17 - Nome do Profissional"), L, 800, [](const G &c) { return g(c).ProfissionalExecutante.Nome; }),
        P::Caixa(QStringLiteral("18 - Número no CRO"), C, {},
                 [](const G &c) { return g(c).ProfissionalExecutante.NumeroConselho; }),
        P::Caixa(QStringLiteral("19 - UF"), C, {}, [](const G &c) { return g(c).ProfissionalExecutante.UFConselho; }),
        P::Caixa(QStringLiteral("20 - Código CBO"), C, 88, [](const G &c) { return g(c).ProfissionalExecutante.CBOS; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("21 - Código na Operadora"), C, 100,
                 [](const G &c) { return FormatarCodigoPrestador(g(c).Executante); }),
        P::Caixa(QStringLiteral("22 - Nome do Contratado Executante"), L, 672, [](const G &c) { return g(c).Executante.Nome; }),
        P::Caixa(QStringLiteral("23 - Número no CRO"), C, {}, [](const G &c) { return g(c).Executante.NumeroConselho; }),
        P::Caixa(QStringLiteral("24 - UF"), C, {}, [](const G &c) { return g(c).Executante.UFConselho; }),
        P::Caixa(QStringLiteral("25 - Código CNES"), C, {}, [](const G &c) { return g(c).Executante.CNES; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("26 - Nome do Profissional Solicitante"), L, 800,
                 [](const G &c) { return g(c).ProfissionalSolicitante.Nome; }),
        P::Caixa(QStringLiteral("27 - Número no CRO"), C, {},
                 [](const G &c) { return g(c).ProfissionalSolicitante.NumeroConselho; }),
        P::Caixa(QStringLiteral("28 - UF"), C, {}, [](const G &c) { return g(c).ProfissionalSolicitante.UFConselho; }),
        P::Caixa(QStringLiteral("29 - Código CBO"), C, 88, [](const G &c) { return g(c).ProfissionalSolicitante.CBOS; }),
        P::NovaLinha(),
        P::Secao(QStringLiteral("Plano de Tratamento / Procedimentos Solicitados / Procedimentos Executados")),
        P::NovaLinha(),
        P::Coluna(QStringLiteral("##"), 30), P::Coluna(QStringLiteral("30 - Tabela")), P::Coluna(QStringLiteral("31 - Codigo")),
        P::Coluna(QStringLiteral("32 - Descricao"), 250), P::Coluna(QStringLiteral("33 - Dente/Região")),
        P::Coluna(QStringLiteral("34 - Faces")), P::Coluna(QStringLiteral("35 - Qtde")), P::Coluna(QStringLiteral("36 - Qtde US")),
        P::Coluna(QStringLiteral("37 - Valor R$")), P::Coluna(QStringLiteral("38 - Franquia R$")),
        P::Coluna(QStringLiteral("39 - Aut")), P::Coluna(QStringLiteral("40 - Glosa")),
        P::Coluna(QStringLiteral("41 - Data Realização")), P::Coluna(QStringLiteral("42 - Assinatura")),
        P::Ajustar(),
    }});

    // One row for each procedure. The row number is c.Linha + 1, as the index starts at 0. Column
    // 33 joins tooth and region with no separator, so an item that has just one of them prints
    // that one alone. Column 40 tests the count before taking the first glosa, so a procedure
    // without any prints a blank and one with several shows only the first code. Column 42 prints
    // 20 underscores as a line to sign on.
    bs.push_back({QStringLiteral("qrItensExecucao"), TRepeticao::Lista, {
        P::Reiniciar(),
        P::Campo(QStringLiteral("99 -"), C, 30, [](const G &c) { return DoisDigitos(c.Linha + 1); }),
        P::Campo(QStringLiteral("30 - Tabela"), C, {}, [](const G &c) { return DoisDigitos(i(c).Procedimento.Tabela); }),
        P::Campo(QStringLiteral("31 - Codigo"), C, {}, [](const G &c) { return i(c).Procedimento.Codigo; }),
        P::Campo(QStringLiteral("32 - Descricao"), L, 250, [](const G &c) { return i(c).Procedimento.Descricao; }),
        P::Campo(QStringLiteral("33 - Dente/Região"), C, {}, [](const G &c) { return i(c).CodDente + i(c).CodRegiao; }),
        P::Campo(QStringLiteral("34 - Faces"), C, {}, [](const G &c) { return i(c).Face; }),
        P::Campo(QStringLiteral("35 - Qtde"), R, {},
                 [](const G &c) { return Numero4(Currency::fromUnits(i(c).QuantidadeExecutada)); }),
        P::Campo(QStringLiteral("36 - Qtde US"), R, {}, [](const G &c) { return Numero4(i(c).QuantidadeUS); }),
        P::Campo(QStringLiteral("37 - Valor R$"), R, {}, [](const G &c) { return FormatarValor(i(c).ValorProcedimento); }),
        P::Campo(QStringLiteral("38 - Franquia R$"), R, {}, [](const G &c) { return FormatarValor(i(c).ValorFranquia); }),
        P::Campo(QStringLiteral("39 - Aut"), C, {}, [](const G &c) { return FormatarBoolean(i(c).Autorizado); }),
        P::Campo(QStringLiteral("40 - Glosa"), C, {},
                 [](const G &c) { return i(c).Glosas.Count() > 0 ? i(c).Glosas[0]->Codigo : QString(); }),
        P::Campo(QStringLiteral("41 - Data Realização"), C, {}, [](const G &c) { return FormatarData(i(c).DataExecucao); }),
        P::Campo(QStringLiteral("42 - Assinatura"), L, {}, [](const G &) { return QString(20, u'_'); }),
        P::Ajustar(),
    }});
    // Number of rows for the current guide; a guide with no procedures gives 0.
    bs.back().Linhas = [](const G &c) { return g(c).Procedimentos.Count(); };
    // Moves the cursor to row n, which must be below the count given by Linhas. It has to happen
    // before the row's steps are asked for their text, since they all reach the item through i.
    bs.back().Linha = [](G &c, int n) { c.Item = g(c).Procedimentos[n]; };
    bs.back().MenosMargem = true;

    // The three totals come from the guide's own methods, not from the rows printed above, so they
    // do not depend on how a row was formatted. The declaration follows on a line of its own,
    // below the boxes.
    bs.push_back({QStringLiteral("qrTotais"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(),
        P::Caixa(QStringLiteral("43 - Data Término Tratamento)"), C, c6,
                 [](const G &c) { return FormatarData(g(c).DataTerminoTratamento); }),
        P::Caixa(QStringLiteral("44 - Tipo de Atendimento"), C, c6, [](const G &c) { return g(c).TipoAtendimento; }),
        P::Caixa(QStringLiteral("45 - Tipo de Faturamento"), C, c6, [](const G &c) { return g(c).TipoFaturamento; }),
        P::Caixa(QStringLiteral("46 - Total Quantidade US"), C, c6,
                 [](const G &c) { return Numero4(g(c).TotalUS()); }),
        P::Caixa(QStringLiteral("47 - Valor Total (R$)"), C, c6,
                 [](const G &c) { return FormatarValor(g(c).TotalProcedimentos()); }),
        P::Caixa(QStringLiteral("48 - Valor Total Franquia"), C, c6,
                 [](const G &c) { return FormatarValor(g(c).TotalFranquia()); }),
        P::NovaLinha(),
        P::Titulo(kDeclaracao),
        P::Ajustar(),
    }});

    // The memo spans the band less two margins: with a band of 1016 and a margin of 4 that is
    // 1008.
    bs.push_back({QStringLiteral("qrObservacao"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("49 - Observação"), L, [](const TMedidas &x) { return x.LarguraBanda() - 2 * x.Margem(); },
                [](const G &c) { return g(c).Observacao; }),
        P::Ajustar(),
    }});

    // A quarter of the band after four margins, for the signature boxes: a band of 1016 with a
    // margin of 4 gives (1016 - 16) / 4 = 250.
    const auto q = [](const TMedidas &x) { return qRound((x.LarguraBanda() - 4 * x.Margem()) / 4.0); };
    // Ignores the cursor and gives the same blank date for each guide, to be filled in by hand; no
    // date held in the guide is printed in these boxes.
    const auto data = [](const G &) { return QStringLiteral("__/__/____"); };
    // Dates get the blank pattern and signatures get no value function. The second row has three
    // boxes, the last one wider than the others.
    bs.push_back({QStringLiteral("qrAssinaturas"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("50 - Data Assinatura Solicitante"), L, q, data),
        P::Caixa(QStringLiteral("51 - Assinatura Solicitante"), C, q, {}),
        P::Caixa(QStringLiteral("52 - Data Assinatura Executante"), C, q, data),
        P::Caixa(QStringLiteral("53 - Assinatura Executante"), L, q, {}),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("54 - Data Assinatura Beneficiário"), C, q, data),
        P::Caixa(QStringLiteral("55 - Assinatura Beneficiário"), L, q, {}),
        P::Caixa(QStringLiteral("56 - Data do carimbo da empresa"), L,
                 [q](const TMedidas &x) { return x.LarguraBanda() - 4 * x.Margem() - 2 * q(x); }, data),
        P::Ajustar(),
    }});
    return bs;
}

} // namespace

const std::vector<TBandaLayout<TCursorOdonto>> &BandasGuiaOdonto()
{
    // Bandas runs on the first call only, and the list then lives until the program ends, so
    // callers may keep the reference. The bands are const because all forms of this kind share
    // them.
    static const std::vector<TBandaLayout<TCursorOdonto>> bandas = Bandas();
    return bandas;
}

// The first text is the report's title and the second the caption of the form; there are no extra
// header lines. The paper is landscape, which the fourteen columns of the procedure rows need.
TqrGuiaOdonto::TqrGuiaOdonto()
    : TqrLayoutGuias(BandasGuiaOdonto(), {QStringLiteral("Guias Tratamento Odontologico"), QStringLiteral("Guia de Tratamento Odontológico"), {}, QPageLayout::Landscape})
{
}

namespace {
// Being a static object, it registers the form for tgOdonto before main starts in an ordinary
// build. If this code goes into a static library, the linker may leave it out unless something
// else refers to it, and the form would then not be registered.
const TRegistraLayoutLote registro(TTipoGuia::tgOdonto, 10, [] { return std::make_unique<TqrGuiaOdonto>(); });
} // namespace
