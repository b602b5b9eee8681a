#pragma once
// A map from a key to an unordered set of values. It is the dictionary itself, so every map
// operation stays available; a key is dropped together with its last value.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace GameLogic {

template <class TKey, class TValue, class KeyHash = std::hash<TKey>, class ValueHash = std::hash<TValue>>
class UnOrderMultiMapSet : public std::unordered_map<TKey, std::unordered_set<TValue, ValueHash>, KeyHash> {
public:
    using ValueSet = std::unordered_set<TValue, ValueHash>;
    using Dictionary = std::unordered_map<TKey, ValueSet, KeyHash>;

    // The key's set, or an empty set when it has none; reading never adds the key.
    const ValueSet& operator[](const TKey& key) const {
        auto it = this->find(key);
        if (it != this->end()) return it->second;
        static const ValueSet empty;
        return empty;
    }

    // A value already present stays once.
    void Add(const TKey& key, const TValue& value) { Dictionary::operator[](key).insert(value); }

    // False when the key has no set or the value is not in it.
    bool Remove(const TKey& key, const TValue& value) {
        auto it = this->find(key);
        if (it == this->end() || it->second.erase(value) == 0) return false;
        if (it->second.empty()) this->erase(it);
        return true;
    }

    bool Contains(const TKey& key, const TValue& value) const {
        auto it = this->find(key);
        return it != this->end() && it->second.contains(value);
    }

    // The number of values over all keys, not the number of keys.
    size_t Count() const {
        size_t total = 0;
        for (const auto& entry : *this) total += entry.second.size();
        return total;
    }

    Dictionary& GetDictionary() { return *this; }
    const Dictionary& GetDictionary() const { return *this; }
};

}  // namespace GameLogic
