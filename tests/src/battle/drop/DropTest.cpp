// Drops: flying out, being credited to the role (props with the tiredness and pickup multiplier,
// equipment once), flying to the avatar and vanishing; balls waiting to be touched; left-overs.
#include "platform/engine/scene/PhysicsBody.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "tests/src/battle/enemy/EnemyFixture.h"

namespace EnemyTest {
namespace {

using GameLogic::DropData;
using GameLogic::DropEntity;
using GameLogic::DropType;
using GameLogic::EquipQuality;
using GameLogic::PropType;

class DropTest : public EnemyFixture {
protected:
    // The drop starts 3 units along X from a player at the origin, which sets the length of its
    // later flight. The added flag marks content credited beforehand. The cast gives null when the
    // show fails or yields another logic type, so callers assert on the result first.
    DropEntity* ShowDrop(DropType type, int64_t count, int id, EquipQuality quality, bool added = false) {
        DropData* record = DropData::CreateData(type, count, id, quality, {3.0f, 0.0f, 0.0f}, added);
        return dynamic_cast<DropEntity*>(GameLogic::EntityExtension::ShowEntitySync(
            Manager(), DropData::EntityId, "Other", GameLogic::EntityExtension::LogicType<DropEntity>(), record));
    }
    // Uses find because indexing the map would insert an entry into the role; a missing entry
    // counts as 0.
    int64_t Gold() const {
        auto it = m_Role->PropData.find(PropType::Gold);
        return it == m_Role->PropData.end() ? 0 : it->second;
    }
};

struct PickupCase {
    float OnlineHours;
    int RewardLevel;
    int64_t Count;
    int64_t Credited;
};

class GoldPickup : public DropTest, public ::testing::WithParamInterface<PickupCase> {};

// The role's fields are set before the drop exists, so they hold whenever the credit is worked
// out. With 9 hours and level 2, 100 shrinks to 13, and 13 x 1.10 = 14.3 is credited as 14. With a
// count of 2, the 0.26 left by tiredness is lifted to 1.
TEST_P(GoldPickup, IsCreditedWithTirednessAndTheMultiplierWhenItLands) {
    const PickupCase& c = GetParam();
    SpawnPlayer(0.0f, 0.0f);
    // OnLineTime counts seconds: 9 hours give 32400, past the 8 hour limit of 28800.
    m_Role->OnLineTime = c.OnlineHours * 3600.0f;
    m_Role->RewardLevel = c.RewardLevel;
    DropEntity* drop = ShowDrop(DropType::Prop, c.Count, static_cast<int>(PropType::Gold), EquipQuality::Common);
    ASSERT_NE(drop, nullptr);
    Run(10);  // 0.2 s: still flying out
    EXPECT_EQ(Gold(), 0);
    Run(20);
    EXPECT_TRUE(drop->Landed());
    EXPECT_EQ(Gold(), c.Credited);
    EXPECT_EQ(drop->PickupSound(), DropEntity::GoldPickupSound);
}

// Tired (over 8 h online) keeps 13 %, at least 1; each reward level adds 5 %; both truncate.
INSTANTIATE_TEST_SUITE_P(Drops, GoldPickup,
                         ::testing::Values(PickupCase{1.0f, 0, 100, 100}, PickupCase{1.0f, 2, 100, 110},
                                           PickupCase{9.0f, 0, 100, 13}, PickupCase{9.0f, 2, 100, 14},
                                           PickupCase{9.0f, 0, 2, 1}));

TEST_F(DropTest, AnItemShowsForASecondThenFliesToTheAvatarAndVanishes) {
    BattleTest::TestPlayer* player = SpawnPlayer(0.0f, 0.0f);
    DropEntity* drop = ShowDrop(DropType::Prop, 5, static_cast<int>(PropType::Gold), EquipQuality::Epic);
    ASSERT_NE(drop, nullptr);
    Run(30);
    ASSERT_TRUE(drop->Landed());
    Platform::Vector3 rested = drop->CachedTransform().Position();
    Run(40);  // the 1 s show, the drop waits where it landed
    EXPECT_FLOAT_EQ(drop->CachedTransform().Position().X, rested.X);
    Run(20);  // 20 units a second covers the ~3 units to the avatar
    Platform::Vector3 at = drop->CachedTransform().Position() - player->CachedTransform().Position();
    // This is a squared distance, so 0.1 allows about 0.32 units.
    EXPECT_LT(at.X * at.X + at.Y * at.Y, 0.1f);
    Run(20);  // the 0.3 s pickup clip
    EXPECT_FALSE(drop->IsShown());
    EXPECT_EQ(Gold(), 5);
}

TEST_F(DropTest, CreditedEquipmentFliesAndFlashesButAddsNothingAndCannotBeTouched) {
    SpawnPlayer(0.0f, 0.0f);
    m_Tables[GameLogic::Testing::FileOf("DREquipTable")] = GameLogic::Testing::TableBytes(
        "DREquipTable", {BattleTest::Row("DREquipTable", {{"Id", 9001}, {"DropSprite", "Tex_Sword"}, {"Suit", 1}})});
    GameLogic::ConfigSystem::Instance().Load();
    // Counted before the show, so that a credit at any later moment would appear as a difference.
    size_t before = m_Role->EquipData->BackpackItems.size();
    DropEntity* drop = ShowDrop(DropType::Equip, 1, 9001, EquipQuality::Rare, true);
    ASSERT_NE(drop, nullptr);
    Run(30);
    ASSERT_TRUE(drop->Landed());
    EXPECT_FALSE(drop->ColliderEnabled());
    EXPECT_EQ(drop->Flash().ActiveIndex(), 3);  // a set piece
    EXPECT_EQ(drop->PickupSound(), DropEntity::EquipPickupSound);
    // 3 s outlast the 1 s show, the flight of about 0.15 s and the 0.3 s clip together.
    Run(150);
    EXPECT_FALSE(drop->IsShown());
    EXPECT_EQ(m_Role->EquipData->BackpackItems.size(), before);
}

TEST_F(DropTest, ABallRestsWithItsColliderOnUntilPickedUp) {
    SpawnPlayer(0.0f, 0.0f);
    DropEntity* drop = ShowDrop(DropType::HealthBall, 1, 0, EquipQuality::Common);
    ASSERT_NE(drop, nullptr);
    Run(60);
    EXPECT_TRUE(drop->Landed());
    EXPECT_TRUE(drop->ColliderEnabled());
    EXPECT_TRUE(drop->IsShown());
    // Drops earlier events, so the exact comparison below proves that the pickup raised one event
    // and no other.
    m_Log.Events.clear();
    drop->DoPickUp(nullptr);
    EXPECT_EQ(m_Log.Events, (std::vector<std::string>{"HealthBall"}));
    EXPECT_FALSE(drop->ColliderEnabled());
    Run(40);
    EXPECT_FALSE(drop->IsShown());
}

TEST_F(DropTest, TheCareerControllersPickupCheckTakesRestingBallsOnly) {
    SpawnPlayer(0.0f, 0.0f);
    // PickUpDrop is a static callable that has to be set before use; the assert ends the test
    // before an empty one is called.
    ASSERT_TRUE(GameLogic::RoleCareerBase::PickUpDrop);
    DropEntity* ball = ShowDrop(DropType::EnergyBall, 1, 0, EquipQuality::Common);
    ASSERT_NE(ball, nullptr);
    auto* collider = ball->Object().GetComponent<Platform::ColliderComponent>();
    ASSERT_NE(collider, nullptr);
    GameLogic::RoleCareerBase career;
    EXPECT_FALSE(GameLogic::RoleCareerBase::PickUpDrop(collider->Collider(), career));  // still flying out
    Run(30);
    ASSERT_TRUE(ball->ColliderEnabled());
    EXPECT_TRUE(GameLogic::RoleCareerBase::PickUpDrop(collider->Collider(), career));
    EXPECT_FALSE(ball->ColliderEnabled());
    // The first pickup switched the collider off, and a ball in that state is refused.
    EXPECT_FALSE(GameLogic::RoleCareerBase::PickUpDrop(collider->Collider(), career));  // once only
    Run(40);
    EXPECT_FALSE(ball->IsShown());
}

TEST_F(DropTest, ADropLeftOverAfterItsBattleStaysWhereItIs) {
    SpawnPlayer(0.0f, 0.0f);
    DropEntity* drop = ShowDrop(DropType::EnergyBall, 1, 0, EquipQuality::Common);
    ASSERT_NE(drop, nullptr);
    Run(30);
    drop->DoPickUp(nullptr);
    // With no game instance the pickup flight has no battle to run in. The 0.6 s that follow would
    // otherwise cover both the flight and the clip, so an unmoved, still shown drop proves that it
    // stopped.
    GameLogic::IGame::Instance = nullptr;
    Platform::Vector3 at = drop->CachedTransform().Position();
    Run(30);
    EXPECT_TRUE(drop->IsShown());
    EXPECT_FLOAT_EQ(drop->CachedTransform().Position().X, at.X);
}

// The same call with Gold lands within 30 frames; without its row the drop has not landed even
// after 60, and its collider stays off.
TEST_F(DropTest, ADropWhoseRowIsMissingRestsUntouched) {
    SpawnPlayer(0.0f, 0.0f);
    DropEntity* drop = ShowDrop(DropType::Prop, 3, static_cast<int>(PropType::Diamond), EquipQuality::Common);
    ASSERT_NE(drop, nullptr);
    Run(60);
    EXPECT_FALSE(drop->Landed());
    EXPECT_FALSE(drop->ColliderEnabled());
    EXPECT_TRUE(drop->IsShown());
}

}  // namespace
}  // namespace EnemyTest
