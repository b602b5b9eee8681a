// The magic career's shipped skill and projectile rows hold what its handles read: every handle row
// names its class, the shooting skills name existing projectile rows of the right kind, the runes
// that parse a projectile id hold one, and the columns that divide or detonate are usable.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "src/config/ConfigSystem.h"
#include "tests/src/config/ConfigFixtures.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;
using Testing::Json;

// Compiles the JSON source tables into the config classes and looks for rows that the magic
// handles could not use. MagicFaults does the checking and returns one message per problem, so the
// same function serves both tests: the first expects no message for the shipped rows, the second
// spoils one field at a time and expects the matching message. The two id lists decide which rows
// must exist, so a new skill or rune has to be entered here to be checked.
constexpr int Handles[] = {3000, 3007, 3011, 3020, 3021, 3024, 3027, 3030, 3034, 3037, 3040, 3046, 3074,
                           3075, 3076, 3078, 3081, 3083, 3084, 3085, 3086, 3087, 3088, 3098, 3101};
// These rows must leave SkillHandle empty, as a rune is read by the handle of another skill and
// has no class of its own.
constexpr int Runes[] = {3001, 3002, 3003, 3004, 3005, 3006, 3008, 3009, 3010, 3012, 3013, 3014,
                         3022, 3023, 3025, 3026, 3028, 3029, 3035, 3036, 3038, 3039, 3047, 3048,
                         3049, 3055, 3056, 3057, 3058, 3059, 3060, 3065, 3066, 3067, 3079, 3082,
                         3090, 3091, 3095, 3097, 3099, 3201, 3202, 3204, 3206, 3208, 3210, 3212};

