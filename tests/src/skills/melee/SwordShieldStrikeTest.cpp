// The sword-and-shield strikes in a sword-and-shield controller: the whirl's pay per strike, its
// stop and cooldown, crowd and boss counts, growth per strike; the rush's contact pauses,
// announcements, facing, bonus, slam crits, death and rebirth; the thrown shield's fan, speeds,
// way back and burn.
#include <cmath>
#include <string>
#include <vector>

#include "src/battle/BulletVariants.h"
#include "src/skills/melee/SwordShieldSkillHandle_5009.h"
#include "src/skills/melee/SwordShieldSkillHandle_5016.h"
#include "src/skills/melee/SwordShieldSkillHandle_5027.h"
#include "src/skills/melee/SwordShieldSkillHandle_5053.h"
#include "tests/src/skills/melee/SwordShieldFixture.h"

namespace GameLogic::CareerTest {
namespace {

// These ids key both the rows in SkillRows and the lookups through Handle. ShieldBullet appears
// twice as well, as the SkillEntity text of the Shield row and as the Id of the bullet row in
// SetUp. A throw whose number has no bullet row puts no shield out.
constexpr int Whirl = 5009;
constexpr int Rush = 5016;
constexpr int Shield = 5027;
constexpr int ShieldBullet = 4030;

// Supplies the skill rows, the shield entity and a driver for a single handle. The tests lean on
// state shared through the base fixture, such as Role, Enemies, Log and Career, so a test that
// loops over cases has to empty what it filled before it builds the next controller.
class SwordShieldStrikeFixture : public SwordShieldFixture {
protected:
    // The expected values in the tests are worked out from these rows, so a changed row needs
    // changed assertions. For example, NeedPower 10 a second over a Duration of 0.5 s makes 5
    // energy a strike, and 5014 adds 10 % a strike up to 25 %. The zeros of 5013 and the text of
    // 5030 are unusable input on purpose.
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Whirl, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5009"}, {"SkillValues", {100}},
                             {"Duration", 0.5}, {"NeedPower", 10}, {"Cd", 4.0}, {"SkillGroup", 1},
                             {"DamageType", "FireDamage"}, {"SkillEntity", "Anim_Skill_5009"}}),
            SkillRow(5013, {{"SkillValues", {0}}, {"BaseRadio", 0.0}, {"DamageType", "FireDamage"}}),
            SkillRow(5014, {{"SkillValues", {25}}, {"BaseRadio", 10.0}}),
            SkillRow(5069, {{"SkillValues", {5}}, {"BaseRadio", 50.0}}),
            SkillRow(5011, {{"SkillValues", {10}}, {"Duration", 3.0}, {"BuffFloor", 2}}),
            SkillRow(5201, {{"SkillValues", {10, 90}}, {"SkillNumber", 6}}),
            SkillRow(Rush, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5016"}, {"SkillValues", {100}},
                            {"Duration", 3.0}, {"BaseRadio", 30.0}, {"NeedPower", 10}, {"Cd", 10.0},
                            {"SkillGroup", 1}, {"DamageType", "FireDamage"}}),
            SkillRow(5019, {{"SkillValues", {50}}, {"Duration", 1.0}}),
            SkillRow(5020, {{"SkillValues", {100}}, {"Duration", 1.0}}),
            SkillRow(5098, {{"SkillValues", {50}}}),
            SkillRow(5053, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5053"}, {"SkillValues", {10}},
                            {"Cd", 20.0}, {"SkillGroup", 1}, {"Duration", 5.0}}),
            SkillRow(Shield, {{"SkillHandle", "GameLogic.SwordShieldSkillHandle_5027"}, {"SkillValues", {100}},
                              {"SkillEntity", std::to_string(ShieldBullet)}, {"Range", 6.0}, {"AoeAngle", 60.0},
                              {"Cd", 1.0}, {"SkillGroup", 1}}),
            SkillRow(5028, {{"SkillValues", {150}}}),
            SkillRow(5029, {{"SkillValues", {0}}}),
            SkillRow(5030, {{"SkillValues", {0}}, {"SkillEntity", "not a number"}}),
            SkillRow(5031, {{"SkillValues", {20}}, {"BaseRadio", 20.0}, {"SkillNumber", 2}, {"BuffFloor", 3},
                            {"Duration", 3.0}}),
            SkillRow(5207, {{"SkillValues", {0}}}),
        };
    }
    // The base fixture is set up first, then the entity and bullet tables are put in place. Both
    // have to be there before a shield is thrown, not before the controller is built.
    void SetUp() override {
        SwordShieldFixture::SetUp();
        using Testing::Row;
        // The chain from skill to entity runs through names and numbers: bullet row 4030 points to
        // entity 6001, whose AssetName "Shield" is the name of this file. The tests find the
        // flying shields under that same name with GetEntities.
        m_Assets.Write("entities/Shield.json", R"({ "Root": { "Components": [{"Type": "AnimationPlayer"}] } })");
        auto& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDRGameEntityTable(
            MakeTable<DRGameEntityTable>({Row("DRGameEntityTable", {{"EntityId", 1}, {"AssetName", "Unit"}}),
                                          Row("DRGameEntityTable", {{"EntityId", 6001}, {"AssetName", "Shield"}})}));
        // Speed 10 is the base of the flight speed: the speed test expects 10 times the handle's
        // CurSpeed, so 20 once the factor has grown to 2.
        tables.SetDRBulletTable(MakeTable<DRBulletTable>(
            {Row("DRBulletTable", {{"Id", ShieldBullet}, {"BulletEntity", 6001}, {"Controller", "GameLogic.RangeFlyBullet"},
                                   {"BulletAsset", "Shield"}, {"SpriteType", 1}, {"Speed", 10.0},
                                   {"ExplosionRange", {{"X", 1.0}, {"Y", 1.0}}}})}));
    }
    // Drives only this handle, by dt, for a while; returns the times of its cast announcements.
    template <class H>
    std::vector<float> Drive(H* handle, float seconds, float dt) {
        // A recorded time is the start of the frame, before dt is applied, so a strike in the very
        // first update counts as 0. The time is computed as frame x dt rather than summed up,
        // which keeps rounding errors from piling up over many small frames.
        std::vector<float> times;
        float t = 0.0f;
        for (int frame = 0; t <= seconds; ++frame, t = static_cast<float>(frame) * dt) {
            // The count is compared before and after the update, so two announcements within one
            // update would still yield a single time.
            const int before = Log.CastsOf(handle);
            handle->SkillUpdate(dt);
            if (Log.CastsOf(handle) > before) times.push_back(t);
        }
        return times;
    }
};

