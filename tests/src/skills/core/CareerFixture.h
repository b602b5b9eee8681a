/*
 * Shared scaffolding for the career tests: doubles that record what a controller asks of them, and
 * a base fixture that installs the config rows, the avatar, the enemy query and the event log
 * before a controller exists. Run drives the frame loop, whose callback calls Update on the
 * current controller; results come back through View, the avatar's buff layer and Events. Role
 * data, game state and base values belong before MakeCareer, because the controller reads them
 * while it is initialised. The enemy query and several hooks are static on the controller class,
 * so TearDown has to unhook them for the next test.
 */
#pragma once
// A career controller on a small battle field: the avatar and enemies are fake units shown as
// entities, the enemy query walks the listed enemies, and the controller runs on the frame loop.
// A test names its skill rows by overriding SkillRows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "platform/core/Log.h"
#include "platform/engine/physics/Physics.h"
#include "src/battle/BulletData.h"
#include "src/battle/Entity.h"
#include "src/data/EquipSkillData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/Careers.h"
#include "tests/src/skills/core/CombatFixture.h"
#include "tests/support/StubGame.h"

namespace GameLogic::CareerTest {

using namespace CombatTest;
using P = PropertyType;

// A handle that counts how it is driven.
class ProbeHandle : public SkillHandleBase {
public:
    // Forwards to the base first, so the count comes on top of a real refresh instead of replacing
    // it.
    void UpdateSkillEffect(int level) override {
        SkillHandleBase::UpdateSkillEffect(level);
        ++Refreshes;
    }
    // Does not forward, so a frame leaves nothing behind but the count.
    void SkillUpdate(float) override { ++Updates; }
    int Refreshes = 0;
    int Updates = 0;
};

// The avatar hands its buff refresh to its controller, as the player entity does.
class AvatarUnit : public FakeUnit {
public:
    // The layer is emptied before the controller fills it again. UpdateProperty adds, so without
    // the clear a buff of 10 would stand at 20 after a second refresh. With no controller the
    // layer just stays empty.
    void RefreshAllBuffProperty() override {
        BuffLayer.clear();
        if (Controller != nullptr) Controller->RefreshAllBuffProperty();
    }
    void UpdateProperty(PropertyType property, float value) override { BuffLayer[property] += value; }
    // Borrowed from the fixture's Career. MakeCareer sets it and TearDown nulls it before the
    // controller is destroyed.
    RoleCareerBase* Controller = nullptr;
};

// Avatar, crosshair and muzzle share the one point Pos, which is separate from the transform of
// Unit. A controller that moves the avatar therefore shows up as a change of Pos.
class CareerView : public ICareerView {
public:
    Platform::EntityLogic* ViewLogic() override { return Unit; }
    IDamage* ViewDamage() override { return Unit; }
    Platform::Vector2 ViewPosition() override { return Pos; }
    Platform::Vector2 CrosshairPosition() override { return Pos; }
    Platform::Vector2 ShootPosition() override { return Pos; }
    void SetViewPosition(Platform::Vector2 position) override { Pos = position; }
    int RoleFace() override { return 1; }
    const DRCareer* CareerConfig() override { return Row; }
    // The returned length is what the controller takes as the duration of the pose; the default of
    // 0.5 s is two frames of Dt.
    float PlayAttackAnim(float) override {
        ++Attacks;
        return AnimLength;
    }
    void PlayIdle() override { ++Idles; }
    void SetAngry(bool angry) override { Angry = angry; }
    void PlayerDead() override { ++Deaths; }
    void ShowRecoverVFX() override { ++Recovers; }
    void ShowChildEffect(const std::string& assetName, Platform::Vector2, Platform::Vector3, float) override {
        Effects.push_back(assetName);
    }
    void PlaySound(int soundId) override { Sounds.push_back(soundId); }

