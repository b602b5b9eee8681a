/*
 * Runs the summoner's basic attack and the creatures it raises. Refresh lets the runes choose a
 * creature row, its numbers and the chances; hits, enemy deaths and creature deaths then start
 * routines that spawn from those fields. Tracked creatures sit in m_Summons, which decides whose
 * kills lengthen a life and whose death may split. Both event hooks are on from InitSkill to
 * Clear, and each routine carries a life token that it checks after waiting.
 */
#include "src/skills/summon/SummonBaseSkillHandle.h"

#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

namespace {

// With this row creatures rise at enemy deaths, so both the hit action and OnEnemyDie compare
// m_SummonId with it.
constexpr int HoundRow = 1002;

}  // namespace

void SummonBaseSkillHandle::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_SummonDeadHook.On();
    m_DieHook.On();
    RangedBasicSkill::InitSkill(owner, skillId, level);
    // Starts with an empty table, so creatures from an earlier set-up are not taken for this
    // one's.
    m_Summons.Clear();
}

void SummonBaseSkillHandle::UpdateSkillEffect(int level) {
    RangedBasicSkill::UpdateSkillEffect(level);
    // Sent after the base has done its update, so listeners meet the refreshed handle.
    if (Skill != nullptr) SendSkillUpdateEffect();
}

void SummonBaseSkillHandle::Clear() {
    m_SummonDeadHook.Off();
    m_DieHook.Off();
    RangedBasicSkill::Clear();
    // The creatures live out their lifetime; their deaths no longer reach this handle.
    m_Summons.Clear();
}

// m_Duration is left out: _6001Rune writes it together with m_SummonId, and without that id
// nothing spawns. m_TargetNumber returns to 1, the plain single target, not to 0.
void SummonBaseSkillHandle::ResetValues() {
    m_SummonId = 0;
    m_RadioAttack = 0.0f;
    m_SpawnRadio = 0.0f;
    m_Penetrate = false;
    m_AttackSpeed = 0.0f;
    m_FlowerSummon = false;
    m_AddDuration = 0.0f;
    m_TargetNumber = 1;
    m_SplitRadio = 0.0f;
    m_SplitNumber = 0.0f;
    m_6084Value = 0.0f;
    m_SummonDeadSummon = false;
}

void SummonBaseSkillHandle::Refresh() {
    RequireViewId();
    if (RemoteCareer* career = Remote()) career->MaxAttackEnemy = Skill->SkillNumber;
    // Must come before the runes: 6003 and 6004 put their own bullet over this one.
    if (RoleCareerBase* career = Career()) career->SetBulletId(m_SkillViewId);
    _6001Rune(6001);
    _6084Rune(6084);
    _6210Rune(6210);
}

void SummonBaseSkillHandle::CastSkill() {
    RoleCareerBase* career = Career();
    if (career == nullptr || Skill == nullptr) return;
    // Names ActiveSkillHandleBase directly, so a CastSkill in RangedBasicSkill would not run.
    ActiveSkillHandleBase::CastSkill();
    career->BasicAttackAdd = AttackAdd();
}

// Reads the fields at the moment of the call, so a creature gets the damage and duration of its
// spawn time, not of a later refresh.
SpawnSpec SummonBaseSkillHandle::SpecAt(Platform::Vector2 position) const {
    SpawnSpec spec;
    spec.SummonId = m_SummonId;
    spec.Duration = m_Duration;
    spec.EnableHurt = false;
    spec.Radio = m_RadioAttack;
    spec.Damage = AttackAdd();
    spec.SkillId = m_AttackSkillBuffId;
    spec.Position = position;
    return spec;
}

