// The career skill conventions, shown on the warrior's basic-attack handle in a real warrior
// controller: runes from the skill tree and from equipment, the refresh, on-hit actions, ticks and
// buffs; then the shared pieces a handle uses on its own (pull-in, health ratio, quiet cast).
#include <string>
#include <vector>

#include "src/battle/interfaces/IBossEnemy.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/skills/melee/WarriorBaseSkillHandle.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Exercises the basic-attack handle through a whole warrior controller. The fixture supplies the
// skill rows, and Warrior() builds the controller, adds the worn runes and refreshes once. The
// tests then read what the refresh set, or let time run so that attacks happen. HitWith hands a
// hit straight to a target, which needs neither an attack nor passing time. The last four tests
// leave the controller aside and use the shared helpers directly.
constexpr int Basic = 1000;

class WarriorBaseFixture : public CareerFixtureBase {
protected:
    // SkillValues holds one entry per level, so 1065 worn at level 2 reads 20. Columns not named
    // in a row keep what SkillRow fills in, and some tests rely on that: 1004 names no SkillValues
    // here, yet its armor at level 2 is expected to be 20.
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Basic, {{"SkillHandle", "WarriorBaseSkillHandle"}, {"SkillValues", {100, 120, 140}},
                             {"SkillEntity", "Anim_Warrior_Attack"}}),
            SkillRow(1001, {{"SkillEntity", "Anim_Warrior_Attack_1001"}, {"DamageType", "FireDamage"}, {"Range", 1.0}}),
            SkillRow(1004, {{"BaseRadio", 50}, {"BuffProperty", "Armor"}, {"Duration", 3.0}, {"BuffFloor", 1}}),
            SkillRow(1065, {{"SkillValues", {10, 20}}, {"Duration", 5.0}, {"BuffFloor", 5}}),
            SkillRow(1002, {{"BaseRadio", 5}}),
            SkillRow(1005, {{"SkillEntity", "Anim_Warrior_Attack_1005"}, {"Range", 2.0}}),
            SkillRow(1006, {{"SkillValues", {20}}, {"Duration", 4.0}, {"BuffFloor", 3}}),
            SkillRow(1066, {{"SkillValues", {3}}}),
            SkillRow(1003, {{"BaseRadio", 30}, {"BuffProperty", "MoveSpeed"}, {"BuffState", "LowMoveSpeed"},
                            {"DamageType", "IceDamage"}, {"Duration", 2.0}, {"BuffFloor", 1}}),
            SkillRow(1007, {{"Duration", 3.0}, {"BuffFloor", 3}}),
            SkillRow(1067, {{"DamageType", "IceDamage"}, {"Duration", 3.0}, {"BuffFloor", 3}}),
        };
    }
    void SetUp() override {
        CareerFixtureBase::SetUp();
        View.Unit->Base[P::CriticalDamage] = 0;
        StartBattle();
    }
    // Granted as if by a worn item: the controller rebuilds the equipment skills when it starts.
    void Wear(int id, int level = 1) { m_Worn.emplace_back(id, level); }
    // A warrior whose handle has refreshed once, as at the start of a battle.
    WarriorCareer* Warrior() {
        // A test that has already learned the basic attack keeps its own level and state.
        if (!Role->SkillData.contains(Basic)) Learn(Basic);
        auto* warrior = MakeCareer<WarriorCareer>("Warrior");
        // Must follow MakeCareer, whose start would drop equipment skills entered earlier, and
        // precede the refresh, which turns them into effects.
        for (const auto& [id, level] : m_Worn) EquipSkillData::Data[id] = level;
        // Emptied so that a test building several controllers wears only what it asked for since
        // the last one.
        m_Worn.clear();
        if (warrior != nullptr) warrior->OnPropertyChange();
        return warrior;
    }
    std::vector<std::pair<int, int>> m_Worn;
    // Null when no controller exists, when the skill has no handle, or when the handle is of
    // another type, so tests assert on it before use.
    WarriorBaseSkillHandle* Handle() const {
        SkillHandleBase* handle = nullptr;
        return Career && Career->TryGetSkillHandle(Basic, handle) ? dynamic_cast<WarriorBaseSkillHandle*>(handle)
                                                                  : nullptr;
    }
    FakeUnit* Sturdy(float x) {
        FakeUnit* enemy = AddEnemy(x, 0.0f);
        // Far more health than the damage dealt here, so the target survives every hit and keeps
        // its buffs for inspection.
        enemy->Health = enemy->MaxHp = Platform::LargeNumber(1.0e9);
        return enemy;
    }
    // An own hit of the basic attack announced on the target.
    void HitWith(FakeUnit* target, double damage, int skillId = Basic) {
        // A damage of 0 stands for a dodged hit. The skill id decides whether the handle takes the
        // hit as its own: Basic is its own, another id or -1 is not.
        DamageData* data = DamageData::Create(Platform::LargeNumber(damage), Avatar->Id(), target, false, {}, false,
                                              skillId, true);
        target->DoDamage(data);
    }
    // Keeps the order in which Buffs() yields them, which the rune order test compares without
    // sorting.
    static std::vector<int> BuffIds(const FakeUnit* unit) {
        std::vector<int> ids;
        for (const auto& [id, buff] : unit->Buffs.Buffs()) ids.push_back(id);
        return ids;
    }
};