// ---- the whirl ----

TEST_F(SwordShieldStrikeFixture, TheWhirlPaysPerStrikeAndStopsWithItsCooldownBelowTheCost) {
    FakeUnit* enemy = Sturdy(3.0f);  // inside the whirl, out of the basic attack's reach
    RoleCareerBase* career = MakeSwordShield({Whirl});
    ASSERT_NE(career, nullptr);
    auto* whirl = Handle<SwordShieldSkillHandle_5009>(Whirl);
    ASSERT_NE(whirl, nullptr);
    // At 5 energy a strike, 35 goes 30, 25, 20, 15, 10, 5, which makes six strikes. The whirl then
    // stops although 5 would still pay for one more strike, because the limit is the full cost of
    // 10. With exactly 10 left it still strikes.
    career->SetLeftEnergy(35.0f);
    career->CanCast = true;
    constexpr float Dt = 0.05f;
    // Nothing calls CastSkill here: the handle starts the whirl out of its own update once it is
    // ready, which is why energy and CanCast are set beforehand.
    const std::vector<float> strikes = Drive(whirl, 4.0f, Dt);
    ASSERT_EQ(strikes.size(), 6u);
    for (size_t k = 0; k < strikes.size(); ++k) {
        // Strike k falls due at 0.5 x k seconds and can be noticed at most one frame late, so
        // strike 3 has to land between 1.5 s and 1.55 s. The extra 0.001 absorbs float rounding.
        EXPECT_GE(strikes[k], 0.5f * static_cast<float>(k) - 1e-3f) << k;
        EXPECT_LE(strikes[k], 0.5f * static_cast<float>(k) + Dt + 1e-3f) << k;
    }
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 5.0f);
    EXPECT_FALSE(whirl->IsContinue());
    // The 4 s cooldown started at the stop (the last strike), not at the cast: at 4 s it has run
    // for 4 - last of them.
    EXPECT_NEAR(whirl->LeftCDTime(), 4.0f - (4.0f - strikes.back()), Dt + 1e-3f);
    ASSERT_EQ(Events.Costs.size(), 6u);
    for (float cost : Events.Costs) EXPECT_FLOAT_EQ(cost, 5.0f);  // 10 a second for half a second
    // Strikes are shots (range damage) of the skill's element.
    const auto hits = Log.Of(enemy, Whirl);
    ASSERT_EQ(hits.size(), 6u);
    EXPECT_EQ(hits[0].Types, (std::vector<PropertyType>{P::RangeDamage, P::FireDamage}));
}

