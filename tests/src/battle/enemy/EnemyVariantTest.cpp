// The enemy variants and elites: the shooter's projectile, the charger's and the slime's own skill
// rows, the slime that never strikes, and the elite's three distinct skills.
#include <algorithm>
#include <set>

#include "platform/engine/Assets.h"

#include "tests/src/battle/enemy/EnemyFixture.h"

namespace EnemyTest {
namespace {

using GameLogic::EnemyEntity;
using GameLogic::PropertyType;

class EnemyVariantTest : public EnemyFixture {
protected:
    static std::vector<int> SkillIds(EnemyEntity& enemy) {
        std::vector<int> ids;
        for (const GameLogic::DREnemySkill* row : enemy.GetEnemyData()->Skills()) ids.push_back(row->Id);
        return ids;
    }
};

TEST_F(EnemyVariantTest, TheShooterHitsFromAfarWithAProjectileOfRemoteDamage) {
    BattleTest::TestPlayer* player = SpawnPlayer(0.0f, 0.0f);
    // Below the avatar, so the shot at its aim point crosses its body.
    EnemyEntity* archer = ShowFoe(0.5f, -4.0f, EnemyIds::Archer);
    ASSERT_NE(dynamic_cast<GameLogic::RemoteEnemy*>(archer), nullptr);
    Run(40);
    ASSERT_FALSE(BattleTest::Hits().empty());
    const BattleTest::HitRecord& hit = BattleTest::Hits()[0];
    EXPECT_EQ(hit.Target, player->Id());
    EXPECT_EQ(hit.OwnerId, archer->Id());
    EXPECT_NE(std::find(hit.Types.begin(), hit.Types.end(), PropertyType::RemoteDamage), hit.Types.end());
    EXPECT_NEAR(archer->CachedTransform().Position().Y, -4.0f, 0.05f);  // it shot from where it stood
}

TEST_F(EnemyVariantTest, ChargerAndSlimeAlwaysCarryTheirOwnSkillRowCreatedFirst) {
    SpawnPlayer(-20.0f, 0.0f);
    EnemyEntity* charger = ShowFoe(0.0f, 0.0f, EnemyIds::Charger);
    ASSERT_NE(dynamic_cast<GameLogic::ChargeEnemy*>(charger), nullptr);
    EXPECT_EQ(SkillIds(*charger), (std::vector<int>{10002}));

    EnemyEntity* eliteCharger = ShowFoe(0.0f, 3.0f, EnemyIds::Charger, true);
    std::vector<int> ids = SkillIds(*eliteCharger);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.back(), 10002);  // last in the list: the walk from the end creates it first

    EnemyEntity* slime = ShowFoe(0.0f, -3.0f, EnemyIds::Slime);
    ASSERT_NE(dynamic_cast<GameLogic::SlimeEnemy*>(slime), nullptr);
    EXPECT_EQ(SkillIds(*slime), (std::vector<int>{10004}));
}

TEST_F(EnemyVariantTest, TheSlimeNeverStrikes) {
    SpawnPlayer(0.0f, 0.0f);
    EnemyEntity* slime = ShowFoe(0.5f, 0.0f, EnemyIds::Slime);
    ASSERT_NE(slime, nullptr);
    Run(100);
    EXPECT_TRUE(BattleTest::Hits().empty());
    EXPECT_FALSE(slime->m_IsAttacking);
}

TEST_F(EnemyVariantTest, TheSlimeBecomesActiveOnlyOnceItsClipsHaveLoaded) {
    SpawnPlayer(-20.0f, 0.0f);
    m_Log.Events.clear();
    EnemyEntity* slime = ShowFoe(0.0f, 0.0f, EnemyIds::Slime);
    ASSERT_NE(slime, nullptr);
    EXPECT_FALSE(slime->CompleteInit());
    EXPECT_TRUE(m_Log.Events.empty());
    Run(10);
    EXPECT_TRUE(slime->CompleteInit());
    EXPECT_EQ(m_Log.Events, (std::vector<std::string>{"StateActive"}));
    EXPECT_EQ(slime->AnimType(), GameLogic::EnemyAnimType::Walk);

    // Hidden while loading, a slime's load ends quietly and the next life is untouched.
    m_Log.Events.clear();
    EnemyEntity* second = ShowFoe(0.0f, 3.0f, EnemyIds::Slime);
    ASSERT_NE(second, nullptr);
    Manager().HideEntity(*second);
    Run(10);
    EXPECT_TRUE(m_Log.Events.empty());
    EXPECT_EQ(Platform::Assets::LoadCount("Anim_Foe_Idle"), 1);  // only the first slime's
}

TEST_F(EnemyVariantTest, AnEliteDrawsThreeDistinctWeightedSkills) {
    SpawnPlayer(-20.0f, 0.0f);
    for (int i = 0; i < 10; ++i) {
        EnemyEntity* elite = ShowFoe(0.0f, static_cast<float>(i), EnemyIds::Foe, true);
        ASSERT_NE(elite, nullptr);
        std::vector<int> ids = SkillIds(*elite);
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
        for (int id : ids) EXPECT_GE(id, 20001) << "a zero-weight row was drawn";
    }
}

}  // namespace
}  // namespace EnemyTest
