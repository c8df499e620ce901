/*
 * Passes messages, questions and status texts to the one sink installed at the moment, shared by
 * the whole process. Until a sink is installed the error stream takes the messages, and a question
 * is answered by its default button without waiting for anyone.
 */
#include "platform/Notify.h"

#include <QTextStream>
#include <cstdio>

namespace {
// Without screens (tools, start-up before the UI) messages go to the error stream.
class StderrSink : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        QTextStream(stderr) << r.title << ": " << r.text << Qt::endl;
        return r.defaultButton;
    }
    void status(const QString &) override {}
};

// Made on first use, so a message sent during static initialization already finds a sink.
std::shared_ptr<INotifySink> &current()
{
    static std::shared_ptr<INotifySink> s = std::make_shared<StderrSink>();
    return s;
}
} // namespace

namespace Notify {
std::shared_ptr<INotifySink> install(std::shared_ptr<INotifySink> sink)
{
    auto previous = current();
    // Null brings the error stream back, so current() is not left empty and sink() can dereference
    // it.
    current() = sink ? std::move(sink) : std::make_shared<StderrSink>();
    return previous;
}

INotifySink &sink() { return *current(); }

NotifyButton message(const NotifyRequest &request) { return sink().message(request); }

void info(const QString &title, const QString &text)
{
    message({title, text, NotifyIcon::Information, int(NotifyButton::Ok), NotifyButton::Ok});
}

void warning(const QString &title, const QString &text)
{
    message({title, text, NotifyIcon::Warning, int(NotifyButton::Ok), NotifyButton::Ok});
}

void error(const QString &title, const QString &text)
{
    message({title, text, NotifyIcon::Error, int(NotifyButton::Ok), NotifyButton::Ok});
}

// True only for Yes: a sink that returns another button is taken as a No.
bool question(const QString &title, const QString &text, bool defaultYes)
{
    return message({title, text, NotifyIcon::Question, int(NotifyButton::Yes) | int(NotifyButton::No),
                    defaultYes ? NotifyButton::Yes : NotifyButton::No}) == NotifyButton::Yes;
}

void status(const QString &text) { sink().status(text); }
} // namespace Notify