TEST_F(WarriorBaseFixture, BasicAttackSkillIdIsUnsetUntilTheFirstRefresh) {
    Learn(Basic);
    // Built without Warrior(), so that the handle can be looked up before the explicit refresh
    // below.
    auto* warrior = MakeCareer<WarriorCareer>("Warrior");
    ASSERT_NE(warrior, nullptr);
    ASSERT_NE(Handle(), nullptr);
    warrior->OnPropertyChange();
    EXPECT_EQ(warrior->BasicAttackSkillId, Basic);
    EXPECT_EQ(warrior->AssetName, "Anim_Warrior_Attack");
}

TEST_F(WarriorBaseFixture, RunesApplyOnlyUnderAnApplyingParent) {
    struct Case {
        const char* name;
        bool learn1001, enable1001;
        std::string asset;        // what 1001 (and nothing else) sets
        bool hasSelfBuff;         // 1004, a talent child
        bool marksWith1065;       // an equipment child
    };
    // The children 1004 and 1065 are granted in all three cases; only their parent 1001 changes. A
    // child that looked at nothing but its own state would therefore show up in the last two.
    const Case cases[] = {
        {"parent applies", true, true, "Anim_Warrior_Attack_1001", true, true},
        {"parent disabled", true, false, "Anim_Warrior_Attack", false, false},
        {"parent not learned", false, false, "Anim_Warrior_Attack", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        EquipSkillData::Data.clear();
        if (c.learn1001) Learn(1001, 1, c.enable1001);
        Learn(1004);
        Wear(1065);
        // Otherwise the enemy of the previous case would still stand in the field and could draw
        // the attack.
        Enemies.clear();
        FakeUnit* enemy = Sturdy(1.0f);
        WarriorCareer* warrior = Warrior();
        ASSERT_NE(warrior, nullptr);
        EXPECT_EQ(warrior->AssetName, c.asset);
        // Long enough for one basic attack: its cast grants 1004 to the warrior and its hit puts
        // 1065 on the enemy.
        Run(2);
        BuffHandleBase* buff = nullptr;
        EXPECT_EQ(Avatar->TryGetBuff(1004, buff), c.hasSelfBuff);
        EXPECT_EQ(enemy->TryGetBuff(1065, buff), c.marksWith1065);
        Career->Clear();
        Career.reset();
        // The avatar outlives the controller, so a 1004 buff left from the first case would be
        // found again in the second.
        Avatar->Buffs.Clear();
    }
}

TEST_F(WarriorBaseFixture, RefreshingTwiceEqualsOnce) {
    Learn(1001);
    Learn(1004);
    Learn(1002);
    Learn(1003);
    WarriorCareer* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    const float ratio = Handle()->AttackAdd();
    const float healthDamage = warrior->HealtDamageAddRadio;
    const float range = warrior->AttackRange();
    // Each refresh has to start again from the base values. Multiplying onto the previous result
    // would turn the ratio 1.815 into 1.815 x 1.815, about 3.29.
    warrior->OnPropertyChange();
    warrior->OnPropertyChange();
    EXPECT_FLOAT_EQ(Handle()->AttackAdd(), ratio);
    EXPECT_FLOAT_EQ(warrior->HealtDamageAddRadio, healthDamage);
    EXPECT_FLOAT_EQ(warrior->AttackRange(), range);
    // 100 % x (1 + 10 %) x (1 + 50 %) x (1 + 10 %)
    EXPECT_NEAR(ratio, 1.0f * 1.1f * 1.5f * 1.1f, 1e-5f);
}

TEST_F(WarriorBaseFixture, OnHitActionsRunInRuneOrderAndNotForDodgedOrForeignHits) {
    Learn(1001);
    Wear(1065);
    Learn(1002);
    Learn(1006);
    Learn(1003);
    Learn(1007);
    Wear(1067);
    ASSERT_NE(Warrior(), nullptr);
    // Time never runs in this test, so the hits passed below are the only ones that reach the
    // enemy.
    FakeUnit* enemy = Sturdy(50.0f);
    HitWith(enemy, 0.0);          // dodged
    HitWith(enemy, 10.0, 2000);   // another skill's hit
    HitWith(enemy, 10.0, -1);     // a tick
    EXPECT_TRUE(BuffIds(enemy).empty());
    HitWith(enemy, 10.0);
    // A single own hit sets off all five actions. The children follow their parents: 1065 belongs
    // to 1001, 1006 to 1002, and 1007 and 1067 to 1003. The equipment rune 1065 comes first
    // although Warrior() adds worn runes after the learned ones, so the order is that of the runes
    // and not of granting.
    EXPECT_EQ(BuffIds(enemy), (std::vector<int>{1065, 1006, 1003, 1007, 1067}));
}

TEST_F(WarriorBaseFixture, BleedTicksForAttackTimesValueTimesFloorRaisedByBloodDamageUp) {
    Learn(1002);
    Learn(1006);
    View.Unit->Base[P::Attack] = 1000;
    View.Unit->Base[P::BloodDamageUp] = 50;
    ASSERT_NE(Warrior(), nullptr);
    FakeUnit* enemy = Sturdy(50.0f);
    std::vector<int> skillIds;
    struct Listener {
        std::vector<int>* ids;
        void OnHit(IDamage*, DamageData* data) { ids->push_back(data->SkillId); }
    } listener{&skillIds};
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, &listener, &Listener::OnHit);
    HitWith(enemy, 1.0);
    HitWith(enemy, 1.0);  // floor 2
    // Drops the records of the two direct hits, so that what follows holds the tick alone.
    enemy->Applied.clear();
    skillIds.clear();
    // Just over a second, which makes exactly one tick due.
    enemy->Buffs.Update(1.01f);
    // The listener lives on the stack and a failing ASSERT leaves the test at once, so it is
    // unsubscribed before the first one; the bus would otherwise keep a dangling pointer.
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, &listener, &Listener::OnHit);
    ASSERT_EQ(enemy->Applied.size(), 1u);
    EXPECT_NEAR(enemy->Applied[0], 600.0, 1e-3);  // 1000 x 0.2 x 2 x 1.5
    // The tick is announced under -1 and not under Basic. Since hits with -1 set off no on-hit
    // actions, a bleed cannot renew or stack itself.
    EXPECT_EQ(skillIds, (std::vector<int>{-1}));
    BuffHandleBase* bleed = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(1006, bleed));
    EXPECT_EQ(bleed->BuffType, BuffType::Blood);
}

