// The main window: its buttons and the menu they open, the fade-out on
// close, F1 and Ctrl+N from any screen.
#include "MenuTestSupport.h"
#include "ui/support/ModalHelper.h"
#include "ui/support/NotifyRecorder.h"
#include "ui/support/Screenshot.h"

#include "shell/QFHPCON_AJUDAWEB.h"
#include "shell/uBotaoFigura.h"
#include "shell/ufrmMenuPrincipal.h"
#include "shell/ufrmMenuProgramas.h"
#include "platform/TaskbarProgress.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace MenuTest;

namespace {
// Members are built in the order they are declared and destroyed in reverse, so the program folder
// and the notification recorder exist before the main window is constructed and outlive it. Keep
// main last. Each test shows the window itself, because some checks need the state before that.
class MenuPrincipal : public ::testing::Test {
protected:
    // The buttons are found by object name and count from 1 to 6. An unknown number gives null.
    QAbstractButton *button(int i) { return main.findChild<QAbstractButton *>(QStringLiteral("ImageButton%1").arg(i)); }
    // Reads the labels of the open panel. Empty lines are skipped and the captions trimmed, since
    // the panel puts a space before each one. With no panel open the list is empty.
    QStringList menuCaptions()
    {
        QStringList c;
        if (!main.frmSubMenu()) return c;
        for (QLabel *l : main.frmSubMenu()->findChildren<QLabel *>())
            if (!l->text().isEmpty()) c << l->text().trimmed();
        return c;
    }
    TestEnv::ProgramFolder folder;
    NotifyRecorder notify;
    TfrmMenuPrincipal main;
};
} // namespace

TEST_F(MenuPrincipal, WindowKeepsItsDesignAndVersionLabels)
{
    main.show();
    EXPECT_EQ(main.size(), QSize(600, 500));
    EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(main.mask().contains(QPoint(1, 1)));   // rounded corners
    EXPECT_TRUE(main.mask().contains(QPoint(300, 250)));
    const char *captions[] = {"Solicitação", "Faturamento", "Manutenção", "Cadastros", "Visualizador TISS", "Sobre"};
    const int tops[] = {87, 130, 176, 221, 266, 312};
    for (int i = 0; i < 6; ++i) {
        QAbstractButton *b = button(i + 1);
        ASSERT_TRUE(b);
        EXPECT_EQ(QString(b->text()).remove(u'&'), QString::fromUtf8(captions[i]));   // "&" marks the Alt key
        EXPECT_EQ(b->geometry(), QRect(49, tops[i], 170, 50));
    }
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("lblVersaoTISS"))->text(), QStringLiteral("4.03.00"));
    EXPECT_EQ(main.findChild<QLabel *>(QStringLiteral("lbVersao"))->text(), main.VERSAO());
    EXPECT_FALSE(main.findChild<QLabel *>(QStringLiteral("lblNewVersion"))->isVisible());
    // The fade runs on the event loop, so the check polls until full opacity instead of reading it
    // once.
    QTRY_COMPARE(main.Opacidade(), 255);   // faded in
}

TEST_F(MenuPrincipal, EachButtonOpensItsGroupAndThePressedButtonIsDisabled)
{
    main.show();
    QTest::mouseClick(button(4), Qt::LeftButton);
    EXPECT_FALSE(button(4)->isEnabled());
    EXPECT_EQ(static_cast<QAbstractButton *>(main.btnPressed()), button(4));
    ASSERT_TRUE(main.frmSubMenu());
    EXPECT_EQ(main.frmSubMenu()->Tag(), 4);
    // Group 4 has seven entries and one empty line, so the height is 3 + 8 * 25 = 203.
    EXPECT_EQ(main.frmSubMenu()->geometry(), QRect(271, 53, 300, 3 + 8 * 25));
    EXPECT_TRUE(menuCaptions().contains(QStringLiteral("MEU CADASTRO")));
    EXPECT_TRUE(main.findChild<QFrame *>(QStringLiteral("shp1"))->isVisible());
    // The line meets the middle of the pressed button: top 221 plus half of its height of 50 gives
    // 246. The vertical piece starts at 96, so its height is 246 - 96 = 150.
    EXPECT_EQ(main.findChild<QFrame *>(QStringLiteral("shp1"))->y(), 221 + 25);
    EXPECT_EQ(main.findChild<QFrame *>(QStringLiteral("shp3"))->height(), 221 + 25 - 96);

    // A QPointer turns null when its object is deleted, which lets the test see that opening
    // another group destroyed this panel and did not just hide it.
    QPointer<TfrmMenuProgramas> first = main.frmSubMenu();
    QTest::mouseClick(button(2), Qt::LeftButton);
    EXPECT_TRUE(button(4)->isEnabled());
    EXPECT_FALSE(button(2)->isEnabled());
    EXPECT_TRUE(first.isNull());   // the earlier panel is gone
    EXPECT_EQ(main.frmSubMenu()->Tag(), 2);
    EXPECT_TRUE(menuCaptions().contains(QStringLiteral("Consulta")));

    QTest::mouseClick(button(5), Qt::LeftButton);
    EXPECT_EQ(menuCaptions(), QStringList{QStringLiteral("Visualizar Arquivo XML")});
    EXPECT_EQ(main.frmSubMenu()->height(), 3 + 2 * 25);
}

