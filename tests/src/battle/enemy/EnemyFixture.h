/*
 * Sets up a battle out of small JSON templates, clips and table rows, so that the expected numbers
 * of a test can be worked out from this header. SetUp writes the assets, loads the tables,
 * registers the enemy classes, subscribes the event log and puts a role in play, on top of the
 * base fixture's own setup. ShowFoe then turns an enemy row into a record and a shown entity,
 * whose events end up as strings in the log. The tables, the event bus and the role are reached
 * through global state, so TearDown has to detach from what SetUp attached to. A test that changes
 * a table afterwards must load the configuration again.
 */
#pragma once
// A small battle for the enemy and drop tests: the shared battle fixture's game, avatar and tables,
// plus an enemy template with clips, the drop, blood and spawn-marker templates, enemy rows, prop
// rows, a role in play and a recorder of the battle events.
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/EventBus.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "tests/src/battle/BattleFixture.h"

namespace EnemyTest {

struct EnemyIds {
    // The one entity id that all enemy rows here share; the ids below are rows of the enemy table,
    // so they differ in stats and controller but not in template.
    static constexpr int FoeEntity = 4101;
    static constexpr int Foe = 1001;       // melee enemy row
    static constexpr int NoClipFoe = 1002;  // a row whose clips are missing
    static constexpr int Archer = 1003;     // shoots the fixture's straight projectile
    static constexpr int Charger = 1005;
    static constexpr int Slime = 1006;
};

// The order and payloads of the battle events one test saw.
class EventLog {
public:
    // Names in order of arrival, across all five events. Tests compare the whole vector, so an
    // extra, missing or swapped event fails them, and they clear it between steps.
    std::vector<std::string> Events;
    // Skill and killer of the latest death only; a second death overwrites them, while Events
    // keeps an entry for both.
    int DieSkill = 0;
    int DieKiller = 0;

    // The bus is a process-wide instance and is given this object as the receiver, so a log must
    // unsubscribe before it is destroyed.
    void Subscribe() {
        auto& bus = Platform::EventBus::Instance();
        bus.Subscribe(GameLogic::Constant::GameEvent::OnHitEventId, this, &EventLog::OnHit);
        bus.Subscribe(GameLogic::Constant::GameEvent::OnShowEnemyHitEffectEventId, this, &EventLog::OnHitEffect);
        bus.Subscribe(GameLogic::Constant::GameEvent::OnEnemyDieEventId, this, &EventLog::OnDie);
        bus.Subscribe(GameLogic::Constant::GameEvent::OnEnemyStateChangeEventId, this, &EventLog::OnState);
        bus.Subscribe(GameLogic::Constant::GameEvent::OnPickupHealthBallEventId, this, &EventLog::OnHealthBall);
    }
    // Mirrors Subscribe pair by pair: an event added there needs its line here too, with the same
    // id and handler.
    void Unsubscribe() {
        auto& bus = Platform::EventBus::Instance();
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnHitEventId, this, &EventLog::OnHit);
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnShowEnemyHitEffectEventId, this, &EventLog::OnHitEffect);
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnEnemyDieEventId, this, &EventLog::OnDie);
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnEnemyStateChangeEventId, this, &EventLog::OnState);
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnPickupHealthBallEventId, this, &EventLog::OnHealthBall);
    }

    void OnHit(GameLogic::IDamage*, GameLogic::DamageData*) { Events.push_back("Hit"); }
    void OnHitEffect(GameLogic::EnemyEntity*) { Events.push_back("HitEffect"); }
    void OnDie(GameLogic::EnemyEntity*, int skill, int killer) {
        Events.push_back("Die");
        DieSkill = skill;
        DieKiller = killer;
    }
    // Folds the flag into the name, so that a plain string comparison also checks which state was
    // announced.
    void OnState(GameLogic::EnemyEntity*, bool dead) { Events.push_back(dead ? "StateDead" : "StateActive"); }
    void OnHealthBall() { Events.push_back("HealthBall"); }
};

