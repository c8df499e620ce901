#pragma once
// Progress of the program shown in the main window's status bar: the
// display behind TaskbarProgress, and the progress object the screens use.

#include "platform/TaskbarProgress.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>

class QStatusBar;

// Shows TaskbarProgress in a status bar; installs itself while it lives.
class TStatusBarTaskbarDisplay : public QObject, public ITaskbarDisplay {
    Q_OBJECT
public:
    explicit TStatusBarTaskbarDisplay(QStatusBar *StatusBar);
    ~TStatusBarTaskbarDisplay() override;
    void show(int position, int maximum, State state, const QString &text) override;
    void clear() override;
    QProgressBar *bar() const { return m_bar; }
    State state() const { return m_state; }

private:
    QPointer<QProgressBar> m_bar;
    State m_state = State::Normal;
};

enum class TTaskBarProgressStyle { tbpsNone, tbpsIndeterminate, tbpsNormal, tbpsError, tbpsPaused };

class TWin7TaskProgressBar {
public:
    explicit TWin7TaskProgressBar(bool StyleIndeterminate = false);
    ~TWin7TaskProgressBar();
    TWin7TaskProgressBar(const TWin7TaskProgressBar &) = delete;
    TWin7TaskProgressBar &operator=(const TWin7TaskProgressBar &) = delete;

    void Start(int Count);
    void StepIt();
    void setProgress(int Value);
    int Progress() const { return m_value; }
    void setMax(int Value);
    int Max() const { return m_max; }
    void setMin(int Value);
    int Min() const { return m_min; }
    void setStyle(TTaskBarProgressStyle Style);
    TTaskBarProgressStyle Style() const { return m_style; }
    void setVisible(bool Value);
    bool Visible() const { return m_visible; }
    void setMarquee(bool Value);
    bool Marquee() const { return m_marquee; }
    void Preparing();
    void ErrorStyle();
    // Outside the foreground: full progress, then blinks paused/normal Pic times and stays paused.
    void Finish(int Pic = 3);
    static void Mensagem_ERRO(const QString &Mensagem);

private:
    void showValue();
    TaskbarProgress m_progress;
    int m_min = 0;
    int m_max = 100;
    int m_value = 1;
    TTaskBarProgressStyle m_style = TTaskBarProgressStyle::tbpsNone;
    bool m_visible = false;
    bool m_marquee = false;
};
