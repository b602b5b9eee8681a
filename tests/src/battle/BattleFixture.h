/*
 * Runs battle code against real singletons (frame loop, scheduler, entity manager, physics,
 * config) while assets and tables come from the fixture. SetUp resets the shared state, writes the
 * templates and clips, and loads the rows; a test then spawns receivers, fires a projectile
 * through its row and advances time with Run. Damage that reaches a receiver goes through
 * HitPipeline::Receive, whose callback adds it to the shared Hits list, where the test reads it.
 * TearDown undoes all this, since the singletons outlive each test.
 */
#pragma once
// A small battle world for the battle tests: entity templates and clips in a throw-away asset
// folder, the config rows the tests name, test enemies and a test avatar that record the hits they
// take, a test game mode, a seeded random source and a fixed frame time.
#include "tests/support/StubGame.h"
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/ReferencePool.h"
#include "platform/tasks/TaskScheduler.h"
#include "src/battle/BulletData.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"
#include "tests/platform/engine/EngineTestAssets.h"
#include "tests/src/config/ConfigFixtures.h"

namespace BattleTest {

using GameLogic::Testing::Json;
using GameLogic::Testing::Row;

// Holds copies of the hit's values, so a test can still read them after the damage data itself has
// been released. Target is the id of the entity that was hit, OwnerId the one carried by the
// damage.
struct HitRecord {
    int Target = 0;
    double Damage = 0.0;
    int OwnerId = 0;
    bool IsRealy = false;
    std::vector<GameLogic::PropertyType> Types;
};

// Every hit any test receiver took, in order.
inline std::vector<HitRecord>& Hits() {
    // A static inside an inline function is one object for the whole program, so sources including
    // this header share the list. It also lives on between tests, which is why SetUp clears it.
    static std::vector<HitRecord> hits;
    return hits;
}

// A damageable test entity: 1000 health, properties from its map, hits recorded and released
// through the receiver pipeline.
template <class Base>
class Receiver : public Base {
public:
    // Filled by the test before the code under test asks; a property not set here reads as 0.
    std::map<GameLogic::PropertyType, float> Properties;
    // Counts AddBuffState calls and nothing else, so adding the same buff twice gives 2.
    int Buffs = 0;

    Platform::Transform* Crosshair() override {
        // Base is a template parameter, so inherited members must be reached through this-> to be
        // found. If the template has no such child, the entity's own transform is the aim point.
        // T_Player puts the child at (0, 0.5), so a player shown at (2, 1) is aimed at (2, 1.5).
        Platform::Transform* point = this->CachedTransform().Find("CrosshairPoint");
        return point ? point : &this->CachedTransform();
    }
    Platform::Transform* Trans() override { return &this->CachedTransform(); }
    // Death follows visibility, not damage: the entity counts as dead as soon as it is hidden,
    // however many hits it has taken.
    bool IsDead() override { return !this->IsShown(); }
    Platform::LargeNumber HealthRadio() override { return 1.0; }
    Platform::LargeNumber MaxHealth() override { return 1000.0; }
    void DoDamage(GameLogic::DamageData* data) override {
        // The callback gets the hit from the pipeline, and those are the numbers recorded. The
        // pipeline also releases the data, so it must not be touched after this call.
        GameLogic::HitPipeline::Receive(this, data, false, [this](GameLogic::DamageData& hit) {
            Hits().push_back({this->Id(), hit.Damage.ToDouble(), hit.OwnerID, hit.IsRealy, hit.DamageTypes});
        });
    }
    void DoRepel(Platform::Vector2) override {}
    bool HasBuff(std::span<const GameLogic::BuffType>) override { return false; }
    bool TryGetBuff(int, GameLogic::BuffHandleBase*& buff) override {
        // The out pointer is set even though the answer is false, so a caller that ignores the
        // result reads null and not a leftover value.
        buff = nullptr;
        return false;
    }
    void RemoveBuff(int) override {}
    void RefreshAllBuffProperty() override {}
    GameLogic::BuffHandleBase* AddBuffState(int, GameLogic::BuffType, const GameLogic::BuffValues*, float, int,
                                            GameLogic::SkillHandleBase*, const std::string&) override {
        ++Buffs;
        // No handle is created; code under test receives null here.
        return nullptr;
    }
    float GetPropertyState(GameLogic::PropertyType property) override {
        // Uses find, because operator[] would add an entry for each property that is merely asked
        // for.
        auto it = Properties.find(property);
        return it == Properties.end() ? 0.0f : it->second;
    }
    void UpdateProperty(GameLogic::PropertyType, float) override {}
};

// A real enemy shown with a plain record: it skips the enemy's stats and clips (no DREnemy row), keeps
// 1000 health and records the hits it takes instead of applying them.
class TestEnemy : public GameLogic::EnemyEntity {
public:
    int Buffs = 0;

