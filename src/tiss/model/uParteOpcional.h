#pragma once
// A part of a model that most files leave out (a statement guide's
// beneficiary and executant): held on the heap only once something is
// written into it, read as an empty one otherwise. A statement of a hundred
// thousand guides then does not carry two empty parts per guide.

#include <memory>

template <typename T>
class TParteOpcional {
public:
    TParteOpcional() = default;
    TParteOpcional(const TParteOpcional &Source) { *this = Source; }
    TParteOpcional(TParteOpcional &&) noexcept = default;
    TParteOpcional &operator=(const TParteOpcional &Source)
    {
        if (this != &Source) FParte = Source.FParte ? std::make_unique<T>(*Source.FParte) : nullptr;
        return *this;
    }
    TParteOpcional &operator=(TParteOpcional &&) noexcept = default;

    // The part, or an empty one when none was written.
    const T &operator*() const { return FParte ? *FParte : Vazia(); }
    const T *operator->() const { return &**this; }
    // The part to write into, made on first use.
    T &Edita()
    {
        if (!FParte) FParte = std::make_unique<T>();
        return *FParte;
    }
    bool Presente() const { return bool(FParte); }
    void Clear() { FParte.reset(); }

private:
    static const T &Vazia()
    {
        static const T vazia;
        return vazia;
    }

    std::unique_ptr<T> FParte;
};