// Each case builds a fresh controller over four enemies and checks three things: the wait after
// the first strike, how many enemies that strike reached, and the damage to the nearest enemy
// strike by strike. The amounts are tied to crowd[0], so it has to stay an ordinary enemy within
// reach.
TEST_F(SwordShieldStrikeFixture, CrowdsStrikeFasterABossStandsForACrowdAndStrikesGrowToTheCap) {
    struct Case {
        const char* name;
        std::vector<int> learned;
        std::vector<std::pair<int, int>> worn;
        bool boss;
        float nextAfter;               // time to the next strike after the first
        std::vector<double> amounts;   // of the first enemy, strike after strike
        size_t struckOfFour;           // enemies struck by the first strike
    };
    // With 5069, four enemies at 50 % each make the strikes 1 + 4 x 0.5 = 3 times as frequent,
    // hence 0.5 / 3. With 5014 the damage climbs by 10 % a strike, and the fourth strike stops at
    // 125 instead of 130 because the bonus is capped at 25 %.
    const std::vector<Case> cases{
        {"5069 with four enemies", {Whirl, 5011}, {{5069, 1}}, false, 0.5f / 3.0f, {100, 100}, 4},
        {"a boss with 5201", {Whirl}, {{5201, 2}}, true, 0.5f, {160, 160}, 2},
        {"5014", {Whirl, 5014}, {}, false, 0.5f, {100, 110, 120, 125, 125}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Learned runes, worn equipment and enemies outlive a controller. Left in place, they
        // would carry over into the next case and change its interval and its crowd.
        Role->SkillData.clear();
        EquipSkillData::Data.clear();
        Enemies.clear();
        std::vector<FakeUnit*> crowd;
        crowd.push_back(Sturdy(0.5f));
        if (c.boss) crowd.push_back(AddBoss(1.0f));
        else crowd.push_back(Sturdy(1.0f));
        crowd.push_back(Sturdy(1.5f));
        crowd.push_back(Sturdy(2.0f));
        RoleCareerBase* career = MakeSwordShield(c.learned, c.worn);
        ASSERT_NE(career, nullptr);
        auto* whirl = Handle<SwordShieldSkillHandle_5009>(Whirl);
        ASSERT_NE(whirl, nullptr);
        career->SetLeftEnergy(100.0f);
        whirl->CastSkill();
        whirl->SkillUpdate(0.01f);
        // The first update strikes at once and then sets the wait to the full interval. The 0.01 s
        // of that update is not taken off, otherwise the tolerance of 0.00001 would not hold.
        EXPECT_NEAR(whirl->DamageLeftTime(), c.nextAfter, 1e-5f);
        size_t struck = 0;
        for (FakeUnit* unit : crowd) struck += Log.Of(unit, Whirl).empty() ? 0 : 1;
        EXPECT_EQ(struck, c.struckOfFour);
        while (Log.Of(crowd[0], Whirl).size() < c.amounts.size() && whirl->IsContinue()) whirl->SkillUpdate(0.05f);
        // The loop above ends either when enough hits have landed or when the whirl has stopped,
        // so the list is read again and its size asserted before the amounts are compared. A whirl
        // that ends early fails here instead of looping on.
        const auto hits = Log.Of(crowd[0], Whirl);
        ASSERT_EQ(hits.size(), c.amounts.size());
        for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].Damage, c.amounts[i], 1e-3) << i;
        if (c.learned.back() == 5014) {
            // A new whirl grows from the start again.
            whirl->SetLeftCDTime(-1.0f);
            // By now the growth stands at its cap of 125. If a new cast kept it, the next hit
            // would again deal 125, so the 100 expected below proves that casting starts the
            // growth over.
            career->SetLeftEnergy(100.0f);
            whirl->CastSkill();
            whirl->SkillUpdate(0.01f);
            EXPECT_NEAR(Log.Of(crowd[0], Whirl).back().Damage, 100.0, 1e-3);
        }
        for (FakeUnit* unit : crowd) unit->Dead = true;
        Career->Clear();
        Career.reset();
        Log.Hits.clear();
    }
}

