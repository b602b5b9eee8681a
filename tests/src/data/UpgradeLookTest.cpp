// Enhance, forge, enchant, gems, suits, the equipment book and looks over small tables.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/assets/AnimationCurve.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"
#include "tests/src/data/ProgressionFixture.h"

namespace {

using GameLogic::EnchantingData;
using GameLogic::EnhanceData;
using GameLogic::EquipQuality;
using GameLogic::EquipType;
using GameLogic::PropertyType;
using GameLogic::PropType;
using ProgressionTest::SkillEvent;
using ProgressionTest::SkillEvents;
using P = PropertyType;
using Q = EquipQuality;

class UpgradeLookTest : public ProgressionTest::ProgressionFixture {
protected:
    // A curve that sets every next threshold to 20 feeds.
    Platform::AnimationCurve Curve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 0.2f);
    // The returned pointer is the item that lies in the backpack, not a copy. Feeding needs this,
    // since an item that is not in the backpack is refused.
    EquipTest::ItemPtr InBackpack(int id, Q quality, std::vector<std::pair<P, float>> values = {{P::Attack, 5}, {P::CD, 2}}) {
        auto item = Item(id, quality, std::move(values));
        Equip().BackpackItems.push_back(item);
        return item;
    }
    // Creates a page the first time it is asked for. The active index must share the role's own
    // EnchantingData: a separate object there would take the feeds without being the page that the
    // role's skills and properties come from. The index is not checked, so it has to lie within
    // AllEnchantings.
    std::shared_ptr<EnchantingData> Page(int index) {
        if (!Role().AllEnchantings[static_cast<size_t>(index)])
            Role().AllEnchantings[static_cast<size_t>(index)] =
                index == Role().IndexOfEnchantingData ? Role().EnchantingData : std::make_shared<EnchantingData>();
        return Role().AllEnchantings[static_cast<size_t>(index)];
    }
};

TEST_F(UpgradeLookTest, EnhancePricesAndTheStep) {
    struct Case {
        PropType Mat;
        int Level;
        int Need;
    };
    // Level 9 asks 21 times the amount of level 0, for example 1000 becomes 21000 and one book
    // becomes 21. Gold is no enhancing material and needs 0.
    for (const Case& c : {Case{PropType::CommonMat, 0, 1000}, Case{PropType::RareMat, 0, 800}, Case{PropType::EpicMat, 0, 600},
                          Case{PropType::LegendMat, 0, 500}, Case{PropType::GemDebris, 0, 3000}, Case{PropType::EnhanceBook, 0, 1},
                          Case{PropType::CommonMat, 9, 21000}, Case{PropType::EnhanceBook, 9, 21}, Case{PropType::Gold, 9, 0}})
        EXPECT_EQ(EnhanceData::GetEnhanceNeedMat(c.Mat, c.Level), c.Need) << static_cast<int>(c.Mat) << " " << c.Level;
    // The two prices fit 100000 for each level to be reached: 1 * 100000 from level 0 and 10 *
    // 100000 from level 9.
    EXPECT_EQ(EnhanceData::GetNeedGold(0), 100000);
    EXPECT_EQ(EnhanceData::GetNeedGold(9), 1000000);
    EXPECT_FLOAT_EQ(EnhanceData::GetPropertyValueWithEquipType(EquipType::Head, 120), 120.0f);
    EXPECT_EQ(EnhanceData::GetPropertyWithEquipType(EquipType::Ring), P::ElementDamage);

    auto& enhance = *Role().EnhanceData;
    // First gold is one short with enough material, then material is one short with enough gold,
    // so each tip can be traced to its own check. A refused step returns 0.
    Give(PropType::Gold, 99999);
    Give(PropType::CommonMat, 1000);
    EXPECT_EQ(enhance.EnhanceLevelUp(EquipType::Head, PropType::CommonMat), 0);
    EXPECT_EQ(LastTip(), "<color=#F75826>金币</color> 不足");
    Give(PropType::Gold, 100000);
    Give(PropType::CommonMat, 999);
    EXPECT_EQ(enhance.EnhanceLevelUp(EquipType::Head, PropType::CommonMat), 0);
    EXPECT_EQ(LastTip(), "道具数量不足");
    Give(PropType::CommonMat, 1000);
    // The result 2 is not the new level: the level stored for the head goes from none to 1.
    EXPECT_EQ(enhance.EnhanceLevelUp(EquipType::Head, PropType::CommonMat), 2);
    EXPECT_EQ(enhance.EquipEnhanceData.at(EquipType::Head), 1);
    EXPECT_EQ(Count(PropType::Gold) + Count(PropType::CommonMat), 0);
    EXPECT_EQ(enhance.GetPower(), 1000);
    // The step saves by itself: the new level is in the file's text without a save call from the
    // test.
    EXPECT_NE(FileText().find("\"Head\":1"), std::string::npos);
}

