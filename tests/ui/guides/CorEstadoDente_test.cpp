/*
 * Checks the form that lists COR_ESTADO_DENTE, both on screen and in the table. SetUp() writes
 * known rows before it creates and shows the form; the tests then find rows by their code, click
 * cells and compare painted pixels with stored numbers. A colour passes through two steps, the
 * colour dialog and then a confirmation box, and both answers must be prepared before the click
 * that starts them.
 */
#include "core/uConfig.h"
#include "core/uGlobal.h"
#include "models/udmCor_Estado_Dente.h"
#include "screens/guides/ufrmCor_Estado_Dente_Listview.h"
#include "support/TestEnvironment.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"
#include "ui/uRegistroTelas.h"

#include <QColorDialog>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CorEstadoDenteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SqlQuery q(GetConfig().Conexao());
        // C gets 0, which the form treats as having no colour. The row '_' is added with a colour
        // of its own to show that the list leaves it out.
        q.exec(QStringLiteral("UPDATE COR_ESTADO_DENTE SET COR = 0 WHERE CODIGO = 'C'"));
        q.exec(QStringLiteral("INSERT INTO COR_ESTADO_DENTE (CODIGO, COR) VALUES ('_', 255)"));
        form = std::make_unique<TfrmCor_Estado_Dente_Listview>();
        form->show();
        // Clicks and grabbed pixels need a window that is really on screen. If it never appears,
        // the failed assertion here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Asks the table itself in a new query, so the answer does not depend on what the form's
    // dataset holds.
    int corGravada(const char *codigo)
    {
        SqlQuery q(GetConfig().Conexao());
        q.exec(QStringLiteral("SELECT COR FROM COR_ESTADO_DENTE WHERE CODIGO = ?"), {QString::fromLatin1(codigo)});
        return q.value(0, 0).toInt();
    }
    // Gives the grid row of a code, or -1 when the list does not have it, which is how the absence
    // of '_' is checked.
    int linhaDe(const QString &codigo)
    {
        Dataset &d = form->Model().DataSet();
        for (int r = 0; r < d.RecordCount(); ++r)
            if (d.RowValue(r, d.FieldByName(QStringLiteral("CODIGO")).Index()).toString() == codigo) return r;
        return -1;
    }
    QRect celula(int linha, int coluna) { return form->Grid()->visualRect(form->Grid()->model()->index(linha, coluna)); }
    // Clicks the colour cell of a row; the colour dialog is answered with Cor (or cancelled when invalid).
    void escolheCor(int linha, const QColor &Cor)
    {
        // Registered before the click, because the click opens a modal dialog and this handler has
        // to answer it.
        ModalHelper::OnNextModal([Cor](QWidget *w) {
            auto *dlg = qobject_cast<QColorDialog *>(w);
            ASSERT_NE(dlg, nullptr);
            if (!Cor.isValid()) {
                dlg->reject();
                return;
            }
            dlg->setCurrentColor(Cor);
            dlg->accept();
        });
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, celula(linha, 1).center());
        ModalHelper::Settle();
    }
    QColor pixel(int linha, int coluna)
    {
        // visualRect() is given in viewport coordinates, so the viewport is what gets grabbed and
        // the cell's centre can be used unchanged.
        const QImage img = form->Grid()->viewport()->grab().toImage();
        return img.pixelColor(celula(linha, coluna).center());
    }

    // Declared before the form, so it is created first and destroyed only after the form is gone.
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    std::unique_ptr<TfrmCor_Estado_Dente_Listview> form;
};

} // namespace

TEST_F(CorEstadoDenteTest, ListsTheConditionsWithTheirSwatches)
{
    EXPECT_TRUE(RegistroTelas::Registrado(QStringLiteral("TfrmCor_Estado_Dente_Listview")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Cor dos estados do dentes Anexo Odontologia"));
    EXPECT_EQ(form->Grid()->model()->rowCount(), 5);
    EXPECT_EQ(linhaDe(QStringLiteral("_")), -1);
    EXPECT_EQ(form->Grid()->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Condição Clínica"));

    // E is stored as 255: red in the stored (blue-green-red) order.
    EXPECT_EQ(pixel(linhaDe(QStringLiteral("E")), 1), QColor(255, 0, 0));
    EXPECT_EQ(pixel(linhaDe(QStringLiteral("R")), 1), QColor(0, 0, 255));
    // C has no colour: its cell shows only the row's background.
    const int c = linhaDe(QStringLiteral("C"));
    const QImage img = form->Grid()->viewport()->grab().toImage();
    // The centre equals a point near the corner only if no swatch is painted. The next check also
    // rules out the stored 0 being drawn as black.
    EXPECT_EQ(img.pixelColor(celula(c, 1).center()), img.pixelColor(celula(c, 1).topLeft() + QPoint(3, 3)));
    EXPECT_NE(pixel(c, 1), QColor(0, 0, 0));
}

TEST_F(CorEstadoDenteTest, ChosenAndConfirmedColourIsStored)
{
    const int c = linhaDe(QStringLiteral("C"));
    notify.Answer(NotifyButton::Ok);
    escolheCor(c, QColor(0x12, 0x34, 0x56));
    ASSERT_EQ(notify.Texts(), QStringList{QStringLiteral("Deseja realmente alterar a Cor?")});
    // Red is the lowest byte and blue the highest, so 0x12, 0x34, 0x56 is stored as 0x563412.
    EXPECT_EQ(corGravada("C"), 0x563412);
    EXPECT_EQ(pixel(c, 1), QColor(0x12, 0x34, 0x56));

    // Cancel in the confirmation or in the dialog changes nothing.
    notify.Answer(NotifyButton::Cancel);
    // The dialog accepts yellow here and only the confirmation is cancelled, so the table must
    // keep the earlier colour.
    escolheCor(c, QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(corGravada("C"), 0x563412);
    // Forgets the earlier questions, so an empty list afterwards proves that a cancelled dialog
    // asks for no confirmation.
    notify.Clear();
    escolheCor(c, QColor());
    EXPECT_TRUE(notify.Texts().isEmpty());
    EXPECT_EQ(corGravada("C"), 0x563412);
}

TEST_F(CorEstadoDenteTest, ClickOnTheConditionOpensNothingAndEscapeCloses)
{
    // Column 0 holds the condition, not the colour. The short wait gives a dialog opened by
    // mistake time to appear before the check.
    QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, celula(0, 0).center());
    ModalHelper::Settle(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    form->Grid()->setFocus();
    QTest::keyClick(form->Grid(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}
