// The windows of the XSD check, driven for real.
#include "shell/uXKTCON_ERROS_XML.h"
#include "core/uGlobal.h"
#include "exchange/uDM_ValidacaoXML_TISS.h"
#include "exchange/ui/ShowMessageValid.h"
#include "support/TestEnvironment.h"
#include "tiss/xml/uTextoLatin1.h"
#include "ui/support/ModalHelper.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Decodes a shared sample file into text. A file that cannot be opened fails the test without
// ending it, because gtest's ASSERT macros cannot be used in a function that returns a value.
QString amostra(const QString &nome)
{
    QFile f(TestEnv::SharedDir() + "/samples/" + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return XMLDeBytes(f.readAll());
}

// Breaks a sample in two places for the tests to find. Without numeroCarteira the schema check
// stops at the element atendimentoRN and reports that line; the code 99 is reported on its own
// line. The patterns have to match the tags as the sample writes them, or the message would stay
// as it was.
QString mensagemInvalida()
{
    QString xml = amostra("lote-exemplo-4.03.00.xml");
    xml.remove(QRegularExpression("<numeroCarteira>[^<]*</numeroCarteira>"));
    xml.replace("<conselhoProfissional>01</conselhoProfissional>", "<conselhoProfissional>99</conselhoProfissional>");
    return xml;
}

} // namespace

TEST(ValidacaoXMLWindows, ErrorWindowListsEveryErrorAndGoesToItsLine)
{
    // Filled while the window is open and checked after the call returns, when the window can no
    // longer be asked.
    struct Visto {
        bool aberta = false;
        QString titulo;
        int linhas = 0;
        QString linhaDoPrimeiro, linhaDoSegundo, colunaTexto;
        bool xmlVisivel = false;
    } visto;
    // Registered first because ValidarArquivoTISS opens the window modally and comes back once
    // this handler has accepted it.
    ModalHelper::OnNextModal([&visto](QWidget *w) {
        auto *win = qobject_cast<TXKTCON_ERROS_XML *>(w);
        if (!win) return;
        visto.aberta = true;
        visto.titulo = win->windowTitle();
        auto *grid = win->findChild<QTreeWidget *>("DBCtrlGrid1");
        auto *editor = win->findChild<QPlainTextEdit *>("syedXML");
        visto.xmlVisivel = editor->isVisible();
        visto.linhas = grid->topLevelItemCount();
        // Read before a row is chosen: the window has to open with its cursor already on the line
        // of the first error.
        visto.linhaDoPrimeiro = editor->textCursor().block().text();
        visto.colunaTexto = grid->topLevelItem(0)->text(0);
        grid->setCurrentItem(grid->topLevelItem(1));
        visto.linhaDoSegundo = editor->textCursor().block().text();
        EXPECT_EQ(editor->textCursor().selectedText().size(), 1);
        EXPECT_EQ(editor->textCursor().selectionStart(), editor->textCursor().block().position());
        win->accept();
    });
    TDM_ValidacaoXML_TISS dm;
    EXPECT_FALSE(dm.ValidarArquivoTISS(mensagemInvalida()));
    ASSERT_TRUE(visto.aberta);
    EXPECT_EQ(visto.titulo, "Erros no arquivo XML TISS");
    EXPECT_TRUE(visto.xmlVisivel);
    EXPECT_EQ(visto.linhas, 2);
    EXPECT_TRUE(QRegularExpression("^\\d{4}$").match(visto.colunaTexto).hasMatch());
    EXPECT_TRUE(visto.linhaDoPrimeiro.contains("<atendimentoRN>")) << visto.linhaDoPrimeiro.toStdString();
    EXPECT_TRUE(visto.linhaDoSegundo.contains("<conselhoProfissional>99")) << visto.linhaDoSegundo.toStdString();
}

TEST(ValidacaoXMLWindows, XmlViewCanBeDisabledAndDoubleClickSavesDebugFile)
{
    QTemporaryDir home;
    // The debug file is written under this folder, so the test reads back its own copy from a
    // directory that is removed afterwards.
    qputenv("VELMORANTE_HOME", home.path().toLocal8Bit());
    bool oculto = false;
    ModalHelper::OnNextModal([&oculto](QWidget *w) {
        auto *win = qobject_cast<TXKTCON_ERROS_XML *>(w);
        if (!win) return;
        oculto = !win->findChild<QPlainTextEdit *>("syedXML")->isVisible() &&
                 !win->findChild<QLabel *>("Label1")->isVisible();
        // The editor starts hidden here and is shown again so that the double click has a visible
        // target. The click goes to the viewport, which is where a Qt scroll area receives its
        // mouse events.
        win->SetMostrarXML(true);
        QTest::mouseDClick(win->TextoXml()->viewport(), Qt::LeftButton);
        win->accept();
    });
    TDM_ValidacaoXML_TISS dm;
    EXPECT_FALSE(dm.ValidarArquivoTISS(mensagemInvalida(), true));
    EXPECT_TRUE(oculto);
    QFile debug(home.path() + "/debug.xml");
    ASSERT_TRUE(debug.open(QIODevice::ReadOnly));
    EXPECT_TRUE(debug.readAll().contains("<conselhoProfissional>99</conselhoProfissional>"));
    qunsetenv("VELMORANTE_HOME");
}

TEST(ValidacaoXMLWindows, ValidMessageShowsTheSuccessWindow)
{
    QString titulo, texto;
    bool focoNoOk = false, fechou = false;
    ModalHelper::OnNextModal([&](QWidget *w) {
        auto *win = qobject_cast<TfrmShowMessageValid *>(w);
        if (!win) return;
        titulo = win->windowTitle();
        texto = win->findChild<QLabel *>("pnl1")->text();
        focoNoOk = win->focusWidget() == win->findChild<QPushButton *>("btn1");
        // Esc normally rejects a QDialog; this window has to treat it like its button, so the
        // result is Accepted. The outcome is read here, while the window still exists.
        QTest::keyClick(win, Qt::Key_Escape);
        fechou = !win->isVisible() && win->result() == QDialog::Accepted;
    });
    TDM_ValidacaoXML_TISS dm;
    EXPECT_TRUE(dm.ValidarArquivoTISS(amostra("lote-sadt-3.02.02.xml")));
    EXPECT_EQ(titulo, AppTitle());
    EXPECT_EQ(texto, "XML Validado com Sucesso");
    EXPECT_TRUE(focoNoOk);
    EXPECT_TRUE(fechou);
}
