// The assassin's knife ring (9008): the ring of returning knives and its runes, and mark mode: the
// marks, one blink a frame toward the oldest mark, the chain step kept across casts, the heal.
#include <cmath>
#include <vector>

#include "src/skills/assassin/AssassinSkillHandle_9008.h"
#include "tests/src/skills/ranged/AssassinFixture.h"

namespace GameLogic::AssassinTest {
namespace {

// Covers the two ways the knife ring works. Normally a cast throws knives evenly round the role;
// with 9012 it plants marks instead, and later frames move the role from mark to mark, striking
// around it. MakeWith sets up talents and worn runes and then builds the controller, so nothing
// can be added after it without another refresh. The ring is judged by the records of the shown
// knives, the marks by the hits on enemies and the chain step.
constexpr int Ring = 9008;
constexpr float ToDegrees = 180.0f / 3.14159265f;

class AssassinKnifeRingTest : public AssassinFixture {
protected:
    // The list of 9010 is read by level: level 1 gives 0 knives and level 2 gives 6, in place of
    // the 4 in the skill's own row.
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Ring, {{"SkillHandle", "AssassinSkillHandle_9008"}, {"SkillValues", {100}}, {"SkillNumber", 4},
                            {"SkillEntity", "9008"}, {"Cd", 5.0}, {"SkillGroup", 1}}),
            SkillRow(9009, {{"SkillValues", {10}}}),
            SkillRow(9010, {{"SkillValues", {0, 6}}}),
            SkillRow(9011, {{"SkillValues", {20}}}),
            SkillRow(9107, {{"SkillValues", {0}}}),
            SkillRow(9012, {{"SkillValues", {0}}}),
            SkillRow(9013, {{"SkillValues", {50}}}),
            SkillRow(9014, {{"SkillValues", {100}}, {"BaseRadio", 50}}),
            SkillRow(9108, {{"SkillValues", {10}}}),
            SkillRow(9024, {{"SkillValues", {10}}}),
        };
    }
    std::vector<int> BulletIds() const override { return {9008}; }
    // Talents go through Learn and worn runes straight into EquipSkillData, both before
    // MakeAssassin, which carries the worn map over the start of the controller.
    AssassinSkillHandle_9008* MakeWith(const std::vector<int>& talents, const std::vector<int>& worn = {}) {
        for (int id : talents) Learn(id);
        for (int id : worn) EquipSkillData::Data[id] = 1;
        return MakeAssassin<AssassinSkillHandle_9008>(Ring);
    }
    void SetUp() override {
        AssassinFixture::SetUp();
        // With no critical chance the expected damages are exact; a chance critical would make the
        // comparisons fail now and then.
        View.Unit->Base[P::Critical] = 0;
    }
};

TEST_F(AssassinKnifeRingTest, ARingOfReturningKnivesLeavesTheRoleAndWithTheRuneTheTarget) {
    Learn(9009);
    Learn(9010, 2);
    Learn(9011);
    auto* ring = MakeWith({}, {9107});
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->BulletNumber(), 6);
    // A full turn shared by six knives: 360 / 6 = 60.
    EXPECT_FLOAT_EQ(ring->Angle(), 60.0f);
    FakeUnit* target = Sturdy(4.0f, 2.0f);
    Aim(target);
    ring->CastSkill();
    Run(14);
    std::vector<const BulletData*> knives = Knives();
    ASSERT_EQ(knives.size(), 12u) << "two rings of six";
    // The second ring follows the first and starts again at heading 0, hence the index modulo 6.
    for (size_t i = 0; i < knives.size(); ++i) {
        SCOPED_TRACE(i);
        const BulletData* k = knives[i];
        EXPECT_EQ(k->Config()->Id, 9008);
        EXPECT_EQ(k->SkillId(), Ring);
        EXPECT_FLOAT_EQ(k->Duration(), 0.5f);
        EXPECT_TRUE(k->Penetrate());
        EXPECT_EQ(k->DamageType(), PropertyType::RemoteDamage);
        float heading = std::atan2(k->Dir().Y, k->Dir().X) * ToDegrees;
        // atan2 gives -120 for the knife at 240, so negative headings are lifted by 360. The limit
        // is -1 and not 0 because the first knife may come out a hair below 0 and would otherwise
        // turn into 360.
        if (heading < -1.0f) heading += 360.0f;
        EXPECT_NEAR(heading, 60.0f * static_cast<float>(i % 6), 1e-3f);
        // The two damage runes multiply: 100 x 1.1 x 1.2 = 132, where adding them would give 130.
        EXPECT_NEAR(k->Damage().ToDouble(), 100.0 * 1.1 * 1.2, 1e-3);
    }
}

