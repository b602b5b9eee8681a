// Decoding every config table from its compiled file, side by side with nlohmann-json parsing the
// same rows from their JSON source (parse only, no conversion into rows). The benchmark's time is
// the decode; "json_x" is how many times longer the JSON parse of the same rows takes, both timed
// in alternating rounds within this run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/config/ConfigTables.h"
#include "src/config/TableCodec.h"
#include "src/config/TableList.h"

namespace {

struct TableData {
    std::string Text;
    std::vector<uint8_t> Bytes;
    size_t Rows = 0;
};

TableData Load(const char* tableClass) {
    std::ifstream in(std::string(EMBERHOLD_SOURCE_DIR) + "/content/tables/" + tableClass + ".json");
    std::stringstream text;
    text << in.rdbuf();
    TableData data;
    data.Text = text.str();
    nlohmann::ordered_json rows = nlohmann::ordered_json::parse(data.Text);
    data.Rows = rows.size();
    data.Bytes = GameLogic::CompileRowsOrThrow(tableClass, rows);
    return data;
}

template <class Table>
void Decode(const TableData& data) {
    static const std::string name = Table::FileName();
    auto reader = GameLogic::ConfigReader::View(data.Bytes, name);
    Table table(reader);
    benchmark::DoNotOptimize(table.DataList().data());
}

void ParseJson(const TableData& data) {
    nlohmann::json rows = nlohmann::json::parse(data.Text);
    benchmark::DoNotOptimize(rows.size());
}

// The fastest of several rounds of each, rounds alternating, so both see the same machine state.
template <class Table>
double JsonTimesDecode(const TableData& data) {
    using Clock = std::chrono::steady_clock;
    auto time = [](auto&& run, int reps) {
        auto start = Clock::now();
        for (int i = 0; i < reps; ++i) run();
        return std::chrono::duration<double>(Clock::now() - start).count() / reps;
    };
    double decode = 1e9, json = 1e9;
    for (int round = 0; round < 7; ++round) {
        decode = std::min(decode, time([&] { Decode<Table>(data); }, 200));
        json = std::min(json, time([&] { ParseJson(data); }, 20));
    }
    return decode > 0.0 ? json / decode : 0.0;
}

template <class Table>
void BM_ConfigDecode(benchmark::State& state, const char* tableClass) {
    static const TableData data = Load(tableClass);
    for (auto _ : state) Decode<Table>(data);
    state.counters["rows"] = static_cast<double>(data.Rows);
    state.counters["json_x"] = JsonTimesDecode<Table>(data);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.Bytes.size()));
}

const bool Registered = [] {
#define EMBERHOLD_BENCH_TABLE(TableClass, RowType)                                                  \
    benchmark::RegisterBenchmark("BM_ConfigDecode/" #TableClass,                                   \
                                 [](benchmark::State& s) { BM_ConfigDecode<GameLogic::TableClass>(s, #TableClass); });
    EMBERHOLD_CONFIG_TABLES(EMBERHOLD_BENCH_TABLE)
#undef EMBERHOLD_BENCH_TABLE
    return true;
}();

}  // namespace
