/*
 * A boss's show, per-frame routine, hits, death and loot run here on top of the enemy base.
 * Showing resets the phase and subscribes to the hit event; LoadClips sets m_CompleteInit at its
 * end, and while that flag is unset OnUpdate goes no further than the enemy update. ApplyBossHit
 * lowers the health and raises m_Phase, which shortens PhaseAttackCd and raises SkillDamage.
 * OnHitEnemy handles the opposite direction, hits the boss lands, and resets the timer by which
 * Stands chooses between holding position and closing in.
 */
#include "src/battle/boss/BossBase.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletData.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/GameMonoData.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"
#include "src/ui/overlay/UINormalForm.h"

namespace GameLogic {

namespace {
constexpr std::array<EnemyAnimType, 4> RowClipTypes = {EnemyAnimType::Idle, EnemyAnimType::Walk, EnemyAnimType::Die,
                                                       EnemyAnimType::Attack};

// The boss drop curve of the running mode, drawn anew for each use; 1 without a curve asset.
float BossCurveValue(const IGame& game) {
    const GameMonoData* data = game.MonoData();
    return data ? data->GetRandomCurveValue(true) : 1.0f;
}

// Rounded to the nearest whole number, halves to even.
int64_t Nearest(float value) { return static_cast<int64_t>(std::nearbyint(static_cast<double>(value))); }

// Starts the display without waiting for it. The callers credit the role themselves, before this
// call.
void ShowCollected(DropType type, int64_t count, int id, EquipQuality quality, Platform::Vector3 position) {
    Platform::Forget(DropData::Create(type, count, id, quality, position, true), "BossBase.DoDrop");
}
}  // namespace

// ---- life cycle ----

BossBase::~BossBase() {
    // Normally undone at hide; a logic destroyed while shown must not stay a listener.
    if (m_HitSubscribed)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this, &BossBase::OnHitEnemy);
}

void BossBase::OnShow(Platform::ShowRecord* userData) {
    if (!m_HitSubscribed) {
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, this, &BossBase::OnHitEnemy);
        m_HitSubscribed = true;
    }
    // The per-life state is reset before the enemy show, so whatever that show runs already sees
    // phase 1. JoinEnemies has to follow the show, because it tests IsShown and m_Data.
    m_LastRadio = 1.0f;
    m_Phase = 1;
    m_SinceLanded = 0.0f;
    EnemyEntity::OnShow(userData);
    JoinEnemies();
}

void BossBase::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    if (m_HitSubscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this, &BossBase::OnHitEnemy);
        m_HitSubscribed = false;
    }
    EnemyEntity::OnHide(isShutdown, userData);
    // A volley cut off by the hide would otherwise leave the flag set and block UseSkills in the
    // next life.
    m_IsBulletWaiting = false;
}

void BossBase::JoinEnemies() {
    IGame* game = IGame::Instance;
    // The enemy show hides a boss shown without a battle or without a filled record.
    if (game == nullptr || !IsShown() || m_Data == nullptr) return;
    // The mode hands its list out read-only, but the boss lists itself (once) instead of announcing
    // its arrival, so the list is taken as the mode's own.
    auto& enemies = const_cast<std::vector<EnemyEntity*>&>(game->Enemies());
    if (std::find(enemies.begin(), enemies.end(), this) == enemies.end()) enemies.push_back(this);
}

void BossBase::InitSkill() {
    EnemyEntity::InitSkill();
    const IGame* game = IGame::Instance;
    const DRBattleLevel* level = game ? game->Config() : nullptr;
    // Without a running level the quality is 0, which makes both SkillDamage and the slow below
    // come out as 0.
    m_GameQuality = level ? level->DungeonQuality : 0;
    m_LowMoveSpeedBuff.clear();
    // Quality 3 stores -24. OnHitEnemy hands out the address of this map, so it is a member and
    // not a local.
    m_LowMoveSpeedBuff[PropertyType::MoveSpeed] = -8.0f * static_cast<float>(m_GameQuality);
}

// ---- clips ----

void BossBase::LoadAnimAssets() {
    SetCollidersEnabled(false);
    Platform::Forget(LoadClips(Token()), "BossBase.LoadAnimAssets");
}

