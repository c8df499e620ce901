/*
 * Declares the printed summary of a hospital stay as a list of bands, each a list of steps that
 * pair a caption with a function reading one value from the guide. The cursor carries the guide
 * pointer, so the list holds no guide data and can serve one guide after another.
 * BandasGuiaResumoInternacao builds the list through Bandas, and the form's constructor hands it
 * to the base class, which makes one cursor for each flagged guide. A registration object at the
 * end ties the form to its guide type.
 */
#include "reports/layouts/uqrGuiaResumoInternacao.h"

#include "reports/layouts/uBandasProcedimentos.h"
#include "reports/layouts/uFormatosLayout.h"
#include "reports/uVisualizadorUtils.h"
#include "tiss/writers/uConversoesTISS.h"

using namespace layout;

namespace {

using P = TPassos<TCursorResumoInternacao>;
using G = TCursorResumoInternacao;
constexpr auto L = TAlinhamento::L;
constexpr auto C = TAlinhamento::C;
constexpr auto R = TAlinhamento::R;

// Follows c.Guia without a null check, so a cursor needs its guide set before a value function
// runs. Registros in the base class does that with the address of a guide in the lot's list, and
// that list has to outlive the cursors.
const TGuiaResumoInternacao &g(const G &c) { return *c.Guia; }
const TItemGuiaEquipeList &Lista(const G &c) { return c.Guia->Procedimentos; }
// One object feeds both the header steps and the row band of the procedures, so titles and rows
// work from the same column settings. Edit it here and not at either use; kEquipe plays the same
// part for the team.
const TColunasProcedimentos kProcedimentos{34, 305, &Numero4};
const TColunasEquipe kEquipe{46, 600, "Código / CPF "};

// Diagnosis n (from 0), empty beyond the guide's.
std::function<QString(const G &)> Cid(int n)
{
    // The bounds test lets four fixed boxes share this function: with two diagnoses, Cid(0) and
    // Cid(1) give them and Cid(2) and Cid(3) give empty text. n is captured by value because the
    // lambda outlives this call.
    return [n](const G &c) { return n < g(c).Diagnostico.size() ? g(c).Diagnostico.at(n) : QString(); };
}

// A value of the first declaration, empty when the guide has none.
std::function<QString(const G &)> Declaracao(QString TDeclaracaoInternacao::*campo)
{
    // The member pointer picks the field, so boxes 30 to 33 share one count test. With two
    // declarations in the guide, all four boxes show the first.
    return [campo](const G &c) {
        return g(c).Declaracoes.Count() > 0 ? g(c).Declaracoes[0]->*campo : QString();
    };
}

// Each b.back() below means the band pushed just before it. Ask for it afresh after a push_back,
// since growing the vector may move the bands and leave an older reference dangling.
std::vector<TBandaLayout<G>> Bandas()
{
    std::vector<TBandaLayout<G>> b;
    // The place in the list, not the number in the caption, decides where a box goes: box 66
    // stands between 9 and 10. A width is a number, a function of the measures, or {} when none is
    // given.
    b.push_back({QStringLiteral("qrDetalhe"), TRepeticao::Detalhe, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("1 - Registro ANS"), C, {}, [](const G &c) { return FormatarRegistroANS(g(c).RegistroANS); }),
        P::Caixa(QStringLiteral("3 - Nº Guia Solicitação"), C, 200, [](const G &c) { return g(c).NumeroGuiaSolicitacao; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("4 - Data Autorização"), C, {}, [](const G &c) { return FormatarData(g(c).DataAutorizacao); }),
        P::Caixa(QStringLiteral("5 - Senha"), C, 200, [](const G &c) { return g(c).Senha; }),
        P::Caixa(QStringLiteral("6 - Data Validade Senha"), C, {},
                 [](const G &c) { return FormatarData(g(c).DataValidadeSenha); }),
        P::Caixa(QStringLiteral("7 - Nº Guia Operadora"), C, 200, [](const G &c) { return g(c).NumeroGuiaOperadora; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Beneficiário")), P::NovaLinha(),
        P::Caixa(QStringLiteral("8 - Número da Carteira"), C, {}, [](const G &c) { return g(c).Beneficiario.NumeroCarteira; }),
        P::Caixa(QStringLiteral("9 - Data Validade"), C, {},
                 [](const G &c) { return FormatarData(g(c).Beneficiario.ValidadeCarteira); }),
        P::Caixa(QStringLiteral("66 - Nome Social"), L, 585, [](const G &c) { return g(c).Beneficiario.NomeSocial; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("10 - Nome"), L, 585, [](const G &c) { return g(c).Beneficiario.Nome; }),
        P::Caixa(QStringLiteral("12 - Atendimento a RN"), C, {}, [](const G &c) { return g(c).Beneficiario.AtendimentoRN; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados do Contratado Executante")), P::NovaLinha(),
        P::Caixa(QStringLiteral("13 - Código na Operadora"), C, 180,
                 [](const G &c) { return FormatarCodigoPrestador(g(c).Executante); }),
        P::Caixa(QStringLiteral("14 - Nome do Contratado"), L, 750, [](const G &c) { return g(c).Executante.Nome; }),
        P::Caixa(QStringLiteral("15 - CNES"), C, 105, [](const G &c) { return g(c).Executante.CNES; }),
        P::NovaLinha(), P::Secao(QStringLiteral("Dados da Internação")), P::NovaLinha(),
        P::Caixa(QStringLiteral("16 - Carater do Atendimento"), C, {}, [](const G &c) { return g(c).CaraterAtendimento; }),
        P::Caixa(QStringLiteral("17 - Tipo de Faturamento"), C, {}, [](const G &c) { return g(c).TipoFaturamento; }),
        P::Caixa(QStringLiteral("18 - Data Início Faturamento"), C, {},
                 [](const G &c) { return FormatarData(g(c).DataIniFaturamento); }),
        P::Caixa(QStringLiteral("19 - Hora Início Faturamento"), C, {}, [](const G &c) { return Hora(g(c).HoraIniFaturamento); }),
        P::Caixa(QStringLiteral("20 - Data Final Faturamento"), C, {},
                 [](const G &c) { return FormatarData(g(c).DataFimFaturamento); }),
        P::Caixa(QStringLiteral("21 - Hora Final Faturamento"), C, {}, [](const G &c) { return Hora(g(c).HoraFimFaturamento); }),
        P::Caixa(QStringLiteral("22 - Tipo Internação  "), C, {}, [](const G &c) { return g(c).TipoInternacao; }),
        P::Caixa(QStringLiteral("23 - Regime Internação  "), C, {}, [](const G &c) { return g(c).RegimeInternacao; }),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("24 - CID Principal"), C, {}, Cid(0), true),
        P::Caixa(QStringLiteral("25 - CID (2)"), C, {}, Cid(1), true),
        P::Caixa(QStringLiteral("26 - CID (3)"), C, {}, Cid(2), true),
        P::Caixa(QStringLiteral("27 - CID (4)"), C, {}, Cid(3), true),
        P::Caixa(QStringLiteral("28 - Indicação de Acidente"), C, 150, [](const G &c) { return g(c).IndicadorAcidente; }),
        P::Caixa(QStringLiteral("29 - Motivo de Encerramento"), C, 150, [](const G &c) { return g(c).MotivoEncerramento; }),
        P::Caixa(QStringLiteral("30 - Declaração Nascido"), C, 154, Declaracao(&TDeclaracaoInternacao::DeclaracaoNascido)),
        P::Caixa(QStringLiteral("31 - CID Óbito"), C, {}, Declaracao(&TDeclaracaoInternacao::DiagnosticoObito), true),
        P::Caixa(QStringLiteral("32 - Declaração Óbito"), C, 155, Declaracao(&TDeclaracaoInternacao::DeclaracaoObito)),
        P::Caixa(QStringLiteral("33 - Óbito RN"), C, {}, Declaracao(&TDeclaracaoInternacao::IndicacaoDORN)),
        P::NovaLinha(), P::Secao(QStringLiteral("Procedimentos e Exames Realizados")), P::NovaLinha(),
    }});
    // Adds the column titles behind the section title, which is why the steps above end with
    // P::NovaLinha and P::Ajustar is pushed only after this call.
    CabecalhosProcedimentos(b.back().Passos, kProcedimentos);
    b.back().Passos.push_back(P::Ajustar());

    b.push_back(BandaProcedimentos<G>(kProcedimentos, &Lista));

    b.push_back({QStringLiteral("qrEquipeMedica"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(), P::Secao(QStringLiteral("Identificação da Equipe")), P::NovaLinha(),
    }});
    CabecalhosEquipe(b.back().Passos, kEquipe);
    b.back().Passos.push_back(P::Ajustar());

    // Takes the procedures' list a second time; the team has no list of its own to pass.
    b.push_back(BandaEquipe<G>(kEquipe, &Lista));

    // Eight total boxes share a row, and dividing by 8.2 instead of 8 keeps room for the gaps. A
    // band of 1000 gives 122 a box, 976 for the eight and 24 left over, so a ninth box would need
    // another divisor.
    const auto w = [](const TMedidas &x) { return qRound(x.LarguraBanda() / 8.2); };
    // Boxes 63 and 64 split what box 62 and four margins leave. With a band of 1000, a value width
    // of 120 and margins of 5, each gets (1000 - 120 - 20) / 2 = 430.
    const auto assinatura = [](const TMedidas &x) {
        return qRound((x.LarguraBanda() - x.LarguraValor(QStringLiteral("Campo62")) - 4 * x.Margem()) / 2.0);
    };
    // The totals the guide states, else the sums of its items.
    const auto total = [](Currency TValoresGuia::*campo) {
        // Asks for the whole set of totals again in each box and then picks one member, so the
        // member pointer is all that tells the eight boxes apart.
        return [campo](const G &c) {
            return FormatarValor(ValoresDaGuia(g(c).Totais, g(c).Procedimentos, g(c).Despesas).*campo);
        };
    };
    // Boxes 62 to 64 pass no value function, since the guide supplies nothing for the signing date
    // and the signatures.
    b.push_back({QStringLiteral("qrTotais"), TRepeticao::UmaVez, {
        P::Reiniciar(),
        P::Caixa(QStringLiteral("54 - Procedimentos (R$)"), C, w, total(&TValoresGuia::Procedimentos)),
        P::Caixa(QStringLiteral("55 - Diárias (R$)"), C, w, total(&TValoresGuia::Diarias)),
        P::Caixa(QStringLiteral("56 - Taxas e Aluguéis (R$)"), C, w, total(&TValoresGuia::TaxasAlugueis)),
        P::Caixa(QStringLiteral("57 - Materiais (R$)"), C, w, total(&TValoresGuia::Materiais)),
        P::Caixa(QStringLiteral("58 - OPME (R$)"), C, w, total(&TValoresGuia::OPME)),
        P::Caixa(QStringLiteral("59 - Medicamentos (R$)"), C, w, total(&TValoresGuia::Medicamentos)),
        P::Caixa(QStringLiteral("60 - Gases Medicinais (R$)"), C, w, total(&TValoresGuia::GasesMedicinais)),
        P::Caixa(QStringLiteral("61 - Geral (R$)"), C, w, total(&TValoresGuia::Geral)),
        P::NovaLinha(),
        P::Caixa(QStringLiteral("62 - Data Assinatura Contratado"), C, {}, {}),
        P::Caixa(QStringLiteral("63 - Assinatura do Contratado"), C, assinatura, {}),
        P::Caixa(QStringLiteral("64 - Assinatura do Auditor Operadora"), C, assinatura, {}),
        P::Ajustar(),
    }});

    b.push_back({QStringLiteral("qrObservacao"), TRepeticao::UmaVez, {
        P::Reiniciar(), P::NovaLinha(),
        P::Memo(QStringLiteral("65 - Observação"), L, [](const TMedidas &x) { return x.LarguraBanda(); },
                [](const G &c) { return g(c).Observacao; }),
        P::Ajustar(),
    }});
    return b;
}

} // namespace

const std::vector<TBandaLayout<TCursorResumoInternacao>> &BandasGuiaResumoInternacao()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // forms made later.
    static const std::vector<TBandaLayout<TCursorResumoInternacao>> bandas = Bandas();
    return bandas;
}

// The empty third member means no fixed lines under the title. Box 2 is still built, because
// ComCaixa2 defaults to true.
TqrGuiaResumoInternacao::TqrGuiaResumoInternacao()
    : TqrLayoutGuias(BandasGuiaResumoInternacao(), {QStringLiteral("Guia Resumo de Internação"), QStringLiteral("Guia Resumo de Internação"), {}, QPageLayout::Landscape})
{
}

namespace {
// The work is done by this object's constructor at start-up; the lambda makes a form only when it
// is called and gives the caller ownership.
const TRegistraLayoutLote registro(TTipoGuia::tgResumoInternacao, 10, [] { return std::make_unique<TqrGuiaResumoInternacao>(); });
} // namespace
