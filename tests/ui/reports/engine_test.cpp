// The layout engine: a small example layout declared the way every paper
// form is, bound to a list of guides, cut into pages and drawn to PDF.
#include "platform/Errors.h"
#include "reports/uqrRenderer.h"
#include "reports/uqrTemplate.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

// Declares a small sample layout and drives the report engine with it: building the boxes, cutting
// the data into pages and drawing them to PDF, to a printer and to an image. The tests fill the
// list of guides and call Prepare, which builds the bands, steps through the guides by the
// NeedData callbacks and gives back pages whose items can be read by field name. Files that reach
// a PDF are read back with Poppler. The index of the current guide and that of its current item
// are shared by all the callbacks of the layout.
struct GuiaExemplo {
    QString Numero;
    QString Nome;
    QStringList Itens;
    QString Observacao;
};

// The example: a detail band of boxes per guide, a band of rows, a memo.
class TqrExemplo : public TqrTemplate {
public:
    // The title label belongs to the base class and exists before BuildLayout has run, so its
    // caption can be set here.
    TqrExemplo()
    {
        ReportTitle = QStringLiteral("Exemplo");
        qrlTitulo->Caption = QStringLiteral("GUIA DE EXEMPLO");
    }
    std::vector<GuiaExemplo> Guias;
    // One entry for each guide, in the same order, where 1 prints the guide and another value
    // skips it. Left empty, it prints them all. When filled it must be as long as Guias, since it
    // is read with the same index.
    std::vector<int> Intervalo;
    // Null until BuildLayout has created the bands.
    TqrBand *qrItens = nullptr;
    TqrBand *qrObservacao = nullptr;

protected:
    // All bands share one cursor, so each is laid out in turn: ResetPosition, then its boxes, then
    // FitBand, which takes the height from what was placed. Starting a band without the reset
    // would place its boxes from where the last band stopped.
    void BuildLayout() override
    {
        qrItens = AddSubDetail(QStringLiteral("qrItens"));
        qrObservacao = AddSubDetail(QStringLiteral("qrObservacao"));
        ResetPosition();
        AddSectionTitle(qrDetalhe, QStringLiteral("Dados do Beneficiário"));
        NewLine(qrDetalhe);
        // The number in the caption names the field: this one is filled as Campo1, and the next,
        // '3 - Nome', as Campo3 although it is the second box.
        AddBox(qrDetalhe, QStringLiteral("1 - Número"), Qt::AlignHCenter, Qt::white, 150);
        AddBox(qrDetalhe, QStringLiteral("3 - Nome"), Qt::AlignLeft, Qt::white, 332);
        NewLine(qrDetalhe);
        AddColumnHeader(qrDetalhe, QStringLiteral("4 - Item"), Qt::AlignLeft, Qt::white, 300);
        FitBand(qrDetalhe);

        ResetPosition();
        // Same caption and width as the column header in the band above, so each row falls under
        // its title. The header is named Column4 and the field Campo4, which keeps the two apart.
        AddDetailField(qrItens, QStringLiteral("4 - Item"), Qt::AlignLeft, Qt::white, 300);
        FitBand(qrItens);
        // Asked before each row until MoreData comes back false. The index moves first, from -1:
        // with two items, 0 and 1 print and 2 ends the band. A guide without items ends at once
        // and prints no row.
        qrItens->OnNeedData = [this](bool &MoreData) {
            ++idxItem;
            MoreData = idxItem < Atual().Itens.size();
            if (MoreData) SetValue(QStringLiteral("Campo4"), Atual().Itens[idxItem]);
        };

        ResetPosition();
        NewLine(qrObservacao);
        AddMemoBox(qrObservacao, QStringLiteral("5 - Observação"), Qt::AlignLeft, QColor(0xC0, 0xC0, 0xC0),
                   BandWidth() - 2 * Margin());
        FitBand(qrObservacao);
        // MoreData is left alone, so the band prints once for each guide, with or without a note.
        // Without one the field is not set and prints blank.
        qrObservacao->OnNeedData = [this](bool &) {
            if (!Atual().Observacao.isEmpty())
                SetValue(QStringLiteral("Campo5"), QStringLiteral("\n\n") + Atual().Observacao);
        };
        // Must be set before BuildPageFooter, which gives the footer no height when the flag is
        // off.
        FDisplayPageFooter = true;
        BuildPageFooter();
    }
    // Runs at the start of each Prepare. Going back to -1 is what lets the same layout be prepared
    // a second time from its first guide.
    void QuickRepBeforePrint() override { idxGuia = -1; }
    // Moves to the next selected guide. With Intervalo {0, 1, 0} the first call skips 0 and stops
    // at 1; the second skips 2, reaches 3 and ends the report. MoreData is tested before Intervalo
    // is read, so the index past the end is never used.
    void QuickRepNeedData(bool &MoreData) override
    {
        do {
            ++idxGuia;
            MoreData = idxGuia < int(Guias.size());
        } while (MoreData && !Intervalo.empty() && Intervalo[size_t(idxGuia)] != 1);
        if (!MoreData) return;
        // Each guide starts its own rows: without this the second guide would go on from the index
        // where the first one ended and lose its first items.
        idxItem = -1;
        SetValue(QStringLiteral("Campo1"), Atual().Numero);
        // A guide without a name leaves box 3 alone: it must print blank,
        // not the previous guide's name.
        if (!Atual().Nome.isEmpty()) SetValue(QStringLiteral("Campo3"), Atual().Nome);
    }

private:
    // Valid only after QuickRepNeedData has answered that there is a guide, since idxGuia is -1
    // before that and past the end afterwards. The callbacks of the bands run in between.
    const GuiaExemplo &Atual() const { return Guias[size_t(idxGuia)]; }
    int idxGuia = -1;
    qsizetype idxItem = -1;
};