    void OnShow(Platform::ShowRecord* userData) override {
        // Calls the Entity version directly and passes over EnemyEntity's own OnShow, because the
        // record given to SpawnEnemy is a plain EntityData. The three fields below are then set by
        // hand, on each show, so an enemy shown again starts alive and at 1000.
        GameLogic::Entity::OnShow(userData);
        m_IsDead = false;
        m_MaxHealth = 1000.0;
        m_Health = m_MaxHealth;
    }
    Platform::LargeNumber HealthRadio() override { return 1.0; }
    // The callback leaves m_Health alone, so a test can hit one enemy any number of times without
    // killing it.
    void DoDamage(GameLogic::DamageData* data) override {
        GameLogic::HitPipeline::Receive(this, data, false, [this](GameLogic::DamageData& hit) {
            Hits().push_back({Id(), hit.Damage.ToDouble(), hit.OwnerID, hit.IsRealy, hit.DamageTypes});
        });
    }
    // Does nothing, so a knockback leaves the enemy where it was spawned.
    void DoRepel(Platform::Vector2) override {}
    GameLogic::BuffHandleBase* AddBuffState(int, GameLogic::BuffType, const GameLogic::BuffValues*, float, int,
                                            GameLogic::SkillHandleBase*, const std::string&) override {
        ++Buffs;
        return nullptr;
    }
};
using TestPlayer = Receiver<GameLogic::PlayerEntity>;

class TestGame : public TestSupport::StubGame {
public:
    TestGame() { LeftTime = 100.0f; }
    // Ending or starting a game is ignored, so code under test may call these without changing the
    // state of the test.
    void SetIsGameOver(bool) override {}
    void GameOver(bool) override {}
    void StartGame(int, int) override {}
    void QuitGame() override {}
    // Neither distance nor chance plays a part: the first shown enemy in spawn order is returned.
    // With enemies spawned at x = 5 and then x = 1, the one at 5 comes back; once it is hidden,
    // the one at 1. Null means none is shown.
    GameLogic::EnemyEntity* GetCloseRandomEnemy() override {
        for (auto* enemy : EnemyList)
            if (enemy->IsShown()) return enemy;
        return nullptr;
    }
};

// Game-entity ids and DRBullet ids of the fixture.
struct Ids {
    static constexpr int BulletEntity = 6001;
    static constexpr int LineEntity = 6005;
    static constexpr int EnemyEntity = 4001;
    // Its template has a circle and a box on one body, so a physics query can meet the same enemy
    // through two colliders.
    static constexpr int TwoColliderEnemy = 4002;
    static constexpr int PlayerEntity = 1001;
    static constexpr int Effect = 2001;
    // Uses the same template as Effect; the separate id lets a test tell the two apart.
    static constexpr int BuffMarker = 2002;
    static constexpr int Map = 3001;
    // Its template has no SpawnZone at all, unlike Map.
    static constexpr int EmptyMap = 3002;

