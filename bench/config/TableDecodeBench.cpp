// Decoding the skill and equipment tables from their compiled files, against nlohmann-json parsing
// the same rows from their JSON sources (parse only, no conversion into rows).
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/config/ConfigTables.h"
#include "src/config/TableCodec.h"

namespace {

std::string SourceText(const char* tableClass) {
    std::ifstream in(std::string(EMBERHOLD_SOURCE_DIR) + "/content/tables/" + tableClass + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct TableData {
    std::string Text;
    std::vector<uint8_t> Bytes;
    size_t Rows = 0;
};

const TableData& Data(const char* tableClass) {
    static std::map<std::string, TableData> cache;
    auto it = cache.find(tableClass);
    if (it != cache.end()) return it->second;
    TableData data;
    data.Text = SourceText(tableClass);
    nlohmann::ordered_json rows = nlohmann::ordered_json::parse(data.Text);
    data.Rows = rows.size();
    data.Bytes = GameLogic::CompileRowsOrThrow(tableClass, rows);
    return cache.emplace(tableClass, std::move(data)).first->second;
}

template <class Table>
void BM_ConfigDecode(benchmark::State& state, const char* tableClass) {
    const TableData& data = Data(tableClass);
    for (auto _ : state) {
        auto reader = GameLogic::ConfigReader::View(data.Bytes, Table::FileName());
        Table table(reader);
        benchmark::DoNotOptimize(table.DataList().data());
    }
    state.counters["rows"] = static_cast<double>(data.Rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.Bytes.size()));
}

void BM_ConfigJsonParse(benchmark::State& state, const char* tableClass) {
    const TableData& data = Data(tableClass);
    for (auto _ : state) {
        nlohmann::json rows = nlohmann::json::parse(data.Text);
        benchmark::DoNotOptimize(rows.size());
    }
    state.counters["rows"] = static_cast<double>(data.Rows);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.Text.size()));
}

void BM_ConfigDecodeSkill(benchmark::State& state) { BM_ConfigDecode<GameLogic::DRSkillTable>(state, "DRSkillTable"); }
void BM_ConfigDecodeEquip(benchmark::State& state) { BM_ConfigDecode<GameLogic::DREquipTable>(state, "DREquipTable"); }
void BM_ConfigJsonParseSkill(benchmark::State& state) { BM_ConfigJsonParse(state, "DRSkillTable"); }
void BM_ConfigJsonParseEquip(benchmark::State& state) { BM_ConfigJsonParse(state, "DREquipTable"); }

}  // namespace

BENCHMARK(BM_ConfigDecodeSkill);
BENCHMARK(BM_ConfigJsonParseSkill);
BENCHMARK(BM_ConfigDecodeEquip);
BENCHMARK(BM_ConfigJsonParseEquip);
