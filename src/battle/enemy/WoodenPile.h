#pragma once
// The training dummy: an enemy that never moves, attacks, loses health or dies, always shows a
// full health ratio, and keeps three readouts in text fields of its model: the last hit, the damage
// of the current one-second window and the total, all cleared after 3 s without a hit. It still
// announces every hit, so the role's skills react to it as to any enemy. Its colliders are on only
// while the training mode's test switch is (a dummy shown outside training reads no switch).
#include <vector>

#include "platform/core/LargeNumber.h"
#include "src/battle/enemy/EnemyEntity.h"

namespace Platform {
class TextRenderer;
}

namespace GameLogic {

class ScaleSpring;
class WoodenPileGame;

class WoodenPile : public EnemyEntity {
public:
    static constexpr float ResetSeconds = 3.0f;
    static constexpr const char* LastHitText = "最后一击: {0}";
    static constexpr const char* SecondText = "秒伤: {0}";
    static constexpr const char* TotalText = "总伤: {0}";

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    Platform::LargeNumber HealthRadio() override { return Platform::LargeNumber(1.0); }
    void DoDamage(DamageData* data) override;
    void DoRepel(Platform::Vector2 /*repel*/) override {}
    BuffHandleBase* AddBuffState(int id, BuffType buffType, const BuffValues* datas, float duration, int maxfloor,
                                 SkillHandleBase* skill, const std::string& icon) override;

    const Platform::LargeNumber& LastDamage() const { return m_LastDamage; }
    const Platform::LargeNumber& SecondDamage() const { return m_SecondDamage; }
    const Platform::LargeNumber& AllDamage() const { return m_AllDamage; }
    // The three readout texts: [0] last hit, [1] per second, [2] total.
    std::vector<std::string> Readouts() const;
    ScaleSpring* Spring() const { return m_Spring; }

protected:
    void LoadAnimAssets() override { m_CompleteInit = true; }
    Platform::Vector2 EnemyMove(float /*dis*/) override { return {}; }
    void PlayAnim(EnemyAnimType animType) override;
    bool CanAttack(float /*dis*/) override { return false; }

private:
    void ClearReadouts();
    void WriteTexts();

    float m_SecondTime = 0.0f;
    float m_ResetTime = 0.0f;
    bool m_ReadoutsClear = false;  // the texts already read zero: nothing to rewrite each frame
    Platform::LargeNumber m_AllDamage;
    Platform::LargeNumber m_SecondDamage;
    Platform::LargeNumber m_LastDamage;
    WoodenPileGame* m_Game = nullptr;
    std::vector<Platform::TextRenderer*> m_DamageTxt;
    ScaleSpring* m_Spring = nullptr;
};

}  // namespace GameLogic
