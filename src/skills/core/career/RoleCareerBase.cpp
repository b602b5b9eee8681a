/*
 * Runs one role's fight: it builds skill handles from the role's data, keeps health, energy, buffs
 * and attack timers, and picks the enemy to hit. InitRoleData has to run first, because it sets
 * the view, the enable flag and the event subscriptions that the other methods check or use; Clear
 * takes them away again. A property event refreshes skill handles, then buffs, then the cached
 * limits and attack interval. Update spends those values frame by frame, ending with the basic
 * attack and its delayed hit. Outside a battle the skill handles exist, but Update and AddBuff do
 * nothing.
 */
#include "src/skills/core/career/RoleCareerBase.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipSkillData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/DamageData.h"
#include "src/ui/role/UIRoleForm.h"

namespace GameLogic {

// A replaceable hook, so buff code does not depend on the form directly. AddBuff tests it before
// calling, so an empty function is allowed; with no form open the default does nothing.
std::function<void(BuffHandleBase* buff, const std::string& icon)> RoleCareerBase::ShowBuffIcon =
    [](BuffHandleBase* buff, const std::string& icon) {
        if (UIRoleForm* form = UIRoleForm::Current()) form->AddBuff(buff, icon);
    };
// Called from OnSkillChange after the table has changed, so the bar is rebuilt from the handles
// that are left.
std::function<void(const RoleCareerBase& career)> RoleCareerBase::RelistSkillBar = [](const RoleCareerBase& career) {
    if (UIRoleForm* form = UIRoleForm::Current()) form->InitSkillViewItems(career.RoleSkillHandles());
};

namespace {

using Event = Constant::GameEvent;

// One query shared by all controllers. Holding it inside the function means it is constructed on
// first use, whatever order other statics start in. Empty means that real physics answers.
RoleCareerBase::DamageQuery& QueryHook() {
    static RoleCareerBase::DamageQuery query;
    return query;
}

// A reused collider buffer with room for as many results as the caller takes (a 100-slot skill
// query finds up to 100).
std::span<Platform::Collider2D*> ColliderBuffer(size_t size) {
    // The buffer is shared by the circle and capsule queries and only grows. Its contents last
    // until the next query, so callers must turn colliders into damage targets before querying
    // again.
    static std::vector<Platform::Collider2D*> colliders;
    if (colliders.size() < size) colliders.resize(size);
    return std::span<Platform::Collider2D*>(colliders.data(), size);
}

int PhysicsDamageQuery(Platform::Vector2 center, float radius, int layerMask, std::span<IDamage*> out) {
    const std::span<Platform::Collider2D*> colliders = ColliderBuffer(out.size());
    const int found = Platform::PhysicsWorld::Instance().OverlapCircle(center, radius, colliders, layerMask);
    int count = 0;
    // Colliders without a damage target are skipped, so the result can be smaller than the number
    // found: 5 colliders with 2 such gaps return 3. Entries of out past the returned count keep
    // their old content, so callers must stop at the count.
    for (int i = 0; i < found && static_cast<size_t>(count) < out.size(); ++i) {
        if (IDamage* damage = BulletEntityBase::DamageOf(colliders[static_cast<size_t>(i)])) out[count++] = damage;
    }
    return count;
}

// The skill an equipment row grants the career; 0 (logged) when one of its skill rows is missing.
int32_t EquipSkillOf(const DREquip& row, RoleCareer career) {
    // The exception is turned into 0 here so that one bad equipment row cannot abort InitSkill
    // halfway; callers treat 0 or less as no skill.
    try {
        return StaticUtility::GetEquipSkillId(row, career);
    } catch (const std::exception& e) {
        Platform::Log::Error("Equipment {0}: its skill cannot be read ({1}); skipped.", row.Id, e.what());
        return 0;
    }
}

// Distances are measured to a unit's crosshair. A missing unit or crosshair yields the origin
// rather than an error.
Platform::Vector2 PositionOf(IDamage* unit) {
    Platform::Transform* crosshair = unit == nullptr ? nullptr : unit->Crosshair();
    if (crosshair == nullptr) return {};
    const auto p = crosshair->Position();
    return {p.X, p.Y};
}

// Squared, to save the root: offsets 3 and 4 give 25. Compare it only with squared ranges such as
// m_AttackRangeSqr.
float SqrDistance(Platform::Vector2 a, Platform::Vector2 b) {
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    return dx * dx + dy * dy;
}

}  // namespace

// Replaces the world query for every controller at once; passing an empty function brings physics
// back.
void RoleCareerBase::SetDamageQuery(DamageQuery query) { QueryHook() = std::move(query); }

int RoleCareerBase::QueryDamages(Platform::Vector2 center, float radius, int layerMask, std::span<IDamage*> out) {
    if (QueryHook()) return QueryHook()(center, radius, layerMask, out);
    return PhysicsDamageQuery(center, radius, layerMask, out);
}

int RoleCareerBase::QueryCapsule(Platform::Vector2 center, Platform::Vector2 size, std::span<IDamage*> out,
                                 float angleDegrees) {
    // A test world without physics answers through the circle that spans the capsule's width.
    if (QueryHook()) return QueryHook()(center, size.X * 0.5f, Constant::Layer::EnemyLayerMask, out);
    const std::span<Platform::Collider2D*> colliders = ColliderBuffer(out.size());
    // Unlike QueryDamages, the layer is fixed here: only the enemy layer is searched.
    const int found = Platform::PhysicsWorld::Instance().OverlapCapsule(
        center, size, Platform::CapsuleDirection2D::Horizontal, angleDegrees, colliders, Constant::Layer::EnemyLayerMask);
    int count = 0;
    for (int i = 0; i < found && static_cast<size_t>(count) < out.size(); ++i) {
        if (IDamage* damage = BulletEntityBase::DamageOf(colliders[static_cast<size_t>(i)])) out[count++] = damage;
    }
    return count;
}

RoleCareerBase::RoleCareerBase() = default;

RoleCareerBase::~RoleCareerBase() {
    // A controller destroyed while still enabled has to leave the event bus, which would otherwise
    // keep calling a dead object.
    if (m_IsEnable) Clear();
}

bool RoleCareerBase::InBattle() const { return IGame::Instance != nullptr; }

void RoleCareerBase::Subscribe(bool on) {
    Platform::EventBus& bus = Platform::EventBus::Instance();
    // m_Listening makes both directions repeatable: a second InitRoleData without a Clear does not
    // register the handlers twice, and a second Clear removes nothing.
    if (on && !m_Listening) {
        bus.Subscribe(Event::SkillHandleChangeEventId, this, &RoleCareerBase::OnSkillChange);
        bus.Subscribe(Event::OnSkillLevelChangedEventId, this, &RoleCareerBase::OnSkillLevelChange);
        bus.Subscribe(Event::RolePropertyChangeEventId, this, &RoleCareerBase::OnPropertyChange);
        m_Listening = true;
    } else if (!on && m_Listening) {
        bus.Unsubscribe(Event::SkillHandleChangeEventId, this, &RoleCareerBase::OnSkillChange);
        bus.Unsubscribe(Event::OnSkillLevelChangedEventId, this, &RoleCareerBase::OnSkillLevelChange);
        bus.Unsubscribe(Event::RolePropertyChangeEventId, this, &RoleCareerBase::OnPropertyChange);
        m_Listening = false;
    }
}

float RoleCareerBase::Property(PropertyType type) const {
    // Without a view or its damage unit each property reads as 0, so callers need no check of
    // their own.
    if (m_View == nullptr || m_View->ViewDamage() == nullptr) return 0.0f;
    return m_View->ViewDamage()->GetPropertyState(type);
}

void RoleCareerBase::SetBulletNumber(int number) {
    m_BulletNumber = number;
    // The middle slot, counted from 1 and rounded up: 3 bullets give 2, 4 give 2, 5 give 3. The
    // cast comes before the halving so that odd numbers keep their half. Fan relies on this value.
    m_CenterNumber = std::ceil(static_cast<float>(number) * 0.5f);
}

float RoleCareerBase::AttackRange() const {
    const DRCareer* row = m_View == nullptr ? nullptr : m_View->CareerConfig();
    return (row == nullptr ? 0.0f : row->Range) + m_AttackRangeBonus;
}

void RoleCareerBase::SetAttackRange(float bonus) {
    m_AttackRangeBonus = bonus;
    // The 0.3 is slack on top of the configured range. A range of 2 with a bonus of 0.5 gives a
    // reach of 2.8, stored as 7.84. The range comes from the view's career row, so the view must
    // be set before this is called.
    const float reach = AttackRange() + 0.3f;
    m_AttackRangeSqr = reach * reach;
}

// ---- lifecycle ----

void RoleCareerBase::InitRoleData(ICareerView* view) {
    m_SkillHandles.clear();
    m_BuffHandles = std::make_unique<BuffTable>();
    EquipSkillData::Data.clear();
    m_Hits.fill(nullptr);
    // A fresh token on each start: weak pointers taken from the previous one expire once nothing
    // else owns it, so a routine left over from an earlier run can notice that its role is gone.
    m_Life = std::make_shared<int>(0);

    IsDead = false;
    m_DoAttackTime = 0.0f;
    m_EndAttackTime = 0.0f;
    m_BulletAngle = 0.0f;
    m_RebirthInvincibleTime = 0.0f;
    IsAttacking = false;
    // Below zero means ready, so the first attack does not wait for an interval.
    m_CDLeftTime = -1.0f;
    // The view has to be in place before SetAttackRange, which reads the career row, and before
    // InitSkill, which hands the view's logic to each handle.
    m_View = view;
    m_HealthRecoverTime = 0.0f;
    m_EnergyRecoverTime = 0.0f;
    SetAttackRange(0.0f);
    // Set before the refresh further down, because OnPropertyChange returns at once while the
    // controller is disabled.
    m_IsEnable = true;
    Subscribe(true);

    InitSkill();

    // Outside a battle the effect counts as None, which leaves just the plain refresh. In battle
    // the chosen effect becomes a buff with a duration of 60, one floor and the id -1.
    const GameEffect effect = InBattle() ? IGame::Instance->GameEffect() : GameEffect::None;
    if (effect != GameEffect::None) {
        BuffValues values;
        switch (effect) {
            case GameEffect::Damage:
                values.insert({PropertyType::DamageAdd, 50.0f});
                break;
            case GameEffect::Critical_Damage:
                values.insert({PropertyType::Critical, 25.0f});
                values.insert({PropertyType::CriticalDamage, 50.0f});
                break;
            case GameEffect::Energy_CD:
                values.insert({PropertyType::EnergyRecover, 20.0f});
                values.insert({PropertyType::CD, 35.0f});
                break;
            case GameEffect::Move_Attack:
                values.insert({PropertyType::MoveSpeed, 50.0f});
                values.insert({PropertyType::AttackSpeed, 100.0f});
                break;
            default:
                break;
        }
        OnPropertyChange();
        // Added after the refresh, so health, energy and attack interval already hold real values
        // when the buff arrives.
        AddBuff(-1, BuffType::None, &values, 60.0f, 1, nullptr, "Tex_Buff_Game");
    } else {
        OnPropertyChange();
    }
}

void RoleCareerBase::InitSkill() {
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role) {
        Platform::Log::Warning("The career controller has no role in play: no skill handles.");
        return;
    }
    Tables& tables = ConfigSystem::Instance().Tables();