    // From here on the ids are keys of DRBulletTable, a table of its own, apart from the entity
    // ids above.
    static constexpr int Straight = 100;
    static constexpr int Blast = 101;
    static constexpr int ClipShot = 102;
    static constexpr int MissingClipShot = 103;
    static constexpr int Lightning = 104;
    static constexpr int Homing = 105;
    static constexpr int DelayedBlast = 106;
    static constexpr int Faller = 107;
    static constexpr int Around = 110;
    static constexpr int Seeker = 111;
    static constexpr int RangeFly = 112;
    static constexpr int Laser = 113;
    static constexpr int Resting = 114;
    static constexpr int SlowField = 115;
    static constexpr int Circling = 116;
    static constexpr int Wind = 117;
    static constexpr int EndAnimFaller = 118;
    // Its row equals that of EndAnimFaller except for the id, so any difference in behaviour comes
    // from the id itself.
    static constexpr int PlainEndAnimFaller = 2009;
    static constexpr int FocusBack = 119;
    static constexpr int AroundStraight = 120;
    static constexpr int BlastWithoutClip = 121;
    // A key of DREnemySkillTable, not a projectile.
    static constexpr int SlowSkill = 10004;
};

class BattleFixture : public ::testing::Test {
protected:
    // Seconds per frame, so 50 frames make one second: Clip_Once with its 0.8 seconds spans about
    // 40 frames, Clip_Blast with 0.5 about 25.
    static constexpr float Dt = 0.02f;

    void SetUp() override {
        Platform::FrameLoop::Instance().Reset();
        Platform::TaskScheduler::Instance().Reset();
        // A fixed seed gives each test the same random sequence, whatever ran before it.
        Platform::Random::InitState(12345);
        Hits().clear();
        // Assets and tables have to be in place before a test shows its first entity, because
        // showing one looks up its row and loads its template.
        WriteAssets();
        PutTables();
        Manager().InstallFrameHook();
        // The global points at a member of this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        GameLogic::IGame::Instance = &m_Game;
    }

    void TearDown() override {
        GameLogic::IGame::Instance = nullptr;
        // Entities are dropped before the scene holding their objects is cleared. From the line
        // above on, code run by these resets finds no game.
        Manager().Reset();
        Platform::Scene::Instance().Clear();
        Platform::TaskScheduler::Instance().Reset();
        Platform::FrameLoop::Instance().Reset();
        // The source is put back first, since Load reads through whichever source is set; the next
        // test then does not see this fixture's rows.
        GameLogic::ConfigSystem::SetFileSource(nullptr);
        GameLogic::ConfigSystem::Instance().Load();
    }

    static Platform::EntityManager& Manager() { return Platform::EntityManager::Instance(); }
    static void Run(int frames) { Platform::FrameLoop::Instance().RunFrames(frames, Dt); }

    const GameLogic::DRBullet& Bullet(int id) {
        return GameLogic::ConfigSystem::Instance().Tables().DRBulletTable().Get(id);
    }

    // The record must be stored in m_Plain before the entity is shown, so it is owned from the
    // start and lives as long as the test. The result is null when the show fails or gives another
    // class.
    TestEnemy* SpawnEnemy(float x, float y, int entityId = Ids::EnemyEntity) {
        auto* record = new GameLogic::EntityData({x, y, 0.0f}, Platform::Quaternion::Identity());
        m_Plain.emplace_back(record);
        auto* enemy = dynamic_cast<TestEnemy*>(GameLogic::EntityExtension::ShowEntitySync(
            Manager(), entityId, "Enemy", Platform::EntityLogicType::Of<TestEnemy>("Test.TestEnemy"), record));
        // Brings the colliders to the spawn position at once, so a physics query made before the
        // first frame already finds the enemy there.
        Platform::PhysicsWorld::Instance().SyncTransforms();
        // A failed spawn is kept out of the list, because the list's entries are dereferenced
        // without a check.
        if (enemy) m_Game.EnemyList.push_back(enemy);
        return enemy;
    }

