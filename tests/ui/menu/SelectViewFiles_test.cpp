// The door to the viewer for files on disk: ShowFile, the list of dropped
// files and the command line.
#include "MenuTestSupport.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"
#include "tiss/readers/uDocumentoTISS.h"

#include "shell/uStartup.h"
#include "shell/ufrmMenuPrincipal.h"
#include "shell/ufrmSelectViewFilesTiss.h"
#include "support/TestEnvironment.h"
#include "ui/uArquivosArrastados.h"

#include <QApplication>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using namespace MenuTest;

namespace {
// Puts a recording function in place of the TISS preview: each message that would be shown is
// decoded and added to previews, while notify collects the texts told to the user. A test
// therefore checks both outcomes of a file, shown or refused, without opening a real preview.
class SelectViewFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior = InstalaPreviewTISS([this](const QByteArray &b, QWidget *) { previews << TDocumentoTISS::TextoDosBytes(b); });
    }
    // The installed function captures this fixture, so the earlier one has to be back before the
    // fixture is destroyed.
    void TearDown() override { InstalaPreviewTISS(anterior); }
    TPreviewTISS anterior;
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    QStringList previews;
};
} // namespace

TEST_F(SelectViewFiles, OnlyTissFilesWithXmlExtensionReachThePreview)
{
    const QByteArray tiss = TissText().toLatin1();
    const struct {
        const char *name;
        QByteArray content;
        bool shown;
    } cases[] = {
        {"lote.xml", tiss, true},
        {"LOTE2.Xml", tiss, true},                 // the extension test ignores case
        {"lote.txt", tiss, false},                  // not an XML file
        {"nota.xml", "<?xml version=\"1.0\"?><nota><para>x</para></nota>", false},   // not a TISS message
        {"vazio.xml", "", false},
    };
    TfrmSelectViewFilesTiss viewer;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that the count is 0 or 1. The notices are not cleared: they add
        // up and are checked together after the loop.
        previews.clear();
        viewer.ShowFile(WriteFile(folder.path(), QString::fromLatin1(c.name), c.content), nullptr);
        EXPECT_EQ(previews.size(), c.shown ? 1 : 0);
    }
    previews.clear();
    viewer.ShowFile(folder.path() + QStringLiteral("/faltando.xml"), nullptr);
    EXPECT_TRUE(previews.isEmpty());
    // Each file that is not shown says why.
    const QStringList textos = notify.Texts();
    // Four refusals in the order they were made: lote.txt, nota.xml, vazio.xml and the absent
    // faltando.xml. The two files shown add no text.
    ASSERT_EQ(textos.size(), 4);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("não é um arquivo XML")));
    EXPECT_TRUE(textos[1].contains(QStringLiteral("não é uma mensagem TISS")));
    EXPECT_TRUE(textos[2].contains(QStringLiteral("vazio")));
    EXPECT_TRUE(textos[3].contains(QStringLiteral("não foi encontrado")));
}

TEST_F(SelectViewFiles, TextIsDecodedByItsDeclaredEncoding)
{
    TfrmSelectViewFilesTiss viewer;
    QString utf8 = TissText();
    // The declaration has to change together with the bytes: this file declares UTF-8 and is
    // written with toUtf8, the next keeps ISO-8859-1 and is written with toLatin1. Decoding either
    // one with the other's encoding would spoil the accented word checked below.
    utf8.replace(QStringLiteral("ISO-8859-1"), QStringLiteral("UTF-8"));
    viewer.ShowFile(WriteFile(folder.path(), QStringLiteral("utf8.xml"), utf8.toUtf8()), nullptr);
    viewer.ShowFile(WriteFile(folder.path(), QStringLiteral("latin1.xml"), TissText().toLatin1()), nullptr);
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(previews[0].contains(QStringLiteral("Solicitação")));
    EXPECT_TRUE(previews[1].contains(QStringLiteral("Solicitação")));
}

TEST_F(SelectViewFiles, WithoutViewerTheUserIsToldWhy)
{
    // An empty function stands for having no viewer. SetUp has already saved the earlier one, so
    // TearDown still restores it.
    InstalaPreviewTISS({});
    const QString file = WriteFile(folder.path(), QStringLiteral("lote.xml"), TissText().toLatin1());
    TfrmSelectViewFilesTiss viewer;
    viewer.ShowFile(file, nullptr);
    ASSERT_EQ(notify.Texts().size(), 1);
    EXPECT_TRUE(notify.Texts()[0].contains(QStringLiteral("não está disponível")));
}

