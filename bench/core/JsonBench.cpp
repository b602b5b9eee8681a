// Saving and loading a role-sized record: one backpack of 110 items, each with a dozen members,
// lists and a map, as the role save file holds them.
#include <benchmark/benchmark.h>

#include "platform/core/Json.h"

namespace JsonBenchFixture {

// The values must stay 0 to 3 without a gap, because MakeRole casts i % 4 straight to a grade.
enum class Grade { Common = 0, Rare = 1, Epic = 2, Legend = 3 };
EMBERHOLD_ENUM_NAMES(Grade, Common, Rare, Epic, Legend)

struct BenchItem {
    int ConfigId = 0;
    Grade Quality = Grade::Common;
    int Level = 0;
    float MainValue = 0.0f;
    std::vector<float> RandomValues;
    bool IsLock = false;
    bool IsWear = false;
    bool IsNew = true;
    // MakeRole leaves this, the three flags and CraftLevel at their defaults, so they are the same
    // in every item.
    int RefineIndex = -1;
    int CraftLevel = 0;
    Platform::OrderedMap<Grade, float> CraftProperties;
    std::vector<int> Pages;
    Platform::DateTime GetTime;
    // Derived by whole division, so level 109 gives 10 and level 9 gives 0. It is listed among the
    // JSON members below although no field stores it.
    int SkillLevel() const { return Level / 10; }
};
EMBERHOLD_JSON(BenchItem, ConfigId, Quality, Level, MainValue, RandomValues, IsLock, IsWear, IsNew, RefineIndex,
               CraftLevel, CraftProperties, Pages, GetTime, SkillLevel)

struct BenchRole {
    std::string UnionId = "union-0001";
    int ID = 1;
    int Level = 80;
    int64_t RoleEXP = 123456789;
    std::map<int, int> PropData;
    std::vector<BenchItem> Backpack;
    // Held by pointer, unlike Backpack, so the role covers both ways of storing an item.
    std::vector<std::shared_ptr<BenchItem>> Worn;
    Platform::DateTime LastLoginTime;
};
EMBERHOLD_JSON(BenchRole, UnionId, ID, Level, RoleEXP, PropData, Backpack, Worn, LastLoginTime)

BenchRole MakeRole() {
    BenchRole role;
    // A fixed date instead of the current time keeps the serialized text the same from run to run.
    role.LastLoginTime = Platform::DateTime::FromParts(2026, 12, 26, 10, 0, 0, 0, Platform::DateTimeKind::Utc);
    for (int i = 0; i < 30; ++i) role.PropData[i] = i * 37;
    for (int i = 0; i < 110; ++i) {
        BenchItem item;
        item.ConfigId = 100000 + i;
        item.Quality = static_cast<Grade>(i % 4);
        item.Level = i;
        item.MainValue = 12.5f + static_cast<float>(i) * 0.1f;
        // The third value grows with i, and tenths have no exact float form, so number formatting
        // and parsing get more than short round values.
        item.RandomValues = {1.25f, 3.5f, 0.1f * static_cast<float>(i)};
        item.CraftProperties[Grade::Rare] = 0.3f;
        item.CraftProperties[Grade::Epic] = static_cast<float>(i);
        item.Pages = {0, 2};
        item.GetTime = role.LastLoginTime;
        role.Backpack.push_back(item);
    }
    // Copies the first ten backpack items instead of sharing them, so the record holds 120
    // separate items in all.
    for (int i = 0; i < 10; ++i) role.Worn.push_back(std::make_shared<BenchItem>(role.Backpack[static_cast<size_t>(i)]));
    return role;
}

}  // namespace JsonBenchFixture

// The role is built once before the loop, so only serialization is timed.
static void BM_JsonSerializeRole(benchmark::State& state) {
    auto role = JsonBenchFixture::MakeRole();
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Json::Serialize(role));
}
BENCHMARK(BM_JsonSerializeRole)->Unit(benchmark::kMicrosecond);

// Parses exactly the text the serializer produces for the same role, with its size reported as
// "bytes". Each pass builds and destroys a whole role, so the time includes allocating and freeing
// its items.
static void BM_JsonDeserializeRole(benchmark::State& state) {
    std::string text = Platform::Json::Serialize(JsonBenchFixture::MakeRole());
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Json::Deserialize<JsonBenchFixture::BenchRole>(text));
}
BENCHMARK(BM_JsonDeserializeRole)->Unit(benchmark::kMicrosecond);
