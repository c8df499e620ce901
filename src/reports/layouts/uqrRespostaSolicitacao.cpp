/*
 * Builds the bands for the answers to authorisation requests: a medical table in three variants
 * and a dental one. Every band is a condition on the cursor plus layout steps; Modelo gives the
 * answer and Indice the item within it. Bands for the whole answer test Primeiro or Ultimo, those
 * for an item test Indice. The tables are built once, on first use, and kept in static storage, so
 * their steps must take answer data from the cursor alone. The report classes at the end only
 * choose a table and a title.
 */
#include "reports/layouts/uqrRespostaSolicitacao.h"

#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"

#include <map>

using namespace layout;

namespace {

using G = TCursorResposta<TAutorizacao>;
using P = TPassos<G>;
constexpr auto L = TAlinhamento::L;
constexpr auto Ce = TAlinhamento::C;
constexpr auto R = TAlinhamento::R;

const TAutorizacao &a(const G &c) { return *c.Modelo; }
// Gives the item at the cursor's Indice, or a shared blank item outside the list: with three
// items, 0 to 2 give an item and -1 gives the blank. The blank is static so that the returned
// reference stays valid.
const TItemAutorizacao &it(const G &c)
{
    static const TItemAutorizacao vazio;
    const auto &lista = c.Modelo->ProcedimentosAutorizados;
    return c.Indice >= 0 && c.Indice < lista.Count() ? *lista[c.Indice] : vazio;
}
// Zero prints as "0", not as an empty box.
QString N(int v) { return QString::number(v); }

// The answer's denials, the error it sent instead first.
QString GlosasDaResposta(const G &c)
{
    QStringList linhas;
    // The error gets a line only when it has text. Both values go into one arg call, which
    // replaces the markers in a single pass, so a "%2" inside the code would be printed as it
    // stands.
    if (!TextoErro(a(c).MensagemErro).isEmpty())
        linhas << QStringLiteral("%1 - %2").arg(a(c).MensagemErro.Codigo, a(c).MensagemErro.Descricao);
    // The count test keeps an answer without denials from adding an empty entry, which the join
    // could turn into a stray line break.
    if (a(c).Glosas.Count() > 0) linhas << LinhasGlosas(a(c).Glosas);
    // With neither error nor denials the result is empty, and TemGlosas relies on that to hide the
    // band.
    return linhas.join(u'\n');
}
// The test on Primeiro keeps the answer's denials from repeating with each item. The band's memo
// calls the same GlosasDaResposta, so the condition and the printed text agree.
bool TemGlosas(const G &c) { return c.Primeiro && !GlosasDaResposta(c).isEmpty(); }

// In these three widths, n boxes share what n + 1 margins leave. For a band of 1060 and a margin
// of 10, five boxes get (1060 - 60) / 5 = 200, six get 990 / 6 = 165 and four get 1010 / 4 = 252,
// with the remainder dropped.
int W5(const TMedidas &x) { return (x.LarguraBanda() - 6 * x.Margem()) / 5; }
int W6(const TMedidas &x) { return (x.LarguraBanda() - 7 * x.Margem()) / 6; }
int W4(const TMedidas &x) { return (x.LarguraBanda() - 5 * x.Margem()) / 4; }
// One box across the whole line, less a margin on each side: 1060 with a margin of 10 gives 1040.
int Inteira(const TMedidas &x) { return x.LarguraBanda() - 2 * x.Margem(); }

// Boxes 2 to 14: numbers, beneficiary and authorised provider.
void Cabecalho(std::vector<TPassoLayout<G>> &s, TAlinhamento NomeContratado)
{
    // These steps open with Reiniciar, so they must be the first in the caller's list. They end on
    // a new line but without Ajustar, because the caller still adds its authorisation section. The
    // alignment of the contractor's name is the one thing callers vary: left in the medical form,
    // centred in the dental one.
    const std::vector<TPassoLayout<G>> passos = {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("2 - Nº Guia Prestador"), Ce, W5, [](const G &c) { return a(c).NumeroGuiaPrestador; }),
        P::Caixa(QStringLiteral("3 - Nº Guia Operadora"), Ce, W5, [](const G &c) { return a(c).NumeroGuiaOperadora; }),
        P::Caixa(QStringLiteral("4 - Data Autorização"), Ce, W5, [](const G &c) { return FormatarData(a(c).DataAutorizacao); }),
        P::Caixa(QStringLiteral("5 - Senha"), Ce, W5, [](const G &c) { return a(c).Senha; }),
        P::Caixa(QStringLiteral("6 - Validade Senha"), Ce, W5, [](const G &c) { return FormatarData(a(c).DataValidadeSenha); }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("7 - Nome"), L, 553, [](const G &c) { return a(c).Beneficiario.Nome; }),
        P::Caixa(QStringLiteral("8 - Número da Carteira"), Ce, {}, [](const G &c) { return a(c).Beneficiario.NumeroCarteira; }),
        P::Caixa(QStringLiteral("9 - Validade da Carteira"), Ce, {},
                 [](const G &c) { return FormatarData(a(c).Beneficiario.ValidadeCarteira); }),
        P::Caixa(QStringLiteral("10 - Cartão Nacional de Saúde"), Ce, {}, [](const G &c) { return a(c).Beneficiario.NumeroCNS; }),
        P::Caixa(QStringLiteral("11 - Recém Nascido"), Ce, {}, [](const G &c) { return a(c).Beneficiario.AtendimentoRN; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Prestador Autorizado")), P::NovaLinha(),
        P::Caixa(QStringLiteral("12 - Código"), Ce, 100, [](const G &c) { return FormatarCodigoPrestador(a(c).Contratado); }),
        P::Caixa(QStringLiteral("13 - Nome do Contratado"), NomeContratado, 800, [](const G &c) { return a(c).Contratado.Nome; }),
        P::Caixa(QStringLiteral("14 - CNES"), Ce, 125, [](const G &c) { return a(c).Contratado.CNES; }),
        P::NovaLinha(),
    };
    s.insert(s.end(), passos.begin(), passos.end());
}

// This box and the two after it are functions because the medical variants place the same boxes
// with different widths.
TPassoLayout<G> Cobertura(TLargura w)
{
    return P::Caixa(QStringLiteral("15 - Cobertura Especial"), Ce, std::move(w), [](const G &c) { return N(a(c).CoberturaEspecial); });
}
TPassoLayout<G> Etapa(TLargura w)
{
    return P::Caixa(QStringLiteral("16 - Tipo Etapa Autorização"), Ce, std::move(w),
                    [](const G &c) { return N(a(c).TipoEtapaAutorizacao); });
}
// The caption is a parameter because the status is box 17 in the medical form and box 15 in the
// dental one.
TPassoLayout<G> Status(const QString &legenda, TLargura w)
{
    return P::Caixa(legenda, Ce, std::move(w), [](const G &c) { return N(a(c).StatusSolicitacao); });
}

// Only the heading's authorisation section depends on the variant; the bands after it are the same
// for all three.
std::vector<TBandaLayout<G>> Medicas(TDadosAutorizacao dados)
{
    std::vector<TPassoLayout<G>> cabecalho;
    Cabecalho(cabecalho, L);
    const QString status = QStringLiteral("17 - Status Solicitacao");
    // There is no default: a value without a case would get a heading with no authorisation
    // section. A new variant needs a case here and an entry in BandasMedicas.
    switch (dados) {
    case TDadosAutorizacao::Base:
        cabecalho.insert(cabecalho.end(), {P::Secao(QStringLiteral("Dados da Autorização")), P::NovaLinha(), Cobertura({}),
                                           Etapa({}), Status(status, {}), P::NovaLinha()});
        break;
    // Six boxes on one line, hence W6 for each; a seventh would need another width or line.
    case TDadosAutorizacao::Internacao:
        cabecalho.insert(cabecalho.end(),
                         {P::Secao(QStringLiteral("Dados da Autorização")), P::NovaLinha(), Cobertura(W6), Etapa(W6),
                          Status(status, W6),
                          P::Caixa(QStringLiteral("18 - Data Provável Admissão"), Ce, W6,
                                   [](const G &c) { return FormatarData(a(c).DataProvavelInternacao); }),
                          P::Caixa(QStringLiteral("19 - Qtde. Diárias Autorizadas"), Ce, W6,
                                   [](const G &c) { return N(a(c).DiariasAutorizadas); }),
                          P::Caixa(QStringLiteral("20 - Acomodação Autorizada"), Ce, W6,
                                   [](const G &c) { return a(c).AcomodacaoAutorizada; }),
                          P::NovaLinha()});
        break;
    // Boxes 60 and 61 come before the authorisation section, each on a full line. With no
    // admission date here, the days and the accommodation are boxes 18 and 19 instead of 19 and
    // 20, and five boxes share the line with W5.
    case TDadosAutorizacao::Prorrogacao:
        cabecalho.insert(cabecalho.end(),
                         {P::Caixa(QStringLiteral("60 - Contratado"), L, Inteira, [](const G &) { return QString(); }, true),
                          P::NovaLinha(),
                          P::Caixa(QStringLiteral("61 - Justificativa"), L, Inteira, [](const G &c) { return a(c).Justificativa; },
                                   true),
                          P::NovaLinha(), P::Secao(QStringLiteral("Dados da Autorização")), P::NovaLinha(), Cobertura(W5),
                          Etapa(W5), Status(status, W5),
                          P::Caixa(QStringLiteral("18 - Qtde. Diárias Autorizadas"), Ce, W5,
                                   [](const G &c) { return N(a(c).DiariasAutorizadas); }),
                          P::Caixa(QStringLiteral("19 - Acomodação Autorizada"), Ce, W5,
                                   [](const G &c) { return a(c).AcomodacaoAutorizada; }),
                          P::NovaLinha()});
        break;
    }
    // Added after the switch so that each variant ends with it, as every band's list here does.
    cabecalho.push_back(P::Ajustar());

    std::vector<TBandaLayout<G>> b;
    // The heading needs the first record, so an answer with several items prints it once.
    b.push_back(BandaQuando<G>(QStringLiteral("qrDetalheResposta"), [](const G &c) { return c.Primeiro; }, cabecalho));
    b.push_back(BandaQuando<G>(QStringLiteral("qrchdGlosasGuia"), TemGlosas, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("51 - Glosas Guia"), L, Inteira, GlosasDaResposta),
        P::Ajustar(),
    }));
    // Captions for the item rows of the next band. Both lists name the same eleven columns in the
    // same order with the same widths, such as 310 for the description; change them together or
    // the values leave their captions. The test is on Primeiro, so the captions print even for an
    // answer without items.
    b.push_back(BandaQuando<G>(QStringLiteral("qrsubProcedimentosHeader"), [](const G &c) { return c.Primeiro; }, {
        P::Reiniciar(), P::Secao(QStringLiteral("Procedimentos ou Itens Assistenciais Autorizados")), P::NovaLinha(),
        P::Coluna(QStringLiteral("21 - Tabela"), {}, L), P::Coluna(QStringLiteral("22 - Código"), {}, L),
        P::Coluna(QStringLiteral("23 - Descrição"), 310, L), P::Coluna(QStringLiteral("24 - Qtde Solic."), {}, L),
        P::Coluna(QStringLiteral("25 - Qtde Autor."), {}, L), P::Coluna(QStringLiteral("26 - Valor Solic."), {}, R),
        P::Coluna(QStringLiteral("27 - Valor Autor."), {}, R), P::Coluna(QStringLiteral("28 - Opção Fabr."), {}, L),
        P::Coluna(QStringLiteral("29 - ANVISA"), {}, L), P::Coluna(QStringLiteral("30 - Cd.Fabricante"), {}, L),
        P::Coluna(QStringLiteral("31 - Autorização"), {}, L),
        P::Ajustar(),
    }));
    // A negative Indice means the cursor has no item, and then no row prints. Without this test
    // the blank item from it() would print as a row of empty texts and zeros.
    b.push_back(BandaQuando<G>(QStringLiteral("qrsubProcedimentos"), [](const G &c) { return c.Indice >= 0; }, {
        P::Reiniciar(),
        P::Campo(QStringLiteral("21 - Tabela"), Ce, {}, [](const G &c) { return DoisDigitos(it(c).Procedimento.Tabela); }),
        P::Campo(QStringLiteral("22 - Código"), Ce, {}, [](const G &c) { return it(c).Procedimento.Codigo; }),
        P::Campo(QStringLiteral("23 - Descrição"), L, 310, [](const G &c) { return it(c).Procedimento.Descricao; }),
        P::Campo(QStringLiteral("24 - Qtde Solic."), Ce, {}, [](const G &c) { return Quantidade(it(c).QuantidadeSolicitada); }),
        P::Campo(QStringLiteral("25 - Qtde Autor."), Ce, {}, [](const G &c) { return Quantidade(it(c).QuantidadeAutorizada); }),
        P::Campo(QStringLiteral("26 - Valor Solic."), R, {}, [](const G &c) { return FormatarValor(it(c).ValorSolicitado); }),
        P::Campo(QStringLiteral("27 - Valor Autor."), R, {}, [](const G &c) { return FormatarValor(it(c).ValorAutorizado); }),
        P::Campo(QStringLiteral("28 - Opção Fabr."), Ce, {}, [](const G &c) { return N(it(c).OpcaoFabricante); }),
        P::Campo(QStringLiteral("29 - ANVISA"), L, {}, [](const G &c) { return it(c).RegistroANVISA; }),
        P::Campo(QStringLiteral("30 - Cd.Fabricante"), L, {}, [](const G &c) { return it(c).CodigoFabricante; }),
        P::Campo(QStringLiteral("31 - Autorização"), L, {}, [](const G &c) { return it(c).AutorizacaoFuncionamento; }),
        P::Ajustar(),
    }));
    // Tests Indice before the item's denials, and comes after the row's band so that the denials
    // follow the item they belong to.
    b.push_back(BandaQuando<G>(QStringLiteral("qrchdGlosasItemGuia"),
                               [](const G &c) { return c.Indice >= 0 && it(c).Glosas.Count() > 0; }, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("52 - Glosas Item Guia"), L, Inteira, [](const G &c) { return LinhasGlosas(it(c).Glosas); }),
        P::Ajustar(),
    }));
    // Waits for the last record so that the observation follows all items. Its text is not tested,
    // so an empty one still prints its box.
    b.push_back(BandaQuando<G>(QStringLiteral("qrsubObservacao"), [](const G &c) { return c.Ultimo; }, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("50 - Observação"), L, Inteira, [](const G &c) { return a(c).Observacao; }),
        P::Ajustar(),
    }));
    return b;
}