// The token is taken by value, and the asset name and row id are copied before the first co_await,
// so the logging needs no record after a resume. After each co_await the token is tested before
// any member is touched, because the boss may have been hidden in the meantime.
Platform::Task<> BossBase::LoadClips(Platform::ShowToken token) {
    const std::string asset = m_Data->Config()->AssetName;
    const int rowId = m_Data->Id();
    for (EnemyAnimType type : RowClipTypes) {
        if (type == EnemyAnimType::Attack && !HasAttackClip()) continue;
        std::string name = Platform::Format("Anim_{0}_{1}", asset, ToText(type));
        Platform::AnimationClipPtr clip = co_await EntityExtension::LoadClipForShow(token, name);
        if (!token.IsAlive()) co_return;  // hidden while loading: this life is over
        if (!clip) {
            Platform::Log::Warning("Boss {0}: clip '{1}' is missing.", rowId, name);
            continue;
        }
        m_LoadedClipNames.push_back(name);
        m_ClipDatas[type] = clip;
    }
    std::vector<std::string> extra = BossClipNames();
    for (size_t i = 0; i < extra.size(); ++i) {
        Platform::AnimationClipPtr clip = co_await EntityExtension::LoadClipForShow(token, extra[i]);
        if (!token.IsAlive()) co_return;
        if (clip)
            m_LoadedClipNames.push_back(extra[i]);
        else
            Platform::Log::Warning("Boss {0}: clip '{1}' is missing.", rowId, extra[i]);
        OnBossClipLoaded(i, clip);
    }
    SetCollidersEnabled(true);
    PlayAnim(EnemyAnimType::Idle);
    // Set after the colliders and the Idle clip, since this flag lets OnUpdate go on to movement
    // and skills. A missing clip only logs a warning, so it does not keep the boss inactive.
    m_CompleteInit = true;
    SoundExtension::PlaySound(LoadedSoundId);
}

// ---- the skill routine ----

void BossBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Runs on even while the target is dead or the clips are loading; only a damaging hit of this
    // boss or a new show sets it back to zero.
    m_SinceLanded += elapseSeconds;
    EnemyEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    // Tested after the enemy update, which may itself have ended this life.
    if (!IsShown() || m_IsDead || !m_CompleteInit || m_Data == nullptr) return;
    IGame* game = IGame::Instance;
    if (game == nullptr) return;  // left over after its battle
    // The countdowns go on while the target is dead or a volley is being shown, so cooldowns still
    // expire then. MoveRule comes next and sees the lowered values; UseSkills comes last, so the
    // false that StrikeWithClip puts into m_CanMoveFlag stands until the next frame's MoveRule.
    CountDownSkills(elapseSeconds);
    m_CanMoveFlag = MoveRule();
    IDamage* target = m_PlayerTarget;
    if (target == nullptr || target->IsDead()) {
        m_DoAttackTime = 0.0f;  // no pending strike on a dead target
        return;
    }
    if (game->IsGameOver() || m_IsBulletWaiting) return;
    UseSkills(*target);
}

// Attack 100 with factor 1.5, quality 2 and phase 3 gives 900. The phase is read at the call, so a
// record made before a phase change keeps the lower damage.
Platform::LargeNumber BossBase::SkillDamage(float factor) {
    return Platform::LargeNumber(
        static_cast<double>(Attack() * factor * static_cast<float>(m_GameQuality) * static_cast<float>(m_Phase)));
}

const DRBullet* BossBase::SkillBullet(int id) const {
    const DRBullet* row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(id);
    if (row == nullptr)
        Platform::Log::Error("Boss {0}: no DRBullet row {1}; the skill ends.", m_Data ? m_Data->Id() : 0, id);
    return row;
}

// The row is a reference parameter of a coroutine, so it must still exist when the body reads it;
// pass a row of the config table, not a temporary.
Platform::Task<> BossBase::ShowBullet(const DRBullet& row, BulletData* record) {
    co_await EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), row.BulletEntity,
                                                    EntityExtension::LogicType(row.Controller), record);
}

void BossBase::FireBullet(const DRBullet& row, BulletData* record, const char* what) {
    Platform::Forget(ShowBullet(row, record), what);
}

Platform::Vector2 BossBase::WalkToTarget(IDamage& target) {
    PlayAnim(EnemyAnimType::Walk);
    FaceTo(&target);
    // The property counts in percent: 50 gives a speed of 12, and -24 gives 6.08.
    const float speed = MoveSpeed * (1.0f + GetPropertyState(PropertyType::MoveSpeed) * 0.01f);
    // The velocity grows with the distance up to the cap, so the boss slows down over the last
    // unit instead of overshooting. At speed 8, a target 3 units away gives 24, cut to 8, while
    // one 0.5 units away gives 4.
    Platform::Vector2 v = (Planar(target.Trans()) - Position2D()) * speed;
    if (v.SqrMagnitude() > speed * speed) v = v.Normalized() * speed;
    return v;
}

