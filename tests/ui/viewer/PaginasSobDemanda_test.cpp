// The viewer window over reports longer than it lays out at once: pages
// come as they are paged, the count shows once the last one is laid out,
// a tab is laid out when it is first shown, printing and export take every
// page, and a layout that fails later is told while the window goes on.
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "platform/Errors.h"
#include "reports/uqrPreview.h"
#include "reports/uqrRenderer.h"
#include "reports/uqrTemplate.h"
#include "viewer/ufrmPreview.h"

#include <QAction>
#include <QLabel>
#include <QPrintDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

// One record per page, its number in box 1; the record FalhaEm raises.
class TqrLongo : public TqrTemplate {
public:
    TqrLongo(const QString &Titulo, int Registros, int FalhaEm = -1) : FRegistros(Registros), FFalhaEm(FalhaEm)
    {
        ReportTitle = Titulo;
        qrlTitulo->Caption = Titulo.toUpper();
        SetPrintDateTime(QDateTime(QDate(2026, 12, 15), QTime(9, 30)));
    }
    // The records the loop has asked for so far.
    int Lidos() const { return FAtual + 1; }

protected:
    void BuildLayout() override
    {
        ResetPosition();
        AddBox(qrDetalhe, QStringLiteral("1 - Registro"), Qt::AlignLeft, Qt::white, 200);
        FitBand(qrDetalhe);
        FDisplayPageFooter = true;
        BuildPageFooter();
    }
    void QuickRepBeforePrint() override { FAtual = -1; }
    void QuickRepNeedData(bool &MoreData) override
    {
        MoreData = ++FAtual < FRegistros;
        if (!MoreData) return;
        if (FAtual == FFalhaEm) throw EVelmorante(QStringLiteral("registro %1 ilegível").arg(FAtual + 1));
        SetValue(QStringLiteral("Campo1"), QStringLiteral("R%1").arg(FAtual + 1));
    }

private:
    int FRegistros;
    int FFalhaEm;
    int FAtual = -1;
};

constexpr int kLongo = TfrmPreview::kPaginasDeUmaVez * 2 + 50;

class PaginasSobDemanda : public ::testing::Test {
protected:
    void Janela(QSize Tamanho = {})
    {
        w.reset();
        w = std::make_unique<TfrmPreview>();
        w->setShowXmlView(false);
        w->setXML(QStringLiteral("<a><b>1</b></a>"));
        w->setReports(&layouts);
        if (Tamanho.isValid()) w->resize(Tamanho);
        w->show();
        QApplication::setActiveWindow(w.get());
    }
    TqrLongo *Adiciona(const QString &Titulo, int Registros, int FalhaEm = -1)
    {
        auto l = std::make_unique<TqrLongo>(Titulo, Registros, FalhaEm);
        TqrLongo *raw = l.get();
        layouts.Add(std::move(l));
        return raw;
    }
    TqrPreview *Preview(int Aba) const { return w->pgcBrowser->widget(Aba)->findChild<TqrPreview *>(); }
    QString Status()
    {
        w->AtualizaStatus();
        return w->pnlStatus[0]->text();
    }
    // The record each page of the preview's report shows.
    static QStringList Registros(const TqrPreparedReport &r) { return r.TextsOf(QStringLiteral("Campo1")); }

    NotifyRecorder notify;
    TqrTemplateList layouts;
    std::unique_ptr<TfrmPreview> w;
};

} // namespace

TEST_F(PaginasSobDemanda, ALongReportIsLaidOutAsItIsPagedAndItsCountShowsOnceKnown)
{
    TqrLongo *primeiro = Adiciona(QStringLiteral("Longo"), kLongo);
    TqrLongo *segundo = Adiciona(QStringLiteral("Outro"), kLongo);
    Janela();
    TqrPreview *p = w->PreviewAtivo();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PageCount(), TfrmPreview::kPaginasDeUmaVez);
    EXPECT_FALSE(p->CountKnown());
    EXPECT_EQ(Status(), QStringLiteral("Página 1 de mais de 100"));
    // The other tab has laid out nothing yet.
    EXPECT_EQ(segundo->Lidos(), 0);
    EXPECT_EQ(Preview(1)->Report(), nullptr);

    p->setFocus();
    QTest::keyClick(p, Qt::Key_PageDown);
    EXPECT_EQ(Status(), QStringLiteral("Página 2 de mais de 100"));
    p->setPageNumber(TfrmPreview::kPaginasDeUmaVez);
    w->actNextPage->trigger();
    EXPECT_EQ(Status(), QStringLiteral("Página 101 de mais de 101"));
    EXPECT_LT(primeiro->Lidos(), TfrmPreview::kPaginasDeUmaVez + 5) << "only the pages paged to";
    QTest::keyClick(p, Qt::Key_PageUp);
    EXPECT_EQ(Status(), QStringLiteral("Página 100 de mais de 101"));
    // The last page lays out the rest; the count is then known.
    QTest::keyClick(p, Qt::Key_End);
    EXPECT_TRUE(p->CountKnown());
    EXPECT_EQ(Status(), QStringLiteral("Página %1 de %1").arg(kLongo));
    QTest::keyClick(p, Qt::Key_Home);
    EXPECT_EQ(Status(), QStringLiteral("Página 1 de %1").arg(kLongo));
    // The pages are those of a run straight through.
    TqrLongo inteiro(QStringLiteral("Longo"), kLongo);
    const TqrPreparedReport esperado = inteiro.Prepare();
    ASSERT_EQ(p->PageCount(), esperado.PageCount());
    EXPECT_EQ(Registros(*p->Report()), Registros(esperado));
    EXPECT_EQ(p->Report()->Pages.back().Texts(), esperado.Pages.back().Texts());

    // The second tab is laid out when first shown, its first pages only.
    w->pgcBrowser->setCurrentIndex(1);
    ASSERT_EQ(w->PreviewAtivo(), Preview(1));
    EXPECT_EQ(Preview(1)->PageCount(), TfrmPreview::kPaginasDeUmaVez);
    EXPECT_EQ(Status(), QStringLiteral("Página 1 de mais de 100"));
    w->actLastPage->trigger();
    EXPECT_EQ(Status(), QStringLiteral("Página %1 de %1").arg(kLongo));
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(' ').toStdString();
}

