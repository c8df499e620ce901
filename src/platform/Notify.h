#pragma once
// The one way a module below the screens shows a message box, asks a
// question or shows a status window. The screens install real dialogs at
// start-up; tests install a recorder that answers and remembers.

#include <QString>
#include <memory>

enum class NotifyIcon { None, Information, Warning, Error, Question };

// Buttons of a box, and the one pressed.
enum class NotifyButton { Ok = 1, Cancel = 2, Yes = 4, No = 8 };

struct NotifyRequest {
    QString title;
    QString text;
    NotifyIcon icon = NotifyIcon::Information;
    int buttons = int(NotifyButton::Ok);
    NotifyButton defaultButton = NotifyButton::Ok;
    void *owner = nullptr;   // the window that owns the box, when a screen shows it
};

class INotifySink {
public:
    virtual ~INotifySink() = default;
    virtual NotifyButton message(const NotifyRequest &request) = 0;
    // Status window with one line of text; an empty text hides it.
    virtual void status(const QString &text) = 0;
};

namespace Notify {
// Installs the sink; returns the previous one (the caller may restore it).
std::shared_ptr<INotifySink> install(std::shared_ptr<INotifySink> sink);
INotifySink &sink();

NotifyButton message(const NotifyRequest &request);
void info(const QString &title, const QString &text);
void warning(const QString &title, const QString &text);
void error(const QString &title, const QString &text);
bool question(const QString &title, const QString &text, bool defaultYes = true);
void status(const QString &text);
} // namespace Notify