// Accepts a text only if the whole of it is one int. from_chars stops at the first character that
// does not fit and still reports success, so "5004x" would pass as 5004 without the comparison of
// end. Numbers too large for int are refused through error.
std::optional<int> Integer(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// What the magic handles would trip over, one line each; empty for usable content.
std::vector<std::string> MagicFaults(const DRSkillTable& skills, const DRBulletTable& bullets) {
    std::vector<std::string> faults;
    // Each message starts with the skill's id and a colon; the second test matches on that
    // beginning.
    auto fault = [&](int id, const std::string& what) { faults.push_back(std::to_string(id) + ": " + what); };
    // Checks that the skill's SkillEntity leads to a projectile row and, if a controller is given,
    // that the row is driven by it. A null controller accepts whichever one the row names.
    auto projectile = [&](int id, const char* controller) -> const DRBullet* {
        const DRSkill* row = skills.GetOrDefault(id);
        // Silent on purpose: the ids passed in are also in Handles or Runes, whose loops report a
        // missing row.
        if (row == nullptr) return nullptr;
        std::optional<int> bullet = Integer(row->SkillEntity);
        if (!bullet) {
            fault(id, "SkillEntity \"" + row->SkillEntity + "\" is not a projectile id");
            return nullptr;
        }
        const DRBullet* b = bullets.GetOrDefault(*bullet);
        if (b == nullptr) fault(id, "no DRBullet row " + std::to_string(*bullet));
        else if (controller != nullptr && b->Controller != controller)
            fault(id, "projectile " + std::to_string(*bullet) + " is driven by " + b->Controller + ", not " + controller);
        return b;
    };
    for (int id : Handles) {
        const DRSkill* row = skills.GetOrDefault(id);
        if (row == nullptr) {
            fault(id, "no row");
            continue;
        }
        // The basic attack is the one handle whose class name does not carry its id.
        const std::string expected =
            id == 3000 ? "GameLogic.MagicBaseSkillHandle" : "GameLogic.MagicSkillHandle_" + std::to_string(id);
        if (row->SkillHandle != expected) fault(id, "names the class " + row->SkillHandle);
        if (row->SkillValues.empty()) fault(id, "no SkillValues");
    }
    for (int id : Runes) {
        const DRSkill* row = skills.GetOrDefault(id);
        // The chain stops at the first problem, so a rune gives at most one message, while a
        // handle row above can give two.
        if (row == nullptr) fault(id, "no rune row");
        else if (!row->SkillHandle.empty()) fault(id, "a rune names the class " + row->SkillHandle);
        else if (row->SkillValues.empty()) fault(id, "no SkillValues");
    }
    for (int id : {3000, 3002, 3003, 3004, 3005, 3011, 3027}) projectile(id, nullptr);
    // These two need a particular driver: an orb on a plain bullet row would have a valid
    // projectile and still be refused.
    projectile(3021, "GameLogic.FollowBullet");
    projectile(3024, "GameLogic.ExplosionEntity");
    // Here the column need only be filled; it may name an effect such as Anim_Skill_3037 and is
    // not parsed as a number.
    for (int id : {3007, 3034, 3037, 3046, 3058, 3067, 3210})
        if (const DRSkill* row = skills.GetOrDefault(id); row != nullptr && row->SkillEntity.empty())
            fault(id, "names no effect");
    // The lost health is divided into steps of this size, so zero is unusable, and a negative size
    // is refused with it.
    if (const DRSkill* row = skills.GetOrDefault(3083); row != nullptr && row->BaseRadio <= 0.0f)
        fault(3083, "BaseRadio must be above 0 (health steps)");
    // A mark needs at least one floor before it can be full.
    if (const DRSkill* row = skills.GetOrDefault(3024); row != nullptr && row->BuffFloor < 1)
        fault(3024, "BuffFloor (floors to detonate) must be at least 1");
    return faults;
}

Json Source(const char* table) {
    std::ifstream in(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "tables" / (std::string(table) + ".json"));
    return Json::parse(in);
}

std::vector<Json> Rows(const Json& array) { return {array.begin(), array.end()}; }

// Sends the rows through the byte form and the ConfigReader, so the checks see the fields as the
// table class loads them, not as the JSON spells them.
template <class T>
T Compile(const std::vector<Json>& rows) {
    ConfigReader reader(Testing::TableBytes(T::TableName, rows), Testing::FileOf(T::TableName));
    return T(reader);
}

// Changes the row with this Id. An id that is not in the table changes nothing, and the case then
// fails because its fault does not appear.
void Edit(std::vector<Json>& rows, int id, const char* field, const Json& value) {
    for (auto& row : rows)
        if (row["Id"] == id) row[field] = value;
}

TEST(MagicContentTest, TheShippedRowsHoldWhatTheHandlesRead) {
    const auto skills = Compile<DRSkillTable>(Rows(Source("DRSkillTable")));
    const auto bullets = Compile<DRBulletTable>(Rows(Source("DRBulletTable")));
    // ADD_FAILURE does not stop the test, so one run lists all the faults.
    for (const std::string& f : MagicFaults(skills, bullets)) ADD_FAILURE() << f;
}

TEST(MagicContentTest, UnusableRowsAreRefused) {
    struct Case {
        const char* name;
        // The row to spoil, which need not be the one blamed: projectile 5006 is edited, but the
        // message names skill 3021, which shoots it.
        int id;
        const char* table;
        const char* field;
        Json value;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"3083 without health steps", 3083, "DRSkillTable", "BaseRadio", 0.0, "3083: BaseRadio"},
        {"3083 with negative steps", 3083, "DRSkillTable", "BaseRadio", -10.0, "3083: BaseRadio"},
        {"an orb that does not seek", 5006, "DRBulletTable", "Controller", "GameLogic.BulletEntityBase",
         "3021: projectile 5006 is driven by"},
        {"3024 without its explosion", 3024, "DRSkillTable", "SkillEntity", "5999", "3024: no DRBullet row 5999"},
        {"a bolt rune naming a clip", 3003, "DRSkillTable", "SkillEntity", "Anim_Magic_ArcBolt",
         "3003: SkillEntity \"Anim_Magic_ArcBolt\" is not"},
        {"a bolt rune with a trailing letter", 3005, "DRSkillTable", "SkillEntity", "5004x", "3005: SkillEntity"},
        {"a rune with a class", 3010, "DRSkillTable", "SkillHandle", "GameLogic.MagicSkillHandle_3010",
         "3010: a rune names the class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are read again for each case, so one case's edit cannot cause the fault
        // another expects.
        auto skillRows = Rows(Source("DRSkillTable"));
        auto bulletRows = Rows(Source("DRBulletTable"));
        // The name is turned into a std::string first, as comparing two char pointers would
        // compare addresses.
        Edit(std::string(c.table) == "DRSkillTable" ? skillRows : bulletRows, c.id, c.field, c.value);
        const auto faults = MagicFaults(Compile<DRSkillTable>(skillRows), Compile<DRBulletTable>(bulletRows));
        bool found = false;
        // rfind from position 0 can match only at the start, which makes it a prefix test. Further
        // faults beside the expected one are allowed.
        for (const auto& f : faults) found = found || f.rfind(c.fault, 0) == 0;
        EXPECT_TRUE(found) << "expected a fault starting with " << c.fault;
    }
}

}  // namespace
}  // namespace GameLogic