TEST_F(AssassinKnifeRingTest, NoKnivesThrowNothingAndPlantNothing) {
    for (bool marks : {false, true}) {
        SCOPED_TRACE(marks);
        // Talents of the first pass would otherwise remain in the role's data for the second.
        Role->SkillData.clear();
        Learn(9009);
        Learn(9010, 1);  // 0 knives
        if (marks) Learn(9012);
        auto* ring = MakeWith({});
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->BulletNumber(), 0);
        EXPECT_FLOAT_EQ(ring->Angle(), 0.0f);
        Sturdy(2.0f);
        ring->CastSkill();
        Run(4);
        EXPECT_TRUE(Knives().empty());
        EXPECT_EQ(ring->Marks(), 0u);
        // The controller is wound up and released here so that the second pass starts with a fresh
        // one.
        Career->Clear();
        Career.reset();
    }
}

TEST_F(AssassinKnifeRingTest, BlinksComeOneAFrameTowardTheOldestMarkAndTheChainStepsOn) {
    auto* ring = MakeWith({9012}, {9108});
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->IsShoot());
    EXPECT_FLOAT_EQ(ring->Scale(), 1.0f);
    FakeUnit* enemy = Sturdy(3.0f, 0.0f);
    CloseEnemy = enemy;
    ring->CastSkill();
    Run(1);  // the marks show over the next frames
    ring->CastSkill();
    // Every 0.25 s frame is longer than the 0.2 s between blinks: still one blink a frame.
    size_t seen = Taken(enemy).size();
    for (int frame = 0; frame < 24; ++frame) {
        Run(1);
        const size_t now = Taken(enemy).size();
        // The sizes are unsigned, but hits are only added to the list during the loop, so the
        // difference can't wrap.
        EXPECT_LE(now - seen, 1u) << "frame " << frame;
        seen = now;
    }
    const std::vector<double> hits = Taken(enemy);
    ASSERT_EQ(hits.size(), 8u) << "two casts of four marks";
    // The chain adds 10 percent a step for up to five steps and then starts over. The second cast
    // begins at its fifth hit with 1.4, going on from the first cast instead of returning to 1.0.
    const double chain[] = {1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.0, 1.1};
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i], 100.0 * chain[i], 1e-3) << i;
    // Eight blinks through a cycle of six leave step 2.
    EXPECT_EQ(ring->ChainStep(), 2);
    Career->OnPropertyChange();
    EXPECT_EQ(ring->ChainStep(), 2) << "kept across refreshes";
}

TEST_F(AssassinKnifeRingTest, ABlinkThatStrikesNobodyStillMovesTheRoleAndHealsNothing) {
    auto* ring = MakeWith({9012, 9024});
    ASSERT_NE(ring, nullptr);
    FakeUnit* enemy = Sturdy(3.0f, 0.0f);
    CloseEnemy = enemy;
    // The role is wounded first so that a heal would have room to show.
    Career->SetRoleHealth(Platform::LargeNumber(500.0));
    ring->CastSkill();
    // The enemy leaves after the cast has planted the marks and before the first frame blinks, so
    // the blink goes to a place where nobody stands.
    enemy->CachedTransform().SetPosition({30.0f, 0.0f, 0.0f});  // away from its marks
    const double before = Career->RoleHealth().ToDouble();
    Run(1);
    ASSERT_EQ(ring->Marks(), 3u) << "one of four marks blinked to";
    const auto p = Avatar->CachedTransform().Position();
    // The marks lie within 1 unit of where the enemy stood at x = 3; the small extra allows for
    // rounding.
    EXPECT_NEAR(std::hypot(p.X - 3.0f, p.Y), 0.0f, 1.0f + 1e-4f) << "moved onto the mark";
    EXPECT_TRUE(enemy->Applied.empty());
    EXPECT_DOUBLE_EQ(Career->RoleHealth().ToDouble(), before);
    // The step advances with the blink itself, whether or not it struck someone.
    EXPECT_EQ(ring->ChainStep(), 1);
}

TEST_F(AssassinKnifeRingTest, TheLargerBlinkStrikesHealthyEnemiesHarder) {
    auto* ring = MakeWith({9012, 9013, 9014});
    ASSERT_NE(ring, nullptr);
    // The BaseRadio of 50 enlarges the blink by half: 1 + 50 / 100 = 1.5.
    EXPECT_FLOAT_EQ(ring->Scale(), 1.5f);
    FakeUnit* healthy = Sturdy(3.0f, 0.0f);
    // Both enemies share one spot, so the same blinks reach them and their health is what tells
    // them apart.
    FakeUnit* half = Sturdy(3.0f, 0.0f);
    half->Health = half->MaxHp * Platform::LargeNumber(0.5);  // exactly at the threshold: no bonus
    CloseEnemy = healthy;
    ring->CastSkill();
    Run(3);
    ASSERT_FALSE(Taken(healthy).empty());
    // Just the first hit counts here, as it meets the enemy with the health the test gave it.
    EXPECT_NEAR(Taken(healthy)[0], 200.0, 1e-3);
    ASSERT_FALSE(Taken(half).empty());
    EXPECT_NEAR(Taken(half)[0], 100.0, 1e-3);
}

}  // namespace
}  // namespace GameLogic::AssassinTest
