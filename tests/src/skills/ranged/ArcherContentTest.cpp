// The shipped archer skill rows against what the archer handles read: the rules refuse rows the
// handles would misread, the shipped tables keep them, and every rune is reachable in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace GameLogic {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Reads the shipped JSON tables from the source tree, indexes them by Id and runs one set of rules
// over them. ArcherFaults collects the breaches as text: one test expects none for the shipped
// rows, another spoils copies of the tables and expects the matching text. The last test goes
// through the equipment table to see that the runes meant for equipment are granted by some archer
// item. A table that cannot be opened makes the parse throw, so the tests cannot pass on missing
// data.
Json Source(const std::string& table) {
    std::ifstream in(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "tables" / (table + ".json"));
    return Json::parse(in);
}

// Rows sharing an Id collapse into one entry, the later row winning.
std::map<int, Json> ById(const Json& rows) {
    std::map<int, Json> byId;
    for (const Json& row : rows) byId[row["Id"].get<int>()] = row;
    return byId;
}

// The whole text has to be a number that fits an int: "2027" passes, while "", "20a", " 20" and
// "99999999999" do not. ArcherFaults relies on this before calling std::stoi, which would throw on
// a word.
bool IsInteger(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Both ends belong to the range. The loops leave out id 2089 by hand, so it is neither checked nor
// counted as a rune.
constexpr int FirstArcherId = 2000;
constexpr int LastArcherId = 2299;
// The eighteen skills with a handle; every other archer row is a rune.
const std::set<int> Handles = {2000, 2009, 2016, 2024, 2025, 2027, 2032, 2036, 2038,
                               2039, 2040, 2041, 2042, 2045, 2050, 2051, 2052, 2053};
// The rows whose SkillEntity a handle or rune reads as a projectile row.
const std::set<int> ParsesEntity = {2000, 2009, 2016, 2027, 2032, 2005, 2007, 2014, 2015, 2017, 2020, 2030, 2033};

// What the archer handles would misread in these tables, one line per fault.
std::vector<std::string> ArcherFaults(const std::map<int, Json>& skills, const std::map<int, Json>& bullets) {
    // Faults are gathered instead of stopping at the first, so one run shows all that is wrong
    // with the tables.
    std::vector<std::string> faults;
    auto fault = [&](int id, const std::string& what) { faults.push_back("skill " + std::to_string(id) + ": " + what); };
    for (const auto& [id, row] : skills) {
        if (id < FirstArcherId || id > LastArcherId || id == 2089) continue;
        const std::string handle = row["SkillHandle"].get<std::string>();
        const bool isHandle = Handles.count(id) != 0;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test.
        if (isHandle && handle.rfind("GameLogic.Archer", 0) != 0) fault(id, "no archer SkillHandle");
        if (!isHandle && !handle.empty()) fault(id, "a rune row names a SkillHandle");
        if (!isHandle && row["SkillType"].get<int>() == 0) fault(id, "a rune row has SkillType 0");
        if (row["SkillValues"].empty()) fault(id, "no SkillValues");
        const std::string entity = row["SkillEntity"].get<std::string>();
        if (ParsesEntity.count(id) != 0) {
            // The conversion in the branch below is reached just for texts that passed this check.
            if (!IsInteger(entity)) fault(id, "SkillEntity \"" + entity + "\" is not an integer");
            else if (bullets.count(std::stoi(entity)) == 0) fault(id, "SkillEntity names no DRBullet row");
        }
        const int pre = row["PreSkills"].get<int>();
        // A PreSkills of 0 means the rune has no parent. The parent is looked up in the whole
        // table, so an id outside the archer range is still found.
        if (!isHandle && pre != 0) {
            auto parent = skills.find(pre);
            if (parent == skills.end()) fault(id, "PreSkills names no row");
            else if (parent->second["SkillGroup"] != row["SkillGroup"]) fault(id, "not in its parent's tier");
        }
    }
    // Gives null for an absent row, and the rules below then pass over it. The pointer refers into
    // the caller's map.
    auto at = [&](int id) -> const Json* {
        auto found = skills.find(id);
        return found == skills.end() ? nullptr : &found->second;
    };
    if (const Json* fan = at(2016); fan != nullptr && (*fan)["SkillNumber"].get<int>() < 2)
        fault(2016, "a fan needs at least 2 arrows (SkillNumber)");
    if (const Json* heal = at(2041); heal != nullptr && (*heal)["Duration"].get<float>() <= 0.0f)
        fault(2041, "Duration 0 would heal every frame");
    // Either row can supply the circling blades, as 2030 replaces 2027's projectile once it is
    // learned, so both are checked.
    for (int blade : {2027, 2030}) {
        const Json* row = at(blade);
        // A SkillEntity that is no integer was already reported in the loop above; skipping it
        // here avoids a throw and a second message.
        if (row == nullptr || !IsInteger((*row)["SkillEntity"].get<std::string>())) continue;
        auto bullet = bullets.find(std::stoi((*row)["SkillEntity"].get<std::string>()));
        // The blades' hits are told apart from thrown ones by RangeDamage, and a RangeDamage hit
        // is what makes 2031 throw.
        if (bullet != bullets.end() && bullet->second["DamageType"] == "RangeDamage")
            fault(blade, "its blade row is typed RangeDamage, so thrown blades would throw again");
    }
    return faults;
}

class ArcherContentTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the tables are read afresh each
    // time.
    std::map<int, Json> Skills = ById(Source("DRSkillTable"));
    std::map<int, Json> Bullets = ById(Source("DRBulletTable"));
};