// The 5013 row holds 0 for both SkillValues and BaseRadio. A float division of 0.5 by zero would
// give infinity and no second strike would ever fall due, so the rune has to leave the interval at
// the 0.5 s of the whirl's own row.
TEST_F(SwordShieldStrikeFixture, AZeroDivisorLeavesTheIntervalAsItWas) {
    RoleCareerBase* career = MakeSwordShield({Whirl, 5013});
    ASSERT_NE(career, nullptr);
    auto* whirl = Handle<SwordShieldSkillHandle_5009>(Whirl);
    ASSERT_NE(whirl, nullptr);
    EXPECT_FLOAT_EQ(whirl->DamageInterval(), 0.5f);
    EXPECT_EQ(whirl->DamageType(), P::FireDamage);  // the rest of the rune still applies
}

// ---- the rush ----

TEST_F(SwordShieldStrikeFixture, TheRushStrikesAfterEachPauseAnnouncesAtMostEveryPauseAndHoldsOtherSkills) {
    // The contact area of a role facing right is centred at X -0.5, so this enemy stays in contact
    // for the whole rush and each strike can be counted on it.
    FakeUnit* enemy = Sturdy(-0.5f, 1.25f);  // in the contact area of a role facing right
    // 5053 is learned as a bystander: it could cast by itself, so its silence shows that the rush
    // holds other skills back, and its single cast afterwards shows that the hold is released.
    RoleCareerBase* career = MakeSwordShield({Rush, 5053});
    ASSERT_NE(career, nullptr);
    auto* rush = Handle<SwordShieldSkillHandle_5016>(Rush);
    auto* buff = Handle<SwordShieldSkillHandle_5053>(5053);
    ASSERT_NE(rush, nullptr);
    ASSERT_NE(buff, nullptr);
    career->SetLeftEnergy(100.0f);
    rush->CastSkill();
    EXPECT_FALSE(career->CanCastSkill());
    // The role runs into what it rushes at instead of standing at weapon reach.
    EXPECT_FLOAT_EQ(career->ChargeReach, SwordShieldSkillHandle_5016::ChargeReach);
    EXPECT_EQ(Log.CastsOf(rush), 0);  // paid quietly
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 90.0f);
    std::vector<int> hitFrames;
    std::vector<int> castFrames;
    // Hits and casts are counted before and after each frame to learn in which frame they
    // happened. The rush ends by itself after 3 s, or 12 frames; the limit of 40 frames keeps a
    // rush that never ends from hanging the test.
    for (int frame = 1; rush->IsRushing(); ++frame) {
        const size_t hits = Log.Of(enemy, -1).size();
        const int casts = Log.CastsOf(rush);
        Run(1);
        if (Log.Of(enemy, -1).size() > hits) hitFrames.push_back(frame);
        if (Log.CastsOf(rush) > casts) castFrames.push_back(frame);
        // The state is asked again after the frame because the rush may have ended inside it, and
        // in that last frame the other skill is already allowed to cast.
        if (rush->IsRushing()) {
            EXPECT_EQ(Log.CastsOf(buff), 0) << frame;
        }
        ASSERT_LT(frame, 40);
    }
    // Frames of 0.25 s: struck when it enters and in the first frame after each 0.35 s pause.
    ASSERT_GE(hitFrames.size(), 6u);
    // A strike in frame 1 starts a pause of 0.35 s. Frame 2 leaves 0.10 s of it and frame 3 uses
    // that up, so the strikes fall in frames 1, 3, 5 and so on, six of them in the 12 frames of
    // the rush.
    for (size_t i = 0; i < hitFrames.size(); ++i) EXPECT_EQ(hitFrames[i], static_cast<int>(2 * i + 1));
    EXPECT_EQ(castFrames, hitFrames);
    EXPECT_EQ(Log.Of(enemy, -1)[0].Types, (std::vector<PropertyType>{P::MeleeDamage, P::FireDamage}));
    // Other skills cast again once the rush is over, from its last frame on, and the role keeps its reach.
    EXPECT_TRUE(career->CanCastSkill());
    EXPECT_EQ(career->ChargeReach, 0.0f);
    EXPECT_EQ(Log.CastsOf(buff), 1);
}

