// The grant rule of gift codes: what a reply's content may hold, a whole reply refused for one bad
// entry, and what each grant gives and shows.
#include <string>
#include <vector>

#include "src/data/GameData.h"
#include "src/data/GiftCodeRewards.h"
#include "tests/src/data/ProgressionFixture.h"

namespace ProgressionTest {
namespace {

using GameLogic::EquipQuality;
using GameLogic::GiftCodeRewards;
using GameLogic::GiftGrant;
using GameLogic::GiftReward;

// The content field is JSON text held in a string, not a nested value, so the array is dumped
// first. Tests that need broken content build the reply by hand instead.
nlohmann::json Reply(const nlohmann::json& content) { return {{"content", content.dump()}}; }

// The function returns a value, so it can only use EXPECT, not ASSERT. After a failed parse,
// value_or hands back an empty list and the calling test goes on without touching an empty
// optional.
std::vector<GiftGrant> Grants(const nlohmann::json& content) {
    auto grants = GiftCodeRewards::Parse(Reply(content));
    EXPECT_TRUE(grants.has_value()) << content.dump();
    return grants.value_or(std::vector<GiftGrant>{});
}

class GiftCodeRewardsTest : public ProgressionFixture {};

TEST_F(GiftCodeRewardsTest, AReplyWhoseContentIsNoArrayOfNamedEntriesEndsTheRedemption) {
    // The replies fail at successive depths: no content field, content that is no string, text
    // that is no JSON, an object in place of the array, entries that are no objects, an entry
    // without a name, and a reply that is itself an array.
    for (const nlohmann::json& reply :
         {nlohmann::json::object(), nlohmann::json{{"content", 5}}, nlohmann::json{{"content", "not json"}},
          nlohmann::json{{"content", "{\"name\": \"Gold\"}"}}, nlohmann::json{{"content", "[1, 2]"}},
          nlohmann::json{{"content", "[{\"number\": 3}]"}}, nlohmann::json::array()})
        EXPECT_FALSE(GiftCodeRewards::Parse(reply).has_value()) << reply.dump();
    // An empty array parses to an empty list, which callers must tell apart from the nullopt that
    // ends the redemption.
    EXPECT_TRUE(GiftCodeRewards::Parse(Reply(nlohmann::json::array())).has_value());
}

TEST_F(GiftCodeRewardsTest, OneEntryThatDoesNotCheckRefusesTheWholeReply) {
    struct Case {
        nlohmann::json Entry;
        bool Accepted;
    };
    // Each entry here has a name, so Parse accepts it even when its number is missing or of the
    // wrong type; refusing those is left to Check. What is tested depends on the name: Gold
    // refuses 0 while Tired takes it, and a skipped name may even carry "x".
    const std::vector<Case> cases = {
        {{{"name", "Gold"}, {"number", 100}}, true},
        {{{"name", "12"}, {"number", 100}}, true},                  // a prop by its number
        {{{"name", "NoSuchThing"}, {"number", "x"}}, true},         // unknown names are skipped
        {{{"name", "Tired"}, {"number", 0}}, true},
        {{{"name", "Gold"}, {"number", 0}}, false},
        {{{"name", "Gold"}, {"number", 100000001}}, false},
        {{{"name", "Gold"}, {"number", 1.5}}, false},
        {{{"name", "Gold"}, {"number", "100"}}, false},
        {{{"name", "Gold"}}, false},
        {{{"name", "99"}, {"number", 1}}, false},                   // no such prop
        {{{"name", "gold"}, {"number", 1}}, true},                  // not a prop in that case: skipped
        {{{"name", "SuitBox"}, {"number", 1}}, false},              // a prop without a row
        {{{"name", "Equip"}, {"number", 9999}}, false},
        {{{"name", "Equip"}, {"number", 1100}}, false},             // no row here either way
        {{{"name", "Pet"}, {"number", 2000}}, false},
        {{{"name", "RewardLevel"}, {"number", 11}}, false},
        {{{"name", "DropHeigh"}, {"number", 0}}, false},
        {{{"name", "MonthRewardDay"}, {"number", 367}}, false},
        {{{"name", "MonthRewardDay"}, {"number", 366}}, true},
    };
    for (const Case& c : cases) {
        // The valid Gold entry in front shows that the verdict covers the list: a bad second entry
        // makes Check return a non-empty result although the first one alone would pass.
        const std::vector<GiftGrant> grants = Grants({{{"name", "Gold"}, {"number", 5}}, c.Entry});
        EXPECT_EQ(GiftCodeRewards::Check(grants).empty(), c.Accepted) << c.Entry.dump();
    }
    nlohmann::json many = nlohmann::json::array();
    // Every entry is valid by itself, so only the length can be refused: 51 entries fail, and the
    // 50 left after the erase pass.
    for (int i = 0; i < 51; ++i) many.push_back({{"name", "Gold"}, {"number", 1}});
    EXPECT_FALSE(GiftCodeRewards::Check(Grants(many)).empty());
    many.erase(many.begin());
    EXPECT_TRUE(GiftCodeRewards::Check(Grants(many)).empty());
}

TEST_F(GiftCodeRewardsTest, EachGrantGivesItsThingAndOnePopupLineInOrder) {
    // Gold, reward days and backpack size are compared as differences later, so the fixture's
    // starting values don't matter.
    const int64_t goldBefore = Count(PropType::Gold);
    const int monthBefore = GameLogic::GameData::GetMonthRewardDay();
    const size_t itemsBefore = Role().EquipData->BackpackItems.size();
    // Eleven grants go in and ten lines come out, because Unknown is skipped without a line. For
    // Equip and Pet the number is an id, for RewardLevel, DropRadio and DropHeigh a level, and for
    // Gold and MonthRewardDay an amount.
    const std::vector<GiftGrant> grants = Grants({
        {{"name", "Equip"}, {"number", 150}},      {{"name", "Tired"}, {"number", 7}},
        {{"name", "RewardLevel"}, {"number", 2}},  {{"name", "Unknown"}, {"number", 1}},
        {{"name", "Pet"}, {"number", 1002}},       {{"name", "MonthRewardDay"}, {"number", 3}},
        {{"name", "EXPAdd"}, {"number", 1}},       {{"name", "DropRadio"}, {"number", 2}},
        {{"name", "DropHeigh"}, {"number", 3}},    {{"name", "Gold"}, {"number", 1500}},
        {{"name", "12"}, {"number", 500}},
    });
    ASSERT_TRUE(GiftCodeRewards::Check(grants).empty());
    const std::vector<GiftReward> shown = GiftCodeRewards::Apply(Role(), grants);

    // Only amounts appear as the count of a line: MonthRewardDay shows 3, while RewardLevel 2 and
    // DropHeigh 3 show "1". Gold and prop 12 keep separate lines although both pay into gold.
    const std::vector<GiftReward> expected = {
        {EquipQuality::Mythic, "Icon_150", "1"},
        {EquipQuality::Legend, "itemicon_gift_special", "1"},
        {EquipQuality::Legend, "itemicon_gift_special", "1"},
        {EquipQuality::Epic, "Pet_Fox_Icon", "1"},
        {EquipQuality::Legend, "set_icon_menu_00_calendar", "3"},
        {EquipQuality::Legend, "ItemIcon_Exp", "1"},
        {EquipQuality::Legend, "Icon_Body", "1"},
        {EquipQuality::Legend, "Icon_Body_Mythic", "1"},
        {EquipQuality::Common, "", GameLogic::StaticUtility::LongToString_C(1500, 3)},
        {EquipQuality::Common, "", GameLogic::StaticUtility::LongToString_C(500, 3)},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(Role().DisableTired);
    EXPECT_EQ(Role().RewardLevel, 2);
    EXPECT_EQ(Role().EXPLevel, 1);
    EXPECT_EQ(Role().DropLevel, 2);
    EXPECT_EQ(Role().DropHeighLevel, 3);
    EXPECT_TRUE(Role().PetData->HasPet(1002));  // given, not bought
    EXPECT_EQ(GameLogic::GameData::GetMonthRewardDay(), monthBefore + 3);
    // Prop 12 is gold under its number, so the two grants add up: 1500 + 500 = 2000.
    EXPECT_EQ(Count(PropType::Gold), goldBefore + 2000);
    // This has to be an ASSERT, since back() on an empty backpack would be undefined. The size
    // check also proves that the last item is the granted one.
    ASSERT_EQ(Role().EquipData->BackpackItems.size(), itemsBefore + 1);
    const auto& item = Role().EquipData->BackpackItems.back();
    EXPECT_EQ(item->EquipId, 150);
    EXPECT_EQ(item->Quality, EquipQuality::Mythic);
}

TEST_F(GiftCodeRewardsTest, APetTheRoleOwnsIsShownButChangesNothing) {
    // The second argument turns payment off, so the role owns the pet whatever its crystals.
    ASSERT_TRUE(Role().PetData->GetPet(1001, false));
    const size_t pets = Role().PetData->Pets.size();
    // The popup line comes from the grant, not from a change in the role, so an owned pet still
    // yields one line while the number of pets stays the same.
    const auto shown = GiftCodeRewards::Apply(Role(), Grants({{{"name", "Pet"}, {"number", 1001}}}));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Icon, "Pet_Dog_Icon");
    EXPECT_EQ(Role().PetData->Pets.size(), pets);
}

}  // namespace
}  // namespace ProgressionTest
