/*
 * Once more than 0.06 s has built up, Tick moves the line material's texture offset to 0, 0.33 or
 * 0.66.
 */
#include "src/battle/TestBehaviour.h"

#include "platform/core/Random.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/LineRenderer.h"

namespace GameLogic {

void Test::Tick(float deltaTime) {
    if (!m_Looked) {
        // Set before the lookup, so an owner without a line renderer is searched only once.
        m_Looked = true;
        if (auto* line = Owner().GetComponent<Platform::LineRenderer>()) m_Mat = line->SharedMaterial();
    }
    m_Time += deltaTime;
    if (m_Time <= 0.06f) return;
    m_Time = 0.0f;
    m_Index += Platform::Random::Range(1, 3);
    if (m_Index > 2) m_Index = 0;
    if (m_Mat) m_Mat->SetMainTextureOffset({0.0f, 0.33f * static_cast<float>(m_Index)});
}

}  // namespace GameLogic
