// The ranged skill frame on a small handle: the rune tree and its data errors, the refresh order,
// the on-hit filters, the life of a timed routine, the cast range, the volley shapes and the
// per-entity tables.
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "src/skills/ranged/RangedSkill.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::RangedTest {
namespace {

constexpr int ProbeId = 7900;

// Runes: 7901 (talent) [7902 (E)], 7903 (talent), 7904 (E, replaces 7901's action), 7905 (talent,
// sets the hit id); 7906 (talent) adds an action under 7903's id.
class FrameProbe : public RangedActiveSkill {
public:
    // The life token goes into the routine with the call, so the routine can tell after a wait
    // whether this handle is still there.
    void CastSkill() override {
        if (Skill == nullptr) return;
        Start(VolleyRoutine(Life()), "FrameProbe.Cast");
    }
    int Count = 0;
    float Derived = 0.0f;
    float Bonus = 0.0f;
    std::vector<int> Ran;

protected:
    // Refresh adds to Bonus, so it has to start from zero each time: otherwise 7902's 7 would
    // become 14 on the second refresh.
    void ResetValues() override { Bonus = 0.0f; }
    // The order matters. RequireViewId sets the skill's own projectile first so that 7903 can
    // override it, and Derived is written last so that it stays 0 when an earlier step fails.
    void Refresh() override {
        Count = Skill->SkillNumber;
        RequireViewId();
        m_Runes.Talent(7901, [this](const Rune& rune) {
            UpdateAttackAdd(RangedRunes::Value(rune));
            m_Runes.AddAction(rune, [this](IDamage*, DamageData*) { Ran.push_back(7901); });
            // Asked for inside 7901's callback, so the child is looked at only when its parent
            // applies.
            m_Runes.Equipment(7902, [this](const Rune& child) { Bonus += RangedRunes::Value(child); });
        });
        m_Runes.Talent(7903, [this](const Rune& rune) {
            m_SkillViewId = RangedRunes::EntityId(*rune.Row);
            m_Runes.AddAction(rune, [this](IDamage*, DamageData*) { Ran.push_back(7903); });
        });
        m_Runes.Equipment(7904, [this](const Rune& rune) {
            // The row's EffectSkillId of 7901 tells which action is replaced. The new one takes
            // over that place in the order, so with 7903 also learned a hit runs 7904, then 7903.
            m_Runes.ReplaceAction(rune, [this](IDamage*, DamageData*) { Ran.push_back(7904); });
        });
        m_Runes.Talent(7905, [this](const Rune& rune) { m_AttackSkillBuffId = rune.Row->Id; });
        m_Runes.Talent(7906, [this](const Rune& rune) {
            // A data fault: it claims 7903's key as its own.
            m_Runes.AddAction(Rune{&Other(7903), rune.Level}, [](IDamage*, DamageData*) {});
        });
        Derived = OwnValue();
    }

private:
    static const DRSkill& Other(int id) { return ConfigSystem::Instance().Tables().DRSkillTable().Get(id); }
    // The token is taken by value, so it lives in the coroutine's own frame and can still be asked
    // after the handle has been destroyed.
    Platform::Task<> VolleyRoutine(RoutineLife life) {
        ActiveSkillHandleBase::CastSkill();
        const DRBullet* row = ViewRow();
        if (row == nullptr) co_return;
        for (int i = 0; i < Count; ++i) {
            Shot::Fire(*row, Shot::Straight(*row, m_PlayerEntity, Spec({1.0f, 0.0f})));
            co_await Platform::WaitForSeconds(0.5f);
            // Comes straight after the wait, before the loop reads Count, m_PlayerEntity or any
            // other member: the handle may have gone in the meantime.
            if (!life.Alive()) co_return;
        }
    }
};

// A handle without runes beside the probe.
constexpr int PlainId = 7910;
// Its Derived shows whether a handle still refreshes when the one beside it has failed.
class PlainProbe : public RangedActiveSkill {
public:
    float Derived = 0.0f;

protected:
    void Refresh() override { Derived = OwnValue(); }
};

class RangedFrameTest : public RangedFixture {
protected:
    // The probe has one value a level: 100 gives an attack factor of 1.0 at level 1 and 200 gives
    // 2.0 at level 2. 7901's 50 adds 0.5 to that. The runes have a single value, so a higher level
    // runs past the end of their list.
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(ProbeId, {{"SkillHandle", "FrameProbe"}, {"SkillValues", {100, 200}}, {"SkillNumber", 3},
                             {"SkillEntity", "2000"}, {"Cd", 4.0}, {"Range", 2.0}, {"SkillGroup", 1}}),
            SkillRow(7901, {{"SkillValues", {50}}}),
            SkillRow(7902, {{"SkillValues", {7}}}),
            SkillRow(7903, {{"SkillValues", {1}}, {"SkillEntity", "2001"}}),
            SkillRow(7904, {{"SkillValues", {1}}, {"EffectSkillId", 7901}}),
            SkillRow(7905, {{"SkillValues", {1}}}),
            SkillRow(7906, {{"SkillValues", {1}}}),
            SkillRow(PlainId, {{"SkillHandle", "PlainProbe"}, {"SkillValues", {100}}}),
        };
    }
    // 2000 is the probe's own projectile, 2001 the one 7903 switches to; both need a row.
    std::vector<int> BulletIds() const override { return {2000, 2001}; }
    void SetUp() override {
        RangedFixture::SetUp();
        Platform::CodeModuleBuilder module("RangedFrameTest");
        // The bases again, so that this module can name the probes' ancestry.
        module.Add<SkillHandleBase>();
        module.Add<RoleSkillHandleBase>().Derives<SkillHandleBase>();
        module.Add<ActiveSkillHandleBase>().Derives<RoleSkillHandleBase>();
        // The ancestry is declared from ActiveSkillHandleBase, a base further up than
        // RangedActiveSkill, from which the probes derive directly.
        module.Add<FrameProbe>("GameLogic.FrameProbe").Derives<ActiveSkillHandleBase>();
        module.Add<PlainProbe>("GameLogic.PlainProbe").Derives<ActiveSkillHandleBase>();
        ClassRegistry::Instance().Register(module.Build());
    }
};

