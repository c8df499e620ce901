// The paper forms of real lots (the shared samples of other programs, and
// lots the project's writers wrote and its decoders read back) exported to
// PDF and read back with poppler: pages, orientation, the texts and their
// order. The first page of each form is also kept as a picture under
// screenshots/ for a person to look at.
#include "LayoutsFixture.h"
#include "PdfLido.h"

#include "reports/uqrRenderer.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

using namespace layouts_teste;

namespace {

using pdf_lido::Exporta;
using pdf_lido::TPdfLido;

// Each text found on the page after the one before it.
void NaOrdem(const QString &pagina, const QStringList &textos)
{
    // Position just after the last text found. Each search starts here, so a text listed twice
    // needs two separate occurrences on the page, and texts not listed may stand in between.
    qsizetype desde = 0;
    for (const QString &t : textos) {
        const qsizetype em = pagina.indexOf(t, desde);
        EXPECT_GE(em, 0) << "sem \"" << t.toStdString() << "\" depois da posição " << desde << " em: "
                         << pagina.toStdString();
        // A missing text leaves the position where it was, so the texts after it are still looked
        // for from the last match and one absence gives one failure, not a chain of them. Moving
        // past the whole match keeps the next text from being found inside this one.
        if (em >= 0) desde = em + t.size();
    }
}

// Prepares each layout of the lot and exports it, giving one read-back PDF per layout in the order
// LayoutsDoLote returns them: for SP/SADT, [0] is the guide and [1] the other-expenses annex. The
// picture name gets the layout's number from 1, so "sadt" becomes "sadt-1" and "sadt-2" and the
// forms of one lot don't overwrite each other. Empty flags are the default, for the whole lot.
template <typename TLista>
std::vector<TPdfLido> ExportaLote(TTipoGuia tipo, TLista &guias, const QString &foto, TIntegerArray flags = {})
{
    std::vector<TPdfLido> out;
    int n = 0;
    // The range expression is evaluated once, so flags is moved from a single time, and the
    // returned layouts live until the loop ends.
    for (auto &l : LayoutsDoLote(tipo, guias, std::move(flags)))
        out.push_back(Exporta(l->Prepare(), foto + QStringLiteral("-%1").arg(++n)));
    return out;
}

} // namespace

TEST(LayoutsPdf, SPSADTEOutrasDespesasDeUmLoteReal)
{
    const auto doc = DocumentoDaAmostra(QStringLiteral("lote-sadt-3.02.02.xml"));
    TGuiaSPSADTList guias;
    DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*doc, guias);
    ASSERT_EQ(guias.Count(), 2);
    const auto pdfs = ExportaLote(TTipoGuia::tgSPSADT, guias, QStringLiteral("sadt-amostra"));
    // An ASSERT, as the lines below index both PDFs; the same holds for the page counts checked
    // before a page's text is read.
    ASSERT_EQ(pdfs.size(), 2u);
    const TPdfLido &sp = pdfs[0];
    ASSERT_EQ(sp.Paginas, 2);
    EXPECT_TRUE(sp.Paisagem[0] && sp.Paisagem[1]);
    NaOrdem(sp.Textos[0], {QStringLiteral("SP/SADT"), QStringLiteral("025770200041"), QStringLiteral("Registro ANS"),
                           QStringLiteral("Dados do Beneficiário"), QStringLiteral("JOAO COSTA"),
                           QStringLiteral("Dados do Executante"), QStringLiteral("2297795"),
                           QStringLiteral("Execuntante(s)"), QStringLiteral("CRP"), QStringLiteral("65 - Total Geral")});
    EXPECT_TRUE(sp.Textos[0].contains(QStringLiteral("60,68")));
    // These belong to the first guide: found on the second page, they would mean that a value of
    // one guide had stayed on the next.
    EXPECT_FALSE(sp.Textos[1].contains(QStringLiteral("025770200041")));
    EXPECT_FALSE(sp.Textos[1].contains(QStringLiteral("JOAO COSTA")));
    // The annex: one block per guide, the blocks following one another.
    EXPECT_EQ(pdfs[1].Paginas, 1);
    NaOrdem(pdfs[1].Textos[0], {QStringLiteral("ANEXO DE OUTRAS DESPESAS"), QStringLiteral("025770200041"),
                                QStringLiteral("Despesas Realizadas"), QStringLiteral("27 - Total Geral")});
}

