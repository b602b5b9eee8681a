/*
 * Checks the shared constants: the game event ids as a block in the string-id table, the layer
 * masks, and the reward tables. The event tests rest on one process-wide interning table, so the
 * first of them measures how the table grows and copes with the ids being there already. Another
 * sends through a bus of its own to show that a constant passes for a plain id. The rest compares
 * masks and maps with values written out by hand.
 */
#include "src/runtime/Constant.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Format.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/StringId.h"

namespace GameLogic {
namespace {

using Constant::GameEvent;

TEST(ConstantGameEventTest, TheIdsAreInternedTogetherInTableOrderOnFirstUse) {
    // Looked up by name, because reading an id constant would intern the block and spoil the
    // measurement. Find gives 0 for a name not yet interned; if an earlier test in the process has
    // touched the ids, the growth checks are skipped.
    const bool fresh = Platform::StringId::Find(GameEvent::Names()[0]) == 0;
    const int before = Platform::StringId::Count();
    const int first = GameEvent::RewardADLoadCompleteEventId;
    if (fresh) {
        // Reading one id interned all 36, in table order, right after what was there.
        EXPECT_EQ(Platform::StringId::Count(), before + GameEvent::Count);
        EXPECT_EQ(first, before + 1);
    }
    // Position pins the table order: with first at 11, OnHitEventId must be 37 and the last of the
    // 36 ids 46.
    EXPECT_EQ(int(GameEvent::OnHitEventId), first + 26);
    EXPECT_EQ(int(GameEvent::OnSummonChangeEventId), first + GameEvent::Count - 1);
    for (int i = 0; i < GameEvent::Count; ++i) {
        EXPECT_EQ(Platform::StringId::Find(GameEvent::Names()[i]), first + i) << GameEvent::Names()[i];
        EXPECT_EQ(Platform::StringId::Name(first + i), GameEvent::Names()[i]);
    }
}

TEST(ConstantGameEventTest, NamesKeepTheirOddSpellings) {
    EXPECT_STREQ(GameEvent::SkillHandleChangeEventId.Name(), "GameEvent.SkillChangeEventId");
    // The comma and the lowercase "id" belong to the key. Both odd names are looked up as spelled,
    // and the spelling one would expect from the constant finds nothing.
    EXPECT_STREQ(GameEvent::OnHouseEquipChangeEventid.Name(), "GameEvent,OnHouseEquipChangeEventid");
    EXPECT_EQ(Platform::StringId::Get("GameEvent,OnHouseEquipChangeEventid"), int(GameEvent::OnHouseEquipChangeEventid));
    EXPECT_EQ(Platform::StringId::Get("GameEvent.SkillChangeEventId"), int(GameEvent::SkillHandleChangeEventId));
    EXPECT_EQ(Platform::StringId::Find("GameEvent.SkillHandleChangeEventId"), 0);
    EXPECT_EQ(Platform::Format("{0}", GameEvent::OnHitEventId), std::to_string(int(GameEvent::OnHitEventId)));
}

TEST(ConstantGameEventTest, IdsWorkWhereverTheBusTakesAnId) {
    Platform::EventBus bus;
    float seen = -1.0f;
    int ints = 0;
    bus.Subscribe(GameEvent::ExpChangeEventId, Platform::EventKey::Tagged(&seen, 1), [&](float ratio) { seen = ratio; });
    // Same id, but an int handler: the float sent below must reach only the float handler, with no
    // conversion. The two tags keep the subscriptions apart although they share one address.
    bus.Subscribe(GameEvent::ExpChangeEventId, Platform::EventKey::Tagged(&seen, 2), [&](int) { ++ints; });
    bus.Send(GameEvent::ExpChangeEventId, 0.5f);
    bus.Send(GameEvent::RoleHealthChangeEventId, 0.25f);  // another id: nobody listens
    EXPECT_EQ(seen, 0.5f);
    EXPECT_EQ(ints, 0);
}

TEST(ConstantLayerTest, MasksAreMadeFromTheNamedLayers) {
    using Platform::Layers;
    EXPECT_EQ(Constant::Layer::DoorLayerMask, Layers::LayerBit(Layers::Player) | Layers::LayerBit(Layers::Victim));
    EXPECT_EQ(Constant::Layer::RadarAllLayerMask, ~Layers::LayerBit(Layers::Victim));
    EXPECT_EQ(Constant::Layer::RoleLayerMask, Layers::LayerBit(Layers::Player) | Layers::LayerBit(Layers::Summon));
    EXPECT_EQ(Constant::Layer::EnemyLayerMask, Layers::LayerBit(Layers::Enemy));
    EXPECT_EQ(Constant::Layer::WarPlayerLayer,
              Layers::LayerBit(Layers::CharacterMelee) | Layers::LayerBit(Layers::PlayerTower));
}

TEST(ConstantPlayTest, TheTwoMapsKeepTheirInsertionOrder) {
    // Copied into a vector so that the comparison covers order as well as content.
    std::vector<std::pair<PropType, int64_t>> month(Constant::Play::MonthRewardData.begin(),
                                                    Constant::Play::MonthRewardData.end());
    const std::vector<std::pair<PropType, int64_t>> expected = {
        {PropType::Diamond, 100},   {PropType::Gold, 200000},    {PropType::CommonMat, 1000},
        {PropType::RareMat, 800},   {PropType::EpicMat, 600},    {PropType::LegendMat, 400},
        {PropType::GemDebris, 1000}, {PropType::SoulStone, 250}, {PropType::MagicStone, 100},
        {PropType::SkillStone, 10},
    };
    EXPECT_EQ(month, expected);
    ASSERT_EQ(Constant::Play::SoulStoneBox.size(), 3u);
    // ElementAt goes by insertion position, find by key.
    EXPECT_EQ(Constant::Play::SoulStoneBox.ElementAt(0).first, EquipQuality::Legend);
    EXPECT_EQ(Constant::Play::SoulStoneBox.find(EquipQuality::Mythic)->second, 1.0f);
    EXPECT_EQ(Constant::Play::PetExpAdd[5], 75);
}

}  // namespace
}  // namespace GameLogic
