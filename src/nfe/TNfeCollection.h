#pragma once
// Ordered list of model items of one class. Items live on the heap so that a reference
// returned by Add or Items stays valid while later items are appended; copying a collection
// copies its items.

#include <QtGlobal>

#include <memory>
#include <vector>

template <class Item> class TNfeCollection {
public:
    TNfeCollection() = default;
    TNfeCollection(const TNfeCollection& outra) { *this = outra; }
    TNfeCollection& operator=(const TNfeCollection& outra) {
        if (this != &outra) {
            std::vector<std::unique_ptr<Item>> copia;
            copia.reserve(outra.itens_.size());
            for (const auto& item : outra.itens_) {
                copia.push_back(std::make_unique<Item>(*item));
            }
            itens_ = std::move(copia);
        }
        return *this;
    }
    TNfeCollection(TNfeCollection&&) noexcept = default;
    TNfeCollection& operator=(TNfeCollection&&) noexcept = default;

    // Appends a new item in its cleared state and returns it.
    Item& Add() {
        itens_.push_back(std::make_unique<Item>());
        return *itens_.back();
    }
    Item& Items(qsizetype i) { return *itens_.at(size_t(i)); }
    const Item& Items(qsizetype i) const { return *itens_.at(size_t(i)); }
    void SetItems(qsizetype i, const Item& item) { *itens_.at(size_t(i)) = item; }
    Item& Last() { return *itens_.back(); }
    qsizetype Count() const { return qsizetype(itens_.size()); }
    bool IsEmpty() const { return itens_.empty(); }
    void Clear() { itens_.clear(); }

    // Range-for over the items themselves.
    template <class Base, class Ref> class Iterador {
    public:
        explicit Iterador(Base it) : it_(it) {}
        Ref operator*() const { return **it_; }
        Iterador& operator++() {
            ++it_;
            return *this;
        }
        bool operator!=(const Iterador& o) const { return it_ != o.it_; }

    private:
        Base it_;
    };
    using iterator = Iterador<typename std::vector<std::unique_ptr<Item>>::iterator, Item&>;
    using const_iterator = Iterador<typename std::vector<std::unique_ptr<Item>>::const_iterator, const Item&>;
    iterator begin() { return iterator(itens_.begin()); }
    iterator end() { return iterator(itens_.end()); }
    const_iterator begin() const { return const_iterator(itens_.begin()); }
    const_iterator end() const { return const_iterator(itens_.end()); }

private:
    std::vector<std::unique_ptr<Item>> itens_;
};
