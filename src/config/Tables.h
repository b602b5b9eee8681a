#pragma once
// The container of all config tables. Each slot stays empty until its getter is first called; the
// getter then reads the file through the loader, stores the table and resolves its references (in
// that order, so a table whose rows refer to their own table finds itself). A table whose load
// failed is not stored, so the next call reads the file again.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "src/config/ConfigReader.h"
#include "src/config/ConfigTables.h"
#include "src/config/TableList.h"

namespace GameLogic {

class Tables {
public:
    // From a file name ("drskilltable") to a reader over its bytes; throws ConfigError when the file
    // cannot be had.
    using Loader = std::function<ConfigReader(const std::string& file)>;

    explicit Tables(Loader loader);
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    void SetDefaultLoader(Loader loader) { m_DefaultLoader = std::move(loader); }
    void Init() {}

    // One getter per table (loads on first use) and one setter (stores the table, then resolves its
    // references).
#define EMBERHOLD_TABLE_ACCESS(TableClass, RowType)                     \
    const ::GameLogic::TableClass& TableClass();                        \
    void Set##TableClass(std::unique_ptr<::GameLogic::TableClass> table);
    EMBERHOLD_CONFIG_TABLES(EMBERHOLD_TABLE_ACCESS)
#undef EMBERHOLD_TABLE_ACCESS

    // Whether the table of that class name ("DRSkillTable") is loaded.
    bool IsLoaded(std::string_view tableClass) const;

private:
    template <class T>
    const T& Get(std::unique_ptr<T>& slot);
    template <class T>
    void Set(std::unique_ptr<T>& slot, std::unique_ptr<T> table);

    Loader m_DefaultLoader;
#define EMBERHOLD_TABLE_SLOT(TableClass, RowType) std::unique_ptr<::GameLogic::TableClass> m_##TableClass;
    EMBERHOLD_CONFIG_TABLES(EMBERHOLD_TABLE_SLOT)
#undef EMBERHOLD_TABLE_SLOT
};

}  // namespace GameLogic
