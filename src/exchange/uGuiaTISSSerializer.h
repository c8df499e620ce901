#pragma once
// One stored guide as a whole TISS message: the base of the printing,
// checking and exporting of a single guide, and the factory of the
// serializers they use.

#include "platform/Dataset.h"

#include <QString>
#include <memory>

// The guide's row and, when the caller has them, its items; both lent by the caller.
class TGuiaUtils {
public:
    TGuiaUtils(Dataset &Guia, Dataset *ItemGuia) : FGuia(&Guia), FItemGuia(ItemGuia) {}
    virtual ~TGuiaUtils() = default;
    TGuiaUtils(const TGuiaUtils &) = delete;
    TGuiaUtils &operator=(const TGuiaUtils &) = delete;

    Dataset &Guia() const { return *FGuia; }
    Dataset *ItemGuia() const { return FItemGuia; }

protected:
    Dataset *FGuia;
    Dataset *FItemGuia;
};

class TGuiaTISSSerializer : public TGuiaUtils {
public:
    using TGuiaUtils::TGuiaUtils;

    // The guide on its row as a complete message; errors of reading or writing raise.
    virtual QString AsXML() = 0;

    // False (printing, checking): no sequence number is drawn and the message carries 0.
    bool IncrementaSequencial() const { return FIncrementaSequencial; }
    void setIncrementaSequencial(bool Incrementa) { FIncrementaSequencial = Incrementa; }

protected:
    bool FIncrementaSequencial = true;
};

struct TGuiaTISSSerializerFactory {
    // Draws a transaction sequence number for every message it writes (exporting, lots).
    static std::unique_ptr<TGuiaTISSSerializer> NewSerializer(Dataset &Guia, Dataset *ItemGuia = nullptr);
    // Draws none: the message carries sequence 0 (printing, checking).
    static std::unique_ptr<TGuiaTISSSerializer> NewInternalSerializer(Dataset &Guia, Dataset *ItemGuia = nullptr);
};
