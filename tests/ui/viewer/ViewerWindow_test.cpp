// The viewer window driven offscreen: its tabs, the inspector and its
// search, the text view, paging, zoom limits, status texts and export.
#include "ExemploLayoutLote.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "platform/Connection.h"
#include "shell/uStartup.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "reports/uqrPreview.h"
#include "support/TestEnvironment.h"
#include "tiss/readers/uDocumentoTISS.h"
#include "tiss/readers/uEnvioLoteGuiasDecoder.h"
#include "viewer/MensagemPreview.h"
#include "viewer/ufrmPreview.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWheelEvent>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include "reports/uqrFontes.h"

#include <gtest/gtest.h>
#include <poppler-qt6.h>

namespace {

// Returns the captions in tab order and leaves the hidden tabs out, so one comparison checks both
// order and visibility. count() takes in hidden tabs too: a window with four tabs may give two
// captions here.
QStringList AbasVisiveis(const TfrmPreview &w)
{
    QStringList out;
    for (int i = 0; i < w.pgcBrowser->count(); ++i)
        if (w.pgcBrowser->isTabVisible(i)) out << w.pgcBrowser->tabText(i);
    return out;
}

// Paints the widget into an image and writes it below the test binary's folder, replacing a
// picture of the same name. A failed save fails the test but does not stop it.
void Screenshot(QWidget &w, const QString &nome)
{
    const QString dir = TestEnv::BinaryDir() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + nome));
}

// A decoded lot of many guides and its layouts: the example (one page per
// guide) and an empty one.
class ViewerWindow : public ::testing::Test {
protected:
    // The steps depend on each other: the document is loaded before the decoder reads it, the
    // decoder fills guias, and only then can the layout be sized from guias.Count() and built.
    void SetUp() override
    {
        texto = Amostra("lote-sadt-80-guias-3.02.02.xml");
        doc.Carregar(BytesDoTexto(texto));
        TEnvioLoteGuiasSPSADTDecoder decoder;
        decoder.setXmlDocument(doc);
        decoder.SetGuias(&guias);
        decoder.Decode();
        auto exemplo = std::make_unique<TqrExemploLote<TGuiaSPSADTList>>(QStringLiteral("Guia Exemplo"));
        exemplo->setModel(&guias);
        // One entry of 1 for each decoded guide. With the 80 guides of the sample the tests expect
        // 80 pages, so this line must stay after Decode().
        exemplo->setIntervalo(TIntegerArray(size_t(guias.Count()), 1));
        exemplo->Build();
        layouts.Add(std::move(exemplo));
        // It gets no model and still joins the list, so the tests can tell a layout's place among
        // the tabs from a tab that is shown.
        auto vazio = std::make_unique<TqrExemploLote<TGuiaSPSADTList>>(QStringLiteral("Vazio"), true);
        vazio->Build();
        layouts.Add(std::move(vazio));
    }
    NotifyRecorder notify;
    QString texto;
    TDocumentoTISS doc;
    // Declared before layouts on purpose: members are destroyed in reverse order, so the layout
    // that was given a pointer to this list goes first.
    TGuiaSPSADTList guias;
    TqrTemplateList layouts;
};

} // namespace

