#pragma once
// A map that keeps its entries in insertion order, for records walked or addressed by position.
// Vector-backed: look-ups are linear, which suits the small maps of the game's records.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace Platform {

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using container_type = std::vector<value_type>;
    using iterator = typename container_type::iterator;
    using const_iterator = typename container_type::const_iterator;
    using size_type = size_t;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) insert_or_assign(item.first, item.second);
    }

    iterator begin() { return m_Items.begin(); }
    iterator end() { return m_Items.end(); }
    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }
    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    void clear() { m_Items.clear(); }
    void reserve(size_t n) { m_Items.reserve(n); }

    iterator find(const K& key) {
        return std::find_if(m_Items.begin(), m_Items.end(), [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(m_Items.begin(), m_Items.end(), [&](const value_type& e) { return e.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    // A missing key is appended with a default value.
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != end()) return it->second;
        m_Items.emplace_back(key, V{});
        return m_Items.back().second;
    }

    // The value of a present key. A missing key is logged and throws std::out_of_range.
    V& at(const K& key) {
        auto it = find(key);
        if (it == end()) MissingKey();
        return it->second;
    }
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == end()) MissingKey();
        return it->second;
    }

    // Adds the entry when the key is absent; an existing entry is left as it is.
    std::pair<iterator, bool> insert(value_type item) {
        auto it = find(item.first);
        if (it != end()) return {it, false};
        m_Items.push_back(std::move(item));
        return {std::prev(m_Items.end()), true};
    }
    template <class... A>
    std::pair<iterator, bool> emplace(const K& key, A&&... args) {
        auto it = find(key);
        if (it != end()) return {it, false};
        m_Items.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<A>(args)...));
        return {std::prev(m_Items.end()), true};
    }
    // Sets the value of an existing entry in its place, or appends a new one.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::forward<M>(value);
            return {it, false};
        }
        m_Items.emplace_back(key, std::forward<M>(value));
        return {std::prev(m_Items.end()), true};
    }

    // Removes the entry; the others keep their order.
    size_t erase(const K& key) {
        auto it = find(key);
        if (it == end()) return 0;
        m_Items.erase(it);
        return 1;
    }
    iterator erase(const_iterator it) { return m_Items.erase(it); }

    // The entry at a position in insertion order. A position past the end is logged and throws
    // std::out_of_range.
    value_type& ElementAt(size_t index) {
        CheckIndex(index);
        return m_Items[index];
    }
    const value_type& ElementAt(size_t index) const {
        CheckIndex(index);
        return m_Items[index];
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.m_Items == b.m_Items; }

private:
    void CheckIndex(size_t index) const {
        if (index < m_Items.size()) return;
        Log::Error("Index {0} is out of range of a map of {1} entries.", index, m_Items.size());
        throw std::out_of_range("OrderedMap index out of range");
    }

    [[noreturn]] static void MissingKey() {
        Log::Error("The given key was not present in the map.");
        throw std::out_of_range("OrderedMap key not found");
    }

    container_type m_Items;
};

}  // namespace Platform
