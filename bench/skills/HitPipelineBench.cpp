// 10,000 hits through the whole pipeline (create with owner, two damage types, announce to three
// listeners, apply, release) against warm pools.
#include <benchmark/benchmark.h>

#include <map>

#include "platform/core/Random.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/BuffTable.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"

namespace {

using namespace GameLogic;

class BenchUnit : public Platform::EntityLogic, public IDamage {
public:
    float GetPropertyState(PropertyType property) override {
        auto found = Props.find(property);
        return found == Props.end() ? 0.0f : found->second;
    }
    void UpdateProperty(PropertyType, float) override {}
    Platform::Transform* Crosshair() override { return nullptr; }
    Platform::Transform* Trans() override { return nullptr; }
    bool IsDead() override { return false; }
    Platform::LargeNumber HealthRadio() override { return Platform::LargeNumber::One(); }
    Platform::LargeNumber MaxHealth() override { return Health; }
    void DoDamage(DamageData* data) override {
        HitPipeline::Receive(this, data, true, [this](DamageData& hit) {
            Buffs.ApplyDamageUp(hit);
            if (hit.Damage > Platform::LargeNumber::Zero()) Taken += hit.Damage;
        });
    }
    void DoRepel(Platform::Vector2) override {}
    bool HasBuff(std::span<const BuffType> types) override { return Buffs.HasBuff(types); }
    bool TryGetBuff(int id, BuffHandleBase*& buff) override { return Buffs.TryGetBuff(id, buff); }
    void RemoveBuff(int id) override { Buffs.RemoveBuff(id); }
    void RefreshAllBuffProperty() override {}
    BuffHandleBase* AddBuffState(int id, BuffType type, const BuffValues* datas, float duration, int maxfloor,
                                 SkillHandleBase* skill, const std::string&) override {
        return Buffs.AddBuffState(this, id, type, datas, duration, maxfloor, skill);
    }

    std::map<PropertyType, float> Props;
    BuffTable Buffs;
    Platform::LargeNumber Health{1e12};
    Platform::LargeNumber Taken;
};

struct Listeners {
    int Own = 0;
    int Criticals = 0;
    void Scale(IDamage*, DamageData* data) {
        if (data->SkillId == 11) data->Damage *= 1.1;
    }
    void CountOwn(IDamage*, DamageData* data) {
        if (data->OwnerID >= 0 && data->Damage > Platform::LargeNumber::Zero()) ++Own;
    }
    void CountCritical(IDamage*, DamageData* data) { Criticals += data->IsCritical ? 1 : 0; }
};

void BM_HitPipeline10k(benchmark::State& state) {
    Platform::Random::InitState(7u);
    auto& bus = Platform::EventBus::Instance();
    bus.Clear();
    Listeners listeners;
    bus.Subscribe(Constant::GameEvent::OnHitEventId, &listeners, &Listeners::Scale);
    bus.Subscribe(Constant::GameEvent::OnHitEventId, &listeners, &Listeners::CountOwn);
    bus.Subscribe(Constant::GameEvent::OnHitEventId, &listeners, &Listeners::CountCritical);
    BenchUnit owner;
    owner.Props = {{PropertyType::DamageAdd, 20}, {PropertyType::Critical, 30}, {PropertyType::CriticalDamage, 150},
                   {PropertyType::MeleeDamage, 10}, {PropertyType::FireDamage, 25}};
    BenchUnit target;
    target.Props = {{PropertyType::Dodge, 5}, {PropertyType::DamageReduce, 10}, {PropertyType::Armor, 800},
                    {PropertyType::FireDamageReduce, 15}};
    target.AddBuffState(50, BuffType::Fire, nullptr, 10.0f, 3, nullptr, "")->SetDamageUpValue(0.1f, PropertyType::FireDamage);
    const Platform::LargeNumber amount(1234.0);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            DamageData* data = DamageData::Create(amount, &owner, &target, false, {}, 11);
            data->GetDamageType(PropertyType::MeleeDamage, &owner, &target);
            data->GetDamageType(PropertyType::FireDamage, &owner, &target);
            target.DoDamage(data);
        }
        benchmark::DoNotOptimize(target.Taken);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    target.Buffs.Clear();
    bus.Clear();
}
BENCHMARK(BM_HitPipeline10k)->Unit(benchmark::kMillisecond);

}  // namespace
