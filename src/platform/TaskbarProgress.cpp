/*
 * Keeps the position, state and text of one operation and sends them all to the process-wide
 * display on each change, but only between start() and finish(). The destructor finishes too, so
 * leaving early by a return or an exception takes the progress off the display.
 */
#include "platform/TaskbarProgress.h"

namespace {
// Not owned: the display must outlive its use here, or null be installed before it goes.
ITaskbarDisplay *g_display = nullptr;
}

void TaskbarProgress::installDisplay(ITaskbarDisplay *display) { g_display = display; }

TaskbarProgress::~TaskbarProgress() { finish(); }

void TaskbarProgress::start(int maximum)
{
    m_maximum = maximum < 0 ? 0 : maximum;
    m_position = 0;
    m_state = State::Normal;
    m_active = true;
    update();
}

void TaskbarProgress::step(int by)
{
    m_position += by;
    if (m_position > m_maximum) m_position = m_maximum;
    update();
}

void TaskbarProgress::setPosition(int position)
{
    m_position = position;
    update();
}

void TaskbarProgress::setState(State state)
{
    m_state = state;
    update();
}

void TaskbarProgress::setText(const QString &text)
{
    m_text = text;
    update();
}

void TaskbarProgress::finish()
{
    if (!m_active) return;
    m_active = false;
    if (g_display) g_display->clear();
}

void TaskbarProgress::update()
{
    if (m_active && g_display) g_display->show(m_position, m_maximum, m_state, m_text);
}