TEST_F(RangedFrameTest, ARuneAppliesOnlyWhenHeldAndAChildOnlyUnderAnApplyingParent) {
    struct Case {
        const char* name;
        bool parentLearned;
        bool parentEnabled;
        bool childWorn;
        float attackAdd;
        float bonus;
    };
    for (const Case& c : {Case{"none", false, false, false, 1.0f, 0.0f}, Case{"parent", true, true, false, 1.5f, 0.0f},
                          Case{"parent and child", true, true, true, 1.5f, 7.0f},
                          Case{"disabled parent and child", true, false, true, 1.0f, 0.0f},
                          Case{"child alone", false, false, true, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.name);
        // Skills and worn runes are emptied for each case, or those of the case before would still
        // apply.
        Role->SkillData.clear();
        EquipSkillData::Data.clear();
        if (c.parentLearned) Learn(7901, 1, c.parentEnabled);
        // Has to be worn before Make, which saves the worn runes, creates the career and puts them
        // back before the refresh.
        if (c.childWorn) EquipSkillData::Data[7902] = 1;
        auto* probe = Make<FrameProbe>(ProbeId);
        ASSERT_NE(probe, nullptr);
        EXPECT_FLOAT_EQ(probe->AttackAdd(), c.attackAdd);
        EXPECT_FLOAT_EQ(probe->Bonus, c.bonus);
        EXPECT_EQ(probe->HasAction(7901), c.parentLearned && c.parentEnabled);
        Career->Clear();
        // The career owns its handles, so probe must not be used past this point.
        Career.reset();
    }
}

TEST_F(RangedFrameTest, TwoRefreshesLeaveWhatOneLeaves) {
    Learn(7901);
    Learn(7903);
    EquipSkillData::Data[7902] = 1;
    auto* probe = Make<FrameProbe>(ProbeId);
    ASSERT_NE(probe, nullptr);
    const float attackAdd = probe->AttackAdd();
    const float bonus = probe->Bonus;
    // Make has already refreshed once. Values that piled up would show here as an attack factor
    // above 1.5 or a bonus of 14 instead of 7.
    Career->OnPropertyChange();
    EXPECT_FLOAT_EQ(probe->AttackAdd(), attackAdd);
    EXPECT_FLOAT_EQ(probe->Bonus, bonus);
    FakeUnit* enemy = Sturdy(1.0f);
    Hit(enemy, 10.0, ProbeId);
    EXPECT_EQ(probe->Ran, (std::vector<int>{7901, 7903})) << "each action once, in the order added";
}

TEST_F(RangedFrameTest, OnlyTheSkillsOwnHitsWithDamageRunTheActions) {
    Learn(7901);
    Learn(7903);
    EquipSkillData::Data[7904] = 1;  // takes 7901's place, ahead of 7903
    auto* probe = Make<FrameProbe>(ProbeId);
    ASSERT_NE(probe, nullptr);
    FakeUnit* enemy = Sturdy(1.0f);
    // Each of these three hits fails one condition: no damage, the id -1, and an id other than the
    // probe's 7900. The hit after them meets both conditions and shows that the actions were in
    // place all along.
    Hit(enemy, 0.0, ProbeId);   // dodged
    Hit(enemy, 10.0, -1);     // follow-up or tick
    Hit(enemy, 10.0, 2000);   // another skill
    EXPECT_TRUE(probe->Ran.empty());
    Hit(enemy, 10.0, ProbeId);
    EXPECT_EQ(probe->Ran, (std::vector<int>{7904, 7903}));
}

TEST_F(RangedFrameTest, TheRefreshKeepsItsOrder) {
    Learn(ProbeId, 1);
    Learn(7905);
    auto* probe = Make<FrameProbe>(ProbeId);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->AttackSkillBuffId(), 7905) << "the runes come after the base sets the hit id";
    // A level change seen first by the refresh: the reset still uses the old level, what the
    // refresh reads afterwards the new one.
    Learn(ProbeId, 2);
    Learn(7905, 1, false);
    // The reset works with level 1, so the attack factor comes out as 100 / 100 = 1.0, while
    // Derived is read after the level has moved on and is already 200.
    Career->OnPropertyChange();
    EXPECT_EQ(probe->SkillLevel(), 2);
    EXPECT_FLOAT_EQ(probe->AttackAdd(), 1.0f);
    EXPECT_FLOAT_EQ(probe->Derived, 200.0f);
    EXPECT_EQ(probe->AttackSkillBuffId(), ProbeId);
    // Only this second refresh resets with level 2, which brings the factor to 2.0.
    Career->OnPropertyChange();
    EXPECT_FLOAT_EQ(probe->AttackAdd(), 2.0f);
    // A rune's projectile row gives way to the skill's own at the next refresh without the rune.
    Learn(7903);
    Career->OnPropertyChange();
    EXPECT_EQ(probe->SkillViewId(), 2001);
    Learn(7903, 1, false);
    // Disabling 7903 does not restore the projectile by itself; the refresh does, by setting the
    // skill's own id again before the runes run.
    Career->OnPropertyChange();
    EXPECT_EQ(probe->SkillViewId(), 2000);
}

