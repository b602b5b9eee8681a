// The shipped battle content: every template behind the fixed effect, map and projectile ids
// loads, every projectile row names a registered logic and a template, and every clip a row plays
// is in the clip catalogs.
#include <gtest/gtest.h>

#include "platform/engine/Assets.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/MapEntity.h"
#include "src/config/ConfigSystem.h"
#include "tests/src/battle/ContentFixture.h"

namespace BattleTest {
namespace {

using BattleContentTest = ShippedContentTest;

TEST_F(BattleContentTest, FixedEffectAndMapTemplatesLoad) {
    // A missing row ends the test, because it is dereferenced next; a template that fails to load
    // is only noted, so the remaining ids are still tried.
    for (int id : {2001, 2002, 2003, 2004, 3000, 3001, 3002, 3100, 5001, 6001, 6002, 6003, 6004}) {
        const GameLogic::DRGameEntity* row = Tables().DRGameEntityTable().GetOrDefault(id);
        ASSERT_NE(row, nullptr) << id;
        auto entityTemplate = Platform::Assets::LoadTemplate(row->AssetName);
        EXPECT_NE(entityTemplate, nullptr) << id << " " << row->AssetName;
    }
    for (int id : {3001, 3002, 3100}) {
        // Get can be used without a check: these ids are also in the list above, and a missing row
        // would have ended the test there.
        auto entityTemplate = Platform::Assets::LoadTemplate(Tables().DRGameEntityTable().Get(id).AssetName);
        ASSERT_NE(entityTemplate, nullptr);
        bool hasZone = false;
        // Looks at the root's own components, so a zone placed on a child object does not count. A
        // component without a "Type" reads as an empty string and simply does not match.
        for (const auto& component : entityTemplate->Root().Components)
            hasZone = hasZone || component.value("Type", "") == "SpawnZone";
        EXPECT_TRUE(hasZone) << id;
    }
}

TEST_F(BattleContentTest, EveryProjectileRowNamesALogicATemplateAndItsClip) {
    for (const GameLogic::DRBullet* row : Tables().DRBulletTable().DataList()) {
        // The row's Controller text is turned into a logic type, and an unregistered name gives
        // one that is not valid.
        EXPECT_TRUE(GameLogic::EntityExtension::LogicType(row->Controller).Valid()) << row->Id << " " << row->Controller;
        const GameLogic::DRGameEntity* entity = Tables().DRGameEntityTable().GetOrDefault(row->BulletEntity);
        ASSERT_NE(entity, nullptr) << row->Id;
        EXPECT_NE(Platform::Assets::LoadTemplate(entity->AssetName), nullptr) << row->Id;
        // The clip is checked for sprite type 0 with an asset name; a row with another sprite type
        // or an empty name passes without a clip.
        if (row->SpriteType == 0 && !row->BulletAsset.empty()) {
            EXPECT_NE(Platform::Assets::LoadClip(row->BulletAsset), nullptr) << row->Id << " " << row->BulletAsset;
        }
    }
    // These clips are listed by name, so they are checked even if no projectile row mentions them.
    for (const char* clip : {"Anim_BossSkill_Wind_Start", "Anim_Skill2033_HitEffect", "Anim_ArcherSkill2032_HitEffect",
                             "Anim_LevelUp", "Anim_BloodOnGround", "Anim_HitEffect"})
        EXPECT_NE(Platform::Assets::LoadClip(clip), nullptr) << clip;
}

}  // namespace
}  // namespace BattleTest