TEST_F(UpgradeLookTest, ForgeStepsAndPower) {
    auto& forge = *Role().ForgeData;
    // The first forge step takes 1000 gold and 10 RareMat. As with enhancing, each is tried one
    // short while the other suffices.
    Give(PropType::Gold, 999);
    Give(PropType::RareMat, 10);
    EXPECT_FALSE(forge.ForgeLevelUp(EquipType::Weapon));
    EXPECT_EQ(LastTip(), "<color=#F75826>金币</color> 不足");
    Give(PropType::Gold, 1000);
    Give(PropType::RareMat, 9);
    EXPECT_FALSE(forge.ForgeLevelUp(EquipType::Weapon));
    EXPECT_EQ(LastTip(), "材料不足");
    Give(PropType::RareMat, 10);
    EXPECT_TRUE(forge.ForgeLevelUp(EquipType::Weapon));
    EXPECT_EQ(forge.EquipForgeData.at(EquipType::Weapon), 1);
    // The row of level 2 has no row after it: the step to 2 is taken, the one to 3 refused by its row.
    Give(PropType::Gold, 10000);
    Give(PropType::RareMat, 100);
    EXPECT_TRUE(forge.ForgeLevelUp(EquipType::Weapon));
    Platform::LogCapture log;
    EXPECT_FALSE(forge.ForgeLevelUp(EquipType::Weapon));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DRForgeTable"));
    // A level far beyond the table is refused like the one just past its end. The level then goes
    // back to 1 so that the power checks below work with a valid row.
    forge.EquipForgeData[EquipType::Weapon] = 100;
    EXPECT_FALSE(forge.ForgeLevelUp(EquipType::Weapon));
    forge.EquipForgeData[EquipType::Weapon] = 1;
    // Power counts only worn Inherit and Mythic items.
    auto weapon = Item(111, Q::Legend, {{P::Attack, 1}});
    Wear(weapon);
    EXPECT_EQ(forge.GetPower(Equip().EquipedData), 0);
    // The item is changed through the pointer that is also worn, so quality alone makes the
    // difference between no power and the forge row's 40 times the weight of Attack, cut down to a
    // whole number.
    weapon->Quality = Q::Inherit;
    EXPECT_EQ(forge.GetPower(Equip().EquipedData),
              static_cast<int64_t>(40.0f * GameLogic::StaticUtility::GetPropertyPowerParameter(P::Attack)));
}