    // 1. Learned skills.
    for (const auto& [id, data] : role->SkillData) {
        if (data && data->IsEnable) CreateSkillHandle(id, data->SkillLevel);
    }

    // 2.-4. Worn items, suit chains and enchantments, with the levels they enter the equipment table at.
    // A row missing from a table drops only that source (logged), not the others.
    Platform::OrderedMap<int32_t, int32_t> granted;
    std::vector<int32_t> wornIds;
    struct SuitEntry {
        int32_t Count = 0;
        int32_t SkillId = 0;
    };
    Platform::OrderedMap<int32_t, SuitEntry> suits;
    if (role->EquipData) {
        for (const auto& [type, item] : role->EquipData->EquipedData) {
            if (!item) continue;
            // Recorded before the row lookup, so an item whose row is missing still counts as worn
            // when the enchantments are filtered below.
            wornIds.push_back(item->EquipId);
            const DREquip* row = tables.DREquipTable().GetOrDefault(item->EquipId);
            if (row == nullptr) {
                Platform::Log::Error("Worn item {0} has no DREquip row; its skill is skipped.", item->EquipId);
                continue;
            }
            const int32_t skill = EquipSkillOf(*row, role->Career);
            if (skill <= 0) continue;
            // Items outside a suit grant their skill directly. Suit pieces are only counted here;
            // the skill of the first piece found becomes the start of the suit's chain.
            if (row->Suit <= 0) {
                granted.insert({skill, item->SkillLevel()});
            } else if (auto it = suits.find(row->Suit); it == suits.end()) {
                suits.insert({row->Suit, SuitEntry{1, skill}});
            } else {
                ++it->second.Count;
            }
        }
    }
    for (const auto& [suit, entry] : suits) {
        int32_t skill = entry.SkillId;
        while (skill > 0) {
            const DRSkill* row = tables.DRSkillTable().GetOrDefault(skill);
            if (row == nullptr) {
                Platform::Log::Error("Suit {0}: skill {1} has no DRSkill row; the chain stops there.", suit, skill);
                break;
            }
            // The chain runs from the suit's skill through PreSkills and ends at the first need
            // that is not met. With 3 pieces and needs of 2 and then 4, only the first skill is
            // granted; a reduction of 1 lowers the second need to 3, so both are.
            if (entry.Count < row->UnlockSkillNeed - EquipSkillData::SuitNeedNumberReduce()) break;
            granted.insert({skill, 1});
            skill = row->PreSkills;
        }
    }
    if (role->EnchantingData) {
        for (const auto& [type, slot] : role->EnchantingData->EnchantingDatas) {
            // An enchantment counts here only when its item is not worn, since a worn item has
            // already been handled in the loop above.
            if (!slot || std::find(wornIds.begin(), wornIds.end(), slot->EquipId) != wornIds.end()) continue;
            const DREquip* row = tables.DREquipTable().GetOrDefault(slot->EquipId);
            if (row == nullptr) {
                Platform::Log::Error("Enchanted item {0} has no DREquip row; its skill is skipped.", slot->EquipId);
                continue;
            }
            const int32_t skill = EquipSkillOf(*row, role->Career);
            // Slot levels start at 0 while skill levels start at 1, so a slot at level 0 grants
            // level 1.
            if (skill > 0) granted.insert({skill, slot->Level + 1});
        }
    }
    // Published before any of these handles is created, so a handle that reads the table while
    // starting finds all grants and not just the earlier ones.
    EquipSkillData::Data = granted;
    for (const auto& [skill, level] : granted) CreateSkillHandle(skill, level);

