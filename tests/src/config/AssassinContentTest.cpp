// The assassin's skill rows as the handles need them: the checks run over the table sources, first
// as shipped (no fault), then over copies with one fault each, which every check must name.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace GameLogic {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Skills and Bullets are keyed by Id for lookup by number, while Equips stays a list because it is
// scanned whole. The struct holds its rows by value, so a copy can be spoiled without touching the
// original.
struct Content {
    std::map<int, Json> Skills;
    std::map<int, Json> Bullets;
    std::vector<Json> Equips;
};

// A file that cannot be opened is recorded as a test failure and read as an empty array, so the
// caller carries on and the absent rows show up as faults too. Text that is not JSON makes parse
// throw instead.
Json ReadSource(const std::string& table) {
    std::ifstream in(fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "tables" / (table + ".json"));
    EXPECT_TRUE(in) << table;
    return in ? Json::parse(in) : Json::array();
}

Content Shipped() {
    Content c;
    // The array returned by ReadSource lives until its loop ends, and the rows are copied out of
    // it. If an Id occurs twice, the later row replaces the earlier one.
    for (auto& row : ReadSource("DRSkillTable")) c.Skills[row["Id"].get<int>()] = row;
    for (auto& row : ReadSource("DRBulletTable")) c.Bullets[row["Id"].get<int>()] = row;
    for (auto& row : ReadSource("DREquipTable")) c.Equips.push_back(row);
    return c;
}

// The runes of each handle, talent then equipment, as the handles look them up.
const std::map<int, std::pair<std::vector<int>, std::vector<int>>>& Runes() {
    // The list an id stands in decides its checks in Faults: the first list is held to the talent
    // tree, the second to the items that grant it. Either may be empty: 9053 has talent runes
    // only, 9025 one equipment rune only.
    static const std::map<int, std::pair<std::vector<int>, std::vector<int>>> runes = {
        {9000, {{9001, 9002, 9003, 9004, 9005, 9006, 9007}, {9100, 9101, 9102, 9131, 9206}}},
        {9008, {{9009, 9010, 9011, 9012, 9013, 9014, 9024}, {9107, 9108, 9209}}},
        {9015, {{9016, 9017, 9018, 9019, 9020, 9021}, {9109, 9118}}},
        {9026, {{9027, 9028, 9029, 9030}, {9110, 9116, 9203, 9204}}},
        {9031, {{9032, 9033, 9034, 9035}, {9111, 9117, 9201, 9202}}},
        {9042, {{9043, 9044}, {9129}}},
        {9045, {{9046, 9047}, {9128}}},
        {9053, {{9054, 9055, 9056}, {}}},
        {9025, {{}, {9120}}},
        {9037, {{}, {9135}}},
        {9039, {{}, {9126}}},
    };
    return runes;
}

// Accepts digits only: "9026" gives 9026, while "", "-5" and "Knife" give nullopt. Digits beyond
// the range of int make stoi throw.
std::optional<int> Integer(const Json& text) {
    const std::string s = text.get<std::string>();
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return std::stoi(s);
}