TEST_F(UpgradeLookTest, EnchantFeedsChecksGoldAndRefreshesTheActivePage) {
    auto page = Page(0);
    auto mythic = InBackpack(111, Q::Mythic);
    // The feed costs 30000 gold. One short, it must leave no trace: no slot is created on the page
    // and the item stays in the backpack.
    Give(PropType::Gold, 29999);
    EXPECT_FALSE(page->UpdateEnchantingItemData(0, mythic, Curve));
    EXPECT_EQ(LastTip(), "<color=#F75826>金币</color> 不足");
    EXPECT_EQ(page->GetData(EquipType::Weapon), nullptr);
    EXPECT_EQ(Equip().BackpackItems.size(), 1u);

    Give(PropType::Gold, 1'000'000);
    SkillEvents events;
    ASSERT_TRUE(page->UpdateEnchantingItemData(0, mythic, Curve));
    // Taking the events also empties the list, so each later check sees only what happened since
    // the one before. The slot's level is 3, hence the skill level of 4.
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'+', 3001, 4}})) << "the first feed grants its skill at slot level + 1";
    EXPECT_EQ(page->GetData(EquipType::Weapon)->Level, 3);
    EXPECT_TRUE(Equip().BackpackItems.empty());
    EXPECT_EQ(Count(PropType::Gold), 1'000'000 - 30000);
    // A Legend item of another skill keeps level 3 and swaps the skill.
    page->UpdateEnchantingItemData(0, InBackpack(114, Q::Legend), Curve);
    // The old skill is taken away before the new one is granted. Both events carry level 4,
    // because the slot keeps the higher level that the Mythic item gave it.
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'-', 3001, 4}, {'+', 3002, 4}}));
    EXPECT_EQ(page->GetData(EquipType::Weapon)->Level, 3);
    EXPECT_EQ(page->GetData(EquipType::Weapon)->EquipId, 114);
    // A weapon fills only the weapon slot of the page; the ring slot still does not exist.
    EXPECT_EQ(page->GetData(EquipType::Ring), nullptr);

    // A page that is not active changes no skill and no property.
    auto other = Page(1);
    // The count is taken after the feeds of the active page, so any increase could come only from
    // the feed of page 1.
    const int refreshes = Properties().RefreshCount;
    other->UpdateEnchantingItemData(1, InBackpack(113, Q::Mythic), Curve);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(Properties().RefreshCount, refreshes);
    EXPECT_EQ(Role().IndexOfEnchantingData, 0);
    // Items outside the backpack and unknown pages are refused.
    Platform::LogCapture log;
    EXPECT_FALSE(page->UpdateEnchantingItemData(0, Item(111, Q::Mythic), Curve));
    EXPECT_FALSE(page->UpdateEnchantingItemData(5, InBackpack(111, Q::Mythic), Curve));
    // The index has to name the very page the call is made on. Here the index 0 is valid, but the
    // object is page 1, so the feed is refused although the item lies in the backpack.
    EXPECT_FALSE(other->UpdateEnchantingItemData(0, InBackpack(111, Q::Mythic), Curve));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "UpdateEnchantingItemData"));
}

TEST_F(UpgradeLookTest, EnchantPropertiesAreDrawnFromTheThreshold) {
    auto page = Page(0);
    // Enough gold for the hundreds of feeds below, so that none fails over its price.
    Give(PropType::Gold, 100'000'000);
    int firstDraw = 0;
    // The first feed creates the slot, and from then on the loop runs until the slot holds four
    // properties. The break at the end of the body stops a run that never gets there.
    for (int feed = 1; feed <= 200 && page->GetData(EquipType::Weapon) == nullptr ? true : page->GetData(EquipType::Weapon)->PropertyValues.size() < 4; ++feed) {
        // Attack is never copied, so five properties are left to fill the four places. Armor is
        // missing on purpose: the second loop needs a property the slot cannot hold yet.
        auto item = InBackpack(111, Q::Legend, {{P::Attack, 5}, {P::CD, 1.0f * feed}, {P::Critical, 2}, {P::DamageAdd, 3}, {P::Dodge, 4}, {P::HealthRate, 6}});
        auto result = page->UpdateEnchantingItemData(0, item, Curve);
        ASSERT_TRUE(result);
        if (result->Property != P::None && firstDraw == 0) firstDraw = feed;
        EXPECT_NE(result->Property, P::Attack) << "the main property is never copied";
        if (feed > 200) break;
    }
    // Most feeds draw nothing and return None. The check asks that the first draw comes no earlier
    // than feed 15, not that it comes at one exact feed.
    EXPECT_GE(firstDraw, 15);
    auto slot = page->GetData(EquipType::Weapon);
    ASSERT_EQ(slot->PropertyValues.size(), 4u);
    // A full slot adds nothing but returns a property it lacks as new.
    bool sawNew = false;
    for (int feed = 0; feed < 400 && !sawNew; ++feed) {
        // Armor is the only property of this item that can be drawn, so any draw is one the full
        // slot lacks. It comes back marked as new and the slot stays at four; putting it in is a
        // separate step, made with ReplaceProperty.
        auto result = page->UpdateEnchantingItemData(0, InBackpack(111, Q::Legend, {{P::Attack, 5}, {P::Armor, 9}}), Curve);
        if (result->Property == P::Armor) sawNew = result->IsNew;
    }
    EXPECT_TRUE(sawNew);
    EXPECT_EQ(slot->PropertyValues.size(), 4u);
    // The first argument is a position, not a property. The new entry takes the place of the old
    // one at position 1, so the order of the others is kept.
    slot->ReplaceProperty(1, P::Armor, 9);
    EXPECT_FLOAT_EQ(slot->PropertyValues.at(P::Armor), 9.0f);
    EXPECT_EQ((slot->PropertyValues.begin() + 1)->first, P::Armor);
    Platform::LogCapture log;
    // Four properties sit at positions 0 to 3, so 4 is one past the end: it is logged and nothing
    // is added.
    slot->ReplaceProperty(4, P::Health, 1);
    EXPECT_FALSE(slot->PropertyValues.contains(P::Health));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "ReplaceProperty"));
}

