/*
 * Runs an enemy's life from show to hide, with the charging, shooting and slime variants and the
 * blinking marker that spawns enemies. OnShow works out the stats from the enemy row and the
 * level, then sets up skills and clips; FinishLoading opens the gate for OnUpdate, which picks a
 * target, moves, and starts attacks whose hit and end run on countdowns. Hits arrive through
 * DoDamage and may lead to Dead, which sends the events and rolls the drops. OnHide must undo
 * whatever a show has set, because the same object is shown again.
 */
#include "src/battle/enemy/EnemyEntity.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletData.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/enemy/EnemySkills.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/TowerGame.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"
#include "src/ui/overlay/UINormalForm.h"

namespace GameLogic {

namespace {
// Each name is also part of a clip's asset name, by way of ToText.
constexpr std::array<EnemyAnimType, 4> ClipTypes = {EnemyAnimType::Idle, EnemyAnimType::Walk, EnemyAnimType::Attack,
                                                    EnemyAnimType::Die};

// A null transform counts as the origin.
Platform::Vector2 Planar(const Platform::Transform* transform) {
    if (transform == nullptr) return {};
    Platform::Vector3 p = transform->Position();
    return {p.X, p.Y};
}

// Without a hook the factor is 1, so drop amounts follow the table alone.
float CurveValue() { return EnemyEntity::RandomCurveValue ? EnemyEntity::RandomCurveValue() : 1.0f; }

void ShowDrop(DropType type, int64_t count, int id, EquipQuality quality, Platform::Vector3 position) {
    // The drop is passed as not yet in the backpack, so its own pickup credits it. The show is not
    // awaited: DoDrop goes on while it runs.
    Platform::Forget(DropData::Create(type, count, id, quality, position, false), "EnemyEntity.DoDrop");
}
}  // namespace

// ---- life cycle ----

void EnemyEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    m_Rigid = Object().GetComponent<Platform::PhysicsBody>();
    m_Colliders = Object().GetComponentsInChildren<Platform::ColliderComponent>(true);
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
    // May be null for a template without such a child; Crosshair then falls back to the enemy's
    // own transform.
    m_CrosshairPoint = CachedTransform().FindDeep("CrosshairPoint");
}

EnemyEntity::EnemyEntity() = default;

// Covers an enemy destroyed without a hide, so its skills still get their Clear.
EnemyEntity::~EnemyEntity() { ClearSkills(); }

void EnemyEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    m_Data = dynamic_cast<EnemyData*>(userData);
    m_IsDead = false;
    IGame* game = IGame::Instance;
    // Outside a battle (the scene change shows every enemy once to fill the pool, with a plain
    // record) and for ordinary enemies in the boss state, the show ends at once.
    if (game == nullptr || (game->InBossState() && dynamic_cast<IBossEnemy*>(this) == nullptr)) {
        HideSelf();
        return;
    }
    if (m_Data == nullptr || m_Data->Config() == nullptr) {
        Platform::Log::Error("{0}: the record is not a filled EnemyData.", Object().Name());
        HideSelf();
        return;
    }
    m_IsElite = m_Data->IsElite();
    m_DoAttackTime = 0.0f;
    m_EndAttackTime = 0.0f;
    m_DeadTime = 0.0f;
    m_CanMoveFlag = true;
    // OnHide empties the property table, so base values have to be entered again at each show.
    m_PropertyDatas[PropertyType::CriticalDamage] = 100.0f;
    m_CompleteInit = false;
    m_IsAttacking = false;
    m_IsCharge = false;
    // Must agree with the rotation the enemy is shown with, since FaceTo turns it only when this
    // flag changes. Identity, as the spawn marker passes, means facing right.
    m_FaceRight = true;
    // A negative cooldown lets the first attack start as soon as a target is in range.
    m_AttackCD = -1.0f;
    m_PlayerTarget = game->Player();
    // An ordinary enemy of the tower goes for the altar first; its own search decides from then on.
    if (game->Mode() == GameMode::Tower && dynamic_cast<IBossEnemy*>(this) == nullptr) {
        if (auto* tower = dynamic_cast<TowerGame*>(game); tower != nullptr && tower->Altar() != nullptr)
            m_PlayerTarget = tower->Altar();
    }

    const DREnemy& row = *m_Data->Config();
    const DRBattleLevel* level = game->Config();
    int gameLevel = game->GameLevel();
    double levelId = level ? static_cast<double>(level->Id) : 1.0;
    double healthPower = level ? static_cast<double>(level->EnemyHealthMultiply) : 1.0;
    // Base health times the level id raised to the level's power: 100 at level id 4 with a power
    // of 1.5 gives 100 * 8 = 800, and 2400 for an elite.
    m_MaxHealth = Platform::LargeNumber(static_cast<double>(row.BaseHealth)) * Platform::LargeNumber::Pow(levelId, healthPower);
    m_Health = m_MaxHealth;
    float attack = row.BaseAttack * static_cast<float>(gameLevel);
    // The level's multiplier joins in from game level 25: base 10 gives 240 at level 24, and 10 *
    // 25 * 1.2 = 300 at level 25 with a multiplier of 1.2.
    if (gameLevel > 24 && level) attack *= level->EnemyAttackMultiply;
    m_PropertyDatas[PropertyType::Attack] = attack;
    m_EXP = game->GameExpAdd() * static_cast<float>(row.ExpAdd);
    // Stored squared, because OnUpdate measures squared distances: a Range of 3 becomes 9. The
    // physics queries take the plain Range instead.
    m_AttackRange = row.Range * row.Range;
    if (m_IsElite) {
        // Both values grow together, so an elite still starts with a health ratio of 1.
        m_Health *= 3.0;
        m_MaxHealth *= 3.0;
        m_EXP *= 2.5f;
    }
    // The factor is only defined above level 179; below it a quality-6 dungeon has none.
    if (level && level->DungeonQuality == 6 && gameLevel > 179)
        m_DamageReduce = 1.0 / Platform::LargeNumber::Pow(static_cast<double>(gameLevel - 179), 1.55);
    // Comes after the stats and before the clips: loading ends in FinishLoading, which announces
    // the enemy, and by then its stats and skills must be in place.
    InitSkill();
    LoadAnimAssets();
}

void EnemyEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    if (m_Data != nullptr) {
        const DREnemy* row = m_Data->Config();
        // Health is exactly 0 only after a kill, since Dead sets it so; an enemy removed in
        // another way leaves no blood. The row belongs to the record, so this has to run before
        // the release.
        if (!isShutdown && m_IsDead && m_Health <= Platform::LargeNumber(0.0) && row && row->NumberOne == 1) {
            auto* blood = DelayHideEntityData::Create(Position2D(), 1.0f, Platform::Quaternion::Identity(),
                                                      "Anim_BloodOnGround");
            Platform::Forget(EntityExtension::ShowVFXEntityAsync<DelayHideEntity>(Platform::EntityManager::Instance(),
                                                                                   BloodEffectEntityId, blood),
                             "EnemyEntity.Blood");
        }
        Platform::ReferencePool::Release(m_Data);
        m_Data = nullptr;
    }
    // The record is already gone at this point, so a skill's Clear must not rely on the enemy's
    // data.
    ClearSkills();
    m_PlayerTarget = nullptr;
    // Without this reset the next show's request for Idle could look like the clip already playing
    // and be skipped.
    m_AnimType = EnemyAnimType::None;
    m_BuffHandles.Clear();
    // The list holds one name for each successful load, so each load is matched by one unload.
    for (const std::string& name : m_LoadedClipNames) Platform::Assets::Unload(name);
    m_LoadedClipNames.clear();
    m_ClipDatas.clear();
    m_PropertyDatas.clear();
    m_BuffProperty.clear();
    BasicAttackSkillId = 0;
    m_Health = 0.0;
    m_MaxHealth = 0.0;
    // OnShow sets the factor only under its dungeon condition, so a leftover value would weaken
    // hits in the next life.
    m_DamageReduce = 0.0;
    m_CompleteInit = false;
}

void EnemyEntity::HideSelf() {
    // Several paths may ask for the hide in the same life; the check lets the later ones pass
    // without effect.
    if (IsShown()) Platform::EntityManager::Instance().HideEntity(Id());
}

// ---- clips ----

Platform::AnimationClipPtr EnemyEntity::LoadClip(const std::string& name) {
    // An AssetName of Wolf and the name Walk give Anim_Wolf_Walk.
    std::string asset = Platform::Format("Anim_{0}_{1}", m_Data->Config()->AssetName, name);
    Platform::AnimationClipPtr clip = Platform::Assets::LoadClip(asset);
    if (clip) {
        m_LoadedClipNames.push_back(asset);
    } else {
        Platform::Log::Warning("Enemy {0}: clip '{1}' is missing.", m_Data->Id(), asset);
    }
    return clip;
}

void EnemyEntity::LoadAnimAssets() {
    // The enemy cannot be hit until FinishLoading turns the colliders on again.
    SetCollidersEnabled(false);
    for (EnemyAnimType type : ClipTypes) {
        // A missing clip gets no entry. PlayAnim and ClipLength read that as absent, so the map
        // never holds a null clip.
        if (Platform::AnimationClipPtr clip = LoadClip(ToText(type))) m_ClipDatas[type] = clip;
    }
    FinishLoading();
}

void EnemyEntity::FinishLoading() {
    SetCollidersEnabled(true);
    PlayAnim(EnemyAnimType::Idle);
    // OnUpdate does nothing before this flag is set. It precedes the event, so listeners meet an
    // enemy that is ready.
    m_CompleteInit = true;
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyStateChangeEventId, this, false);
}

void EnemyEntity::InitSkill() {
    if (m_Data == nullptr) return;
    // Rows whose class is unknown are told once per row, not at every show of every elite.
    static std::set<int> s_UnknownRows;
    // Built back to front, while OnUpdate and ClearSkills also walk m_Skills from its end, so the
    // skills run in the order of the record's rows.
    for (auto it = m_Data->Skills().rbegin(); it != m_Data->Skills().rend(); ++it) {
        const DREnemySkill* row = *it;
        if (row == nullptr || row->Handle.empty()) continue;
        if (ClassRegistry::Instance().Find(row->Handle) == nullptr) {
            // insert reports true only for an id not seen before, which limits the message to one
            // per row.
            if (s_UnknownRows.insert(row->Id).second)
                Platform::Log::Error("Enemy skill {0}: no class '{1}'; the effect is left out.", row->Id, row->Handle);
            continue;
        }
        std::unique_ptr<EnemySkillBase> skill = ClassRegistry::Instance().Create<EnemySkillBase>(row->Handle);
        if (!skill) continue;
        skill->InitSkill(this, row);
        m_Skills.push_back(std::move(skill));
    }
}

