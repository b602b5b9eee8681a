// The art the equipment, pet and amplify skills show: every clip and icon they name is in the
// shipped catalogues, so none of them draws the missing-sprite placeholder or nothing at all.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/engine/Assets.h"
#include "platform/ui/UISprites.h"
#include "tests/src/battle/ContentFixture.h"

namespace GameLogic {
namespace {

class EquipArtContentTest : public BattleTest::ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        Platform::UISprites::Reload();
    }
    void TearDown() override {
        ShippedContentTest::TearDown();
        Platform::UISprites::Reload();
    }
};

TEST_F(EquipArtContentTest, TheClipsTheHandlesPlayExistAndTheLastingOnesLoop) {
    struct Case {
        const char* Clip;
        bool Loops;  // shown for as long as its mine or buff lasts
    } cases[] = {
        {"Anim_Skill_7058", true},     // the mines lying in wait
        {"Anim_Buff_DamageUp", true},  // the mark of an enemy that takes more damage
        {"Anim_Skill_7058_Explosion", false},
    };
    for (const Case& c : cases) {
        Platform::AnimationClipPtr clip = Platform::Assets::LoadClip(c.Clip);
        ASSERT_NE(clip, nullptr) << c.Clip;
        EXPECT_EQ(clip->Loop, c.Loops) << c.Clip;
        EXPECT_GT(clip->Length, 0.0f) << c.Clip;
    }
    // The blade ring's pull borrows the shield skill's clip.
    EXPECT_NE(Platform::Assets::LoadClip("Anim_Skill_5042"), nullptr);
}

TEST_F(EquipArtContentTest, TheBuffIconAndEveryArtNameOfTheSharedSkillRowsExist) {
    // The pet's resolve buff and the health-ball buff name their icon in code.
    EXPECT_TRUE(Platform::UISprites::Exists("Tex_Buff_Attack"));
    // A row's SkillEntity is a bullet id, an "a|b|c" id list or the name of its clip or icon.
    const std::regex ids(R"(-?\d+(\|-?\d+)*)");
    int named = 0;
    for (const DRSkill* row : Tables().DRSkillTable().DataList()) {
        if (row->CareerLimit != RoleCareer::None || row->SkillEntity.empty() ||
            std::regex_match(row->SkillEntity, ids))
            continue;
        ++named;
        const bool found = Platform::UISprites::Exists(row->SkillEntity) ||
                           Platform::Assets::LoadClip(row->SkillEntity) != nullptr;
        EXPECT_TRUE(found) << "skill " << row->Id << " names " << row->SkillEntity << ", which is neither a clip nor an icon";
    }
    EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace GameLogic