    FakeUnit* Unit = nullptr;
    // Points into the career table set in SetUp, so that table has to stay in place while a
    // controller uses the view.
    const DRCareer* Row = nullptr;
    Platform::Vector2 Pos;
    float AnimLength = 0.5f;
    int Attacks = 0;
    int Idles = 0;
    int Deaths = 0;
    int Recovers = 0;
    bool Angry = false;
    std::vector<std::string> Effects;
    std::vector<int> Sounds;
};

// Answers from plain fields that a test sets before the battle. A null Level stands for a battle
// without a level row.
class BattleGame : public TestSupport::StubGame {
public:
    GameMode Mode() const override { return ModeValue; }
    const DRBattleLevel* Config() const override { return Level; }
    GameLogic::GameEffect GameEffect() const override { return Effect; }
    GameMode ModeValue = GameMode::Training;
    const DRBattleLevel* Level = nullptr;
    GameLogic::GameEffect Effect = GameLogic::GameEffect::None;
};

// Values are kept in order of arrival, so a test can compare the whole sequence and also see that
// nothing was sent.
struct EventLog {
    std::vector<float> Recovered;
    std::vector<float> Costs;
    std::vector<float> Health;
    int Deaths = 0;
    int BasicAttacks = 0;
    void OnRecover(float value) { Recovered.push_back(value); }
    void OnCost(float value) { Costs.push_back(value); }
    void OnHealth(float value) { Health.push_back(value); }
    void OnDead() { ++Deaths; }
    void OnBasicAttack() { ++BasicAttacks; }
};

class CareerFixtureBase : public CombatFixture {
protected:
    // Four frames make one second, and 0.25 is exact in binary, so countdowns built from it reach
    // 0 without rounding.
    static constexpr float Dt = 0.25f;

    void SetUp() override {
        CombatFixture::SetUp();
        // Registered under the full name GameLogic.ProbeHandle, while skill rows name the handle
        // without the namespace.
        Platform::CodeModuleBuilder module("CareerTest");
        module.Add<SkillHandleBase>();
        module.Add<ProbeHandle>("GameLogic.ProbeHandle").Derives<SkillHandleBase>();
        ClassRegistry::Instance().Register(module.Build());

        using Testing::Row;
        SetSkills(SkillRows());
        auto& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDRGameEntityTable(
            MakeTable<DRGameEntityTable>({Row("DRGameEntityTable", {{"EntityId", 1}, {"AssetName", "Unit"}})}));
        tables.SetDRCareerTable(MakeTable<DRCareerTable>(
            {Row("DRCareerTable", {{"Career", "Warrior"}, {"EntityId", 1}, {"AttackCd", 1.0}, {"Range", 2.0}})}));
        // The two levels differ only in whether they allow a rebirth.
        tables.SetDRBattleLevelTable(MakeTable<DRBattleLevelTable>(
            {Row("DRBattleLevelTable", {{"Id", 1}, {"Rebirth", true}}),
             Row("DRBattleLevelTable", {{"Id", 2}, {"Rebirth", false}})}));
        View.Row = &tables.DRCareerTable().Get(RoleCareer::Warrior);

        Role = std::make_shared<RoleData>();
        Role->Career = RoleCareer::Warrior;
        PlayerData::RoleData = Role;
        PlayerData::PropertyManager.reset();

        auto& entities = Platform::EntityManager::Instance();
        Avatar = dynamic_cast<AvatarUnit*>(entities.ShowEntity(
            entities.GenerateSerialId(), Platform::EntityLogicType::Of<AvatarUnit>("Test.AvatarUnit"), "Unit", "Role",
            nullptr));
        // Leaves SetUp here, since the lines below dereference the avatar.
        ASSERT_NE(Avatar, nullptr);
        View.Unit = Avatar;
        // Round values keep expectations readable: an attack speed of 100 leaves the row's
        // interval of 1 s unchanged, and a plain hit does 100.
        View.Unit->Base[P::Health] = 1000;
        View.Unit->Base[P::AttackSpeed] = 100;
        View.Unit->Base[P::Attack] = 100;

        // Enemies come out in the order they were added, which decides ties and volley order in
        // the tests. The dead are skipped, and a full output span takes no more.
        RoleCareerBase::SetDamageQuery([this](Platform::Vector2 c, float r, int, std::span<IDamage*> out) {
            int n = 0;
            for (FakeUnit* enemy : Enemies) {
                if (enemy->IsDead() || static_cast<size_t>(n) >= out.size()) continue;
                const Platform::Vector2 p = PosOf(enemy);
                // Compares squares with the border included: at radius 3, a distance of 3.0 gives
                // 9 <= 9 and counts.
                if ((p.X - c.X) * (p.X - c.X) + (p.Y - c.Y) * (p.Y - c.Y) <= r * r) out[n++] = enemy;
            }
            return n;
        });
        auto& bus = Platform::EventBus::Instance();
        bus.Subscribe(Constant::GameEvent::OnRecoverEnergyEventId, &Events, &EventLog::OnRecover);
        bus.Subscribe(Constant::GameEvent::OnCostEnergyEventId, &Events, &EventLog::OnCost);
        bus.Subscribe(Constant::GameEvent::RoleHealthChangeEventId, &Events, &EventLog::OnHealth);
        bus.Subscribe(Constant::GameEvent::OnPlayerDeadEventId, &Events, &EventLog::OnDead);
        bus.Subscribe(Constant::GameEvent::OnBasicAttackEventId, &Events, &EventLog::OnBasicAttack);
        // Does nothing until MakeCareer has run, and a dead controller gets no further frames
        // until its rebirth.
        Platform::FrameLoop::Instance().AddUpdate([this] {
            if (Career && !Career->IsDead) Career->Update(Dt);
        });
    }
    void TearDown() override {
        // Clear runs while the avatar still points at the controller; both back pointers are then
        // nulled before reset destroys it, so neither dangles.
        if (Career) Career->Clear();
        if (Avatar) {
            Avatar->Controller = nullptr;
            Avatar->Career = nullptr;
        }
        Career.reset();
        IGame::Instance = nullptr;
        // The query captures this fixture, and the static hooks may capture locals of a test, so
        // none of them may outlive it.
        RoleCareerBase::SetDamageQuery(nullptr);
        RoleCareerBase::ShowBuffIcon = nullptr;
        RoleCareerBase::RelistSkillBar = nullptr;
        RoleCareerBase::PickUpDrop = nullptr;
        PlayerData::RoleData.reset();
        EquipSkillData::Data.clear();
        CombatFixture::TearDown();
    }