    // 5. Pet.
    if (role->PetData) {
        if (auto it = role->PetData->Pets.find(role->PetData->EquipPetId);
            it != role->PetData->Pets.end() && it->second) {
            const DRPet* pet = tables.DRPetTable().GetOrDefault(it->second->PetId);
            if (pet == nullptr) {
                Platform::Log::Error("Pet {0} has no DRPet row; its skill is skipped.", it->second->PetId);
            } else {
                CreateSkillHandle(pet->SkillId, it->second->PetQuality);
            }
        }
    }

    // 6. Amplify.
    if (role->AmplifySkill > 0) CreateSkillHandle(role->AmplifySkill, 1);
}

void RoleCareerBase::Clear() {
    // Unsubscribing comes first, so an event sent while buffs and handles shut down cannot reach a
    // half-cleared controller. The view is dropped only after the handles, which may still need it
    // in their Clear.
    Subscribe(false);
    if (m_BuffHandles) m_BuffHandles->Clear();
    for (auto& [id, handle] : m_SkillHandles) {
        if (handle) handle->Clear();
    }
    m_SkillHandles.clear();
    m_BuffHandles.reset();
    m_View = nullptr;
    m_Hits.fill(nullptr);
    m_TargetEnemy = nullptr;
    m_Life.reset();
    // Update and the event handlers test this flag; a skill that causes a Clear during its own
    // update stops the frame there.
    m_IsEnable = false;
    BasicAttackAdd = 1.0f;
}

