// The paper forms as built, before any data: which layouts each lot shows
// and in which order, their page, the names of their value labels, the
// widths the forms compute from the band and from boxes already placed, and
// bands exactly as high as their rows.
#include "LayoutsFixture.h"

#include "reports/layouts/uqrAnexoOutrasDespesas.h"
#include "reports/layouts/uqrAnexoSituacaoInicial.h"
#include "reports/layouts/uqrGuiaConsulta.h"
#include "reports/layouts/uqrGuiaHonorarioIndividual.h"
#include "reports/layouts/uqrGuiaOdonto.h"
#include "reports/layouts/uqrGuiaResumoInternacao.h"
#include "reports/layouts/uqrGuiaSPSADT.h"

#include <gtest/gtest.h>

using namespace layout;

namespace {

// Every band of the table is on the layout, in print order after the
// detail, as high as its rows plus a margin (one margin less for rows of a
// list), and every value the table fills has a numbered name of its own.
template <typename C>
void ConfereBandas(TqrTemplate &l, const std::vector<TBandaLayout<C>> &bandas)
{
    SCOPED_TRACE(l.ReportTitle.toStdString());
    const int M = l.Margin();
    std::vector<QString> esperadas{QStringLiteral("qrCabecalho")};
    for (const auto &b : bandas) esperadas.push_back(b.Nome);
    esperadas.push_back(QStringLiteral("qrSummary"));
    esperadas.push_back(QStringLiteral("qrRodape"));
    std::vector<QString> feitas;
    for (const TqrBand *b : l.Bands()) feitas.push_back(b->Name());
    EXPECT_EQ(feitas, esperadas);
    for (const auto &b : bandas) {
        TqrBand *banda = l.BandByName(b.Nome);
        ASSERT_TRUE(banda) << b.Nome.toStdString();
        EXPECT_EQ(banda->Height, l.BandBottom(banda) + M - (b.MenosMargem ? M : 0)) << b.Nome.toStdString();
        for (const auto &p : b.Passos) {
            if (!p.Valor || p.Passo == TPasso::Fixo) continue;
            const QString numero = TqrTemplate::CampoNumber(p.Legenda);
            ASSERT_FALSE(numero.isEmpty()) << p.Legenda.toStdString();
            const TqrControl *c = l.FindAnyControl(QStringLiteral("Campo") + numero);
            ASSERT_TRUE(c) << numero.toStdString();
            EXPECT_EQ(c->Parent(), banda) << numero.toStdString();
        }
    }
    // The message summary is built, filled by the preview, never printed.
    EXPECT_TRUE(l.LabelByName(QStringLiteral("Campo907")));
    EXPECT_EQ(l.qrSummary->Height, 0);
}

int Caixa(const TqrTemplate &l, const char *campo) { return l.BoxByName(QString::fromLatin1(campo))->Width; }
int Valor(const TqrTemplate &l, const char *campo) { return l.LabelByName(QString::fromLatin1(campo))->Width; }
// The width a box of the caption takes at least.
int Legenda(const TqrTemplate &l, const char *legenda)
{
    return l.TextWidth(u' ' + QString::fromUtf8(legenda) + u' ', true);
}

} // namespace

