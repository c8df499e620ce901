#pragma once
// Real message boxes and the status window behind Notify.

#include "platform/Notify.h"

#include <QPointer>

class TfrmStatusLoad;

class TNotifyDialogs : public INotifySink {
public:
    ~TNotifyDialogs() override;
    NotifyButton message(const NotifyRequest &request) override;
    void status(const QString &text) override;

    // Installs this sink for the whole program.
    static void installForApplication();

private:
    QPointer<TfrmStatusLoad> m_status;
};