// Gives the words of one page in the order Poppler reads them, or an empty list when the bytes are
// no PDF. Pages count from 0 and the one asked for must exist.
QStringList TextosPdf(const QByteArray &pdf, int page)
{
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    if (!doc) return {};
    std::unique_ptr<Poppler::Page> p = doc->page(page);
    QStringList out;
    for (const auto &box : p->textList()) out << box->text();
    return out;
}

} // namespace

TEST(ReportEngine, BoxesAreNamedAndPlacedByTheCursorRules)
{
    TqrExemplo layout;
    layout.Build();
    const int M = layout.Margin();
    EXPECT_GT(M, 0);
    TqrLabel *campo3 = layout.LabelByName(QStringLiteral("campo3"));   // case ignored
    ASSERT_TRUE(campo3);
    TqrLabel *box3 = layout.BoxByName(QStringLiteral("Campo3"));
    ASSERT_TRUE(box3);
    EXPECT_TRUE(box3->Name().startsWith(QLatin1String("qrl")));
    // The width given to AddBox is a minimum, so the check is not for equality.
    EXPECT_GE(box3->Width, 332);
    EXPECT_EQ(box3->Caption, QStringLiteral(" 3 - Nome "));
    // Two lines of text, the caption and the value, each with one margin.
    EXPECT_EQ(box3->Height, 2 * (layout.TextHeight() + M));
    // The value label sits inside its box, one margin in from the left and one from the right, so
    // its text does not touch the frame.
    EXPECT_EQ(campo3->Left, box3->Left + M);
    EXPECT_EQ(campo3->Width, box3->Width - 2 * M);
    // The second box of a row starts one margin after the first.
    const TqrLabel *box1 = layout.BoxByName(QStringLiteral("Campo1"));
    EXPECT_EQ(box3->Left, box1->Right() + M);
    EXPECT_EQ(box3->Top, box1->Top);
    EXPECT_TRUE(layout.FindAnyControl(QStringLiteral("Column4")));
    // The band is as high as its rows plus one margin.
    EXPECT_EQ(layout.qrDetalhe->Height, layout.BandBottom(layout.qrDetalhe) + M);
    // A4 landscape with 10 mm margins: 1047 report pixels of band width.
    EXPECT_EQ(layout.BandWidth(), 1047);
    EXPECT_EQ(layout.qrSummary->Height, 0);
    EXPECT_TRUE(layout.LabelByName(QStringLiteral("Campo907")));
    EXPECT_GT(layout.qrRodape->Height, 0);
}