// Each case breaks one thing in the rows or the learned level and expects three results: the error
// names the skill and rune, the probe's refresh stops there, and the plain handle is still
// refreshed.
TEST_F(RangedFrameTest, ADataErrorEndsThatHandlesRefreshOnly) {
    struct Case {
        const char* name;
        int rune;
        int level;
        // 0 drops nothing, since no row has that id.
        int dropRow;            // a row taken out of the table
        bool wordEntity;        // 7903's SkillEntity is no integer
        const char* text;
    };
    for (const Case& c : {Case{"missing rune row", 7901, 1, 7901, false, "no DRSkill row"},
                          Case{"non-integer SkillEntity", 7903, 1, 0, true, "not an integer"},
                          Case{"level beyond SkillValues", 7901, 4, 0, false, "beyond SkillValues"},
                          Case{"duplicate action key", 7906, 1, 0, false, "same key"}}) {
        SCOPED_TRACE(c.name);
        std::vector<Testing::Json> rows;
        // Each row is a copy, so a change made for one case does not reach the next.
        for (Testing::Json row : SkillRows()) {
            const int id = row["Id"].get<int>();
            if (id == c.dropRow) continue;
            if (id == 7903 && c.wordEntity) row["SkillEntity"] = "Arrow";
            rows.push_back(row);
        }
        SetSkills(rows);
        Role->SkillData.clear();
        // Learned in every case, because the duplicate key needs 7903's action to be there before
        // 7906 claims it.
        Learn(7903);
        Learn(c.rune, c.level);
        Learn(PlainId);
        // Must start before Make, since the refresh that logs the error happens inside it.
        Platform::LogCapture log;
        auto* probe = Make<FrameProbe>(ProbeId);
        ASSERT_NE(probe, nullptr);
        auto* other = Handle<PlainProbe>(PlainId);
        ASSERT_NE(other, nullptr);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, c.text));
        // A second action is told under the key it claimed.
        const int logged = c.rune == 7906 ? 7903 : c.rune;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Skill 7900, rune " + std::to_string(logged)));
        EXPECT_FLOAT_EQ(probe->Derived, 0.0f) << "the steps after the fault do not run";
        EXPECT_FLOAT_EQ(other->Derived, 100.0f) << "the other handle refreshes";
        Career->Clear();
        Career.reset();
    }
}