TEST_F(ArcherContentTest, TheShippedRowsKeepEveryRule) {
    for (const std::string& fault : ArcherFaults(Skills, Bullets)) ADD_FAILURE() << fault;
    int runes = 0;
    for (const auto& [id, row] : Skills)
        if (id >= FirstArcherId && id <= LastArcherId && id != 2089 && Handles.count(id) == 0) ++runes;
    // The rules look at the rows that exist, so an emptied table would break none of them. The
    // count notices lost runes and has to be updated when one is added or removed.
    EXPECT_EQ(runes, 70);
}

TEST_F(ArcherContentTest, TheRulesRefuseWhatTheHandlesWouldMisread) {
    struct Case {
        const char* name;
        std::function<void(std::map<int, Json>&, std::map<int, Json>&)> spoil;
        const char* fault;
    };
    // Each case changes one value and names a fragment of the message it should cause. Rewording a
    // message in ArcherFaults means changing the fragment here too.
    const std::vector<Case> cases = {
        {"a fan of one arrow", [](auto& s, auto&) { s[2016]["SkillNumber"] = 1; }, "at least 2 arrows"},
        {"a blade row typed RangeDamage",
         [](auto& s, auto& b) { b[std::stoi(s[2030]["SkillEntity"].template get<std::string>())]["DamageType"] = "RangeDamage"; },
         "throw again"},
        {"a rune with a handle", [](auto& s, auto&) { s[2010]["SkillHandle"] = "GameLogic.ArcherSkillHandle_2010"; },
         "names a SkillHandle"},
        {"a word where a projectile row is read", [](auto& s, auto&) { s[2014]["SkillEntity"] = "Arrow"; },
         "not an integer"},
        {"a heal of no interval", [](auto& s, auto&) { s[2041]["Duration"] = 0.0; }, "every frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Working on copies keeps one case's damage out of the next.
        std::map<int, Json> skills = Skills;
        std::map<int, Json> bullets = Bullets;
        c.spoil(skills, bullets);
        const std::vector<std::string> faults = ArcherFaults(skills, bullets);
        // One matching message is enough, since a spoiled row may break other rules as well.
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                [&](const std::string& f) { return f.find(c.fault) != std::string::npos; }));
    }
}

TEST_F(ArcherContentTest, EveryEquipmentRuneComesOnAnArcherItem) {
    // A set, because several items may grant the same rune.
    std::set<int> granted;
    for (const Json& item : Source("DREquipTable")) {
        const auto& careers = item["Career"];
        // An item can serve several careers; it counts when Archer is among them.
        if (std::find(careers.begin(), careers.end(), "Archer") == careers.end()) continue;
        for (const Json& id : item["SkillIds"]) granted.insert(id.get<int>());
    }
    for (const auto& [id, row] : Skills) {
        const bool rune = id >= FirstArcherId && id <= LastArcherId && id != 2089 && Handles.count(id) == 0;
        // A CareerLimit of "None" picks out the runes that have to come from equipment; the other
        // runes are not looked for on items.
        if (rune && row["CareerLimit"] == "None") EXPECT_EQ(granted.count(id), 1u) << "no archer item grants " << id;
    }
}

}  // namespace
}  // namespace GameLogic