// Every fault of the assassin's rows, one line each; empty for sound content.
std::vector<std::string> Faults(const Content& c) {
    // Faults are collected rather than stopping at the first, so one run shows them all. Fields
    // are read through the const operator[], which requires the key to be present in the row.
    std::vector<std::string> faults;
    auto fault = [&](int id, const std::string& what) { faults.push_back(std::to_string(id) + ": " + what); };
    // Records the missing row itself, so a caller that gets null only has to skip its own check.
    // The pointer leads into c and holds as long as c is not changed.
    auto skill = [&](int id) -> const Json* {
        auto it = c.Skills.find(id);
        if (it == c.Skills.end()) fault(id, "no row");
        return it == c.Skills.end() ? nullptr : &it->second;
    };
    // A projectile row named in SkillEntity, of one of the given controllers (any when empty).
    auto bullet = [&](int id, std::set<std::string> controllers) {
        const Json* row = skill(id);
        if (row == nullptr) return;
        std::optional<int> bulletId = Integer((*row)["SkillEntity"]);
        if (!bulletId) return fault(id, "SkillEntity is not a projectile row id");
        auto it = c.Bullets.find(*bulletId);
        if (it == c.Bullets.end()) return fault(id, "no projectile row " + std::to_string(*bulletId));
        // Belonging to one of the controllers is enough. The message names just the first in set
        // order, which for the area set is CircleRangeBullet, even though RangeFlyBullet is
        // accepted as well.
        if (!controllers.empty() && !controllers.count(it->second["Controller"].get<std::string>()))
            fault(id, "projectile row " + std::to_string(*bulletId) + " is not of " + *controllers.begin());
    };

    const std::set<std::string> area = {"GameLogic.RangeFlyBullet", "GameLogic.CircleRangeBullet"};
    for (int id : {9000, 9001, 9003, 9015, 9019, 9031, 9032}) bullet(id, {});
    for (int id : {9026, 9029}) bullet(id, area);
    bullet(9008, {});  // the knives are always shown as returning knives, whatever the row says

    // The bound itself is refused: 100.0 is a fault, 99.9 is not.
    if (const Json* row = skill(9037); row && (*row)["BaseRadio"].get<double>() >= 100.0)
        fault(9037, "BaseRadio of 100 or more: the self-wound would kill the role");
    if (const Json* row = skill(9031); row && (*row)["Range"].get<double>() <= 0.0)
        fault(9031, "Range 0: the shot would have no target to aim at");
    // Both pairs deduce to int and const char*, whatever the length of the literal, so they can
    // share one initializer list.
    for (auto [id, state] : {std::pair{9021, "Poisoned"}, std::pair{9027, "Blood"}})
        if (const Json* row = skill(id); row && (*row)["BuffState"] != state) fault(id, "BuffState is not " + std::string(state));
    for (int id : {9008, 9026})
        if (const Json* row = skill(id); row && (*row)["SkillNumber"].get<int>() <= 0) fault(id, "no knife or blade");
    for (int id : {9010, 9029})  // their value is the count of knives or rings
        if (const Json* row = skill(id))
            for (const auto& v : (*row)["SkillValues"])
                if (std::trunc(v.get<double>()) < 1.0) fault(id, "a level with no knife or ring");
    for (int id : {9120, 9126, 9135, 9128})  // multiplied in as plain factors
        if (const Json* row = skill(id))
            for (const auto& v : (*row)["SkillValues"])
                if (v.get<double>() < 0.5 || v.get<double>() > 2.0) fault(id, "a factor far from 1");

    // Gathered before the rune loop, which looks up each equipment rune in it. Only the first
    // entry of Career is compared, so an item that lists Assassin second grants nothing here.
    std::set<int> granted;
    for (const Json& item : c.Equips)
        if (!item["Career"].empty() && item["Career"][0] == "Assassin")
            for (const auto& s : item["SkillIds"]) granted.insert(s.get<int>());
    for (const auto& [handle, lists] : Runes()) {
        const Json* owner = skill(handle);
        // Without the owner there is no SkillGroup to compare with, so its runes are skipped;
        // skill() has already recorded the missing row.
        if (owner == nullptr) continue;
        for (int id : lists.first) {
            const Json* row = skill(id);
            if (row == nullptr) continue;
            // A rune has no handle of its own and a SkillType other than 0.
            if (!(*row)["SkillHandle"].get<std::string>().empty() || (*row)["SkillType"] == 0) fault(id, "not a rune");
            if ((*row)["CareerLimit"] != "Assassin" || (*row)["SkillGroup"] != (*owner)["SkillGroup"])
                fault(id, "not on the assassin's tree beside its skill");
            // PreSkills has to name an existing row. If it does not, skill() records the fault
            // under the parent's id, not under the rune's.
            const Json* parent = skill((*row)["PreSkills"].get<int>());
            if (parent != nullptr && (*parent)["SkillGroup"] != (*row)["SkillGroup"]) fault(id, "parent in another tier");
        }
        for (int id : lists.second) {
            const Json* row = skill(id);
            if (row == nullptr) continue;
            if (!(*row)["SkillHandle"].get<std::string>().empty()) fault(id, "not a rune");
            if (!granted.count(id)) fault(id, "no assassin item grants it");
            if ((*row)["SkillValues"].size() < 4) fault(id, "fewer than four levels");
        }
    }
    return faults;
}

TEST(AssassinContentTest, TheShippedRowsHoldWhatTheHandlesNeed) {
    // ADD_FAILURE does not end the test, so each fault becomes a failure of its own.
    for (const std::string& f : Faults(Shipped())) ADD_FAILURE() << f;
}

// A case speaks for its own check only while the shipped rows give no faults, which the test above
// establishes.
TEST(AssassinContentTest, EachFaultIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Content&)> spoil;
    };
    // Each entry breaks one rule of Faults. "Knife", for example, is not all digits, so Integer
    // returns nullopt and bullet() reports SkillEntity.
    const std::vector<Case> cases = {
        {"9037 self-wound of 100", [](Content& c) { c.Skills[9037]["BaseRadio"] = 100.0; }},
        {"9031 without range", [](Content& c) { c.Skills[9031]["Range"] = 0.0; }},
        {"9021 of another state", [](Content& c) { c.Skills[9021]["BuffState"] = "Blood"; }},
        {"9027 of another state", [](Content& c) { c.Skills[9027]["BuffState"] = "None"; }},
        {"9008 without a knife row", [](Content& c) { c.Skills[9008]["SkillEntity"] = "Knife"; }},
        {"9008 with 0 knives", [](Content& c) { c.Skills[9008]["SkillNumber"] = 0; }},
        {"9026 with 0 blades", [](Content& c) { c.Skills[9026]["SkillNumber"] = 0; }},
        {"9010 at 0.5 knives", [](Content& c) { c.Skills[9010]["SkillValues"][0] = 0.5; }},
        {"9026 blades of a plain projectile",
         [](Content& c) { c.Bullets[9026]["Controller"] = "GameLogic.BulletEntityBase"; }},
        {"9031 naming a missing row", [](Content& c) { c.Skills[9031]["SkillEntity"] = "9098"; }},
        {"9135 as a percentage", [](Content& c) { c.Skills[9135]["SkillValues"][0] = 20.0; }},
        {"9102 on no item",
         [](Content& c) {
             // The id has to go from every item, since a single assassin item still listing 9102
             // would keep it in granted.
             for (Json& item : c.Equips) {
                 Json& ids = item["SkillIds"];
                 // Counting down keeps the indexes still to be visited valid after an erase, and
                 // testing before the decrement ends the loop at 0 without the unsigned index
                 // wrapping into the body.
                 for (size_t i = ids.size(); i-- > 0;)
                     if (ids[i] == 9102) ids.erase(i);
             }
         }},
        {"9005 with a handle", [](Content& c) { c.Skills[9005]["SkillHandle"] = "GameLogic.AssassinSkillHandle_9005"; }},
    };
    const Content shipped = Shipped();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new copy for each case keeps the faults from adding up.
        Content spoiled = shipped;
        k.spoil(spoiled);
        EXPECT_FALSE(Faults(spoiled).empty());
    }
}

}  // namespace
}  // namespace GameLogic
