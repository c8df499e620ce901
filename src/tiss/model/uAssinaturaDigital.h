#pragma once
// The digital signature text carried by a guide (not the PDF signature settings).

#include <QString>

class TAssinaturaDigital {
public:
    virtual ~TAssinaturaDigital() = default;
    virtual void Clear() { Vishi.clear(); }
    void Assign(const TAssinaturaDigital &Source) { Vishi = Source.Vishi; }

    QString Vishi;
};
