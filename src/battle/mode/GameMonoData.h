#pragma once
// The engine asset "GameMonoData": the two drop curves that scale coin and boss reward amounts.
// Loaded by the battle modes; the mode that loaded it owns it until its quit.
#include "platform/engine/Assets.h"
#include "platform/engine/assets/AnimationCurve.h"

namespace GameLogic {

class GameMonoData {
public:
    static constexpr const char* AssetName = "GameMonoData";

    GameMonoData() = default;
    GameMonoData(Platform::AnimationCurve dropCurve, Platform::AnimationCurve bossDropCurve)
        : m_DropCurve(std::move(dropCurve)), m_BossDropCurve(std::move(bossDropCurve)) {}
    // Reads both curves of a loaded asset; a missing or malformed curve is logged and stays empty
    // (evaluating to 0), so a broken asset never stops a battle.
    static GameMonoData FromAsset(const Platform::JsonAsset& asset);

    // The boss curve or the ordinary one, at a uniform random point of [0, 1]; callers multiply
    // amounts by it.
    float GetRandomCurveValue(bool isBoss) const;

    const Platform::AnimationCurve& DropCurve() const { return m_DropCurve; }
    const Platform::AnimationCurve& BossDropCurve() const { return m_BossDropCurve; }

private:
    Platform::AnimationCurve m_DropCurve;
    Platform::AnimationCurve m_BossDropCurve;
};

}  // namespace GameLogic
