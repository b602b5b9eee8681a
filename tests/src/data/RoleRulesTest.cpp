// Rules of a role: prop counts, experience and levels, offline time, scores and the daily resets.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "src/data/GameData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"
#include "tests/src/data/DataFixture.h"

using namespace GameLogic;
using DataTest::FakeGame;
using Platform::LogCapture;
using Platform::LogLevel;
namespace fs = std::filesystem;

namespace {

// Collects the payloads of the pickup-tip and experience events while it lives.
struct EventLog {
    std::vector<std::string> Tips;
    std::vector<float> Exp;
    EventLog() {
        auto& bus = Platform::EventBus::Instance();
        bus.Subscribe(Constant::GameEvent::OnPickupShowTipEventId, Platform::EventKey::Tagged(this, 1),
                      [this](const std::string& text) { Tips.push_back(text); });
        bus.Subscribe(Constant::GameEvent::ExpChangeEventId, Platform::EventKey::Tagged(this, 2),
                      [this](float value) { Exp.push_back(value); });
    }
    ~EventLog() {
        auto& bus = Platform::EventBus::Instance();
        bus.Unsubscribe(Constant::GameEvent::OnPickupShowTipEventId, Platform::EventKey::Tagged(this, 1));
        bus.Unsubscribe(Constant::GameEvent::ExpChangeEventId, Platform::EventKey::Tagged(this, 2));
    }
};

size_t CountMarks(RedDotUnit unit) {
    size_t n = 0;
    for (RedDotUnit marked : RedDotMarks::Marked()) n += marked == unit;
    return n;
}

}  // namespace

class RoleRulesTest : public DataTest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        m_Role = MakeSavedRole(RoleCareer::Warrior);
        PlayerData::RoleData = m_Role;
        RedDotMarks::Clear();
    }
    RoleData& Role() { return *m_Role; }

    std::shared_ptr<RoleData> m_Role;
};

TEST_F(RoleRulesTest, PropGainsAreTiredAndMultipliedInSinglePrecision) {
    struct Case {
        int64_t Change;
        bool ShowTip;
        int32_t RewardLevel;
        float OnLineTime;
        bool DisableTired;
        float PickupNumberAdd;
        int64_t Added;
    } cases[] = {
        {100, true, 2, 0.0f, false, 0.0f, 110},
        {100, true, 0, 30000.0f, false, 0.0f, 13},
        {100, true, 2, 30000.0f, false, 0.0f, 14},
        {100, true, 2, 30000.0f, true, 0.0f, 110},
        {5, true, 0, 30000.0f, false, 0.0f, 1},           // tired to the floor of 1
        {100, false, 2, 30000.0f, false, 50.0f, 100},     // purchases and claims are neither
        {100, true, 0, 0.0f, false, 50.0f, 150},
        {-30, true, 2, 30000.0f, false, 0.0f, -30},       // payments are never changed
        {1'000'000'000'000, true, 2, 0.0f, false, 0.0f, 2147483647},  // clamped before the cut
    };
    for (const Case& c : cases) {
        Role().PropData.clear();
        Role().RewardLevel = c.RewardLevel;
        Role().OnLineTime = c.OnLineTime;
        Role().DisableTired = c.DisableTired;
        PlayerData::PropertyManager->BattleTempProperty.insert_or_assign(PropertyType::PickupNumberAdd, c.PickupNumberAdd);
        EventLog events;
        Role().UpdatePropCount(PropType::Gold, c.Change, c.ShowTip, false);
        EXPECT_EQ(Role().GetPropCount(PropType::Gold), c.Added) << "change " << c.Change << " reward " << c.RewardLevel;
        if (c.ShowTip) {
            ASSERT_EQ(events.Tips.size(), 1u);
            EXPECT_EQ(events.Tips[0], "金币 <color=white>x" + std::to_string(c.Added) + "</color>");
        } else {
            EXPECT_TRUE(events.Tips.empty());
        }
    }
}

