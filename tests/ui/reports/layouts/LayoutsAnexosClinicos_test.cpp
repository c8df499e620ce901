// The paper forms of the chemotherapy, radiotherapy and OPME annexes,
// written as PDF and read back: every drug of a long list, two lines per
// OPME item, the rows under their headers, empty annexes hidden, and
// nothing of one annex left in the next one printed by the same layout.
#include "PdfLido.h"
#include "SolicitacoesFixture.h"

#include "reports/layouts/uqrAnexosClinicos.h"

#include <QBuffer>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <functional>
#include <map>

using namespace pdf_lido;
using namespace solicitacoes_teste;

namespace {

// Takes a fresh layout from Build to a PDF read back. Prepare gets no model argument, so setModel
// must come first and anexo must stay alive until it returns. The prepared report goes out through
// r, for checks by control name that the PDF text can't answer. The empty check is an EXPECT
// because a fatal ASSERT needs a function returning void.
template <typename TLayout, typename TModel>
TPdfLido Imprime(TLayout &layout, const TModel &anexo, TqrPreparedReport &r, const QString &foto = QString())
{
    layout.Build();
    layout.setModel(&anexo);
    r = layout.Prepare();
    EXPECT_FALSE(layout.isEmpty());
    return Exporta(r, foto);
}

// The left edge of every printed instance of a control, by page item name.
std::vector<int> Esquerdas(const TqrPreparedReport &r, const QString &nome)
{
    // One entry per printed instance, in page order and then item order. A control that printed
    // nothing gives an empty vector, so callers check the size before they index it.
    std::vector<int> out;
    for (const TqrPage &p : r.Pages)
        for (const TqrPageItem &i : p.Items)
            if (p.Name(i) == nome) out.push_back(i.Rect.left());
    return out;
}

// The texts a control printed, joined.
QString Texto(const TqrPreparedReport &r, const QString &nome) { return r.TextsOf(nome).join(u'|'); }

// Boxes 1 and 2 of an annex form printed in a message of register 5711; an
// authorised annex has neither its own number nor a register.
template <typename TLayout, typename TAnexo>
QStringList Caixas12(void (*Preenche)(TAnexo &, int, const QString &), bool autorizado)
{
    // Preenche is a plain function pointer, and default arguments don't pass through one, so the
    // count and the prefix are both given here.
    TAnexo a;
    Preenche(a, 1, QStringLiteral("AQ-9"));
    // With both fields emptied the form has to fall back: box 2 to the guide's number at the
    // provider and box 1 to the message's register.
    if (autorizado) {
        a.NumeroGuiaAnexo.clear();
        a.RegistroANS = 0;
    }
    TLayout l;
    l.Build();
    l.setModel(&a);
    // Set in both cases, so the run that isn't authorised also proves that the annex's own
    // register wins over 5711.
    l.setRegistroANSMensagem(5711);
    const TqrPreparedReport r = l.Prepare();
    return {Texto(r, QStringLiteral("Campo1")), Texto(r, QStringLiteral("Campo2"))};
}

} // namespace