Platform::Task<> SummonBaseSkillHandle::Spawn(RoutineLife life, Platform::Vector2 position, bool rangedSetUp,
                                              bool track) {
    const int skillId = SkillId();
    // Built before the wait, whereas the ranged set-up below reads its fields after it.
    const SpawnSpec spec = SpecAt(position);
    SummonBase* summon = co_await SummonSpawn::ShowAsync(spec, m_PlayerEntity, skillId);
    // A spawn that ends after Clear writes nothing here: the creature lives out its lifetime.
    if (summon == nullptr || !life.Alive()) co_return;
    if (rangedSetUp) {
        auto* remote = SummonSpawn::As<RemoteSummon>(summon, skillId);
        if (remote == nullptr) co_return;
        remote->SetPenetrate(m_Penetrate);
        remote->SetAttackNumber(m_TargetNumber);
        // 0 means no rune gave a speed, and the creature keeps its own.
        if (m_AttackSpeed != 0.0f) remote->UpdateProperty(PropertyType::AttackSpeed, m_AttackSpeed);
    }
    // The creature may have died during the wait; tracking it then would leave an entry whose
    // death was already announced.
    if (track && SummonSpawn::Alive(summon)) m_Summons.Add(summon);
}

// Raises the creatures one after another and tracks none of them. A split creature's own death
// therefore finds no table entry and cannot split again. A count of 0 or less raises nothing.
Platform::Task<> SummonBaseSkillHandle::Split(RoutineLife life, Platform::Vector2 position, int count) {
    const int skillId = SkillId();
    for (int i = 0; i < count; ++i) {
        co_await SummonSpawn::ShowAsync(SpecAt(position), m_PlayerEntity, skillId);
        // Checked on every round, since the next SpecAt reads this handle's fields.
        if (!life.Alive()) co_return;
    }
}

void SummonBaseSkillHandle::OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId) {
    if (!IsEnable || Skill == nullptr || enemy == nullptr || ModeEnemies::IsBoss(enemy)) return;
    const Platform::Vector2 at = SummonSpawn::PositionOf(enemy);
    // Hounds rise from any enemy but a boss, whoever killed it and with whatever skill. This path
    // ends here, so the longer life and the flower below never apply to hounds.
    if (m_SummonId == HoundRow) {
        Start(Spawn(Life(), at, false, true), "SummonBaseSkillHandle.Hound");
        return;
    }
    // The other rows answer only kills that carry this skill's id.
    if (m_SummonId <= 0 || skillId != Skill->Id) return;
    SummonBase* killer = m_Summons.FindById(killerId);
    if (m_AddDuration > 0.0f && killer != nullptr && SummonSpawn::Alive(killer)) killer->UpdateDuration(m_AddDuration);
    const int ownerId = RangedHit::EntityIdOf(m_PlayerEntity);
    // The role's own kill raises nothing here; its hits already have their chance in the 6001
    // action.
    if (killerId != ownerId && m_FlowerSummon) Start(Spawn(Life(), at, true, true), "SummonBaseSkillHandle.Flower");
}

void SummonBaseSkillHandle::OnSummonDead(SummonBase* summon) {
    if (!IsEnable || Skill == nullptr || summon == nullptr) return;
    const Platform::Vector2 at = SummonSpawn::PositionOf(summon);
    // Remove also tells whether the creature was tracked. A tracked one may split but never goes
    // on to the rise below, even when the roll fails.
    if (m_Summons.Remove(summon)) {
        if (m_SplitRadio > 0.0f && RangedHit::Roll(m_SplitRadio))
            Start(Split(Life(), at, static_cast<int>(m_SplitNumber)), "SummonBaseSkillHandle.Split");
        return;
    }
    // For untracked creatures of another row only. One of the current row, such as a split hound,
    // raises no successor, which keeps deaths from feeding themselves.
    if (m_SummonDeadSummon && m_SummonId > 0 && SummonSpawn::RowOf(summon) != m_SummonId)
        Start(Spawn(Life(), at, false, true), "SummonBaseSkillHandle.Rise");
}