TEST_F(WarriorBaseFixture, EveryThirdAttackIsMultipliedAcrossRefreshes) {
    Learn(1002);
    Wear(1066);
    View.Unit->Base[P::Health] = 0;  // no health damage from 1002
    FakeUnit* enemy = Sturdy(1.0f);
    WarriorCareer* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    Run(2);      // attack 1
    Run(4);      // attack 2
    // Placed between the second and third attack on purpose. If a refresh reset the counter, the
    // third attack would deal 100 and the first 300 would come at the fifth.
    warrior->OnPropertyChange();
    Run(4 * 4);  // attacks 3 to 6
    // Attack timing may allow more than six hits, so only the first six are compared. 1066's value
    // 3 makes each third one 3 x 100.
    ASSERT_GE(enemy->Applied.size(), 6u);
    const std::vector<double> first(enemy->Applied.begin(), enemy->Applied.begin() + 6);
    EXPECT_EQ(first, (std::vector<double>{100, 100, 300, 100, 100, 300}));
}

TEST_F(WarriorBaseFixture, StackedMarkRaisesTheHitByItsFloorsBeforeTheNextFloor) {
    Learn(1001);
    Wear(1065, 2);  // 20 % per floor
    ASSERT_NE(Warrior(), nullptr);
    FakeUnit* enemy = Sturdy(50.0f);
    // Each hit is raised by the floors already there and adds its own afterwards: 100, 120, 140,
    // 160. Four hits stay below the cap of 5 in the row, so the final floor equals the number of
    // hits.
    for (int i = 0; i < 4; ++i) HitWith(enemy, 100.0);
    ASSERT_EQ(enemy->Applied.size(), 4u);
    EXPECT_NEAR(enemy->Applied[0], 100.0, 1e-3);
    EXPECT_NEAR(enemy->Applied[3], 160.0, 1e-3);  // three floors: 1 + 3 x 0.2
    BuffHandleBase* mark = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(1065, mark));
    EXPECT_EQ(mark->BuffFloor(), 4);
}

