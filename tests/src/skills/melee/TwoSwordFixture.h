/*
 * Builds the world that two-sword skill tests run in. SetUp registers the probe class, installs
 * small bullet, entity and career tables, resets the shot log, starts a frame counter and sets the
 * enemy picker before it starts the battle. A test then calls Make, which learns a skill, builds
 * the controller and returns the skill's handle, and uses Sturdy or Boss for targets. Damage can
 * reach a target through HitWith without a projectile. The shot log and its frame pointer are
 * static, so they are set afresh for each test.
 */
#pragma once
// A two-sword controller on the small career field, with probe projectiles that note how they were
// shown, a picker that hands out the listed living enemies in turn, and the effect clips the skills
// show.
#include <memory>
#include <string>
#include <vector>

#include "src/battle/interfaces/IBossEnemy.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/skills/core/career/SkillShots.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::CareerTest {

// A copy of the shown values, so a test can check a shot without holding on to its BulletData.
// Target is a plain pointer that owns nothing, and Frame is the fixture's frame count at the
// moment of showing.
struct ShotRecord {
    int Row = 0;
    Platform::Vector2 Pos;
    Platform::Vector2 Dir;
    double Damage = 0.0;
    int SkillId = 0;
    float Duration = 0.0f;
    bool Follow = false;
    bool Penetrate = false;
    IDamage* Target = nullptr;
    PropertyType DamageType = PropertyType::None;
    int Frame = 0;
};

// A projectile logic that only notes what it was shown with.
class ShotProbe : public Entity {
public:
    void OnShow(Platform::ShowRecord* userData) override {
        Entity::OnShow(userData);
        // Show data of another type leaves no record.
        if (auto* data = dynamic_cast<BulletData*>(userData)) {
            Shots.push_back({data->Id(), {data->Position().X, data->Position().Y}, data->Dir(),
                             data->Damage().ToDouble(), data->SkillId(), data->Duration(), data->IsFollow(),
                             data->Penetrate(), data->Target(), data->DamageType(), *Frame});
        }
    }
    // Static because the entity system creates the probes by class name, so a test holds no
    // instance to ask.
    static inline std::vector<ShotRecord> Shots;
    // Must point at a live counter before a probe is shown, since OnShow reads through it.
    static inline int* Frame = nullptr;
};

// Adds nothing but the IBossEnemy interface, which lets a test compare a boss with an ordinary
// unit.
class TwoSwordBoss : public AvatarUnit, public IBossEnemy {};

