/*
 * Builds the pair of drop curves from a loaded asset and samples one of them at a random point for
 * a reward multiplier.
 */
#include "src/battle/mode/GameMonoData.h"

#include "platform/core/Random.h"

namespace GameLogic {

GameMonoData GameMonoData::FromAsset(const Platform::JsonAsset& asset) {
    return GameMonoData(asset.Curve("m_DropCurve"), asset.Curve("m_BossDropCurve"));
}

float GameMonoData::GetRandomCurveValue(bool isBoss) const {
    const Platform::AnimationCurve& curve = isBoss ? m_BossDropCurve : m_DropCurve;
    return curve.Evaluate(Platform::Random::Value());
}

}  // namespace GameLogic
