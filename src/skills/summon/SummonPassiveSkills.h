#pragma once
// The summoner's twelve passives. Most answer the creatures' events: a death (6020), a record made
// or released (6047, 6073, 6077, 6111). The others answer other handles' casts (6048) and refreshes
// (6079), hits (6091, 6104), or time (6110); 6088 and 6090 add to the share the creatures inherit.
// Shares added to the career's inheritance table at set-up are taken back at Clear, so a skill
// relearned in one battle does not stack them.
#include <map>
#include <memory>
#include <string>

#include "src/runtime/Constant.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class SummonBase;
class SummonCareer;
class ActiveSkillHandleBase;

// A passive of the summoner: the career as the summoner's, and the set-up shares it gave.
class SummonPassiveSkill : public RangedPassiveSkill {
public:
    void Clear() override;

protected:
    SummonCareer* Summoner() const;
    // Adds value / 100 to the inherited share of type and remembers it for Clear.
    void AddSetUpShare(PropertyType type, float value);
    // A buff on the player entity (its career keeps it).
    BuffHandleBase* PlayerBuff(int id, BuffType type, const BuffValues* values, float duration, int floors,
                               SkillHandleBase* skill, const std::string& icon);

private:
    std::map<PropertyType, float> m_SetUpShares;
};

// A passive that hears summon records made (add) and released; the hook lives from InitSkill to Clear.
class SummonKeysPassive : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

protected:
    virtual void UpateSummonKeys(int /*id*/, bool /*add*/) {}

private:
    void OnSummonChange(int id, bool add) {
        if (IsEnable) UpateSummonKeys(id, add);
    }
    EventHook<SummonKeysPassive, int, bool> m_ChangeHook{Constant::GameEvent::OnSummonChangeEventId, this,
                                                         &SummonKeysPassive::OnSummonChange};
};

class SummonSkillHandle_6020 : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    int BuffFloor() const { return m_BuffFloor; }

protected:
    void Refresh() override;

private:
    void OnSummonDead(SummonBase* summon);
    EventHook<SummonSkillHandle_6020, SummonBase*> m_DeadHook{Constant::GameEvent::OnSummonDeadEventId, this,
                                                              &SummonSkillHandle_6020::OnSummonDead};
    int m_BuffFloor = 0;
};

class SummonSkillHandle_6047 : public SummonKeysPassive {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;

private:
    void UpateSummonKeys(int id, bool add) override;
    int m_EnergyRecover = 0;
    float m_HealthRecover = 0.0f;
};

class SummonSkillHandle_6048 : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void ClearEffect() override;
    void OnSkillCast(ActiveSkillHandleBase* handle);

    float Radio() const { return m_Radio; }
    int EnergyRecover() const { return m_EnergyRecover; }

protected:
    void Refresh() override;

private:
    EventHook<SummonSkillHandle_6048, ActiveSkillHandleBase*> m_CastHook{
        Constant::GameEvent::OnSkillCastEventId, this, &SummonSkillHandle_6048::OnSkillCast};
    float m_Radio = 0.0f;
    float m_Reduce = 0.0f;
    int m_EnergyRecover = 0;
    const DRSkill* m_6049Skill = nullptr;
};

class SummonSkillHandle_6073 : public SummonKeysPassive {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

private:
    void UpateSummonKeys(int id, bool add) override;
    float m_Value = 0.0f;
    std::map<int, int> m_Released;  // summon row -> counted releases
};

class SummonSkillHandle_6077 : public SummonKeysPassive {
public:
    static constexpr const char* Icon = "Tex_Buff_Attack";
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    size_t LiveRows() const { return m_Live.size(); }

private:
    void UpateSummonKeys(int id, bool add) override;
    float m_Value = 0.0f;
    std::map<int, int> m_Live;  // summon row -> live records; this handle's own
    size_t m_NotedRows = 0;
};

class SummonSkillHandle_6079 : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void OnSkillUpdateEffect(ActiveSkillHandleBase* handle);

private:
    EventHook<SummonSkillHandle_6079, ActiveSkillHandleBase*> m_UpdateHook{
        Constant::GameEvent::OnSkillUpdateEffectEventId, this, &SummonSkillHandle_6079::OnSkillUpdateEffect};
};

class SummonSkillHandle_6088 : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
};

class SummonSkillHandle_6090 : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;

protected:
    void Refresh() override;
};

class SummonSkillHandle_6091 : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

class SummonSkillHandle_6104 : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
    float DamageUp() const { return m_DamageUp; }

private:
    float m_DamageUp = 1.0f;
};

class SummonSkillHandle_6110 : public SummonPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    float Current() const { return m_Current; }

private:
    float m_Current = 0.0f;
    float m_Min = 0.0f;
    float m_Step = 0.0f;
    float m_Cd = 0.0f;
    float m_Timer = 0.0f;
    PropertyType m_Type = PropertyType::None;
};

class SummonSkillHandle_6111 : public SummonKeysPassive {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;

private:
    void UpateSummonKeys(int id, bool add) override;
    float m_Value = 0.0f;
};

}  // namespace GameLogic