class TwoSwordFixture : public CareerFixtureBase {
protected:
    void SetUp() override {
        CareerFixtureBase::SetUp();
        Platform::CodeModuleBuilder module("TwoSwordTest");
        // The name has to match the Controller text of the bullet rows below, because the two are
        // joined by that string alone.
        module.Add<ShotProbe>("GameLogic.ShotProbe").Derives<Entity>();
        ClassRegistry::Instance().Register(module.Build());
        using Testing::Row;
        auto& tables = Singleton<ConfigSystem>::Instance().Tables();
        std::vector<Testing::Json> bullets;
        for (int id : {4101, 4102, 4103, 4104, 4105})
            bullets.push_back(Row("DRBulletTable", {{"Id", id}, {"BulletEntity", 1}, {"Controller", "GameLogic.ShotProbe"}}));
        tables.SetDRBulletTable(MakeTable<DRBulletTable>(bullets));
        auto entity = [](int id) { return Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", "Unit"}}); };
        tables.SetDRGameEntityTable(MakeTable<DRGameEntityTable>({entity(1), entity(2001), entity(2002), entity(2003)}));
        tables.SetDRCareerTable(MakeTable<DRCareerTable>(
            {Row("DRCareerTable", {{"Career", "TwoSword"}, {"EntityId", 1}, {"AttackCd", 1.0}, {"Range", 2.0}})}));
        // Points into the table just installed, so it has to be taken after the table is set.
        View.Row = &tables.DRCareerTable().Get(RoleCareer::TwoSword);
        Role->Career = RoleCareer::TwoSword;
        m_Assets.Write("clips/TwoSword.json", R"({"Clips": [
            {"Name": "Anim_Skill4016", "Length": 1.0, "Loop": true},
            {"Name": "Anim_Skill4042", "Length": 1.0, "Loop": true},
            {"Name": "Anim_Whirl", "Length": 1.0, "Loop": true}]})");
        ShotProbe::Shots.clear();
        ShotProbe::Frame = &m_Frame;
        Platform::FrameLoop::Instance().AddUpdate([this] { ++m_Frame; });
        // Searches from m_Pick, skips the dead and moves the start past the unit it returns. With
        // three enemies and the second dead, the first call returns index 0 and sets m_Pick to 1;
        // the next returns index 2 and sets it to (1 + 1 + 1) % 3 = 0. An empty list skips the
        // loop, so there is no modulo by zero and the result is null.
        SkillShots::SetEnemyPicker([this]() -> IDamage* {
            for (size_t i = 0; i < Enemies.size(); ++i) {
                FakeUnit* enemy = Enemies[(m_Pick + i) % Enemies.size()];
                if (!enemy->IsDead()) {
                    m_Pick = (m_Pick + i + 1) % Enemies.size();
                    return enemy;
                }
            }
            return nullptr;
        });
        View.Unit->Base[P::CriticalDamage] = 0;
        StartBattle();
    }
    void TearDown() override {
        // The picker captures this fixture, so it is removed before the fixture goes away.
        SkillShots::SetEnemyPicker(nullptr);
        SkillShots::SetLineQuery(nullptr);
        CareerFixtureBase::TearDown();
    }
    // The controller with the learned skills and the equipment runes (id, level); unless it casts,
    // it neither attacks nor casts by itself.
    template <class H>
    H* Make(int id, std::vector<std::pair<int, int>> worn = {}, bool casts = false) {
        Learn(id);
        auto* career = MakeCareer<TwoSwordCareer>("TwoSword");
        if (career == nullptr) return nullptr;
        career->CanCast = casts;
        for (const auto& [rune, level] : worn) EquipSkillData::Data[rune] = level;
        // Refreshes after the rune levels are written, so that the handle returned below already
        // reflects them.
        career->OnPropertyChange();
        return Handle<H>(id);
    }
    template <class H>
    H* Handle(int id) const {
        SkillHandleBase* handle = nullptr;
        // Gives null when there is no controller, when the skill has no handle, or when the handle
        // is of another type.
        return Career && Career->TryGetSkillHandle(id, handle) ? dynamic_cast<H*>(handle) : nullptr;
    }
    // Health of 1e9 keeps the unit alive through many hits of 100; a test that needs a health
    // ratio sets its own values afterwards.
    FakeUnit* Sturdy(float x, float y = 0.0f) {
        FakeUnit* enemy = AddEnemy(x, y);
        enemy->Health = enemy->MaxHp = Platform::LargeNumber(1.0e9);
        return enemy;
    }
    TwoSwordBoss* Boss(float x) {
        auto& entities = Platform::EntityManager::Instance();
        auto* boss = dynamic_cast<TwoSwordBoss*>(entities.ShowEntity(
            entities.GenerateSerialId(), Platform::EntityLogicType::Of<TwoSwordBoss>("Test.TwoSwordBoss"), "Unit", "Enemy",
            nullptr));
        boss->CachedTransform().SetPosition({x, 0.0f, 0.0f});
        boss->Health = boss->MaxHp = Platform::LargeNumber(1.0e9);
        // Joins the list by hand so that the picker can hand out the boss too.
        Enemies.push_back(boss);
        return boss;
    }
    // A hit of that skill on the target, as a projectile or strike of the skill lands.
    void HitWith(int skillId, IDamage* target, double amount = 100.0, bool critical = false) {
        DamageData* data = DamageData::Create(Platform::LargeNumber(amount), Avatar, target, false, {}, skillId);
        ASSERT_NE(data, nullptr);
        // Set after Create, so the caller decides whether the hit is critical.
        data->IsCritical = critical;
        target->DoDamage(data);
    }
    int m_Frame = 0;
    size_t m_Pick = 0;
};

}  // namespace GameLogic::CareerTest