TEST_F(UpgradeLookTest, PageSwitchEndsInTheRefresh) {
    Give(PropType::Gold, 1'000'000);
    Page(0)->UpdateEnchantingItemData(0, InBackpack(111, Q::Mythic), Curve);
    auto second = Page(1);
    // Page 1 is fed while page 0 is active, so its skill 3002 is not granted yet. The events are
    // recorded from after this feed, which leaves only those of the switch.
    second->UpdateEnchantingItemData(1, InBackpack(112, Q::Legend), Curve);
    SkillEvents events;
    EXPECT_TRUE(Role().ChangeEnchantingData(1, second));
    // The skill of the page that is left goes first, at its level 4, then the skill of the new
    // page comes at 2. The skill data must end with the new skill alone, or the role would keep
    // the bonus of a page it no longer uses.
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'-', 3001, 4}, {'+', 3002, 2}}));
    EXPECT_EQ(GameLogic::EquipSkillData::Data, (Platform::OrderedMap<int32_t, int32_t>{{3002, 2}}));
    EXPECT_EQ(Role().EnchantingData, second);
    // An unknown index is refused even with a valid page object, and the active page stays 1.
    EXPECT_FALSE(Role().ChangeEnchantingData(5, second));
    EXPECT_EQ(Role().IndexOfEnchantingData, 1);
}

