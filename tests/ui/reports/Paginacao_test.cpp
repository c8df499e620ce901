// A layout laid out a few pages at a time (as the viewer pages) gives the
// pages a run straight through gives: texts, places, count, page numbers,
// the header of the last record on the summary page; and a failure half-way
// keeps the pages made before it.
#include "platform/Errors.h"
#include "reports/layouts/uqrSolicitacoesProcedimento.h"
#include "reports/uqrTemplate.h"
#include "ui/reports/layouts/SolicitacoesFixture.h"
#include "viewer/uLoteAnexosPreview.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace solicitacoes_teste;

// Lays out the same report twice, with Prepare in one run and with TqrPaginacao a few pages at a
// time, and compares the pages. Garante lays out up to the number of pages asked for, Termina goes
// on to the end, and Terminada tells whether the end was reached. A layout keeps its place in the
// data while it runs, so Casos gives functions that build a new one for each run. Runs that are
// compared get this same print time, so a printed date cannot make them differ. TqrComResumo can
// also raise at a chosen record, to show what is left after a failure.
const QDateTime kImpresso(QDate(2026, 12, 15), QTime(9, 30));

struct Registro {
    QString Numero;
    QStringList Linhas;
    QString Nota;
};

// Records whose rows run over pages, a header written from the record, a
// note that stretches its band, and the summary at the end.
class TqrComResumo : public TqrTemplate {
public:
    std::vector<Registro> Registros;
    // With -1 none does, as the index is already 0 or more when it is compared.
    int FalhaNoRegistro = -1;   // that record raises

protected:
    // The number that opens a caption is the one in the field's name: "2 - Linha" is filled
    // through Campo2. For each record the rows are added as a sub-detail before the note.
    void BuildLayout() override
    {
        AddLabel(qrCabecalho, QStringLiteral("qrNumeroCabecalho"), QString(), 900, 40, 140);
        TqrBand *linhas = AddSubDetail(QStringLiteral("qrLinhas"));
        TqrBand *nota = AddSubDetail(QStringLiteral("qrNota"));
        ResetPosition();
        AddBox(qrDetalhe, QStringLiteral("1 - Número"), Qt::AlignLeft, Qt::white, 200);
        FitBand(qrDetalhe);
        ResetPosition();
        AddDetailField(linhas, QStringLiteral("2 - Linha"), Qt::AlignLeft, Qt::white, 400);
        FitBand(linhas);
        // Moves on first and tests afterwards, starting from -1. With 25 rows it gives 0 to 24 and
        // stops at 25; a record without rows stops at once, before Atual().Linhas is indexed.
        linhas->OnNeedData = [this](bool &MoreData) {
            ++FLinha;
            MoreData = FLinha < Atual().Linhas.size();
            if (MoreData) SetValue(QStringLiteral("Campo2"), Atual().Linhas[FLinha]);
        };
        ResetPosition();
        AddMemoBox(nota, QStringLiteral("3 - Nota"), Qt::AlignLeft, Qt::white, 300);
        FitBand(nota);
        // Leaves MoreData as the caller set it and only supplies the text.
        nota->OnNeedData = [this](bool &) { SetValue(QStringLiteral("Campo3"), Atual().Nota); };
        FDisplaySummary = true;
        FDisplayPageFooter = true;
        BuildPageFooter();
    }
    // Goes back to before the first record at the start of a run.
    void QuickRepBeforePrint() override { FRegistro = -1; }
    void QuickRepNeedData(bool &MoreData) override
    {
        ++FRegistro;
        MoreData = FRegistro < int(Registros.size());
        // Returning here leaves the values of the last record in place, which is how its number
        // still stands in the header of the summary page. It also keeps Atual() from being called
        // past the end.
        if (!MoreData) return;
        if (FRegistro == FalhaNoRegistro) throw EVelmorante(QStringLiteral("registro %1 ilegível").arg(FRegistro));
        // Rewinds the rows for the new record; otherwise it would go on from the previous record's
        // count.
        FLinha = -1;
        SetValue(QStringLiteral("Campo1"), Atual().Numero);
        SetValue(QStringLiteral("qrNumeroCabecalho"), QStringLiteral("Nº ") + Atual().Numero);
    }

private:
    // Does no range check: valid only after QuickRepNeedData has moved to an existing record.
    const Registro &Atual() const { return Registros[size_t(FRegistro)]; }
    int FRegistro = -1;
    qsizetype FLinha = -1;
};