void EnemyEntity::ClearSkills() {
    for (auto it = m_Skills.rbegin(); it != m_Skills.rend(); ++it) (*it)->Clear();
    m_Skills.clear();
}

void EnemyEntity::PlayAnim(EnemyAnimType animType) {
    // Asked for every frame: the clip playing already needs no look-up (only a clip that exists
    // is ever made the current one).
    if (animType == m_AnimType && animType != EnemyAnimType::None) return;
    // An enemy without a Die clip has no death countdown, so asking for that clip hides it
    // directly. Other missing clips leave the current one playing.
    auto it = m_ClipDatas.find(animType);
    if (animType != m_AnimType && it != m_ClipDatas.end()) {
        m_AnimType = animType;
        // A charging walk plays faster, to match the speed that EnemyMove raises by the same
        // factor.
        float speed = (animType == EnemyAnimType::Walk && m_IsCharge) ? ChargeMultiply : 1.0f;
        if (m_AnimPlayer) m_AnimPlayer->Play(it->second, speed);
        if (animType == EnemyAnimType::Die) DoDead();
    } else if (animType == EnemyAnimType::Die && it == m_ClipDatas.end()) {
        HideSelf();
    }
}

float EnemyEntity::ClipLength(EnemyAnimType type) const {
    auto it = m_ClipDatas.find(type);
    // StartAttack relies on 0 for a missing clip to strike without a countdown.
    return it == m_ClipDatas.end() ? 0.0f : it->second->Length;
}

// The body stays for the length of the clip; OnUpdate counts this down and then hides the enemy.
void EnemyEntity::DoDead() { m_DeadTime = ClipLength(EnemyAnimType::Die); }

// ---- update ----

void EnemyEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // A dead enemy only waits for its clip to end: no skills, buffs or movement.
    if (m_IsDead) {
        if (m_DeadTime > 0.0f) {
            m_DeadTime -= elapseSeconds;
            if (m_DeadTime <= 0.0f) HideSelf();
        }
        return;
    }
    if (!m_CompleteInit || m_Data == nullptr) return;
    // An enemy left over after its battle does nothing until it is hidden.
    if (IGame::Instance == nullptr) return;
    float dt = elapseSeconds;
    CheckEnemy();
    // Both countdowns are served in the same frame, so a long frame that uses up both still lands
    // the hit, after the end of the attack has been handled.
    if (m_EndAttackTime > 0.0f) {
        m_EndAttackTime -= dt;
        if (m_EndAttackTime <= 0.0f) DelayEndAttack();
    }
    if (m_DoAttackTime > 0.0f) {
        m_DoAttackTime -= dt;
        if (m_DoAttackTime <= 0.0f) DelayDoAttack();
    }
    if (!IsShown() || m_IsDead) return;  // the hit may have ended the battle or this life
    // The cooldown stands still during the swing, so it counts from the end of the attack: a 0.8 s
    // clip with an AttackCd of 2 gives a new attack after about 2.8 s.
    if (!m_IsAttacking && m_AttackCD > 0.0f) m_AttackCD -= dt;
    // Indexed: a skill's cast may end this life, and the hide empties the list.
    for (size_t i = m_Skills.size(); i > 0 && IsShown() && !m_IsDead; --i) {
        if (i <= m_Skills.size()) m_Skills[i - 1]->Update(dt);
    }
    if (!IsShown() || m_IsDead) return;
    m_BuffHandles.Update(dt);
    // A buff's update may also have ended this life, so the state is checked again before moving.
    if (!IsShown() || m_IsDead) return;
    IDamage* target = m_PlayerTarget;
    float dis = 0.0f;
    // Squared and taken between the crosshair points, to be compared with the squared
    // m_AttackRange.
    if (target != nullptr) dis = (Planar(target->Crosshair()) - Planar(Crosshair())).SqrMagnitude();
    Platform::Vector2 v = EnemyMove(dis);
    if (m_Rigid) {
        // An enemy that stands (at its target, attacking, held) holds its place; one that walks
        // into those holding slides along them instead of pressing on them. A blocked walker does
        // not become a holder itself: a standing pile far from the avatar (at a spawn point) would
        // then never be pushed apart.
        Platform::RigidBody2D& body = m_Rigid->Body();
        const bool holding = v == Platform::Vector2{};
        if (!holding) v = body.WithoutPushOnHolders(v);
        body.SetHolding(holding);
        Platform::Vector2 velocity = m_Rigid->Velocity();
        // Closes a share of the gap per frame: at 0.02 s the share is 0.4, so going from 0 to 5
        // first gives 2. From 0.05 s on the clamp takes the wanted velocity whole.
        Platform::Vector2 next = velocity + (v - velocity) * std::clamp(dt * 20.0f, 0.0f, 1.0f);
        // Arrived at the wanted velocity (at rest, typically): take it exactly, so that asking for
        // it again leaves the body alone and a standing crowd can sleep.
        if ((next - v).SqrMagnitude() < 1e-6f) next = v;
        m_Rigid->SetVelocity(next);
    }
    // With a positive AttackCd no second attack can start during a swing, because StartAttack sets
    // the cooldown and it does not run down until the swing ends.
    if (target != nullptr && CanAttack(dis)) {
        FaceTo(target);
        StartAttack();
    }
}

