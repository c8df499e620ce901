// The request forms bound to hand-built requests: every list's rows stand
// under their column headers, a second request printed by the same form
// keeps nothing of the first, and an unset date prints as an empty box.
#include "PdfLido.h"
#include "SolicitacoesFixture.h"

#include "reports/layouts/uqrSolicitacaoOdonto.h"
#include "reports/layouts/uqrSolicitacoesProcedimento.h"

#include <gtest/gtest.h>

using namespace pdf_lido;
using namespace solicitacoes_teste;

namespace {

// Gathers the left edge of each item with this name, page by page in item order. A name that
// prints nowhere gives an empty vector, so callers check the size before they read a position.
std::vector<int> Esquerdas(const TqrPreparedReport &r, const QString &nome)
{
    std::vector<int> out;
    for (const TqrPage &p : r.Pages)
        for (const TqrPageItem &i : p.Items)
            if (p.Name(i) == nome) out.push_back(i.Rect.left());
    return out;
}

// Each row field's left edge is its header's, on every row.
void AlinhadasAoCabecalho(const TqrPreparedReport &r, const std::vector<std::pair<QString, QString>> &colunas, int linhas)
{
    for (const auto &[cabecalho, campo] : colunas) {
        const std::vector<int> c = Esquerdas(r, cabecalho);
        const std::vector<int> f = Esquerdas(r, campo);
        // A header must stand exactly once in the whole report, which also makes c[0] valid below.
        // ASSERT leaves only this helper, so after a failure the test still goes on to the next
        // form.
        ASSERT_EQ(c.size(), 1u) << cabecalho.toStdString();
        // Without the row count, a field that never printed would pass, since the loop below would
        // have nothing to compare.
        ASSERT_EQ(int(f.size()), linhas) << campo.toStdString();
        for (int e : f) EXPECT_EQ(e, c[0]) << campo.toStdString();
    }
}

// Pairs a header and a field by the same number: 24 gives Column24 over Campo24.
std::vector<std::pair<QString, QString>> Colunas(std::initializer_list<int> numeros)
{
    std::vector<std::pair<QString, QString>> out;
    for (int n : numeros) out.emplace_back(QStringLiteral("Column%1").arg(n), QStringLiteral("Campo%1").arg(n));
    return out;
}

} // namespace

TEST(LayoutsSolicitacoes, AsLinhasDasListasFicamSobSeusCabecalhos)
{
    TSolicitacaoSPSADT sp;
    SPSADT(sp, 4);
    TqrSolicitacaoSPSADT l1;
    l1.Build();
    l1.setModel(&sp);
    AlinhadasAoCabecalho(l1.Prepare(), Colunas({24, 25, 26, 27, 28}), 4);

    TSolicitacaoInternacao in;
    Internacao(in);
    // The internação form takes an authorization next to the request; here it stays as
    // constructed, as only the request's rows are measured.
    TAutorizacao resposta;
    TqrSolicitacaoInternacao l2;
    l2.Build();
    l2.setModel(&in, &resposta);
    AlinhadasAoCabecalho(l2.Prepare(), Colunas({34, 35, 36, 37, 38}), 2);

    TSolicitacaoProrrogacao pr;
    Prorrogacao(pr, 3);
    TqrSolicitacaoProrrogacao l3;
    l3.Build();
    l3.setModel(&pr);
    AlinhadasAoCabecalho(l3.Prepare(), Colunas({19, 20, 21, 22, 23}), 3);

    TSolicitacaoOdonto od;
    Odonto(od);
    TqrSolicitacaoOdonto l4;
    l4.Build();
    l4.setModel(&od);
    AlinhadasAoCabecalho(l4.Prepare(), Colunas({30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}), 2);
}

TEST(LayoutsSolicitacoes, UmSegundoPedidoNadaGuardaDoPrimeiroEDatasVaziasSaoCaixasVazias)
{
    TSolicitacaoSPSADT a, b;
    // Five procedures first and then one, so rows kept from the first request would show up as
    // EXAME 2 or EXAME 5.
    SPSADT(a, 5);
    SPSADT(b, 1);
    b.NumeroGuiaPrestador = QStringLiteral("SEGUNDO");
    b.Observacao.clear();
    b.IndicacaoClinica.clear();
    b.DataSolicitacao = QDate();
    b.Beneficiario.ValidadeCarteira = QDate(1899, 12, 30);
    TqrSolicitacaoSPSADT l;
    l.Build();
    l.setModel(&a);
    // The result is dropped on purpose: this run only fills the form with the first request before
    // the second is bound.
    l.Prepare();
    l.setModel(&b);
    const TqrPreparedReport r = l.Prepare();
    const QString t = Exporta(r).Tudo();
    EXPECT_TRUE(t.contains(QStringLiteral("SEGUNDO")));
    // All but the last text belong to the first request; 1899 would come from the second one's own
    // unset date. The search runs on text read back from the exported PDF.
    for (const char *antigo : {"SP&<1", "EXAME 2", "EXAME 5", "Dor & <febre>", "Observação & <x>", "01/11/2026", "1899"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(antigo))) << antigo;
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo22")), QStringList{QStringLiteral("__/__/____")});
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo9")), QStringList{QStringLiteral("__/__/____")});
}

// Box 1 of every request form prints the insurer's ANS register with its six
// digits: real registers begin with zeros.
TEST(LayoutsSolicitacoes, RegistroANSComSeisDigitosEmCadaFormulario)
{
    TSolicitacaoSPSADT sp;
    SPSADT(sp, 1);
    // Four digits, so the box has to add two zeros: 5711 prints as 005711.
    sp.RegistroANS = 5711;
    TqrSolicitacaoSPSADT lsp;
    lsp.Build();
    lsp.setModel(&sp);

    TSolicitacaoInternacao in;
    Internacao(in);
    in.RegistroANS = 5711;
    TAutorizacao resposta;
    TqrSolicitacaoInternacao lin;
    lin.Build();
    lin.setModel(&in, &resposta);

    TSolicitacaoProrrogacao pr;
    Prorrogacao(pr, 1);
    // The extension request keeps the register in its Origem, not at the top level as the other
    // three do.
    pr.Origem.RegistroANS = 5711;
    TqrSolicitacaoProrrogacao lpr;
    lpr.Build();
    lpr.setModel(&pr);

    TSolicitacaoOdonto od;
    Odonto(od);
    od.RegistroANS = 5711;
    TqrSolicitacaoOdonto lod;
    lod.Build();
    lod.setModel(&od);

    // Holds only pointers to the forms above, so that one loop can prepare all four through their
    // common base.
    const struct {
        const char *nome;
        TqrTemplate *layout;
    } formularios[] = {{"SP/SADT", &lsp}, {"internação", &lin}, {"prorrogação", &lpr}, {"odontologia", &lod}};
    for (const auto &f : formularios) {
        SCOPED_TRACE(f.nome);
        const TqrPreparedReport r = f.layout->Prepare();
        EXPECT_EQ(r.TextsOf(QStringLiteral("Campo1")), QStringList{QStringLiteral("005711")});
        const TPdfLido pdf = Exporta(r);
        // Guards Textos[0] below, which needs at least one page in the PDF.
        ASSERT_GE(pdf.Paginas, 1);
        EXPECT_TRUE(pdf.Textos[0].contains(QStringLiteral("005711"))) << pdf.Textos[0].toStdString();
    }
}