Platform::Vector2 BossBase::ChaseMove(float dis) {
    IGame* game = IGame::Instance;
    IDamage* target = m_PlayerTarget;
    if (game == nullptr || game->IsGameOver() || target == nullptr || target->IsDead()) {
        PlayAnim(EnemyAnimType::Idle);
        return {};
    }
    // Returns without choosing a clip, because Idle or Walk would replace the strike's own
    // animation.
    if (m_IsAttacking) return {};
    if (!CanMove()) {
        FaceTo(target);
        return {};
    }
    // Stands is also false inside the attack range once no hit has landed for 5 s, so the boss
    // then walks on until the squared distance is at most 1.
    if (!Stands(dis)) return WalkToTarget(*target);
    PlayAnim(EnemyAnimType::Idle);
    return {};
}

void BossBase::StrikeWithClip(int soundId) {
    FaceTo(m_PlayerTarget);
    m_CanMoveFlag = false;
    SoundExtension::PlaySound(soundId);
    PlayAnim(EnemyAnimType::Attack);
    // A clip of 1.2 s hits at 0.6 s and ends at 1.2 s.
    StartStrikeTimes(0.5f, ClipLength(EnemyAnimType::Attack));
}

void BossBase::StartStrikeTimes(float hitFactor, float length) {
    // All the strike's state is set before the direct calls below, so they find the same values as
    // a strike that is counted down.
    m_DoAttackTime = hitFactor * length;
    m_EndAttackTime = length;
    m_IsAttacking = true;
    m_AttackCD = PhaseAttackCd();
    if (length <= 0.0f) {
        // Without its clip the countdowns would never run: strike and end at once.
        DelayDoAttack();
        // The strike may have hidden or killed the boss, so its end runs only for one still alive.
        if (IsShown() && !m_IsDead) DelayEndAttack();
    }
}

// Drops Z. A null transform counts as the origin, so a caller that must tell the two apart has to
// test for null first.
Platform::Vector2 BossBase::Planar(const Platform::Transform* transform) {
    if (transform == nullptr) return {};
    const Platform::Vector3 p = transform->Position();
    return {p.X, p.Y};
}

// Positive angles turn counter-clockwise with Y up: (1, 0) turned by 90 degrees becomes (0, 1).
Platform::Vector2 BossBase::Turned(Platform::Vector2 v, float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

Platform::Vector2 BossBase::OnUnitCircle() {
    const float angle = Platform::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {std::cos(angle), std::sin(angle)};
}

void BossBase::AddPhaseBonus(PropertyType property, float value, const std::string& markerClip) {
    // Each call adds the value again, which fits a call from OnPhaseThree, since a life reaches
    // that phase once.
    m_PropertyDatas[property] += value;
    Platform::Forget(VFXBuffEntityData::Create(Id(), markerClip, true, Platform::Vector2(0.0f, 1.0f), true),
                     "BossBase.PhaseMarker");
}

// ---- fighting ----

bool BossBase::CanAttack(float dis) { return EnemyEntity::CanAttack(dis) && !m_IsAttacking; }

// With an AttackCd of 2 the phases give 2, 1.75 and 1.5 s. There is no lower limit, so a row value
// under 0.5 turns negative in phase 3.
float BossBase::PhaseAttackCd() const {
    float cd = m_Data && m_Data->Config() ? m_Data->Config()->AttackCd : 0.0f;
    return cd - 0.25f * static_cast<float>(m_Phase - 1);
}

void BossBase::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (hurt == nullptr || data == nullptr || !IsShown()) return;
    if (data->Damage <= Platform::LargeNumber(0.0)) return;
    // Any damaging hit by this boss resets the stand-off timer, but only one whose skill id is
    // also the boss's entity id goes on to slow. For a boss with id 40, owner 40 and skill 7
    // resets the timer only; owner 40 and skill 40 does both.
    if (data->OwnerID == Id()) m_SinceLanded = 0.0f;
    if (data->OwnerID != Id() || data->SkillId != Id()) return;
    hurt->AddBuffState(Id(), BuffType::LowMoveSpeed, &m_LowMoveSpeedBuff, 1.0f, 1, nullptr, std::string());
}

// ---- hits and death ----

void BossBase::DoDamage(DamageData* data) {
    HitPipeline::Receive(this, data, true, [this](DamageData& hit) {
        m_BuffHandles.ApplyDamageUp(hit);
        // The reduction is the share that remains, applied after the damage-up: 0.7 turns 200 into
        // 140. Zero means no reduction is set and leaves the hit as it is.
        if (m_DamageReduce > Platform::LargeNumber(0.0)) hit.Damage *= m_DamageReduce;
        ApplyBossHit(hit);
    });
}