// ---- skill table ----

SkillHandleBase* RoleCareerBase::CreateSkillHandle(int skillId, int level) {
    SkillHandleBase* existing = nullptr;
    // At most one handle per skill id. The level passed in is ignored for an existing handle;
    // level changes go through OnSkillLevelChange.
    if (TryGetSkillHandle(skillId, existing)) return existing;
    const DRSkill* row = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(skillId);
    if (row == nullptr) {
        // The other sources still get their handles.
        Platform::Log::Error("Skill {0} has no DRSkill row: no skill handle for it.", skillId);
        return nullptr;
    }
    // A skill without a handle class, or with one that is not registered, is skipped without a log
    // entry; callers get null.
    if (row->SkillHandle.empty()) return nullptr;
    // The column holds the full class name; a bare class name is qualified once.
    const std::string name =
        row->SkillHandle.rfind("GameLogic.", 0) == 0 ? row->SkillHandle : "GameLogic." + row->SkillHandle;
    if (ClassRegistry::Instance().Find(name) == nullptr) return nullptr;
    std::unique_ptr<SkillHandleBase> handle = ClassRegistry::Instance().Create<SkillHandleBase>(name);
    if (!handle) return nullptr;
    try {
        handle->InitSkill(m_View == nullptr ? nullptr : m_View->ViewLogic(), skillId, level);
    } catch (const std::exception& e) {
        // A bad row fails only its own handle; the other sources keep theirs.
        Platform::Log::Error("Skill {0}: its handle {1} failed to start ({2}); the skill is left out.", skillId,
                             name, e.what());
        try {
            // Gives the handle a chance to undo whatever it set up before failing. A second
            // exception is swallowed, as the handle is dropped either way.
            handle->Clear();
        } catch (const std::exception&) {
        }
        return nullptr;
    }
    SkillHandleBase* result = handle.get();
    // The handle enters the table only after a successful start, so while its own InitSkill runs a
    // lookup by its id finds nothing. The raw pointer stays valid when the table grows, because
    // the table moves the owners and not the handles.
    m_SkillHandles.emplace_back(skillId, std::move(handle));
    return result;
}

std::unique_ptr<SkillHandleBase> RoleCareerBase::RemoveSkillHande(int skillId) {
    auto it = std::find_if(m_SkillHandles.begin(), m_SkillHandles.end(),
                           [skillId](const auto& entry) { return entry.first == skillId; });
    if (it == m_SkillHandles.end()) return nullptr;
    // Taken out of the table before its Clear runs, so code reached from there no longer finds it.
    // Ownership passes to the caller; dropping the result destroys the handle.
    std::unique_ptr<SkillHandleBase> handle = std::move(it->second);
    m_SkillHandles.erase(it);
    if (handle) handle->Clear();
    return handle;
}

bool RoleCareerBase::TryGetSkillHandle(int skillId, SkillHandleBase*& handle) const {
    for (const auto& [id, entry] : m_SkillHandles) {
        if (id == skillId) {
            handle = entry.get();
            return true;
        }
    }
    // The out pointer is reset on a miss, so a caller's old value never survives. A hit can still
    // carry an empty entry, which is why callers also test for null.
    handle = nullptr;
    return false;
}

void RoleCareerBase::OnSkillChange(bool isStudy, int skillId, int level) {
    if (skillId <= 0 || !m_IsEnable) return;
    if (isStudy) {
        CreateSkillHandle(skillId, level);
    } else {
        RemoveSkillHande(skillId);
    }
    const DRSkill* row = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(skillId);
    // Only skills of type 0 trigger a relist; the bar is left alone for other types.
    if (row != nullptr && row->SkillType == 0 && RelistSkillBar) RelistSkillBar(*this);
}

