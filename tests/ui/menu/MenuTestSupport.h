#pragma once
// Helpers of the menu tests: a Notify sink that records and answers, the
// answer to the next modal window, TISS files on disk and the contratado row.

#include "platform/Notify.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace MenuTest {

class Recorder : public INotifySink {
public:
    struct Item {
        QString title;
        QString text;
        NotifyIcon icon;
    };
    std::vector<Item> messages;
    NotifyButton message(const NotifyRequest &r) override
    {
        messages.push_back({r.title, r.text, r.icon});
        return r.defaultButton;
    }
    void status(const QString &) override {}
    QStringList texts() const
    {
        QStringList t;
        for (const auto &m : messages) t << m.text;
        return t;
    }
};

// Installs a recorder for the life of the object.
class RecorderScope {
public:
    RecorderScope() : rec(std::make_shared<Recorder>()), previous(Notify::install(rec)) {}
    ~RecorderScope() { Notify::install(previous); }
    std::shared_ptr<Recorder> rec;

private:
    std::shared_ptr<INotifySink> previous;
};

// Runs the action on the next modal window that opens (within the timeout),
// from the event loop that the modal window runs.
void OnNextModal(std::function<void(QWidget *)> action, int timeoutMs = 5000);

// A TISS message text with the ANS register element, and a file holding it.
QString TissText(const QString &marker = QStringLiteral("MENSAGEM"));
QString WriteFile(const QString &folder, const QString &name, const QByteArray &content);

// The contratado row of the shared connection.
void RegisterContratado();
void RemoveContratado();

} // namespace MenuTest