TEST_F(RoleRulesTest, AccountPropsGoToTheAccountRecordUnchanged) {
    Role().OnLineTime = 30000.0f;
    Role().RewardLevel = 4;
    EventLog events;
    Role().UpdatePropCount(PropType::Diamond, 100, true, true);
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 100);
    EXPECT_EQ(Role().GetPropCount(PropType::Diamond), 100);
    EXPECT_FALSE(Role().PropData.contains(PropType::Diamond));
    EXPECT_TRUE(events.Tips.empty());
    // Another role sees the same account count.
    auto other = MakeSavedRole(RoleCareer::Archer);
    other->UpdatePropCount(PropType::Diamond, -40, false, true);
    EXPECT_EQ(Role().GetPropCount(PropType::Diamond), 60);
    StartStore();
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 60);
}

TEST_F(RoleRulesTest, ExperienceNeedFollowsLevelTableAndRebirths) {
    EXPECT_FLOAT_EQ(Role().GetNextExp(), 10.0f);
    Role().Level = 2;
    EXPECT_NEAR(Role().GetNextExp(), 30.314f, 0.001f);
    Role().DungeonLevel = 1;  // position 2: ExpUp 50
    EXPECT_NEAR(Role().GetNextExp(), 30.314f * 1.5f, 0.001f);
    Role().DungeonLevel = 40;  // beyond the table: its last row
    EXPECT_NEAR(Role().GetNextExp(), 30.314f * 1.5f, 0.001f);
    Role().DungeonLevel = 0;
    Role().PeakDotData->CurResetNumber = 1;
    EXPECT_NEAR(Role().GetNextExp(), 30.314f * 2.2f, 0.001f);

    // A level no rule makes (a hand-edited file) has no need: the gain stops with an error
    // instead of levelling for ever.
    Role().Level = 0;
    LogCapture log;
    EXPECT_FALSE(Role().AddExp(5.0f, false));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not positive"));
    EXPECT_EQ(Role().Level, 0);
}

TEST_F(RoleRulesTest, ExperienceRaisesLevels) {
    EventLog events;
    EXPECT_TRUE(Role().AddExp(25.0f, false));
    EXPECT_EQ(Role().Level, 2);
    EXPECT_FLOAT_EQ(Role().RoleEXP, 15.0f);
    ASSERT_EQ(events.Exp.size(), 1u);
    EXPECT_NEAR(events.Exp[0], 15.0f / 30.314f, 1e-4f);
    EXPECT_EQ(CountMarks(RedDotUnit::SKILL), 1u);
    EXPECT_EQ(PlayerData::PropertyManager->RefreshCount, 1);

    // Not enough for the next level: no level, still an event and a save.
    EXPECT_FALSE(Role().AddExp(10.0f, false));
    EXPECT_FLOAT_EQ(Role().RoleEXP, 25.0f);

    // EXPLevel 3 multiplies by 1.3; a tired gain of 5 becomes 1 first; offline gains are not tired.
    Role().RoleEXP = 0.0f;
    Role().EXPLevel = 3;
    Role().OnLineTime = 30000.0f;
    Role().AddExp(5.0f, false);
    EXPECT_FLOAT_EQ(Role().RoleEXP, 1.3f);
    Role().AddExp(5.0f, true);
    EXPECT_FLOAT_EQ(Role().RoleEXP, 1.3f + 6.5f);
}

TEST_F(RoleRulesTest, ExperienceAtTheLevelCapRaisesPeakLevels) {
    Role().Level = 50;
    const float need = Role().GetNextExp();
    EXPECT_TRUE(Role().AddExp(need * 3.0f + 1.0f, false));
    EXPECT_EQ(Role().Level, 50);
    EXPECT_EQ(Role().PeakDotData->PeakLevel, 4);
    EXPECT_EQ(CountMarks(RedDotUnit::PEAK), 3u);
    EXPECT_EQ(CountMarks(RedDotUnit::SKILL), 0u);

    // Beyond the top peak level the gain is lost, however large.
    Role().PeakDotData->PeakLevel = 1999;
    Role().RoleEXP = 0.0f;
    EXPECT_TRUE(Role().AddExp(1.0e30f, false));
    EXPECT_EQ(Role().PeakDotData->PeakLevel, 2000);
    EXPECT_LT(Role().RoleEXP, need);

    EventLog events;
    EXPECT_FALSE(Role().AddExp(100.0f, false));
    EXPECT_TRUE(events.Exp.empty());
}

