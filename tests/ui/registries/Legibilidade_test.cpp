// What a clerk reads in the registries: grids whose columns show their text
// whole, combos as wide as their longest entry, and pictures of the screens
// with realistic data under screenshots/ in the build folder.
#include "FindersFixture.h"

#include "registries/ui/ufrmContratadoCRUDView.h"
#include "registries/ui/ufrmOperadoraCRUDView.h"
#include "registries/ui/ufrmProcedimentoCRUDView.h"
#include "registries/ui/ufrmProfissional_ExecutanteCRUDView.h"
#include "registries/ui/ufrmBeneficiarioCRUDView.h"
#include "ui/SoftDBGrid.h"
#include "ui/support/Screenshot.h"
#include "ui/uRegistroTelas.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>

namespace {
using LegibilidadeTest = CadastroTelaTest;

// Stored as a row in the list test, where the name column is measured against it, and typed into
// the beneficiary screen for its picture.
const QString kNomeLongo = QStringLiteral("Maria Aparecida da Conceição Albuquerque Vasconcelos");

using FotoTela::Fotografa;

// Stores one beneficiary directly by SQL, without going through its screen. The key is drawn from
// the generator, so several calls in one test do not collide; it is not handed back, so callers
// find the row by its other values.
void InsereBeneficiario(int idOperadora, const QString &nome, const QString &carteira, const QString &plano)
{
    SqlQuery q(GetConfig().Conexao());
    q.exec(QStringLiteral("INSERT INTO BENEFICIARIO (ID_BENEFICIARIO, ID_OPERADORA, NOME, NUMERO_CARTEIRA, PLANO, SEXO) "
                          "VALUES (GEN_ID(GEN_BENEFICIARIO_ID, 1), ?, ?, ?, ?, 'F')"),
           {idOperadora, nome, carteira, plano});
}

// Opens the edit screen of a presenter in insert mode, lets Action type into
// it, takes its picture and leaves it without saving.
template <class Presenter>
void FotografaInsercao(const QString &nome, std::function<void(QWidget *)> Action = {},
                       std::function<void(Presenter &)> Abre = [](Presenter &p) { p.InsertNew(); })
{
    Presenter p;
    // The handler is armed before Abre runs because the modal lives inside that call. This is also
    // why capturing by reference holds: nome and Action are still alive whenever the handler runs.
    CadastroTelaTest::NoProximoModal([&](QWidget *w) {
        // Sets a minimum width for the picture: a screen 640 pixels wide grows to 900, one already
        // 1000 wide stays at 1000, and the height is left alone.
        w->resize(qMax(w->width(), 900), w->height());
        // Action is empty by default, and calling an empty std::function throws.
        if (Action) Action(w);
        Fotografa(w, nome);
        // Cancel ends the modal after the picture. Until the screen closes, Abre does not return
        // and the test cannot go on.
        CadastroTelaTest::Filho<QPushButton>(w, "btnCancelar")->click();
    });
    Abre(p);
}
} // namespace

TEST_F(LegibilidadeTest, GridColumnsShowTheirTextWholeAndTheLastTakesTheRest)
{
    const int op = InsereOperadora(QStringLiteral("998201"), QStringLiteral("11222333000181"),
                                   QStringLiteral("Caixa de Assistência dos Funcionários"));
    // One long and one short row: the column has to fit the longest text, whichever row holds it.
    InsereBeneficiario(op, kNomeLongo, QStringLiteral("0001234567890123"), QStringLiteral("Executivo Nacional"));
    InsereBeneficiario(op, QStringLiteral("Ana Lima"), QStringLiteral("77"), QStringLiteral("Básico"));

    auto lista = RegistroTelas::Cria(QStringLiteral("TfrmBeneficiarioListView"));
    ASSERT_NE(lista, nullptr);
    lista->resize(1100, 520);
    lista->show();
    // Lets the pending show and layout events run, so the widths and the scroll bar read below are
    // those of the laid-out window.
    QApplication::processEvents();
    auto *grid = Filho<TSoftDBGrid>(lista.get(), "dbgLista");
    ASSERT_GE(grid->GridModel()->rowCount(), 2);

    const int nome = grid->ColumnOfField(QStringLiteral("NOME"));
    // A negative index means that the grid has no such column. The test stops here because the
    // index is used in the width and header calls that follow.
    ASSERT_GE(nome, 0);
    EXPECT_GE(grid->columnWidth(nome), grid->fontMetrics().horizontalAdvance(kNomeLongo))
        << "the longest name is cut";

    // The last column reaches the right edge when the window has room.
    QHeaderView *h = grid->horizontalHeader();
    const int ultima = h->count() - 1;
    // When the columns together are wider than the window, a scroll bar appears and there is no
    // spare room for the last one to fill, so the check applies only without it.
    if (!grid->horizontalScrollBar()->isVisible()) {
        // One pixel of tolerance: in a viewport 1000 pixels wide, a last column ending at 999
        // still passes.
        EXPECT_GE(h->sectionPosition(ultima) + h->sectionSize(ultima), grid->viewport()->width() - 1);
    }

    // A column the user widened by dragging its title's edge keeps its width when the list reopens.
    QWidget *titulos = h->viewport();
    const int larguraAjustada = grid->columnWidth(nome);
    // The last pixel inside the column, where the header takes hold of the edge. A column starting
    // at 50 and 200 wide gives 249. The position is relative to the viewport, as the mouse
    // coordinates below are, so it also holds when the grid is scrolled sideways.
    const int borda = h->sectionViewportPosition(nome) + h->sectionSize(nome) - 1;
    const int y = titulos->height() / 2;
    // The drag is played as real mouse events on the header's viewport, so the column is widened
    // the way a user does it, by 40 pixels to the right.
    QTest::mousePress(titulos, Qt::LeftButton, {}, QPoint(borda, y));
    QTest::mouseMove(titulos, QPoint(borda + 40, y));
    QTest::mouseRelease(titulos, Qt::LeftButton, {}, QPoint(borda + 40, y));
    const int larguraDoUsuario = grid->columnWidth(nome);
    // Guards the comparison after the reopening: had the drag changed nothing, the column would
    // only have to return to its automatic width, and the test would prove nothing about the
    // user's.
    ASSERT_GT(larguraDoUsuario, larguraAjustada) << "the drag did not widen the column";
    ReabreMantendoPosicao(grid->DataSet(), grid);
    EXPECT_EQ(grid->columnWidth(nome), larguraDoUsuario);
    // Taken after the drag, so the picture shows the widened name column.
    Fotografa(lista.get(), QStringLiteral("lista-beneficiarios"));
    lista->close();
}

