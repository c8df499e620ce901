/*
 * Checks separate visual controls without a database: progress in a status bar, the load window,
 * wheel scrolling, image buttons and grid column layout. Each test builds its own widgets, drives
 * them by calls or mouse events, and reads back visibility, values or pixels. The notification
 * sink is shared by the program, so the first test swaps in StateProbe to sample the progress from
 * inside the box call and then puts the earlier sink back.
 */
#include "core/uGlobal.h"
#include "ui/ButtonComps.h"
#include "ui/SoftDBGrid.h"
#include "ui/uDataSource.h"
#include "ui/TaskBarIcon.h"
#include "ui/support/NotifyRecorder.h"
#include "ui/ufrmStatusLoad.h"
#include "ui/uScrollWheel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Remembers the progress shown while each box was open.
class StateProbe : public INotifySink {
public:
    explicit StateProbe(TStatusBarTaskbarDisplay *d) : m_d(d) {}
    NotifyButton message(const NotifyRequest &r) override
    {
        // The values are copied during the call because the progress is back to normal once the
        // box has closed. Returning the default button answers the box at once, so nothing waits
        // for a user.
        visible = m_d->bar()->isVisible();
        state = m_d->state();
        text = m_d->bar()->isTextVisible() ? m_d->bar()->text() : QString();
        return r.defaultButton;
    }
    void status(const QString &) override {}
    // These starting values differ from what the test expects, so a probe that was never called
    // fails the checks.
    bool visible = false;
    QString text;
    ITaskbarDisplay::State state = ITaskbarDisplay::State::Normal;

private:
    // Not owned. The display has to outlive the probe, which holds here because the test declares
    // it first.
    TStatusBarTaskbarDisplay *m_d;
};
} // namespace

TEST(VisualControls, StatusBarShowsTheProgressAndTheErrorBoxState)
{
    QMainWindow main;
    TStatusBarTaskbarDisplay display(main.statusBar());
    main.show();
    {
        // The progress object is not given the display, yet its steps must appear there. The inner
        // block ends its life early, so the bar can be checked after it is destroyed.
        TWin7TaskProgressBar p;
        p.Start(4);
        p.StepIt();
        EXPECT_TRUE(display.bar()->isVisible());
        EXPECT_EQ(display.bar()->maximum(), 4);
        EXPECT_EQ(display.bar()->value(), 1);
        p.ErrorStyle();
        EXPECT_EQ(display.state(), ITaskbarDisplay::State::Error);
        p.setMarquee(true);
        EXPECT_EQ(display.bar()->maximum(), 0);   // indeterminate
    }
    EXPECT_FALSE(display.bar()->isVisible());    // freeing it clears the progress

    auto probe = std::make_shared<StateProbe>(&display);
    auto previous = Notify::install(probe);
    MostraAvisoErros(&main);
    // The earlier sink goes back before the checks, so later messages no longer reach the probe.
    Notify::install(previous);
    EXPECT_TRUE(probe->visible);
    EXPECT_EQ(probe->state, ITaskbarDisplay::State::Error);
    EXPECT_EQ(probe->text, QStringLiteral("Há erros"));
    // Back to normal once the box is closed.
    EXPECT_FALSE(display.bar()->isVisible());
    EXPECT_EQ(display.state(), ITaskbarDisplay::State::Normal);
    EXPECT_FALSE(display.bar()->isTextVisible());
}