TEST_F(SelectViewFiles, OneDroppedFileOpensAtOnce)
{
    TfrmMenuPrincipal main;
    main.show();
    const QString file = WriteFile(folder.path(), QStringLiteral("um.xml"), TissText(QStringLiteral("UM")).toLatin1());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    // The drop is built by hand and sent straight to the window, with no drag before it.
    // QTRY_COMPARE then keeps events running, so a preview that opens after the handler has
    // returned is counted too.
    QDropEvent drop(QPointF(300, 250), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&main, &drop);
    QTRY_COMPARE(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains(QStringLiteral("UM Solicitação")));
}

TEST_F(SelectViewFiles, FileDroppedOnAnotherScreenReachesTheViewer)
{
    TfrmMenuPrincipal main;
    QWidget lista;   // a list or edit screen accepts drops for the main window
    // The plain widget is no child of main and has no drop code of its own, so this call is what
    // lets the file get through.
    AceitaArquivosArrastados(&lista, true);
    const QString file = WriteFile(folder.path(), QStringLiteral("outra.xml"), TissText(QStringLiteral("OUTRA")).toLatin1());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&lista, &drop);
    QTRY_COMPARE(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains(QStringLiteral("OUTRA Solicitação")));
}

TEST_F(SelectViewFiles, SeveralDroppedFilesAreListedAndOpenedOneByOne)
{
    const QString a = WriteFile(folder.path(), QStringLiteral("a.xml"), TissText(QStringLiteral("AAA")).toLatin1());
    const QString b = WriteFile(folder.path(), QStringLiteral("b.txt"), QByteArray("texto"));
    const QString c = WriteFile(folder.path(), QStringLiteral("c.xml"), TissText(QStringLiteral("CCC")).toLatin1());
    QStringList lines;
    // Set before PegarArquivoArrastato, because the list is modal and holds that call until Escape
    // closes it. The lines are copied out here, while the list still exists.
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *list = w->findChild<QListWidget *>(QStringLiteral("ListBoxFiles"));
        ASSERT_TRUE(list);
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        auto clickRow = [list](int row) {
            // Item views take mouse input on their viewport, and visualItemRect is given in the
            // viewport's coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };
        clickRow(1);   // the text file shows nothing
        // Rows count from 0 and the labels from 1, so this is "3. c.xml". Clicking it before row 0
        // shows that the previews follow the clicks, CCC then AAA, and not the order of the list.
        clickRow(2);
        clickRow(0);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    TfrmMenuPrincipal::PegarArquivoArrastato({a, b, c});
    EXPECT_EQ(lines, (QStringList{QStringLiteral("1. a.xml"), QStringLiteral("2. b.txt"), QStringLiteral("3. c.xml")}));
    ASSERT_EQ(previews.size(), 2);
    EXPECT_TRUE(previews[0].contains(QStringLiteral("CCC")));
    EXPECT_TRUE(previews[1].contains(QStringLiteral("AAA")));
}

TEST_F(SelectViewFiles, FileOnTheCommandLineOpensInTheViewer)
{
    const QString file = WriteFile(folder.path(), QStringLiteral("linha.xml"), TissText(QStringLiteral("LINHA")).toLatin1());
    // Holds a valid TISS text, so its extension is the one thing that can get it refused.
    const QString other = WriteFile(folder.path(), QStringLiteral("linha.txt"), TissText().toLatin1());
    // The first argument takes the place of the program name and the file comes second. Run gives
    // 0 for the refused file below as well, so the result code does not tell the two apart;
    // previews and notices do.
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante"), file}), 0);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains(QStringLiteral("LINHA Solicitação")));
    EXPECT_EQ(Startup::Run({QStringLiteral("velmorante"), other}), 0);
    EXPECT_EQ(previews.size(), 1);
    ASSERT_EQ(notify.Texts().size(), 1);
    EXPECT_TRUE(notify.Texts()[0].contains(QStringLiteral("não é um arquivo XML")));
}
