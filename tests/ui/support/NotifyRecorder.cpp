/*
 * Installs a sink that shares one State with the recorder: the test queues answers there and the
 * sink uses them up and records each box. Since the destructor reinstalls the sink found at
 * construction, nested recorders must end in reverse order.
 */
#include "ui/support/NotifyRecorder.h"

namespace {
class RecorderSink : public INotifySink {
public:
    explicit RecorderSink(std::shared_ptr<NotifyRecorder::State> s) : m_s(std::move(s)) {}
    NotifyButton message(const NotifyRequest &r) override
    {
        NotifyButton answer = r.defaultButton;
        // One queued answer is used per box; with one queued and two boxes, the second gets its
        // own default.
        if (!m_s->answers.empty()) {
            answer = m_s->answers.front();
            m_s->answers.pop_front();
        }
        m_s->messages.push_back({r, answer});
        return answer;
    }
    void status(const QString &text) override { m_s->statuses << text; }

private:
    std::shared_ptr<NotifyRecorder::State> m_s;
};
} // namespace

NotifyRecorder::NotifyRecorder() : m_state(std::make_shared<State>())
{
    m_previous = Notify::install(std::make_shared<RecorderSink>(m_state));
}

NotifyRecorder::~NotifyRecorder() { Notify::install(m_previous); }

QStringList NotifyRecorder::Texts() const
{
    QStringList r;
    for (const Entry &e : m_state->messages) r << e.request.text;
    return r;
}

void NotifyRecorder::Clear()
{
    m_state->messages.clear();
    m_state->statuses.clear();
    // Answers queued but not yet used are dropped too.
    m_state->answers.clear();
}