void BossBase::ApplyBossHit(DamageData& hit) {
    IGame* game = IGame::Instance;
    PlayerEntity* player = game ? game->Player() : nullptr;
    // A missing player does not stop the hit; only a dead one does.
    if (hit.Damage <= Platform::LargeNumber(0.0) || IsDead() || game == nullptr || game->IsGameOver() ||
        (player != nullptr && player->IsDead())) {
        if (FloatsMiss()) UINormalForm::ShowText(this, "MISS", false);
        return;
    }
    m_Health -= hit.Damage;
    HitPipeline::Landed(this, hit, hit.Damage);
    // Each damage type is credited with the whole damage, so a hit of 50 with two types records 50
    // under both.
    for (auto it = hit.DamageTypes.rbegin(); it != hit.DamageTypes.rend(); ++it) game->RecordDamage(*it, hit.Damage);
    UINormalForm::ShowDamageText(this, hit.Damage, hit.IsCritical);
    // Less than one point of health counts as dead, so 0.4 left over kills. The return skips the
    // health event and the phase change, and Dead reports the ratio 0 itself.
    if (m_Health < Platform::LargeNumber(1.0)) {
        Dead(true, hit.SkillId, 0);
        return;
    }
    float ratio = m_MaxHealth > Platform::LargeNumber(0.0) ? (m_Health / m_MaxHealth).ToFloat() : 0.0f;
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnBossHealthChangeEventId, ratio);
    ShowHitEffect();
    m_LastRadio = ratio;
    // Phase 3 requires phase 2 already, which limits a hit to one step. A hit from 70 % down to 20
    // % in phase 1 leads to phase 2, and the next damaging hit the boss survives leads to phase 3,
    // provided the ratio is still below 33 %.
    if (ratio < PhaseThreeRadio && m_Phase == 2) {
        SoundExtension::PlaySoundPitch(PhaseSoundId, PhaseSoundPitch);
        m_Phase = 3;
        OnPhaseThree();
    } else if (ratio < PhaseTwoRadio && m_Phase == 1) {
        SoundExtension::PlaySoundPitch(PhaseSoundId, PhaseSoundPitch);
        m_Phase = 2;
    }
}

void BossBase::ShowHitEffect() {
    VFXData* record = VFXData::Create(std::string(IGame::HitEffectAssetName), -1.0f);
    record->SetPosition(Crosshair()->Position());
    // The random turn keeps effects of repeated hits from looking alike.
    record->SetRotation(Platform::Quaternion::Euler(0.0f, 0.0f, Platform::Random::Range(0.0f, 180.0f)));
    Platform::Forget(EntityExtension::ShowVFXEntityAsync<VFXEntity>(Platform::EntityManager::Instance(),
                                                                    HitEffectEntityId, record),
                     "BossBase.HitEffect");
}

void BossBase::DoRepel(Platform::Vector2 /*repel*/) {}

void BossBase::Dead(bool isKill, int skillId, int /*killerId*/) {
    // A second death (a kill inside the death's own events) changes nothing.
    if (m_IsDead) return;
    // Sent here and not in ApplyBossHit, so a death that did not come from a hit reports zero as
    // well.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnBossHealthChangeEventId, 0.0f);
    EnemyEntity::Dead(isKill, skillId, 0);
    SoundExtension::PlaySoundPitch(DeadSoundId, DeadSoundPitch);
    IGame* game = IGame::Instance;
    // The win is declared last, after the enemy death and its sound have been handled.
    if (game != nullptr && game->Mode() == GameMode::Classical) game->GameOver(true);
}

// ---- loot ----