void EnemyEntity::CheckEnemy() {
    IGame* game = IGame::Instance;
    // While the live avatar is the only body on the roles' layers the search below can only end
    // on the avatar (found or not), so each enemy of a crowd is spared its query every frame.
    if (game != nullptr) {
        PlayerEntity* player = game->Player();
        if (player != nullptr && player->IsShown() && !player->IsDead() && player->RigidBody() != nullptr &&
            Platform::PhysicsWorld::Instance().SoleBodyOnMask(Constant::Layer::RoleLayerMask) ==
                &player->RigidBody()->Body()) {
            m_PlayerTarget = player;
            return;
        }
    }
    // Searches around the crosshair point with the plain Range as radius, on the roles' layers.
    int count = Platform::PhysicsWorld::Instance().OverlapCircle(Planar(Crosshair()), m_Data->Config()->Range,
                                                                 m_HitColliders, Constant::Layer::RoleLayerMask);
    if (count <= 0) {
        // With nobody in range the enemy heads for the avatar, wherever it is.
        m_PlayerTarget = game ? game->Player() : nullptr;
        return;
    }
    for (int i = 0; i < count; ++i) {
        // Takes the first living target in the order of the query, which need not be the nearest.
        // If none of those found is alive, the earlier target stays.
        IDamage* candidate = BulletEntityBase::DamageOf(m_HitColliders[static_cast<size_t>(i)]);
        if (candidate != nullptr && !candidate->IsDead()) {
            m_PlayerTarget = candidate;
            return;
        }
    }
}

bool EnemyEntity::CanMove() {
    static constexpr std::array<BuffType, 1> Immobile = {BuffType::Immobilize};
    // Two separate holds: the flag, and a buff that immobilises. Either one is enough to stop the
    // enemy.
    return m_CanMoveFlag && !m_BuffHandles.HasBuff(Immobile);
}

Platform::Vector2 EnemyEntity::EnemyMove(float dis) {
    // Returns before touching the clip, so an attack animation is not replaced by Idle or Walk.
    if (m_IsAttacking || !CanMove()) return {};
    IGame* game = IGame::Instance;
    IDamage* target = m_PlayerTarget;
    if (game == nullptr || game->IsGameOver() || target == nullptr || target->IsDead()) {
        PlayAnim(EnemyAnimType::Idle);
        return {};
    }
    Platform::Vector2 v;
    if (dis > m_AttackRange) {
        PlayAnim(EnemyAnimType::Walk);
        // The property is a percentage: a speed of 4 with a MoveSpeed of 25 gives 5, and with -50
        // gives 2.
        float speed = EnemyMoveSpeed() * (1.0f + GetPropertyState(PropertyType::MoveSpeed) * 0.01f);
        if (m_IsCharge) speed *= ChargeMultiply;
        v = (Planar(target->Trans()) - Position2D()) * speed;
        // Caps the speed beyond one unit and slows the enemy within it: at speed 4 a target 3
        // units away gives 4, one 0.5 units away gives 2.
        if (v.SqrMagnitude() > speed * speed) v = v.Normalized() * speed;
    } else {
        // A charge ends on reaching attack range; walking after that is at normal speed.
        m_IsCharge = false;
        PlayAnim(EnemyAnimType::Idle);
    }
    FaceTo(target);
    return v;
}

