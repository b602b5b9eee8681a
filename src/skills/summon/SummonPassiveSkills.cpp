/*
 * Carries out the summoner's passives, mostly as event handlers that turn a cast, hit, death or
 * summon record into a buff, a recovery or a larger inherited share. InitSkill switches a
 * handler's hook on and reads the row's values; Clear switches it off and undoes what the passive
 * must not leave behind. Inherited shares live in the summoner career's table, where set-up shares
 * are remembered for return while those earned in battle are not. Buffs go to the player entity,
 * with their values kept in m_BuffDatas.
 */
#include "src/skills/summon/SummonPassiveSkills.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "src/battle/summon/SummonBase.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/Careers.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/summon/SummonSkillHandle_6023.h"

namespace GameLogic {

namespace {
constexpr const char* AttackIcon = "Tex_Buff_Attack";

// Tests for null first, so handlers may read handle->Skill once this has returned true.
bool NumberedGroup(const ActiveSkillHandleBase* handle) {
    return handle != nullptr && handle->Skill != nullptr &&
           (handle->Skill->SkillGroup == 1 || handle->Skill->SkillGroup == 2);
}
}  // namespace

// ---- the shared base ----

SummonCareer* SummonPassiveSkill::Summoner() const { return dynamic_cast<SummonCareer*>(m_Player); }

void SummonPassiveSkill::AddSetUpShare(PropertyType type, float value) {
    SummonCareer* career = Summoner();
    if (career == nullptr || type == PropertyType::None || value == 0.0f) return;
    career->UpdateInheritRadio(type, value);
    // Summed per type, so two shares of one type are both returned: 10 and then 5 are taken back
    // as 15. With no summoner career nothing is added and nothing remembered.
    m_SetUpShares[type] += value;
}

BuffHandleBase* SummonPassiveSkill::PlayerBuff(int id, BuffType type, const BuffValues* values, float duration,
                                               int floors, SkillHandleBase* skill, const std::string& icon) {
    if (m_PlayerEntity == nullptr) return nullptr;
    return m_PlayerEntity->AddBuffState(id, type, values, duration, floors, skill, icon);
}

void SummonPassiveSkill::Clear() {
    // Returned before the base Clear, while the career is still at hand. Emptying the map
    // afterwards keeps a second Clear from subtracting twice.
    if (SummonCareer* career = Summoner())
        for (const auto& [type, value] : m_SetUpShares) career->UpdateInheritRadio(type, -value);
    m_SetUpShares.clear();
    RangedPassiveSkill::Clear();
}

void SummonKeysPassive::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_ChangeHook.On();
    SummonPassiveSkill::InitSkill(owner, skillId, level);
}

void SummonKeysPassive::Clear() {
    m_ChangeHook.Off();
    SummonPassiveSkill::Clear();
}

// ---- 6020: a buff floor per creature death ----

void SummonSkillHandle_6020::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DeadHook.On();
    SummonPassiveSkill::InitSkill(owner, skillId, level);
    // Made after the base set-up, which is why Refresh and the death handler both test for it.
    m_BuffDatas = std::make_unique<BuffValues>();
    if (Skill != nullptr) (*m_BuffDatas)[Skill->BuffProperty] = 0.0f;
}

void SummonSkillHandle_6020::Clear() {
    m_DeadHook.Off();
    SummonPassiveSkill::Clear();
}

void SummonSkillHandle_6020::Refresh() {
    if (!m_BuffDatas) return;
    float& entry = (*m_BuffDatas)[Skill->BuffProperty];
    // Assigned, not added, so refreshes do not pile up: a value of 5 with 3 from rune 6080 gives 8
    // each time.
    entry = Value();
    m_BuffFloor = Skill->BuffFloor;
    m_Runes.Equipment(6080, [this, &entry](const Rune& rune) {
        entry += rune.Row->BaseRadio;
        // The rune replaces the row's floor count, whereas its BaseRadio is added to the value.
        m_BuffFloor = static_cast<int>(RangedRunes::Value(rune));
    });
}

void SummonSkillHandle_6020::OnSummonDead(SummonBase* /*summon*/) {
    if (!IsEnable || Skill == nullptr || !m_BuffDatas) return;
    PlayerBuff(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, m_BuffFloor, nullptr,
                      Skill->SkillIcon);
}

// ---- 6047: energy and a heal per creature raised ----