TEST(LayoutsPdf, SPSADTEscritoELidoComDespesas)
{
    TGuiaSPSADTList escritas, lidas;
    // Guide 1 has two procedures and three expenses; guide 2 has one procedure and no expenses,
    // yet its number must still show in the annex.
    SPSADT(escritas, 1, 2, {1, 2, 3});
    SPSADT(escritas, 2, 1);
    IdaEVolta<TEnvioLoteGuiasSPSADTDecoder, EscritorSPSADT>(escritas, lidas);
    const auto pdfs = ExportaLote(TTipoGuia::tgSPSADT, lidas, QStringLiteral("sadt"));
    ASSERT_EQ(pdfs[0].Paginas, 2);
    NaOrdem(pdfs[0].Textos[0], {QStringLiteral("SP1"), QStringLiteral("EXAME 1.1"), QStringLiteral("EXAME 1.2"),
                                QStringLiteral("MEMBRO 1.1.1"), QStringLiteral("MEMBRO 1.2.1"), QStringLiteral("01 -"),
                                QStringLiteral("OBSERVAÇÃO DA GUIA 1")});
    // The number after the word starts with the guide's own, so the closing dot matches any member
    // of guide 1 and none of guide 2, such as "MEMBRO 2.1.1".
    EXPECT_FALSE(pdfs[0].Textos[1].contains(QStringLiteral("MEMBRO 1.")));
    ASSERT_EQ(pdfs[1].Paginas, 1);
    NaOrdem(pdfs[1].Textos[0], {QStringLiteral("SP1"), QStringLiteral("DESPESA 1.1"), QStringLiteral("DESPESA 1.2"),
                                QStringLiteral("DESPESA 1.3"), QStringLiteral("63,00"), QStringLiteral("SP2")});
}

TEST(LayoutsPdf, ConsultasDeUmLoteRealEmRetrato)
{
    const auto doc = DocumentoDaAmostra(QStringLiteral("lote-consulta-4.01.00.xml"));
    TGuiaConsultaList guias;
    DecodificarLote<TEnvioLoteGuiasConsultaDecoder>(*doc, guias);
    ASSERT_EQ(guias.Count(), 26);
    const auto pdfs = ExportaLote(TTipoGuia::tgConsulta, guias, QStringLiteral("consulta-amostra"));
    ASSERT_EQ(pdfs.size(), 1u);
    ASSERT_EQ(pdfs[0].Paginas, 26);
    for (bool paisagem : pdfs[0].Paisagem) EXPECT_FALSE(paisagem);
    // Index 1 is the second guide's page. One of its numbers is then looked for on the first page,
    // where it must be absent.
    NaOrdem(pdfs[0].Textos[1], {QStringLiteral("Guia de Consulta"), QStringLiteral("115535955"),
                                QStringLiteral("005711"), QStringLiteral("Dados do Contratado"), QStringLiteral("783099"),
                                QStringLiteral("CRM"), QStringLiteral("22 - Valor Procedimento"),
                                QStringLiteral("24 - Assinatura")});
    EXPECT_TRUE(pdfs[0].Textos[0].contains(QStringLiteral("110")));
    EXPECT_FALSE(pdfs[0].Textos[0].contains(QStringLiteral("115535955")));

    // Only the fifth guide, asked as "5".
    TIntegerArray so5(26, 0);
    // One flag per guide in lot order, counted from zero: index 4 is the fifth guide. The other 25
    // stay 0 and must give no page, hence the single page expected.
    so5[4] = 1;
    const auto quinta = ExportaLote(TTipoGuia::tgConsulta, guias, QStringLiteral("consulta-quinta"), so5);
    EXPECT_EQ(quinta[0].Paginas, 1);
    EXPECT_TRUE(quinta[0].Textos[0].contains(guias[4]->NumeroGuiaPrestador));
}

TEST(LayoutsPdf, HonorarioEscritoELido)
{
    TGuiaHonorarioIndividualList escritas, lidas;
    Honorario(escritas, 1, 2);
    // A date of its own for the second guide, so that the check for 06/04/2026 on the first page
    // fails if the dates of the two guides are mixed up.
    Honorario(escritas, 2, 1).DataEmissaoGuia = QDate(2026, 4, 7);
    // 3.04.00: a version whose lots still carry the names.
    IdaEVolta<TEnvioLoteGuiasHonorarioIndividualDecoder, EscritorHonorario>(escritas, lidas, 340);
    const auto pdfs = ExportaLote(TTipoGuia::tgHonorarioIndividual, lidas, QStringLiteral("honorario"));
    ASSERT_EQ(pdfs.size(), 1u);
    ASSERT_EQ(pdfs[0].Paginas, 2);
    EXPECT_TRUE(pdfs[0].Paisagem[0]);
    // The total comes after its caption: two procedures of 12,35 each make 24,70.
    NaOrdem(pdfs[0].Textos[0], {QStringLiteral("Guia de Honorários"), QStringLiteral("(Somente para pacientes internados)"),
                                QStringLiteral("HI1"), QStringLiteral("LOC1"), QStringLiteral("CIRURGIA 1.1"),
                                QStringLiteral("CIRURGIA 1.2"), QStringLiteral("CIRURGIÃO 1.1"),
                                QStringLiteral("38 - Valor total dos Honorarios"), QStringLiteral("24,70")});
    EXPECT_TRUE(pdfs[0].Textos[0].contains(QStringLiteral("39 - Data Emissão 06/04/2026")));
    EXPECT_FALSE(pdfs[0].Textos[1].contains(QStringLiteral("CIRURGIA 1.")));
}

