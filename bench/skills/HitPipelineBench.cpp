// 10,000 hits through the whole pipeline (create with owner, two damage types, announce to three
// listeners, apply, release) against warm pools.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Random.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/base/Singleton.h"
#include "src/config/ConfigSystem.h"
#include "src/config/TableCodec.h"
#include "src/runtime/Constant.h"
#include "src/skills/melee/WarriorSkillHandle_1015.h"
#include "src/skills/melee/WarriorSkillHandle_1036.h"
#include "src/skills/melee/WarriorSkillHandle_1041.h"
#include "src/skills/melee/WarriorSkillHandle_1044.h"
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

// The attacker, the target and the three listeners every run of hits has, on a cleared bus.
struct HitField {
    HitField() {
        Platform::Random::InitState(7u);
        auto& bus = Platform::EventBus::Instance();
        bus.Clear();
        bus.Subscribe(Constant::GameEvent::OnHitEventId, &listeners, &Listeners::Scale);
        bus.Subscribe(Constant::GameEvent::OnHitEventId, &listeners, &Listeners::CountOwn);
        bus.Subscribe(Constant::GameEvent::OnHitEventId, &listeners, &Listeners::CountCritical);
        owner.Props = {{PropertyType::DamageAdd, 20}, {PropertyType::Critical, 30}, {PropertyType::CriticalDamage, 150},
                       {PropertyType::MeleeDamage, 10}, {PropertyType::FireDamage, 25}};
        target.Props = {{PropertyType::Dodge, 5}, {PropertyType::DamageReduce, 10}, {PropertyType::Armor, 800},
                        {PropertyType::FireDamageReduce, 15}};
    }
    ~HitField() {
        target.Buffs.Clear();
        Platform::EventBus::Instance().Clear();
    }
    Listeners listeners;
    BenchUnit owner;
    BenchUnit target;
};

void BM_HitPipeline10k(benchmark::State& state) {
    HitField field;
    BenchUnit& owner = field.owner;
    BenchUnit& target = field.target;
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
}
BENCHMARK(BM_HitPipeline10k)->Unit(benchmark::kMillisecond);

// The same 10,000 hits with the warrior's hit-listening handles (strength from lost health, the
// aura, rage and the whirl with its mark) made from the shipped skill table and listening too.
void BM_HitPipeline10kWarriorHandles(benchmark::State& state) {
    std::ifstream in(std::string(EMBERHOLD_SOURCE_DIR) + "/content/tables/DRSkillTable.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = nlohmann::ordered_json::parse(text.str());
    ConfigReader reader(CompileRowsOrThrow("DRSkillTable", rows), "DRSkillTable");
    Singleton<ConfigSystem>::Instance().Tables().SetDRSkillTable(std::make_unique<DRSkillTable>(reader));
    HitField field;
    BenchUnit& owner = field.owner;
    BenchUnit& target = field.target;
    auto& bus = Platform::EventBus::Instance();
    std::vector<std::unique_ptr<SkillHandleBase>> handles;
    handles.push_back(std::make_unique<WarriorSkillHandle_1036>());
    handles.push_back(std::make_unique<WarriorSkillHandle_1041>());
    handles.push_back(std::make_unique<WarriorSkillHandle_1044>());
    handles.push_back(std::make_unique<WarriorSkillHandle_1015>());
    const int ids[] = {1036, 1041, 1044, 1015};
    for (size_t i = 0; i < handles.size(); ++i) {
        handles[i]->InitSkill(&owner, ids[i], 3);
        handles[i]->UpdateSkillEffect(3);
    }
    bus.Send(Constant::GameEvent::RoleHealthChangeEventId, 0.45f);  // six steps of lost health
    const Platform::LargeNumber amount(1234.0);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            DamageData* data = DamageData::Create(amount, &owner, &target, false, {}, i % 2 == 0 ? 1015 : 1000);
            data->GetDamageType(PropertyType::MeleeDamage, &owner, &target);
            data->GetDamageType(PropertyType::PhysicalDamage, &owner, &target);
            target.DoDamage(data);
        }
        benchmark::DoNotOptimize(target.Taken);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    for (auto& handle : handles) handle->Clear();
}
BENCHMARK(BM_HitPipeline10kWarriorHandles)->Unit(benchmark::kMillisecond);

}  // namespace