    // Called from SetUp and not from a constructor, so the call reaches the override of the
    // derived fixture.
    virtual std::vector<Testing::Json> SkillRows() const = 0;
    // A skill row with values for three levels, then the given fields.
    static Testing::Json SkillRow(int id, const Testing::Json& extra) {
        Testing::Json fields = {{"Id", id}, {"SkillValues", {10, 20, 30}}};
        // Assigned after the defaults, so a field given by the test replaces the default of the
        // same name.
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return Testing::Row("DRSkillTable", fields);
    }
    // Learned on the skill tree (a second call replaces the entry).
    void Learn(int id, int level = 1, bool enabled = true) {
        // Writes role data without sending an event, so call it before MakeCareer for the skill to
        // get its handle.
        auto data = std::make_shared<SkillData>();
        data->SkillId = id;
        data->SkillLevel = level;
        data->IsEnable = enabled;
        Role->SkillData[id] = data;
    }

    void StartBattle() { Game.StartGame(1, 1); }
    template <class T = RoleCareerBase>
    T* MakeCareer(const std::string& career = "Warrior") {
        // "Warrior" becomes the class name GameLogic.WarriorCareer. The assignment destroys any
        // earlier controller, so tests that make several call Clear on the old one first.
        Career = ClassRegistry::Instance().Create<RoleCareerBase>("GameLogic." + career + "Career");
        EXPECT_NE(Career, nullptr) << career;
        if (!Career) return nullptr;
        // Both back pointers go in before InitRoleData, which already refreshes properties and
        // creates handles.
        Avatar->Controller = Career.get();
        Avatar->Career = Career.get();  // the handles reach the controller through the avatar
        Career->InitRoleData(&View);
        // Null if the class made is not a T, which callers check before use.
        return dynamic_cast<T*>(Career.get());
    }
    FakeUnit* AddEnemy(float x, float y) {
        FakeUnit* enemy = ShowUnit();
        enemy->CachedTransform().SetPosition({x, y, 0.0f});
        Enemies.push_back(enemy);
        return enemy;
    }
    static Platform::Vector2 PosOf(FakeUnit* unit) {
        const auto p = unit->CachedTransform().Position();
        return {p.X, p.Y};
    }
    static void Run(int frames) { Platform::FrameLoop::Instance().RunFrames(frames, Dt); }
    ProbeHandle* Probe(int skillId) {
        SkillHandleBase* handle = nullptr;
        // Null covers three cases: no controller, no handle for the id, or a handle of another
        // class.
        return Career && Career->TryGetSkillHandle(skillId, handle) ? dynamic_cast<ProbeHandle*>(handle) : nullptr;
    }

    AvatarUnit* Avatar = nullptr;
    CareerView View;
    BattleGame Game;
    EventLog Events;
    std::shared_ptr<RoleData> Role;
    std::unique_ptr<RoleCareerBase> Career;
    std::vector<FakeUnit*> Enemies;
};

}  // namespace GameLogic::CareerTest
