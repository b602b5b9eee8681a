// The shipped boss content: each of the four boss rows the classical mode draws from names a
// registered boss controller and a template that loads with every clip the skeleton boss plays, and
// its two skill projectile rows exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Paths.h"
#include "platform/engine/Assets.h"
#include "platform/framework/CodeModule.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/boss/BossEnemy.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/ClassRegistry.h"

namespace BossTest {
namespace {

class BossContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Assets::SetRoot(std::filesystem::path(EMBERHOLD_BINARY_DIR) / "assets");
        GameLogic::ConfigSystem::SetFileSource([](const std::string& file) {
            return GameLogic::ConfigSystem::ReadFile((std::filesystem::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables").string(), file);
        });
        GameLogic::ConfigSystem::Instance().Load();
        Platform::CodeModuleBuilder module("BossContentTest");
        GameLogic::RegisterEnemyClasses(module);
        GameLogic::ClassRegistry::Instance().Register(module.Build());
    }
    void TearDown() override {
        GameLogic::ConfigSystem::SetFileSource(nullptr);
        GameLogic::ConfigSystem::Instance().Load();
        Platform::Assets::Reset();
        Platform::Assets::SetRoot(Platform::Paths::AssetRoot());
    }
    GameLogic::Tables& Tables() { return GameLogic::ConfigSystem::Instance().Tables(); }
};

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
