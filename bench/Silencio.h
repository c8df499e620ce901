#pragma once
// The benchmarks' message boxes: answered at once, the last text kept.

#include "platform/Notify.h"

class Silencio : public INotifySink {
public:
    NotifyButton message(const NotifyRequest &r) override
    {
        ultima = r.text;
        return NotifyButton::Ok;
    }
    void status(const QString &) override {}
    QString ultima;
};
