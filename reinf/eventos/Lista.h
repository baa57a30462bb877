#pragma once
// Owning list of records: New/Add create and append an item, Items(i) reaches it
// (an index out of range raises EListError), Count, Clear.

#include "reinf/eventos/Excecoes.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace reinf {

template <typename T> class TLista {
public:
    TLista() = default;
    TLista(const TLista &) = delete;
    TLista &operator=(const TLista &) = delete;
    TLista(TLista &&) noexcept = default;
    TLista &operator=(TLista &&) noexcept = default;

    template <typename... A> T &New(A &&...args) {
        FItens.push_back(std::make_unique<T>(std::forward<A>(args)...));
        return *FItens.back();
    }
    template <typename... A> T &Add(A &&...args) { return New(std::forward<A>(args)...); }

    T &Items(int i) { return *FItens[verificar(i)]; }
    const T &Items(int i) const { return *FItens[verificar(i)]; }
    T &operator[](int i) { return Items(i); }
    const T &operator[](int i) const { return Items(i); }

    int Count() const { return static_cast<int>(FItens.size()); }
    bool isEmpty() const { return FItens.empty(); }
    void Clear() { FItens.clear(); }
    void Delete(int i) { FItens.erase(FItens.begin() + verificar(i)); }

    // Range-for over the items themselves.
    class iterator {
    public:
        using inner = typename std::vector<std::unique_ptr<T>>::const_iterator;
        explicit iterator(inner i) : FI(i) {}
        T &operator*() const { return **FI; }
        iterator &operator++() {
            ++FI;
            return *this;
        }
        bool operator!=(const iterator &o) const { return FI != o.FI; }

    private:
        inner FI;
    };
    iterator begin() const { return iterator(FItens.cbegin()); }
    iterator end() const { return iterator(FItens.cend()); }

private:
    std::size_t verificar(int i) const {
        if (i < 0 || i >= Count())
            throw EListError(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i));
        return static_cast<std::size_t>(i);
    }
    std::vector<std::unique_ptr<T>> FItens;
};

// A sub-record created on its first access; until then it does not exist (and its
// group is not written).
template <typename T> class TSobDemanda {
public:
    T &operator()() {
        if (!FValor)
            FValor = std::make_unique<T>();
        return *FValor;
    }
    T *operator->() { return &(*this)(); }
    bool existe() const { return FValor != nullptr; }
    const T *get() const { return FValor.get(); }
    void limpar() { FValor.reset(); }

private:
    std::unique_ptr<T> FValor;
};

} // namespace reinf