void RoleCareerBase::OnSkillLevelChange(int skillId, int level) {
    SkillHandleBase* handle = nullptr;
    // A level change for a skill without a handle is ignored; it does not create one.
    if (TryGetSkillHandle(skillId, handle) && handle != nullptr) handle->UpdateSkillLevel(level);
}

// ---- property refresh ----

void RoleCareerBase::OnPropertyChange() {
    if (!m_IsEnable) return;
    const bool inBattle = InBattle();
    // A handle may add or remove handles while refreshing: walk a snapshot of the ids.
    std::vector<int> ids;
    ids.reserve(m_SkillHandles.size());
    for (const auto& [id, handle] : m_SkillHandles) ids.push_back(id);
    for (int id : ids) {
        SkillHandleBase* handle = nullptr;
        // Looked up again by id, since a handle refreshed earlier in this loop may have removed
        // this one.
        if (!TryGetSkillHandle(id, handle) || handle == nullptr) continue;
        // Outside a battle, skills of type 0 are skipped; the other types refresh in both cases.
        if (inBattle || (handle->Skill != nullptr && handle->Skill->SkillType != 0)) handle->UpdateSkillEffect(0);
    }
    if (!inBattle) return;
    if (m_BuffHandles) m_BuffHandles->RefreshAllBuffProperty();
    // Comes last because it reads the totals that handles and buffs have just had the chance to
    // change.
    RefreshProperty();
}

void RoleCareerBase::RefreshProperty() {
    // A change of the maximum moves current health by the same amount: 80 of 100 with a new
    // maximum of 150 becomes 130 of 150. The maximum is stored first so that the ratio sent by
    // SetRoleHealth uses the new one.
    const float oldMaxHealth = RoleMaxHealth;
    RoleMaxHealth = Property(PropertyType::Health);
    SetRoleHealth(m_RoleCurrentHealth + Platform::LargeNumber(RoleMaxHealth - oldMaxHealth));
    const int oldMaxEnergy = MaxEnergy;
    MaxEnergy = static_cast<int>(Energy + Property(PropertyType::EnergyMaxAdd));
    // Energy follows its maximum in the same way; the maximum itself is cut to a whole number.
    SetLeftEnergy(m_LeftEnergy + static_cast<float>(MaxEnergy - oldMaxEnergy));
    m_EnergyRecover = static_cast<int>(Property(PropertyType::EnergyRecover));
    MoveSpeedMulti = std::min(Property(PropertyType::MoveSpeed), 200.0f);
    const DRCareer* row = m_View == nullptr ? nullptr : m_View->CareerConfig();
    const float attackSpeed = Property(PropertyType::AttackSpeed) * 0.01f;
    if (row == nullptr) {
        Platform::Log::Error("The career controller has no career row: the role does not attack.");
        m_AttackCD = std::numeric_limits<float>::infinity();
    } else if (attackSpeed <= 0.0f) {
        // No attack speed: the interval never runs out.
        m_AttackCD = std::numeric_limits<float>::infinity();
    } else {
        // Attack speed is a percentage: 150 becomes 1.5, so an AttackCd of 1.2 gives an interval
        // of 0.8.
        m_AttackCD = row->AttackCd / attackSpeed;
    }
}

void RoleCareerBase::RefreshAllBuffProperty() {
    if (!InBattle() || !m_IsEnable) return;
    // The temporary values are emptied before the buffs refresh, so what a removed buff left there
    // does not linger. Skill handles are not refreshed on this path, unlike in OnPropertyChange.
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->BattleTempProperty.clear();
    if (m_BuffHandles) m_BuffHandles->RefreshAllBuffProperty();
    RefreshProperty();
}

// ---- per frame ----