TEST(ReportEngine, NewLineOnEmptyBandAndUnnumberedNames)
{
    TqrExemplo layout;
    layout.Build();
    TqrBand *vazia = layout.AddSubDetail(QStringLiteral("qrVazia"));
    layout.NewLine(vazia);
    // On a band with nothing in it the first row starts one pixel below the margin, since there is
    // no control to go under.
    EXPECT_EQ(layout.FLine, 1 + layout.Margin());
    EXPECT_EQ(layout.FColumn, layout.Margin());
    // Two captions without a number get two names, the same on every run.
    TqrLabel *a = layout.AddBox(vazia, QStringLiteral("Assinatura"));
    TqrLabel *b = layout.AddBox(vazia, QStringLiteral("Carimbo"));
    EXPECT_NE(a->Name(), b->Name());
    EXPECT_TRUE(a->Name().startsWith(QLatin1String("Campo")));
    // NextColumn ignores what is not on the current row or not printable.
    layout.NewLine(vazia);
    const int linha = layout.FLine;
    // The boxes a and b stay on the row above, and b is hidden as well, so the new row has nothing
    // to count and the column is two margins in.
    b->Printable = false;
    EXPECT_EQ(layout.NextColumn(vazia), 2 * layout.Margin());
    // Placed by hand at the top of the current row. NextColumn finds it by its position, although
    // the cursor did not put it there.
    auto *c = layout.AddLabel(vazia, QStringLiteral("qrFixo"), QStringLiteral("x"), 100, linha, 50);
    EXPECT_EQ(layout.NextColumn(vazia), c->Right() + layout.Margin());
    // A second header without a number collides with the first.
    layout.AddColumnHeader(vazia, QStringLiteral("Sem número"));
    EXPECT_THROW(layout.AddColumnHeader(vazia, QStringLiteral("Outro")), EVelmorante);
    // Setting a field that the layout does not have throws instead of being ignored, so a wrong
    // field number shows at once.
    EXPECT_THROW(layout.SetValue(QStringLiteral("Campo77"), QStringLiteral("x")), EVelmorante);
}

TEST(ReportEngine, EachGuideStartsAPageAndNoValueLeaksIntoTheNext)
{
    TqrExemplo layout;
    layout.Guias = {{QStringLiteral("111"), QStringLiteral("MARIA"), {QStringLiteral("A1"), QStringLiteral("A2")},
                     QStringLiteral("primeira")},
                    {QStringLiteral("222"), QString(), {}, QString()},
                    {QStringLiteral("333"), QStringLiteral("JOSE"), {QStringLiteral("C1")}, QString()}};
    // Every guide is selected here. The same layout is run again below with only the middle one.
    layout.Intervalo = {1, 1, 1};
    const TqrPreparedReport pages = layout.Prepare();
    ASSERT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.TextsOf(QStringLiteral("Campo1")), (QStringList{"111", "222", "333"}));
    // The second guide has no name and its field is never set: it prints a single blank, where a
    // value left over would print MARIA again.
    EXPECT_EQ(pages.TextsOf(QStringLiteral("Campo3")), (QStringList{"MARIA", " ", "JOSE"}));
    // Two rows, none and one: the guide without items adds no text to the list.
    EXPECT_EQ(pages.TextsOf(QStringLiteral("Campo4")), (QStringList{"A1", "A2", "C1"}));
    // The memo of the second and third guides is blank again.
    const QStringList memos = pages.TextsOf(QStringLiteral("Campo5"));
    ASSERT_EQ(memos.size(), 3);
    EXPECT_TRUE(memos[0].contains(QLatin1String("primeira")));
    EXPECT_TRUE(memos[1].trimmed().isEmpty());
    EXPECT_TRUE(memos[2].trimmed().isEmpty());
    // The header and footer of every page.
    for (const TqrPage &page : pages.Pages) {
        ASSERT_TRUE(page.Item(QStringLiteral("qrlTitulo")));
        // A4 landscape at 96 pixels to the inch: 297 mm gives 1122.5 and 210 mm gives 793.7,
        // rounded to 1123 by 794.
        EXPECT_EQ(page.Size, QSize(1123, 794));
    }
    EXPECT_TRUE(pages.Pages[2].Texts().contains(QStringLiteral("Página      3")));

    // Unselected guides are left out; a second run starts over.
    layout.Intervalo = {0, 1, 0};
    EXPECT_EQ(layout.Prepare().TextsOf(QStringLiteral("Campo1")), QStringList{"222"});
}

