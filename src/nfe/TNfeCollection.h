#pragma once
// Ordered list of model items of one class. A deque never moves its elements when one is
// appended at the end, so a reference returned by Add or Items stays valid while the readers
// keep appending; copying a collection copies its items.

#include <QtGlobal>

#include <deque>

template <class Item> class TNfeCollection {
public:
    // Appends a new item in its cleared state and returns it.
    Item& Add() { return itens_.emplace_back(); }
    Item& Items(qsizetype i) { return itens_.at(size_t(i)); }
    const Item& Items(qsizetype i) const { return itens_.at(size_t(i)); }
    void SetItems(qsizetype i, const Item& item) { itens_.at(size_t(i)) = item; }
    Item& Last() { return itens_.back(); }
    qsizetype Count() const { return qsizetype(itens_.size()); }
    bool IsEmpty() const { return itens_.empty(); }
    void Clear() { itens_.clear(); }

    auto begin() { return itens_.begin(); }
    auto end() { return itens_.end(); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::deque<Item> itens_;
};