TEST_F(RangedFrameTest, ARoutineStopsAtItsNextWaitOnceItsHandleIsClearedOrGone) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "removed" : "cleared");
        auto* probe = Make<FrameProbe>(ProbeId);
        ASSERT_NE(probe, nullptr);
        probe->CastSkill();
        Run(1);
        ASSERT_EQ(Shots().size(), 1u);
        EXPECT_EQ(Shots()[0].SkillId, ProbeId);
        EXPECT_DOUBLE_EQ(Shots()[0].Damage, 100.0);
        // Taking the handle out hands over its ownership, and the reset destroys it while its
        // routine is still waiting. From here on probe dangles in this branch.
        if (destroy) Career->RemoveSkillHande(ProbeId).reset();
        else probe->Clear();
        // As long as the run at the end of the test, in which an undisturbed volley gets all three
        // arrows out, so a routine that went on would be noticed.
        Run(8);
        EXPECT_EQ(Shots().size(), 1u);
        Career->Clear();
        Career.reset();
        // The list is static and would otherwise carry this pass's arrow into the next count.
        ShotProbe::Shown.clear();
    }
    auto* probe = Make<FrameProbe>(ProbeId);
    ASSERT_NE(probe, nullptr);
    probe->CastSkill();
    // The arrows leave 0, 0.5 and 1.0 seconds into the volley.
    Run(8);
    EXPECT_EQ(Shots().size(), 3u) << "left alone the volley shoots its three arrows";
}

TEST_F(RangedFrameTest, TheCastRangeIsStrictlyBelowTheRowsRange) {
    auto* probe = Make<FrameProbe>(ProbeId);
    ASSERT_NE(probe, nullptr);
    auto* career = dynamic_cast<RoleCareerBase*>(Career.get());
    // Make turned casting off. It is allowed again here so that the distance alone separates the
    // cases.
    career->CanCast = true;
    struct Case {
        float x;
        bool ready;
    };
    // 2.0 is exact as a float, so the middle case tests equality itself and not a rounding of it.
    for (const Case& c : {Case{1.9f, true}, Case{2.0f, false}, Case{2.5f, false}}) {
        SCOPED_TRACE(c.x);
        Enemies.clear();
        // Drops the target of the case before, so that CheckEnemy has to choose the new enemy.
        Career->ClearTargetEnemy();
        Sturdy(c.x);
        Career->CheckEnemy();
        // The archer's own range of 6 covers all three distances. With a target present, a skill
        // that is not ready must be held back by its own range of 2.
        ASSERT_NE(Career->TargetEnemy(), nullptr);
        EXPECT_EQ(probe->SkillReady(), c.ready);
        // Clearing Enemies drops only the pointer, so the unit is marked dead before the next case
        // adds its own.
        Enemies.back()->Dead = true;
    }
}