TEST_F(LegibilidadeTest, CouncilComboAndTheDescriptionBesideItsCodeShowTheirTextWhole)
{
    // A failed ASSERT inside this lambda leaves only the lambda. FotografaInsercao still takes the
    // picture and clicks Cancel, so the modal closes all the same.
    FotografaInsercao<TfrmProfissional_ExecutanteCRUDPresenter>(
        QStringLiteral("profissional-executante-inserindo"), [](QWidget *w) {
            auto *cb = Filho<QComboBox>(w, "lcbConselho");
            ASSERT_NE(cb, nullptr);
            int maior = 0;
            // Measures each entry in the combo's own font and keeps the widest.
            for (int i = 0; i < cb->count(); ++i) maior = qMax(maior, cb->fontMetrics().horizontalAdvance(cb->itemText(i)));
            ASSERT_GT(maior, 0);
            // The text does not have the whole box to itself, since frame and arrow take room too.
            // A longest entry of 240 pixels therefore asks for a box of at least 260.
            EXPECT_GE(cb->width(), maior + 20) << "the closed box cuts its longest council";
            Digita(w, "edNOME", QStringLiteral("Dra. Ana Beatriz Lima Figueiredo"));
            Escolhe(w, "lcbConselho", QStringLiteral("CRM - Conselho Regional de Medicina"));
            Digita(w, "edNUMERO_CONSELHO", QStringLiteral("123456"));
            Escolhe(w, "lcbUF", QStringLiteral("35 - São Paulo"));
            Digita(w, "edCBOS", QStringLiteral("225125"));
            // The description beside the code has the rest of its row.
            auto *desc = Filho<QLineEdit>(w, "edDescTabelaCBOS");
            ASSERT_NE(desc, nullptr);
            EXPECT_GE(desc->width(), desc->fontMetrics().horizontalAdvance(desc->text())) << desc->text().toStdString();
        });
}

TEST_F(LegibilidadeTest, RegistryScreensWithRealisticDataArePictured)
{
    // Stored beforehand because the beneficiary screen below names this insurer by its register,
    // 998202. The 998203 typed into the insurer screen is never stored, as that screen is
    // cancelled.
    InsereOperadora(QStringLiteral("998202"), QStringLiteral("11444777000161"), QStringLiteral("Unimed Vale do Paraíba"));
    FotografaInsercao<TfrmContratadoCRUDPresenter>(QStringLiteral("contratado-inserindo"), [](QWidget *w) {
        Digita(w, "edNOME", QStringLiteral("Clínica São Lucas de Diagnóstico por Imagem Ltda"));
    });
    FotografaInsercao<TfrmOperadoraCRUDPresenter>(QStringLiteral("operadora-inserindo"), [](QWidget *w) {
        Digita(w, "edREGISTRO_ANS", QStringLiteral("998203"));
        Digita(w, "edNOME_FANTASIA", QStringLiteral("Caixa de Assistência dos Funcionários"));
    });
    FotografaInsercao<TfrmBeneficiarioCRUDPresenter>(QStringLiteral("beneficiario-inserindo"), [](QWidget *w) {
        Digita(w, "edOPE_CODIGO", QStringLiteral("998202"));
        Digita(w, "edNUMERO_CARTEIRA", QStringLiteral("0001234567890123"));
        Digita(w, "edNOME", kNomeLongo);
    });
    // Nothing is typed here, so Action is empty. This presenter is opened with an argument to
    // InsertNew, so the default Abre, which passes none, is replaced.
    FotografaInsercao<TfrmProcedimentoCRUDPresenter>(
        QStringLiteral("procedimento-inserindo"), {},
        [](TfrmProcedimentoCRUDPresenter &p) { p.InsertNew(QStringLiteral("22")); });

    for (const char *lista : {"TfrmOperadoraListView", "TfrmProcedimentoListView", "TfrmPrestadorExecutanteListView"}) {
        auto tela = RegistroTelas::Cria(QString::fromLatin1(lista));
        ASSERT_NE(tela, nullptr) << lista;
        tela->resize(1100, 520);
        tela->show();
        // Dropping the first four characters removes the "Tfrm" prefix: "TfrmOperadoraListView" is
        // saved as "operadoralistview".
        Fotografa(tela.get(), QString::fromLatin1(lista).mid(4).toLower());
        tela->close();
    }
}