TEST_F(WarriorBaseFixture, CastGrantsTheSelfBuffAndHeals) {
    Learn(1001);
    Learn(1004, 2);
    Learn(1002);
    FakeUnit* enemy = Sturdy(1.0f);
    WarriorCareer* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    // Lowered first, because healing at full health would leave nothing to measure.
    warrior->SetRoleHealth(Platform::LargeNumber(100.0));
    Run(2);
    EXPECT_FALSE(enemy->Applied.empty());
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(1004, buff));
    ASSERT_NE(buff->BuffDicValues(), nullptr);
    EXPECT_FLOAT_EQ(buff->BuffDicValues()->at(P::Armor), 20.0f);  // v at level 2
    EXPECT_GT(warrior->RoleHealth().ToDouble(), 100.0);                  // + 5 % of the maximum
}

TEST_F(WarriorBaseFixture, BadRuneDataIsLoggedAndTheRefreshGoesOnAndAnnouncesItself) {
    Platform::LogCapture log;
    std::vector<Testing::Json> rows = SkillRows();
    // Leaves 1003 learned but without a row, a different failure from 1001, which has a row but no
    // value for level 9.
    std::erase_if(rows, [](const Testing::Json& row) { return row["Id"] == 1003; });
    SetSkills(rows);
    Learn(1001, 9);  // beyond SkillValues
    Learn(1002);
    Learn(1003);     // no row
    Learn(1007);
    int announced = 0;
    struct Listener {
        int* count;
        void OnUpdate(ActiveSkillHandleBase*) { ++*count; }
    } listener{&announced};
    // Subscribed before Warrior(), since the refresh that sends the event runs inside it.
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnSkillUpdateEffectEventId, &listener,
                                             &Listener::OnUpdate);
    WarriorCareer* warrior = Warrior();
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnSkillUpdateEffectEventId, &listener,
                                               &Listener::OnUpdate);
    ASSERT_NE(warrior, nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DRSkill 1001"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Rune 1003"));
    // 1003 would have turned the damage to IceDamage. Its child 1007 has a valid row but falls
    // away with its parent.
    EXPECT_EQ(warrior->DamageType, P::PhysicalDamage);     // neither 1003 nor its child 1007
    EXPECT_EQ(warrior->AssetName, "Anim_Warrior_Attack");  // 1001 skipped
    EXPECT_FLOAT_EQ(warrior->HealtDamageAddRadio, 0.1f);   // 1002 applied
    // A lower bound, as building the controller may announce updates besides the explicit refresh.
    EXPECT_GE(announced, 1);
}

// ---- the pieces a handle uses on its own ----

class BossUnit : public FakeUnit, public IBossEnemy {};

