// 10,000 hits through the whole pipeline (create with owner, two damage types, announce to three
// listeners, apply, release) against warm pools; then with the warrior's hit-listening handles, and
// with twenty equipment handles listening.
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
#include "src/data/PlayerData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/Constant.h"
#include "src/skills/melee/WarriorSkillHandle_1015.h"
#include "src/skills/melee/WarriorSkillHandle_1036.h"
#include "src/skills/melee/WarriorSkillHandle_1041.h"
#include "src/skills/melee/WarriorSkillHandle_1044.h"
#include "src/skills/core/BuffTable.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"
#include "src/skills/equip/EquipHitSkillHandles.h"
#include "src/skills/equip/EquipPropertySkillHandles.h"
#include "src/skills/equip/ReactiveSkillHandles.h"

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

template <class H>
std::unique_ptr<SkillHandleBase> NewHandle() {
    return std::make_unique<H>();
}

// A shipped table compiled from its source, for handles made from their rows.
template <class T>
std::unique_ptr<T> ShippedTable(const std::string& name) {
    std::ifstream in(std::string(EMBERHOLD_SOURCE_DIR) + "/content/tables/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = nlohmann::ordered_json::parse(text.str());
    ConfigReader reader(CompileRowsOrThrow(name, rows), name);
    return std::make_unique<T>(reader);
}

void UseShippedSkillTable() {
    Singleton<ConfigSystem>::Instance().Tables().SetDRSkillTable(ShippedTable<DRSkillTable>("DRSkillTable"));
}

// The same 10,000 hits with the warrior's hit-listening handles (strength from lost health, the
// aura, rage and the whirl with its mark) made from the shipped skill table and listening too.
void BM_HitPipeline10kWarriorHandles(benchmark::State& state) {
    UseShippedSkillTable();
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

// The same 10,000 hits with twenty equipment handles made from their shipped rows at the level of
// a Mythic item: the sixteen that scale or watch hits (energy, speed, worn items, damage types,
// buffs on the victim, skill groups, owner, windows, basic-attack debuff, element floors, the slow,
// the health-ball buff, the pause and the lethal-hit save) and four property handles, which listen
// through their base all the same. A frame of their updates runs every 50 hits, so the windows and
// countdowns move; skill and basic-attack hits alternate.
void BM_HitPipeline10kEquipmentHandles(benchmark::State& state) {
    UseShippedSkillTable();
    // The buffs the handles add show their marker entity.
    Singleton<ConfigSystem>::Instance().Tables().SetDRGameEntityTable(ShippedTable<DRGameEntityTable>("DRGameEntityTable"));
    PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
    HitField field;
    BenchUnit& owner = field.owner;
    BenchUnit& target = field.target;
    target.AddBuffState(50, BuffType::Fire, nullptr, 1e6f, 3, nullptr, "");
    const std::vector<std::pair<int, std::unique_ptr<SkillHandleBase> (*)()>> rows = {
        {5082, &NewHandle<EquipSkillHandle_5082>},
        {5092, &NewHandle<EquipSkillHandle_5092>},
        {5101, &NewHandle<EquipSkillHandle_5101>},
        {5102, &NewHandle<EquipSkillHandle_5102>},
        {7000, &NewHandle<EquipSkillHandle_7000>},
        {7038, &NewHandle<EquipSkillHandle_ActiveSkillDamageUp>},
        {7039, &NewHandle<EquipSkillHandle_BuffElementDamageAdd>},
        {7040, &NewHandle<EquipSkillHandle_SkillGroupDamageUp>},
        {7041, &NewHandle<SkillHandle_OwnerDamageAdd>},
        {7042, &NewHandle<SkillHandle_IntervalDamageAdd>},
        {7043, &NewHandle<BaseAttack_WeakenEnemy>},
        {7046, &NewHandle<SkillHandle_ElementWeakness>},
        {7015, &NewHandle<EquipSkillHandle_7015>},
        {7012, &NewHandle<EquipSkillHandle_7012>},
        {7017, &NewHandle<EquipSkillHandle_7017>},
        {7018, &NewHandle<EquipSkillHandle_7018>},
        {7034, &NewHandle<EquipSkillHandle_PropertyAdd>},
        {7035, &NewHandle<EquipSkillHandle_CostEnergyAdd>},
        {7036, &NewHandle<EquipSkillHandle_PropertyAddDamage>},
        {7037, &NewHandle<EquipSkillHandle_BaseDamageAdd>},
    };
    // The base table a property refresh has just rebuilt holds every property the handles add to.
    auto& base = PlayerData::PropertyManager->BaseRoleProperty;
    base[PropertyType::DamageAdd] = 0.0f;
    for (const auto& [id, create] : rows)
        base[Singleton<ConfigSystem>::Instance().Tables().DRSkillTable().Get(id).BuffProperty] = 0.0f;
    std::vector<std::unique_ptr<SkillHandleBase>> handles;
    for (const auto& [id, create] : rows) {
        handles.push_back(create());
        handles.back()->InitSkill(&owner, id, 4);
        handles.back()->UpdateSkillEffect(4);
    }
    auto& bus = Platform::EventBus::Instance();
    bus.Send(Constant::GameEvent::RoleEnergyChangeEventId, 0.8f);
    const Platform::LargeNumber amount(1234.0);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            if (i % 50 == 0)
                for (auto& handle : handles) handle->SkillUpdate(1.0f / 60.0f);
            DamageData* data = DamageData::Create(amount, &owner, &target, false, {}, i % 2 == 0 ? 1008 : 1000);
            data->GetDamageType(PropertyType::MeleeDamage, &owner, &target);
            data->GetDamageType(i % 4 < 2 ? PropertyType::FireDamage : PropertyType::PhysicalDamage, &owner, &target);
            target.DoDamage(data);
        }
        benchmark::DoNotOptimize(target.Taken);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    for (auto& handle : handles) handle->Clear();
    owner.Buffs.Clear();
    PlayerData::PropertyManager.reset();
}
BENCHMARK(BM_HitPipeline10kEquipmentHandles)->Unit(benchmark::kMillisecond);

}  // namespace