void RoleCareerBase::Update(float deltaTime) {
    if (!InBattle() || !m_IsEnable) return;
    // Runs first so that the attack check further down works with a target picked or confirmed in
    // this frame.
    CheckEnemy();
    m_RebirthInvincibleTime -= deltaTime;

    if (m_HealthRecoverTime > 0.0f) {
        m_HealthRecoverTime -= deltaTime;
        if (m_HealthRecoverTime <= 0.0f && !IsFullHealth()) {
            // Re-armed before the recovery, because DoHealthRecover sets the timer to 0 when it
            // hits the cap; the other order would overwrite that stop. At full health the timer is
            // not re-armed and stays off until DoDamage starts it again.
            m_HealthRecoverTime = 1.0f;
            DoHealthRecover(Platform::LargeNumber(Property(PropertyType::HealthRecover)), false, false);
        }
    }
    if (m_EnergyRecoverTime > 0.0f) {
        m_EnergyRecoverTime -= deltaTime;
        if (m_EnergyRecoverTime <= 0.0f && m_LeftEnergy < static_cast<float>(MaxEnergy)) {
            // Same order as for health: DoEnergyRecover may stop the timer that is set here.
            m_EnergyRecoverTime = 1.0f;
            DoEnergyRecover(m_EnergyRecover, false, false);
        }
    }

    // Moved out while walked: an update reached from inside a skill's update gets a list of its own.
    std::vector<int> ids = std::move(m_UpdateIds);
    ids.clear();
    for (const auto& [id, handle] : m_SkillHandles) ids.push_back(id);
    for (int id : ids) {
        SkillHandleBase* handle = nullptr;
        // A skill may remove others while it updates, so each id is resolved just before use.
        // Skills added during the walk wait for the next frame.
        if (TryGetSkillHandle(id, handle) && handle != nullptr) handle->SkillUpdate(deltaTime);
        if (!m_IsEnable) break;
    }
    // Handed back so that its memory is reused in the next frame.
    m_UpdateIds = std::move(ids);
    if (!m_IsEnable) return;

    if (m_BuffHandles) m_BuffHandles->Update(deltaTime);

    if (PickUpDrop && m_View != nullptr) {
        // Room for one collider, so at most one drop is picked up per frame.
        std::array<Platform::Collider2D*, 1> drop{};
        if (Platform::PhysicsWorld::Instance().OverlapCircle(m_View->ShootPosition(), 1.5f,
                                                            std::span<Platform::Collider2D*>(drop.data(), 1),
                                                            Constant::Layer::DropItemLayerMask) > 0) {
            PickUpDrop(drop[0], *this);
        }
    }

    if (m_CDLeftTime > 0.0f) m_CDLeftTime -= deltaTime;
    // The range is tested again because CheckEnemy may choose an enemy that is in search distance
    // but still out of reach.
    if (CanCast && m_CDLeftTime <= 0.0f && m_TargetEnemy != nullptr && m_View != nullptr &&
        SqrDistance(PositionOf(m_TargetEnemy), m_View->CrosshairPosition()) < m_AttackRangeSqr) {
        StartAttack();
    }
    // The hit is handled before the end, so a long frame in which both timers run out still lands
    // the hit first.
    if (m_DoAttackTime > 0.0f) {
        m_DoAttackTime -= deltaTime;
        if (m_DoAttackTime <= 0.0f) DelayDoAttack();
    }
    if (m_EndAttackTime > 0.0f) {
        m_EndAttackTime -= deltaTime;
        if (m_EndAttackTime <= 0.0f) DelayEndAttack();
    }
}

void RoleCareerBase::CheckEnemy() {
    if (m_View == nullptr) return;
    const Platform::Vector2 crosshair = m_View->CrosshairPosition();
    // A living target within reach is kept even if another enemy comes closer, which stops the aim
    // from jumping between enemies.
    if (m_TargetEnemy != nullptr && !m_TargetEnemy->IsDead() &&
        SqrDistance(PositionOf(m_TargetEnemy), crosshair) <= m_AttackRangeSqr) {
        return;
    }
    m_TargetEnemy = nullptr;
    const Platform::Vector2 position = m_View->ViewPosition();
    const int count = QueryDamages({position.X, position.Y + 1.0f}, 10.0f, Constant::Layer::EnemyLayerMask, Hits());
    // Squared, so it stands for 100 units, well above the search radius of 10. The nearest enemy
    // is measured from the view position, while reach is measured from the crosshair.
    float best = 10000.0f;
    for (int i = 0; i < count; ++i) {
        IDamage* candidate = m_Hits[static_cast<size_t>(i)];
        if (candidate == nullptr) continue;
        const float distance = SqrDistance(PositionOf(candidate), position);
        if (distance < best) {
            best = distance;
            m_TargetEnemy = candidate;
        }
    }
}

// ---- attack ----

void RoleCareerBase::StartAttack() {
    // The interval starts with the attack, not after it, so the animation time is part of it.
    m_CDLeftTime = m_AttackCD;
    const float t = m_View == nullptr ? 0.0f : m_View->PlayAttackAnim(m_AttackCD);
    if (m_View != nullptr) m_View->SetAngry(true);
    IsAttacking = true;
    // The hit lands at 60 percent of the animation: a length of 0.5 hits after 0.3 and ends after
    // 0.5.
    m_DoAttackTime = t * 0.6f;
    m_EndAttackTime = t;
    Platform::EventBus::Instance().Send(Event::OnBasicAttackEventId);
}

void RoleCareerBase::DelayEndAttack() {
    IsAttacking = false;
    if (m_View == nullptr) return;
    m_View->SetAngry(false);
    m_View->PlayIdle();
}

Platform::Vector2 RoleCareerBase::Fan(Platform::Vector2 aim, int slot) const {
    // Slots count from 0 and the middle one from 1, hence the added 1. With an angle of 10, three
    // bullets fly at -10, 0 and 10 degrees; four fly at -10, 0, 10 and 20. Positive angles turn
    // counterclockwise.
    const float degrees = (static_cast<float>(slot) + 1.0f - m_CenterNumber) * m_BulletAngle;
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {aim.X * c - aim.Y * s, aim.X * s + aim.Y * c};
}