void EnemyEntity::FaceTo(IDamage* target) {
    if (target == nullptr) return;
    bool right = Planar(target->Crosshair()).X > Planar(Crosshair()).X;
    // Only a change of side turns the enemy. The flag is also what aims the blow in DelayDoAttack.
    if (right == m_FaceRight) return;
    m_FaceRight = right;
    // Half a turn about the vertical axis mirrors the whole object, child points included.
    CachedTransform().SetRotation(right ? Platform::Quaternion::Identity() : Platform::Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

bool EnemyEntity::CanAttack(float dis) {
    IGame* game = IGame::Instance;
    if (game == nullptr || game->IsGameOver()) return false;
    // A target exactly at the edge of the range can be attacked, just as EnemyMove stops walking
    // there.
    return m_AttackRange >= dis && !(m_AttackCD > 0.0f);
}

void EnemyEntity::StartAttack() {
    PlayAnim(EnemyAnimType::Attack);
    int sound = m_Data->Config()->AttackSoundId;
    if (sound > 0) SoundExtension::PlaySound(sound);
    m_IsAttacking = true;
    m_AttackCD = m_Data->Config()->AttackCd;
    float length = ClipLength(EnemyAnimType::Attack);
    // The blow lands at three quarters of the clip: for a 0.8 s clip the hit comes at 0.6 s and
    // the end at 0.8 s.
    m_DoAttackTime = 0.75f * length;
    m_EndAttackTime = length;
    if (length <= 0.0f) {
        // Without an attack clip the countdowns would never run: strike and end at once.
        DelayDoAttack();
        // The strike may have ended this life or the battle, and then there is no attack left to
        // end.
        if (IsShown() && !m_IsDead) DelayEndAttack();
    }
}

void EnemyEntity::DelayDoAttack() {
    if (m_Data == nullptr) return;
    // The blow is centred one unit ahead and one unit up: at (5, 2) facing left that is (4, 3).
    // Elites strike critically each time.
    StrikeAround(Position2D() + Platform::Vector2(m_FaceRight ? 1.0f : -1.0f, 0.0f) + Platform::Vector2(0.0f, 1.0f),
                 m_IsElite);
}

void EnemyEntity::StrikeAround(Platform::Vector2 center, bool isCrit) {
    // Attack is read at the moment of the blow, so buffs gained or lost during the swing count.
    StrikeAround(center, isCrit, Platform::LargeNumber(static_cast<double>(GetPropertyState(PropertyType::Attack))));
}

void EnemyEntity::StrikeAround(Platform::Vector2 center, bool isCrit, const Platform::LargeNumber& attack) {
    int count = Platform::PhysicsWorld::Instance().OverlapCircle(center, m_Data->Config()->Range, m_HitColliders,
                                                                 Constant::Layer::RoleLayerMask);
    // The buffer is reused by any query a hit sets off, so the targets are taken first.
    std::array<IDamage*, HitBufferSize> targets{};
    // Colliders that lead to no damage target are left out, so found can be smaller than count.
    size_t found = 0;
    for (int i = 0; i < count; ++i)
        if (IDamage* target = BulletEntityBase::DamageOf(m_HitColliders[static_cast<size_t>(i)])) targets[found++] = target;
    for (size_t i = 0; i < found; ++i) {
        IDamage* target = targets[i];
        // Each target gets a hit record of its own, and the record is not touched again once
        // DoDamage has taken it.
        DamageData* hit = DamageData::Create(attack, this, target, isCrit, Planar(target->Crosshair()), BasicAttackSkillId);
        hit->GetDamageType(PropertyType::MeleeDamage, this, target);
        hit->GetDamageType(PropertyType::PhysicalDamage, this, target);
        target->DoDamage(hit);
        // A hit can end the battle and hide this enemy; the remaining targets are then spared.
        if (!IsShown()) return;
    }
}

// Adds the row to the record, not to m_Skills, so it has to come before EnemyEntity::InitSkill,
// which builds the skills from that list. An elite may have drawn the same row already; the check
// keeps it from running twice.
void EnemyEntity::AddSkillRow(int skillId) {
    auto& skills = m_Data->Skills();
    bool present = std::any_of(skills.begin(), skills.end(), [skillId](const DREnemySkill* s) { return s && s->Id == skillId; });
    if (present) return;
    if (const DREnemySkill* row = ConfigSystem::Instance().Tables().DREnemySkillTable().GetOrDefault(skillId))
        skills.push_back(row);
    else
        Platform::Log::Error("Enemy {0}: no enemy-skill row {1}.", m_Data->Id(), skillId);
}

void EnemyEntity::DelayEndAttack() {
    m_IsAttacking = false;
    PlayAnim(EnemyAnimType::Idle);
}

// ---- hits and death ----

void EnemyEntity::DoDamage(DamageData* data) {
    // The callback holds the enemy's own part of taking a hit. Buffs and the dungeon factor change
    // the hit itself, and only then is it decided whether any damage is left.
    HitPipeline::Receive(this, data, true, [this](DamageData& hit) {
        m_BuffHandles.ApplyDamageUp(hit);
        // Zero means that no factor applies. Otherwise it is 1 / (level - 179)^1.55: 1 at level
        // 180 and about 0.34 at level 181.
        if (m_DamageReduce > Platform::LargeNumber(0.0)) hit.Damage *= m_DamageReduce;
        if (hit.Damage <= Platform::LargeNumber(0.0) || IsDead()) return;
        // The elite bonus goes into the copy alone: 100 damage with an EliteDamageAdd of 20 takes
        // 120 health, while hit.Damage stays at 100.
        Platform::LargeNumber n = hit.Damage;
        if (m_IsElite) {
            if (IDamage* owner = HitPipeline::FindOwner(hit))
                n *= static_cast<double>(1.0f + owner->GetPropertyState(PropertyType::EliteDamageAdd) * 0.01f);
        }
        m_Health -= n;
        HitPipeline::Landed(this, hit, n);
        if (IGame* game = IGame::Instance) {
            // The full amount is recorded under each type, so a hit of 50 with two types adds 50
            // to both.
            for (auto it = hit.DamageTypes.rbegin(); it != hit.DamageTypes.rend(); ++it) game->RecordDamage(*it, n);
        }
        UINormalForm::ShowDamageText(this, n, hit.IsCritical);
        // Less than one point of health counts as dead, so an enemy left with 0.4 dies.
        if (m_Health < Platform::LargeNumber(1.0)) {
            Dead(true, hit.SkillId, hit.OwnerID);
        } else {
            Platform::EventBus::Instance().Send(Constant::GameEvent::OnShowEnemyHitEffectEventId, this);
        }
    });
}

void EnemyEntity::DoRepel(Platform::Vector2 repel) {
    // Adds a force to the body; OnUpdate then blends the resulting velocity back towards the
    // wanted one.
    if (m_Rigid) m_Rigid->AddForce(repel);
}

void EnemyEntity::Dead(bool isKill, int skillId, int killerId) {
    if (m_IsDead) return;
    // Set before the clip, the events and the drops, so a second call from any of them returns at
    // the top and nothing is rewarded twice.
    m_IsDead = true;
    PlayAnim(EnemyAnimType::Die);
    if (isKill) {
        // A killing hit can leave a fraction or a negative value; OnHide tests for 0 or less to
        // tell a kill.
        m_Health = 0.0;
        EnemyEntity* self = this;
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyDieEventId, self, skillId, killerId);
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyStateChangeEventId, self, true);
        DoDrop();
    }
    if (m_Rigid) m_Rigid->SetVelocity({});
    // The body stays visible while its clip plays but can no longer be hit.
    SetCollidersEnabled(false);
}