TEST(LayoutsMedidas, CadaLoteMostraSeusLayoutsNaOrdemDasAbas)
{
    const struct {
        TTipoGuia tipo;
        QStringList titulos;
    } casos[] = {
        {TTipoGuia::tgSPSADT, {QStringLiteral("Guia SPSADT"), QStringLiteral("Anexo de Outras Despesas")}},
        {TTipoGuia::tgConsulta, {QStringLiteral("Guia de Consulta")}},
        {TTipoGuia::tgHonorarioIndividual, {QStringLiteral("Guia de Honorários Individual")}},
        {TTipoGuia::tgResumoInternacao,
         {QStringLiteral("Guia Resumo de Internação"), QStringLiteral("Anexo de Outras Despesas")}},
        {TTipoGuia::tgOdonto,
         {QStringLiteral("Guias Tratamento Odontologico"), QStringLiteral("Anexo Tratamento Odontológico - SI")}},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TRegistroLayoutsLote::Titulos(c.tipo), c.titulos);
        const auto layouts = TRegistroLayoutsLote::Cria(c.tipo);
        ASSERT_EQ(int(layouts.size()), c.titulos.size());
        for (const auto &l : layouts) {
            EXPECT_EQ(l->PageLayout.pageSize().id(), QPageSize::A4);
            EXPECT_EQ(l->PageLayout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
            EXPECT_EQ(l->PageLayout.orientation(),
                      c.tipo == TTipoGuia::tgConsulta ? QPageLayout::Portrait : QPageLayout::Landscape);
            EXPECT_EQ(l->qrlTitulo->Width, l->BandWidth());
        }
    }
}

TEST(LayoutsMedidas, BandasNomesEAlturas)
{
    TqrGuiaSPSADT sp;
    TqrGuiaConsulta cs;
    TqrGuiaHonorarioIndividual hi;
    TqrGuiaResumoInternacao ri;
    TqrGuiaOdonto od;
    TqrAnexoOutrasDespesasSPSADT despesas;
    TqrAnexoSituacaoInicialLote situacao;
    for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&sp, &cs, &hi, &ri, &od, &despesas, &situacao}) l->Build();
    ConfereBandas(sp, BandasGuiaSPSADT());
    ConfereBandas(cs, BandasGuiaConsulta());
    ConfereBandas(hi, BandasGuiaHonorarioIndividual());
    ConfereBandas(ri, BandasGuiaResumoInternacao());
    ConfereBandas(od, BandasGuiaOdonto());
    ConfereBandas(despesas, BandasAnexoOutrasDespesas());
    ConfereBandas(situacao, BandasAnexoSituacaoInicial());
    // Box 2 of the guides sits in the page header, beside its caption.
    for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&sp, &cs, &hi, &ri, &od, &situacao}) {
        ASSERT_TRUE(l->LabelByName(QStringLiteral("Campo2")));
        EXPECT_EQ(l->LabelByName(QStringLiteral("Campo2"))->Parent(), l->qrCabecalho);
        EXPECT_EQ(l->LabelByName(QStringLiteral("qrlNroGuiaPrestador"))->Caption, QStringLiteral("2 - Nº Guia no Prestador"));
    }
    // The annex's own box 2 is the referenced guide, in its detail.
    EXPECT_EQ(despesas.LabelByName(QStringLiteral("Campo2"))->Parent(), despesas.qrDetalhe);
    // The spacer under the requested items: one margin and one pixel.
    EXPECT_EQ(sp.BandByName(QStringLiteral("qrItensSolicitacao"))->Height, sp.Margin() + 1);
}