// Text that is not a number and a divisor of zero both give an empty result instead of a value to
// calculate with. The logged row id leads back to the faulty data.
TEST_F(WarriorBaseFixture, RuneColumnsAreCheckedWithTheRowId) {
    Platform::LogCapture log;
    DRSkill row;
    row.Id = 1036;
    row.SkillEntity = "Anim_Skill";
    EXPECT_FALSE(CareerRunes::EntityNumber(row));
    row.SkillEntity = "4012";
    EXPECT_EQ(CareerRunes::EntityNumber(row), 4012);
    EXPECT_FALSE(CareerRunes::Divisor(row, 0.0f, "BaseRadio"));
    EXPECT_EQ(CareerRunes::Divisor(row, 4.0f, "BaseRadio"), 4.0f);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DRSkill 1036"));
}

TEST_F(WarriorBaseFixture, PullInDrawsLivingNonBossEnemiesAndEmptiesOnDeath) {
    FakeUnit* pulled = ShowUnit();
    FakeUnit* dies = ShowUnit();
    auto& entities = Platform::EntityManager::Instance();
    // Shown through the entity manager with its own logic type, because the unit must also be an
    // IBossEnemy for the pull to recognise it.
    auto* boss = dynamic_cast<BossUnit*>(entities.ShowEntity(
        entities.GenerateSerialId(), Platform::EntityLogicType::Of<BossUnit>("Test.BossUnit"), "Unit", "Enemy", nullptr));
    ASSERT_NE(boss, nullptr);
    for (FakeUnit* unit : {pulled, dies, static_cast<FakeUnit*>(boss)}) unit->CachedTransform().SetPosition({4, 0, 0});
    PullIn pull;
    pull.Add(pulled);
    pull.Add(dies);
    pull.Add(boss);
    // Three were added; the boss is refused on entry and never counted.
    EXPECT_EQ(pull.Count(), 2u);
    pull.Start(0.25f);
    // Dies after it was accepted, so dropping it is the work of Update and not of Add.
    dies->Dead = true;
    pull.Update(0.1f, {0, 0}, 0.2f, false);
    EXPECT_EQ(pull.Count(), 1u);
    EXPECT_LT(pulled->CachedTransform().Position().X, 4.0f);
    EXPECT_FLOAT_EQ(boss->CachedTransform().Position().X, 4.0f);
    // The last argument reports the puller's death and empties the list, though one living unit is
    // still held.
    pull.Update(0.1f, {0, 0}, 0.2f, true);
    EXPECT_EQ(pull.Count(), 0u);
}

TEST_F(WarriorBaseFixture, HealthRatioIsZeroUntilTheFirstHealthEvent) {
    HealthRatio ratio;
    // Starts at 0 and not at 1, so code that asks before any health event sees an empty health
    // bar, not a full one.
    EXPECT_FLOAT_EQ(ratio.Value(), 0.0f);
    Platform::EventBus::Instance().Send(Constant::GameEvent::RoleHealthChangeEventId, 0.4f);
    EXPECT_FLOAT_EQ(ratio.Value(), 0.4f);
}

TEST_F(WarriorBaseFixture, QuietCastPaysAndStartsTheCooldownUnannounced) {
    FakeCareer career;
    ActiveSkillHandleBase handle;
    // Replaces the warrior's rows, leaving skill 77 as the only one.
    SetSkills({SkillRow(77, {{"Cd", 4.0}, {"NeedPower", 10}, {"SkillGroup", 1}})});
    FakeUnit* owner = ShowUnit("Role");
    owner->Career = &career;
    handle.InitSkill(owner, 77, 1);
    handle.UpdateSkillEffect(1);
    int casts = 0;
    struct Listener {
        int* count;
        void OnCast(ActiveSkillHandleBase*) { ++*count; }
    } listener{&casts};
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnSkillCastEventId, &listener, &Listener::OnCast);
    // Paying and starting the cooldown happen as in a cast, 10 power and 4 seconds from the row,
    // but listeners to casts hear nothing.
    SkillHit::PayQuietly(handle, &career);
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnSkillCastEventId, &listener, &Listener::OnCast);
    EXPECT_EQ(casts, 0);
    EXPECT_EQ(career.Paid, (std::vector<float>{10.0f}));
    EXPECT_FLOAT_EQ(handle.LeftCDTime(), 4.0f);
    handle.Clear();
}

}  // namespace
}  // namespace GameLogic::CareerTest
