/*
 * Throws one shield or a ring of them and keeps track of each until it is back. CastSkill starts
 * CastRoutine, which builds the bullets, waits for each one to be shown and records it in
 * m_ViewEntitiesData with its token. SkillUpdate drops the entries whose flight is over, and
 * SkillReady refuses a throw until that list is empty and m_IsCasting is off. The rune methods,
 * run by UpdateSkillEffect, set the speed, return damage, shape and hit actions that the throw and
 * OnHitEnemy then use.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5027.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "src/battle/BulletData.h"
#include "src/battle/BulletVariants.h"
#include "src/battle/EntityExtension.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {

bool IsBack(const Platform::ShowToken& token, const RangeFlyBullet* logic) {
    // The token first: a re-shown entity has freed the logic this handle still points at.
    return logic == nullptr || !token.IsAlive() || logic->CompleteBack;
}

}  // namespace

RoleCareerBase* SwordShieldSkillHandle_5027::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void SwordShieldSkillHandle_5027::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_ViewEntitiesData.clear();
    m_Runes.ClearHitActions();
    m_5031Number = 0;
}

void SwordShieldSkillHandle_5027::Clear() {
    for (const Shield& shield : m_ViewEntitiesData) {
        if (!IsBack(shield.Token, shield.Logic))
            EntityExtension::HideEntity(Platform::EntityManager::Instance(), *shield.Logic);
    }
    m_ViewEntitiesData.clear();
    // CastRoutine leaves this set when it stops early after a show, so it is reset here.
    m_IsCasting = false;
    ActiveSkillHandleBase::Clear();
}

void SwordShieldSkillHandle_5027::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    m_HitDamageBuffAction = nullptr;
    m_BackDamage = 0.0f;
    m_5029Enable = false;
    m_Runes.ClearHitActions();
    m_5031MaxSpeed = m_5031SpeedAdd = m_5031Value = 0.0f;
    m_5031Skill = nullptr;
    // m_5031Number is kept: the speed gain grows over the handle's whole life.
}

void SwordShieldSkillHandle_5027::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    m_CurSpeed = 1.0f;
    // _5207Rune can only switch the ring on, so it is switched off before the runes run.
    m_IsRound = false;
    _5028Rune(5028);
    _5029Rune(5029);
    _5030Rune(5030);
    _5031Rune(5031);
    _5207Rune(5207);
    _5208Rune(5208);
    SendSkillUpdateEffect();
}

// m_IsCasting covers the time while a shield is still being shown and the list may be empty.
bool SwordShieldSkillHandle_5027::SkillReady() {
    return ActiveSkillHandleBase::SkillReady() && !m_IsCasting && m_ViewEntitiesData.empty();
}

void SwordShieldSkillHandle_5027::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    Platform::Forget(CastRoutine(LifeToken()), "SwordShieldSkillHandle_5027.Cast");
}

Platform::Task<> SwordShieldSkillHandle_5027::CastRoutine(std::weak_ptr<const void> life) {
    ActiveSkillHandleBase::CastSkill();
    RoleCareerBase* career = Career();
    if (!IsEnable || career == nullptr) co_return;
    const DRBullet* row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(m_SkillViewId);
    if (row == nullptr) {
        // This throw fails; the next refresh or cast may find a good row.
        Platform::Log::Error("DRSkill {0}: no DRBullet row {1} for the shield; nothing is thrown.", Skill->Id,
                             m_SkillViewId);
        co_return;
    }
    // Set only once the row is found; a failed throw returns above and does not block the next.
    m_IsCasting = true;
    if (m_5029Enable) {
        m_CurSpeed = RoleProperty(PropertyType::AttackSpeed) * 0.01f;
    } else if (m_5031Value > 0.0f) {
        // The count is read before it goes up, so the first throw flies at 1.0. With a step of 0.1
        // and a cap of 2, the fifth flies at 1.4 and the eleventh reaches the cap. Throws under
        // _5029Rune are not counted.
        m_CurSpeed = std::min(m_5031MaxSpeed, 1.0f + m_5031SpeedAdd * static_cast<float>(m_5031Number));
        ++m_5031Number;
    }
    const Platform::LargeNumber damage(RoleProperty(PropertyType::Attack) * AttackAdd());
    const Platform::Vector2 from = career->ShootPosition();
    std::vector<Platform::Vector2> directions;
    if (m_IsRound) {
        constexpr float ToRadians = 3.14159265f / 180.0f;
        for (int i = 0; i < RoundShields; ++i) {
            // An AoeAngle of 60 gives 0, 60, 120, 180, 240 and 300 degrees, a full ring.
            const float angle = Skill->AoeAngle * static_cast<float>(i) * ToRadians;
            directions.push_back({std::cos(angle), std::sin(angle)});
        }
    } else {
        IDamage* target = career->TargetEnemy();
        Platform::Vector2 dir = target == nullptr ? Platform::Vector2{} : SkillHit::PositionOf(target->Crosshair()) - from;
        const float length = std::sqrt(dir.X * dir.X + dir.Y * dir.Y);
        // Without a target, or with one right at the shooting point, the direction is zero; the
        // test keeps the division from running on a zero length.
        directions.push_back(length <= 0.00001f ? Platform::Vector2{} : Platform::Vector2{dir.X / length, dir.Y / length});
    }
    // Copied before the first co_await: the members can change while a shield is being shown, and
    // the shields of one throw should fly alike.
    const float range = Skill->Range;
    const float speed = m_CurSpeed;
    const float back = m_BackDamage;
    const int skillId = m_AttackSkillBuffId;
    for (const Platform::Vector2& dir : directions) {
        RangeBulletData* data = RangeBulletData::CreateRangeBullet(*row, from, damage, dir,
                                                                   Constant::Layer::EnemyLayerMask, m_PlayerEntity,
                                                                   m_PlayerEntity, PropertyType::MeleeDamage, -1.0f,
                                                                   skillId);
        const Platform::Vector2 turn = from + dir * range;
        data->SetRebackBulletData({turn.X, turn.Y, 0.0f}, true, back);
        data->ResetMoveSpeed(speed);
        Entity* shown = co_await EntityExtension::ShowBulletEntityAsync(
            Platform::EntityManager::Instance(), row->BulletEntity, EntityExtension::LogicType(row->Controller), data);
        // The handle may have gone during the wait. life is tested first because IsEnable is a
        // member and must not be read on a dead handle; the branch then touches no members, and
        // hides the shield since no list would hold it.
        if (life.expired() || !IsEnable) {
            if (shown != nullptr && shown->IsShown()) EntityExtension::HideEntity(Platform::EntityManager::Instance(), *shown);
            co_return;
        }
        auto* shield = dynamic_cast<RangeFlyBullet*>(shown);
        if (shield != nullptr && shield->IsShown()) m_ViewEntitiesData.push_back({shield, shield->Token()});
    }
    m_IsCasting = false;
}

void SwordShieldSkillHandle_5027::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    // Emptying this list is what lets SkillReady allow the next throw.
    for (size_t i = m_ViewEntitiesData.size(); i-- > 0;) {
        if (IsBack(m_ViewEntitiesData[i].Token, m_ViewEntitiesData[i].Logic))
            m_ViewEntitiesData.erase(m_ViewEntitiesData.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Shields carry m_AttackSkillBuffId from CastRoutine, so hits with another skill id do not set off
// the hit actions.
void SwordShieldSkillHandle_5027::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (data != nullptr && data->SkillId == m_AttackSkillBuffId) m_Runes.RunHitActions(hurt, data);
}

void SwordShieldSkillHandle_5027::_5028Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_BackDamage = *v * 0.01f;
    });
}

void SwordShieldSkillHandle_5027::_5029Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune&) {
        m_5029Enable = true;
        _5099Rune(5099);
    });
}

void SwordShieldSkillHandle_5027::_5099Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // The attack speed is read when the rune is applied, not at the throw: 150 against a
        // BaseRadio of 100 with a value of 0.5 passes on 25.
        if (std::optional<float> v = CareerRunes::Value(rune))
            UpdateAttackAdd((RoleProperty(PropertyType::AttackSpeed) - rune.Row->BaseRadio) * *v);
    });
}

void SwordShieldSkillHandle_5027::_5030Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        std::optional<int> shield = CareerRunes::EntityNumber(*rune.Row);
        // Value and shield go together: if one is missing, neither the damage nor the bullet row
        // changes.
        if (!v || !shield) return;
        UpdateAttackAdd(*v);
        m_SkillViewId = *shield;
    });
}

void SwordShieldSkillHandle_5027::_5031Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_5031Skill = rune.Row;
        // In this row BaseRadio is the speed step in percent, SkillNumber the cap as a plain
        // factor, and the value the burn's share in percent.
        m_5031SpeedAdd = rune.Row->BaseRadio * 0.01f;
        m_5031BuffFloor = rune.Row->BuffFloor;
        m_5031MaxSpeed = static_cast<float>(rune.Row->SkillNumber);
        m_5031Value = *v * 0.01f;
        // Both lambdas read the members when they run, not now, so the values that _5079Rune puts
        // in at the end of this method reach them.
        m_HitDamageBuffAction = [this](IDamage* bearer, int floor) {
            SkillHit::Tick(m_PlayerEntity, bearer, AttackAdd() * m_5031Value, floor, PropertyType::FireDamage,
                           PropertyType::FireDamageUp);
        };
        m_Runes.AddHitAction(rune.Row->Id, [this](IDamage* hurt, DamageData*) {
            if (m_5031Skill == nullptr || hurt == nullptr || hurt->IsDead()) return;
            // The same BuffType::Fire that SwordShieldSkillHandle_5024 looks for on the struck
            // enemy.
            BuffHandleBase* buff = hurt->AddBuffState(m_5031Skill->Id, BuffType::Fire, nullptr, m_5031Skill->Duration,
                                                      m_5031BuffFloor, this, std::string());
            if (buff != nullptr) buff->SetAction(1.0f, m_HitDamageBuffAction);
        });
        _5079Rune(5079);
    });
}

void SwordShieldSkillHandle_5027::_5079Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_5031BuffFloor = rune.Row->BuffFloor;
        m_5031Value = *v * 0.01f;
    });
}

void SwordShieldSkillHandle_5027::_5207Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune&) { m_IsRound = true; });
}

void SwordShieldSkillHandle_5027::_5208Rune(int skillId) {
    // A BaseRadio of 20 turns a cost of 50 into 40.
    m_Runes.Apply(skillId, RuneKind::Equipment,
                  [this](const Rune& rune) { m_CostEnergy *= 1.0f - rune.Row->BaseRadio * 0.01f; });
}

}  // namespace GameLogic
