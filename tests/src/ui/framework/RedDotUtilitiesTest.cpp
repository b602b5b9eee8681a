/*
 * Checks the functions that decide whether each red-dot unit is lit, plus the text shown for a
 * result. The calculators take no arguments: they read the current role, the config tables and the
 * stored account data, so the fixture puts these in place and tests then edit Role and call the
 * functions directly. Neither the red-dot manager nor the frame loop is involved, so a changed
 * field shows in the very next call.
 */
#include "src/ui/framework/RedDotUtilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Settings.h"
#include "src/config/ConfigSystem.h"
#include "src/data/GameData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/setting/DefaultSettingHelper.h"
#include "tests/src/config/ConfigFixtures.h"
#include "tests/src/runtime/setting/SettingFixture.h"

using namespace GameLogic;

namespace {

// Writes the rows as table bytes and lets T read them back. An empty list gives a table without
// rows, as used for the skills.
template <class T>
std::unique_ptr<T> MakeTable(const std::vector<Testing::Json>& rows) {
    ConfigReader reader(Testing::TableBytes(T::TableName, rows), Testing::FileOf(T::TableName));
    return std::make_unique<T>(reader);
}

// One item id per slot; the rows in SetUp tie each id to its EquipType.
constexpr int HeadId = 101, RingId = 102, ArmorId = 103, WeaponId = 104;

class RedDotUtilitiesTest : public SettingTest::SettingFixture {
protected:
    void SetUp() override {
        // The base set-up comes first and the base teardown last, so the setting store starts and
        // stops within the lifetime of the base fixture.
        SettingFixture::SetUp();
        using Testing::Row;
        Tables& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDREquipTable(MakeTable<DREquipTable>({
            Row("DREquipTable", {{"Id", HeadId}, {"EquipType", static_cast<int>(EquipType::Head)}}),
            Row("DREquipTable", {{"Id", RingId}, {"EquipType", static_cast<int>(EquipType::Ring)}}),
            Row("DREquipTable", {{"Id", ArmorId}, {"EquipType", static_cast<int>(EquipType::Armor)}}),
            Row("DREquipTable", {{"Id", WeaponId}, {"EquipType", static_cast<int>(EquipType::Weapon)}}),
        }));
        tables.SetDRSkillTable(MakeTable<DRSkillTable>({}));  // pets refer to skills
        // SoulStone is thereby the prop that the evolution unit looks for when pet 3 is followed.
        tables.SetDRPetTable(MakeTable<DRPetTable>({
            Row("DRPetTable", {{"Id", 3}, {"UpgradeProp", static_cast<int>(PropType::SoulStone)}}),
        }));
        // Rewards exist for levels 5 and 10 only, which gives the pass reward test a level below
        // both, at the first and at the second.
        tables.SetDRChallengeRewardTable(MakeTable<DRChallengeRewardTable>({
            Row("DRChallengeRewardTable", {{"DungeonLevel", 5}}),
            Row("DRChallengeRewardTable", {{"DungeonLevel", 10}}),
        }));
        Platform::SettingStore::Instance().Start(std::make_unique<DefaultSettingHelper>(Folder() / "Settings.dat"));
        Role = std::make_shared<RoleData>();
        // Both pointers share one object, so edits through Role are seen by the calculators at
        // once.
        PlayerData::RoleData = Role;
    }
    void TearDown() override {
        // PlayerData::RoleData is static and would otherwise keep this role alive for the next
        // test.
        PlayerData::RoleData.reset();
        Platform::SettingStore::Instance().Stop();
        SettingFixture::TearDown();
    }

    // Uses id 3, the one row in the pet table, and enters the pet as both owned and followed.
    void FollowPet(int level, int quality) {
        auto pet = std::make_shared<PetData::PetItemData>();
        pet->PetId = 3;
        pet->PetLevel = level;
        pet->PetQuality = quality;
        Role->PetData->Pets[3] = pet;
        Role->PetData->EquipPetId = 3;
    }
    // Sets id and quality but no property values; tests that compare power add the attack
    // themselves.
    static EquipData::ItemPtr Item(int equipId, EquipQuality quality) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = equipId;
        item->Quality = quality;
        return item;
    }

    std::shared_ptr<RoleData> Role;
};

TEST_F(RedDotUtilitiesTest, NoRoleInPlayLightsNothing) {
    // Clears only the static pointer. The fixture still holds its role, but the calculators must
    // not find one.
    PlayerData::RoleData.reset();
    for (auto calculator : {RedDotUtilities::HaveDailyBonus, RedDotUtilities::PassReward, RedDotUtilities::MonthReward,
                            RedDotUtilities::OfflineReward, RedDotUtilities::HavePowerUpEquip, RedDotUtilities::PetFollow,
                            RedDotUtilities::PetUpgrade, RedDotUtilities::PetEvolution, RedDotUtilities::ClothHead})
        EXPECT_EQ(calculator(), 0);
}

