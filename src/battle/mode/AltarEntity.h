#pragma once
// The altar of the tower mode: the role guards it against the waves. It counts hits, not amounts
// (any hit above 0 costs one health), regains its full health with each new wave, and decides the
// battle once when it falls: hits after its fall or after game over change nothing. Each of its four
// kinds helps the role its own way (a buff on the role, lethal hits, strike-back, or shots).
//
// Shown by the tower mode (game-entity 5005, group "Other"); hidden with every entity at the scene
// change. It listens to OnHitEventId from its show to its hide.
#include <array>
#include <span>

#include "platform/core/EnumNames.h"
#include "platform/core/LargeNumber.h"
#include "src/battle/Entity.h"
#include "src/battle/interfaces/IDamage.h"

namespace Platform {
class SpriteRenderer;
}

namespace GameLogic {

class DRBullet;

enum class Altar : int32_t { Blood = 0, Soldier = 1, Windhawk = 2, Thunder = 3 };
EMBERHOLD_ENUM_NAMES(Altar, Blood, Soldier, Windhawk, Thunder)

class AltarEntity : public Entity, public IDamage {
public:
    static constexpr int EntityId = 5005;
    static constexpr int WindhawkBulletId = 3004;
    static constexpr int ThunderBulletId = 3005;
    static constexpr float BloodChance = 0.05f;
    static constexpr const char* BuffIcon = "Tex_Buff_Game";

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    // IDamage / IProperty.
    Platform::Transform* Crosshair() override { return m_Crosshair; }
    Platform::Transform* Trans() override;
    bool IsDead() override { return !IsShown() || m_CurHealth < Platform::LargeNumber(1.0); }
    Platform::LargeNumber HealthRadio() override;
    Platform::LargeNumber MaxHealth() override { return m_MaxHealth; }
    void DoDamage(DamageData* data) override;
    void DoRepel(Platform::Vector2 /*repel*/) override {}
    bool HasBuff(std::span<const BuffType> /*types*/) override { return false; }
    bool TryGetBuff(int /*id*/, BuffHandleBase*& buff) override {
        buff = nullptr;
        return false;
    }
    void RemoveBuff(int /*id*/) override {}
    void RefreshAllBuffProperty() override {}
    BuffHandleBase* AddBuffState(int, BuffType, const BuffValues*, float, int, SkillHandleBase*,
                                 const std::string&) override {
        return nullptr;
    }
    float GetPropertyState(PropertyType /*property*/) override { return 0.0f; }
    void UpdateProperty(PropertyType /*property*/, float /*value*/) override {}

    // Every announced hit, before it is applied: the kind's reaction.
    void OnHitEnemy(IDamage* hurt, DamageData* data);
    // A new wave: full health again.
    void EnterNextWave();

    GameLogic::Altar Kind() const { return m_Altar; }
    const Platform::LargeNumber& CurHealth() const { return m_CurHealth; }

    // The kind's health, sprite and buff on the role.
    static int KindHealth(GameLogic::Altar kind) { return kind == GameLogic::Altar::Soldier ? 200 : 100; }
    static const char* KindSprite(GameLogic::Altar kind);
    static BuffValues KindBuff(GameLogic::Altar kind);

private:
    void SendHealth();
    void Shoot();
    float RoleAttack() const;

    Platform::SpriteRenderer* m_Render = nullptr;
    Platform::Transform* m_Crosshair = nullptr;
    Platform::LargeNumber m_MaxHealth;
    Platform::LargeNumber m_CurHealth;
    float m_RecoverInterval = 0.0f;
    float m_ShootInterval = 0.0f;
    GameLogic::Altar m_Altar = GameLogic::Altar::Blood;
    const DRBullet* m_Config = nullptr;
    bool m_HitSubscribed = false;
    // Set once the altar's fall has decided the battle.
    bool m_Fallen = false;
};

}  // namespace GameLogic
