#pragma once
// The generic shape of a config table: its rows in file order and a map by key (the row's first
// field). The table owns its rows; callers receive them read-only and must not keep them past the
// table (tables live for the rest of the process once loaded).
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EnumNames.h"
#include "src/config/ConfigError.h"
#include "src/config/ConfigFields.h"
#include "src/config/ConfigReader.h"

namespace GameLogic {

class Tables;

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
        // Every row takes at least one byte, so the bytes left bound the reservation.
        size_t expected = count > 0 ? std::min(static_cast<size_t>(count), reader.Remaining()) : 0;
        m_DataList.reserve(expected);
        m_DataMap.reserve(expected);
        while (count > 0) {
            size_t at = reader.Position();
            Row* row = NewRow(static_cast<size_t>(count));
            ConfigReadVisitor visitor{reader};
            Row::Fields(*row, visitor);
            if (!m_DataMap.emplace(row->Key(), row).second)
                throw ConfigError(ConfigErrorKind::DuplicateKey, reader.Name(), at,
                                  "key " + Platform::EnumToText(ToKeyText(row->Key())) + " twice");
            m_DataList.push_back(row);
            --count;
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
    const std::unordered_map<KeyType, const Row*>& DataMap() const { return m_DataMap; }

    // The row of the key; throws ConfigError (KeyNotFound) when there is none.
    const Row& Get(KeyType key) const {
        auto it = m_DataMap.find(key);
        if (it == m_DataMap.end())
            throw ConfigError(ConfigErrorKind::KeyNotFound, Derived::TableName, ConfigError::NoOffset,
                              "no row with key " + Platform::EnumToText(ToKeyText(key)));
        return *it->second;
    }
    const Row& operator[](KeyType key) const { return Get(key); }
    const Row* GetOrDefault(KeyType key) const {
        auto it = m_DataMap.find(key);
        return it == m_DataMap.end() ? nullptr : it->second;
    }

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

    // Rows live in blocks, one allocation per block rather than per row; a block never moves.
    Row* NewRow(size_t rowsLeft) {
        if (m_BlockUsed == m_BlockSize) {
            m_BlockSize = std::clamp<size_t>(rowsLeft, 1, 64);
            m_Blocks.push_back(std::make_unique<Row[]>(m_BlockSize));
            m_BlockUsed = 0;
        }
        return &m_Blocks.back()[m_BlockUsed++];
    }

    std::vector<std::unique_ptr<Row[]>> m_Blocks;
    size_t m_BlockSize = 0;
    size_t m_BlockUsed = 0;
    std::vector<const Row*> m_DataList;
    std::unordered_map<KeyType, const Row*> m_DataMap;
};

}  // namespace GameLogic
