// The shipped enemy content: every ordinary enemy row names a registered controller and a template
// that loads with the clips the enemy plays; the drop and spawn-marker templates load too.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Format.h"
#include "platform/engine/Assets.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/config/ConfigSystem.h"
#include "tests/src/battle/ContentFixture.h"

namespace EnemyTest {
namespace {

using EnemyContentTest = BattleTest::ShippedEnemyContentTest;

// Walks the whole enemy table and skips rows of other controllers, so a new ordinary controller
// has to be added to the set below before its rows are checked.
TEST_F(EnemyContentTest, OrdinaryEnemyRowsHaveTheirControllerTemplateAndClips) {
    const std::set<std::string> ordinary = {"GameLogic.EnemyEntity", "GameLogic.ChargeEnemy", "GameLogic.RemoteEnemy",
                                            "GameLogic.SlimeEnemy"};
    // Counts the rows that passed the filter; without the final check on it, a renamed controller
    // or an empty table would let the loop check nothing and still pass.
    int checked = 0;
    for (const GameLogic::DREnemy* row : Tables().DREnemyTable().DataList()) {
        if (!ordinary.contains(row->EnemyController)) continue;
        ++checked;
        EXPECT_TRUE(GameLogic::EntityExtension::LogicType(row->EnemyController).Valid()) << row->Id;
        const GameLogic::DRGameEntity* entity = Tables().DRGameEntityTable().GetOrDefault(row->Entity);
        // Fatal, unlike the checks around it, because the entity row is dereferenced next. One
        // missing entity row therefore ends the test, while a missing template or clip is reported
        // and the walk goes on.
        ASSERT_NE(entity, nullptr) << row->Id;
        EXPECT_NE(Platform::Assets::LoadTemplate(entity->AssetName), nullptr) << row->Id << " " << entity->AssetName;
        for (const char* clip : {"Idle", "Walk", "Attack", "Die"}) {
            // Clip names come from the enemy row's AssetName, not from the entity row's, which
            // names the template. An AssetName of Foe gives Anim_Foe_Idle, Anim_Foe_Walk and so
            // on.
            std::string name = Platform::Format("Anim_{0}_{1}", row->AssetName, clip);
            EXPECT_NE(Platform::Assets::LoadClip(name), nullptr) << row->Id << " " << name;
        }
        if (row->EnemyController == "GameLogic.ChargeEnemy") {
            std::string run = Platform::Format("Anim_{0}_Run", row->AssetName);
            EXPECT_NE(Platform::Assets::LoadClip(run), nullptr) << row->Id << " " << run;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST_F(EnemyContentTest, DropAndSpawnMarkerTemplatesLoad) {
    // These ids are constants in code rather than values from a row, so nothing but this test ties
    // them to the entity table.
    for (int id : {GameLogic::DropData::EntityId, GameLogic::SpawnEnemyEntity::EntityId}) {
        const GameLogic::DRGameEntity* row = Tables().DRGameEntityTable().GetOrDefault(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_NE(Platform::Assets::LoadTemplate(row->AssetName), nullptr) << id << " " << row->AssetName;
    }
    EXPECT_NE(Platform::Assets::LoadClip("Anim_VFX_Pickup"), nullptr);
}

}  // namespace
}  // namespace EnemyTest