TEST_F(PaginasSobDemanda, PrintingAndExportOfALazyTabTakeEveryPage)
{
    Adiciona(QStringLiteral("Longo"), kLongo);
    Adiciona(QStringLiteral("Outro"), kLongo);
    Janela();
    ASSERT_FALSE(w->PreviewAtivo()->CountKnown());
    // The print dialog offers every page.
    int ate = 0;
    ModalHelper::OnNextModal([&](QWidget *d) {
        if (auto *dialogo = qobject_cast<QPrintDialog *>(d)) ate = dialogo->maxPage();
        qobject_cast<QDialog *>(d)->reject();
    });
    w->actPrintReport->trigger();
    EXPECT_EQ(ate, kLongo);
    EXPECT_EQ(Status(), QStringLiteral("Página 1 de %1").arg(kLongo));

    // The second tab exported before it was paged.
    w->pgcBrowser->setCurrentIndex(1);
    ASSERT_FALSE(w->PreviewAtivo()->CountKnown());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("outro.pdf"));
    w->Exporta(file);
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->numPages(), kLongo);
    std::unique_ptr<Poppler::Page> ultima = pdf->page(kLongo - 1);
    EXPECT_TRUE(ultima->text(QRectF()).contains(QStringLiteral("R%1").arg(kLongo)));
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(' ').toStdString();
}

TEST_F(PaginasSobDemanda, ALayoutThatFailsWhilePagingIsToldAndTheWindowGoesOn)
{
    const int falha = TfrmPreview::kPaginasDeUmaVez + 20;   // the record that fails, from 0
    Adiciona(QStringLiteral("Quebrado"), kLongo, falha);
    Adiciona(QStringLiteral("Outro"), 3);
    Janela();
    TqrPreview *p = w->PreviewAtivo();
    ASSERT_TRUE(p);
    EXPECT_EQ(Status(), QStringLiteral("Página 1 de mais de 100"));
    w->actLastPage->trigger();
    ASSERT_EQ(notify.Messages().size(), 1u);
    const QString texto = notify.Messages()[0].request.text;
    EXPECT_TRUE(texto.contains(QStringLiteral("\"Quebrado\""))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("registro %1 ilegível").arg(falha + 1))) << texto.toStdString();
    EXPECT_TRUE(w->lblAviso->isVisibleTo(w.get()));
    EXPECT_EQ(w->lblAviso->text(), texto);
    // The pages made before the failure stay; paging goes on within them.
    EXPECT_TRUE(p->Interrupted());
    EXPECT_EQ(p->PageCount(), falha - 1);
    EXPECT_EQ(Status(), QStringLiteral("Página %1 de %1 (incompleto)").arg(falha - 1));
    w->actPrevPage->trigger();
    EXPECT_EQ(p->PageNumber(), falha - 2);
    w->actNextPage->trigger();
    w->actNextPage->trigger();
    EXPECT_EQ(p->PageNumber(), falha - 1);
    EXPECT_EQ(notify.Messages().size(), 1u) << "told once";
    // Printing or exporting it says why and writes nothing.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quebrado.pdf"));
    w->Exporta(file);
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(notify.Messages().size(), 2u);
    EXPECT_TRUE(notify.Messages()[1].request.text.contains(QStringLiteral("ilegível")));
    // The other tab works.
    w->pgcBrowser->setCurrentIndex(1);
    EXPECT_EQ(Status(), QStringLiteral("Página 1 de 3"));
    w->Exporta(file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(notify.Messages().size(), 2u);
}

