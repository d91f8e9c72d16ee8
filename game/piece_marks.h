#pragma once
// Sets and maps over the pieces of a board that clear in constant time: each piece carries a
// small mark per use, stamped by its owner. The board searches (lines, groups) run many times a
// turn; hash tables of pointers were their largest cost.
#include <cstdint>

#include "game/item.h"

namespace gemfall {

enum class MarkSlot : int { CountedSquares = 0, CombineGroups = 1 };

template <class V>
class PieceMap {
public:
    explicit PieceMap(MarkSlot slot) : slot_(static_cast<int>(slot)) {}
    void clear() { ++stamp_; }
    bool contains(const Item* p) const { return p->marks[slot_].stamp == stamp_; }
    size_t count(const Item* p) const { return contains(p) ? 1 : 0; }
    void set(const Item* p, V value) {
        p->marks[slot_].stamp = stamp_;
        p->marks[slot_].value = reinterpret_cast<void*>(value);
    }
    // The value stored for `p`, or `fallback` when it has none.
    V get(const Item* p, V fallback = V{}) const {
        return contains(p) ? reinterpret_cast<V>(p->marks[slot_].value) : fallback;
    }

private:
    int slot_;
    uint32_t stamp_ = 1;  // pieces start with stamp 0: in no set
};

// A set is a map whose value is never read.
class PieceSet {
public:
    explicit PieceSet(MarkSlot slot) : map_(slot) {}
    void clear() { map_.clear(); }
    size_t count(const Item* p) const { return map_.count(p); }
    void insert(const Item* p) { map_.set(p, nullptr); }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }

private:
    PieceMap<void*> map_;
};

}  // namespace gemfall