TEST_F(ViewerWindow, TabsOfAForeignMessageAndOfALot)
{
    TfrmPreview foreign;
    foreign.setXML(Amostra("recurso-glosa-4.01.00.xml"));
    foreign.show();
    EXPECT_EQ(foreign.windowTitle(), QStringLiteral("Visualizador de Arquivos TISS"));
    EXPECT_EQ(AbasVisiveis(foreign), (QStringList{QStringLiteral("&Inspetor"), QStringLiteral("XML")}));
    // Without reports the inspector is the first visible tab, so the window opens on it.
    EXPECT_EQ(foreign.pgcBrowser->currentWidget(), foreign.tbsInspetor);
    EXPECT_FALSE(foreign.actPrintReport->isEnabled());
    EXPECT_FALSE(foreign.actSaveReport->isEnabled());

    TfrmPreview lote;
    lote.setShowXmlView(false);
    lote.setXML(texto);
    lote.setReports(&layouts);
    lote.show();
    // The empty layout keeps its place but shows no tab; the XML tab stays hidden.
    EXPECT_EQ(AbasVisiveis(lote), (QStringList{QStringLiteral("Guia Exemplo"), QStringLiteral("&Inspetor")}));
    // Two layouts, the inspector and the XML tab make four, though only two of them are visible.
    EXPECT_EQ(lote.pgcBrowser->count(), 4);
    EXPECT_EQ(lote.pgcBrowser->currentIndex(), 0);
    EXPECT_TRUE(lote.pgcBrowser->widget(0)->objectName().startsWith(QLatin1String("TabSheet")));
    lote.AtualizaStatus();
    EXPECT_EQ(lote.pnlStatus[0]->text(), QStringLiteral("Página 1 de 80"));
    EXPECT_TRUE(lote.actPrintReport->isEnabled());
    Screenshot(lote, QStringLiteral("viewer-lote-sadt.png"));
    // The window opened on its first page without the inspector's widgets
    // or the text view; the inspector, first opened, shows them at once,
    // its tree at its 313 pixels as when the window opens on it.
    EXPECT_FALSE(lote.tvXML);
    EXPECT_FALSE(lote.edXml);
    // Looks through the window's children as well as the pointer, so a tree that was created but
    // not yet assigned would be noticed.
    EXPECT_FALSE(lote.findChild<QTreeWidget *>());
    lote.pgcBrowser->setCurrentWidget(lote.tbsInspetor);
    ASSERT_TRUE(lote.tvXML);
    EXPECT_TRUE(lote.tvXML->isVisible());
    EXPECT_TRUE(lote.edSearchString->isVisible());
    EXPECT_GE(lote.tvXML->topLevelItemCount(), 1);
    EXPECT_EQ(lote.tvXML->width(), 313);
    // This window opened directly on its inspector, which makes it the reference for the width of
    // a tree that was created later.
    EXPECT_EQ(foreign.tvXML->width(), 313);
    EXPECT_FALSE(lote.edXml);

    // A text the parser refuses hides the inspector and empties the text view.
    TfrmPreview quebrado;
    // Both elements are left open, so the text is not well formed. The reports are independent of
    // it and keep their tab.
    quebrado.setXML(QStringLiteral("<ans:mensagemTISS><ans:cabecalho>"));
    quebrado.setReports(&layouts);
    quebrado.show();
    EXPECT_EQ(AbasVisiveis(quebrado), (QStringList{QStringLiteral("Guia Exemplo"), QStringLiteral("XML")}));
    quebrado.pgcBrowser->setCurrentWidget(quebrado.tbsXml);
    ASSERT_TRUE(quebrado.edXml);
    EXPECT_TRUE(quebrado.edXml->isVisible());
    EXPECT_TRUE(quebrado.edXml->toPlainText().isEmpty());
}