void BossBase::DoDrop() {
    IGame* game = IGame::Instance;
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    // A boss killed after its battle (or without a role in play) pays nothing.
    if (!IsShown() || m_Data == nullptr || game == nullptr || !role) return;
    const Platform::Vector3 position = CachedTransform().Position();
    const DREnemy& row = *m_Data->Config();
    const DRBattleLevel* level = game->Config();
    const int64_t numberUp = game->DropNumberUp();

    // The cast gives null for a missing player or one without the level-up interface; the role
    // keeps the experience either way.
    if (role->AddExp(m_EXP, false)) {
        if (auto* avatar = dynamic_cast<IAvatarLevelUp*>(game->Player())) avatar->LevelUp();
    }

    const double goldUp = 1.0 + (level ? level->GoldUp : 0) * 0.01;
    // Curve 1.5, CoinDrop 30 and GoldUp 50 give 1.5 * 30 * 1.5 = 67.5, rounded up to 68. The
    // minimum of 1 applies before the multipliers, so with a numberUp of 2 even a curve value of 0
    // pays at least 2, given a coin multiplier of 1.
    int64_t gold = static_cast<int64_t>(std::ceil(static_cast<double>(BossCurveValue(*game)) * row.CoinDrop * goldUp));
    gold = std::max<int64_t>(gold, 1) * numberUp * game->DropCoinNumberUp();
    role->UpdatePropCount(PropType::Gold, gold, true, true);
    ShowCollected(DropType::Prop, gold, static_cast<int>(PropType::Gold), EquipQuality::Common, position);

    if (game->Mode() == GameMode::Classical) {
        const int quality = level ? level->DungeonQuality : 0;
        // Curve 1, numberUp 1, quality 3 and no equipment bonus give 5 items. The curve is drawn
        // again here, so a rich gold drop says nothing about the equipment.
        const int64_t k = Nearest(BossCurveValue(*game) * static_cast<float>(numberUp) *
                                  static_cast<float>(quality + game->DropEquipNumberUp() + 2));
        // An exception ends the remaining items only; those already added stay, and the stones
        // below are still paid.
        try {
            const DREquipTable& equips = ConfigSystem::Instance().Tables().DREquipTable();
            for (int64_t i = 0; i < k; ++i) {
                EquipQuality q = game->GetDropEquipQuality(this);
                bool isSuit = false;
                // IsSuit is a percentage: 25 gives a chance of 0.25. Without a level the chance is
                // 0, and qualities below Legend skip the roll.
                if (q >= EquipQuality::Legend) isSuit = Platform::Random::Value() < (level ? level->IsSuit * 0.01f : 0.0f);
                const DREquip& equip = equips.GetRandomEquip(role->Career, q, isSuit);
                auto item = std::make_shared<EquipData::EquipItemData>(equip.Id, q, role->Level, true);
                // A full backpack refuses the item: it is not shown as collected.
                if (role->AddEquipToBackpack(item, true, false)) ShowCollected(DropType::Equip, 1, equip.Id, q, position);
            }
        } catch (const std::exception& error) {
            Platform::Log::Error("Boss {0}: no equipment to drop: {1}", m_Data->Id(), error.what());
        }
    }

    if (game->Mode() != GameMode::Boss) {
        const int l = game->GameLevel();
        // Multiplies by numberUp itself, so callers pass the plain count; the display call for the
        // gem debris has to repeat the factor to show the same amount.
        auto credit = [&](PropType type, int64_t count) { role->UpdatePropCount(type, count * numberUp, true, true); };
        if (l >= 20) {
            // The bonus over the base count grows by 20 a level: 0 at level 20, 100 at level 25,
            // and 700 from level 55 on.
            float base = static_cast<float>(Constant::Play::BaseDropGemDebrisCount + std::min(l - 20, 35) * 20);
            int64_t count = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(BossCurveValue(*game) * base)));
            credit(PropType::GemDebris, count);
            ShowCollected(DropType::Prop, count * numberUp, static_cast<int>(PropType::GemDebris), EquipQuality::Common,
                          position);
        }
        // The integer division raises the factor every ten levels: 1 at level 109, 2 at 118, 3 at
        // 130, and at most 15 from 248 on. The curve then scales it, with at least 1 paid.
        if (l >= 109)
            credit(PropType::MagicStone,
                   std::max<int64_t>(1, Nearest(BossCurveValue(*game) * static_cast<float>(std::min((l - 108) / 10, 14) + 1))));
        if (l >= 119)
            credit(PropType::SoulStone,
                   std::max<int64_t>(1, Nearest(BossCurveValue(*game) * static_cast<float>(Constant::Play::SourceStoneDropNumber))));
        // The last two stones skip the curve, so their counts are fixed by level. Craft stones
        // start at 1, reach 2 at level 188 and stop at 20 from 368; god stones reach 2 at 189 and
        // stop at 15 from 319.
        if (l >= 179) credit(PropType::CraftStone, std::min((l - 178) / 10, 19) + 1);
        if (l >= 180) credit(PropType::GodStone, std::min((l - 179) / 10, 14) + 1);
    }

    // Credited directly and not through credit, so numberUp does not multiply it.
    if (game->Mode() == GameMode::Tower)
        role->UpdatePropCount(PropType::SkillStone, Platform::Random::Range(3, 8), true, true);
}

}  // namespace GameLogic