TEST(VisualControls, StatusLoadWindow)
{
    TfrmStatusLoad w;
    EXPECT_EQ(frmStatusLoad(), &w);
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Aguarde.."));
    w.Open(QStringLiteral("Gerando lotes"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    EXPECT_EQ(w.lblStatus->text(), QStringLiteral("Gerando lotes"));
    // The bar appears only once a maximum is known. With a maximum of 2 the first step leaves it
    // visible and the second hides it.
    w.SetMaxProgress(2);
    EXPECT_TRUE(w.ProgressBar1->isVisible());
    w.ProgressStepIt();
    EXPECT_TRUE(w.ProgressBar1->isVisible());
    w.ProgressStepIt();
    EXPECT_FALSE(w.ProgressBar1->isVisible());   // hides itself at the maximum
}

TEST(VisualControls, RolaScrollBoxOnlyUnderTheMouse)
{
    QScrollArea box;
    auto *tall = new QLabel(QStringLiteral("x"));
    // The content is far taller than the 200 pixel box, so neither 500 nor 620 is cut off by the
    // end of the scroll range.
    tall->setFixedSize(100, 2000);
    box.setWidget(tall);
    box.resize(200, 200);
    box.show();
    QApplication::processEvents();
    box.verticalScrollBar()->setValue(500);
    bool handled = false;
    const QPoint inside = box.viewport()->mapToGlobal(QPoint(10, 10));
    // The wheel delta is subtracted from the position: 500 - (-120) = 620.
    RolaScrollBox(&box, -120, inside, handled);   // a notch towards the user scrolls down
    EXPECT_TRUE(handled);
    EXPECT_EQ(box.verticalScrollBar()->value(), 620);
    handled = false;
    // x = 500 lies outside the 200 pixel wide box, so the call must leave both the flag and the
    // position alone. The flag was reset first, since it still held true from the call before.
    RolaScrollBox(&box, 120, box.viewport()->mapToGlobal(QPoint(500, 10)), handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(box.verticalScrollBar()->value(), 620);
}

TEST(VisualControls, ImageButtonStates)
{
    // Each bitmap is one plain colour, so a single pixel tells which of them is in use. Their 20 x
    // 10 size is also the size the button must take.
    auto pix = [](Qt::GlobalColor c) {
        QPixmap p(20, 10);
        p.fill(c);
        return p;
    };
    TImageButton b;
    b.setBitmap(pix(Qt::gray));
    b.setBitmapOver(pix(Qt::green));
    b.setBitmapDown(pix(Qt::blue));
    b.setBitmapDisabled(pix(Qt::darkGray));
    EXPECT_EQ(b.size(), QSize(20, 10));
    b.show();
    int clicks = 0;
    b.OnClick = [&] { ++clicks; };
    // Press and release are sent apart so that the pressed state can be read between them.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b.PaintState(), TPaintState::psMouseDown);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
    // No up-bitmap: the over-bitmap while the mouse is still on the button.
    EXPECT_EQ(b.PaintState(), TPaintState::psMouseOver);
    EXPECT_EQ(b.ActualBmp().toImage().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(clicks, 1);
    b.setEnabled(false);
    EXPECT_EQ(b.ActualBmp().toImage().pixelColor(0, 0), QColor(Qt::darkGray));
    // Enabling again goes to the default state, not back to the mouse-over state the button had
    // before it was disabled.
    b.ReEnable();
    EXPECT_EQ(b.PaintState(), TPaintState::psDefault);
    EXPECT_EQ(b.ActualBmp().toImage().pixelColor(0, 0), QColor(Qt::gray));
}

// Columns added while the window is hidden are laid out when it shows, and
// those added while it shows at once.
TEST(VisualControls, GridColumnsAddedHiddenAreLaidOutWhenShown)
{
    QWidget janela;
    janela.resize(400, 300);
    auto *grid = new TSoftDBGrid(&janela);
    grid->setGeometry(0, 0, 400, 300);
    // Eleven columns of 150 pixels need 1650, far more than the 400 pixel window, so the grid has
    // to scroll.
    for (int i = 0; i < 11; ++i) grid->AddColumn(QStringLiteral("Coluna %1").arg(i), QStringLiteral("C%1").arg(i), Qt::AlignLeft, true, 150);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const int cabecalho = grid->horizontalHeader()->height();
    EXPECT_GT(cabecalho, 0);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: the cells start right
    // under the header, with no gap or overlap.
    EXPECT_EQ(grid->viewport()->geometry().top(), grid->horizontalHeader()->geometry().bottom() + 1);
    // Scrolled a column at a time: the columns past the last screenful.
    const int rolagem = grid->horizontalScrollBar()->maximum();
    EXPECT_GT(rolagem, 0);
    EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
    grid->AddColumn(QStringLiteral("Mais"), QStringLiteral("MAIS"), Qt::AlignLeft, true, 200);
    // Scrolling counts columns, not pixels, so one more column adds 1 to the maximum whatever its
    // width.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), rolagem + 1);
    janela.hide();
    grid->AddColumn(QStringLiteral("Outra"), QStringLiteral("OUTRA"), Qt::AlignLeft, true, 100);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), rolagem + 2);
    EXPECT_EQ(grid->horizontalHeader()->count(), 13);
}