class EnemyFixture : public BattleTest::BattleFixture {
protected:
    // The base setup runs first because it provides what the following lines fill, such as
    // m_Assets and m_Tables.
    void SetUp() override {
        BattleFixture::SetUp();
        // Kinematic body on the Enemy layer with a collider of radius 0.3. This template serves
        // melee, shooter, charger and slime alike; the logic class is chosen at show time.
        m_Assets.Write("entities/T_Foe.json", R"({"Root": {"Layer": "Enemy", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.3},
            {"Type": "AnimationPlayer"}],
            "Children": [{"Name": "CrosshairPoint", "Position": [0, 0.5]}]}})");
        m_Assets.Write("entities/T_Drop.json", R"({"Root": {"Layer": "PickUp", "Components": [
            {"Type": "SpriteRenderer", "Shape": "Circle", "Size": [0.3, 0.3]}, {"Type": "CircleCollider2D", "Radius": 0.3}],
            "Children": [{"Name": "Anim", "Components": [{"Type": "AnimationPlayer"}]},
              {"Name": "Flash0", "Active": false}, {"Name": "Flash1", "Active": false},
              {"Name": "Flash2", "Active": false}, {"Name": "Flash3", "Active": false}]}})");
        m_Assets.Write("entities/T_Marker.json", R"({"Root": {"Components": [
            {"Type": "SpriteRenderer", "Shape": "Circle", "Size": [0.5, 0.5]}]}})");
        // Clips exist for the asset name Foe only, which is what leaves the row with the asset
        // name Missing without any. The lengths matter to the tests: the strike lands 0.3 s into
        // the 0.4 s attack, and a killed enemy stays shown for the 0.5 s of its death clip.
        m_Assets.Write("clips/Enemy.json", R"({"Clips": [
            {"Name": "Anim_Foe_Idle", "Length": 1.0, "Loop": true},
            {"Name": "Anim_Foe_Walk", "Length": 1.0, "Loop": true},
            {"Name": "Anim_Foe_Attack", "Length": 0.4, "Loop": false},
            {"Name": "Anim_Foe_Die", "Length": 0.5, "Loop": false},
            {"Name": "Anim_VFX_Pickup", "Length": 0.3, "Loop": false},
            {"Name": "Anim_BloodOnGround", "Length": 1.0, "Loop": false}]})");
        PutEnemyTables();
        Platform::CodeModuleBuilder module("EnemyTest");
        GameLogic::RegisterEnemyClasses(module);
        // Rows name their logic class by string, such as GameLogic.SlimeEnemy, so the classes must
        // be registered before ShowFoe looks one up.
        GameLogic::ClassRegistry::Instance().Register(module.Build());
        m_Log.Subscribe();
        m_Role = std::make_shared<GameLogic::RoleData>();
        m_Role->KillEnemyNumber = 5;  // past the first-kill equipment
        // The global and m_Role share one object, so a test can change the role or read its
        // experience through m_Role while the battle code works on the same data.
        GameLogic::PlayerData::RoleData = m_Role;
    }

    void TearDown() override {
        // Leaves the bus before the base fixture takes the battle down, so nothing sent during
        // that ends up in the log.
        m_Log.Unsubscribe();
        // A static hook: a function set by one test would otherwise still be in force in the next.
        GameLogic::EnemyEntity::RandomCurveValue = nullptr;
        BattleFixture::TearDown();
        // Cleared after the base teardown, so the role is still there while the battle is being
        // taken down.
        GameLogic::PlayerData::RoleData.reset();
    }

    // Enemy row with the given overrides.
    static BattleTest::Json EnemyRow(int id, const char* asset, BattleTest::Json extra) {
        BattleTest::Json fields = {{"Id", id}, {"Entity", EnemyIds::FoeEntity}, {"EnemyController", "GameLogic.EnemyEntity"},
                                   {"AssetName", asset}, {"Range", 1.5}, {"BaseHealth", 100.0}, {"BaseAttack", 7.0},
                                   {"AttackCd", 1.0}, {"ExpAdd", 4}, {"Weight", 1}, {"NumberOne", 1}};
        // Overrides replace a default of the same key and add the others: the archer's Range 6.0
        // takes the place of 1.5, while its BulletId is a new field.
        for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
        return BattleTest::Row("DREnemyTable", fields);
    }

    void PutEnemyTables() {
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        auto entity = [](int id, const char* asset) {
            return BattleTest::Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}});
        };
        // Assignment replaces the whole table, so the player and bullet entities have to be listed
        // again beside the enemy ones.
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes(
            "DRGameEntityTable", {entity(BattleTest::Ids::PlayerEntity, "T_Player"), entity(EnemyIds::FoeEntity, "T_Foe"),
                                  entity(GameLogic::DropData::EntityId, "T_Drop"), entity(5001, "T_Effect"),
                                  entity(GameLogic::SpawnEnemyEntity::EntityId, "T_Marker"),
                                  entity(BattleTest::Ids::BulletEntity, "T_Bullet")});
        // Both drop rates of the melee row are 100, so its kill yields gold and a health ball
        // without depending on the random roll. The other rows set no drop fields.
        m_Tables[FileOf("DREnemyTable")] =
            TableBytes("DREnemyTable", {EnemyRow(EnemyIds::Foe, "Foe", {{"CoinDropRate", 100}, {"CoinDrop", 10},
                                                                        {"HealthballDropRate", 100}}),
                                        EnemyRow(EnemyIds::NoClipFoe, "Missing", {}),
                                        EnemyRow(EnemyIds::Archer, "Foe", {{"EnemyController", "GameLogic.RemoteEnemy"},
                                                                           {"Range", 6.0}, {"BulletId", BattleTest::Ids::Straight}}),
                                        EnemyRow(EnemyIds::Charger, "Foe", {{"EnemyController", "GameLogic.ChargeEnemy"}}),
                                        EnemyRow(EnemyIds::Slime, "Foe", {{"EnemyController", "GameLogic.SlimeEnemy"}})});
        // The two rows of weight 0 stay out of the elite draw and reach an enemy only through its
        // own class. Four weighted rows are left for a draw of three, so an elite gets 3 skills
        // and an elite charger 3 + 1 = 4.
        m_Tables[FileOf("DREnemySkillTable")] = TableBytes(
            "DREnemySkillTable",
            {BattleTest::Row("DREnemySkillTable", {{"Id", 10002}, {"Handle", "GameLogic.ChargeSkill"}, {"Weight", 0}}),
             BattleTest::Row("DREnemySkillTable", {{"Id", 10004}, {"Handle", "GameLogic.SlimeSkill"}, {"Weight", 0}}),
             BattleTest::Row("DREnemySkillTable", {{"Id", 20001}, {"Weight", 10}}),
             BattleTest::Row("DREnemySkillTable", {{"Id", 20002}, {"Weight", 10}}),
             BattleTest::Row("DREnemySkillTable", {{"Id", 20003}, {"Weight", 10}}),
             BattleTest::Row("DREnemySkillTable", {{"Id", 20004}, {"Weight", 10}})});
        m_Tables[FileOf("DRPropDataTable")] = TableBytes(
            "DRPropDataTable", {BattleTest::Row("DRPropDataTable", {{"Type", "Gold"}, {"Sprite", "Tex_Gold"}})});
        // Must come last, since the rows written above take effect only with this load.
        GameLogic::ConfigSystem::Instance().Load();
    }

    const GameLogic::DREnemy& EnemyConfig(int id) {
        return GameLogic::ConfigSystem::Instance().Tables().DREnemyTable().Get(id);
    }

    // Shows the row's enemy with the logic class its row names.
    GameLogic::EnemyEntity* ShowFoe(float x, float y, int row = EnemyIds::Foe, bool elite = false) {
        const GameLogic::DREnemy& config = EnemyConfig(row);
        GameLogic::EnemyData* record = GameLogic::EnemyData::Create(config, Platform::Quaternion::Identity(), elite);
        // Set on the record before the show, so the enemy starts at this place instead of being
        // moved there afterwards.
        record->SetPosition({x, y, 0.0f});
        auto* enemy = dynamic_cast<GameLogic::EnemyEntity*>(GameLogic::EntityExtension::ShowEntitySync(
            Manager(), EnemyIds::FoeEntity, "Enemy", GameLogic::EntityExtension::LogicType(config.EnemyController),
            record));
        // Brings the physics world up to date with the new position, so that queries made before
        // the next step find the enemy where it stands.
        Platform::PhysicsWorld::Instance().SyncTransforms();
        return enemy;
    }

    // Looks drops up by template name and keeps those with drop logic. The pointers are a
    // snapshot, so call it again after running frames or hiding a drop.
    std::vector<GameLogic::DropEntity*> Drops() {
        std::vector<GameLogic::DropEntity*> drops;
        for (Platform::EntityLogic* logic : Manager().GetEntities("T_Drop"))
            if (auto* drop = dynamic_cast<GameLogic::DropEntity*>(logic)) drops.push_back(drop);
        return drops;
    }

    EventLog m_Log;
    std::shared_ptr<GameLogic::RoleData> m_Role;
};

}  // namespace EnemyTest