TEST_F(RoleRulesTest, LevelTexts) {
    Role().Level = 49;
    EXPECT_EQ(Role().GetLevel(), "49 级");
    EXPECT_EQ(Role().GetExpProgress(0.4948f), "49.5%");
    Role().Level = 50;
    EXPECT_EQ(Role().GetLevel(), "至尊 <color=#FF5500>1转</color> 1 级");
    Role().PeakDotData->CurResetNumber = 2;
    Role().PeakDotData->PeakLevel = 77;
    EXPECT_EQ(Role().GetExpProgress(0.5f), "<color=#4AACF7>至尊 <color=#FF5500>3转</color> 77</color> 50.0%");
}

TEST_F(RoleRulesTest, OfflineTimeIsCappedAndNeverNegative) {
    const auto login = Platform::DateTime::FromParts(2026, 12, 1, 8, 0, 0, 0, Platform::DateTimeKind::Local);
    Role().LastLoginTime = RoleData::LoginTimeToText(login);
    Role().OfflineTimeLimite = 7200;
    Role().RecordOfflineTime(login.AddHours(10), false);
    EXPECT_EQ(Role().OfflineTime, 7200);
    EXPECT_EQ(Role().LastLoginTime, "2026-12-01 18:00:00");

    Role().OfflineTime = 100;
    LogCapture log;
    Role().RecordOfflineTime(login, false);  // the clock went back ten hours
    EXPECT_EQ(Role().OfflineTime, 100);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ran backwards"));
    EXPECT_EQ(Role().LastLoginTime, "2026-12-01 08:00:00");

    // An empty login time takes the settings' last check time.
    Role().LastLoginTime.clear();
    Store().SetString(Constant::Play::LastLoginTime, "2026-12-01 07:59:00");
    Role().RecordOfflineTime(login, false);
    EXPECT_EQ(Role().OfflineTime, 160);

    Role().RecordOfflineTime(login, true);
    EXPECT_EQ(Role().OfflineTime, 0);
}

TEST_F(RoleRulesTest, OfflineTimeFromTheDeviceClockGrowsCappedAndNeverBackwards) {
    const auto login = Platform::DateTime::FromParts(2026, 12, 1, 8, 0, 0, 0, Platform::DateTimeKind::Local);
    Role().LastLoginTime = RoleData::LoginTimeToText(login);
    Role().OfflineTimeLimite = 7200;
    Role().RecordOfflineTime(login.AddSeconds(75), false, false);
    EXPECT_EQ(Role().OfflineTime, 75);
    EXPECT_EQ(Role().LastLoginTime, "2026-12-01 08:01:15");
    // The clock set back ten hours: nothing counted, and the last login stays, so setting it right
    // again earns nothing either.
    LogCapture log;
    Role().RecordOfflineTime(login.AddHours(-10), false, false);
    EXPECT_EQ(Role().OfflineTime, 75);
    EXPECT_EQ(Role().LastLoginTime, "2026-12-01 08:01:15");
    Role().RecordOfflineTime(login.AddSeconds(100), false, false);
    EXPECT_EQ(Role().OfflineTime, 100);
    // Set forward a week: the cap.
    Role().RecordOfflineTime(login.AddHours(24 * 7), false, false);
    EXPECT_EQ(Role().OfflineTime, 7200);
}

