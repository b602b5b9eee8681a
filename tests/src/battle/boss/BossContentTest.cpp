// The shipped boss content: each of the four boss rows the classical mode draws from names a
// registered boss controller and a template that loads with every clip the skeleton boss plays, and
// its two skill projectile rows exist.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Format.h"
#include "platform/engine/Assets.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/boss/BossEnemy.h"
#include "src/config/ConfigSystem.h"
#include "tests/src/battle/ContentFixture.h"

namespace BossTest {
namespace {

using BossContentTest = BattleTest::ShippedEnemyContentTest;

TEST_F(BossContentTest, EveryBossRowIsAShowableSkeletonBossThatNeverSpawnsAsAnOrdinaryEnemy) {
    for (int id : {1020, 1022, 1023, 1024}) {
        const GameLogic::DREnemy* row = Tables().DREnemyTable().GetOrDefault(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->EnemyController, "GameLogic.BossEnemy") << id;
        EXPECT_TRUE(GameLogic::EntityExtension::LogicType(row->EnemyController).Valid()) << id;
        EXPECT_EQ(row->Weight, 0) << id;
        const GameLogic::DRGameEntity* entity = Tables().DRGameEntityTable().GetOrDefault(row->Entity);
        ASSERT_NE(entity, nullptr) << id;
        EXPECT_NE(Platform::Assets::LoadTemplate(entity->AssetName), nullptr) << id << " " << entity->AssetName;
        for (const char* clip : {"Idle", "Walk", "Die"}) {
            std::string name = Platform::Format("Anim_{0}_{1}", row->AssetName, clip);
            EXPECT_NE(Platform::Assets::LoadClip(name), nullptr) << id << " " << name;
        }
        for (const char* name : {"Anim_SkeletonBoss_Attack_1", "Anim_SkeletonBoss_Attack_2", "Anim_SkeletonBoss_Dash"})
            EXPECT_NE(Platform::Assets::LoadClip(name), nullptr) << id << " " << name;
    }
    for (int bullet : {GameLogic::BossEnemy::WindBulletId, GameLogic::BossEnemy::LaserBulletId}) {
        const GameLogic::DRBullet* row = Tables().DRBulletTable().GetOrDefault(bullet);
        ASSERT_NE(row, nullptr) << bullet;
        EXPECT_TRUE(GameLogic::EntityExtension::LogicType(row->Controller).Valid()) << bullet;
    }
    EXPECT_NE(Platform::Assets::LoadClip("Anim_HitEffect"), nullptr);
}

}  // namespace
}  // namespace BossTest
