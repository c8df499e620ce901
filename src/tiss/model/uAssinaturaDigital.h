#pragma once
// The digital signature text carried by a guide. Kept in a namespace of its
// own: the reports have a TAssinaturaDigital of their own (the PDF signature
// settings).

#include <QString>

namespace uAssinaturaDigital {

class TAssinaturaDigital {
public:
    virtual ~TAssinaturaDigital() = default;
    virtual void Clear() { Vishi.clear(); }
    void Assign(const TAssinaturaDigital &Source) { Vishi = Source.Vishi; }

    QString Vishi;
};

} // namespace uAssinaturaDigital