// The contact area is mirrored with the facing: its centre lies at X -0.5 facing right and at X
// 0.5 facing left. An enemy at X -1.5 is thus 1 or 2 away, and the reach lies between the two, so
// the same enemy is struck in the first case and missed in the second.
TEST_F(SwordShieldStrikeFixture, FacingLeftMovesTheContactArea) {
    for (int face : {1, -1}) {
        SCOPED_TRACE(face);
        Role->SkillData.clear();
        Enemies.clear();
        FakeUnit* behind = Sturdy(-1.5f, 1.25f);  // 1 from the area facing right, 2 facing left
        Facing.Face = face;
        RoleCareerBase* career = MakeSwordShield({Rush});
        ASSERT_NE(career, nullptr);
        auto* rush = Handle<SwordShieldSkillHandle_5016>(Rush);
        ASSERT_NE(rush, nullptr);
        rush->CastSkill();
        Run(1);
        EXPECT_EQ(Log.Of(behind, -1).size(), face > 0 ? 1u : 0u);
        behind->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(SwordShieldStrikeFixture, ContactsGainTheBonusOnceTheRushHasLastedLongEnough) {
    FakeUnit* enemy = Sturdy(-0.5f, 1.25f);
    RoleCareerBase* career = MakeSwordShield({Rush, 5019});
    ASSERT_NE(career, nullptr);
    Handle<SwordShieldSkillHandle_5016>(Rush)->CastSkill();
    // 5019 asks for 1.0 s of rushing before it adds its 50 %. The strike at 0.75 s is still too
    // early and deals 100; the one at 1.25 s is the first past the mark and deals 150.
    Run(5);  // strikes at 0.25, 0.75 and 1.25 s into the rush
    const auto hits = Log.Of(enemy, -1);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].Damage, 100.0, 1e-3);
    EXPECT_NEAR(hits[1].Damage, 100.0, 1e-3);
    EXPECT_NEAR(hits[2].Damage, 150.0, 1e-3);
}

