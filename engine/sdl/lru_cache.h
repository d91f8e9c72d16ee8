#pragma once
// A map of bounded size that forgets the entry used longest ago. Textures of texts and sizes that
// came and went (a score counting up, a popup growing in) must not pile up in video memory.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

    // The entry for `key`, now the most recently used; nullptr when absent.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        items_.splice(items_.begin(), items_, it->second);
        return &it->second->second;
    }

    // Stores `value` under `key` (replacing an entry of the same key) and evicts the least
    // recently used entries beyond the capacity.
    Value& Insert(Key key, Value value) {
        if (auto it = index_.find(key); it != index_.end()) {
            items_.erase(it->second);
            index_.erase(it);
        }
        items_.emplace_front(std::move(key), std::move(value));
        index_.emplace(items_.front().first, items_.begin());
        while (items_.size() > capacity_) {
            index_.erase(items_.back().first);
            items_.pop_back();
        }
        return items_.front().second;
    }

    void Clear() {
        index_.clear();
        items_.clear();
    }
    size_t size() const { return items_.size(); }
    size_t capacity() const { return capacity_; }

private:
    using Items = std::list<std::pair<Key, Value>>;
    size_t capacity_;
    Items items_;  // most recently used first
    std::unordered_map<Key, typename Items::iterator, Hash> index_;
};

}  // namespace engine