// Makes records of uneven size, so that page breaks fall in different places. Rows go 0, 25, 50,
// 75 and round again, and the note grows by nine repeats a record: R0 has neither rows nor note,
// R13 has 25 rows and 117 repeats.
std::unique_ptr<TqrComResumo> ComResumo(int Registros)
{
    auto l = std::make_unique<TqrComResumo>();
    for (int r = 0; r < Registros; ++r) {
        Registro reg{QStringLiteral("R%1").arg(r), {}, QStringLiteral("nota longa do registro ").repeated(r * 9)};
        for (int i = 0; i < 25 * (r % 4); ++i) reg.Linhas << QStringLiteral("linha %1.%2").arg(r).arg(i);
        l->Registros.push_back(reg);
    }
    return l;
}

// A layout with what it reads, made anew for each run.
struct Montado {
    // Holds a model of whatever type and still deletes it properly. It is declared before Layout
    // so that it is destroyed after it, as the layout has only a plain pointer to the model.
    std::shared_ptr<void> Dados;
    std::unique_ptr<TqrTemplate> Layout;
};

struct Caso {
    const char *Nome;
    std::function<Montado()> Cria;
};

std::vector<Caso> Casos()
{
    return {
        {"registros com linhas, nota e resumo", [] { return Montado{nullptr, ComResumo(14)}; }},
        {"pedido SP/SADT de 300 itens (um registro, muitas páginas)",
         [] {
             // setModel takes the bare pointer; returning s beside the layout is what keeps the
             // request alive during the run.
             auto s = std::make_shared<TSolicitacaoSPSADT>();
             SPSADT(*s, 300);
             auto l = std::make_unique<TqrSolicitacaoSPSADT>();
             l->setModel(s.get());
             return Montado{s, std::move(l)};
         }},
        {"lote de 6 situações iniciais",
         [] {
             auto lista = std::make_shared<TSituacaoInicialList>();
             for (int n = 1; n <= 6; ++n) SituacaoInicial(*lista->Add(), n);
             auto l = std::make_unique<TqrAnexoSituacaoInicialLista>();
             l->setModel(lista.get());
             return Montado{lista, std::move(l)};
         }},
    };
}

// Compares text, place, name and band item by item. The counts are asserted first because the
// loops index b with a's positions. Names and bands are looked up through each item's own page.
void PaginasIguais(const TqrPreparedReport &a, const TqrPreparedReport &b)
{
    ASSERT_EQ(a.PageCount(), b.PageCount());
    for (size_t p = 0; p < a.Pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const TqrPage &x = a.Pages[p];
        const TqrPage &y = b.Pages[p];
        EXPECT_EQ(x.Texts(), y.Texts());
        ASSERT_EQ(x.Items.size(), y.Items.size());
        for (size_t i = 0; i < x.Items.size(); ++i) {
            EXPECT_EQ(x.Items[i].Rect, y.Items[i].Rect);
            EXPECT_EQ(x.Name(x.Items[i]), y.Name(y.Items[i]));
            EXPECT_EQ(x.Band(x.Items[i]), y.Band(y.Items[i]));
        }
    }
}

} // namespace