TEST_F(SwordShieldStrikeFixture, TheSlamMakesHitsCriticalOrRaisesCriticalOnes) {
    struct Case {
        const char* name;
        float critical;  // the role's chance in percent
    };
    // Chances of 0 and 100 percent take the luck out of the roll. Both paths have to end at the
    // same damage, 200 x 1.5 x 1.5 = 450, whether the roll was critical by itself or the slam made
    // it so.
    for (const Case& c : {Case{"not critical: x 1.5 x 1.5", 0.0f}, Case{"critical: x 1.5 only", 100.0f}}) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        EquipSkillData::Data.clear();
        Enemies.clear();
        Log.Hits.clear();
        Avatar->Base[P::Critical] = c.critical;
        Avatar->Base[P::CriticalDamage] = 50.0f;
        // This enemy is about 1.5 from the centre of the contact area, so the hit looked up below
        // is the slam and not a contact.
        FakeUnit* ahead = Sturdy(1.0f, 1.0f);  // in the slam, out of the contact area
        RoleCareerBase* career = MakeSwordShield({Rush, 5020}, {{5098, 1}});
        ASSERT_NE(career, nullptr);
        auto* rush = Handle<SwordShieldSkillHandle_5016>(Rush);
        ASSERT_NE(rush, nullptr);
        // The 5020 rune replaces the rush's own 3 s with its 1 s. Five frames make 1.25 s, enough
        // for the rush to end and for the slam to land exactly once.
        EXPECT_FLOAT_EQ(rush->Duration(), 1.0f);
        rush->CastSkill();
        Run(5);
        const auto slam = Log.Of(ahead, Rush);
        ASSERT_EQ(slam.size(), 1u);
        EXPECT_TRUE(slam[0].IsCritical);
        // 100 x 2 for the slam; then x 2.25, or x 1.5 on top of the roll's own x 1.5.
        EXPECT_NEAR(slam[0].Damage, 450.0, 1e-2);
        ahead->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(SwordShieldStrikeFixture, DeathFreezesTheRushUntilARebirthAndClearGivesCastingBack) {
    RoleCareerBase* career = MakeSwordShield({Rush});
    ASSERT_NE(career, nullptr);
    auto* rush = Handle<SwordShieldSkillHandle_5016>(Rush);
    ASSERT_NE(rush, nullptr);
    rush->CastSkill();
    Run(2);
    career->DoDamage(Platform::LargeNumber(1.0e6), true);
    ASSERT_TRUE(career->IsDead);
    // The handle is updated directly for 40 x 0.25 = 10 s, far more than the whole rush lasts. If
    // its time ran on during death, the rush would be over here.
    for (int i = 0; i < 40; ++i) rush->SkillUpdate(0.25f);  // ten seconds dead: the rush waits
    EXPECT_TRUE(rush->IsRushing());
    career->Rebirth();
    EXPECT_FALSE(career->CanCastSkill());
    // Two frames were spent before the death, 0.5 s of the 3 s. Ten more add 2.5 s, which just
    // completes the rush; had the dead time counted or the rush begun anew, this would not come
    // out even.
    Run(10);
    EXPECT_FALSE(rush->IsRushing());
    EXPECT_TRUE(career->CanCastSkill());
    // A rush cleared midway gives the casting back too.
    rush->SetLeftCDTime(-1.0f);
    rush->CastSkill();
    EXPECT_FALSE(career->CanCastSkill());
    // Clear comes before the reset so that the flags it gives back can still be read through the
    // career pointer; the controller must not be released until those two checks are done.
    Career->Clear();
    EXPECT_TRUE(career->CanCast);
    EXPECT_EQ(career->ChargeReach, 0.0f);
    Career.reset();
}

// ---- the thrown shield ----

TEST_F(SwordShieldStrikeFixture, SixShieldsFanOutAndNoThrowComesBeforeAllAreBack) {
    Sturdy(3.0f);
    RoleCareerBase* career = MakeSwordShield({Shield}, {{5207, 1}});
    ASSERT_NE(career, nullptr);
    auto* shield = Handle<SwordShieldSkillHandle_5027>(Shield);
    ASSERT_NE(shield, nullptr);
    career->SetLeftEnergy(100.0f);
    career->CanCast = true;
    shield->CastSkill();
    // The throw is finished over several turns of the frame loop. Frames of zero length let it go
    // on without moving the shields, and the limit of ten ends the loop if the cast never
    // finishes.
    for (int i = 0; i < 10 && shield->IsCasting(); ++i) Platform::FrameLoop::Instance().RunFrames(1, 0.0f);
    ASSERT_EQ(shield->ShieldsOut(), 6u);
    std::vector<RangeFlyBullet*> out;
    for (auto* logic : Platform::EntityManager::Instance().GetEntities("Shield"))
        if (auto* fly = dynamic_cast<RangeFlyBullet*>(logic)) out.push_back(fly);
    ASSERT_EQ(out.size(), 6u);
    // The index stands for the order of throwing, so this relies on GetEntities returning the
    // shields in that order. The first flies at the enemy on the X axis, angle 0, and the others
    // follow in steps of 60 degrees up to 300, which closes the circle.
    for (size_t i = 0; i < out.size(); ++i) {
        const auto* data = dynamic_cast<const RangeBulletData*>(out[i]->Data());
        ASSERT_NE(data, nullptr);
        const float angle = 60.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        EXPECT_NEAR(data->Dir().X, std::cos(angle), 1e-4f) << i;
        EXPECT_NEAR(data->Dir().Y, std::sin(angle), 1e-4f) << i;
        EXPECT_TRUE(data->CanBack());
        EXPECT_FLOAT_EQ(data->BackDamage(), 0.0f);  // without 5028 nothing is hit on the way back
        EXPECT_NEAR(data->TargetPos().X, 6.0f * std::cos(angle), 1e-4f);
        EXPECT_EQ(data->Target(), Avatar);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_FALSE(shield->SkillReady()) << i;
        Platform::EntityManager::Instance().HideEntity(*out[i]);
        shield->SkillUpdate(0.0f);
    }
    // The test has let no time pass, so the cooldown is taken away by hand. What then decides is
    // that all six shields are back.
    shield->SetLeftCDTime(-1.0f);
    EXPECT_TRUE(shield->SkillReady());
}

TEST_F(SwordShieldStrikeFixture, ShieldSpeedGrowsPerThrowOrFollowsAttackSpeedAndTheWayBackHits) {
    struct Case {
        const char* name;
        std::vector<int> learned;
        std::vector<float> speeds;
        float back;
    };
    // With 5031 the first throw flies at 1.0 and each later one gains 0.2, until the sixth reaches
    // 2.0 and the seventh stays there. With 5029 the speed is the attack speed, 150 % = 1.5, and
    // the growth of 5031 adds nothing. 5028's value of 150 becomes a factor of 1.5 on the way
    // back.
    const std::vector<Case> cases{
        {"5031", {5031}, {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.0f}, 0.0f},
        {"5029 with 5031", {5029, 5031}, {1.5f, 1.5f}, 0.0f},
        {"5028", {5028}, {1.0f}, 1.5f},
    };
    // The attack speed is raised in all three cases, so the speeds that start at 1.0 also show
    // that it has no effect without 5029.
    Avatar->Base[P::AttackSpeed] = 150.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        Enemies.clear();
        FakeUnit* target = Sturdy(3.0f);
        std::vector<int> learned = c.learned;
        learned.push_back(Shield);
        RoleCareerBase* career = MakeSwordShield(learned);
        ASSERT_NE(career, nullptr);
        auto* shield = Handle<SwordShieldSkillHandle_5027>(Shield);
        ASSERT_NE(shield, nullptr);
        Run(1);  // a target
        // CastSkill is called directly, without asking SkillReady, so neither the cooldown nor the
        // shields still in the air hold back the next throw.
        for (size_t i = 0; i < c.speeds.size(); ++i) {
            shield->CastSkill();
            Platform::FrameLoop::Instance().RunFrames(2, 0.0f);
            EXPECT_NEAR(shield->CurSpeed(), c.speeds[i], 1e-5f) << i;
        }
        // The shields of the earlier throws are still out because no time passes. The last one in
        // the list is the newest and carries the speed of the final throw.
        auto bullets = Platform::EntityManager::Instance().GetEntities("Shield");
        ASSERT_FALSE(bullets.empty());
        const auto* data = dynamic_cast<const RangeBulletData*>(dynamic_cast<RangeFlyBullet*>(bullets.back())->Data());
        ASSERT_NE(data, nullptr);
        EXPECT_FLOAT_EQ(data->BackDamage(), c.back);
        EXPECT_NEAR(data->MoveSpeed, 10.0f * c.speeds.back(), 1e-4f);
        EXPECT_NEAR(data->Dir().X, 1.0f, 1e-5f);  // at the target
        target->Dead = true;
        Career->Clear();
        Career.reset();
        for (auto* logic : Platform::EntityManager::Instance().GetEntities("Shield"))
            Platform::EntityManager::Instance().HideEntity(*logic);
    }
}

