// The item guard of the screens whose first error lies on another page than
// the list: its text tells what its own checks found, and the page change
// to the first error runs no other check on the way.
#include "ui/guides/GuiaTelaFixture.h"

#include "screens/guides/ufrmGuiaOdontologicaCRUDView.h"
#include "screens/guides/ufrmGuiaSPSADT_ACRUDView.h"
#include "screens/guides/ufrmGuiaSolicitacaoOdontoCRUDView.h"

namespace {

class GuiaGuardaItensTest : public GuiaTelaTest {};

template <class P>
std::unique_ptr<TfrmGuiaBaseCRUDPresenter> Cria()
{
    return std::make_unique<P>();
}

TEST_F(GuiaGuardaItensTest, TheGuardTextIsTheGuardsOwnChecksEvenWhenTheFirstErrorIsOnAnotherPage)
{
    struct Caso {
        const char *tela;
        std::unique_ptr<TfrmGuiaBaseCRUDPresenter> (*cria)();
        bool checaItensSempre;   // the screen's full check runs the item check too
    } casos[] = {
        {"dental request", &Cria<TfrmGuiaSolicitacaoOdontoCRUDPresenter>, false},
        {"odontologia guide", &Cria<TfrmGuiaOdontologicaCRUDPresenter>, true},
        {"SP/SADT authorisation", &Cria<TfrmGuiaSPSADT_ACRUDPresenter>, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tela);
        auto p = c.cria();
        bool viu = false;
        NoProximoModal([&](QWidget *w) {
            viu = true;
            // A valid insurer (its field stands above the pages): the
            // first error is on the first page, the list on another.
            Digita(w, "edOPE_CODIGO", QStringLiteral("123456"));
            ASSERT_EQ(Mensagem(w, "lblOPE_CODIGO"), QString());
            ASSERT_EQ(Mensagem(w, "lblITENS"), QString());
            notes->Clear();
            Inclui(w, "tbsProcedimentos", nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), w) << "no item screen opened";
            ASSERT_EQ(notes->Texts().size(), 1);
            const QStringList linhas = notes->Texts().constFirst().split(u'\n');
            EXPECT_TRUE(linhas.value(0).startsWith(QStringLiteral("Por favor corriga as informações da guia, antes de incluir")))
                << linhas.value(0).toStdString();
            EXPECT_GE(linhas.size(), 2) << linhas.join(u'|').toStdString();
            EXPECT_FALSE(linhas.contains(QStringLiteral("É necessário cadastrar pelo menos um procedimento")))
                << linhas.join(u'|').toStdString();
            // The focus went to the first error, on its page, and that page
            // change ran no list check.
            auto *abas = Filho<QTabWidget>(w, "pgcPrincipal");
            ASSERT_TRUE(abas);
            EXPECT_EQ(abas->currentWidget()->objectName(), QStringLiteral("tbsGeral"));
            QWidget *foco = QApplication::focusWidget();
            EXPECT_TRUE(foco && abas->currentWidget()->isAncestorOf(foco));
            if (!c.checaItensSempre) {
                EXPECT_EQ(Mensagem(w, "lblITENS"), QString());
            }
            // Every line of the text is a message shown on the screen.
            const QString erros = Erros(w);
            for (int i = 1; i < linhas.size(); ++i) EXPECT_TRUE(erros.contains(linhas[i])) << linhas[i].toStdString();
            EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM GUIA")).toInt(), 0);
            Fecha(w);
        });
        p->InsertNew();
        EXPECT_TRUE(viu);
    }
}

} // namespace