TEST(Paginacao, PagesAskedAFewAtATimeAreThoseOfAStraightRun)
{
    for (const Caso &c : Casos()) {
        SCOPED_TRACE(c.Nome);
        Montado direto = c.Cria();
        direto.Layout->SetPrintDateTime(kImpresso);
        const TqrPreparedReport esperado = direto.Layout->Prepare();
        // With four pages or more, even the step of 3 needs a second call to go on from where the
        // first stopped.
        ASSERT_GE(esperado.PageCount(), 4) << "the case needs pages to page through";
        for (int passo : {1, 3}) {
            SCOPED_TRACE(passo);
            Montado aos_poucos = c.Cria();
            aos_poucos.Layout->SetPrintDateTime(kImpresso);
            TqrPaginacao paginacao(*aos_poucos.Layout);
            EXPECT_EQ(paginacao.Paginas(), 0);
            // Asks for 1, 2, 3 and so on, or for 3, 6, 9, until the layout says it has ended.
            for (int pedidas = passo; !paginacao.Terminada(); pedidas += passo) {
                paginacao.Garante(pedidas);
                // It stops as soon as the pages asked for are closed.
                if (!paginacao.Terminada()) {
                    EXPECT_EQ(paginacao.Paginas(), pedidas);
                }
                // Ends the loop if Terminada never turns true. For 10 pages in steps of 3 the last
                // request is 12, within the limit of 13.
                ASSERT_LE(pedidas, esperado.PageCount() + passo);
            }
            PaginasIguais(paginacao.Report(), esperado);
            // Nothing more to lay out.
            paginacao.Termina();
            EXPECT_EQ(paginacao.Paginas(), esperado.PageCount());
        }
    }
}

TEST(Paginacao, PageNumbersAndTheSummaryWithTheLastHeaderComeAtTheEnd)
{
    auto layout = ComResumo(14);
    TqrPaginacao paginacao(*layout);
    // Stops early on purpose, so that the numbers checked below cover pages made before the pause
    // and after it.
    paginacao.Garante(2);
    ASSERT_FALSE(paginacao.Terminada());
    paginacao.Termina();
    const TqrPreparedReport &r = paginacao.Report();
    for (int p = 0; p < r.PageCount(); ++p)
        EXPECT_TRUE(r.Pages[size_t(p)].Texts().contains(QStringLiteral("Página      %1").arg(p + 1))) << p + 1;
    const TqrPage &ultima = r.Pages.back();
    EXPECT_TRUE(ultima.Texts().contains(QStringLiteral(" Dados do arquivo xml ")));
    ASSERT_TRUE(ultima.Item(QStringLiteral("qrNumeroCabecalho")));
    // Fourteen records run from R0 to R13.
    EXPECT_EQ(ultima.Item(QStringLiteral("qrNumeroCabecalho"))->Text, QStringLiteral("Nº R13"));
    // Every page but the last: the summary text must not appear sooner. Writing p + 1 < size
    // avoids subtracting from an unsigned size.
    for (size_t p = 0; p + 1 < r.Pages.size(); ++p)
        EXPECT_FALSE(r.Pages[p].Texts().contains(QStringLiteral(" Dados do arquivo xml "))) << p + 1;
}

TEST(Paginacao, AFailureHalfWayKeepsThePagesBeforeItAndIsRaisedAgain)
{
    auto layout = ComResumo(14);
    // Counted from zero, so R0 to R8 are supplied before the tenth record raises.
    layout->FalhaNoRegistro = 9;
    layout->SetPrintDateTime(kImpresso);
    TqrPaginacao paginacao(*layout);
    paginacao.Garante(2);
    EXPECT_EQ(paginacao.Paginas(), 2);
    EXPECT_TRUE(paginacao.Falha().isEmpty());
    // The exception raised inside the layout reaches the caller, while Falha keeps its text and
    // the run does not count as finished.
    EXPECT_THROW(paginacao.Termina(), EVelmorante);
    EXPECT_EQ(paginacao.Falha(), QStringLiteral("registro 9 ilegível"));
    EXPECT_FALSE(paginacao.Terminada());
    const int feitas = paginacao.Paginas();
    // More than the two pages asked for before, so pages laid out by the failing call itself are
    // kept as well.
    EXPECT_GT(feitas, 2);
    // The pages before the failure are the straight run's.
    auto inteiro = ComResumo(14);
    inteiro->SetPrintDateTime(kImpresso);
    const TqrPreparedReport esperado = inteiro->Prepare();
    for (int p = 0; p < feitas; ++p)
        EXPECT_EQ(paginacao.Report().Pages[size_t(p)].Texts(), esperado.Pages[size_t(p)].Texts()) << p + 1;
    // Asked again: the same failure, no page more.
    try {
        // Asks for more than there is, since a request that the existing pages could meet would
        // not show the failure again.
        paginacao.Garante(feitas + 5);
        ADD_FAILURE() << "sem falha";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("registro 9 ilegível"));
    }
    EXPECT_EQ(paginacao.Paginas(), feitas);
}
