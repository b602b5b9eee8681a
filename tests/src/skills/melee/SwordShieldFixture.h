/*
 * Gives the sword-and-shield tests a controller wired to a test avatar, and a record of what it
 * does. SetUp installs the career row, points the view at the avatar and subscribes the log to the
 * event bus. A test then places units, calls MakeSwordShield, starts casts through a handle or
 * strikes the role with HitRole, and reads the outcome from the log or the units. The controller
 * belongs to the fixture's Career, so pointers to it or its handles end when Career is reset.
 */
#pragma once
// A sword-and-shield controller on the small career battle field: a view whose facing a test turns,
// a boss unit, a log of every announced hit and of every cast announcement.
#include <string>
#include <vector>

#include "src/battle/interfaces/IBossEnemy.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::CareerTest {

class FacingView : public CareerView {
public:
    int RoleFace() override { return Face; }
    int Face = 1;
};

// Adds nothing to FakeUnit but the boss interface, by which a skill can tell it from a common
// enemy.
class BossUnit : public FakeUnit, public IBossEnemy {};

// A copy of the hit's values, so it can be read after the DamageData is gone. Hurt is not owned
// and serves to tell units apart.
struct HitEntry {
    IDamage* Hurt = nullptr;
    int SkillId = 0;
    double Damage = 0.0;
    bool IsCritical = false;
    std::vector<PropertyType> Types;
};

struct HitLog {
    std::vector<HitEntry> Hits;
    std::vector<ActiveSkillHandleBase*> Casts;
    void OnHit(IDamage* hurt, DamageData* data) {
        Hits.push_back({hurt, data->SkillId, data->Damage.ToDouble(), data->IsCritical, data->DamageTypes});
    }
    void OnCast(ActiveSkillHandleBase* handle) { Casts.push_back(handle); }
    // Keeps the order in which the hits were announced, so an index or back() picks a hit by time.
    std::vector<HitEntry> Of(IDamage* hurt, int skillId) const {
        std::vector<HitEntry> found;
        for (const HitEntry& e : Hits)
            if (e.Hurt == hurt && e.SkillId == skillId) found.push_back(e);
        return found;
    }
    int CastsOf(const ActiveSkillHandleBase* handle) const {
        return static_cast<int>(std::count(Casts.begin(), Casts.end(), handle));
    }
};

class SwordShieldFixture : public CareerFixtureBase {
protected:
    void SetUp() override {
        CareerFixtureBase::SetUp();
        using Testing::Row;
        auto& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDRCareerTable(MakeTable<DRCareerTable>(
            {Row("DRCareerTable", {{"Career", "SwordShield"}, {"EntityId", 1}, {"AttackCd", 1.0}, {"Range", 2.0}})}));
        Role->Career = RoleCareer::SwordShield;
        Facing.Unit = Avatar;
        Facing.Row = &tables.DRCareerTable().Get(RoleCareer::SwordShield);
        // Critical hits add nothing unless a test raises this value.
        Avatar->Base[P::CriticalDamage] = 0;
        auto& bus = Platform::EventBus::Instance();
        bus.Subscribe(Constant::GameEvent::OnHitEventId, &Log, &HitLog::OnHit);
        bus.Subscribe(Constant::GameEvent::OnSkillCastEventId, &Log, &HitLog::OnCast);
        StartBattle();
    }
    // The controller with the skills learned (and the equipment runes worn), casting held off so
    // that a test starts each cast itself.
    RoleCareerBase* MakeSwordShield(const std::vector<int>& learned, std::vector<std::pair<int, int>> worn = {}) {
        for (int id : learned) Learn(id);
        Career = ClassRegistry::Instance().Create<RoleCareerBase>("GameLogic.SwordShieldCareer");
        // ASSERT_NE cannot be used in a function that returns a value, hence the check and the
        // null return, which callers test for.
        EXPECT_NE(Career, nullptr);
        if (!Career) return nullptr;
        // The avatar is tied to the controller before InitRoleData runs on the view that leads to
        // it.
        Avatar->Controller = Career.get();
        Avatar->Career = Career.get();
        Career->InitRoleData(&Facing);
        for (const auto& [id, level] : worn) EquipSkillData::Data[id] = level;
        Career->CanCast = false;
        // Comes after the worn runes are written, so that the handles see them.
        Career->OnPropertyChange();
        return Career.get();
    }
    template <class H>
    H* Handle(int id) const {
        SkillHandleBase* handle = nullptr;
        return Career && Career->TryGetSkillHandle(id, handle) ? dynamic_cast<H*>(handle) : nullptr;
    }
    FakeUnit* Sturdy(float x, float y = 0.0f) {
        FakeUnit* enemy = AddEnemy(x, y);
        enemy->Health = enemy->MaxHp = Platform::LargeNumber(1.0e9);
        return enemy;
    }
    BossUnit* AddBoss(float x, float y = 0.0f) {
        auto& entities = Platform::EntityManager::Instance();
        auto* boss = dynamic_cast<BossUnit*>(entities.ShowEntity(
            entities.GenerateSerialId(), Platform::EntityLogicType::Of<BossUnit>("Test.BossUnit"), "Unit", "Enemy",
            nullptr));
        EXPECT_NE(boss, nullptr);
        if (boss == nullptr) return nullptr;
        boss->CachedTransform().SetPosition({x, y, 0.0f});
        boss->Health = boss->MaxHp = Platform::LargeNumber(1.0e9);
        // Listed with the other enemies, as this way of showing a unit does not go through
        // AddEnemy.
        Enemies.push_back(boss);
        return boss;
    }
    // A hit on the role by an attacker (its entity id), announced as the avatar announces.
    void HitRole(int attackerId, double damage, int skillId = 1) {
        // The hit is not critical and has no damage types. A damage of 0 stands for a dodged hit.
        DamageData* data = DamageData::Create(Platform::LargeNumber(damage), attackerId, Avatar, false, {}, false,
                                              skillId, false);
        Avatar->DoDamage(data);
    }

    FacingView Facing;
    HitLog Log;
};

}  // namespace GameLogic::CareerTest