TEST(LayoutsAnexosClinicos, QuimioterapiaComQuatorzeDrogasImprimeTodasEmOrdem)
{
    // The grid holds ten rows, CampoL0 to CampoL9. Fourteen drugs fill it and leave four for the
    // repeated CampoLN row, so both ways of printing a drug are covered.
    TAnexoQuimioterapia a;
    Quimioterapia(a, 14);
    TqrAnexoQuimioterapia layout;
    TqrPreparedReport r;
    const TPdfLido pdf = Imprime(layout, a, r, QStringLiteral("anexo-quimioterapia"));
    // Without a page the orientation loop below could pass without checking anything.
    ASSERT_GE(pdf.Paginas, 1);
    for (bool p : pdf.Paisagem) EXPECT_TRUE(p);
    const QString t = pdf.Tudo();
    // The order here is the order expected on paper. A control moved on the form, or a box added
    // between two of these, may need its text moved in this list too.
    QStringList ordem{QStringLiteral("ANEXO DE SOLICITAÇÃO DE QUIMIOTERAPIA"), QStringLiteral("2 - Nº Guia no Prestador"),
                      QStringLiteral("AQ-1"), QStringLiteral("309222"), QStringLiteral("REF-AQ-1"),
                      QStringLiteral("SENHA-AQ-1"), QStringLiteral("03/11/2026"), QStringLiteral("OPE-AQ-1"),
                      QStringLiteral("CART-AQ-1"), QStringLiteral("Social AQ-1"), QStringLiteral("70,50"),
                      QStringLiteral("165,00"), QStringLiteral("1,78"), QStringLiteral("52"),
                      QStringLiteral("Dr. Ênio & <Filho>"),
                      // the plan's box spans the rows of boxes 17 to 28, from their top
                      QStringLiteral("AC-T & <dose densa>"), QStringLiteral("01/10/2026"), QStringLiteral("C501"),
                      QStringLiteral("C772"), QStringLiteral("Carcinoma & <ductal>"),
                      QStringLiteral("Medicamentos e Drogas Solicitadas")};
    for (int k = 1; k <= 14; ++k) ordem << QStringLiteral("DROGA %1").arg(k);
    ordem << QStringLiteral("Obs quimio & <q>") << QStringLiteral("28") << QStringLiteral("02/11/2026");
    NaOrdemENoPdf(r, pdf, ordem);
    // Box labels and other texts looked up apart from the ordered list above, so their place in
    // the reading order isn't pinned here.
    NoPdf(pdf, {QStringLiteral("11 - Superfície Corporal (m2)"), QStringLiteral("52 - Nome Social"),
                QStringLiteral("29 - Plano Terapeutico"), QStringLiteral("40 - Cirurgia"), QStringLiteral("Mama esquerda")});
    EXPECT_FALSE(t.contains(QStringLiteral("Superfífcie")));
    // Row numbers run on past the grid, each with its dose and its decimals.
    EXPECT_EQ(r.TextsOf(QStringLiteral("CampoL9C1")), QStringList{QStringLiteral("10")});
    // Drug 10 closes the grid in row L9, so the rows after it must go on at 11 and not start again
    // at 1.
    EXPECT_EQ(r.TextsOf(QStringLiteral("CampoLNC1")),
              (QStringList{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")}));
    // Index 3 is the fourth row past the grid, drug 14. QStringList::value gives an empty string
    // when the row is missing, so the test fails here instead of reading out of range.
    EXPECT_EQ(r.TextsOf(QStringLiteral("CampoLNC6")).value(3), QStringLiteral("14,25"));
    // The rows beyond the grid stand in the grid's columns.
    for (int j = 1; j <= 9; ++j) {
        // The grid's first row prints once and gives the reference edge for column j. The CampoLN
        // control prints four times, once for each of drugs 11 to 14.
        const std::vector<int> grade = Esquerdas(r, QStringLiteral("CampoL0C%1").arg(j));
        const std::vector<int> demais = Esquerdas(r, QStringLiteral("CampoLNC%1").arg(j));
        // Guards the grade[0] below: a column that didn't print stops the test here.
        ASSERT_EQ(grade.size(), 1u);
        ASSERT_EQ(demais.size(), 4u);
        for (int e : demais) EXPECT_EQ(e, grade[0]) << j;
    }
}

TEST(LayoutsAnexosClinicos, QuimioterapiaCurtaDeixaAsLinhasRestantesEmBrancoEQuatroCids)
{
    TAnexoQuimioterapia a;
    Quimioterapia(a, 3);
    // Five codes for the four boxes 18 to 21. The joined text compared further down must be
    // exactly C10C20C30C40, so C50 may not spill into the last box.
    a.Diagnostico = QStringList{QStringLiteral("C10"), QStringLiteral("C20"), QStringLiteral("C30"), QStringLiteral("C40"),
                                QStringLiteral("C50")};
    // Two forms of a missing date: a null QDate, and 30 December 1899, day zero of OLE Automation
    // dates. Both must print as the blank mask for filling in by hand.
    a.DataIrradiacao = QDate();
    a.DataCirurgia = QDate(1899, 12, 30);
    TqrAnexoQuimioterapia layout;
    layout.Build();
    layout.setModel(&a);
    const TqrPreparedReport r = layout.Prepare();
    EXPECT_EQ(Texto(r, QStringLiteral("CampoL2C5")), QStringLiteral("DROGA 3"));
    // Three drugs fill rows L0 to L2, so rows L3 to L9 are the unused ones. Their cells must print
    // a single space: an empty string here would mean that the control didn't print at all.
    for (int i = 3; i < 10; ++i)
        for (int j = 1; j <= 9; ++j) EXPECT_EQ(Texto(r, QStringLiteral("CampoL%1C%2").arg(i).arg(j)), QStringLiteral(" "));
    // Three drugs fit in the grid, so the repeated row must not appear even once.
    EXPECT_TRUE(r.TextsOf(QStringLiteral("CampoLNC1")).isEmpty());
    EXPECT_EQ(Texto(r, QStringLiteral("Campo18")) + Texto(r, QStringLiteral("Campo19")) + Texto(r, QStringLiteral("Campo20")) +
                  Texto(r, QStringLiteral("Campo21")),
              QStringLiteral("C10C20C30C40"));
    EXPECT_EQ(Texto(r, QStringLiteral("Campo41")), QStringLiteral("__/__/____"));
    EXPECT_EQ(Texto(r, QStringLiteral("Campo43")), QStringLiteral("__/__/____"));
    // Looks through the text of the whole PDF, so the zero date can't hide in a control that isn't
    // checked by name.
    EXPECT_FALSE(Exporta(r).Tudo().contains(QStringLiteral("1899")));
}

TEST(LayoutsAnexosClinicos, OPMEComTresItensImprimeDuasLinhasPorItem)
{
    TAnexoOrteseProteseMedicamento a;
    // Three items keep the form on one page and give each repeated control three instances to
    // compare with its header.
    OPME(a, 3);
    TqrAnexoOrteseProteseMedicamento layout;
    TqrPreparedReport r;
    const TPdfLido pdf = Imprime(layout, a, r, QStringLiteral("anexo-opme"));
    // A fatal check, since Paisagem[0] is read right after it.
    ASSERT_EQ(pdf.Paginas, 1);
    EXPECT_TRUE(pdf.Paisagem[0]);
    QStringList ordem{QStringLiteral("ANEXO DE SOLICITAÇÃO DE ÓRTESES, PRÓTESES E MATERIAIS ESPECIAIS - OPME"),
                      QStringLiteral("AO-1"),   // box 2 shows the annex's own number
                      QStringLiteral("REF-AO-1"), QStringLiteral("CART-AO-1"), QStringLiteral("Social AO-1"), QStringLiteral("Dados da Cirurgia"),
                      QStringLiteral("Fratura & <exposta>"), QStringLiteral("OPME Solicitadas")};
    // Each item adds ten texts, those of its first line and then those of its second. Item 2, for
    // example, starts with 02, 70000002 and PLACA 2. The leading zero is part of the pattern, so
    // this loop works only up to nine items.
    for (int k = 1; k <= 3; ++k)
        ordem << QStringLiteral("0%1").arg(k) << QStringLiteral("7000000%1").arg(k) << QStringLiteral("PLACA %1").arg(k)
              << QStringLiteral("2,00") << QStringLiteral("1.500,75") << QStringLiteral("1,00") << QStringLiteral("1.234,50")
              << QStringLiteral("8000000000%1").arg(k) << QStringLiteral("REF&<%1").arg(k) << QStringLiteral("AF12%1").arg(k);
    ordem << QStringLiteral("Placa de titânio") << QStringLiteral("Obs opme & <o>") << QStringLiteral("02/11/2026");
    NaOrdemENoPdf(r, pdf, ordem);
    NoPdf(pdf, {QStringLiteral("29 - Nome Social"), QStringLiteral("23 - Nº Autorização Funcionamento")});

    // Comparing the whole list also proves that box 2 printed exactly once, which a search in the
    // PDF text would not.
    EXPECT_EQ(r.TextsOf(QStringLiteral("Campo2")), QStringList{QStringLiteral("AO-1")});
    // Each row's value stands under its header.
    for (const char *n : {"13", "15", "18", "20", "21", "23"}) {
        // A header and its value share the number in their names: Column13 heads Campo13. The
        // header must print once and the value three times before their left edges are compared.
        const std::vector<int> cabecalho = Esquerdas(r, QStringLiteral("Column") + QLatin1String(n));
        const std::vector<int> linhas = Esquerdas(r, QStringLiteral("Campo") + QLatin1String(n));
        ASSERT_EQ(cabecalho.size(), 1u) << n;
        ASSERT_EQ(linhas.size(), 3u) << n;
        for (int e : linhas) EXPECT_EQ(e, cabecalho[0]) << n;
    }
}

TEST(LayoutsAnexosClinicos, RadioterapiaSemProcedimentosImprimeOCabecalhoSemLinhas)
{
    TAnexoRadioterapia a;
    // No procedures at all: the column headers must still print, with no row under them.
    Radioterapia(a, 0);
    TqrAnexoRadioterapia layout;
    TqrPreparedReport r;
    const TPdfLido pdf = Imprime(layout, a, r, QStringLiteral("anexo-radioterapia"));
    ASSERT_EQ(pdf.Paginas, 1);
    NaOrdemENoPdf(r, pdf, {QStringLiteral("ANEXO DE SOLICITAÇÃO DE RADIOTERAPIA"), QStringLiteral("AR-1"),
                            QStringLiteral("CART-AR-1"), QStringLiteral("Social AR-1"),
                            QStringLiteral("52"), QStringLiteral("C501"), QStringLiteral("Carcinoma & <ductal>"),
                            QStringLiteral("Mastectomia"),
                            QStringLiteral("01/09/2026"), QStringLiteral("Esquema AC"), QStringLiteral("01/07/2026"),
                            QStringLiteral("Procedimentos Complementares"), QStringLiteral("5000"), QStringLiteral("01/12/2026"), QStringLiteral("Obs radio & <r>")});
    NoPdf(pdf, {QStringLiteral("43 - Nome Social"), QStringLiteral("Tratamentos Anteriores"), QStringLiteral("33 - Qtde")});
    // Campo29 belongs to the rows and Column29 to the header, so the counts 0 and 1 separate a
    // header without rows from a table left out altogether.
    EXPECT_TRUE(r.TextsOf(QStringLiteral("Campo29")).isEmpty());
    EXPECT_EQ(r.TextsOf(QStringLiteral("Column29")).size(), 1);

    TAnexoRadioterapia b;
    Radioterapia(b, 2, QStringLiteral("AR-2"));
    // The same layout takes a second annex without another Build. Its two rows must number from
    // 01, which shows that the earlier run with no rows left nothing behind in the table.
    layout.setModel(&b);
    const TqrPreparedReport r2 = layout.Prepare();
    EXPECT_EQ(r2.TextsOf(QStringLiteral("Campo_")), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    EXPECT_EQ(r2.TextsOf(QStringLiteral("Campo33")), (QStringList{QStringLiteral("1,00"), QStringLiteral("2,00")}));
}

TEST(LayoutsAnexosClinicos, AnexoSemCarteiraFicaVazioENadaDoAnteriorPassaAoSeguinte)
{
    // vazio stays as constructed, so it has no card number. cheio has twelve drugs, two more than
    // the grid holds, and outro has only one.
    TAnexoQuimioterapia cheio, outro, vazio;
    Quimioterapia(cheio, 12, QStringLiteral("AQ-7"));
    Quimioterapia(outro, 1, QStringLiteral("AQ-8"));
    // With its own observation and plan cleared, outro has nothing to cover what cheio printed in
    // those boxes, so a leftover would show.
    outro.Observacao.clear();
    outro.PlanoTerapeutico.clear();
    TqrAnexoQuimioterapia layout;
    layout.Build();
    // A layout that was built but has no model yet must already count as empty.
    EXPECT_TRUE(layout.isEmpty());
    layout.setModel(&vazio);
    // Prepare has to run without a card number too. Its report is dropped because only isEmpty
    // matters here.
    layout.Prepare();
    EXPECT_TRUE(layout.isEmpty());

    layout.setModel(&cheio);
    layout.Prepare();
    EXPECT_FALSE(layout.isEmpty());
    layout.setModel(&outro);
    const QString t = Exporta(layout.Prepare()).Tudo();
    EXPECT_TRUE(t.contains(QStringLiteral("CART-AQ-8")));
    // DROGA 2 comes from the grid and DROGA 12 from the rows past it, so leftovers are looked for
    // in both places. DROGA 1 can't be in the list, because outro prints it itself.
    for (const char *antigo : {"AQ-7", "DROGA 2", "DROGA 12", "AC-T", "Obs quimio"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(antigo))) << antigo;

    TAnexoOrteseProteseMedicamento semCarteira;
    OPME(semCarteira, 2);
    // The two items stay and only the card number goes, so this shows that the form is empty for
    // want of a card and not for want of rows.
    semCarteira.Beneficiario.NumeroCarteira.clear();
    TqrAnexoOrteseProteseMedicamento opme;
    opme.Build();
    opme.setModel(&semCarteira);
    const TqrPreparedReport r = opme.Prepare();
    EXPECT_TRUE(opme.isEmpty());
    EXPECT_TRUE(r.TextsOf(QStringLiteral("Campo7")).isEmpty());
}

// Box 2 of every annex form is the annex's own number (the guide's at the
// provider for an authorised annex, which has none); box 1 the annex's
// register, else the register of the message it came in.
TEST(LayoutsAnexosClinicos, CaixaDoisENumeroDoAnexoECaixaUmORegistro)
{
    using T = std::function<QStringList(bool)>;
    // Each lambda fixes the layout and annex types of one form, which lets three different
    // template instances share one table and one loop.
    const std::pair<const char *, T> casos[] = {
        {"quimio", [](bool aut) { return Caixas12<TqrAnexoQuimioterapia, TAnexoQuimioterapia>(&Quimioterapia, aut); }},
        {"radio", [](bool aut) { return Caixas12<TqrAnexoRadioterapia, TAnexoRadioterapia>(&Radioterapia, aut); }},
        {"opme", [](bool aut) { return Caixas12<TqrAnexoOrteseProteseMedicamento, TAnexoOrteseProteseMedicamento>(&OPME, aut); }},
    };
    for (const auto &[nome, caixas] : casos) {
        // Adds the form's name to a failure message, since all three forms fail on the same two
        // lines.
        SCOPED_TRACE(nome);
        EXPECT_EQ(caixas(false), (QStringList{QStringLiteral("309222"), QStringLiteral("AQ-9")}));
        // The message's register 5711 is padded with zeros to six digits, and GP- marks the
        // guide's number at the provider, taken because the annex has none of its own.
        EXPECT_EQ(caixas(true), (QStringList{QStringLiteral("005711"), QStringLiteral("GP-AQ-9")}));
    }
}

// A therapeutic plan of several lines wraps inside box 29: every word of it
// prints, inside the box's frame and over no other word, and the box grows
// down over the two memos under it instead of cutting the text.
TEST(LayoutsAnexosClinicos, PlanoTerapeuticoQuebraDentroDaSuaCaixa)
{
    TAnexoQuimioterapia a;
    Quimioterapia(a, 3);
    // Each phrase opens with its own numbered word, Paclitaxel1 to Paclitaxel24, which later
    // serves as its key. The phrases are joined by spaces alone, so the line breaks come from the
    // width of the box.
    QStringList plano;
    for (int k = 1; k <= 24; ++k)
        plano << QStringLiteral("Paclitaxel%1 80 mg/m2 semanal após doxorrubicina e ciclofosfamida (AC-T)").arg(k);
    a.PlanoTerapeutico = plano.join(u' ');
    TqrAnexoQuimioterapia layout;
    TqrPreparedReport r;
    Imprime(layout, a, r, QStringLiteral("anexo-quimioterapia-plano-longo"));
    // The checks below read only the first page of the report and of the PDF, so they hold only if
    // the form stays on one page.
    ASSERT_EQ(r.PageCount(), 1);
    const TqrPage &p = r.Pages[0];
    const TqrPageItem *caixa = p.Item(QStringLiteral("Campo29"));
    const TqrPageItem *historico = p.Item(QStringLiteral("Campo30"));
    const TqrPageItem *estadiamento = p.Item(QStringLiteral("Campo22"));
    // Item is asked by name and its result is used as a pointer from here on, so a missing control
    // must stop the test.
    ASSERT_TRUE(caixa && historico && estadiamento);
    // Past the two rows of boxes it spans, and the memos below pushed under it.
    EXPECT_GT(caixa->Rect.bottom(), estadiamento->Rect.bottom() + layout.TextHeight());
    EXPECT_GE(historico->Rect.top(), caixa->Rect.bottom());

    // Written once more, into memory, because this test needs the box around each word and not
    // just the text.
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    TqrRenderer::WritePdf(r, saida);
    const std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(saida.data());
    ASSERT_TRUE(doc);
    const std::unique_ptr<Poppler::Page> pagina = doc->page(0);
    // PDF points per report unit, taken from the page widths and used for both axes. If a PDF page
    // were 800 points wide for a report page of 1600, the scale would be 0.5 and a word at 100
    // points would stand at 200 in the report.
    const double escala = pagina->pageSizeF().width() / double(p.Size.width());
    std::vector<QRectF> palavras;
    std::map<QString, QRectF> doPlano;
    // Every word's box is kept for the overlap check, while doPlano holds only the 24 numbered
    // words of the plan.
    for (const auto &w : pagina->textList()) {
        const QRectF b = w->boundingBox();
        const QRectF e(b.left() / escala, b.top() / escala, b.width() / escala, b.height() / escala);
        palavras.push_back(e);
        if (w->text().startsWith(QStringLiteral("Paclitaxel"))) doPlano[w->text()] = e;
    }
    // Fewer than 24 means that a numbered word was cut off, or split so that its pieces no longer
    // match.
    ASSERT_EQ(doPlano.size(), 24u);
    for (const auto &[texto, e] : doPlano) {
        // A word's box holds its font's descent, which may reach the frame's line.
        EXPECT_TRUE(QRectF(caixa->Rect).adjusted(0, 0, 0, 2).contains(e))
            << texto.toStdString() << " em " << e.top() << ".." << e.bottom() << ", a caixa " << caixa->Rect.top() << ".."
            << caixa->Rect.bottom();
        // Counts the words lying over this one. The word's own box is in palavras too and is
        // skipped by comparison. An overlap counts only when wider than 0.5 and taller than 2
        // report units, so neighbours that merely touch don't fail the test.
        int sobre = 0;
        for (const QRectF &o : palavras) sobre += o != e && o.intersected(e).width() > 0.5 && o.intersected(e).height() > 2;
        EXPECT_EQ(sobre, 0) << texto.toStdString();
    }
}
