// The enemy actor: chasing and striking, hits and death with their events, experience and loot, the
// spawn marker, the elite-skill draw, and what an enemy does once its battle is gone.
#include <algorithm>

#include "tests/src/battle/enemy/EnemyFixture.h"

namespace EnemyTest {
namespace {

using GameLogic::DamageData;
using GameLogic::EnemyEntity;
using GameLogic::EnemyAnimType;
using GameLogic::PropertyType;

DamageData* PlainHit(double damage, GameLogic::IDamage* target, int skillId = 42, int owner = 77) {
    return DamageData::Create(Platform::LargeNumber(damage), owner, target, false, {}, false, skillId, false);
}

class EnemyEntityTest : public EnemyFixture {};

TEST_F(EnemyEntityTest, ChasesItsTargetAndStrikesOnTheClipWithItsCooldown) {
    BattleTest::TestPlayer* player = SpawnPlayer(0.0f, 0.0f);
    ASSERT_NE(player, nullptr);
    EnemyEntity* enemy = ShowFoe(6.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(enemy->CompleteInit());
    EXPECT_EQ(enemy->PlayerTarget(), player);

    Run(10);
    EXPECT_EQ(enemy->AnimType(), EnemyAnimType::Walk);
    EXPECT_LT(enemy->CachedTransform().Position().X, 6.0f);
    EXPECT_FALSE(enemy->FaceRight());  // the target lies to its left
    EXPECT_TRUE(BattleTest::Hits().empty());

    // Walk into range, then the hit lands 0.75 of the 0.4 s attack clip after the strike starts.
    int frames = 0;
    while (!enemy->m_IsAttacking && frames < 200) {
        Run(1);
        ++frames;
    }
    ASSERT_TRUE(enemy->m_IsAttacking);
    EXPECT_TRUE(BattleTest::Hits().empty());
    Run(16);  // 0.32 s > 0.3 s
    ASSERT_EQ(BattleTest::Hits().size(), 1u);
    const BattleTest::HitRecord& hit = BattleTest::Hits()[0];
    EXPECT_EQ(hit.Target, player->Id());
    EXPECT_EQ(hit.OwnerId, enemy->Id());
    EXPECT_DOUBLE_EQ(hit.Damage, 7.0);  // BaseAttack x GameLevel 1
    EXPECT_NE(std::find(hit.Types.begin(), hit.Types.end(), PropertyType::MeleeDamage), hit.Types.end());
    EXPECT_NE(std::find(hit.Types.begin(), hit.Types.end(), PropertyType::PhysicalDamage), hit.Types.end());

    // Over 3 more seconds the 1 s cooldown allows about three more strikes, not one per frame.
    Run(150);
    EXPECT_GE(BattleTest::Hits().size(), 3u);
    EXPECT_LE(BattleTest::Hits().size(), 5u);
}

// The avatar alone on the roles' layers spares the enemies their search; a creature there beside
// it must still be found, and the avatar taken again once it is gone.
TEST_F(EnemyEntityTest, AnEnemyGoesForACreatureInItsRangeBesideTheAvatarAndBackWhenItLeaves) {
    m_Assets.Write("entities/T_Pet.json", R"({"Root": {"Layer": "Summon", "Components": [
        {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.3}]}})");
    BattleTest::TestPlayer* player = SpawnPlayer(0.0f, 0.0f);
    EnemyEntity* enemy = ShowFoe(6.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    Run(2);
    EXPECT_EQ(enemy->PlayerTarget(), player);

    constexpr int PetSerial = 9001;
    auto* record = new GameLogic::EntityData({6.0f, 1.0f, 0.0f}, Platform::Quaternion::Identity());
    m_Plain.emplace_back(record);
    auto* pet = dynamic_cast<BattleTest::TestPlayer*>(Manager().ShowEntity(
        PetSerial, Platform::EntityLogicType::Of<BattleTest::TestPlayer>("Test.TestPlayer"), "T_Pet", "Role", record));
    ASSERT_NE(pet, nullptr);
    Platform::PhysicsWorld::Instance().SyncTransforms();
    Run(1);
    EXPECT_EQ(enemy->PlayerTarget(), static_cast<GameLogic::IDamage*>(pet));

    Manager().HideEntity(PetSerial);
    Run(1);
    EXPECT_EQ(enemy->PlayerTarget(), player);
}

TEST_F(EnemyEntityTest, SurvivingAndKillingHitsSendTheirEventsInOrderAndPayOut) {
    SpawnPlayer(-20.0f, 0.0f);
    EnemyEntity* enemy = ShowFoe(0.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(m_Log.Events, (std::vector<std::string>{"StateActive"}));
    m_Log.Events.clear();

    enemy->DoDamage(PlainHit(40.0, enemy));
    EXPECT_EQ(m_Log.Events, (std::vector<std::string>{"Hit", "HitEffect"}));
    EXPECT_DOUBLE_EQ(enemy->Health().ToDouble(), 60.0);
    EXPECT_FALSE(enemy->IsDead());

    m_Log.Events.clear();
    float expBefore = m_Role->RoleEXP;
    enemy->DoDamage(PlainHit(70.0, enemy, 9, 77));
    EXPECT_EQ(m_Log.Events, (std::vector<std::string>{"Hit", "Die", "StateDead"}));
    EXPECT_EQ(m_Log.DieSkill, 9);
    EXPECT_EQ(m_Log.DieKiller, 77);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_DOUBLE_EQ(enemy->Health().ToDouble(), 0.0);
    EXPECT_GT(m_Role->RoleEXP, expBefore);  // ExpAdd 4 x the mode's experience factor

    // A hit on the dead enemy is still announced, and changes nothing.
    m_Log.Events.clear();
    enemy->DoDamage(PlainHit(10.0, enemy));
    EXPECT_EQ(m_Log.Events, (std::vector<std::string>{"Hit"}));

    // Loot (gold and a health ball at 100 %) appears on the next frames; the body hides after its
    // 0.5 s death clip.
    Run(2);
    EXPECT_EQ(Drops().size(), 2u);
    EXPECT_TRUE(enemy->IsShown());
    Run(30);
    EXPECT_FALSE(enemy->IsShown());
}

TEST_F(EnemyEntityTest, ClearingTheFieldKillsWithoutEventsOrLoot) {
    SpawnPlayer(-20.0f, 0.0f);
    EnemyEntity* enemy = ShowFoe(0.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    m_Log.Events.clear();
    float expBefore = m_Role->RoleEXP;
    enemy->Dead(false, -1, 0);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_TRUE(m_Log.Events.empty());
    Run(3);
    EXPECT_TRUE(Drops().empty());
    EXPECT_EQ(m_Role->RoleEXP, expBefore);
}

TEST_F(EnemyEntityTest, AnEliteHasTripleHealthAndItsKillGivesMoreExperience) {
    SpawnPlayer(-20.0f, 0.0f);
    EnemyEntity* plain = ShowFoe(0.0f, 0.0f);
    EnemyEntity* elite = ShowFoe(0.0f, 5.0f, EnemyIds::Foe, true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(elite, nullptr);
    EXPECT_TRUE(elite->IsElite());
    EXPECT_DOUBLE_EQ(elite->MaxHealth().ToDouble(), 3.0 * plain->MaxHealth().ToDouble());
    EXPECT_FLOAT_EQ(elite->Exp(), 2.5f * plain->Exp());
}

TEST_F(EnemyEntityTest, AnEnemyWithoutClipsHidesAtOnceWhenItDies) {
    SpawnPlayer(-20.0f, 0.0f);
    EnemyEntity* enemy = ShowFoe(0.0f, 0.0f, EnemyIds::NoClipFoe);
    ASSERT_NE(enemy, nullptr);
    enemy->DoDamage(PlainHit(1000.0, enemy));
    EXPECT_FALSE(enemy->IsShown());
}

TEST_F(EnemyEntityTest, AnEnemyShownWithoutABattleHidesAtOnceAndQuietly) {
    GameLogic::IGame::Instance = nullptr;
    EXPECT_EQ(ShowFoe(0.0f, 0.0f), nullptr);
    // The pool warm-up before a battle shows each enemy once with a plain record.
    Platform::LogCapture capture;
    GameLogic::EntityData plain;
    EXPECT_EQ(GameLogic::EntityExtension::ShowEntitySync(Manager(), EnemyIds::FoeEntity, "Enemy",
                                                         GameLogic::EntityExtension::LogicType("GameLogic.EnemyEntity"),
                                                         &plain),
              nullptr);
    EXPECT_EQ(Manager().PooledCount("Enemy", "T_Foe"), 1u);  // back in the pool, ready for the battle
    EXPECT_FALSE(capture.Contains("EnemyData"));
}

TEST_F(EnemyEntityTest, AnEnemyLeftOverAfterItsBattleNeitherMovesNorStrikes) {
    SpawnPlayer(0.0f, 0.0f);
    EnemyEntity* enemy = ShowFoe(1.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    GameLogic::IGame::Instance = nullptr;
    Run(60);
    EXPECT_TRUE(BattleTest::Hits().empty());
    EXPECT_FLOAT_EQ(enemy->CachedTransform().Position().X, 1.0f);
    // Killed then (the field cleared late), it rolls no loot.
    enemy->DoDamage(PlainHit(1000.0, enemy));
    Run(2);
    EXPECT_TRUE(Drops().empty());
}

TEST_F(EnemyEntityTest, TheSpawnMarkerShowsItsEnemyOnTheEleventhBlinkAndHides) {
    SpawnPlayer(-20.0f, 0.0f);
    auto* record = GameLogic::EnemySpawnData::Create(EnemyConfig(EnemyIds::Foe), false, {2.0f, 1.0f, 0.0f});
    auto* marker = dynamic_cast<GameLogic::SpawnEnemyEntity*>(GameLogic::EntityExtension::ShowEntitySync(
        Manager(), GameLogic::SpawnEnemyEntity::EntityId, "Other",
        GameLogic::EntityExtension::LogicType<GameLogic::SpawnEnemyEntity>(), record));
    ASSERT_NE(marker, nullptr);
    // 0.1 s, then ten blinks of 0.06 s: the enemy comes on the 11th toggle, about 0.7 s in (a
    // countdown fires when it drops below 0, so exact multiples of the frame time take a frame more).
    int frames = 0;
    while (marker->IsShown() && frames < 100) {
        EXPECT_LE(marker->Number(), 10);
        Run(1);
        ++frames;
    }
    EXPECT_FALSE(marker->IsShown());
    EXPECT_GE(frames * Dt, 0.7f - 1e-4f);
    EXPECT_LE(frames * Dt, 1.0f);
    Run(2);
    std::vector<Platform::EntityLogic*> foes = Manager().GetEntities("T_Foe");
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_NEAR(foes[0]->CachedTransform().Position().X, 2.0f, 0.1f);  // it starts walking at once
}

TEST_F(EnemyEntityTest, TheFirstAndFourthKillsDropCommonWeaponsInsteadOfTheRoll) {
    SpawnPlayer(-20.0f, 0.0f);
    m_Role->Career = GameLogic::RoleCareer::Warrior;
    m_Role->KillEnemyNumber = 0;
    auto equip = [](int id, const char* type) {
        return BattleTest::Row("DREquipTable", {{"Id", id}, {"EquipType", type}, {"Qualitys", {"Common"}},
                                                {"Career", {"Warrior"}}, {"DropSprite", "Tex_Drop"}});
    };
    m_Tables[GameLogic::Testing::FileOf("DREquipTable")] =
        GameLogic::Testing::TableBytes("DREquipTable", {equip(9101, "SubWeapon"), equip(9102, "Weapon")});
    GameLogic::ConfigSystem::Instance().Load();
    std::vector<int> equipment;  // per kill: the equipment dropped, 0 for none
    for (int kill = 1; kill <= 6; ++kill) {
        EnemyEntity* enemy = ShowFoe(0.0f, 0.0f);
        ASSERT_NE(enemy, nullptr);
        enemy->DoDamage(PlainHit(1000.0, enemy));
        Run(2);  // the drops are shown, still flying out
        int dropped = 0;
        for (GameLogic::DropEntity* drop : Drops()) {
            if (drop->Data()->Type() == GameLogic::DropType::Equip) dropped = drop->Data()->ID();
            Manager().HideEntity(*drop);
        }
        equipment.push_back(dropped);
        Run(30);
    }
    EXPECT_EQ(equipment, (std::vector<int>{9101, 0, 0, 9102, 0, 0}));
    EXPECT_EQ(m_Role->KillEnemyNumber, 5);
}

// A mode in its boss state: only bosses may appear.
class BossStateGame : public BattleTest::TestGame {
public:
    bool InBossState() const override { return true; }
};

TEST_F(EnemyEntityTest, AnOrdinaryEnemyShownInTheBossStateHidesAtOnce) {
    BossStateGame game;
    GameLogic::IGame::Instance = &game;
    EXPECT_EQ(ShowFoe(0.0f, 0.0f), nullptr);
    GameLogic::IGame::Instance = &m_Game;
}

TEST_F(EnemyEntityTest, AKilledSoloEnemyLeavesBloodWhenItHides) {
    SpawnPlayer(-20.0f, 0.0f);
    EnemyEntity* enemy = ShowFoe(0.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    enemy->DoDamage(PlainHit(1000.0, enemy));
    EXPECT_TRUE(Manager().GetEntities("T_Effect").empty());
    Run(30);
    ASSERT_FALSE(enemy->IsShown());
    Run(2);
    EXPECT_EQ(Manager().GetEntities("T_Effect").size(), 1u);
}

TEST(EliteSkillDraw, PicksDistinctRowsAndNeverOneOfZeroWeight) {
    GameLogic::DREnemySkill zeroA, light, zeroB, heavy;
    zeroA.Id = 1;
    light.Id = 2;
    light.Weight = 1;
    zeroB.Id = 3;
    heavy.Id = 4;
    heavy.Weight = 50;
    std::vector<const GameLogic::DREnemySkill*> rows = {&zeroA, &light, &zeroB, &heavy};
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Platform::Random::InitState(seed);
        std::vector<const GameLogic::DREnemySkill*> picked = GameLogic::EnemyData::PickEliteSkills(rows, 3);
        ASSERT_EQ(picked.size(), 2u) << "seed " << seed;
        EXPECT_NE(picked[0], picked[1]);
        for (const GameLogic::DREnemySkill* row : picked) EXPECT_GT(row->Weight, 0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace EnemyTest