TEST_F(ViewerWindow, PagingKeysZoomLimitsAndStatus)
{
    TfrmPreview w;
    w.setXML(texto);
    w.setReports(&layouts);
    w.show();
    // Key handling and focusWidget() depend on an active window, which an offscreen platform may
    // not grant by itself. The check on the focus below therefore also accepts that no widget has
    // it.
    QApplication::setActiveWindow(&w);
    TqrPreview *p = w.PreviewAtivo();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PageCount(), 80);
    EXPECT_TRUE(p->hasFocus() || QApplication::focusWidget() == nullptr);
    p->setFocus();
    // Refreshes the status before reading it, so the result reflects the current page or caret and
    // not the moment of the last automatic update.
    auto status = [&] {
        w.AtualizaStatus();
        return w.pnlStatus[0]->text();
    };
    QTest::keyClick(p, Qt::Key_PageDown);
    EXPECT_EQ(status(), QStringLiteral("Página 2 de 80"));
    QTest::keyClick(p, Qt::Key_End);
    EXPECT_EQ(status(), QStringLiteral("Página 80 de 80"));
    // Already on page 80 of 80: paging on must stay there and not wrap or run past the end.
    QTest::keyClick(p, Qt::Key_PageDown);
    EXPECT_EQ(p->PageNumber(), 80);
    QTest::keyClick(p, Qt::Key_PageUp);
    EXPECT_EQ(p->PageNumber(), 79);
    // With Ctrl the paging keys jump to the ends: from page 79 straight to 1, then straight to 80.
    QTest::keyClick(p, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(p->PageNumber(), 1);
    QTest::keyClick(p, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(p->PageNumber(), 80);
    QTest::keyClick(p, Qt::Key_Home);
    EXPECT_EQ(p->PageNumber(), 1);
    w.actNextPage->trigger();
    EXPECT_EQ(p->PageNumber(), 2);
    w.actLastPage->trigger();
    EXPECT_EQ(p->PageNumber(), 80);
    w.actFirstPage->trigger();
    // The window is on page 1 already, so the action has to leave it there.
    w.actPrevPage->trigger();
    EXPECT_EQ(p->PageNumber(), 1);

    w.actZoomTo100->trigger();
    EXPECT_EQ(p->Zoom(), 100);
    w.AtualizaStatus();
    EXPECT_EQ(w.pnlStatus[1]->text(), QStringLiteral("100%"));
    // Many more steps than the range needs, so the zoom must stop exactly at the limit. A last
    // step that overshot it would show here, and the same holds for the way down.
    for (int i = 0; i < 50; ++i) w.actZoomIn->trigger();
    EXPECT_EQ(p->Zoom(), TqrPreview::ZoomMaximo);
    for (int i = 0; i < 50; ++i) w.actZoomOut->trigger();
    EXPECT_EQ(p->Zoom(), TqrPreview::ZoomMinimo);
    // Ctrl and the wheel zoom as the actions do.
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    // Sent to the viewport, since that is the widget of a scroll area that receives the mouse and
    // wheel events.
    QApplication::sendEvent(p->viewport(), &up);
    EXPECT_EQ(p->Zoom(), TqrPreview::ZoomMinimo + 10);
    w.actZoomToWidth->trigger();
    EXPECT_GT(p->Zoom(), TqrPreview::ZoomMinimo);

    // The XML tab reports the caret.
    w.pgcBrowser->setCurrentWidget(w.tbsXml);
    // The same status panel that gave the page number now gives the line, so its meaning follows
    // the current tab.
    EXPECT_TRUE(status().startsWith(QStringLiteral("Linha:")));
    EXPECT_FALSE(w.actZoomIn->isEnabled());
    // Escape closes the window.
    w.pgcBrowser->setCurrentIndex(0);
    p->setFocus();
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // QDialog on its own answers Escape with Rejected; this window ends with Accepted.
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

TEST_F(ViewerWindow, InspectorTreeSearchAndItsWrapAroundQuestion)
{
    TfrmPreview w;
    w.setXML(Amostra("lote-sadt-3.02.02.xml"));
    w.show();
    QApplication::setActiveWindow(&w);
    // The root is not shown: its children are the top nodes.
    ASSERT_GE(w.tvXML->topLevelItemCount(), 2);
    EXPECT_EQ(w.tvXML->topLevelItem(0)->text(0), QStringLiteral("ans:cabecalho"));
    w.edSearchString->setFocus();
    w.edSearchString->setText(QStringLiteral("cabecalho"));
    QTest::keyClick(w.edSearchString, Qt::Key_F4);
    ASSERT_TRUE(w.tvXML->currentItem());
    EXPECT_EQ(w.tvXML->currentItem()->text(0), QStringLiteral("ans:cabecalho"));
    EXPECT_EQ(w.vleXml->item(0, 0)->text(), QStringLiteral("ans:identificacaoTransacao"));
    // The first column holds the child's name. For this child the second shows the marker "<>" in
    // place of a text.
    EXPECT_EQ(w.vleXml->item(0, 1)->text(), QStringLiteral("<>"));
    w.edSearchString->setFocus();
    QTest::keyClick(w.edSearchString, Qt::Key_F4);
    // The search goes on after the current node and accepts part of a name: "cabecalho" is also
    // found in "cabecalhoGuia".
    EXPECT_EQ(w.tvXML->currentItem()->text(0), QStringLiteral("ans:cabecalhoGuia"));
    w.edSearchString->setFocus();
    QTest::keyClick(w.edSearchString, Qt::Key_F4);
    EXPECT_EQ(w.tvXML->currentItem()->text(0), QStringLiteral("ans:cabecalhoGuia"));   // the second guide's
    // No more: the question, and Yes starts again from the top.
    notify.Answer(NotifyButton::Yes);
    w.edSearchString->setFocus();
    QTest::keyClick(w.edSearchString, Qt::Key_F4);
    ASSERT_EQ(notify.Messages().size(), 1u);
    const NotifyRequest &q = notify.Messages()[0].request;
    EXPECT_EQ(q.title, QStringLiteral("Procurar"));
    EXPECT_EQ(q.text, QStringLiteral("Não encontrei a expressão desejada, deseja procurar do início do arquivo"));
    EXPECT_EQ(q.defaultButton, NotifyButton::No);
    // Starting over leads to the first of the three hits again, the one the first F4 found.
    EXPECT_EQ(w.tvXML->currentItem()->text(0), QStringLiteral("ans:cabecalho"));
    // F5 looks in the texts, in any case.
    w.edSearchString->setText(QStringLiteral("jose souza"));
    w.btnF5->click();
    const QString achado = w.tvXML->currentItem()->text(0);
    EXPECT_TRUE(achado.startsWith(QLatin1String("ans:nome"))) << achado.toStdString();
    // A node that holds only text fills a single row, with the text in the second column.
    EXPECT_EQ(w.vleXml->rowCount(), 1);
    EXPECT_EQ(w.vleXml->item(0, 1)->text(), QStringLiteral("JOSE SOUZA"));
    // Nothing at all, and No: the selection stays.
    w.edSearchString->setText(QStringLiteral("não existe"));
    w.edSearchString->setFocus();
    QTest::keyClick(w.edSearchString, Qt::Key_F5);
    // Two in all: the question of the F4 search above and the one just asked.
    EXPECT_EQ(notify.Messages().size(), 2u);
    EXPECT_EQ(w.tvXML->currentItem()->text(0), achado);
    Screenshot(w, QStringLiteral("viewer-inspetor.png"));
}

// The file's own parsed document, shown as it is, gives the window the
// tree and the text its re-parsed text gave.
TEST_F(ViewerWindow, TheParsedDocumentShowsAsItsText)
{
    // Hides the fixture's member of the same name, as doc does below: this test works on the small
    // lot and not on the one of 80 guides.
    const QString texto = Amostra("lote-sadt-3.02.02.xml");
    // Declared before the windows and so destroyed after them, which keeps it alive for as long as
    // doDocumento shows it.
    const TDocumentoTISS doc(BytesDoTexto(texto));
    TfrmPreview doTexto, doDocumento;
    doTexto.setXML(texto);
    doDocumento.setDocumento(doc.Documento());
    // Turns a window into one list: a line for each tree node, parents before children, and the
    // whole XML text as the last entry. Two windows are then compared in one step.
    auto arvore = [](TfrmPreview &w) {
        w.show();
        w.pgcBrowser->setCurrentWidget(w.tbsInspetor);
        QStringList nomes;
        // Calls itself for the children, so it needs a named std::function. The leading spaces
        // give the depth, none for a top node and one for its child, so equal names nested
        // differently do not compare equal.
        std::function<void(QTreeWidgetItem *, int)> desce = [&](QTreeWidgetItem *item, int nivel) {
            nomes << QString(nivel, u' ') + item->text(0);
            for (int i = 0; i < item->childCount(); ++i) desce(item->child(i), nivel + 1);
        };
        for (int i = 0; i < w.tvXML->topLevelItemCount(); ++i) desce(w.tvXML->topLevelItem(i), 0);
        // The tab has to be opened before edXml is read, as the text view may not exist until
        // then.
        w.pgcBrowser->setCurrentWidget(w.tbsXml);
        nomes << w.edXml->toPlainText();
        return nomes;
    };
    const QStringList esperado = arvore(doTexto);
    // Keeps the comparison below from passing on two empty or nearly empty trees.
    ASSERT_GT(esperado.size(), 50);
    EXPECT_EQ(arvore(doDocumento), esperado);
}

TEST_F(ViewerWindow, TextWithoutDeclarationKeepsAQuestionMarkInsideItsContent)
{
    // Only a leading declaration is replaced; "?>" inside a CDATA is content.
    TfrmPreview w;
    // The only "?>" of this text lies in the CDATA. Cutting everything up to it as if it closed a
    // declaration would lose "<a>" and "<b>", which the checks below look for.
    w.setXML(QStringLiteral("<a><b><![CDATA[x?>y]]></b><c>dois</c></a>"));
    w.show();
    w.pgcBrowser->setCurrentWidget(w.tbsXml);
    const QString texto = w.edXml->toPlainText();
    EXPECT_TRUE(texto.contains(QStringLiteral("<a>"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("dois"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("x?>y"))) << texto.toStdString();
}

TEST_F(ViewerWindow, TextViewIndentsWithoutAttributesAndFinds)
{
    TfrmPreview w;
    w.setXML(QStringLiteral("<?xml version=\"1.0\"?><a x=\"1\"><b>um</b><c><d>dois</d></c><b>um</b></a>"));
    w.show();
    w.pgcBrowser->setCurrentWidget(w.tbsXml);
    // Neither the declaration nor the attribute x is shown. Each level adds two spaces, an element
    // with only text stays on one line, and the text ends with a line break.
    EXPECT_EQ(w.edXml->toPlainText(),
              QStringLiteral("<a>\n  <b>um</b>\n  <c>\n    <d>dois</d>\n  </c>\n  <b>um</b>\n</a>\n"));
    // In the report's mono font, which the view takes when it is filled.
    EXPECT_EQ(w.edXml->font().family(), TqrFontes::Mono(10).family());
    EXPECT_EQ(w.edXml->font().pointSizeF(), 10.0);
    w.ProcuraNoXml(QStringLiteral("UM"), false, true, false);
    // The line "<a>" and its break take 4 characters, then two spaces and "<b>" take 5, so the
    // first "um" starts at 9. It is found although "UM" was asked for.
    EXPECT_EQ(w.edXml->textCursor().selectionStart(), 9);
    // With the second argument true the search goes on from the present hit; with false, as above,
    // it gives the first one. The second "um" starts at 50.
    w.ProcuraNoXml(QStringLiteral("UM"), true, true, false);
    const int segundo = w.edXml->textCursor().selectionStart();
    EXPECT_GT(segundo, 9);
    // Nothing more downwards: from the beginning again.
    w.ProcuraNoXml(QStringLiteral("UM"), true, true, false);
    EXPECT_EQ(w.edXml->textCursor().selectionStart(), 9);
    // Unlike the inspector's search, this one wraps around without asking.
    EXPECT_TRUE(notify.Messages().empty());
    // With the last argument true the case counts: the text has only "um", so "UM" is not found
    // and the user is told.
    w.ProcuraNoXml(QStringLiteral("UM"), false, true, true);
    ASSERT_EQ(notify.Texts().size(), 1);
    EXPECT_EQ(notify.Texts()[0], QStringLiteral("Nenhum ocorrência com \"UM\""));
    // Ctrl+F opens the find dialog with the selected text.
    w.edXml->setFocus();
    QTest::keyClick(w.edXml, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(w.dlgFind1->isVisible());
    // The text comes from the selection, in lower case as in the document and not as it was typed.
    // The search that failed has left the last hit selected.
    EXPECT_EQ(w.edFindText->text(), QStringLiteral("um"));
}

// The text of a large lot is made when its view is first shown or searched,
// and only the lines that come into view are coloured.
TEST_F(ViewerWindow, TextViewIsFilledWhenNeededAndColouredWhereSeen)
{
    // Returns the bold pieces of one line. It reads the formats of the line's layout, where a
    // syntax highlighter puts its colours, so an empty list means that the line is not coloured
    // yet.
    auto negritos = [](const QTextBlock &b) {
        QStringList out;
        for (const QTextLayout::FormatRange &f : b.layout()->formats())
            if (f.format.fontWeight() == QFont::Bold) out << b.text().mid(f.start, f.length);
        return out;
    };
    TfrmPreview w;
    w.setShowXmlView(true);
    w.resize(800, 600);
    w.setXML(texto);
    w.show();
    // Either state will do: the view has not been created, or it exists and holds no text yet.
    EXPECT_TRUE(!w.edXml || w.edXml->document()->isEmpty());
    // The XML tab has not been opened, so the search itself must create and fill the view before
    // it can find anything.
    w.ProcuraNoXml(QStringLiteral("guiaSP-SADT"), false, true, false);
    ASSERT_GT(w.edXml->document()->blockCount(), 1000);
    EXPECT_TRUE(notify.Messages().empty());

    QTextDocument *doc = w.edXml->document();
    w.pgcBrowser->setCurrentWidget(w.tbsXml);
    w.edXml->moveCursor(QTextCursor::Start);
    // The picture is thrown away. Taking it forces the viewport to paint, and the painting is what
    // gets the lines in view coloured.
    w.edXml->viewport()->grab();
    EXPECT_EQ(negritos(doc->firstBlock()), QStringList{doc->firstBlock().text().trimmed()});
    // The text ends with a line break, so the last block is empty and the closing root tag is in
    // the one before it.
    const QTextBlock ultimo = doc->lastBlock().previous();
    // More than 1000 lines do not fit in a window 600 pixels high, so the end has not been in view
    // yet.
    EXPECT_TRUE(negritos(ultimo).isEmpty());
    w.edXml->moveCursor(QTextCursor::End);
    w.edXml->viewport()->grab();
    EXPECT_EQ(negritos(ultimo), QStringList{ultimo.text().trimmed()});
    // A leaf line: its two tags in bold, the value between them not.
    const QTextBlock hash = doc->find(QStringLiteral("<ans:hash>")).block();
    EXPECT_EQ(negritos(hash), (QStringList{QStringLiteral("<ans:hash>"), QStringLiteral("</ans:hash>")}));
    Screenshot(w, QStringLiteral("viewer-xml.png"));

    // A new file while the view is shown fills it at once.
    w.setXML(QStringLiteral("<a><b>um</b></a>"));
    EXPECT_EQ(w.edXml->toPlainText(), QStringLiteral("<a>\n  <b>um</b>\n</a>\n"));
}

TEST_F(ViewerWindow, ExportWritesEveryFilterFromTheSamePages)
{
    TfrmPreview w;
    w.setXML(texto);
    w.setReports(&layouts);
    w.show();
    QTemporaryDir dir;
    // The same window is used for all six formats, and the file name is all that Exporta is given
    // to choose the format from.
    for (const char *ext : {"pdf", "csv", "txt", "html", "rtf", "xlsx"}) {
        const QString file = dir.filePath(QStringLiteral("lote.") + QLatin1String(ext));
        w.Exporta(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ext;
        const QByteArray bytes = f.readAll();
        EXPECT_GT(bytes.size(), 100) << ext;
        if (QLatin1String(ext) == u"xlsx") {
            // An xlsx file is a ZIP archive, and those begin with the letters "PK".
            EXPECT_TRUE(bytes.startsWith("PK"));
        }
        if (QLatin1String(ext) == u"csv" || QLatin1String(ext) == u"txt" || QLatin1String(ext) == u"html") {
            // These formats can be searched as plain bytes. The first and the last guide, 0 and
            // 79, show that the export ran from the first page to the last.
            EXPECT_TRUE(bytes.contains(guias[0]->NumeroGuiaPrestador.toUtf8())) << ext;
            EXPECT_TRUE(bytes.contains(guias[79]->NumeroGuiaPrestador.toUtf8())) << ext;
        }
    }
    std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(dir.filePath(QStringLiteral("lote.pdf")));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->numPages(), 80);
    // Checked before the failing export, so that the single message counted at the end can only
    // come from that one.
    EXPECT_TRUE(notify.Messages().empty());
    // A folder that cannot be written says so.
    w.Exporta(QStringLiteral("/proc/nao-existe/lote.pdf"));
    EXPECT_EQ(notify.Messages().size(), 1u);
}

TEST(ViewerDoor, APrefixFreeFileOpensTheViewer)
{
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    TRegistroTemporario exemplo(TTipoGuia::tgConsulta, 1000,
                                [] { return std::make_unique<TqrExemploLote<TGuiaConsultaList>>(); });
    // Clears the installed preview and keeps the earlier one. It is put back after ShowFile, or
    // the tests that follow in the same process would run with the viewer installed.
    const TPreviewTISS anterior = InstalaPreviewTISS({});
    InstalaVisualizadorTISS();
    QStringList abas;
    // Must be set before ShowFile, which does not return while the window it opened is still up.
    ModalHelper::OnNextModal([&](QWidget *w) {
        if (auto *viewer = qobject_cast<TfrmPreview *>(w)) {
            abas = AbasVisiveis(*viewer);
            QTest::keyClick(viewer, Qt::Key_Escape);
        } else {
            // Another window is closed too, so the test does not hang; abas then stays empty and
            // the checks on the tabs fail.
            w->close();
        }
    });
    TfrmSelectViewFilesTiss launcher;
    launcher.ShowFile(TestEnv::SharedDir() + QStringLiteral("/samples/lote-exemplo-4.03.00.xml"), nullptr);
    InstalaPreviewTISS(anterior);
    EXPECT_TRUE(abas.contains(QStringLiteral("Exemplo de Lote")));
    EXPECT_TRUE(abas.contains(QStringLiteral("&Inspetor")));
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(' ').toStdString();
}

// The file is read under the busy cursor; the guide selection and the viewer
// are worked in with the normal one.
TEST(ViewerDoor, TheSelectionAndTheViewerOpenWithoutTheBusyCursor)
{
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    TRegistroTemporario exemplo(TTipoGuia::tgSPSADT, 1000,
                                [] { return std::make_unique<TqrExemploLote<TGuiaSPSADTList>>(); });
    const TPreviewTISS anterior = InstalaPreviewTISS({});
    InstalaVisualizadorTISS();
    QStringList janelas;
    // Notes each window by its object name, with " ocupado" added if an override cursor is set at
    // that moment. The expected list has bare names, so it checks the windows, their order and the
    // cursor at once.
    auto anota = [&](QWidget *w) {
        janelas << (w->objectName() + (QApplication::overrideCursor() ? QStringLiteral(" ocupado") : QString()));
    };
    // A handler serves one window only. The one for the viewer is therefore set from inside the
    // first, before control returns to ShowFile and the viewer can open. The captured locals are
    // still alive, as ShowFile is running.
    ModalHelper::OnNextModal([&](QWidget *selecao) {
        anota(selecao);
        selecao->close();
        ModalHelper::OnNextModal([&](QWidget *w) {
            anota(w);
            QTest::keyClick(w, Qt::Key_Escape);
        });
    });
    TfrmSelectViewFilesTiss launcher;
    launcher.ShowFile(TestEnv::SharedDir() + QStringLiteral("/samples/lote-sadt-3.02.02.xml"), nullptr);
    InstalaPreviewTISS(anterior);
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("frmSelecaoGuias"), QStringLiteral("frmPreview")}));
    // The cursor set for reading must also be gone at the end, and not only while the windows were
    // open.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(' ').toStdString();
}

TEST(ViewerDoor, TheCommandLineOpensTheViewerAndEndsWhenItCloses)
{
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    TRegistroTemporario exemplo(TTipoGuia::tgSPSADT, 1000,
                                [] { return std::make_unique<TqrExemploLote<TGuiaSPSADTList>>(); });
    const TPreviewTISS anterior = InstalaPreviewTISS({});
    InstalaVisualizadorTISS();
    QString titulo;
    bool aqueceu = false;
    // The lot has two guides: the selection first, then the viewer.
    ModalHelper::OnNextModal([&](QWidget *selecao) {
        // The start had the guide tables of the print correction prepared
        // on the new attachment while the file was read.
        aqueceu = GetConfig().Conexao().waitBackgroundPrepare();
        selecao->close();
        ModalHelper::OnNextModal([&](QWidget *w) {
            titulo = w->windowTitle();
            QTest::keyClick(w, Qt::Key_Escape);
        });
    });
    // The arguments are laid out as on a command line, the program name first and then the file.
    // Run returns only after the windows have closed, which the handlers above take care of.
    const int rc = Startup::Run({QStringLiteral("velmorante"),
                                 TestEnv::SharedDir() + QStringLiteral("/samples/lote-sadt-3.02.02.xml")});
    InstalaPreviewTISS(anterior);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(aqueceu);
    EXPECT_EQ(titulo, QStringLiteral("Visualizador de Arquivos TISS"));
    EXPECT_TRUE(notify.Messages().empty()) << notify.Texts().join(' ').toStdString();
}

namespace {

// Makes one turn of the wheel: 120 is a notch up or away, -120 a notch down. The callers keep the
// event in a variable, since sendEvent takes a pointer to it.
QWheelEvent Roda(int passo, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, passo), Qt::NoButton, mods, Qt::NoScrollPhase,
                       false);
}

} // namespace

