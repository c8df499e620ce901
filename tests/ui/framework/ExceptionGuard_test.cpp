// An error raised while a screen handles an event is shown and the screen
// stays usable, also inside a modal dialog's own event loop.
#include "ui/registries/FindersFixture.h"

#include "registries/ui/ufrmOperadoraListView.h"
#include "ui/uRegistroTelas.h"

#include <QPushButton>

namespace {
using ExceptionGuardTest = CadastroTelaTest;
}

TEST_F(ExceptionGuardTest, LostConnectionWhileAModalListOpensItsEditScreenIsShownAndTheListGoesOn)
{
    InsereOperadora(QStringLiteral("999861"), QStringLiteral("11222333000181"), QStringLiteral("Guarda"));
    auto tela = RegistroTelas::Cria(QStringLiteral("TfrmOperadoraListView"));
    auto *lista = qobject_cast<TfrmOperadoraListView *>(tela.get());
    ASSERT_NE(lista, nullptr);
    bool usavel = false;
    // The handler has to be in place before exec(), which blocks until the dialog closes, so these
    // steps run inside the dialog's own event loop.
    NoProximoModal([&](QWidget *w) {
        // With the connection closed first, the click on btnIncluir runs into a database error.
        GetConfig().Conexao().close();
        auto *incluir = w->findChild<QPushButton *>(QStringLiteral("btnIncluir"));
        ASSERT_NE(incluir, nullptr);
        ASSERT_EQ(incluir->text(), QStringLiteral("&1. Incluir"));
        QTest::mouseClick(incluir, Qt::LeftButton);
        QApplication::processEvents();
        // Read while the connection is still down and before Escape is sent. An ASSERT that fails
        // above leaves only the lambda, so usavel stays false and the check after exec() fails
        // too.
        usavel = w->isVisible() && incluir->isEnabled();
        GetConfig().Conexao().open();
        QTest::keyClick(Foco(w), Qt::Key_Escape);
    });
    lista->exec();
    EXPECT_TRUE(usavel);
    // Exactly one message is expected, and the size is asserted first because the checks below
    // index element 0.
    ASSERT_EQ(notes->Messages().size(), 1u) << notes->Texts().join(u'|').toStdString();
    EXPECT_EQ(notes->Messages()[0].request.icon, NotifyIcon::Error);
    EXPECT_FALSE(notes->Messages()[0].request.text.isEmpty());
}