void EnemyEntity::DoDrop() {
    IGame* game = IGame::Instance;
    // The death clip or a listener of the death events may already have hidden the enemy or ended
    // the battle; without record and game there is nothing to roll with.
    if (!IsShown() || m_Data == nullptr || game == nullptr) return;
    Platform::Vector3 position = CachedTransform().Position();
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    // Experience goes to the role's data first; the avatar is told only when AddExp reports true.
    if (role && role->AddExp(m_EXP, false)) {
        if (auto* avatar = dynamic_cast<IAvatarLevelUp*>(game->Player())) avatar->LevelUp();
    }
    const DREnemy& row = *m_Data->Config();
    const DRBattleLevel* level = game->Config();
    // Coins, equipment, gems and the two balls are rolled separately, so one enemy can drop
    // several kinds.
    if (Platform::Random::Value() < m_Data->CoinDropRate()) {
        double goldUp = level ? 1.0 + level->GoldUp * 0.01 : 1.0;
        // With a CoinDrop of 7, a curve of 1 and a GoldUp of 20, 8.4 is rounded up to 9. An elite
        // turns that into 22 (22.5 cut off), and the mode's number multipliers are applied last.
        int64_t c = static_cast<int64_t>(std::ceil(CurveValue() * static_cast<double>(row.CoinDrop) * goldUp));
        c = std::max<int64_t>(c, 1);
        if (m_IsElite) c = static_cast<int64_t>(static_cast<double>(c) * 2.5);
        int64_t count = c * game->DropNumberUp() * game->DropCoinNumberUp();
        ShowDrop(DropType::Prop, count, static_cast<int>(PropType::Gold), EquipQuality::Common, position);
    }
    if (game->Mode() == GameMode::Classical && role) {
        // The equipment lookups may throw; catching that here lets the gem and ball rolls below
        // still take place.
        try {
            const DREquipTable& equips = ConfigSystem::Instance().Tables().DREquipTable();
            int k = role->AddKillEnemyNumber();
            // When the role's kill counter returns 1 or 4, a common SubWeapon or Weapon for its
            // career drops without a roll and in place of the normal chance.
            if (k == 1 || k == 4) {
                EquipType type = k == 1 ? EquipType::SubWeapon : EquipType::Weapon;
                const DREquip& equip = equips.GetRandomQualityEquipTypeEquip(role->Career, EquipQuality::Common, type);
                ShowDrop(DropType::Equip, 1, equip.Id, EquipQuality::Common, position);
            } else if (Platform::Random::Value() < m_Data->EquipDropRate()) {
                // One successful roll can give several pieces: multipliers of 2 and 3 make 6, each
                // with its own quality and set roll.
                int number = game->DropNumberUp() * game->DropEquipNumberUp();
                for (int i = 0; i < number; ++i) {
                    EquipQuality q = game->GetDropEquipQuality(this);
                    bool isSuit = false;
                    // Sets are rolled from Legend upwards only. The level's value is a percentage
                    // and the mode's a fraction: 5 and 0.02 make a chance of 0.07.
                    if (q >= EquipQuality::Legend)
                        isSuit = Platform::Random::Value() < (level ? level->IsSuit * 0.01f : 0.0f) + game->DropSuitRadioUp();
                    const DREquip& equip = equips.GetRandomEquip(role->Career, q, isSuit);
                    ShowDrop(DropType::Equip, 1, equip.Id, q, position);
                }
            }
        } catch (const std::exception& error) {
            Platform::Log::Error("Enemy {0}: no equipment to drop: {1}", m_Data->Id(), error.what());
        }
    }
    // Depends on the running game's effect, not on the mode, and comes up in half of the kills.
    if (game->GameEffect() == GameEffect::DropGem && Platform::Random::Value() < 0.5f) {
        int64_t count = static_cast<int64_t>(std::ceil(CurveValue() * Constant::Play::BaseDropGemDebrisCount));
        ShowDrop(DropType::Prop, std::max<int64_t>(count, 1), static_cast<int>(PropType::GemDebris), EquipQuality::Common,
                 position);
    }
    if (Platform::Random::Value() < m_Data->HealthBallDropRate())
        ShowDrop(DropType::HealthBall, 1, 0, EquipQuality::Common, position);
    if (Platform::Random::Value() < m_Data->EnergyBallDropRate())
        ShowDrop(DropType::EnergyBall, 1, 0, EquipQuality::Common, position);
}

// ---- IDamage / IProperty ----

Platform::Transform* EnemyEntity::Crosshair() { return m_CrosshairPoint ? m_CrosshairPoint : &CachedTransform(); }
Platform::Transform* EnemyEntity::Trans() { return &CachedTransform(); }
// A hidden enemy counts as dead too, so whoever still holds a pointer to it after its hide does
// not treat it as a living target.
bool EnemyEntity::IsDead() { return m_IsDead || !IsShown(); }

Platform::LargeNumber EnemyEntity::HealthRadio() {
    // Maximum health is 0 outside a life, after OnHide, and dividing by it has to be avoided.
    if (m_MaxHealth <= Platform::LargeNumber(0.0)) return 0.0;
    return m_Health / m_MaxHealth;
}

bool EnemyEntity::HasBuff(std::span<const BuffType> types) { return m_BuffHandles.HasBuff(types); }
bool EnemyEntity::TryGetBuff(int id, BuffHandleBase*& buff) { return m_BuffHandles.TryGetBuff(id, buff); }
void EnemyEntity::RemoveBuff(int id) { m_BuffHandles.RemoveBuff(id); }