TEST(RangedVolley, FansRingsAndSides) {
    // Five arrows leave four gaps, so 60 / 4 = 15 degrees. A single arrow has no gap and gets 0,
    // not a division by zero.
    EXPECT_FLOAT_EQ(Volley::FanStep(60.0f, 5), 15.0f);
    EXPECT_FLOAT_EQ(Volley::FanStep(60.0f, 1), 0.0f) << "one arrow flies straight";
    EXPECT_EQ(Volley::FanCenter(5), 3);
    EXPECT_EQ(Volley::FanCenter(4), 2);
    std::vector<float> turns;
    // The centre counts from 1 but j counts from 0, so j = 0 turns by (0 + 1 - 3) * 15 = -30 and j
    // = 2 flies straight.
    for (int j = 0; j < 5; ++j) turns.push_back(Volley::FanTurn(15.0f, j, 3));
    EXPECT_EQ(turns, (std::vector<float>{-30.0f, -15.0f, 0.0f, 15.0f, 30.0f}));
    // Shot 1 of 4 is a quarter turn counterclockwise, from (0, 1) to (-1, 0).
    const Platform::Vector2 quarter = Volley::RingDir(1, 4, 0.0f, {0.0f, 1.0f});
    EXPECT_NEAR(quarter.X, -1.0f, 1e-5f);
    EXPECT_NEAR(quarter.Y, 0.0f, 1e-5f);
    // The side is the left-hand perpendicular with length 1, whatever the length of the input. A
    // zero direction has no side and gives a zero vector.
    const Platform::Vector2 side = Volley::Side({2.0f, 0.0f});
    EXPECT_NEAR(side.Y, 1.0f, 1e-6f);
    EXPECT_EQ(Volley::Side({0.0f, 0.0f}), Platform::Vector2{});
}

TEST_F(RangedFrameTest, AnEntityTableForgetsAnEnemyThatWasHiddenAndShownAgain) {
    FakeUnit* enemy = Sturdy(1.0f);
    EntityTable<int> table;
    *table.Get(enemy) = 3;
    ASSERT_NE(table.Find(enemy), nullptr);
    auto& entities = Platform::EntityManager::Instance();
    // Hides the enemy without killing it, so the table cannot rely on a death to drop the entry;
    // Prune has to notice it.
    entities.HideEntity(enemy->Id());
    table.Prune();
    EXPECT_EQ(table.Size(), 0u) << "hidden without a kill";
    *table.Get(enemy) = 3;
    // The pool may hand the same object out again as another enemy: a new serial id, no entry.
    const int old = enemy->Id();
    FakeUnit* again = ShowUnit();
    if (again == enemy) EXPECT_NE(again->Id(), old);
    // Holds whether or not the object was reused: the same address with another id must not find
    // the old entry.
    EXPECT_EQ(table.Find(again), nullptr);
}

}  // namespace
}  // namespace GameLogic::RangedTest

namespace GameLogic::RangedTest {
namespace {

// Counts through a pointer to the caller's variable, which must outlive the routine. The first
// wait comes before the first count, so nothing is added on the frame it starts.
Platform::Task<> TwoWaits(int* steps) {
    co_await Platform::NextFrame();
    ++*steps;
    co_await Platform::NextFrame();
    ++*steps;
}

TEST_F(RangedFrameTest, ASlotRunsOneRoutineAtATimeAndFreesItselfWhenItEnds) {
    RoutineSlot slot;
    int steps = 0;
    EXPECT_TRUE(slot.Start([&] { return TwoWaits(&steps); }, "test"));
    EXPECT_TRUE(slot.Running());
    // The slot is given a function that makes the routine. Had this second one run as well, the
    // count below would be 4 instead of 2.
    EXPECT_FALSE(slot.Start([&] { return TwoWaits(&steps); }, "test")) << "a frame while it runs starts nothing";
    // Two frames are enough for the two waits; the third leaves room for the slot to become free.
    Run(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(slot.Running());
    // The slot can be used again without any reset, and the counter goes on from 2 to 4.
    EXPECT_TRUE(slot.Start([&] { return TwoWaits(&steps); }, "test"));
    Run(3);
    EXPECT_EQ(steps, 4);
}

}  // namespace
}  // namespace GameLogic::RangedTest
