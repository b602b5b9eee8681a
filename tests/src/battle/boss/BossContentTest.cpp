// The shipped boss, dummy and tower content: each of the four boss rows names its boss controller
// and a template that loads with every clip its boss plays, the skill projectile rows exist with
// registered controllers, and the wave asset holds what the tower mode needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Format.h"
#include "platform/engine/Assets.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/boss/BossEnemy.h"
#include "src/battle/mode/TowerGame.h"
#include "src/config/ConfigSystem.h"
#include "tests/src/battle/ContentFixture.h"

namespace BossTest {
namespace {

using BossContentTest = BattleTest::ShippedEnemyContentTest;

// Follows the links by name and id that the compiler cannot check: enemy row to controller, to
// entity row, to template, to clips. A missing row stops the test at once because later lines read
// through it; other mismatches are collected with the id in the message.
TEST_F(BossContentTest, EveryBossRowIsAShowableBossWithItsClipsThatNeverSpawnsAsAnOrdinaryEnemy) {
    struct Case {
        int Id;
        const char* Controller;
        int Entity;
        std::vector<std::string> Clips;  // besides Idle, Walk and Die of the row's asset
    };
    // Each entity id is the boss id plus 3000. The clips are written out in full because some,
    // such as Anim_Skill_5045, do not carry the boss's name.
    const std::vector<Case> cases = {
        {1020, "GameLogic.BossEnemy", 4020,
         {"Anim_SkeletonBoss_Attack_1", "Anim_SkeletonBoss_Attack_2", "Anim_SkeletonBoss_Dash"}},
        {1022, "GameLogic.TentacleBoss", 4022,
         {"Anim_TentacleBoss_Attack", "Anim_TentacleBoss_Lighting", "Anim_Skill_5045"}},
        {1023, "GameLogic.WarriorManBoss", 4023, {"Anim_WarriorManBoss_Attack", "Anim_BossSkillBuff_Defence"}},
        {1024, "GameLogic.SpearBoss", 4024, {"Anim_SpearBoss_Attack"}}};
    for (const Case& c : cases) {
        const GameLogic::DREnemy* row = Tables().DREnemyTable().GetOrDefault(c.Id);
        ASSERT_NE(row, nullptr) << c.Id;
        EXPECT_EQ(row->EnemyController, c.Controller) << c.Id;
        EXPECT_EQ(row->Entity, c.Entity) << c.Id;
        EXPECT_TRUE(GameLogic::EntityExtension::LogicType(row->EnemyController).Valid()) << c.Id;
        // A weight of zero is what keeps a boss out of the ordinary enemy spawns.
        EXPECT_EQ(row->Weight, 0) << c.Id;
        const GameLogic::DRGameEntity* entity = Tables().DRGameEntityTable().GetOrDefault(row->Entity);
        ASSERT_NE(entity, nullptr) << c.Id;
        EXPECT_NE(Platform::Assets::LoadTemplate(entity->AssetName), nullptr) << c.Id << " " << entity->AssetName;
        std::vector<std::string> clips = c.Clips;
        // The clip names come from the enemy row's AssetName, not from the entity row's, which
        // names the template. An AssetName of SkeletonBoss would give Anim_SkeletonBoss_Idle.
        for (const char* clip : {"Idle", "Walk", "Die"}) clips.push_back(Platform::Format("Anim_{0}_{1}", row->AssetName, clip));
        for (const std::string& name : clips) EXPECT_NE(Platform::Assets::LoadClip(name), nullptr) << c.Id << " " << name;
    }
    for (int bullet : {1012, 1013, 1015, 1016, 1017, 1018, 1019, 1020, 3004, 3005}) {
        const GameLogic::DRBullet* row = Tables().DRBulletTable().GetOrDefault(bullet);
        ASSERT_NE(row, nullptr) << bullet;
        EXPECT_TRUE(GameLogic::EntityExtension::LogicType(row->Controller).Valid()) << bullet;
        EXPECT_NE(Tables().DRGameEntityTable().GetOrDefault(row->BulletEntity), nullptr) << bullet;
    }
    // 3004 and 1019 are both in the list above, whose ASSERT has already ended the test if a row
    // is missing, so these lookups need no null check.
    EXPECT_TRUE(Tables().DRBulletTable().GetOrDefault(3004)->IsFollow) << "the windhawk shot homes";
    EXPECT_EQ(Tables().DRBulletTable().GetOrDefault(1019)->ExplosionOffset.X, 0.0f);
    EXPECT_NE(Platform::Assets::LoadClip("Anim_HitEffect"), nullptr);
    for (const char* asset : {"Enemy_WoodenPile", "Entity_Altar"})
        EXPECT_NE(Platform::Assets::LoadTemplate(asset), nullptr) << asset;
}

TEST_F(BossContentTest, TheTowerWavesRiseToABossAndEveryItemSpawnsWithinItsWave) {
    Platform::JsonAssetPtr asset = Platform::Assets::LoadJson(GameLogic::TowerWaveData::AssetName);
    ASSERT_NE(asset, nullptr);
    std::string error;
    auto waves = GameLogic::TowerWaveData::FromJson(asset->Root, error);
    ASSERT_TRUE(waves) << error;
    // Besides setting a least length for the mode, this makes sure that back() below has a wave to
    // return.
    ASSERT_GE(waves->WaveDatas.size(), 6u);
    int lastCount = 0;
    for (size_t w = 0; w < waves->WaveDatas.size(); ++w) {
        const GameLogic::TowerWave& wave = waves->WaveDatas[w];
        // Type serves as the length of the wave: it must lie from 30 to 60, and each item's Time
        // must be below it, or the item would come due after its wave.
        EXPECT_GE(wave.Type, 30) << w;
        EXPECT_LE(wave.Type, 60) << w;
        int count = 0;
        for (const GameLogic::WaveItemData& item : wave.Value) {
            EXPECT_LT(item.Time, wave.Type) << "wave " << w << " item of enemy " << item.EnemyId;
            EXPECT_NE(Tables().DREnemyTable().GetOrDefault(item.EnemyId), nullptr) << item.EnemyId;
            // Adds up enemies and not items: two items with Number 5 and 8 count as 13.
            count += item.Number;
        }
        // Equal counts pass, only a drop fails. The first wave is compared with zero.
        EXPECT_GE(count, lastCount) << "wave " << w << " holds fewer enemies than the one before";
        lastCount = count;
    }
    bool boss = false;
    for (const GameLogic::WaveItemData& item : waves->WaveDatas.back().Value)
        boss = boss || item.EnemyId == 1020 || (item.EnemyId >= 1022 && item.EnemyId <= 1024);
    EXPECT_TRUE(boss) << "the last wave brings a boss";
}

}  // namespace
}  // namespace BossTest
