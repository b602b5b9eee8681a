/*
 * Sets up the global state that game code reads, runs one avatar in it, and undoes it after each
 * test. The set-up writes templates, clips and tables, loads the configuration, and then points
 * the current game, the role in play and the career's enemy search at members of the fixture. A
 * test shows the avatar first and makes it ready second, because the controller takes its starting
 * properties when the role form opens. Game code reaches the fixture only through global pointers,
 * bus subscriptions and a captured this, so the teardown drops the listeners and the search before
 * the base class takes the battle apart.
 */
#pragma once
// A small battle for the avatar and pet tests: an avatar template with its body layers, crosshair,
// camera and paper doll, the clips "RoleAnimData" names, pet templates and rows, a warrior role in
// play, a mode whose level may offer a rebirth, and a recorder of the hits the avatar announces.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/pet/PetEntity.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RoleRecords.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/Constant.h"
#include "src/ui/role/UIRoleForm.h"
#include "tests/src/battle/BattleFixture.h"

namespace AvatarTest {

using GameLogic::PropertyType;

// The first three are entity ids that PutAvatarTables maps to templates, with both pet ids sharing
// one. Fox and Bot are rows of the pet table, and both rows name BotSkill as their skill.
struct AvatarIds {
    static constexpr int Avatar = 1101;
    static constexpr int FollowPet = 5003;
    static constexpr int BattlePet = 5006;
    static constexpr int Fox = 1001;
    static constexpr int Bot = 1009;
    static constexpr int BotSkill = 8010;
};

// A mode whose level row is set by the test (null: no level, so a death ends the battle).
class AvatarGame : public BattleTest::TestGame {
public:
    // Looked up on each call, so a test may set Level after the mode is installed. The row is
    // borrowed, not owned.
    const GameLogic::DRBattleLevel* Config() const override { return Level; }
    // Only records the result. Over comes from the base class, and Won means something only once
    // Over is true, since it starts as false.
    void GameOver(bool win) override {
        Over = true;
        Won = win;
    }
    const GameLogic::DRBattleLevel* Level = nullptr;
    bool Won = false;
};

// What the avatar announced on OnHitEventId; the listener may also rewrite the damage.
struct HitLog {
    std::vector<double> Seen;
    // When set, the listener clears the damage, which is how a test imitates a dodge.
    bool ZeroIt = false;
    // Counts only OnPlayerDeadEventId. A death that ends the battle with no rebirth on offer is
    // expected to leave it at 0.
    int Deaths = 0;
    // Records before it rewrites, so Seen holds the announced amount in either case. With a hit of
    // 40 and ZeroIt set, Seen gets 40 while the shared data goes back to the sender with 0.
    void OnHit(GameLogic::IDamage*, GameLogic::DamageData* data) {
        Seen.push_back(data->Damage.ToDouble());
        if (ZeroIt) data->Damage = 0.0;
    }
    void OnDead() { ++Deaths; }
};

// Tests built on this class must work with m_AvatarGame and not with the base's m_Game, because
// SetUp makes the former the current game.
class AvatarFixture : public BattleTest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameLogic::RegisterCharacterBuilder();
        Platform::Input::Instance().Reset();
        // At this size the camera test expects the template's own orthographic size. Setting it
        // here also undoes a wider screen left by an earlier test.
        Platform::Screen::SetSize(1280, 720);
        WriteAvatarAssets();
        PutAvatarTables();
        // Assigned after the base's SetUp, so this game is the one in force whatever the base
        // installed.
        GameLogic::IGame::Instance = &m_AvatarGame;
        m_Role = std::make_shared<GameLogic::RoleData>();
        m_Role->Career = GameLogic::RoleCareer::Warrior;
        // The global and m_Role share one object, so later edits through m_Role, such as those of
        // EquipPet, are seen by game code at once.
        GameLogic::PlayerData::RoleData = m_Role;
        auto& bus = Platform::EventBus::Instance();
        bus.Subscribe(GameLogic::Constant::GameEvent::OnHitEventId, &m_Hits, &HitLog::OnHit);
        bus.Subscribe(GameLogic::Constant::GameEvent::OnPlayerDeadEventId, &m_Hits, &HitLog::OnDead);
        // The career's enemy search walks the fixture's enemies.
        GameLogic::RoleCareerBase::SetDamageQuery(
            [this](Platform::Vector2 c, float r, int, std::span<GameLogic::IDamage*> out) {
                int n = 0;
                for (BattleTest::TestEnemy* enemy : m_Enemies) {
                    // Dead enemies are skipped and a full buffer drops the rest. Results come in
                    // the order of AddEnemy calls, not by distance.
                    if (enemy->IsDead() || static_cast<size_t>(n) >= out.size()) continue;
                    const Platform::Vector3 p = enemy->Crosshair()->Position();
                    // Measured to the crosshair, not to the entity's own position, and the rim
                    // counts as inside. With centre (0, 0), r 5 and a crosshair at (-3, 4), 9 + 16
                    // <= 25 holds, so the enemy is found.
                    if ((p.X - c.X) * (p.X - c.X) + (p.Y - c.Y) * (p.Y - c.Y) <= r * r) out[n++] = enemy;
                }
                return n;
            });
    }

    // The listeners and the search go first, so nothing the base's teardown sets off can reach
    // m_Hits or m_Enemies. The role data goes last and is still there while the base cleans up.
    void TearDown() override {
        auto& bus = Platform::EventBus::Instance();
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnHitEventId, &m_Hits, &HitLog::OnHit);
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnPlayerDeadEventId, &m_Hits, &HitLog::OnDead);
        GameLogic::RoleCareerBase::SetDamageQuery(nullptr);
        BattleFixture::TearDown();
        Platform::Input::Instance().Reset();
        GameLogic::PlayerData::RoleData.reset();
        GameLogic::PlayerData::PropertyManager.reset();
    }

    // Shows the avatar with a plain record (not ready until the role form opens).
    GameLogic::PlayerEntity* ShowAvatar(float x = 0.0f, float y = 0.0f) {
        auto* record = new GameLogic::EntityData({x, y, 0.0f}, Platform::Quaternion::Identity());
        // Stored before it is passed on, so the fixture keeps hold of the record even when the
        // show fails.
        m_Plain.emplace_back(record);
        // Null when the show fails or yields another logic type. Tests that cannot go on without
        // an avatar check for this.
        auto* avatar = dynamic_cast<GameLogic::PlayerEntity*>(GameLogic::EntityExtension::ShowEntitySync(
            Manager(), AvatarIds::Avatar, "Role", GameLogic::EntityExtension::LogicType<GameLogic::PlayerEntity>(),
            record));
        m_AvatarGame.Avatar = avatar;
        return avatar;
    }

    // The role's base properties (health 1000 from the career row at level 1), then the role form
    // opens: the controller starts from them.
    void MakeReady(GameLogic::PlayerEntity* avatar, std::vector<std::pair<PropertyType, float>> extra = {}) {
        // Dereferenced without a check, so the property manager must exist by now.
        auto& base = GameLogic::PlayerData::PropertyManager->BaseRoleProperty;
        base.insert_or_assign(PropertyType::Health, 1000.0f);
        base.insert_or_assign(PropertyType::Attack, 100.0f);
        base.insert_or_assign(PropertyType::AttackSpeed, 100.0f);
        // Applied last, so an entry here can replace one of the three defaults as well as add a
        // new property.
        for (const auto& [type, value] : extra) base.insert_or_assign(type, value);
        OpenRoleForm();
        // A failed ASSERT leaves only this function; the calling test goes on after it.
        ASSERT_TRUE(avatar->CompleteInit());
    }

    // The framework's form-opened event for a role form.
    void OpenRoleForm() {
        Platform::OpenUIFormSuccessEventArgs args;
        args.UIForm = &m_RoleForm;
        // An event record on the stack is enough because Send delivers before it returns, which
        // the check in MakeReady relies on. Listeners may keep the form, a member of the fixture,
        // but not the record.
        const Platform::OpenUIFormSuccessEventArgs* sent = &args;
        Platform::EventBus::Instance().Send(Platform::UIFormManager::OpenUIFormSuccessEventId(), sent);
    }

    // The value holds until the next call or an input reset, so one call steers any number of
    // frames.
    static void Stick(float x, float y) { Platform::Input::Instance().SetGamepadStick({x, y}); }

    // A hit that the receiver takes as it is (no dodge, armour or critical roll).
    static GameLogic::DamageData* PlainHit(double damage, GameLogic::IDamage* target, bool elite) {
        // The elite flag is what EliteDamageReduce acts on. The tests make a fresh hit for each
        // DoDamage and do not touch it afterwards.
        return GameLogic::DamageData::Create(damage, -1, target, elite, {0.0f, 0.0f}, false, 0, true);
    }

    // Enters the enemy in two lists: m_Enemies feeds the career's search and EnemyList serves code
    // that walks the mode's enemies. An enemy made with SpawnEnemy alone would be missed by the
    // search. A failed spawn returns null and changes neither list.
    BattleTest::TestEnemy* AddEnemy(float x, float y) {
        BattleTest::TestEnemy* enemy = SpawnEnemy(x, y);
        if (enemy) {
            m_Enemies.push_back(enemy);
            m_AvatarGame.EnemyList.push_back(enemy);
        }
        return enemy;
    }

    static std::string UpperClip(GameLogic::PlayerEntity* avatar) { return ClipOf(avatar, 1); }
    static std::string LowerClip(GameLogic::PlayerEntity* avatar) { return ClipOf(avatar, 0); }

    // Counts by template name, so both pet entity ids fall under "T_Pet".
    size_t ShownCount(const char* assetName) { return Manager().GetEntities(assetName).size(); }

    // Changes the data only, replacing an earlier entry of the same pet. No event is sent, so a
    // test that wants a shown avatar to react must send OnPetEquipStateChangeEventId itself.
    void EquipPet(int petId, int quality = 1) {
        auto item = std::make_shared<GameLogic::PetData::PetItemData>();
        item->PetId = petId;
        item->PetQuality = quality;
        m_Role->PetData->Pets.insert_or_assign(petId, item);
        m_Role->PetData->EquipPetId = petId;
    }

    AvatarGame m_AvatarGame;
    std::shared_ptr<GameLogic::RoleData> m_Role;
    GameLogic::UIRoleForm m_RoleForm;
    HitLog m_Hits;
    // Borrowed pointers that are not removed during a test. The search reads each one, so they
    // must stay valid while frames run.
    std::vector<BattleTest::TestEnemy*> m_Enemies;

