// The guide selection of a lot: the interval parser and the dialog.
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"

#include "viewer/uLoteGuiasPreview.h"
#include "viewer/ufrmSelecaoGuias.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Turns the flags into guide numbers counted from 1: {0, 1, 0, 1} becomes {2, 4}. A flag counts
// only when it is exactly 1.
std::vector<int> Selecionadas(const TIntegerArray &flags)
{
    std::vector<int> out;
    for (size_t i = 0; i < flags.size(); ++i)
        if (flags[i] == 1) out.push_back(int(i) + 1);
    return out;
}

} // namespace

TEST(SelecaoGuias, GetIntervaloTable)
{
    using V = std::vector<int>;
    // Each text is parsed for a lot of 12 guides. Ranges are cut to 1..12, so "10-20" gives 10,
    // 11, 12, and a piece that does not parse is dropped alone, so "2-x;a;7" still gives 7. "5-5"
    // selects nothing although "5" does. Quotes hold a separator inside one piece: "1;2" in quotes
    // is no number and is dropped, while a quoted 11 is read as 11. Blank text means every guide.
    const struct {
        const char *texto;
        V guias;
    } casos[] = {
        {"1;3;5-10", {1, 3, 5, 6, 7, 8, 9, 10}},
        {"0;13;2", {2}},
        {"5-5", {}},
        {"5", {5}},
        {"9-3", {}},
        {"1 3", {1, 3}},
        {" 4 ;; 6 ", {4, 6}},
        {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"   ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"0-2", {1, 2}},
        {"10-20", {10, 11, 12}},
        {"-3", {}},
        {"2-x;a;7", {7}},
        {"3-5-7", {}},
        {"\"1;2\";8", {8}},
        {"\"11\"", {11}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const TIntegerArray flags = TfrmSelecaoGuias::ParseIntervalo(QString::fromUtf8(c.texto), 12);
        // There is one flag per guide of the lot, even when the text selects none.
        EXPECT_EQ(flags.size(), 12u);
        EXPECT_EQ(Selecionadas(flags), c.guias);
    }
}

TEST(SelecaoGuias, DialogCaptionsAndChoices)
{
    // Collects the notice that accept() gives further down, so its text can be checked.
    NotifyRecorder notify;
    TfrmSelecaoGuias dialogo;
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Visualizar Arquivos TISS (Lote de Guias)"));
    EXPECT_EQ(dialogo.size(), QSize(289, 225));
    dialogo.SetTotalGuias(12);
    auto *todos = dialogo.findChild<QRadioButton *>(QStringLiteral("rbtnTodos"));
    auto *guias = dialogo.findChild<QRadioButton *>(QStringLiteral("rbtnGuias"));
    auto *edit = dialogo.findChild<QLineEdit *>(QStringLiteral("edIntervalo"));
    ASSERT_TRUE(todos && guias && edit);
    EXPECT_EQ(todos->text(), QStringLiteral("Todas as 12 guias."));
    EXPECT_TRUE(todos->isChecked());
    EXPECT_FALSE(edit->isEnabled());
    dialogo.show();
    QTest::mouseClick(guias, Qt::LeftButton);
    EXPECT_TRUE(edit->isEnabled());
    // Where the platform running the test gives no widget the focus, there is nothing to compare,
    // and that is accepted too.
    EXPECT_TRUE(edit->hasFocus() || QApplication::focusWidget() == nullptr);
    // An interval that selects nothing keeps the dialog open and says so.
    edit->setText(QStringLiteral("0;13"));
    // Guides 0 and 13 both lie outside 1..12, so the selection is empty and accept() must refuse:
    // the window stays visible and the result stays 0.
    dialogo.accept();
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), 0);
    ASSERT_EQ(notify.Texts().size(), 1);
    EXPECT_TRUE(notify.Texts()[0].contains(QStringLiteral("não seleciona nenhuma")));
    edit->setText(QStringLiteral("2;4"));
    dialogo.accept();
    EXPECT_EQ(dialogo.result(), int(QDialog::Accepted));
    EXPECT_EQ(Selecionadas(dialogo.Intervalo()), (std::vector<int>{2, 4}));
    // "Todas" wins over whatever the edit holds.
    QTest::mouseClick(todos, Qt::LeftButton);
    EXPECT_FALSE(edit->isEnabled());
    // The edit still holds "2;4" here; the radio button alone decides whether the interval is
    // used.
    EXPECT_FALSE(dialogo.ImprimirIntervalo());
}

// No handler is armed for the first two calls, since a lot of no guide or of one guide must be
// answered without a dialog.
TEST(SelecaoGuias, SelecionarGuiasAsksOnlyForTwoOrMore)
{
    EXPECT_EQ(SelecionarGuias(0), TIntegerArray{});
    EXPECT_EQ(SelecionarGuias(1), TIntegerArray{1});
    // The close box keeps every guide.
    ModalHelper::OnNextModal([](QWidget *w) { w->close(); });
    EXPECT_EQ(SelecionarGuias(3), (TIntegerArray{1, 1, 1}));
    // "Guias:" left empty prints every guide.
    ModalHelper::OnNextModal([](QWidget *w) {
        QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("rbtnGuias")), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    EXPECT_EQ(SelecionarGuias(3), (TIntegerArray{1, 1, 1}));
    ModalHelper::OnNextModal([](QWidget *w) {
        QTest::mouseClick(w->findChild<QRadioButton *>(QStringLiteral("rbtnGuias")), Qt::LeftButton);
        w->findChild<QLineEdit *>(QStringLiteral("edIntervalo"))->setText(QStringLiteral("3"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
    });
    // The answer has one flag for each guide of the lot, not only for the chosen ones, so a layout
    // can index it by guide.
    EXPECT_EQ(SelecionarGuias(3), (TIntegerArray{0, 0, 1}));
}