TEST_F(RoleRulesTest, DungeonScoresAndFastClears) {
    WriteRewardAsset({3, 5});
    Role().UpdateBeseDungeonScore(5, 45);
    EXPECT_EQ(Role().DungeonLevel, 5);
    EXPECT_EQ(Role().DungeonBestPassTime, 45);
    EXPECT_EQ(Role().GetDungeonRewardType(5), RewardType::Unlock);
    EXPECT_EQ(Role().OfflineTimeLimite, 7200);
    EXPECT_EQ(CountMarks(RedDotUnit::PASSBONUS), 1u);
    Role().UpdateDungeonRewardType(5, RewardType::Claimed);
    Role().UpdateBeseDungeonScore(5, 40);
    EXPECT_EQ(Role().DungeonBestPassTime, 40);
    EXPECT_EQ(Role().GetDungeonRewardType(5), RewardType::Claimed);
    Role().UpdateBeseDungeonScore(4, 30);  // a lower replay records no time
    EXPECT_EQ(Role().DungeonBestPassTime, 40);
    EXPECT_EQ(Role().GetDungeonRewardType(4), RewardType::Unlock);
    EXPECT_EQ(Role().OfflineTimeLimite, 7200);
    Role().UpdateBeseDungeonScore(6, 61);
    EXPECT_EQ(Role().GetDungeonRewardType(6), RewardType::Lock);

    // First clear of level 10 grants pet 1001, and 1005 because another saved role owns it.
    SettingExtension::GetRolesData(Store());
    auto other = MakeSavedRole(RoleCareer::Archer);
    other->PetData->GetPet(1005, false);
    ASSERT_TRUE(other->ResaveData(true, false));
    Role().UpdateBeseDungeonScore(10, 100);
    EXPECT_TRUE(Role().PetData->HasPet(1001));
    EXPECT_TRUE(Role().PetData->HasPet(1005));

    Role().UpdateBossDungeonScore(3, 50);
    Role().UpdateBossDungeonScore(3, 20);
    EXPECT_EQ(Role().BossLevel, 3);
    EXPECT_EQ(Role().BossBestPassTime, 20);
    EXPECT_EQ(Role().BossRewardData.at(3), RewardType::Unlock);

    // Values the screens never pass are refused with an error.
    LogCapture log;
    Role().UpdateBeseDungeonScore(0, 10);
    Role().UpdateLastPlayerDungeonLevel(-1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(Role().LastSelectDungeonLevel, 1);

    StartStore();
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0]->DungeonLevel, 10);
    EXPECT_EQ(roles[0]->BossBestPassTime, 20);
}

TEST_F(RoleRulesTest, AClearThatRaisesTheNeedKeepsTheShareOfTheLevelGathered) {
    // The battle's bar shows the last gain's share; after the clear raises the highest level the
    // town's bar reads experience / need afresh. It must not show less, and the experience must
    // stay below the need.
    struct Case {
        int32_t level;
        float gathered;  // share of the level before the clear
        int32_t highest;
        int32_t cleared;
        float needGrowth;  // need after / need before
    };
    const Case cases[] = {
        {2, 0.920f, 0, 1, 1.5f},   // ExpUp 0 -> 50
        {7, 0.998f, 0, 1, 1.5f},   // nearly a level
        {30, 0.126f, 0, 5, 1.5f},  // beyond the table: its last row
        {2, 0.4f, 1, 1, 1.0f},     // a replay raises nothing
        {2, 0.4f, 1, 3, 1.0f},     // a new highest level whose need is the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " share " << c.gathered << " clear " << c.cleared);
        Role().DungeonLevel = c.highest;
        Role().Level = c.level;
        Role().RoleEXP = 0.0f;
        const float needBefore = Role().GetNextExp();
        EventLog events;
        Role().AddExp(c.gathered * needBefore, false);
        ASSERT_EQ(Role().Level, c.level);
        ASSERT_EQ(events.Exp.size(), 1u);
        const float battleBar = events.Exp.back();
        const float expBefore = Role().RoleEXP;

        Role().UpdateBeseDungeonScore(c.cleared, 100);
        const float townBar = Role().RoleEXP / Role().GetNextExp();
        EXPECT_NEAR(Role().GetNextExp() / needBefore, c.needGrowth, 1e-5f);
        EXPECT_GE(townBar, battleBar);
        EXPECT_NEAR(townBar, battleBar, 1e-6f);
        EXPECT_LT(Role().RoleEXP, Role().GetNextExp());
        EXPECT_EQ(Role().GetExpProgress(townBar), Role().GetExpProgress(battleBar));
        if (c.needGrowth == 1.0f) EXPECT_EQ(Role().RoleEXP, expBefore);
    }
}