// The layouts of a lot are laid out at once: each gets the pages it gets
// alone, and a failure reaches the caller, the first in layout order.
TEST(ReportEngine, LayoutsPreparedAtOnceGiveTheirOwnPagesAndTheFirstFailure)
{
    // A fixed print time for both sets of layouts. With the clock, the footers could differ
    // between the two runs and the texts would not match.
    const QDateTime quando(QDate(2026, 12, 15), QTime(9, 30));
    std::vector<std::unique_ptr<TqrExemplo>> juntos, sozinhos;
    // Builds each layout twice with the same data, one to run with the others and one to run
    // alone. The four sizes, 6, 9, 12 and 15 guides, keep the layouts from being alike, so pages
    // given to the wrong layout would be noticed.
    for (int k = 0; k < 4; ++k)
        for (auto *lista : {&juntos, &sozinhos}) {
            auto layout = std::make_unique<TqrExemplo>();
            layout->SetPrintDateTime(quando);
            for (int g = 0; g < 6 + 3 * k; ++g) {
                GuiaExemplo guia{QString::number(100 * k + g), QStringLiteral("NOME %1").arg(g), {}, QString()};
                // From no row at all, for g = 0 and k = 0, up to 123 rows for g = 3 and k = 3, so
                // some guides fit on a page and others run over it.
                for (int i = 0; i < 40 * (g % 4) + k; ++i) guia.Itens << QStringLiteral("item %1.%2").arg(g).arg(i);
                // Long notes wrap and stretch their band: text measured on every thread.
                guia.Observacao = QStringLiteral("observação longa de uma guia ").repeated(g * 7);
                layout->Guias.push_back(guia);
            }
            lista->push_back(std::move(layout));
        }
    std::vector<TqrTemplate *> layouts;
    for (auto &l : juntos) layouts.push_back(l.get());
    // The results must come in the order of the layouts passed, whichever is ready first: below,
    // feitos[k] is compared with the layout k that ran alone.
    const std::vector<TqrPreparedReport> feitos = TqrTemplate::PrepareAll(layouts);
    ASSERT_EQ(feitos.size(), 4u);
    for (size_t k = 0; k < feitos.size(); ++k) {
        SCOPED_TRACE(k);
        const TqrPreparedReport esperado = sozinhos[k]->Prepare();
        ASSERT_EQ(feitos[k].PageCount(), esperado.PageCount());
        // A guide starts a page, so having more pages than guides proves that some guides ran on.
        EXPECT_GT(esperado.PageCount(), int(sozinhos[k]->Guias.size()));   // rows go on to further pages
        for (int p = 0; p < esperado.PageCount(); ++p) {
            const TqrPage &a = feitos[k].Pages[size_t(p)];
            const TqrPage &b = esperado.Pages[size_t(p)];
            EXPECT_EQ(a.Texts(), b.Texts());
            // ASSERT, because the loop reads both lists of items by the same index.
            ASSERT_EQ(a.Items.size(), b.Items.size());
            for (size_t i = 0; i < a.Items.size(); ++i) {
                EXPECT_EQ(a.Items[i].Rect, b.Items[i].Rect);
                // Names and bands are asked from the page that holds the item, each page for its
                // own, so equal texts are compared and not inner references.
                EXPECT_EQ(a.Name(a.Items[i]), b.Name(b.Items[i]));
                EXPECT_EQ(a.Band(a.Items[i]), b.Band(b.Items[i]));
            }
        }
    }
    EXPECT_TRUE(TqrTemplate::PrepareAll({}).empty());

    // A layout that fails: the second's failure comes back, not the third's.
    class TqrFalha : public TqrExemplo {
    public:
        explicit TqrFalha(QString m) : Motivo(std::move(m)) {}
        // Fails on the first request for data, before any page of this layout is done.
        void QuickRepNeedData(bool &) override { throw EVelmorante(Motivo); }
        QString Motivo;
    };
    TqrExemplo bom;
    bom.Guias = {{QStringLiteral("1"), QStringLiteral("A"), {}, QString()}};
    TqrFalha segundo(QStringLiteral("falhou o segundo")), terceiro(QStringLiteral("falhou o terceiro"));
    try {
        // The third may fail before the second does. The caller must still get the failure of the
        // earlier layout in the list, so that the message does not change from run to run.
        TqrTemplate::PrepareAll({&bom, &segundo, &terceiro});
        // Reached only if PrepareAll returned normally, which would mean that the failures were
        // lost.
        ADD_FAILURE() << "sem falha";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("falhou o segundo"));
    }
}