TEST_F(MenuPrincipal, DrivenByTheKeyboardAlone)
{
    main.show();
    main.activateWindow();
    // Without an active window there is no focus widget, and the key presses below would have no
    // receiver.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_EQ(QApplication::focusWidget(), button(1)) << "the first button starts with the keys";
    // Tab goes down the buttons in their order.
    for (int i = 2; i <= 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button(i));
    }
    // Enter on a button opens its group, whose first entry takes the keys.
    QTest::keyClick(&main, Qt::Key_Tab, Qt::ShiftModifier);
    // The Tab loop ended on button 6, so two steps back reach button 4.
    QTest::keyClick(&main, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), button(4));
    QTest::keyClick(button(4), Qt::Key_Return);
    ASSERT_TRUE(main.frmSubMenu());
    EXPECT_EQ(main.frmSubMenu()->Tag(), 4);
    QWidget *entrada = QApplication::focusWidget();
    ASSERT_TRUE(entrada && main.frmSubMenu()->isAncestorOf(entrada));
    QTest::keyClick(entrada, Qt::Key_Down);
    EXPECT_NE(QApplication::focusWidget(), entrada);
    EXPECT_TRUE(main.frmSubMenu()->isAncestorOf(QApplication::focusWidget()));
    // The Alt keys of the captions.
    const struct {
        Qt::Key tecla;
        int botao;
    } atalhos[] = {{Qt::Key_S, 1}, {Qt::Key_F, 2}, {Qt::Key_M, 3}, {Qt::Key_C, 4}, {Qt::Key_V, 5}, {Qt::Key_O, 6}};
    // Each key picks a group other than the one open at that moment, since the button of the open
    // group is disabled. Group 4 is open at the start, and pressing button 1 first enables button
    // 4 again in time for Alt+C.
    for (const auto &a : atalhos) {
        SCOPED_TRACE(a.botao);
        QTest::keyClick(QApplication::focusWidget(), a.tecla, Qt::AltModifier);
        // A mnemonic presses the button as a click does, after its short animation.
        QTRY_VERIFY(main.frmSubMenu() && main.frmSubMenu()->Tag() == a.botao);
        EXPECT_FALSE(button(a.botao)->isEnabled());
    }
    // The viewer's single entry opens on Enter (its file dialog answered with Cancel).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    // The loop ended on group 6, so the viewer's button is enabled again and can be pressed.
    QTRY_VERIFY(main.frmSubMenu() && main.frmSubMenu()->Tag() == 5);
    QTRY_VERIFY(main.frmSubMenu()->isAncestorOf(QApplication::focusWidget()));
    bool abriu = false;
    // The handler must be in place before Enter is pressed, because the file dialog holds up the
    // key press until something closes it.
    ModalHelper::OnNextModal([&](QWidget *w) {
        abriu = true;
        static_cast<QDialog *>(w)->reject();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(abriu);
    FotoTela::Fotografa(&main, QStringLiteral("menu-principal-teclado"));
}

TEST_F(MenuPrincipal, ClosingFadesTheWindowOutFirst)
{
    main.show();
    // Closing starts from a finished fade-in, so the two fades cannot mix.
    QTRY_COMPARE(main.Opacidade(), 255);
    QTest::keyClick(&main, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(main.isVisible());
    // The fade started by Alt+F4 is still running here; a second request must not hide the window
    // at once.
    main.close();   // a close request from the window system also fades out
    EXPECT_TRUE(main.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!main.isVisible(), 3000);
    EXPECT_LE(main.Opacidade(), 8);
}

TEST_F(MenuPrincipal, F1OpensTheManualOnceAndCtrlNIsSwallowed)
{
    main.show();
    // This dialog has no tie to the main window, so F1 can reach the manual only through handling
    // that covers the whole application.
    QDialog other;   // F1 works on any screen
    auto *edit = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    edit->setFocus();

    int helpWindows = 0;
    // F1 is sent to the manual while it is still open, and the close waits on a timer so that a
    // second manual would have time to appear. The timer is bound to w and is dropped if w is
    // destroyed first.
    ModalHelper::OnNextModal([&](QWidget *w) {
        if (qobject_cast<TQFHCON_AJUDAWEB *>(w)) ++helpWindows;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Ajuda"));
        QApplication::setActiveWindow(w);
        QTest::keyClick(w, Qt::Key_F1);   // not a second one from inside the manual
        QTimer::singleShot(50, w, [w] { w->close(); });
    });
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(helpWindows, 1);

    // Records the keys that reach the line edit and lets them through. The press of Ctrl itself is
    // left out, so a swallowed Ctrl+N leaves no trace.
    struct KeyCounter : QObject {
        QList<int> keys;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() != Qt::Key_Control)
                keys << static_cast<QKeyEvent *>(e)->key();
            return false;
        }
    } counter;
    edit->installEventFilter(&counter);
    QApplication::setActiveWindow(&other);
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    // The plain X proves that the filter is listening; without it an empty list would also come
    // from a recorder that saw nothing.
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(counter.keys, QList<int>{Qt::Key_X});
}

TEST_F(MenuPrincipal, ProgressOfALongOperationShowsInTheWindowAndGoesWhenItEnds)
{
    auto *bar = main.findChild<QProgressBar *>(QStringLiteral("pbTaskbarProgress"));
    ASSERT_NE(bar, nullptr);
    // The main window is not shown in this test, so isVisible() would be false whatever the bar's
    // state. isHidden() reads the bar's own flag.
    EXPECT_TRUE(bar->isHidden());
    {
        // The inner block ends after one step of four, so the bar must go away with the progress
        // object even when the operation stops early.
        TaskbarProgress progress;
        progress.start(4);
        progress.step();
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(bar->maximum(), 4);
        EXPECT_EQ(bar->value(), 1);
    }
    EXPECT_TRUE(bar->isHidden());
}
