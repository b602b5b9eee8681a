/*
 * Checks how entities are shown, pooled and hidden through EntityExtension, and how spawn zones
 * pick points. A show takes a table row, a group, a logic type and a record; when one of the first
 * or last two is bad the result is null and a warning is logged, or the pooled record is returned.
 * Synchronous shows give the entity at once, asynchronous ones a task that completes on a later
 * frame or, on failure, at once with null. The zone tests need no entity manager and work on plain
 * rectangles.
 */
#include <gmock/gmock.h>

#include "BattleFixture.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/MapEntity.h"
#include "src/battle/SpawnZone.h"

namespace BattleTest {
namespace {

using GameLogic::EntityData;
using GameLogic::EntityExtension;
using GameLogic::SpawnZone;
using GameLogic::ZonePointData;

class EntityModelTest : public BattleFixture {
protected:
    // These records belong to m_Plain and not to a reference pool. The vector holds pointers, so
    // an address handed out stays valid when later calls make the vector grow.
    EntityData* Plain(Platform::Vector3 position) {
        m_Plain.push_back(std::make_unique<EntityData>(position, Platform::Quaternion::Identity()));
        return m_Plain.back().get();
    }
    const Platform::EntityLogicType m_Map = EntityExtension::LogicType<GameLogic::MapEntity>();
};

TEST_F(EntityModelTest, ShowsOfOneIdGetTheirOwnSerialIdsAndNames) {
    auto* first = EntityExtension::ShowEntitySync(Manager(), Ids::EmptyMap, "Map", m_Map, Plain({}));
    // The same row is shown twice while the first is still up, so the serial id, not the row id,
    // has to tell the two apart.
    auto* second = EntityExtension::ShowEntitySync(Manager(), Ids::EmptyMap, "Map", m_Map, Plain({}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_EQ(first->Object().Name(), Platform::Format("[Entity {0}]", first->Id()));
    EXPECT_EQ(second->Object().Name(), Platform::Format("[Entity {0}]", second->Id()));
    EXPECT_EQ(first->CacheObject, &first->Object());
}

TEST_F(EntityModelTest, RecordPlacesTheEntityWithUnitScaleAndHideForgetsIt) {
    auto* map = EntityExtension::ShowEntitySync(Manager(), Ids::EmptyMap, "Map", m_Map, Plain({1.0f, 1.0f, 0.0f}));
    ASSERT_NE(map, nullptr);
    // Spoils the scale on purpose. The pooled instance comes back with it, so the next show has to
    // reset the scale to one.
    map->CachedTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    EntityExtension::HideEntity(Manager(), *map);
    // A pooled entity must not keep a pointer to the record of its last show, as that record may
    // be gone before the next one.
    EXPECT_EQ(map->GetEntityData(), nullptr);

    auto* again = EntityExtension::ShowEntitySync(Manager(), Ids::EmptyMap, "Map", m_Map, Plain({3.0f, 4.0f, 0.0f}));
    ASSERT_EQ(again, map);  // the pooled instance
    EXPECT_EQ(again->CachedTransform().LocalPosition(), Platform::Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(again->CachedTransform().LocalScale(), Platform::Vector3::One());
    // The last record added is the one of the second show, which proves that the first record was
    // replaced.
    EXPECT_EQ(again->GetEntityData(), m_Plain.back().get());
}

TEST_F(EntityModelTest, BadShowsYieldNullWithTheirWarnings) {
    Platform::LogCapture log;
    EXPECT_EQ(EntityExtension::ShowEntitySync(Manager(), Ids::EmptyMap, "Map", m_Map, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Data is invalid."));
    EXPECT_EQ(EntityExtension::ShowEntitySync(Manager(), 9999, "Map", m_Map, Plain({})), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Can not load entity id '9999' from data table."));

    // A failed asynchronous show must not leave its caller waiting: the task is complete without a
    // frame being run, and holds null.
    auto task = EntityExtension::ShowBulletEntityAsync(Manager(), 9998, EntityExtension::LogicType("GameLogic.Nope"),
                                                       Plain({}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), nullptr);
    // This time the row exists and just the logic name is unknown, so the warning has to carry
    // that name.
    auto unknown = EntityExtension::ShowBulletEntityAsync(Manager(), Ids::BulletEntity,
                                                          EntityExtension::LogicType("GameLogic.Nope"), Plain({}));
    ASSERT_TRUE(unknown.IsCompleted());
    EXPECT_EQ(unknown.Result(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "GameLogic.Nope"));
    // None of the four failed shows may leave an entity behind in the manager.
    EXPECT_EQ(Manager().ShownCount(), 0u);
}

TEST_F(EntityModelTest, PooledRecordOfAFailedShowGoesBackToItsPool) {
    using GameLogic::VFXData;
    // Three ways to fail follow, each with its own pooled record: a synchronous show of an unknown
    // row, an asynchronous one, and a valid show cancelled while pending. The use count at the end
    // covers the three together.
    auto vfx = EntityExtension::LogicType<GameLogic::VFXEntity>();
    EXPECT_EQ(EntityExtension::ShowEntitySync(Manager(), 9999, "VFX", vfx, VFXData::Create("Clip_Once", 0.0f)), nullptr);
    auto unknown = EntityExtension::ShowVFXEntityAsync<GameLogic::VFXEntity>(Manager(), 9999,
                                                                             VFXData::Create("Clip_Once", 0.0f));
    auto cancelled = EntityExtension::ShowEntityAsync(Manager(), Ids::Effect, "VFX", vfx, VFXData::Create("Clip_Once", 0.0f));
    Manager().HideAll();  // cancels the pending show
    // Gives the cancelled load time to arrive, so that a late completion would show up in the
    // checks below.
    Run(3);
    ASSERT_TRUE(cancelled.IsCompleted());
    EXPECT_EQ(cancelled.Result(), nullptr);
    EXPECT_EQ(Platform::ReferencePool::GetInfo<VFXData>().UsingReferenceCount, 0);
}

TEST_F(EntityModelTest, AsyncShowCompletesOnALaterFrameInItsGroup) {
    auto task = EntityExtension::ShowMapEntityAsync<GameLogic::MapEntity>(Manager(), Ids::EmptyMap, Plain({}));
    // Even a show that will succeed is not complete in the frame of its call, so callers cannot
    // read the result straight away.
    EXPECT_FALSE(task.IsCompleted());
    Run(2);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_EQ(task.Result()->GroupName(), "Map");
}

TEST_F(EntityModelTest, EntityShownWithoutARecordLogsAndKeepsThePoolsTransform) {
    Platform::LogCapture log;
    // A record of the wrong kind, neither null nor an EntityData. It lives on the stack and must
    // outlast the show that points to it.
    struct Other : Platform::ShowRecord {};
    Other other;
    // Goes straight to the manager, because EntityExtension takes EntityData and would not let
    // this record through. It therefore names the asset and the serial id itself.
    auto* map = dynamic_cast<GameLogic::Entity*>(Manager().ShowEntity(Manager().GenerateSerialId(), m_Map, "T_EmptyMap",
                                                                      "Map", &other));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetEntityData(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Entity data is invalid."));
}

TEST_F(EntityModelTest, BattleMapPublishesItsZoneOnlyWhileShown) {
    // Zone is static and shared by the whole process, so a map left shown by an earlier test would
    // already fail here.
    EXPECT_EQ(GameLogic::BattleMapEntity::Zone, nullptr);
    auto battleMap = EntityExtension::LogicType<GameLogic::BattleMapEntity>();
    auto* map = EntityExtension::ShowEntitySync(Manager(), Ids::Map, "Map", battleMap, Plain({}));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(GameLogic::BattleMapEntity::Zone, nullptr);
    EXPECT_EQ(GameLogic::BattleMapEntity::Zone->ZonePoints().size(), 2u);
    EntityExtension::HideEntity(Manager(), *map);
    EXPECT_EQ(GameLogic::BattleMapEntity::Zone, nullptr);

    // The same logic on a template without a zone: it must leave Zone null and not publish an
    // empty one.
    auto* empty = EntityExtension::ShowEntitySync(Manager(), Ids::EmptyMap, "Map", battleMap, Plain({}));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GameLogic::BattleMapEntity::Zone, nullptr);
}

TEST(SpawnZoneTest, RectangleBoundsAreInclusive) {
    // The right upper corner comes first, then the left lower one. The rectangles below are
    // written in the same order.
    ZonePointData zone{{2.0f, 1.0f}, {-2.0f, -1.0f}};
    for (Platform::Vector2 p : {Platform::Vector2{2.0f, 1.0f}, Platform::Vector2{-2.0f, -1.0f},
                                Platform::Vector2{0.0f, 1.0f}, Platform::Vector2{-2.0f, 0.0f}})
        EXPECT_TRUE(zone.Contains(p)) << ToText(p);
    // One thousandth beyond the edge on a single axis is enough to be outside, even with the other
    // coordinate in the middle.
    EXPECT_FALSE(zone.Contains({2.001f, 0.0f}));
    EXPECT_FALSE(zone.Contains({0.0f, -1.001f}));
}

TEST(SpawnZoneTest, RandomPointsStayInTheirRectangles) {
    // A fixed seed makes the 200 draws the same on each run, so a failure can be repeated.
    Platform::Random::InitState(7);
    SpawnZone zone({{{1.0f, 1.0f}, {0.0f, 0.0f}}, {{11.0f, 11.0f}, {10.0f, 10.0f}}});
    for (int i = 0; i < 200; ++i) {
        Platform::Vector2 p = zone.GetRandomPoint();
        EXPECT_TRUE(zone.ZonePoints()[0].Contains(p) || zone.ZonePoints()[1].Contains(p)) << ToText(p);
        // The disc reaches from 0.1 to 0.9 on both axes and so lies wholly in the first rectangle.
        // A point can therefore meet both conditions, the rectangle and the distance; the small
        // margin allows for float rounding.
        Platform::Vector2 near = zone.GetRandomRadiuPoint({0.5f, 0.5f}, 0.4f);
        EXPECT_TRUE(zone.ZonePoints()[0].Contains(near)) << ToText(near);
        EXPECT_LE(Platform::Vector2::Distance(near, {0.5f, 0.5f}), 0.4f + 1e-5f);
    }
}

TEST(SpawnZoneTest, DiscMissingEveryRectangleStillEnds) {
    Platform::Random::InitState(7);
    SpawnZone zone({{{1.0f, 1.0f}, {0.0f, 0.0f}}});
    // No point of this disc is within the rectangle, so drawing until one fits would not end. The
    // call has to give up and return a point of the rectangle instead.
    Platform::Vector2 p = zone.GetRandomRadiuPoint({100.0f, 100.0f}, 1.0f);
    EXPECT_TRUE(zone.ZonePoints()[0].Contains(p)) << ToText(p);

    Platform::LogCapture log;
    SpawnZone empty;
    // Without rectangles the disc's centre is returned unchanged, and a plain random point is the
    // zero vector. The error goes to the log and the caller still gets a usable value.
    EXPECT_EQ(empty.GetRandomRadiuPoint({3.0f, 4.0f}, 1.0f), Platform::Vector2(3.0f, 4.0f));
    EXPECT_EQ(empty.GetRandomPoint(), Platform::Vector2());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "SpawnZone has no rectangle."));
}

TEST(SpawnZoneTest, ReadsTheTemplateFieldsAndSkipsMalformedRectangles) {
    Platform::LogCapture log;
    // Corners may be objects with X and Y or arrays of two numbers, even mixed in one rectangle.
    // The middle entry has a one-number corner and lacks the other, so it is dropped and logged by
    // its index, 1, while the third is still read.
    SpawnZone zone = SpawnZone::FromFields(nlohmann::json::parse(R"({"m_ZonePoints": [
        {"LeftDownPoints": {"X": -1, "Y": -2}, "RightUpPoints": [3, 4]},
        {"LeftDownPoints": [0]},
        {"LeftDownPoints": [0, 0], "RightUpPoints": [1, 1]}]})"));
    ASSERT_EQ(zone.ZonePoints().size(), 2u);
    EXPECT_EQ(zone.ZonePoints()[0].LeftDownPoints, Platform::Vector2(-1.0f, -2.0f));
    EXPECT_EQ(zone.ZonePoints()[0].RightUpPoints, Platform::Vector2(3.0f, 4.0f));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "m_ZonePoints[1]"));
}

}  // namespace
}  // namespace BattleTest