// Returns the table of one variant by reference to static storage.
const std::vector<TBandaLayout<G>> &BandasMedicas(TDadosAutorizacao dados)
{
    // The first call builds all three tables, whichever one is asked for; later calls only look
    // one up.
    static const std::map<TDadosAutorizacao, std::vector<TBandaLayout<G>>> tabelas = {
        {TDadosAutorizacao::Base, Medicas(TDadosAutorizacao::Base)},
        {TDadosAutorizacao::Internacao, Medicas(TDadosAutorizacao::Internacao)},
        {TDadosAutorizacao::Prorrogacao, Medicas(TDadosAutorizacao::Prorrogacao)},
    };
    // at throws std::out_of_range for a value without an entry, so a forgotten variant fails at
    // once instead of printing an empty form.
    return tabelas.at(dados);
}

// The dental form shares the heading and the denial texts with the medical one, but has its own
// item columns and box numbers, and no observation band.
std::vector<TBandaLayout<G>> Odonto()
{
    std::vector<TPassoLayout<G>> cabecalho;
    Cabecalho(cabecalho, Ce);
    // The status stands alone on its line yet takes W4, so it fills about a quarter of it.
    cabecalho.insert(cabecalho.end(), {P::Secao(QStringLiteral("Dados da Autorização")), P::NovaLinha(),
                                       Status(QStringLiteral("15 - Status Solicitacao"), W4), P::NovaLinha(), P::Ajustar()});
    std::vector<TBandaLayout<G>> b;
    b.push_back(BandaQuando<G>(QStringLiteral("qrDetalheResposta"), [](const G &c) { return c.Primeiro; }, cabecalho));
    b.push_back(BandaQuando<G>(QStringLiteral("qrchdGlosasGuia"), TemGlosas, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("26 - Glosas Guia"), L, Inteira, GlosasDaResposta),
        P::Ajustar(),
    }));
    // Ten captions that must keep the order and widths of the fields in the next band.
    b.push_back(BandaQuando<G>(QStringLiteral("qrsubProcedimentosHeader"), [](const G &c) { return c.Primeiro; }, {
        P::Reiniciar(), P::Secao(QStringLiteral("Procedimentos ou Itens Assistenciais Autorizados")), P::NovaLinha(),
        P::Coluna(QStringLiteral("16 - Dente/Região"), {}, L), P::Coluna(QStringLiteral("17 - Face"), {}, L),
        P::Coluna(QStringLiteral("18 - Tabela"), {}, L), P::Coluna(QStringLiteral("19 - Código"), {}, L),
        P::Coluna(QStringLiteral("20 - Descrição"), 310, L), P::Coluna(QStringLiteral("21 - Qtde Proc."), {}, L),
        P::Coluna(QStringLiteral("22 - Qtde US."), {}, L), P::Coluna(QStringLiteral("23 - Valor Proc."), {}, R),
        P::Coluna(QStringLiteral("24 - Valor Fran."), {}, R), P::Coluna(QStringLiteral("25 - Autorização"), {}, L),
        P::Ajustar(),
    }));
    // Box 16 joins tooth and region with no separator, so a tooth "11" without a region prints as
    // "11". Boxes 21 and 23 show the authorised quantity and value, though their captions do not
    // say so.
    b.push_back(BandaQuando<G>(QStringLiteral("qrsubProcedimentos"), [](const G &c) { return c.Indice >= 0; }, {
        P::Reiniciar(),
        P::Campo(QStringLiteral("16 - Dente/Região"), Ce, {}, [](const G &c) { return it(c).CodDente + it(c).CodRegiao; }),
        P::Campo(QStringLiteral("17 - Face"), Ce, {}, [](const G &c) { return it(c).Face; }),
        P::Campo(QStringLiteral("18 - Tabela"), Ce, {}, [](const G &c) { return DoisDigitos(it(c).Procedimento.Tabela); }),
        P::Campo(QStringLiteral("19 - Código"), Ce, {}, [](const G &c) { return it(c).Procedimento.Codigo; }),
        P::Campo(QStringLiteral("20 - Descrição"), L, 310, [](const G &c) { return it(c).Procedimento.Descricao; }),
        P::Campo(QStringLiteral("21 - Qtde Proc."), Ce, {}, [](const G &c) { return Quantidade(it(c).QuantidadeAutorizada); }),
        P::Campo(QStringLiteral("22 - Qtde US."), Ce, {}, [](const G &c) { return Quantidade(it(c).QuantidadeUS); }),
        P::Campo(QStringLiteral("23 - Valor Proc."), R, {}, [](const G &c) { return FormatarValor(it(c).ValorAutorizado); }),
        P::Campo(QStringLiteral("24 - Valor Fran."), R, {}, [](const G &c) { return FormatarValor(it(c).ValorFranquia); }),
        P::Campo(QStringLiteral("25 - Autorização"), Ce, {}, [](const G &c) { return FormatarBoolean(it(c).Autorizado); }),
        P::Ajustar(),
    }));
    // The dental answer carries its items' denials too: they print under each item.
    b.push_back(BandaQuando<G>(QStringLiteral("qrchdGlosasItemGuia"),
                               [](const G &c) { return c.Indice >= 0 && it(c).Glosas.Count() > 0; }, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("27 - Glosas Item Guia"), L, Inteira, [](const G &c) { return LinhasGlosas(it(c).Glosas); }),
        P::Ajustar(),
    }));
    return b;
}

