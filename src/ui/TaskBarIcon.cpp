/*
 * Shows task progress in a status bar widget and drives it from the progress object the screens
 * hold. The display registers itself with TaskbarProgress in its constructor and unregisters in
 * its destructor. The progress object keeps a range, a value and a style. A change of style goes
 * through setStyle, which starts or finishes the TaskbarProgress, while a plain change of value
 * only sends a new position through showValue.
 */
#include "ui/TaskBarIcon.h"

#include "platform/Notify.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

TStatusBarTaskbarDisplay::TStatusBarTaskbarDisplay(QStatusBar *StatusBar)
{
    // The status bar owns the widget and may destroy it before this display goes; m_bar is a
    // QPointer, so show() and clear() then find null and do nothing.
    m_bar = new QProgressBar(StatusBar);
    m_bar->setObjectName(QStringLiteral("pbTaskbarProgress"));
    m_bar->setMaximumWidth(180);
    m_bar->setTextVisible(false);
    m_bar->setVisible(false);
    if (StatusBar) StatusBar->addPermanentWidget(m_bar);
    TaskbarProgress::installDisplay(this);
}

TStatusBarTaskbarDisplay::~TStatusBarTaskbarDisplay() { TaskbarProgress::installDisplay(nullptr); }

void TStatusBarTaskbarDisplay::show(int position, int maximum, State state, const QString &text)
{
    if (!m_bar) return;
    m_state = state;
    if (state == State::Indeterminate) {
        // A range of 0 to 0 is how QProgressBar draws its busy animation.
        m_bar->setRange(0, 0);
    } else {
        // The maximum is kept at 1 or more, as 0 would turn on the busy animation; position 12 of
        // 10 is drawn as 10 of 10.
        m_bar->setRange(0, qMax(1, maximum));
        m_bar->setValue(qBound(0, position, qMax(1, maximum)));
    }
    // Error red, paused yellow, as the taskbar button shows them.
    static const QString red = QStringLiteral("QProgressBar::chunk { background-color: #d03030; }");
    static const QString yellow = QStringLiteral("QProgressBar::chunk { background-color: #e0c020; }");
    m_bar->setStyleSheet(state == State::Error ? red : state == State::Paused ? yellow : QString());
    m_bar->setFormat(text);
    m_bar->setTextVisible(!text.isEmpty());
    m_bar->setVisible(true);
}

void TStatusBarTaskbarDisplay::clear()
{
    if (!m_bar) return;
    m_bar->setVisible(false);
    m_bar->setFormat(QString());
    m_bar->setTextVisible(false);
    m_bar->setStyleSheet(QString());
    m_state = State::Normal;
}

TWin7TaskProgressBar::TWin7TaskProgressBar(bool StyleIndeterminate)
{
    if (StyleIndeterminate) setStyle(TTaskBarProgressStyle::tbpsIndeterminate);
}

TWin7TaskProgressBar::~TWin7TaskProgressBar() { m_progress.finish(); }

void TWin7TaskProgressBar::Start(int Count)
{
    m_max = Count;
    m_value = 0;
    setStyle(TTaskBarProgressStyle::tbpsNormal);
}

void TWin7TaskProgressBar::StepIt() { setProgress(m_value + 1); }

// During a marquee the value is kept but not shown.
void TWin7TaskProgressBar::setProgress(int Value)
{
    m_value = Value;
    if (!m_marquee) showValue();
}

void TWin7TaskProgressBar::setMax(int Value)
{
    m_max = Value;
    showValue();
}

void TWin7TaskProgressBar::setMin(int Value)
{
    m_min = Value;
    showValue();
}

// Positions go out counted from the minimum: with a minimum of 10, value 15 is sent as 5. Without
// a style, or in the indeterminate one, there is no position to send.
void TWin7TaskProgressBar::showValue()
{
    if (m_style == TTaskBarProgressStyle::tbpsNone || m_style == TTaskBarProgressStyle::tbpsIndeterminate) return;
    m_progress.setPosition(m_value - m_min);
}

void TWin7TaskProgressBar::setStyle(TTaskBarProgressStyle Style)
{
    m_style = Style;
    using S = TaskbarProgress::State;
    switch (Style) {
    case TTaskBarProgressStyle::tbpsNone: m_progress.finish(); return;
    case TTaskBarProgressStyle::tbpsIndeterminate:
        m_progress.start(0);
        m_progress.setState(S::Indeterminate);
        return;
    case TTaskBarProgressStyle::tbpsNormal:
    case TTaskBarProgressStyle::tbpsError:
    case TTaskBarProgressStyle::tbpsPaused: break;
    }
    m_progress.start(qMax(0, m_max - m_min));
    m_progress.setPosition(qMax(0, m_value - m_min));
    m_progress.setState(Style == TTaskBarProgressStyle::tbpsError   ? S::Error
                        : Style == TTaskBarProgressStyle::tbpsPaused ? S::Paused
                                                                     : S::Normal);
}

void TWin7TaskProgressBar::setVisible(bool Value)
{
    m_visible = Value;
    if (!Value) setStyle(TTaskBarProgressStyle::tbpsNone);
    else if (m_style != TTaskBarProgressStyle::tbpsNormal) setStyle(TTaskBarProgressStyle::tbpsNormal);
}

void TWin7TaskProgressBar::setMarquee(bool Value)
{
    // Leaving the marquee finishes the progress first, and starts it again from the kept value
    // only if it was made visible.
    m_marquee = Value;
    if (Value) {
        setStyle(TTaskBarProgressStyle::tbpsIndeterminate);
        return;
    }
    setStyle(TTaskBarProgressStyle::tbpsNone);
    if (m_visible) setStyle(TTaskBarProgressStyle::tbpsNormal);
}

void TWin7TaskProgressBar::Preparing() { setStyle(TTaskBarProgressStyle::tbpsIndeterminate); }

void TWin7TaskProgressBar::ErrorStyle() { setStyle(TTaskBarProgressStyle::tbpsError); }

void TWin7TaskProgressBar::Finish(int Pic)
{
    // With a window of the program active, the user needs no signal and the style stays as it is.
    if (QApplication::activeWindow()) return;
    m_value = m_max;
    setStyle(TTaskBarProgressStyle::tbpsNormal);
    // Waits 300 ms in a local event loop, so the bar repaints while clicks and keys are held back.
    // Timers and other events still run inside Finish; three blinks take about 1.8 seconds.
    auto pause = [] {
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };
    for (int i = 0; i < Pic; ++i) {
        setStyle(TTaskBarProgressStyle::tbpsPaused);
        pause();
        setStyle(TTaskBarProgressStyle::tbpsNormal);
        pause();
    }
    setStyle(TTaskBarProgressStyle::tbpsPaused);
}

void TWin7TaskProgressBar::Mensagem_ERRO(const QString &Mensagem) { Notify::error(QStringLiteral("Erro"), Mensagem); }