TEST_F(ViewerWindow, WheelOverTheWindowPagesTheReportAndZoomDrawsOnceSettled)
{
    TfrmPreview w;
    w.setXML(texto);
    w.setReports(&layouts);
    w.resize(1000, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    TqrPreview *p = w.PreviewAtivo();
    ASSERT_TRUE(p);
    // At this width the page is taller than the window, which gives the scroll bar a range to test
    // with. The wait lets the delayed drawing finish first.
    w.actZoomToWidth->trigger();
    QTest::qWait(400);
    QScrollBar *bar = p->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "a page wider than the window scrolls";
    // One notch is expected to move a tenth of the whole range, rounded: a range of 955 would give
    // 96.
    const int decimo = qRound((bar->maximum() - bar->minimum()) / 10.0);

    // Over the tool bar, the status bar and the tabs: the report's page view scrolls.
    for (QWidget *onde : std::initializer_list<QWidget *>{w.actToolBar, w.StatusBar, w.pgcBrowser->tabBar()}) {
        SCOPED_TRACE(onde->metaObject()->className());
        bar->setValue(0);
        QWheelEvent baixo = Roda(-120);
        QApplication::sendEvent(onde, &baixo);
        EXPECT_EQ(bar->value(), decimo);
        QWheelEvent cima = Roda(120);
        QApplication::sendEvent(onde, &cima);
        EXPECT_EQ(bar->value(), 0);
    }
    // A QTabBar normally changes its tab on the wheel, so the window has to take the event before
    // the tab bar does.
    EXPECT_EQ(w.pgcBrowser->currentIndex(), 0) << "the wheel over the tabs did not change the tab";

    // Ctrl: zoom steps only scale the page drawn last; it is drawn anew once they stop.
    w.actZoomTo100->trigger();
    QTest::qWait(400);
    // A known start: the page must really be drawn at 100, or the later check that it was not
    // redrawn would prove nothing.
    ASSERT_EQ(p->ZoomDesenhado(), 100);
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < 30; ++i) {
        QWheelEvent mais = Roda(120, Qt::ControlModifier);
        // Delivered directly, without running the event loop between the steps, so a delayed
        // drawing has no chance to happen in the middle of the series.
        QApplication::sendEvent(w.actToolBar, &mais);
    }
    EXPECT_EQ(p->Zoom(), TqrPreview::ZoomMaximo);
    // The last step only scaled: its page is drawn once the steps stop.
    EXPECT_NE(p->ZoomDesenhado(), TqrPreview::ZoomMaximo);
    auto *pagina = p->findChild<QLabel *>(QStringLiteral("qrPagina"));
    ASSERT_TRUE(pagina);
    // Taken while the page is only scaled, to compare with its size after the real drawing. A
    // difference would make the page jump when the steps stop.
    const QSize escalada = pagina->size();
    // Runs the event loop while it waits, which lets the delayed drawing take place, and gives up
    // after two seconds.
    QTRY_COMPARE_WITH_TIMEOUT(p->ZoomDesenhado(), TqrPreview::ZoomMaximo, 2000);
    EXPECT_EQ(pagina->size(), escalada) << "the drawn page has the size of the scaled one";
    // Informative only: the steps cost no drawing each (figures live in the benchmarks).
    RecordProperty("zoom_ms", int(relogio.elapsed()));

    // Off a report tab the wheel does nothing to the report.
    w.pgcBrowser->setCurrentWidget(w.tbsInspetor);
    const int zoom = p->Zoom();
    QWheelEvent menos = Roda(-120, Qt::ControlModifier);
    QApplication::sendEvent(w.actToolBar, &menos);
    EXPECT_EQ(p->Zoom(), zoom);
}

