#pragma once
// A Notify sink for tests: answers each box from a queue (else with its
// default button) and remembers every box and status text. Installed while
// the object lives; the previous sink comes back afterwards.

#include "platform/Notify.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

class NotifyRecorder {
public:
    struct Entry {
        NotifyRequest request;
        NotifyButton answer;
    };

    NotifyRecorder();
    ~NotifyRecorder();
    NotifyRecorder(const NotifyRecorder &) = delete;
    NotifyRecorder &operator=(const NotifyRecorder &) = delete;

    // The next boxes are answered with these buttons, in order.
    void Answer(NotifyButton b) { m_state->answers.push_back(b); }
    const std::vector<Entry> &Messages() const { return m_state->messages; }
    QStringList Texts() const;
    const QStringList &Statuses() const { return m_state->statuses; }
    void Clear();

    struct State {
        std::deque<NotifyButton> answers;
        std::vector<Entry> messages;
        QStringList statuses;
    };

private:
    std::shared_ptr<State> m_state;
    std::shared_ptr<INotifySink> m_previous;
};
