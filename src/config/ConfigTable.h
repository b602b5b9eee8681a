#pragma once
// The generic shape of a config table: its rows in file order and an index by key (the row's first
// field). The table owns its rows, in a block or a few, and the index is one flat block;
// callers receive rows read-only and must not keep them past the table (tables live for the rest of
// the process once loaded).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnumNames.h"
#include "src/config/ConfigError.h"
#include "src/config/ConfigFields.h"
#include "src/config/ConfigReader.h"

namespace GameLogic {

class Tables;

// The key index of a table: open addressing over one block (inline for small tables), at most half
// full, keys spread by a multiplicative hash (keys are small ints or enum values, often consecutive).
template <class K, class R>
class ConfigKeyIndex {
public:
    ConfigKeyIndex() = default;
    ConfigKeyIndex(const ConfigKeyIndex&) = delete;
    ConfigKeyIndex& operator=(const ConfigKeyIndex&) = delete;

    // Room for this many keys; called once, before the first Insert.
    void Reserve(size_t rows) {
        if (rows == 0) return;
        size_t size = InlineSlots;
        while (size < rows * 2) size *= 2;
        if (size > InlineSlots) {
            m_Heap = std::make_unique<Slot[]>(size);
            m_Slots = m_Heap.get();
        } else {
            m_Slots = m_Inline;
        }
        m_Mask = size - 1;
        m_Shift = 32 - std::countr_zero(size);
    }
    // False when the key is in already.
    bool Insert(K key, const R* row) {
        if (m_Slots == nullptr) Reserve(1);
        for (size_t i = Home(key);; i = (i + 1) & m_Mask) {
            Slot& slot = m_Slots[i];
            if (slot.Row == nullptr) {
                slot = {key, row};
                return true;
            }
            if (slot.Key == key) return false;
        }
    }
    const R* Find(K key) const {
        if (m_Slots == nullptr) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & m_Mask) {
            const Slot& slot = m_Slots[i];
            if (slot.Row == nullptr) return nullptr;
            if (slot.Key == key) return slot.Row;
        }
    }

private:
    struct Slot {
        K Key{};
        const R* Row = nullptr;
    };
    size_t Home(K key) const {
        return ((static_cast<uint32_t>(key) * 0x9E3779B1u) >> m_Shift) & m_Mask;
    }

    static constexpr size_t InlineSlots = 8;  // small tables need no block of their own

    Slot m_Inline[InlineSlots];
    std::unique_ptr<Slot[]> m_Heap;
    Slot* m_Slots = nullptr;  // m_Inline or m_Heap; the index never moves (tables are not copied)
    size_t m_Mask = 0;
    int m_Shift = 0;
};

template <class Derived, class Row>
class ConfigTable {
public:
    using RowType = Row;
    using KeyType = typename Row::KeyType;

    ConfigTable() = default;
    // Reads the row count (signed; zero gives an empty table, a negative one is a damaged file),
    // then the rows. A failure throws ConfigError and no table is made. Bytes after the last row
    // are ignored.
    explicit ConfigTable(ConfigReader& reader) {
        const size_t countAt = reader.Position();
        int32_t count = reader.ReadInt();
        if (count < 0)
            throw ConfigError(ConfigErrorKind::NegativeCount, reader.Name(), countAt, "row count " + std::to_string(count));
        // No row is shorter than its fields' smallest encodings, so the bytes left bound how many
        // rows the file can hold, and so what is reserved for them.
        size_t expected = count > 0 ? std::min(static_cast<size_t>(count), reader.Remaining() / MinRowBytes()) : 0;
        m_DataList.reserve(expected);
        m_Index.Reserve(expected);
        for (size_t i = 0; count > 0; ++i, --count) {
            size_t at = reader.Position();
            // Past the expected rows the bytes left cannot hold another: reading it fails where they
            // run out.
            Row* row = NewRow(std::max<size_t>(expected - std::min(i, expected), 1));
            ConfigReadVisitor visitor{reader};
            Row::Fields(*row, visitor);
            if (!m_Index.Insert(row->Key(), row))
                throw ConfigError(ConfigErrorKind::DuplicateKey, reader.Name(), at,
                                  "key " + Platform::EnumToText(ToKeyText(row->Key())) + " twice");
            m_DataList.push_back(row);
        }
    }
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;

    // "drskilltable" for DRSkillTable.
    static std::string FileName() {
        std::string name = Derived::TableName;
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return name;
    }

    const std::vector<const Row*>& DataList() const { return m_DataList; }

    // The row of the key; throws ConfigError (KeyNotFound) when there is none.
    const Row& Get(KeyType key) const {
        const Row* row = m_Index.Find(key);
        if (row == nullptr)
            throw ConfigError(ConfigErrorKind::KeyNotFound, Derived::TableName, ConfigError::NoOffset,
                              "no row with key " + Platform::EnumToText(ToKeyText(key)));
        return *row;
    }
    const Row& operator[](KeyType key) const { return Get(key); }
    const Row* GetOrDefault(KeyType key) const { return m_Index.Find(key); }

    // Resolves the reference fields of every row, in list order.
    void ResolveRef(Tables& tables) {
        // The rows were made non-const in this table's own blocks; only the list hands them out const.
        for (const Row* row : m_DataList) const_cast<Row*>(row)->ResolveRef(tables);
    }

private:
    // Keys print by member name; int keys through a stand-in enum so one call serves both.
    enum class IntKey : int32_t {};
    template <class K>
    static auto ToKeyText(K key) {
        if constexpr (std::is_enum_v<K>) return key;
        else return static_cast<IntKey>(key);
    }

    static size_t MinRowBytes() {
        static const size_t bytes = [] {
            Row probe;
            ConfigMinBytesVisitor visitor;
            Row::Fields(probe, visitor);
            return std::max<size_t>(visitor.Bytes, 1);
        }();
        return bytes;
    }

    // Rows live in blocks sized from the rows still to come: most tables fit one. A block stays under
    // 32 KB, since the allocator tidies its whole free lists each time a larger one is freed.
    static constexpr size_t RowsPerBlock = std::max<size_t>(1, 32768 / sizeof(Row));
    Row* NewRow(size_t rowsLeft) {
        if (m_BlockUsed == m_BlockSize) {
            m_BlockSize = std::min(rowsLeft, RowsPerBlock);
            auto block = std::make_unique<Row[]>(m_BlockSize);
            if (m_First) m_More.push_back(std::move(m_First));
            m_First = std::move(block);
            m_BlockUsed = 0;
        }
        return &m_First[m_BlockUsed++];
    }

    std::unique_ptr<Row[]> m_First;               // the block being filled
    std::vector<std::unique_ptr<Row[]>> m_More;   // the full ones before it
    size_t m_BlockSize = 0;
    size_t m_BlockUsed = 0;
    std::vector<const Row*> m_DataList;
    ConfigKeyIndex<KeyType, Row> m_Index;
};

}  // namespace GameLogic