private:
    // A missing player, layer or clip gives an empty string, so a broken set-up shows as a failed
    // name comparison and not as a crash.
    static std::string ClipOf(GameLogic::PlayerEntity* avatar, int layer) {
        auto* player = avatar->Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
        Platform::AnimationLayer* l = player ? player->GetLayer(layer) : nullptr;
        return l && l->CurrentClip() ? l->CurrentClip()->Name : std::string();
    }

    void WriteAvatarAssets() {
        // The two animation layers are what LowerClip and UpperClip read: 0 for the lower body, 1
        // for the upper. The camera's size of 8 is the value the camera test expects outside the
        // tower mode.
        m_Assets.Write("entities/T_Avatar.json", R"({"Root": {"Layer": "Player", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.3}],
            "Children": [
              {"Name": "Body", "Components": [{"Type": "AnimationPlayer", "Layers": 2},
                {"Type": "Character", "Expressions": [{"Name": "Angry"}, {"Name": "Hurt"}, {"Name": "Dead"}]}],
               "Children": [{"Name": "ProjectileTransform", "Position": [0.5, 0.8]}]},
              {"Name": "Crosshair", "Position": [0, 0.8]},
              {"Name": "Camera", "Position": [0, 0, -10], "Components": [{"Type": "Camera", "OrthographicSize": 8}]}]}})");
        m_Assets.Write("entities/T_Pet.json", R"({"Root": {"Components": [{"Type": "AnimationPlayer"},
            {"Type": "SpriteRenderer", "Shape": "Circle", "Size": [0.4, 0.4]}],
            "Children": [{"Name": "Crosshair", "Position": [0, 0.25]}]}})");
        // These names must match entries of clips/Avatar.json below, since the tests compare the
        // playing clip by name.
        m_Assets.Write("config/RoleAnimData.json", R"({"StandClip": "Anim_T_Stand", "RunClip": "Anim_T_Run",
            "HitClip": "Anim_T_Hit", "DeathClip": "Anim_T_Death",
            "CareerAnims": [{"Career": "Warrior", "IdleClip": "Anim_T_WIdle", "ReadyClip": "Anim_T_WReady",
                             "AttackClip": "Anim_T_WAttack"}]})");
        // The 0.5 s of the attack clip is the base for the attack speed test. The pet clips carry
        // the AssetName of their row in the pet table, Fox or Bot.
        m_Assets.Write("clips/Avatar.json", R"({"Clips": [
            {"Name": "Anim_T_Stand", "Length": 1.0, "Loop": true}, {"Name": "Anim_T_Run", "Length": 0.5, "Loop": true},
            {"Name": "Anim_T_Hit", "Length": 0.2}, {"Name": "Anim_T_Death", "Length": 0.8},
            {"Name": "Anim_T_WIdle", "Length": 1.0, "Loop": true}, {"Name": "Anim_T_WReady", "Length": 1.0, "Loop": true},
            {"Name": "Anim_T_WAttack", "Length": 0.5},
            {"Name": "Anim_HitEffect", "Length": 0.3},
            {"Name": "Anim_Fox_Idle", "Length": 1.0, "Loop": true}, {"Name": "Anim_Fox_Walk", "Length": 0.5, "Loop": true},
            {"Name": "Anim_Bot_Idle", "Length": 1.0, "Loop": true}, {"Name": "Anim_Bot_Walk", "Length": 0.5, "Loop": true},
            {"Name": "Anim_Bot_Explosion", "Length": 0.8}]})");
    }

    void PutAvatarTables() {
        using BattleTest::Row;
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        auto entity = [](int id, const char* asset) { return Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}}); };
        // Replaces the whole table, so an entity id that a test shows must be listed here.
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes(
            "DRGameEntityTable",
            {entity(AvatarIds::Avatar, "T_Avatar"), entity(BattleTest::Ids::Effect, "T_Effect"),
             entity(BattleTest::Ids::EnemyEntity, "T_Enemy"), entity(BattleTest::Ids::BulletEntity, "T_Bullet"),
             entity(AvatarIds::FollowPet, "T_Pet"), entity(AvatarIds::BattlePet, "T_Pet")});
        // Range 2.5 matters to the facing test, whose enemies stand about 5 away so that they
        // become targets without being attacked.
        m_Tables[FileOf("DRCareerTable")] = TableBytes(
            "DRCareerTable",
            {Row("DRCareerTable", {{"Career", "Warrior"}, {"EntityId", AvatarIds::Avatar}, {"AttackCd", 1.0}, {"Range", 2.5},
                                    {"HealthRadio", 10.0}, {"AttackRadio", 10.0}})});
        // Present and empty, so that the paper doll and the form lookup read nothing.
        m_Tables[FileOf("DREquipTable")] = TableBytes("DREquipTable", {});
        m_Tables[FileOf("DRUIFormTable")] = TableBytes("DRUIFormTable", {});
        m_Tables[FileOf("DRPetUpgradeTable")] = TableBytes("DRPetUpgradeTable", {});
        m_Tables[FileOf("DRPetTable")] = TableBytes(
            "DRPetTable", {Row("DRPetTable", {{"Id", AvatarIds::Fox}, {"AssetName", "Fox"}, {"SkillId", AvatarIds::BotSkill}}),
                           Row("DRPetTable", {{"Id", AvatarIds::Bot}, {"AssetName", "Bot"}, {"SkillId", AvatarIds::BotSkill}})});
        m_Tables[FileOf("DRSkillTable")] = TableBytes(
            "DRSkillTable", {Row("DRSkillTable", {{"Id", AvatarIds::BotSkill}, {"SkillValues", {2.0, 3.0, 4.0, 5.0, 6.0, 8.0}},
                                                  {"BaseRadio", 2.0}, {"Cd", 2.0},
                                                  {"SkillEntity", std::to_string(BattleTest::Ids::Straight)}})});
        // Must follow the last table assignment, since a table put in later would not be part of
        // this load.
        GameLogic::ConfigSystem::Instance().Load();
    }
};

}  // namespace AvatarTest