TEST_F(ViewerWindow, AutomaticoOpensTheNodeThatBecomesSelected)
{
    TfrmPreview w;
    w.setXML(Amostra("lote-sadt-3.02.02.xml"));
    w.show();
    w.pgcBrowser->setCurrentWidget(w.tbsInspetor);
    QTreeWidgetItem *cabecalho = w.tvXML->topLevelItem(0);
    QTreeWidgetItem *outro = w.tvXML->topLevelItem(1);
    ASSERT_TRUE(cabecalho && outro);
    ASSERT_GT(outro->childCount(), 0);
    // Not ticked: selecting opens nothing.
    w.tvXML->setCurrentItem(cabecalho);
    EXPECT_FALSE(cabecalho->isExpanded());
    QAction *automatico = nullptr;
    // The action is looked up by its caption in the popup menu, so a changed caption stops the
    // test at the assertion below.
    for (QAction *a : w.PopupMenu1->actions())
        if (a->text() == QStringLiteral("Automatico")) automatico = a;
    ASSERT_TRUE(automatico);
    automatico->trigger();
    EXPECT_TRUE(automatico->isChecked());
    EXPECT_TRUE(cabecalho->isExpanded()) << "the selected node opens when ticked";
    w.tvXML->setCurrentItem(outro);
    EXPECT_TRUE(outro->isExpanded());
    // Untick: the next node stays closed.
    automatico->trigger();
    EXPECT_FALSE(automatico->isChecked());
    QTreeWidgetItem *filho = outro->child(0);
    // A node without children has nothing to open, so the check is made only if this child has
    // some.
    if (filho->childCount() > 0) {
        w.tvXML->setCurrentItem(filho);
        EXPECT_FALSE(filho->isExpanded());
    }
}
