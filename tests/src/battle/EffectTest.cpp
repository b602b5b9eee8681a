/*
 * Shows effect entities through the entity manager and counts frames until they hide. A frame
 * lasts 0.02 s, so lifetimes in seconds become frame counts, checked a few frames to either side
 * of the expected end. Clips load later than the show call, which is why tests run frames before
 * looking at playback. Most tests end by checking that pooled records and loaded clips were given
 * back.
 */
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/Animation.h"
#include "src/battle/EffectEntities.h"

namespace BattleTest {
namespace {

using namespace GameLogic;

class EffectTest : public BattleFixture {
protected:
    // The record comes from its pool and goes along with the show. The result is null when the
    // show fails or the shown logic is not a VFXEntity, so callers check it before use.
    VFXEntity* ShowVfx(const std::string& clip, float duration) {
        VFXData* data = VFXData::Create(clip, duration);
        return dynamic_cast<VFXEntity*>(EntityExtension::ShowEntitySync(Manager(), Ids::Effect, "VFX",
                                                                        EntityExtension::LogicType<VFXEntity>(), data));
    }
};

TEST_F(EffectTest, TimedEffectHidesByItsClipLengthOrItsDurationWhenLooping) {
    // Clip_Once lasts 0.8 s, which is 40 frames, so it is checked at 38 and 42. The looping clip
    // with 0.5 s ends near frame 25. With -1 a looping clip has no end, so 200 frames must leave
    // it shown.
    struct Case {
        const char* Clip;
        float Duration;
        int ShownAfter;   // frames after which it is still shown
        int HiddenAfter;  // frames after which it is gone; 0 = stays
    } cases[] = {{"Clip_Once", -1.0f, 38, 42}, {"Clip_Loop", 0.5f, 23, 27}, {"Clip_Loop", -1.0f, 200, 0}};
    for (const Case& c : cases) {
        VFXEntity* vfx = ShowVfx(c.Clip, c.Duration);
        ASSERT_NE(vfx, nullptr);
        int id = vfx->Id();
        Run(c.ShownAfter);
        EXPECT_TRUE(Manager().HasEntity(id)) << c.Clip << " " << c.Duration;
        if (c.HiddenAfter > 0) {
            Run(c.HiddenAfter - c.ShownAfter);
            EXPECT_FALSE(Manager().HasEntity(id)) << c.Clip << " " << c.Duration;
        }
        // Clears the looping case that stays, which would otherwise still hold its record and clip
        // when the counts are read below.
        Manager().HideAll();
    }
    EXPECT_EQ(Platform::ReferencePool::GetInfo<VFXData>().UsingReferenceCount, 0);
    EXPECT_EQ(Platform::Assets::LoadCount("Clip_Once"), 0);
    EXPECT_EQ(Platform::Assets::LoadCount("Clip_Loop"), 0);
}

TEST_F(EffectTest, TimedEffectWithoutItsClipHidesAtOnce) {
    VFXEntity* vfx = ShowVfx("Clip_Missing", 5.0f);
    ASSERT_NE(vfx, nullptr);
    Run(3);
    // Reading the entity after its hide works because the instance goes back to a pool and is not
    // destroyed.
    EXPECT_FALSE(vfx->IsShown());
    EXPECT_EQ(Platform::ReferencePool::GetInfo<VFXData>().UsingReferenceCount, 0);
}

TEST_F(EffectTest, LateClipLoadAfterAHideDoesNothing) {
    VFXEntity* first = ShowVfx("Clip_Once", -1.0f);
    ASSERT_NE(first, nullptr);
    Manager().HideEntity(first->Id());  // before the clip arrives
    VFXEntity* again = ShowVfx("Clip_Loop", -1.0f);
    ASSERT_EQ(again, first);  // the same pooled instance, shown again
    Run(60);                  // the first clip's 0.8 s would have ended it
    EXPECT_TRUE(again->IsShown());
    // The late Clip_Once load must be given back although its show is over, while the running loop
    // keeps its single load.
    EXPECT_EQ(Platform::Assets::LoadCount("Clip_Once"), 0);
    EXPECT_EQ(Platform::Assets::LoadCount("Clip_Loop"), 1);
}

TEST_F(EffectTest, AttachedEffectPlaysWithinItsPlayTimeAndHidesAfterTheClip) {
    TestEnemy* parent = SpawnEnemy(5.0f, 5.0f);
    ChildVFXData* data = ChildVFXData::CreateData("Clip_Two", parent->Id(), {0.0f, 1.0f},
                                                  Platform::Quaternion::Identity(), 0.5f);
    auto* child = dynamic_cast<ChildVFXEntity*>(EntityExtension::ShowEntitySync(
        Manager(), Ids::Effect, "VFX", EntityExtension::LogicType<ChildVFXEntity>(), data));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), parent);
    // The offset is local to the parent: (0, 1) on a parent at (5, 5) gives the world position (5,
    // 6).
    EXPECT_EQ(child->CachedTransform().LocalPosition(), Platform::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(child->CachedTransform().Position(), Platform::Vector3(5.0f, 6.0f, 0.0f));
    Run(2);
    auto* player = child->Object().GetComponent<Platform::AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    // A 2 s clip squeezed into 0.5 s of play time runs at speed 4. The hide still waits for the
    // unscaled 2 s: shown at frame 98, gone by frame 102.
    EXPECT_FLOAT_EQ(player->GetLayer(0)->Speed(), 4.0f);
    Run(96);
    EXPECT_TRUE(child->IsShown());
    Run(4);
    EXPECT_FALSE(child->IsShown());
    EXPECT_EQ(Platform::ReferencePool::GetInfo<ChildVFXData>().UsingReferenceCount, 0);
}

TEST_F(EffectTest, AttachedEffectHidesWithItsParent) {
    TestEnemy* parent = SpawnEnemy(0.0f, 0.0f);
    // Unlike CreateData above, this call also starts the show, so the child appears after a few
    // frames without a ShowEntitySync.
    ChildVFXData::Create("Clip_Loop", parent->Id(), {0.0f, 0.0f});
    Run(3);
    ASSERT_EQ(Manager().GetChildEntities(parent->Id()).size(), 1u);
    Manager().HideEntity(parent->Id());
    EXPECT_EQ(Platform::ReferencePool::GetInfo<ChildVFXData>().UsingReferenceCount, 0);
}

TEST_F(EffectTest, BuffMarkerWithASpriteStaysAndOneWithAClipEndsWithIt) {
    TestEnemy* parent = SpawnEnemy(0.0f, 0.0f);
    auto sprite = VFXBuffEntityData::Create(parent->Id(), "Buff_Icon", true, {0.0f, 0.5f}, false);
    auto clip = VFXBuffEntityData::Create(parent->Id(), "Clip_Once", false, {0.0f, 0.5f}, true);
    Run(3);
    ASSERT_TRUE(sprite.IsCompleted());
    ASSERT_TRUE(clip.IsCompleted());
    VFXBuffEntity* marker = sprite.Result();
    VFXBuffEntity* timed = clip.Result();
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(timed, nullptr);
    // 53 frames have now passed since the shows were requested, well beyond the 40 of the clip.
    Run(50);
    EXPECT_FALSE(timed->IsShown());
    Run(200);
    EXPECT_TRUE(marker->IsShown());
    EXPECT_EQ(marker->Parent(), parent);
}

TEST_F(EffectTest, BuffMarkerWhoseParentIsGoneBeforeItsShowEndsAtOnce) {
    TestEnemy* parent = SpawnEnemy(0.0f, 0.0f);
    auto marker = VFXBuffEntityData::Create(parent->Id(), "Buff_Icon", true, {0.0f, 0.5f}, false);
    // The show is still pending here. It must complete with null and return its record instead of
    // attaching to a hidden parent.
    Manager().HideEntity(parent->Id());
    Run(3);
    ASSERT_TRUE(marker.IsCompleted());
    EXPECT_EQ(marker.Result(), nullptr);
    EXPECT_EQ(Platform::ReferencePool::GetInfo<VFXBuffEntityData>().UsingReferenceCount, 0);
}

TEST_F(EffectTest, DelayHideEntityHidesAfterItsDurationEvenWithoutItsClip) {
    // The lifetime is the given 1 s, or 50 frames, whether the clip loops or fails to load: shown
    // at 48, gone by 51.
    for (const char* clip : {"Clip_Loop", "Clip_Missing"}) {
        DelayHideEntityData* data = DelayHideEntityData::Create({1.0f, 2.0f}, 1.0f, Platform::Quaternion::Identity(), clip);
        auto* entity = dynamic_cast<DelayHideEntity*>(EntityExtension::ShowEntitySync(
            Manager(), Ids::Effect, "Other", EntityExtension::LogicType<DelayHideEntity>(), data));
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->CachedTransform().Position(), Platform::Vector3(1.0f, 2.0f, 0.0f));
        Run(48);
        EXPECT_TRUE(entity->IsShown()) << clip;
        Run(3);
        EXPECT_FALSE(entity->IsShown()) << clip;
    }
    EXPECT_EQ(Platform::ReferencePool::GetInfo<DelayHideEntityData>().UsingReferenceCount, 0);
    EXPECT_EQ(Platform::Assets::LoadCount("Clip_Loop"), 0);
}

}  // namespace
}  // namespace BattleTest