void RoleCareerBase::DirectHit(IDamage* target, const Platform::LargeNumber& attack, PropertyType damageType,
                               float extraFactor) {
    if (target == nullptr || m_View == nullptr) return;
    DamageData* data = DamageData::Create(attack, m_View->ViewDamage(), target, false, {0.0f, 0.0f}, BasicAttackSkillId);
    if (data == nullptr) return;
    data->GetDamageType(PropertyType::MeleeDamage, m_View->ViewDamage(), target);
    data->GetDamageType(damageType, m_View->ViewDamage(), target);
    // Scales the result after both the melee and the element step, so the factor applies to the
    // whole hit.
    if (extraFactor != 1.0f) data->Damage *= Platform::LargeNumber(extraFactor);
    target->DoDamage(data);
}

// ---- health and energy ----

void RoleCareerBase::SetRoleHealth(const Platform::LargeNumber& value) {
    // An unchanged value sends no event. The value is stored as given, without a limit, so callers
    // cap it where needed; the ratio is 0 while there is no maximum, which avoids a division by
    // zero.
    if (value == m_RoleCurrentHealth) return;
    m_RoleCurrentHealth = value;
    const float ratio = RoleMaxHealth > 0.0f ? (value / Platform::LargeNumber(RoleMaxHealth)).ToFloat() : 0.0f;
    Platform::EventBus::Instance().Send(Event::RoleHealthChangeEventId, ratio);
}

void RoleCareerBase::SetLeftEnergy(float value) {
    if (value == m_LeftEnergy) return;
    m_LeftEnergy = value;
    const float ratio = MaxEnergy > 0 ? value / static_cast<float>(MaxEnergy) : 0.0f;
    Platform::EventBus::Instance().Send(Event::RoleEnergyChangeEventId, ratio);
}

bool RoleCareerBase::IsFullHealth() { return m_RoleCurrentHealth >= Platform::LargeNumber(RoleMaxHealth); }

void RoleCareerBase::DoHealthRecover(const Platform::LargeNumber& recover, bool isBall, bool isLeveUp) {
    Platform::LargeNumber amount = recover;
    if (isBall) {
        // Replaces the amount passed in: a maximum of 200, a ball share of 0.1 and a bonus of 50
        // give 200 * 0.1 * 1.5 = 30. A level-up then overrides this with the full maximum.
        amount = Platform::LargeNumber(RoleMaxHealth * HealthBallRecover *
                                       (1.0f + Property(PropertyType::HealthBallRecover) * 0.01f));
    }
    if (isLeveUp) amount = Platform::LargeNumber(RoleMaxHealth);
    if (amount.IsZero() || IsFullHealth()) return;
    Platform::LargeNumber health = m_RoleCurrentHealth + amount;
    if (health > Platform::LargeNumber(RoleMaxHealth)) {
        health = Platform::LargeNumber(RoleMaxHealth);
        m_HealthRecoverTime = 0.0f;
    }
    SetRoleHealth(health);
    if (m_View != nullptr) m_View->ShowRecoverVFX();
}

void RoleCareerBase::DoEnergyRecover(int recover, bool pickUp, bool isLevelUp) {
    int amount = recover;
    // Cut to a whole number: a maximum of 55 with a share of 0.1 recovers 5.
    if (pickUp) amount = static_cast<int>(static_cast<float>(MaxEnergy) * EnergyBallRecover);
    if (isLevelUp) amount = MaxEnergy;
    if (amount == 0 || m_LeftEnergy >= static_cast<float>(MaxEnergy)) return;
    float energy = m_LeftEnergy + static_cast<float>(amount);
    // Reports the amount before the cap: at 95 of 100, a recovery of 10 sends 10 although only 5
    // are added.
    Platform::EventBus::Instance().Send(Event::OnRecoverEnergyEventId, static_cast<float>(amount));
    if (energy > static_cast<float>(MaxEnergy)) {
        energy = static_cast<float>(MaxEnergy);
        m_EnergyRecoverTime = 0.0f;
    }
    // Energy never falls below zero.
    SetLeftEnergy(std::max(energy, 0.0f));
}

void RoleCareerBase::CostEnergy(float cost) {
    if (cost == 0.0f) return;
    Platform::EventBus& bus = Platform::EventBus::Instance();
    // A negative cost gives energy back and is reported as recovery. A positive cost is reported
    // in full, so a cost of 20 with 5 left sends 20.
    if (cost > 0.0f) {
        if (m_LeftEnergy <= 0.0f) return;
        bus.Send(Event::OnCostEnergyEventId, cost);
    } else if (m_LeftEnergy < static_cast<float>(MaxEnergy)) {
        bus.Send(Event::OnRecoverEnergyEventId, -cost);
    }
    // A cost larger than what is left empties the energy instead of driving it below zero.
    float energy = std::max(m_LeftEnergy - cost, 0.0f);
    // Started only when idle, so frequent casting does not keep pushing back the next recovery.
    if (cost > 0.0f && m_EnergyRecoverTime <= 0.0f) m_EnergyRecoverTime = 1.0f;
    if (energy > static_cast<float>(MaxEnergy)) {
        energy = static_cast<float>(MaxEnergy);
        m_EnergyRecoverTime = 0.0f;
    }
    SetLeftEnergy(energy);
}