TEST_F(UpgradeLookTest, GemsSocketUpgradeAndRefuse) {
    auto& gems = *Role().GemData;
    Give(PropType::GemDebris, 49);
    EXPECT_FALSE(gems.AddGem(EquipType::Weapon, P::Attack, 0));
    EXPECT_EQ(LastTip(), "<color=#F75826>宝石碎片</color> 不足");
    // The 150 debris pay for the new gem and for its step to level 2 together, with nothing left
    // over.
    Give(PropType::GemDebris, 150);
    EXPECT_TRUE(gems.AddGem(EquipType::Weapon, P::Attack, 0));
    EXPECT_TRUE(gems.UpgradeGem(EquipType::Weapon, 0));
    EXPECT_EQ(gems.EquipGemDatas.at(EquipType::Weapon)[0]->GemLevel, 2);
    EXPECT_FLOAT_EQ(gems.EquipGemDatas.at(EquipType::Weapon)[0]->GetGemPropertyValue(), 2.0f);
    EXPECT_EQ(Count(PropType::GemDebris), 0);
    EXPECT_EQ(gems.GetGemsPower(), 2000);
    auto& gem = *gems.EquipGemDatas.at(EquipType::Weapon)[0];
    gem.GemLevel = 10;
    Give(PropType::Gold, 50000);
    // Adding to a socket that holds a gem changes the gem's property and keeps its level. At level
    // 10 this costs 50000 gold and no debris, of which there is none at this point.
    EXPECT_TRUE(gems.AddGem(EquipType::Weapon, P::CD, 0));
    EXPECT_EQ(gem.RoleProperty, P::CD);
    EXPECT_EQ(gem.GemLevel, 10);
    EXPECT_EQ(Count(PropType::Gold), 0);

    Give(PropType::GemDebris, 1'000'000);
    Give(PropType::Gold, 1'000'000);
    // Without an entry for the type there is no socket list to index. Both calls have to notice
    // that before they look for socket 0.
    gems.EquipGemDatas.erase(EquipType::Ring);
    Platform::LogCapture log;
    EXPECT_FALSE(gems.AddGem(EquipType::Ring, P::Attack, 0)) << "a type without sockets";
    EXPECT_FALSE(gems.UpgradeGem(EquipType::Ring, 0));
    EXPECT_FALSE(gems.UpgradeGem(EquipType::Weapon, 0)) << "a gem at 10";
    EXPECT_FALSE(gems.UpgradeGem(EquipType::Weapon, 1)) << "an empty socket";
    EXPECT_FALSE(gems.AddGem(EquipType::Weapon, P::Attack, 3)) << "a socket past the list";
    // Valid gem levels run from 1 to 10, so 0 and 11 are the nearest values outside. The last turn
    // leaves the gem at 11, which is what the refresh at the end of the test has to cope with.
    for (int bad : {0, 11}) {
        gem.GemLevel = bad;
        EXPECT_FALSE(gems.AddGem(EquipType::Weapon, P::Attack, 0));
        EXPECT_FALSE(gems.UpgradeGem(EquipType::Weapon, 0));
    }
    // Both currencies were set once before the refusals, so these two totals prove that not one of
    // them took a payment.
    EXPECT_EQ(Count(PropType::GemDebris), 1'000'000);
    EXPECT_EQ(Count(PropType::Gold), 1'000'000);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Ring"));
    Properties().RefreshProperty();  // a gem past its table counts nothing and breaks nothing
}

TEST_F(UpgradeLookTest, BookCostumesAndLooks) {
    EXPECT_TRUE(Role().UpdateEquipStateData(105, GameLogic::RewardType::Unlock));
    Give(PropType::Gold, 29999);
    EXPECT_FALSE(Role().UpdateEquipStateData(105, GameLogic::RewardType::Claimed));
    EXPECT_EQ(LastTip(), "<color=#F75826>金币</color> 不足");
    Give(PropType::Gold, 30000);
    // Both values are read after the unlock and before the claim, so a change could only come from
    // the claim.
    const float attack = Show(P::Attack), health = Show(P::Health);
    EXPECT_TRUE(Role().UpdateEquipStateData(105, GameLogic::RewardType::Claimed));
    // A claimed entry does not fall back to unlocked; otherwise its reward could be claimed again.
    EXPECT_FALSE(Role().UpdateEquipStateData(105, GameLogic::RewardType::Unlock));
    EXPECT_EQ(Role().GetEquipState(105), GameLogic::RewardType::Claimed);
    EXPECT_EQ(Show(P::Attack), attack) << "a ring adds nothing to the properties";
    EXPECT_EQ(Show(P::Health), health);
    EXPECT_EQ(Role().GetClothPower(), 100);

    // The call works as a switch: the first shows the costume and returns true, the same id again
    // takes it off, returns false and removes the entry for that type.
    EXPECT_TRUE(Role().UpdateClothView(105, EquipType::Ring));
    EXPECT_FALSE(Role().UpdateClothView(105, EquipType::Ring)) << "the shown costume is taken off";
    EXPECT_FALSE(Role().ClothViewData.contains(EquipType::Ring));

    using GameLogic::BodyPart;
    Give(PropType::Diamond, 199);
    EXPECT_FALSE(Role().UnlockBodyView(201));
    EXPECT_EQ(LastTip(), "道具数量不足");
    // The look costs 200 and the gold for a second one is there, so the refusal comes from owning
    // it already. The 200 left prove it was not charged twice.
    Give(PropType::Diamond, 400);
    EXPECT_TRUE(Role().UnlockBodyView(201));
    EXPECT_FALSE(Role().UnlockBodyView(201)) << "bought already";
    EXPECT_EQ(Count(PropType::Diamond), 200);
    EXPECT_EQ(Role().UnlockBodyData, (std::vector<int32_t>{201}));

    EXPECT_TRUE(Role().UpdateBodyView(BodyPart::Hair, 201));
    EXPECT_EQ(Role().GetBodyViewId(BodyPart::Hair), 201);
    EXPECT_EQ(Role().GetBodyViewId(BodyPart::Beard), 0);
    const Platform::Color red(1, 0, 0, 1);
    // Every dye counts, also one for a part without a look and one that repeats the same red.
    // These three bring the day's number down to 0, so the green one that follows is refused and
    // the hair stays red.
    EXPECT_TRUE(Role().UpdateBodyViewColor(BodyPart::Beard, red)) << "a part without a look still uses a dye";
    EXPECT_TRUE(Role().UpdateBodyViewColor(BodyPart::Hair, red));
    EXPECT_TRUE(Role().UpdateBodyViewColor(BodyPart::Hair, red));
    EXPECT_EQ(Role().ToDayDyeNumber, 0);
    EXPECT_FALSE(Role().UpdateBodyViewColor(BodyPart::Hair, Platform::Color(0, 1, 0, 1)));
    EXPECT_EQ(Role().BodyViewData.at(BodyPart::Hair).Color.r, 1.0f);
    Role().UpdateBodyView(BodyPart::Hair, 202);
    EXPECT_EQ(Role().BodyViewData.at(BodyPart::Hair).Color.g, 0.0f) << "a new look keeps the colour";
}