TEST_F(RoleRulesTest, KillCountStopsAtFive) {
    for (int expected = 1; expected <= 5; ++expected) EXPECT_EQ(Role().AddKillEnemyNumber(), expected);
    EXPECT_EQ(Role().AddKillEnemyNumber(), 5);
}

TEST_F(RoleRulesTest, DailyResetOfARoleIsWrittenEvenDuringABattle) {
    Role().TodayGameEffectNumber = 3.0f;
    Role().ToDayDyeNumber = 0;
    Role().GetMonthReward = true;
    Role().OnLineTime = 5000.0f;
    Role().ShopData->ItemBuyData.insert_or_assign(1000, 4);
    Role().ShopData->ItemADDatas.insert_or_assign(1000, 9);
    Role().RewardData->SignInDay = 3;
    Role().RewardData->SignInReward = true;
    FakeGame game;
    IGame::Instance = &game;
    LogCapture log;
    Role().DailyReset();
    IGame::Instance = nullptr;
    EXPECT_TRUE(log.Contains(LogLevel::Info, "角色-1，每日刷新"));
    EXPECT_EQ(Role().RewardData->SignInDay, 4);
    EXPECT_FALSE(Role().RewardData->SignInReward);
    EXPECT_EQ(CountMarks(RedDotUnit::DAILYBONUS), 1u);

    StartStore();
    auto roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 1u);
    const RoleData& back = *roles[0];
    EXPECT_EQ(back.TodayGameEffectNumber, 0.0f);
    EXPECT_EQ(back.ToDayDyeNumber, 3);
    EXPECT_FALSE(back.GetMonthReward);
    EXPECT_EQ(back.OnLineTime, 0.0f);
    EXPECT_TRUE(back.ShopData->ItemBuyData.empty());
    EXPECT_TRUE(back.ShopData->ItemADDatas.empty()) << "a video reward grows within a day only";

    // An unclaimed sign-in day waits; the run ends after day 9.
    back.RewardData->DailyReset();
    EXPECT_EQ(back.RewardData->SignInDay, 4);
    back.RewardData->SignInDay = 9;
    back.RewardData->SignInReward = true;
    back.RewardData->DailyReset();
    EXPECT_EQ(back.RewardData->SignInDay, 9);
}

TEST_F(RoleRulesTest, DailyResetOfTheAccount) {
    GameData::AddMonthRewardDay(2);
    GameData::GetMonthReward();
    GameData::UpdateBuyDiamondNumber();
    EXPECT_EQ(CountMarks(RedDotUnit::MONTHBONUS), 1u);
    LogCapture log;
    GameData::DailyReset(0);
    EXPECT_EQ(GameData::GetMonthRewardDay(), 2);
    EXPECT_TRUE(GameData::GetDiamondMonthReward());
    EXPECT_EQ(GameData::GetTodayBuyDiamonNumber(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "游戏数据每日重置,天数：0"));

    GameData::UpdateBuyDiamondNumber();
    GameData::DailyReset(3);
    EXPECT_EQ(GameData::GetMonthRewardDay(), 0);
    EXPECT_FALSE(GameData::GetDiamondMonthReward());
    EXPECT_EQ(GameData::GetTodayBuyDiamonNumber(), 0);
    StartStore();
    EXPECT_EQ(GameData::GetMonthRewardDay(), 0);

    // A stored record that cannot be read is left as it is by the changing operations.
    Store().SetString("GameData_Key", R"({"ADNumber":"many"})");
    GameData::AddADNumber();
    EXPECT_EQ(Store().GetString("GameData_Key"), R"({"ADNumber":"many"})");
}