TEST(ReportEngine, RowsThatDoNotFitGoOnTheNextPage)
{
    TqrExemplo layout;
    GuiaExemplo guia{QStringLiteral("9"), QStringLiteral("LONGA"), {}, QString()};
    // Enough rows to pass one page, numbered from 1 to 120.
    for (int i = 1; i <= 120; ++i) guia.Itens << QStringLiteral("item %1").arg(i);
    layout.Guias = {guia};
    const TqrPreparedReport pages = layout.Prepare();
    ASSERT_GE(pages.PageCount(), 2);
    // The exact count shows that no row is lost or printed twice where the page breaks.
    EXPECT_EQ(pages.TextsOf(QStringLiteral("Campo4")).size(), 120);
    // Nothing is drawn over the footer.
    const QRect area = layout.PrintableRect();
    for (const TqrPage &page : pages.Pages)
        for (const TqrPageItem &item : page.Items) {
            if (page.Band(item) == QLatin1String("qrItens")) {
                // The rows must end above the footer, which takes its height from the bottom of
                // the printable area.
                EXPECT_LE(item.Rect.bottom(), area.bottom() - layout.qrRodape->Height);
            }
        }
}

TEST(ReportEngine, PdfReadsBackWithPagesOrientationAndTextOrder)
{
    TqrExemplo layout;
    layout.Guias = {{QStringLiteral("111"), QStringLiteral("MARIA SILVA"), {QStringLiteral("CONSULTA")}, {}},
                    {QStringLiteral("222"), QStringLiteral("JOAO"), {}, {}}};
    const TqrPreparedReport pages = layout.Prepare();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    TqrRenderer::WritePdf(pages, buffer);
    buffer.close();
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::loadFromData(pdf);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->numPages(), 2);
    std::unique_ptr<Poppler::Page> first = doc->page(0);
    EXPECT_GT(first->pageSizeF().width(), first->pageSizeF().height());   // landscape
    const QStringList words = TextosPdf(pdf, 0);
    // Poppler gives separate words, so they are joined with blanks before looking for a phrase
    // such as 'GUIA DE EXEMPLO'.
    const QString all = words.join(' ');
    const qsizetype titulo = all.indexOf(QLatin1String("GUIA DE EXEMPLO"));
    const qsizetype numero = all.indexOf(QLatin1String("111"));
    const qsizetype nome = all.indexOf(QLatin1String("MARIA SILVA"));
    EXPECT_GE(titulo, 0);
    // The positions must grow as the eye reads: title, number, name. A text that is missing has
    // position -1 and fails these checks as well.
    EXPECT_GT(numero, titulo);
    EXPECT_GT(nome, numero);
    EXPECT_TRUE(all.contains(QLatin1String("CONSULTA")));
    EXPECT_FALSE(all.contains(QLatin1String("JOAO")));
    EXPECT_TRUE(TextosPdf(pdf, 1).join(' ').contains(QLatin1String("JOAO")));

    const QString dir = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    // The picture is kept for a person to look at. The test checks only that it could be drawn,
    // one and a half times as large, and saved.
    EXPECT_TRUE(TqrRenderer::PageImage(pages.Pages[0], 1.5).save(dir + QStringLiteral("/report-engine-example.png")));
}