// True means the role took the hit and lives; false covers both an ignored hit and a deadly one.
// force gets past the protection after a rebirth, but not past death or a finished game.
bool RoleCareerBase::DoDamage(const Platform::LargeNumber& damage, bool force) {
    if (IsDead || (InBattle() && IGame::Instance->IsGameOver())) return false;
    if (!force && m_RebirthInvincibleTime > 0.0f) return false;
    SetRoleHealth(m_RoleCurrentHealth - damage);
    if (m_RoleCurrentHealth <= Platform::LargeNumber::Zero()) {
        DoDead();
        return false;
    }
    // A running timer is left alone, so steady damage does not delay recovery.
    if (m_HealthRecoverTime <= 0.0f && damage > Platform::LargeNumber::Zero()) m_HealthRecoverTime = 1.0f;
    return true;
}

void RoleCareerBase::DoDead() {
    IsDead = true;
    IsAttacking = false;
    m_CDLeftTime = -1.0f;
    // Zeroed timers never fire in Update, so a swing in progress at death neither hits nor ends
    // later.
    m_DoAttackTime = 0.0f;
    m_EndAttackTime = 0.0f;
    if (m_View != nullptr) m_View->PlayerDead();
    if (m_BuffHandles) m_BuffHandles->Clear();
    IGame* game = IGame::Instance;
    if (game == nullptr) return;
    // Only a classical game whose config allows rebirth leaves the outcome to listeners of the
    // event; otherwise the game is lost here.
    if (game->Mode() == GameMode::Classical && game->Config() != nullptr && game->Config()->Rebirth) {
        Platform::EventBus::Instance().Send(Event::OnPlayerDeadEventId);
    } else {
        game->GameOver(false);
    }
}

void RoleCareerBase::Rebirth() {
    IsDead = false;
    SetRoleHealth(Platform::LargeNumber(RoleMaxHealth));
    SetLeftEnergy(static_cast<float>(MaxEnergy));
    // Both timers are off because health and energy have just been filled.
    m_HealthRecoverTime = -1.0f;
    m_EnergyRecoverTime = -1.0f;
    // Update counts this down; while it is above zero, DoDamage ignores hits that are not forced.
    m_RebirthInvincibleTime = 2.0f;
    if (m_View != nullptr) m_View->ShowChildEffect("Anim_Role_Rebirth", {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 1.0f);
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->RefreshProperty();
}

// ---- buffs ----

BuffHandleBase* RoleCareerBase::AddBuff(int id, BuffType buffType, const BuffValues* datas, float duration,
                                        int maxfloor, SkillHandleBase* skill, const std::string& icon) {
    if (!InBattle() || !m_BuffHandles || m_View == nullptr) return nullptr;
    if (buffType == BuffType::LowMoveSpeed) {
        const std::array<BuffType, 1> immune{BuffType::ImmuneLowMove};
        // Checked before the lookup below, so an immune role also refuses further floors of a slow
        // it already carries.
        if (m_BuffHandles->HasBuff(immune)) return nullptr;
    }
    if (BuffHandleBase* existing = m_BuffHandles->GetBuff(id)) {
        // A re-grant stacks floors and time only; its values, duration, skill and icon stay.
        existing->AddBuff(maxfloor);
        return existing;
    }
    BuffHandleBase* buff =
        m_BuffHandles->AddBuffState(m_View->ViewDamage(), id, buffType, datas, duration, maxfloor, skill);
    // Reached only for a newly created buff, so stacking does not add a second icon.
    if (buff != nullptr && !icon.empty() && ShowBuffIcon) ShowBuffIcon(buff, icon);
    return buff;
}

bool RoleCareerBase::GetBuffState(std::span<const BuffType> types) const {
    return m_BuffHandles && m_BuffHandles->HasBuff(types);
}

bool RoleCareerBase::TryGetBuff(int id, BuffHandleBase*& buff) const {
    // Reset first, so the caller gets null even when there is no buff table.
    buff = nullptr;
    return m_BuffHandles && m_BuffHandles->TryGetBuff(id, buff);
}

void RoleCareerBase::RemoveBuffWithId(int id, bool forceremove) {
    // Not forced, the role's values are aggregated again at once without the buff.
    if (m_BuffHandles) m_BuffHandles->RemoveBuff(id, forceremove);
}

void RoleCareerBase::RemoveAllTypeBuff(BuffType type) {
    if (!m_BuffHandles) return;
    m_BuffHandles->RemoveBuffByType(type);
    // The totals are rebuilt after the removal, so the role's values no longer include the removed
    // buffs.
    RefreshAllBuffProperty();
}

}  // namespace GameLogic