TEST(LayoutsMedidas, LargurasCalculadasDaBandaEDasCaixasJaColocadas)
{
    TqrGuiaSPSADT sp;
    TqrGuiaConsulta cs;
    TqrGuiaHonorarioIndividual hi;
    TqrGuiaResumoInternacao ri;
    TqrGuiaOdonto od;
    TqrAnexoOutrasDespesasSPSADT despesas;
    TqrAnexoSituacaoInicialLote si;
    for (TqrTemplate *l : std::initializer_list<TqrTemplate *>{&sp, &cs, &hi, &ri, &od, &despesas, &si}) l->Build();
    const int M = sp.Margin();
    const int BW = sp.BandWidth();
    EXPECT_EQ(BW, 1047);   // A4 landscape less 10 mm each side, at 96 dpi
    EXPECT_EQ(cs.BandWidth(), 718);

    EXPECT_EQ(Caixa(sp, "Campo10"), BW - M);
    EXPECT_EQ(Valor(sp, "Campo58"), BW - 2 * M - 50);
    EXPECT_EQ(Valor(sp, "Campo56"), BW - 2 * M - 50);
    EXPECT_EQ(Caixa(sp, "Campo59"), std::max(qRound(BW / 8.0), Legenda(sp, "59 - Total Procedimentos (R$)")));
    EXPECT_EQ(Caixa(sp, "Campo66"),
              std::max(qRound(BW / 3.21), Legenda(sp, "66 - Assinatura do Responsável pela Autorização")));
    EXPECT_GE(Caixa(sp, "Campo14"), 795);

    const TqrLabel *v22 = cs.LabelByName(QStringLiteral("Campo22"));
    const int X = v22->Left + v22->Width;
    EXPECT_EQ(Valor(cs, "Campo23"), X);
    EXPECT_EQ(Caixa(cs, "Campo24"), std::max(qRound(X / 2.0) - 2, Legenda(cs, "24 - Assinatura do Profissional Executante")));

    EXPECT_EQ(Caixa(hi, "Campo3"), std::max(qRound((BW - Valor(hi, "Campo1")) / 3.15), Legenda(hi, "3 - Nº Guia Solicitação")));
    EXPECT_EQ(Valor(hi, "Campo37"), BW - 2 * M - 180);
    EXPECT_EQ(Caixa(hi, "Campo40"), Valor(hi, "Campo37") - Valor(hi, "Campo39") - 3 * M);

    EXPECT_EQ(Valor(ri, "Campo65"), BW);
    EXPECT_EQ(Caixa(ri, "Campo63"), qRound((BW - Valor(ri, "Campo62") - 4 * M) / 2.0));
    EXPECT_EQ(ri.BoxByName(QStringLiteral("Campo24"))->Color, QColor(0xC0, 0xC0, 0xC0));

    const int c6 = qRound((BW - 6 * M) / 6.0);
    for (const char *campo : {"Campo1", "Campo3", "Campo4", "Campo5", "Campo6", "Campo7"}) EXPECT_EQ(Caixa(od, campo), c6);
    EXPECT_EQ(Valor(od, "Campo49"), BW - 2 * M);
    const int q = qRound((BW - 4 * M) / 4.0);
    EXPECT_EQ(Caixa(od, "Campo50"), q);
    EXPECT_EQ(Caixa(od, "Campo56"), BW - 4 * M - 2 * q);

    EXPECT_EQ(Valor(despesas, "Campo20"), 979);
    EXPECT_EQ(Caixa(despesas, "Campo21"), std::max(BW / 8, Legenda(despesas, "21 - Total Gases Medicinais (R$)")));

    // The tooth chart of the initial situation, in the form's own geometry.
    const auto celula = [&](int dente) {
        const TqrControl *c = si.FindAnyControl(QStringLiteral("Dente%1").arg(dente));
        return c ? QRect(c->Left, c->Top, c->Width, c->Height) : QRect();
    };
    EXPECT_EQ(celula(18), QRect(81, 17, 42, 12));
    EXPECT_EQ(celula(17).left(), 123);
    EXPECT_EQ(celula(28).left(), 81 + 42 + 41 * 14);
    EXPECT_EQ(celula(55).topLeft(), QPoint(205, 29));
    EXPECT_EQ(celula(85).topLeft(), QPoint(205, 43));
    EXPECT_EQ(celula(48).topLeft(), QPoint(81, 56));
    EXPECT_EQ(celula(38).left(), 81 + 42 + 41 * 14);
    int celulas = 0;
    for (const TqrControl *c : si.BandByName(QStringLiteral("qrSituacaoInicial"))->Controls())
        if (c->Name().startsWith(QLatin1String("Dente"))) ++celulas;
    EXPECT_EQ(celulas, 52);
    const TqrLabel *caixa9 = si.BoxByName(QStringLiteral("Campo9"));
    EXPECT_EQ(QPoint(caixa9->Left, caixa9->Top), QPoint(900, 18));
    EXPECT_EQ(si.BoxByName(QStringLiteral("Campo10"))->Top, 18 + caixa9->Height + M);
    EXPECT_EQ(si.BoxByName(QStringLiteral("Campo16"))->Height, 2 * caixa9->Height + M);
}