void EnemyEntity::RefreshAllBuffProperty() {
    // UpdateProperty only adds to these totals, so they must start from nothing or old shares
    // would count twice.
    m_BuffProperty.clear();
    m_BuffHandles.RefreshAllBuffProperty();
}

BuffHandleBase* EnemyEntity::AddBuffState(int id, BuffType buffType, const BuffValues* datas, float duration,
                                         int maxfloor, SkillHandleBase* skill, const std::string& /*icon*/) {
    return m_BuffHandles.AddBuffState(this, id, buffType, datas, duration, maxfloor, skill);
}

void EnemyEntity::DoBuffAction(std::span<const BuffType> types) {
    // Copied first: an action may end a buff and change the table.
    std::vector<int> ids;
    for (const auto& [id, buff] : m_BuffHandles.Buffs())
        if (buff && std::find(types.begin(), types.end(), buff->BuffType) != types.end()) ids.push_back(id);
    // Each id is looked up again, so a buff ended by an earlier action is skipped.
    for (int id : ids)
        if (BuffHandleBase* buff = m_BuffHandles.GetBuff(id)) buff->DoBuffAction();
}

// Adds the buff total to the base value; Attack is then scaled by its rate. A base of 100, a buff
// of 20 and an AttackRate of 50 give 120 * 1.5 = 180.
float EnemyEntity::GetPropertyState(PropertyType property) {
    auto buffIt = m_BuffProperty.find(property);
    float b = buffIt == m_BuffProperty.end() ? 0.0f : buffIt->second;
    auto baseIt = m_PropertyDatas.find(property);
    // Without a base value the buff total is returned as it is, for Attack too, with no rate
    // applied.
    if (baseIt == m_PropertyDatas.end()) return b;
    float base = baseIt->second;
    if (property != PropertyType::Attack) return base + b;
    auto rateBase = m_PropertyDatas.find(PropertyType::AttackRate);
    auto rateBuff = m_BuffProperty.find(PropertyType::AttackRate);
    float rate = (rateBase == m_PropertyDatas.end() ? 0.0f : rateBase->second) +
                 (rateBuff == m_BuffProperty.end() ? 0.0f : rateBuff->second);
    return (base + b) * (1.0f + rate * 0.01f);
}

void EnemyEntity::UpdateProperty(PropertyType property, float value) {
    // The share is worked out from the current value before it is added, so the order in which
    // buffs arrive can matter.
    float share = StaticUtility::PropertyTool(property, GetPropertyState(property), value);
    m_BuffProperty[property] += share;
}

void EnemyEntity::SetCollidersEnabled(bool enabled) {
    for (Platform::ColliderComponent* collider : m_Colliders)
        if (collider) collider->SetEnabled(enabled);
}

Platform::Vector2 EnemyEntity::Position2D() const { return Planar(&CachedTransform()); }

// ---- variants ----

void ChargeEnemy::LoadAnimAssets() {
    // The base call loads the four common clips and finishes the setup; the extra run clip comes
    // on top and the enemy works without it.
    EnemyEntity::LoadAnimAssets();
    m_ChargeAnimName = Platform::Format("Anim_{0}_{1}", m_Data->Config()->AssetName, "Run");
    m_ChargeAnim = Platform::Assets::LoadClip(m_ChargeAnimName);
    if (!m_ChargeAnim) {
        Platform::Log::Warning("Enemy {0}: clip '{1}' is missing.", m_Data->Id(), m_ChargeAnimName);
        // An empty name tells OnHide that there is no clip to unload.
        m_ChargeAnimName.clear();
    }
}

void ChargeEnemy::InitSkill() {
    if (m_Data == nullptr) return;
    // Has to precede the base call, which builds the skills from the record's rows.
    AddSkillRow(ChargeSkillId);
    EnemyEntity::InitSkill();
}

void ChargeEnemy::PlayAnim(EnemyAnimType animType) {
    // Handles only the switch into Walk, where the charge decides between the run clip and the
    // plain one. Everything else, including a missing Walk clip, goes to the base.
    if (animType == EnemyAnimType::Walk && animType != m_AnimType) {
        auto it = m_ClipDatas.find(animType);
        if (it != m_ClipDatas.end()) {
            m_AnimType = animType;
            if (m_AnimPlayer) {
                if (m_IsCharge && m_ChargeAnim)
                    m_AnimPlayer->Play(m_ChargeAnim, ChargeMultiply);
                else
                    m_AnimPlayer->Play(it->second, 1.0f);
            }
            return;
        }
    }
    EnemyEntity::PlayAnim(animType);
}

void ChargeEnemy::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    EnemyEntity::OnHide(isShutdown, userData);
    // Works from the stored name, since the base hide has already released the record it was built
    // from.
    if (!m_ChargeAnimName.empty()) Platform::Assets::Unload(m_ChargeAnimName);
    m_ChargeAnimName.clear();
    m_ChargeAnim.reset();
}

void RemoteEnemy::OnInit(Platform::ShowRecord* userData) {
    EnemyEntity::OnInit(userData);
    m_ShootTrans = CachedTransform().FindDeep("ShootPoint");
}

void RemoteEnemy::StartAttack() {
    EnemyEntity::StartAttack();
    // Overrides the base's three quarters: the shot leaves halfway through the clip. Without a
    // clip the base has already fired, and 0 starts no second countdown.
    m_DoAttackTime = 0.5f * ClipLength(EnemyAnimType::Attack);
}