TEST(LayoutsPdf, ResumoDeInternacaoDeUmLoteReal)
{
    const auto doc = DocumentoDaAmostra(QStringLiteral("lote-resumo-internacao-3.02.01.xml"));
    TGuiaResumoInternacaoList guias;
    DecodificarLote<TEnvioLoteGuiasResumoInternacaoDecoder>(*doc, guias);
    ASSERT_EQ(guias.Count(), 1);
    const auto pdfs = ExportaLote(TTipoGuia::tgResumoInternacao, guias, QStringLiteral("resumo-amostra"));
    ASSERT_EQ(pdfs.size(), 2u);
    ASSERT_GE(pdfs[0].Paginas, 1);
    EXPECT_TRUE(pdfs[0].Paisagem[0]);
    // The form may run over more than one page, so the order is checked on all pages joined. The
    // space keeps the last word of a page from merging with the first of the next.
    QString todas;
    for (const QString &p : pdfs[0].Textos) todas += p + u' ';
    NaOrdem(todas, {QStringLiteral("Guia Resumo de Internação"), guias[0]->NumeroGuiaPrestador,
                                QStringLiteral("Dados da Internação"), QStringLiteral("24 - CID Principal"),
                                QStringLiteral("Procedimentos e Exames Realizados"),
                                QStringLiteral("Identificação da Equipe"), QStringLiteral("61 - Geral")});
    // The lot may state no diagnosis, and at(0) needs a non-empty list.
    if (!guias[0]->Diagnostico.isEmpty()) {
        EXPECT_TRUE(pdfs[0].Textos[0].contains(guias[0]->Diagnostico.at(0)));
    }
    // The totals the lot states, where the sums of its lines differ (its
    // fees and rentals add to 4.803,83).
    for (const char *total : {"29.779,71", "4.494,78", "14.529,62", "33.952,16", "71.610,72", "154.366,99"})
        EXPECT_TRUE(todas.contains(QString::fromLatin1(total))) << total;
    EXPECT_GE(pdfs[1].Paginas, 1);
}

TEST(LayoutsPdf, OdontoESituacaoInicialEscritosELidos)
{
    TGuiaOdontoList escritas, lidas;
    // The last argument decides whether the guide gets an initial-situation annex: guides 1 and 3
    // do, guide 2 doesn't.
    Odonto(escritas, 1, true);
    Odonto(escritas, 2, false);
    Odonto(escritas, 3, true);
    IdaEVolta<TEnvioLoteGuiasOdontoDecoder, EscritorOdonto>(escritas, lidas, 340);
    const auto pdfs = ExportaLote(TTipoGuia::tgOdonto, lidas, QStringLiteral("odonto"));
    ASSERT_EQ(pdfs.size(), 2u);
    ASSERT_EQ(pdfs[0].Paginas, 3);
    NaOrdem(pdfs[0].Textos[0], {QStringLiteral("Guia de Tratamento Odontológico"), QStringLiteral("OD1"),
                                QStringLiteral("SORRISO 1"), QStringLiteral("RESTAURAÇÃO 1.1"),
                                QStringLiteral("RESTAURAÇÃO 1.2"), QStringLiteral("Declaro,"),
                                QStringLiteral("49 - Observação"), QStringLiteral("56 - Data do carimbo")});
    // The annexes of the first and third guides; the second has none.
    ASSERT_EQ(pdfs[1].Paginas, 2);
    NaOrdem(pdfs[1].Textos[0], {QStringLiteral("ANEXO GUIA TRATAMENTO ODONTOLÓGICO"), QStringLiteral("SITUAÇÃO INICIAL"),
                                QStringLiteral("AN1"), QStringLiteral("SORRISO 1"), QStringLiteral("18 - A"),
                                QStringLiteral("55 - H"), QStringLiteral("ANEXO DA GUIA 1")});
    // The second annex page goes to the third guide: the guide without an annex is passed over and
    // leaves no blank page.
    EXPECT_TRUE(pdfs[1].Textos[1].contains(QStringLiteral("AN3")));
    EXPECT_FALSE(pdfs[1].Textos[1].contains(QStringLiteral("SORRISO 1")));
}

