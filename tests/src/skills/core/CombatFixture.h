/*
 * Stands in for the game world around the skill code, so that hits, buffs and casts can run
 * without real units or careers. A FakeUnit reads a property as its own base plus what buffs have
 * added, and passes incoming damage records to HitPipeline::Receive with a callback that does the
 * health arithmetic and records the hit. CombatFixture resets the shared singletons before and
 * after a test, shows units through the entity manager and loads skill rows into the config
 * singleton.
 */
#pragma once
// A small battle world for the hit, skill and buff tests: damageable units shown as real entities
// (serial ids, show tokens), a career stand-in, seeded random and a fixed frame time.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/tasks/TaskScheduler.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/config/ConfigSystem.h"
#include "src/skills/core/BuffTable.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"
#include "src/skills/core/IRoleCareer.h"
#include "tests/platform/engine/EngineTestAssets.h"
#include "tests/src/config/ConfigFixtures.h"

namespace GameLogic::CombatTest {

class FakeCareer : public IRoleCareer {
public:
    bool CanCastSkill() override { return CanCast; }
    float LeftEnergy() override { return Energy; }
    // Energy is not floored at 0, so the check for enough energy has to happen in the caller
    // before it pays. Paid keeps the payments in call order.
    void CostEnergy(float value) override {
        Energy -= value;
        Paid.push_back(value);
    }
    IDamage* TargetEnemy() override { return Target; }

    bool CanCast = true;
    float Energy = 100.0f;
    std::vector<float> Paid;
    IDamage* Target = nullptr;
};

// A damageable unit: base properties, a buff layer that buffs add into, health, and the hit
// pipeline of an announcing (enemy-like) or a silent (summon-like) receiver.
class FakeUnit : public Platform::EntityLogic, public IDamage, public IRoleCareerOwner {
public:
    // Both lookups use operator[], which inserts a missing key with 0, so a property that a test
    // never set reads as 0.
    float GetPropertyState(PropertyType property) override { return Base[property] + BuffLayer[property]; }
    void UpdateProperty(PropertyType property, float value) override { BuffLayer[property] += value; }
    Platform::Transform* Crosshair() override { return &CachedTransform(); }
    Platform::Transform* Trans() override { return &CachedTransform(); }
    // A hidden unit counts as dead even if its Dead flag was never set.
    bool IsDead() override { return Dead || !IsShown(); }
    Platform::LargeNumber HealthRadio() override { return Health / MaxHp; }
    Platform::LargeNumber MaxHealth() override { return MaxHp; }
    void DoDamage(DamageData* data) override {
        // Buffs raise the damage before it is recorded, so Applied holds the final amount. The
        // throw comes before the recording and leaves Applied and Health untouched. A zero hit, or
        // one on a dead unit, is still recorded but takes no health.
        HitPipeline::Receive(this, data, Announces, [this](DamageData& hit) {
            Buffs.ApplyDamageUp(hit);
            if (ThrowOnApply) throw std::runtime_error("apply failed");
            Applied.push_back(hit.Damage.ToDouble());
            AppliedTypes.push_back(hit.DamageTypes);
            if (hit.Damage > Platform::LargeNumber::Zero() && !IsDead()) {
                // Health is not clamped: a hit of 5000 on 1000 leaves -4000.
                Health -= hit.Damage;
                if (Health <= Platform::LargeNumber::Zero()) Dead = true;
            }
        });
    }
    void DoRepel(Platform::Vector2 repel) override { Repel = repel; }
    bool HasBuff(std::span<const BuffType> types) override { return Buffs.HasBuff(types); }
    bool TryGetBuff(int id, BuffHandleBase*& buff) override { return Buffs.TryGetBuff(id, buff); }
    void RemoveBuff(int id) override { Buffs.RemoveBuff(id); }
    void RefreshAllBuffProperty() override {
        ++RefreshCount;
        // UpdateProperty accumulates, so the layer must be empty before the buffs add their values
        // again; otherwise a bonus of 5 would read as 10 after one refresh.
        BuffLayer.clear();
        Buffs.RefreshAllBuffProperty();
    }
    BuffHandleBase* AddBuffState(int id, BuffType buffType, const BuffValues* datas, float duration, int maxfloor,
                                 SkillHandleBase* skill, const std::string& /*icon*/) override {
        return Buffs.AddBuffState(this, id, buffType, datas, duration, maxfloor, skill);
    }
    IRoleCareer* RoleController() override { return Career; }
    void OnHide(bool, Platform::ShowRecord*) override { Buffs.Clear(); }

    std::map<PropertyType, float> Base;
    std::map<PropertyType, float> BuffLayer;
    BuffTable Buffs;
    Platform::LargeNumber Health{1000.0};
    Platform::LargeNumber MaxHp{1000.0};
    bool Dead = false;
    bool Announces = true;
    bool ThrowOnApply = false;
    std::vector<double> Applied;
    std::vector<std::vector<PropertyType>> AppliedTypes;  // the damage types of each applied hit
    Platform::Vector2 Repel;
    int RefreshCount = 0;
    IRoleCareer* Career = nullptr;
};

template <class T>
std::unique_ptr<T> MakeTable(const std::vector<Testing::Json>& rows) {
    // Rows are encoded to table bytes and read back through ConfigReader, so test data takes the
    // reading path instead of filling fields directly.
    ConfigReader reader(Testing::TableBytes(T::TableName, rows), Testing::FileOf(T::TableName));
    return std::make_unique<T>(reader);
}

class CombatFixture : public ::testing::Test {
protected:
    // The fixed seed makes dodge and critical rolls repeat from run to run. The asset written last
    // is the one ShowUnit names, so it must exist before the first unit is shown.
    void SetUp() override {
        Platform::FrameLoop::Instance().Reset();
        Platform::TaskScheduler::Instance().Reset();
        Platform::EventBus::Instance().Clear();
        Platform::Random::InitState(20261226u);
        m_Assets.Write("entities/Unit.json", R"({ "Root": { "Components": [] } })");
    }
    void TearDown() override {
        // Entities go first, while the scene, scheduler, frame loop and bus have not yet been
        // reset.
        Platform::EntityManager::Instance().Reset();
        Platform::Scene::Instance().Clear();
        Platform::TaskScheduler::Instance().Reset();
        Platform::FrameLoop::Instance().Reset();
        Platform::EventBus::Instance().Clear();
    }

    FakeUnit* ShowUnit(std::string group = "Enemy") {
        auto& entities = Platform::EntityManager::Instance();
        // A fresh serial id per call keeps units built from the same asset distinct, which matters
        // because damage records refer to their owner by entity id.
        auto* logic = entities.ShowEntity(entities.GenerateSerialId(),
                                          Platform::EntityLogicType::Of<FakeUnit>("Test.FakeUnit"), "Unit", group,
                                          nullptr);
        auto* unit = dynamic_cast<FakeUnit*>(logic);
        EXPECT_NE(unit, nullptr);
        return unit;
    }
    // Installs a new table in place of the current one, so a single call has to list every row the
    // test needs.
    static void SetSkills(const std::vector<Testing::Json>& rows) {
        Singleton<ConfigSystem>::Instance().Tables().SetDRSkillTable(MakeTable<DRSkillTable>(rows));
    }
    // Records of the hit pool not yet released.
    static int HitsInUse() { return Platform::ReferencePool::GetInfo<DamageData>().UsingReferenceCount; }

    Platform::Testing::TestAssetFolder m_Assets{"combat"};
};

}  // namespace GameLogic::CombatTest
