#pragma once
// Progress of a long operation on the main window's status bar (the
// stand-in for the taskbar button progress). The screens install the
// display; without one the calls do nothing.

#include <QString>

class ITaskbarDisplay {
public:
    enum class State { Normal, Error, Paused, Indeterminate };
    virtual ~ITaskbarDisplay() = default;
    // Text: what the state means, shown with it (empty: none).
    virtual void show(int position, int maximum, State state, const QString &text) = 0;
    virtual void clear() = 0;
};

class TaskbarProgress {
public:
    using State = ITaskbarDisplay::State;
    static void installDisplay(ITaskbarDisplay *display);

    TaskbarProgress() = default;
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress &) = delete;
    TaskbarProgress &operator=(const TaskbarProgress &) = delete;

    void start(int maximum);
    void step(int by = 1);
    void setPosition(int position);
    void setState(State state);
    void setText(const QString &text);
    void finish();
    int position() const { return m_position; }
    int maximum() const { return m_maximum; }
    State state() const { return m_state; }

private:
    void update();
    int m_position = 0;
    int m_maximum = 0;
    State m_state = State::Normal;
    QString m_text;
    bool m_active = false;
};
