#pragma once
// The owning list behind every T<Item>List of the message model: it owns
// its items (removing or replacing one frees it, except Extract) and copies
// deeply through the items' own Assign.

#include "platform/Errors.h"

#include <QString>
#include <memory>
#include <typeinfo>
#include <vector>

template <typename T>
class TTypedList {
public:
    TTypedList() = default;
    virtual ~TTypedList() = default;
    TTypedList(const TTypedList &) = delete;
    TTypedList &operator=(const TTypedList &) = delete;

    // A new item, appended.
    T *Add()
    {
        FList.push_back(std::make_unique<T>());
        return FList.back().get();
    }
    // Takes the item over; returns its index.
    int Add(std::unique_ptr<T> AObject)
    {
        FList.push_back(std::move(AObject));
        return int(FList.size()) - 1;
    }
    int Count() const { return int(FList.size()); }
    // Room for Count items, for a reader that knows how many will come.
    void Reserve(int Count) { FList.reserve(size_t(Count)); }
    T *Items(int Index) const { return FList.at(Checked(Index)).get(); }
    T *operator[](int Index) const { return Items(Index); }
    // Replaces the item at Index; the former one is freed.
    void SetItem(int Index, std::unique_ptr<T> AObject) { FList.at(Checked(Index)) = std::move(AObject); }
    void Clear() { FList.clear(); }
    void Assign(const TTypedList &Source)
    {
        if (&Source == this) return;
        FList.clear();
        for (const auto &item : Source.FList) {
            auto copy = std::make_unique<T>();
            copy->Assign(*item);
            FList.push_back(std::move(copy));
        }
    }
    // Removes the item without freeing it; null when absent.
    std::unique_ptr<T> Extract(T *Item)
    {
        const int i = IndexOf(Item);
        if (i < 0) return nullptr;
        std::unique_ptr<T> out = std::move(FList[size_t(i)]);
        FList.erase(FList.begin() + i);
        return out;
    }
    // Index of the first item from AStartAt on of class U (exactly, or a descendant), or -1.
    template <typename U>
    int FindInstanceOf(bool AExact, int AStartAt = 0) const
    {
        for (int i = AStartAt < 0 ? 0 : AStartAt; i < Count(); ++i) {
            T *item = FList[size_t(i)].get();
            if (AExact ? typeid(*item) == typeid(U) : dynamic_cast<U *>(item) != nullptr) return i;
        }
        return -1;
    }
    T *First() const { return Items(0); }
    T *Last() const { return Items(Count() - 1); }
    int IndexOf(const T *AObject) const
    {
        for (int i = 0; i < Count(); ++i)
            if (FList[size_t(i)].get() == AObject) return i;
        return -1;
    }
    void Insert(int Index, std::unique_ptr<T> AObject)
    {
        if (Index < 0 || Index > Count()) Checked(Index);
        FList.insert(FList.begin() + Index, std::move(AObject));
    }
    // Removes and frees the item; its former index, or -1.
    int Remove(T *AObject)
    {
        const int i = IndexOf(AObject);
        if (i >= 0) FList.erase(FList.begin() + i);
        return i;
    }

    class iterator {
    public:
        explicit iterator(typename std::vector<std::unique_ptr<T>>::const_iterator it) : m_it(it) {}
        T *operator*() const { return m_it->get(); }
        iterator &operator++() { ++m_it; return *this; }
        bool operator!=(const iterator &o) const { return m_it != o.m_it; }
    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator m_it;
    };
    iterator begin() const { return iterator(FList.begin()); }
    iterator end() const { return iterator(FList.end()); }

private:
    int Checked(int Index) const
    {
        if (Index < 0 || Index >= Count())
            throw EVelmorante(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
        return Index;
    }

    std::vector<std::unique_ptr<T>> FList;
};

// A model part that owns what it holds and copies it deeply, so the classes
// around it copy, clear and assign as plain values.
template <typename T>
class TCopiaPropria : public T {
public:
    TCopiaPropria() = default;
    TCopiaPropria(const TCopiaPropria &Source) : T() { T::Assign(Source); }
    TCopiaPropria &operator=(const TCopiaPropria &Source)
    {
        if (this != &Source) T::Assign(Source);
        return *this;
    }
};

// The list of an item too small to be worth a heap object of its own (a
// tooth of an odontogram: a hundred annexes carry thousands): the items sit
// in one block, read and iterated as TTypedList's are. The pointer Add
// hands back holds only until the next Add.
template <typename T>
class TListaValores {
public:
    T *Add() { return &FItens.emplace_back(); }
    int Count() const { return int(FItens.size()); }
    void Reserve(int Count) { FItens.reserve(size_t(Count)); }
    const T *Items(int Index) const { return &FItens.at(Checked(Index)); }
    T *Items(int Index) { return &FItens.at(Checked(Index)); }
    const T *operator[](int Index) const { return Items(Index); }
    T *operator[](int Index) { return Items(Index); }
    void Clear() { FItens.clear(); }
    void Assign(const TListaValores &Source) { FItens = Source.FItens; }

    template <typename P>
    class Iterador {
    public:
        explicit Iterador(P p) : m_p(p) {}
        P operator*() const { return m_p; }
        Iterador &operator++() { ++m_p; return *this; }
        bool operator!=(const Iterador &o) const { return m_p != o.m_p; }
    private:
        P m_p;
    };
    Iterador<const T *> begin() const { return Iterador<const T *>(FItens.data()); }
    Iterador<const T *> end() const { return Iterador<const T *>(FItens.data() + FItens.size()); }
    Iterador<T *> begin() { return Iterador<T *>(FItens.data()); }
    Iterador<T *> end() { return Iterador<T *>(FItens.data() + FItens.size()); }

private:
    int Checked(int Index) const
    {
        if (Index < 0 || Index >= Count())
            throw EVelmorante(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
        return Index;
    }

    std::vector<T> FItens;
};