TEST_F(RedDotUtilitiesTest, PetUnitsOpenAtDungeonLevelTen) {
    struct Case {
        const char* Name;
        int DungeonLevel;
        int RoleLevel;
        int PetLevel;  // 0: no pet followed
        int PetQuality;
        // How many SoulStones the role owns.
        int64_t UpgradeProps;
        int Follow, Upgrade, Evolution;
    };
    // Second row traced: level 12 opens the units, a pet is followed so Follow is 0, pet level 5
    // is below role level 20 so Upgrade is 1, and with no SoulStone Evolution is 0. In the last
    // two rows dungeon level 9 keeps all three dark whatever the other data says.
    const Case cases[] = {
        {"no pet, level 12", 12, 20, 0, 1, 1, 1, 0, 0},
        {"pet of level 5, role of 20", 12, 20, 5, 1, 0, 0, 1, 0},
        {"pet at the role's level", 12, 20, 20, 1, 0, 0, 0, 0},
        {"evolution prop owned", 12, 20, 20, 1, 1, 0, 0, 1},
        {"top quality", 12, 20, 20, PetData::MaxPetQuality, 1, 0, 0, 0},
        {"dungeon level 9", 9, 20, 5, 1, 1, 0, 0, 0},
        {"dungeon level 9 without pet", 9, 20, 0, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new role for each row keeps pets and props of the previous one out, and the static
        // pointer must then be moved to it as well.
        Role = std::make_shared<RoleData>();
        PlayerData::RoleData = Role;
        Role->DungeonLevel = c.DungeonLevel;
        Role->Level = c.RoleLevel;
        Role->PropData[PropType::SoulStone] = c.UpgradeProps;
        if (c.PetLevel > 0) FollowPet(c.PetLevel, c.PetQuality);
        EXPECT_EQ(RedDotUtilities::PetFollow(), c.Follow);
        EXPECT_EQ(RedDotUtilities::PetUpgrade(), c.Upgrade);
        EXPECT_EQ(RedDotUtilities::PetEvolution(), c.Evolution);
    }
    // A followed id that is not among the owned pets lights neither upgrade nor evolution.
    Role->DungeonLevel = 12;
    Role->PetData->Pets.clear();
    Role->PetData->EquipPetId = 3;
    // Any followed id counts as having a pet here, even one that is not owned, so the hint to
    // follow one stays off.
    EXPECT_EQ(RedDotUtilities::PetFollow(), 0);
    EXPECT_EQ(RedDotUtilities::PetUpgrade(), 0);
    EXPECT_EQ(RedDotUtilities::PetEvolution(), 0);
}

TEST_F(RedDotUtilitiesTest, CostumeUnitsNeedAnUnlockedBookEntryOfTheirSlotFromLevelFifteen) {
    // The order fixes the positions in the expected vectors: 0 is head, 4 is armor.
    const std::vector<std::function<int()>> all = {RedDotUtilities::ClothHead,  RedDotUtilities::ClothShoulder,
                                                   RedDotUtilities::ClothHand,  RedDotUtilities::ClothShoes,
                                                   RedDotUtilities::ClothArmor, RedDotUtilities::ClothBelt};
    // Calls the calculators anew each time, so the same lambda shows the state after each edit.
    auto lit = [&] {
        std::vector<int> results;
        for (const auto& f : all) results.push_back(f());
        return results;
    };
    Role->EquipStateData[HeadId] = RewardType::Unlock;
    // A claimed entry no longer lights its unit, so armor stays dark until it is set to Unlock
    // below.
    Role->EquipStateData[ArmorId] = RewardType::Claimed;
    Role->EquipStateData[RingId] = RewardType::Unlock;  // no costume unit for rings
    // One level short: the head entry is already unlocked, yet nothing lights before 15.
    Role->DungeonLevel = 14;
    EXPECT_EQ(lit(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    Role->DungeonLevel = 15;
    EXPECT_EQ(lit(), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    Role->EquipStateData[HeadId] = RewardType::Claimed;
    Role->EquipStateData[ArmorId] = RewardType::Unlock;
    EXPECT_EQ(lit(), (std::vector<int>{0, 0, 0, 0, 1, 0}));
}

TEST_F(RedDotUtilitiesTest, RewardUnits) {
    // Sign-in: today's reward unclaimed within the ten days.
    EXPECT_EQ(RedDotUtilities::HaveDailyBonus(), 1);
    Role->RewardData->SignInReward = true;
    EXPECT_EQ(RedDotUtilities::HaveDailyBonus(), 0);
    Role->RewardData->SignInReward = false;
    // With day 10 reached there is nothing left to sign in for, so the unit is dark although
    // SignInReward is false.
    Role->RewardData->SignInDay = 10;
    EXPECT_EQ(RedDotUtilities::HaveDailyBonus(), 0);

    // Offline reward after more than 180 s.
    Role->OfflineTime = 180;
    EXPECT_EQ(RedDotUtilities::OfflineReward(), 0);
    Role->OfflineTime = 181;
    EXPECT_EQ(RedDotUtilities::OfflineReward(), 1);

    // Month card: days left on the account and today's reward not taken by the role.
    EXPECT_EQ(RedDotUtilities::MonthReward(), 0);
    GameData account;
    account.MonthRewardDay = 3;
    GameData::Store(account);
    EXPECT_EQ(RedDotUtilities::MonthReward(), 1);
    Role->GetMonthReward = true;
    EXPECT_EQ(RedDotUtilities::MonthReward(), 0);

    // Challenge rewards of reached levels: the free one, then the ad one from 250 videos on.
    Role->DungeonLevel = 4;
    // The lowest reward row is for level 5, so level 4 has reached none.
    EXPECT_EQ(RedDotUtilities::PassReward(), 0);
    Role->DungeonLevel = 5;
    EXPECT_EQ(RedDotUtilities::PassReward(), 1);
    // Lists the levels whose free reward was taken.
    Role->RewardData->ChallengeReward = {5};
    EXPECT_EQ(RedDotUtilities::PassReward(), 0);
    // Reaching the limit opens a second reward for level 5, so the unit lights again although the
    // free one is gone.
    Role->ADNumber = RewardData::UnlockHighChallengeRewardNeedAD;
    EXPECT_EQ(RedDotUtilities::PassReward(), 1);
    Role->RewardData->ADChallengeReward = {5};
    EXPECT_EQ(RedDotUtilities::PassReward(), 0);
    // Level 10 brings a new row, and neither list of taken rewards contains it.
    Role->DungeonLevel = 10;
    EXPECT_EQ(RedDotUtilities::PassReward(), 1);

    EXPECT_EQ(RedDotUtilities::ShopCanBuy(), 0);
}

TEST_F(RedDotUtilitiesTest, BackpackItemForAnEmptySlotLightsEquipButAWornLegendIsNeverBeaten) {
    EXPECT_EQ(RedDotUtilities::HavePowerUpEquip(), 0);
    Role->EquipData->EquipedData[EquipType::Head] = Item(HeadId, EquipQuality::Legend);
    Role->EquipData->BackpackItems.push_back(Item(HeadId, EquipQuality::Mythic));
    // Even a Mythic item in the backpack does not light the unit while the same slot holds a
    // Legend one.
    EXPECT_EQ(RedDotUtilities::HavePowerUpEquip(), 0);
    Role->EquipData->BackpackItems.push_back(Item(WeaponId, EquipQuality::Common));
    // No weapon is worn, so even a Common one without any attack is an improvement. One such item
    // is enough, whatever the head slot says.
    EXPECT_EQ(RedDotUtilities::HavePowerUpEquip(), 1);
}

TEST_F(RedDotUtilitiesTest, AWornEpicOrLowerItemIsBeatenOnlyByMorePower) {
    struct Case {
        const char* Name;
        EquipQuality WornQuality;
        float WornAttack, PackAttack;
        int Lit;
    };
    // The fourth row shows that attack alone does not decide: 20 beats 10, but the worn epic's
    // skill power is added to its side. At 100000 the backpack item wins against the epic, while a
    // worn legend with attack 0 still holds.
    const Case cases[] = {
        {"weaker worn common", EquipQuality::Common, 10.0f, 20.0f, 1},
        {"equal power", EquipQuality::Common, 20.0f, 20.0f, 0},
        {"stronger worn rare", EquipQuality::Rare, 30.0f, 20.0f, 0},
        {"worn epic, its skill power included", EquipQuality::Epic, 10.0f, 20.0f, 0},
        {"weaker worn epic", EquipQuality::Epic, 10.0f, 100000.0f, 1},
        {"weaker worn legend", EquipQuality::Legend, 0.0f, 100000.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The role is shared by all rows, so slot and backpack are emptied first; a leftover item
        // could light the unit for the wrong reason.
        Role->EquipData->EquipedData.clear();
        Role->EquipData->BackpackItems.clear();
        EquipData::ItemPtr worn = Item(HeadId, c.WornQuality);
        // Sets the value whether or not the item already has an attack entry.
        worn->PropertyValues.insert_or_assign(PropertyType::Attack, c.WornAttack);
        // The backpack item is Common in each row, so only the worn quality and the two attack
        // values vary.
        EquipData::ItemPtr pack = Item(HeadId, EquipQuality::Common);
        pack->PropertyValues.insert_or_assign(PropertyType::Attack, c.PackAttack);
        Role->EquipData->EquipedData[EquipType::Head] = worn;
        Role->EquipData->BackpackItems.push_back(pack);
        EXPECT_EQ(RedDotUtilities::HavePowerUpEquip(), c.Lit);
    }
}

// Needs neither role nor tables: the text depends on count and type alone.
TEST(RedDotResultTextTest, TextFollowsTheType) {
    // A count of 0 gives no text, even for a type that could show a number or the new mark.
    EXPECT_EQ(RedDotUtilities::GetRedDotResultText(0, RedDotType::RED_NUMBER_NEW), "");
    // For this type the new mark wins over the number, so the 3 is not shown.
    EXPECT_EQ(RedDotUtilities::GetRedDotResultText(3, RedDotType::NUMBER_NEW), "新");
    EXPECT_EQ(RedDotUtilities::GetRedDotResultText(3, RedDotType::RED_NUMBER), "3");
    // A plain red dot has no text however high the count is.
    EXPECT_EQ(RedDotUtilities::GetRedDotResultText(3, RedDotType::RED), "");
}

}  // namespace