TEST_F(SwordShieldStrikeFixture, AMissingShieldRowFailsThatThrowOnly) {
    Sturdy(3.0f);
    RoleCareerBase* career = MakeSwordShield({Shield});
    ASSERT_NE(career, nullptr);
    auto* shield = Handle<SwordShieldSkillHandle_5027>(Shield);
    ASSERT_NE(shield, nullptr);
    Run(1);  // a target
    auto& tables = Singleton<ConfigSystem>::Instance().Tables();
    // The table is emptied after the controller was built, so the handle exists and the lookup
    // fails at the throw itself. The failed throw must count no shield as out and must not stay in
    // casting, or the skill would be blocked from then on.
    tables.SetDRBulletTable(MakeTable<DRBulletTable>({}));
    shield->CastSkill();
    Platform::FrameLoop::Instance().RunFrames(2, 0.0f);
    EXPECT_EQ(shield->ShieldsOut(), 0u);
    EXPECT_FALSE(shield->IsCasting());
    // The next throw, with the row back, goes out.
    tables.SetDRBulletTable(MakeTable<DRBulletTable>(
        {Testing::Row("DRBulletTable", {{"Id", ShieldBullet}, {"BulletEntity", 6001},
                                        {"Controller", "GameLogic.RangeFlyBullet"}, {"Speed", 10.0}})}));
    // Cooldown, energy and the casting flag are each put right by hand, so that SkillReady can
    // only be held back by something the failed throw left behind.
    shield->SetLeftCDTime(-1.0f);
    career->SetLeftEnergy(100.0f);
    career->CanCast = true;
    ASSERT_TRUE(shield->SkillReady());
    shield->CastSkill();
    Platform::FrameLoop::Instance().RunFrames(2, 0.0f);
    EXPECT_EQ(shield->ShieldsOut(), 1u);
}