void SummonSkillHandle_6047::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonKeysPassive::InitSkill(owner, skillId, level);
    // Cut to a whole number that serves twice: 5.8 gives 5 energy and a heal of 0.05.
    const int n = static_cast<int>(Value());
    m_EnergyRecover = n;
    m_HealthRecover = static_cast<float>(n) / 100.0f;
}

void SummonSkillHandle_6047::UpateSummonKeys(int /*id*/, bool add) {
    RoleCareerBase* career = Career();
    if (!add || !IsEnable || career == nullptr) return;
    if (m_EnergyRecover != 0) career->DoEnergyRecover(m_EnergyRecover, false, false);
    // The heal is a share of the health lost, not of the maximum: with 600 of 1000 left and 0.05,
    // 400 are missing and 20 come back. At full health the heal is skipped.
    const Platform::LargeNumber missing = Platform::LargeNumber(career->RoleMaxHealth) - career->RoleHealth();
    if (m_HealthRecover > 0.0f && missing > Platform::LargeNumber::Zero())
        career->DoHealthRecover(missing * m_HealthRecover, false, false);
}

// ---- 6048: a numbered cast may cut its own cooldown ----

void SummonSkillHandle_6048::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_CastHook.On();
    SummonPassiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void SummonSkillHandle_6048::Clear() {
    m_CastHook.Off();
    SummonPassiveSkill::Clear();
}

// These three are written only when their rune is present, so a rune taken off would otherwise
// keep working. m_Radio and m_Reduce need no reset because Refresh overwrites them.
void SummonSkillHandle_6048::ClearEffect() {
    SummonPassiveSkill::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
    m_6049Skill = nullptr;
    m_EnergyRecover = 0;
}

void SummonSkillHandle_6048::Refresh() {
    m_Radio = Value() / 100.0f;
    m_Reduce = Skill->BaseRadio / 100.0f;
    m_Runes.Talent(6049, [this](const Rune& rune) {
        m_6049Skill = rune.Row;
        const PropertyType type = rune.Row->BuffProperty;
        (*m_BuffDatas)[type] = RangedRunes::Value(rune);
        // A plain factor on that entry, not a percentage.
        m_Runes.Equipment(6078, [this, type](const Rune& r) { (*m_BuffDatas)[type] *= RangedRunes::Value(r); });
    });
    m_Runes.Equipment(6102, [this](const Rune& rune) {
        // Replaces the skill's own chance, so it has to come after it: 20 gives 0.2, and a rune
        // with 35 makes it 0.35.
        m_Radio = rune.Row->BaseRadio / 100.0f;
        m_EnergyRecover = static_cast<int>(RangedRunes::Value(rune));
    });
}

void SummonSkillHandle_6048::OnSkillCast(ActiveSkillHandleBase* handle) {
    // One roll decides everything below: the cooldown cut, the 6049 buff and the 6102 energy come
    // together or not at all.
    if (!IsEnable || !NumberedGroup(handle) || !RangedHit::Roll(m_Radio)) return;
    // Done before the career is looked up, so the cut does not depend on it.
    handle->ReduceLeftCDTime(m_Reduce);
    RoleCareerBase* career = Career();
    if (career == nullptr) return;
    if (m_6049Skill != nullptr)
        PlayerBuff(m_6049Skill->Id, BuffType::None, m_BuffDatas.get(), m_6049Skill->Duration,
                          m_6049Skill->BuffFloor, nullptr, m_6049Skill->SkillIcon);
    if (m_EnergyRecover != 0) career->DoEnergyRecover(m_EnergyRecover, false, false);
}

// ---- 6073: counted releases feed the inheritance and the strikes ----

void SummonSkillHandle_6073::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonKeysPassive::InitSkill(owner, skillId, level);
    m_Value = Value();
    // Counts start afresh with each set-up.
    m_Released.clear();
}

void SummonSkillHandle_6073::Clear() {
    m_Released.clear();
    SummonKeysPassive::Clear();
}

void SummonSkillHandle_6073::UpateSummonKeys(int id, bool add) {
    if (add || !IsEnable || Skill == nullptr) return;
    auto [it, entered] = m_Released.try_emplace(id, 0);
    // The limit holds for each creature row apart: with SkillNumber 3, a row's first three
    // releases count and its fourth does nothing. A row's first release counts whatever the limit.
    if (!entered && it->second >= Skill->SkillNumber) return;
    ++it->second;
    if (SummonCareer* career = Summoner()) {
        // Goes straight to the career and not through AddSetUpShare, so Clear does not take it
        // back.
        career->UpdateInheritRadio(PropertyType::AttackRate, m_Value);
        career->UpdateInheritRadio(PropertyType::HealthRate, Skill->BaseRadio);
        // Looked up at each release: a 6023 relearned since is another handle.
        SkillHandleBase* handle = nullptr;
        // Without a learned 6023 only the inherited shares grow.
        if (career->TryGetSkillHandle(6023, handle))
            if (auto* strikes = dynamic_cast<SummonSkillHandle_6023*>(handle)) strikes->Update6073DamageUp(m_Value);
    }
}