    TestPlayer* SpawnPlayer(float x, float y) {
        auto* record = new GameLogic::EntityData({x, y, 0.0f}, Platform::Quaternion::Identity());
        m_Plain.emplace_back(record);
        auto* player = dynamic_cast<TestPlayer*>(GameLogic::EntityExtension::ShowEntitySync(
            Manager(), Ids::PlayerEntity, "Role", Platform::EntityLogicType::Of<TestPlayer>("Test.TestPlayer"),
            record));
        // The latest player becomes the avatar, so a second call replaces the first one in the
        // game.
        m_Game.Avatar = player;
        return player;
    }

    // Shows a projectile at once with the row's logic class.
    GameLogic::Entity* Fire(GameLogic::BulletData* record) {
        // The record must have a row, as it is dereferenced here. That row picks both the entity
        // template and the logic class, so a test chooses a projectile by its id alone. Unlike the
        // spawn helpers, this does not put the record in m_Plain.
        const GameLogic::DRBullet& row = *record->Config();
        return GameLogic::EntityExtension::ShowEntitySync(Manager(), row.BulletEntity, "Bullet",
                                                          GameLogic::EntityExtension::LogicType(row.Controller),
                                                          record);
    }

    // Keeps order and duplicates: an enemy hit twice appears twice, which lets a test check the
    // number of hits as well as their targets.
    static std::vector<int> HitTargets() {
        std::vector<int> ids;
        for (const HitRecord& hit : Hits()) ids.push_back(hit.Target);
        return ids;
    }