void SummonBaseSkillHandle::_6001Rune(int id) {
    m_Runes.Talent(id, [this](const Rune& rune) {
        m_SummonId = 1000;
        m_Duration = rune.Row->Duration;
        m_RadioAttack = RangedRunes::Value(rune) * 0.01f;
        // A percentage made a fraction: BaseRadio 30 gives a chance of 0.3 per hit.
        m_SpawnRadio = rune.Row->BaseRadio * 0.01f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData* data) {
            // Only the role's own projectile spawns, not a creature's hit; hounds spawn at deaths instead.
            if (m_SummonId == HoundRow || data->OwnerID != RangedHit::EntityIdOf(m_PlayerEntity)) return;
            if (!RangedHit::Roll(m_SpawnRadio)) return;
            Start(Spawn(Life(), SummonSpawn::PositionOf(hurt), true, true), "SummonBaseSkillHandle.OnHit");
        });
        // Nested, so these three count only with 6001 learned. They run after the defaults above
        // and overwrite them; the hit action reads m_SummonId at the hit and so sees the final
        // row.
        _6002Rune(6002);
        _6003Rune(6003);
        _6004Rune(6004);
    });
}

void SummonBaseSkillHandle::_6002Rune(int id) {
    m_Runes.Talent(id, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_FlowerSummon = true;
        m_Runes.Equipment(6054, [this](const Rune& r) {
            UpdateAttackAdd(RangedRunes::Value(r));
            m_AddDuration = r.Row->Duration;
        });
    });
}

void SummonBaseSkillHandle::_6003Rune(int id) {
    m_Runes.Talent(id, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        const int bullet = RangedRunes::EntityId(*rune.Row);
        if (RoleCareerBase* career = Career()) career->SetBulletId(bullet);
        m_SummonId = 1001;
        m_Penetrate = true;
        // Taken as it stands, without the 0.01 used for the chances and the attack share.
        m_AttackSpeed = rune.Row->BaseRadio;
        m_Runes.Equipment(6055, [this](const Rune& r) {
            UpdateAttackAdd(RangedRunes::Value(r));
            m_TargetNumber = r.Row->SkillNumber;
        });
    });
}

void SummonBaseSkillHandle::_6004Rune(int id) {
    m_Runes.Talent(id, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        const int bullet = RangedRunes::EntityId(*rune.Row);
        if (RoleCareerBase* career = Career()) career->SetBulletId(bullet);
        m_SummonId = HoundRow;
        // Replaces the duration from 6001, so it depends on running after it.
        m_Duration = 5.0f;
        m_RadioAttack = rune.Row->BaseRadio * 0.01f;
        m_Runes.Equipment(6056, [this](const Rune& r) {
            UpdateAttackAdd(RangedRunes::Value(r));
            m_SplitRadio = r.Row->BaseRadio * 0.01f;
            m_SplitNumber = static_cast<float>(r.Row->SkillNumber);
        });
        m_Runes.Equipment(6112, [this](const Rune&) { m_SummonDeadSummon = true; });
    });
}

void SummonBaseSkillHandle::_6084Rune(int id) {
    m_Runes.Equipment(id, [this](const Rune& rune) {
        m_6084Value = RangedRunes::Value(rune) * 0.01f;
        const int runeId = rune.Row->Id;
        const float duration = rune.Row->Duration;
        const int floors = rune.Row->BuffFloor;
        // The row's numbers are copied because the action runs long after the rune reference has
        // ended; m_6084Value is read from the handle at each hit.
        m_Runes.AddAction(rune, [this, runeId, duration, floors](IDamage* hurt, DamageData*) {
            RangedHit::MarkOn(hurt, runeId, duration, floors, m_6084Value, PropertyType::None);
        });
    });
}

void SummonBaseSkillHandle::_6210Rune(int id) {
    m_Runes.Equipment(id, [this](const Rune& rune) {
        // Points are counted at the refresh: 4 unspent points and a value of 3 add 12. Points
        // spent later count at the next refresh, and without role data the bonus is 0.
        const int left = PlayerData::RoleData ? PlayerData::RoleData->GetLeftSkillPoints() : 0;
        UpdateAttackAdd(RangedRunes::Value(rune) * static_cast<float>(left));
    });
}

}  // namespace GameLogic