TEST_F(SwordShieldStrikeFixture, OwnShieldHitsWithDamageSetEnemiesBurningAndABadShieldRowSkipsTheRune) {
    FakeUnit* enemy = Sturdy(3.0f);
    RoleCareerBase* career = MakeSwordShield({Shield, 5031, 5030});
    ASSERT_NE(career, nullptr);
    auto* shield = Handle<SwordShieldSkillHandle_5027>(Shield);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->SkillViewId(), ShieldBullet);  // 5030's text is no shield id: the rune is skipped
    static constexpr BuffType Burning[] = {BuffType::Fire};
    // Hits are dealt directly with the shield's skill id, without throwing anything: the burn of
    // 5031 depends on the hit's id and on its damage. The zero hit comes first, because after a
    // real one the enemy would be burning already.
    enemy->DoDamage(DamageData::Create(Platform::LargeNumber(0.0), Avatar, enemy, false, {}, Shield));
    EXPECT_FALSE(enemy->HasBuff(Burning));  // a hit without damage burns nothing
    enemy->DoDamage(DamageData::Create(Platform::LargeNumber(50.0), Avatar, enemy, false, {}, Shield));
    EXPECT_TRUE(enemy->HasBuff(Burning));
    // The hit of 50 is dropped from the log so that ticks[0] is the first burn tick. That tick
    // deals 20, which is 20 % of the attack of 100 and not of the 50 that set the enemy on fire.
    Log.Hits.clear();
    for (int i = 0; i < 5; ++i) enemy->Buffs.Update(0.25f);  // the bearer's buffs, as an enemy updates them
    const auto ticks = Log.Of(enemy, -1);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks[0].Damage, 100.0 * 0.2, 1e-3);  // attack x 20 % x one floor
    EXPECT_EQ(ticks[0].Types, std::vector<PropertyType>{P::FireDamage});
}

}  // namespace
}  // namespace GameLogic::CareerTest