void RemoteEnemy::DelayDoAttack() {
    if (m_Data == nullptr || m_PlayerTarget == nullptr) return;
    const DRBullet* bullet = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(m_Data->Config()->BulletId);
    if (bullet == nullptr) {
        Platform::Log::Error("Enemy {0}: no DRBullet row {1}.", m_Data->Id(), m_Data->Config()->BulletId);
        return;
    }
    // The shot starts at the template's ShootPoint, or at the enemy's own position when there is
    // none.
    Platform::Vector2 shoot = Planar(m_ShootTrans ? m_ShootTrans : &CachedTransform());
    // Aimed at the target's crosshair point at the moment of firing, not where it stood when the
    // attack began.
    Platform::Vector2 dir = Planar(m_PlayerTarget->Crosshair()) - shoot;
    Platform::LargeNumber damage(static_cast<double>(GetPropertyState(PropertyType::Attack)));
    BulletData* record = BulletData::Create(*bullet, shoot, damage, dir, Constant::Layer::RoleLayerMask, this,
                                            m_PlayerTarget, PropertyType::RemoteDamage, 2.0f, BasicAttackSkillId, false);
    Platform::Forget(EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), bullet->BulletEntity,
                                                            EntityExtension::LogicType(bullet->Controller), record),
                     "RemoteEnemy.Shoot");
}

// Keeps OnUpdate from ever starting the attack cycle; the slime still walks towards its target and
// stops in range.
bool SlimeEnemy::CanAttack(float /*dis*/) { return false; }

void SlimeEnemy::InitSkill() {
    if (m_Data == nullptr) return;
    AddSkillRow(SlimeSkillId);
    EnemyEntity::InitSkill();
}

void SlimeEnemy::LoadAnimAssets() {
    SetCollidersEnabled(false);
    // Loading spans frames here. Until FinishLoading runs, the colliders are off and OnUpdate
    // stops at m_CompleteInit, so the slime neither acts nor takes hits through them.
    Platform::Forget(LoadClips(Token()), "SlimeEnemy.LoadAnimAssets");
}

Platform::Task<> SlimeEnemy::LoadClips(Platform::ShowToken token) {
    for (EnemyAnimType type : ClipTypes) {
        // Attack is left out because CanAttack refuses every attack.
        if (type == EnemyAnimType::Attack || m_ClipDatas.contains(type)) continue;
        std::string asset = Platform::Format("Anim_{0}_{1}", m_Data->Config()->AssetName, ToText(type));
        Platform::AnimationClipPtr clip = co_await EntityExtension::LoadClipForShow(token, asset);
        if (!token.IsAlive()) co_return;  // hidden while loading: this life is over
        if (!clip) {
            Platform::Log::Warning("Enemy {0}: clip '{1}' did not load.", m_Data->Id(), asset);
            // Unlike the base, which carries on without a missing clip, a slime lacking one of its
            // clips is taken off the field.
            HideSelf();
            co_return;
        }
        m_LoadedClipNames.push_back(asset);
        m_ClipDatas[type] = clip;
    }
    IGame* game = IGame::Instance;
    // The battle may have ended or gone into the boss state during the load, so the check from
    // OnShow is made again.
    if (game == nullptr || game->InBossState()) {
        HideSelf();
        co_return;
    }
    FinishLoading();
}

// ---- spawn marker ----

void SpawnEnemyEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    m_Render = Object().GetComponentInChildren<Platform::SpriteRenderer>(true);
}

void SpawnEnemyEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    m_Data = dynamic_cast<EnemySpawnData*>(userData);
    if (m_Render) m_Render->SetEnabled(true);
    // The first toggle comes after 0.1 s and later ones every 0.06 s. The enemy appears at the
    // eleventh, so after at least 0.1 + 10 * 0.06 = 0.7 s.
    m_FlashTime = 0.1f;
    m_Number = 0;
    if (m_Data == nullptr || m_Data->Config() == nullptr) {
        Platform::Log::Error("{0}: the record is not a filled EnemySpawnData.", Object().Name());
        if (IsShown()) Platform::EntityManager::Instance().HideEntity(Id());
    }
}

void SpawnEnemyEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Data == nullptr) return;
    m_FlashTime -= elapseSeconds;
    if (m_FlashTime >= 0.0f) return;
    m_FlashTime = 0.06f;
    ++m_Number;
    // Flips the renderer rather than the object, so the marker keeps being updated while it is
    // invisible.
    if (m_Render) m_Render->SetEnabled(!m_Render->Enabled());
    if (m_Number <= 10) return;
    const DREnemy& row = *m_Data->Config();
    // A marker left over after its battle shows nothing.
    if (IGame::Instance != nullptr) {
        EnemyData* record = EnemyData::Create(row, Platform::Quaternion::Identity(), m_Data->IsElite());
        // The enemy takes the marker's place; EnemyData::Create does not set a position.
        record->SetPosition(CachedTransform().Position());
        Platform::Forget(EntityExtension::ShowEnemyEntityAsync(Platform::EntityManager::Instance(), row.Entity,
                                                               EntityExtension::LogicType(row.EnemyController),
                                                               record),
                         "SpawnEnemyEntity.Show");
    }
    // Hiding comes last, because OnHide releases the record that the lines above read.
    Platform::EntityManager::Instance().HideEntity(Id());
}

void SpawnEnemyEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    // The marker's own record ends here; the enemy was given a separate one, which it releases in
    // its own hide.
    if (m_Data) Platform::ReferencePool::Release(m_Data);
    m_Data = nullptr;
}

}  // namespace GameLogic