// ---- 6077: a buff while creatures of enough rows live ----

void SummonSkillHandle_6077::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonKeysPassive::InitSkill(owner, skillId, level);
    m_Value = Value();
    m_Live.clear();
    m_NotedRows = 0;
    m_BuffDatas = std::make_unique<BuffValues>();
    if (Skill != nullptr) (*m_BuffDatas)[Skill->BuffProperty] = m_Value;
}

void SummonSkillHandle_6077::Clear() {
    // The buff is removed by hand, since no further release will be heard once the hook is off.
    if (m_PlayerEntity != nullptr) m_PlayerEntity->RemoveBuff(6077);
    m_NotedRows = 0;
    m_Live.clear();
    SummonKeysPassive::Clear();
}

void SummonSkillHandle_6077::UpateSummonKeys(int id, bool add) {
    if (!IsEnable || Skill == nullptr) return;
    if (add) {
        ++m_Live[id];
    } else {
        auto it = m_Live.find(id);
        // A release whose making was not heard, such as that of a creature older than this set-up,
        // is ignored, so counts never fall below zero.
        if (it == m_Live.end()) return;
        if (it->second <= 1) m_Live.erase(it);
        else --it->second;
    }
    const size_t rows = m_Live.size();
    // What counts is different rows, not creatures. With SkillNumber 3, live rows 1000 and 1001
    // are too few and a first 1002 brings the buff; a second 1000 leaves the number at 3 and ends
    // here.
    if (rows == m_NotedRows) return;
    // The clamp keeps a negative SkillNumber from turning into a huge unsigned threshold.
    if (rows < static_cast<size_t>(std::max(Skill->SkillNumber, 0))) {
        if (m_PlayerEntity != nullptr) m_PlayerEntity->RemoveBuff(6077);
    } else {
        PlayerBuff(6077, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, nullptr,
                          AttackIcon);
    }
    m_NotedRows = rows;
}

// ---- 6079: the numbered actives' cooldowns scaled at their refreshes ----

void SummonSkillHandle_6079::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    // The cooldown is touched only when an active announces its refresh, so this passive works
    // through that notice alone.
    m_UpdateHook.On();
    SummonPassiveSkill::InitSkill(owner, skillId, level);
}

void SummonSkillHandle_6079::Clear() {
    m_UpdateHook.Off();
    SummonPassiveSkill::Clear();
}

void SummonSkillHandle_6079::OnSkillUpdateEffect(ActiveSkillHandleBase* handle) {
    // NumberedGroup stands before the SkillType test because it covers a null handle or row.
    if (!IsEnable || Skill == nullptr || !NumberedGroup(handle) || handle->Skill->SkillType != 0) return;
    handle->UpdateBaseCd(Skill->BaseRadio / 100.0f);
}

// ---- 6088: a share of two properties for the creatures ----

void SummonSkillHandle_6088::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    // Given at set-up and not in Refresh, which can run again and would add the share each time.
    AddSetUpShare(Skill->BuffProperty, Value());
    // DamageType is read as a second property here, with BaseRadio as its amount.
    if (Skill->DamageType != PropertyType::None) AddSetUpShare(Skill->DamageType, Skill->BaseRadio);
}

// ---- 6090: a share for the creatures, a base property for the role ----

void SummonSkillHandle_6090::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonPassiveSkill::InitSkill(owner, skillId, level);
    // The creatures' half of the skill; the role's half is in Refresh, because the two tables are
    // kept differently.
    if (Skill != nullptr) AddSetUpShare(Skill->BuffProperty, Value());
}

void SummonSkillHandle_6090::Refresh() {
    // The base layer is rebuilt before every property refresh, so this adds once per refresh.
    SkillHit::AddRoleProperty(Skill->BuffProperty, Skill->BaseRadio);
}

// ---- 6091: damage after a hit taken ----

void SummonSkillHandle_6091::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonPassiveSkill::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[PropertyType::DamageAdd] = Value();
}