TEST(LayoutsPdf, LoteRealDeOitentaGuiasUmaAposAOutraNaOrdemDoLote)
{
    const auto doc = DocumentoDaAmostra(QStringLiteral("lote-sadt-80-guias-3.02.02.xml"));
    TGuiaSPSADTList guias;
    DecodificarLote<TEnvioLoteGuiasSPSADTDecoder>(*doc, guias);
    ASSERT_EQ(guias.Count(), 80);
    auto layouts = LayoutsDoLote(TTipoGuia::tgSPSADT, guias);
    const TqrPreparedReport r = layouts[0]->Prepare();
    ASSERT_GE(r.PageCount(), 80);
    // A guide that runs over a page goes on under the same header.
    QStringList numeros;
    // Consecutive pages with the same box 2 count as one guide, so 80 guides on more than 80 pages
    // still give 80 numbers. A number that came back later, out of its place, would be added again
    // and break the comparison. Every page must carry Campo2, since its item is read without a
    // null check.
    for (const TqrPage &p : r.Pages) {
        const QString n = p.Item(QStringLiteral("Campo2"))->Text;
        if (numeros.isEmpty() || numeros.last() != n) numeros << n;
    }
    QStringList esperados;
    for (const TGuiaSPSADT *g : guias) esperados << g->NumeroGuiaPrestador;
    EXPECT_EQ(numeros, esperados);
    // Box 10 is printed once per guide, even where the guide goes on to another page.
    EXPECT_EQ(Textos(r, QStringLiteral("Campo10")).size(), 80);
}

// Box 1 of every guide form, and the annex of other expenses, print the
// insurer's ANS register with its six digits: real registers begin with zeros.
TEST(LayoutsPdf, RegistroANSComSeisDigitosEmCadaFormulario)
{
    // The register is held as a number, so 5711 has lost its leading zeros and the form has to pad
    // it to 005711. This replaces the value the fixture gave; the lambda is generic because each
    // guide type has its own list.
    const auto comZeros = [](auto &lista) {
        for (int i = 0; i < lista.Count(); ++i) lista[i]->RegistroANS = 5711;
    };
    // Checks the first page of the first "formularios" PDFs; a lot may give more than that. An
    // ASSERT that fails here leaves only the lambda, so the blocks below still run.
    const auto confere = [](const std::vector<TPdfLido> &pdfs, size_t formularios) {
        ASSERT_GE(pdfs.size(), formularios);
        for (size_t k = 0; k < formularios; ++k) {
            ASSERT_GE(pdfs[k].Paginas, 1);
            EXPECT_TRUE(pdfs[k].Textos[0].contains(QStringLiteral("005711"))) << k << ": " << pdfs[k].Textos[0].toStdString();
        }
    };
    {
        SCOPED_TRACE("SP/SADT e outras despesas");
        TGuiaSPSADTList guias;
        // The one expense gives the annex a row, and both forms are checked.
        SPSADT(guias, 1, 1, {1});
        comZeros(guias);
        confere(ExportaLote(TTipoGuia::tgSPSADT, guias, QStringLiteral("registro-sadt")), 2);
    }
    {
        SCOPED_TRACE("consulta");
        TGuiaConsultaList guias;
        Consulta(guias, 1);
        comZeros(guias);
        confere(ExportaLote(TTipoGuia::tgConsulta, guias, QStringLiteral("registro-consulta")), 1);
    }
    {
        SCOPED_TRACE("honorário");
        TGuiaHonorarioIndividualList guias;
        Honorario(guias, 1, 1);
        comZeros(guias);
        confere(ExportaLote(TTipoGuia::tgHonorarioIndividual, guias, QStringLiteral("registro-honorario")), 1);
    }
    {
        SCOPED_TRACE("resumo de internação e outras despesas");
        TGuiaResumoInternacaoList guias;
        Resumo(guias, 1, 1, 0, {1});
        comZeros(guias);
        confere(ExportaLote(TTipoGuia::tgResumoInternacao, guias, QStringLiteral("registro-resumo")), 2);
    }
    {
        SCOPED_TRACE("odontologia");
        TGuiaOdontoList guias;
        Odonto(guias, 1, false);
        comZeros(guias);
        // Only the guide is checked, though a dental lot has two layouts: this guide was built
        // without the initial-situation annex.
        confere(ExportaLote(TTipoGuia::tgOdonto, guias, QStringLiteral("registro-odonto")), 1);
    }
}