const std::vector<TBandaLayout<G>> &BandasOdonto()
{
    // Built on the first call and kept, so every dental report starts from the same table.
    static const std::vector<TBandaLayout<G>> bandas = Odonto();
    return bandas;
}

// The same text fills the first two fields of the heading, and all forms in this group print in
// landscape, which their many item columns need.
TCabecalhoLayout Titulo(const QString &t) { return {t, t, {}, QPageLayout::Landscape}; }

} // namespace

// The variant is used only to pick the table; the object itself does not keep it.
TqrRespostaSolicitacao::TqrRespostaSolicitacao(TDadosAutorizacao Dados, const QString &Titulo_)
    : TqrLayoutResposta(BandasMedicas(Dados), Titulo(Titulo_))
{
}

TqrRespostaSolicitacaoServico::TqrRespostaSolicitacaoServico()
    : TqrRespostaSolicitacao(TDadosAutorizacao::Base, QStringLiteral("Autorização Solicitação Serviço"))
{
}
TqrRespostaSolicitacaoInternacao::TqrRespostaSolicitacaoInternacao()
    : TqrRespostaSolicitacao(TDadosAutorizacao::Internacao, QStringLiteral("Autorização Solicitação Internação"))
{
}
TqrRespostaSolicitacaoProrrogacao::TqrRespostaSolicitacaoProrrogacao()
    : TqrRespostaSolicitacao(TDadosAutorizacao::Prorrogacao, QStringLiteral("Autorização Solicitação Prorrogação"))
{
}
// The three status forms use the Base variant, whatever kind of request they concern. The
// admission and extension ones therefore print no days or accommodation, unlike the answers to
// those requests.
TqrSituacaoAutorizacaoServico::TqrSituacaoAutorizacaoServico()
    : TqrRespostaSolicitacao(TDadosAutorizacao::Base, QStringLiteral("Situação Autorização Serviço"))
{
}
TqrSituacaoAutorizacaoInternacao::TqrSituacaoAutorizacaoInternacao()
    : TqrRespostaSolicitacao(TDadosAutorizacao::Base, QStringLiteral("Situação Autorização Internação"))
{
}
TqrSituacaoAutorizacaoProrrogacao::TqrSituacaoAutorizacaoProrrogacao()
    : TqrRespostaSolicitacao(TDadosAutorizacao::Base, QStringLiteral("Situação Autorização Prorrogação"))
{
}

// Delegates to the constructor with a title, so the table is chosen in one place.
TqrRespostaSolicitacaoOdonto::TqrRespostaSolicitacaoOdonto()
    : TqrRespostaSolicitacaoOdonto(QStringLiteral("Resposta Solicitação Odonto"))
{
}
// Lets a derived form reuse the dental table under another title.
TqrRespostaSolicitacaoOdonto::TqrRespostaSolicitacaoOdonto(const QString &Titulo_)
    : TqrLayoutResposta(BandasOdonto(), Titulo(Titulo_))
{
}
// Differs from the dental answer in its title alone.
TqrSituacaoAutorizacaoOdonto::TqrSituacaoAutorizacaoOdonto()
    : TqrRespostaSolicitacaoOdonto(QStringLiteral("Situação Autorização Odontológica"))
{
}