TEST_F(PaginasSobDemanda, AFailureOnTheFirstPageReachesTheCaller)
{
    Adiciona(QStringLiteral("Quebrado"), kLongo, 0);
    TfrmPreview janela;
    janela.setReports(&layouts);
    try {
        janela.MontaAbas();
        ADD_FAILURE() << "sem falha";
    } catch (const EVelmorante &e) {
        EXPECT_EQ(e.message(), QStringLiteral("registro 1 ilegível"));
    }
    EXPECT_TRUE(notify.Messages().empty());
}

// The window opens on the first page alone; the rest of the first pages
// and the count follow once it is on screen.
TEST_F(PaginasSobDemanda, TheFirstPagesAndTheirCountFollowTheFirstPageOnScreen)
{
    TqrLongo *curto = Adiciona(QStringLiteral("Curto"), 40);
    Janela();
    TqrPreview *p = w->PreviewAtivo();
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->LotePendente());
    EXPECT_LT(curto->Lidos(), 5) << "only the first page before the window is up";
    EXPECT_TRUE(w->pnlStatus[0]->text().isEmpty()) << w->pnlStatus[0]->text().toStdString();
    EXPECT_TRUE(w->actNextPage->isEnabled());
    QTRY_VERIFY(!p->LotePendente());
    EXPECT_EQ(p->Prontas()->PageCount(), 40);
    QTRY_COMPARE(w->pnlStatus[0]->text(), QStringLiteral("Página 1 de 40"));
    TqrLongo inteiro(QStringLiteral("Curto"), 40);
    EXPECT_EQ(Registros(*p->Report()), Registros(inteiro.Prepare()));
}

// Asked before the first page is painted, the count is the whole one.
TEST_F(PaginasSobDemanda, TheCountAskedBeforeThePaintLaysOutTheFirstPages)
{
    Adiciona(QStringLiteral("Curto"), 40);
    Adiciona(QStringLiteral("Longo"), kLongo);
    Janela();
    EXPECT_EQ(Status(), QStringLiteral("Página 1 de 40"));
    EXPECT_EQ(w->RelatorioAtivo()->PageCount(), 40);
    w->pgcBrowser->setCurrentIndex(1);
    ASSERT_TRUE(Preview(1)->LotePendente());
    EXPECT_EQ(Preview(1)->PageCount(), TfrmPreview::kPaginasDeUmaVez);
    EXPECT_FALSE(Preview(1)->CountKnown());
}

// A failure on a later page of the first ones is told by the window.
TEST_F(PaginasSobDemanda, AFailureAfterTheFirstPageIsToldByTheWindow)
{
    Adiciona(QStringLiteral("Quebrado"), kLongo, 3);
    TfrmPreview janela;
    janela.setReports(&layouts);
    janela.MontaAbas();
    EXPECT_TRUE(notify.Messages().empty());
    janela.show();
    QTRY_COMPARE(notify.Messages().size(), size_t(1));
    EXPECT_TRUE(notify.Messages()[0].request.text.contains(QStringLiteral("registro 4 ilegível")));
    EXPECT_TRUE(notify.Messages()[0].request.text.contains(QStringLiteral("depois da página 2")));
    EXPECT_EQ(janela.PreviewAtivo()->PageCount(), 2) << "the pages closed before the failure";
    EXPECT_EQ(janela.lblAviso->text(), notify.Messages()[0].request.text);
}

// The page on screen when the window opens is drawn at the zoom that fits
// the view, not a smaller drawing scaled up until the zoom settles.
TEST_F(PaginasSobDemanda, TheFirstPageOnScreenIsDrawnAtTheFittedZoom)
{
    Adiciona(QStringLiteral("Curto"), 3);
    // The window's own size on this screen, and a small one whose view is
    // first laid out at a provisional size.
    for (const QSize tamanho : {QSize(), QSize(640, 640)}) {
        SCOPED_TRACE(tamanho.isValid() ? "640 x 640" : "its own size");
        Janela(tamanho);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        TqrPreview *p = w->PreviewAtivo();
        ASSERT_TRUE(p);
        EXPECT_GT(p->Zoom(), TqrPreview::ZoomMinimo);
        EXPECT_EQ(p->ZoomDesenhado(), p->Zoom());
        // Fitted to the view the page is seen in, not to a size the view had on the way.
        const QSize folha = p->Report()->Pages.front().Size, area = p->viewport()->size() - QSize(8, 8);
        EXPECT_EQ(p->Zoom(), int(std::min(100.0 * area.width() / folha.width(), 100.0 * area.height() / folha.height())));
        auto *pagina = p->findChild<QLabel *>(QStringLiteral("qrPagina"));
        ASSERT_TRUE(pagina);
        const QImage desenhada = pagina->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage esperada = TqrRenderer::PageImage(p->Report()->Pages.front(), p->Zoom() / 100.0);
        EXPECT_EQ(desenhada.size(), esperada.size());
        EXPECT_TRUE(desenhada == esperada);
    }
}