TEST_F(UpgradeLookTest, SuitLevelsAddAttackAndHealth) {
    const float attack = Show(P::Attack), health = Show(P::Health);
    // Level 2 of suit 7 adds 6 attack and 10 health; the values are read after a refresh of the
    // properties.
    Role().UpdateSuitLevel(7, 2);
    Properties().RefreshProperty();
    EXPECT_FLOAT_EQ(Show(P::Attack), attack + 6);
    EXPECT_FLOAT_EQ(Show(P::Health), health + 10);
}

TEST_F(UpgradeLookTest, RoleListPowerIsTheSumOfEveryPart) {
    // The records are written directly instead of through the paid upgrade calls, so the expected
    // sum depends on no price or currency.
    Role().PetData->GetPet(1001, false);
    Role().PetData->SetFollowPet(1001);
    Role().PeakDotData->PeakLevel = 3;
    Role().PeakDotData->CurResetNumber = 1;
    Role().EnhanceData->EquipEnhanceData[EquipType::Head] = 2;
    Role().EquipStateData.insert_or_assign(105, GameLogic::RewardType::Claimed);
    auto gem = std::make_shared<GameLogic::GemData::PosGemData>();
    gem->GemLevel = 4;
    Role().GemData->EquipGemDatas[EquipType::Head][0] = gem;
    // In this sum 4000 is the level 4 gem and 2000 the head at enhance level 2, both 1000 a level;
    // 3 * 2 * 100 is peak level 3 with one reset, and the 100 after the equipment is the claimed
    // costume.
    const int64_t expected = 15000 + 4000 + 3 * 2 * 100 + Equip().GetPower() + 100 + 0 + 0 + 2000;
    EXPECT_EQ(Role().GetCombatPower(), expected);
    // The role list works out the power by its own call, which must agree with the role's, or the
    // same role would show two different numbers.
    EXPECT_EQ(GameLogic::RoleItem::RolePower(Role()), expected);
    // Records out of range cost no power lookups past their lists.
    Role().IndexOfEnchantingData = 5;
    // The resize adds empty sockets behind the gem, more than the type normally has, while the
    // active page index points past the page list. Neither may change the sum, and the refresh
    // must also get through them.
    Role().GemData->EquipGemDatas[EquipType::Head].resize(7);
    EXPECT_EQ(Role().GetCombatPower(), expected);
    Properties().RefreshProperty();
}

}  // namespace