    Platform::Testing::TestAssetFolder m_Assets{"battle"};
    TestGame m_Game;
    // Owns the records of spawned enemies and players. Members are destroyed after TearDown has
    // run, so the records outlive the entities that were shown with them.
    std::vector<std::unique_ptr<GameLogic::EntityData>> m_Plain;
    // Table contents as bytes, keyed by the file name the config system asks for.
    std::map<std::string, std::vector<uint8_t>> m_Tables;

private:
    void WriteAssets() {
        m_Assets.Write("entities/T_Bullet.json", R"({"Root": {"Components": [{"Type": "AnimationPlayer"}],
            "Children": [{"Name": "Sprite", "Components": [{"Type": "SpriteRenderer", "Shape": "Rect", "Size": [0.4, 0.1]}]}]}})");
        m_Assets.Write("entities/T_Line.json", R"({"Root": {"Components": [{"Type": "LineRenderer", "Points": [[0, 0], [1, 0]]}]}})");
        // A kinematic body is not moved by gravity or collisions, so an enemy stays put unless
        // code moves it.
        m_Assets.Write("entities/T_Enemy.json", R"({"Root": {"Layer": "Enemy", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.3}],
            "Children": [{"Name": "CrosshairPoint"}]}})");
        // The box is 0.8 high and raised by 0.4, so it spans y from 0 to 0.8 while the circle
        // spans -0.3 to 0.3. An area at foot height touches both, one around y = 0.6 the box
        // alone.
        m_Assets.Write("entities/T_Enemy2.json", R"({"Root": {"Layer": "Enemy", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.3},
            {"Type": "BoxCollider2D", "Size": [0.4, 0.8], "Offset": [0, 0.4]}],
            "Children": [{"Name": "CrosshairPoint"}]}})");
        m_Assets.Write("entities/T_Player.json", R"({"Root": {"Layer": "Player", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.3}], "Children": [{"Name": "CrosshairPoint", "Position": [0, 0.5]}]}})");
        m_Assets.Write("entities/T_Effect.json", R"({"Root": {"Components": [{"Type": "AnimationPlayer"},
            {"Type": "SpriteRenderer", "Shape": "Circle", "Size": [0.5, 0.5]}]}})");
        // Two zones of very different size, 10 by 6 and 2 by 1, lying far apart, so the
        // coordinates of a point tell which zone it came from.
        m_Assets.Write("entities/T_Map.json", R"({"Root": {"Components": [{"Type": "SpawnZone", "m_ZonePoints": [
            {"LeftDownPoints": [-5, -3], "RightUpPoints": [5, 3]}, {"LeftDownPoints": [20, 20], "RightUpPoints": [22, 21]}]}]}})");
        m_Assets.Write("entities/T_EmptyMap.json", R"({"Root": {}})");
        // Clip_Missing, which some projectile rows name, is left out of this list on purpose, so
        // those rows have a clip that cannot be found.
        m_Assets.Write("clips/Test.json", R"({"Clips": [
            {"Name": "Clip_Once", "Length": 0.8, "Loop": false},
            {"Name": "Clip_Loop", "Length": 0.5, "Loop": true},
            {"Name": "Clip_Two", "Length": 2.0, "Loop": false},
            {"Name": "Clip_Blast", "Length": 0.5, "Loop": false},
            {"Name": "Anim_BossSkill_Wind_Start", "Length": 0.4, "Loop": false},
            {"Name": "Anim_Skill2033_HitEffect", "Length": 0.5, "Loop": false},
            {"Name": "Anim_ArcherSkill2032_HitEffect", "Length": 0.4, "Loop": false}]})");
    }

    void PutTables() {
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        auto entity = [](int id, const char* asset) { return Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}}); };
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes(
            "DRGameEntityTable",
            {entity(Ids::BulletEntity, "T_Bullet"), entity(Ids::LineEntity, "T_Line"), entity(Ids::EnemyEntity, "T_Enemy"),
             entity(Ids::TwoColliderEnemy, "T_Enemy2"), entity(Ids::PlayerEntity, "T_Player"),
             entity(Ids::Effect, "T_Effect"), entity(Ids::BuffMarker, "T_Effect"), entity(Ids::Map, "T_Map"),
             entity(Ids::EmptyMap, "T_EmptyMap")});
        // Builds a row from shared defaults, SpriteType 2 and Speed 10, plus the fields in which
        // it differs.
        auto bullet = [](int id, int entityId, const char* controller, Json extra) {
            Json fields = {{"Id", id}, {"BulletEntity", entityId}, {"Controller", controller}, {"SpriteType", 2},
                           {"Speed", 10.0}};
            // Extra fields are applied last and replace a default of the same name: Blast passes
            // SpriteType 0 and Speed 0.0, so its row ends with those, while Seeker changes the
            // speed and keeps SpriteType 2.
            for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
            return Row("DRBulletTable", fields);
        };
        m_Tables[FileOf("DRBulletTable")] = TableBytes(
            "DRBulletTable",
            {bullet(Ids::Straight, Ids::BulletEntity, "GameLogic.BulletEntityBase",
                    {{"DamageType", "PhysicalDamage"}, {"ExplosionOffset", {{"X", 1.0}, {"Y", 0.5}}}}),
             bullet(Ids::Blast, Ids::BulletEntity, "GameLogic.ExplosionEntity",
                    {{"BulletAsset", "Clip_Blast"}, {"SpriteType", 0}, {"Speed", 0.0},
                     {"ExplosionRange", {{"X", 3.0}, {"Y", 3.0}}}, {"SpecialData", 0.0}}),
             bullet(Ids::ClipShot, Ids::BulletEntity, "GameLogic.BulletEntityBase",
                    {{"BulletAsset", "Clip_Once"}, {"SpriteType", 0}}),
             bullet(Ids::MissingClipShot, Ids::BulletEntity, "GameLogic.BulletEntityBase",
                    {{"BulletAsset", "Clip_Missing"}, {"SpriteType", 0}}),
             bullet(Ids::Lightning, Ids::LineEntity, "GameLogic.LightningchaninBullet", {}),
             bullet(Ids::Homing, Ids::BulletEntity, "GameLogic.BulletEntityBase", {{"IsFollow", true}}),
             bullet(Ids::DelayedBlast, Ids::BulletEntity, "GameLogic.ExplosionEntity",
                    {{"BulletAsset", "Clip_Blast"}, {"SpriteType", 0}, {"Speed", 0.0},
                     {"ExplosionRange", {{"X", 3.0}, {"Y", 3.0}}}, {"SpecialData", 0.3}}),
             bullet(Ids::Faller, Ids::BulletEntity, "GameLogic.TargetPosBulletEntity",
                    {{"ExplosionRange", {{"X", 1.0}, {"Y", 1.0}}}}),
             bullet(Ids::Around, Ids::BulletEntity, "GameLogic.AroundBullet",
                    {{"IsFollow", true}, {"ExplosionRange", {{"X", 3.0}, {"Y", 1.0}}}}),
             bullet(Ids::Seeker, Ids::BulletEntity, "GameLogic.FollowBullet", {{"Speed", 0.0}}),
             bullet(Ids::RangeFly, Ids::BulletEntity, "GameLogic.RangeFlyBullet",
                    {{"ExplosionRange", {{"X", 1.0}, {"Y", 1.0}}}}),
             bullet(Ids::Laser, Ids::BulletEntity, "GameLogic.LaserRayBullet",
                    {{"BulletAsset", "Clip_Blast"}, {"SpriteType", 0}, {"Speed", 0.0}}),
             bullet(Ids::Resting, Ids::BulletEntity, "GameLogic.NotMoveBullet",
                    {{"Speed", 0.0}, {"SpecialData", 1.0}, {"ExplosionRange", {{"X", 2.0}, {"Y", 2.0}}}}),
             bullet(Ids::SlowField, Ids::BulletEntity, "GameLogic.LowSpeedEntity",
                    {{"BulletAsset", "Clip_Loop"}, {"SpriteType", 0}, {"Speed", 0.0}}),
             bullet(Ids::Circling, Ids::BulletEntity, "GameLogic.CircleRangeBullet",
                    {{"Speed", 0.0}, {"ExplosionRange", {{"X", 2.0}, {"Y", 2.0}}}}),
             bullet(Ids::Wind, Ids::BulletEntity, "GameLogic.BossWindBullet",
                    {{"BulletAsset", "Clip_Loop"}, {"SpriteType", 0}, {"Speed", 0.0}}),
             bullet(Ids::EndAnimFaller, Ids::BulletEntity, "GameLogic.TargetPosBulletEndAnimEntity",
                    {{"ExplosionRange", {{"X", 2.0}, {"Y", 2.0}}}}),
             bullet(Ids::FocusBack, Ids::BulletEntity, "GameLogic.FocusBackBullet", {}),
             bullet(Ids::AroundStraight, Ids::BulletEntity, "GameLogic.AroundBullet", {}),
             bullet(Ids::BlastWithoutClip, Ids::BulletEntity, "GameLogic.ExplosionEntity",
                    {{"BulletAsset", "Clip_Missing"}, {"SpriteType", 0}, {"Speed", 0.0}, {"SpecialData", 0.5}}),
             bullet(Ids::PlainEndAnimFaller, Ids::BulletEntity, "GameLogic.TargetPosBulletEndAnimEntity",
                    {{"ExplosionRange", {{"X", 2.0}, {"Y", 2.0}}}})});
        // Has no rows but is still served, so loading finds a valid table.
        m_Tables[FileOf("DRSoundTable")] = TableBytes("DRSoundTable", {});
        m_Tables[FileOf("DREnemySkillTable")] = TableBytes(
            "DREnemySkillTable",
            {Row("DREnemySkillTable", {{"Id", Ids::SlowSkill}, {"SkillValue", -30.0}, {"BuffDuration", 1.0}})});
        // Comes after the last table is filled in, because Load reads them all through this source
        // and rows added later would not be seen.
        GameLogic::ConfigSystem::SetFileSource(GameLogic::Testing::ServeFiles(m_Tables));
        GameLogic::ConfigSystem::Instance().Load();
    }
};

}  // namespace BattleTest