TEST(ReportEngine, PrinterGetsTheSamePagesAndThePageRange)
{
    TqrExemplo layout;
    layout.Guias = {{QStringLiteral("1"), QStringLiteral("A"), {}, {}},
                    {QStringLiteral("2"), QStringLiteral("B"), {}, {}},
                    {QStringLiteral("3"), QStringLiteral("C"), {}, {}}};
    const TqrPreparedReport pages = layout.Prepare();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no real printer and lets the result be read back.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.pdf")));
    // The range counts from 1 and includes both ends: 2 to 3 sends two pages, and the second guide
    // lands on page 0 of the file.
    TqrRenderer::Print(pages, printer, 2, 3);
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(dir.filePath(QStringLiteral("impresso.pdf")));
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->numPages(), 2);
    EXPECT_GT(doc->page(0)->pageSizeF().width(), doc->page(0)->pageSizeF().height());
    EXPECT_TRUE(doc->page(0)->text(QRectF()).contains(QLatin1Char('B')));
    EXPECT_TRUE(doc->page(1)->text(QRectF()).contains(QLatin1Char('C')));
}

TEST(ReportEngine, LogoOfARegisterIsLookedForInItsFolders)
{
    TestEnv::ProgramFolder folder;
    const QDir home(folder.path());
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    EXPECT_TRUE(TqrTemplate::ArquivoLogomarca(QStringLiteral("5711")).isEmpty());
    // QImage::save does not create folders, so xsl has to exist before a logo can go into it.
    home.mkpath(QStringLiteral("xsl"));
    ASSERT_TRUE(logo.save(home.filePath(QStringLiteral("5711.png"))));
    // The copies are added from the last place searched to the first, and the older ones stay.
    // Each new copy must win over those before it, which gives the order logomarcas, xsl, program
    // folder.
    EXPECT_EQ(TqrTemplate::ArquivoLogomarca(QStringLiteral("5711")), home.filePath(QStringLiteral("5711.png")));
    ASSERT_TRUE(logo.save(home.filePath(QStringLiteral("xsl/5711.png"))));
    EXPECT_EQ(TqrTemplate::ArquivoLogomarca(QStringLiteral("5711")), home.filePath(QStringLiteral("xsl/5711.png")));
    ASSERT_TRUE(logo.save(home.filePath(QStringLiteral("logomarcas/5711.png"))));
    EXPECT_EQ(TqrTemplate::ArquivoLogomarca(QStringLiteral("5711")),
              home.filePath(QStringLiteral("logomarcas/5711.png")));
    // Only digits name a file.
    EXPECT_TRUE(TqrTemplate::ArquivoLogomarca(QStringLiteral("../5711")).isEmpty());
    TqrExemplo layout;
    layout.LoadLogomarca(QStringLiteral("5711"));
    EXPECT_EQ(layout.qrLogomarca->Picture.size(), QSize(10, 10));
    // A register without a logo must clear the picture loaded before it, or one insurer's form
    // would print with the logo of another.
    layout.LoadLogomarca(QStringLiteral("0"));
    EXPECT_TRUE(layout.qrLogomarca->Picture.isNull());
}

TEST(ReportEngine, FooterWithoutDisplayFlagHasNoHeight)
{
    // Overrides only BuildLayout and never sets FDisplayPageFooter. The calls for data stay with
    // the base class, which has no list to go through.
    struct TqrSemRodape : TqrTemplate {
        void BuildLayout() override
        {
            ResetPosition();
            AddBox(qrDetalhe, QStringLiteral("1 - Registro ANS"));
            FitBand(qrDetalhe);
            BuildPageFooter();
        }
    } layout;
    // Build was not called: Prepare lays the form out by itself when needed, so the heights below
    // are already set.
    const TqrPreparedReport pages = layout.Prepare();
    EXPECT_EQ(layout.qrRodape->Height, 0);
    ASSERT_EQ(pages.PageCount(), 1);
    // The base prints its detail once, and no footer text.
    EXPECT_EQ(pages.TextsOf(QStringLiteral("Campo1")).size(), 1);
    // The footer's print date is looked for among all the texts of the page, so it would be found
    // whatever band it was drawn in.
    EXPECT_FALSE(pages.Pages[0].Texts().join(' ').contains(QStringLiteral("Impresso em")));
}