void SummonSkillHandle_6091::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Being hit is not enough: the hit must carry damage before the buff is given.
    if (Skill == nullptr || !HitTaken(hurt) || !SkillHit::HasDamage(data)) return;
    PlayerBuff(6091, Skill->BuffState, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, nullptr,
                      AttackIcon);
}

// ---- 6104: every hit on an enemy, by the loose items worn ----

void SummonSkillHandle_6104::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonPassiveSkill::InitSkill(owner, skillId, level);
    int loose = 0;
    // Counts worn items outside a suit and passes over empty slots. Gear changed later counts only
    // after the next set-up.
    if (PlayerData::RoleData != nullptr && PlayerData::RoleData->EquipData != nullptr)
        for (const auto& [type, item] : PlayerData::RoleData->EquipData->EquipedData)
            if (item != nullptr && !item->IsSuit()) ++loose;
    // With a value of 2 and 5 loose items this is 1 + 10 / 100 = 1.1; with none it stays 1 and
    // changes no damage.
    m_DamageUp = 1.0f + Value() * static_cast<float>(loose) / 100.0f;
}

void SummonSkillHandle_6104::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Whoever deals it: the role, its creatures, damage ticks. Only the role and creatures are not enemies.
    if (hurt == nullptr || hurt == m_PlayerEntity || dynamic_cast<SummonBase*>(hurt) != nullptr) return;
    SkillHit::Scale(data, m_DamageUp);
}

// ---- 6110: a bonus that falls over time to a floor ----

void SummonSkillHandle_6110::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_Type = Skill->BuffProperty;
    m_Current = Value();
    // BaseRadio is the percentage of the starting bonus that remains: 40 with 25 ends at 10.
    m_Min = m_Current * Skill->BaseRadio / 100.0f;
    m_Cd = Skill->Cd;
    m_Timer = m_Cd;
    if (Skill->Duration > 0.0f && m_Cd > 0.0f) {
        // Spreads the fall over Duration in steps of m_Cd: from 40 to 10 in 10 seconds with a step
        // every 2 takes off 6 a time, reaching 10 after five steps.
        m_Step = (m_Current - m_Min) / Skill->Duration * m_Cd;
    } else {
        // No fall time or no step time: the floor at once, no steps (and no division by zero).
        Platform::Log::Error("Skill {0}: Duration {1} or Cd {2} is not above 0; the bonus starts at its minimum.",
                             Skill->Id, Skill->Duration, m_Cd);
        m_Current = m_Min;
        m_Step = 0.0f;
    }
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[m_Type] = m_Current;
    PlayerBuff(6110, BuffType::None, m_BuffDatas.get(), -1.0f, 1, this, AttackIcon);
}

void SummonSkillHandle_6110::SkillUpdate(float deltaTime) {
    SummonPassiveSkill::SkillUpdate(deltaTime);
    // A step of 0 means there is nothing to fall, as when BaseRadio is 100 or the floor was set at
    // once.
    if (!m_BuffDatas || m_Step <= 0.0f) return;
    m_Timer -= deltaTime;
    if (m_Timer >= 0.0f || m_Current <= m_Min) return;
    // Starts a full wait again, so one update takes at most one step, however long the frame.
    m_Timer = m_Cd;
    // Clamped, so a last step that is too large or a rounding error cannot pass the floor.
    m_Current = std::max(m_Min, m_Current - m_Step);
    (*m_BuffDatas)[m_Type] = m_Current;
    // The map was changed in place, so the role's properties must be worked out again for the new
    // value to count.
    if (m_PlayerEntity != nullptr) m_PlayerEntity->RefreshAllBuffProperty();
}

void SummonSkillHandle_6110::Clear() {
    // Not forced: the role's values are aggregated again without it.
    if (m_PlayerEntity != nullptr) m_PlayerEntity->RemoveBuff(6110);
    SummonPassiveSkill::Clear();
}

// ---- 6111: more inherited damage with every creature raised ----

void SummonSkillHandle_6111::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    SummonKeysPassive::InitSkill(owner, skillId, level);
    m_Value = Value();
}

void SummonSkillHandle_6111::UpateSummonKeys(int /*id*/, bool add) {
    // Releases are ignored, so the bonus follows the number of creatures raised, not the number
    // alive: ten raised with a value of 2 add 20 in all.
    if (!add || !IsEnable) return;
    // Lasts as long as the career: later creatures inherit more.
    if (SummonCareer* career = Summoner()) career->UpdateInheritRadio(PropertyType::DamageAdd, m_Value);
}

}  // namespace GameLogic
