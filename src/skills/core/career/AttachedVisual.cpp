/*
 * Keeps at most one visual for its owner: Show and Hide both advance a request counter, and a show
 * resuming from its await keeps its entity only if the counter still matches.
 */
#include "src/skills/core/career/AttachedVisual.h"

#include "src/battle/EffectEntities.h"
#include "src/battle/EntityExtension.h"

namespace GameLogic {

Platform::Task<VFXBuffEntity*> AttachedVisual::Show(int parentId, std::string asset, Platform::Vector2 offset,
                                                    std::weak_ptr<const void> life) {
    Hide();
    const uint64_t wanted = ++m_Wanted;
    VFXBuffEntity* shown = co_await VFXBuffEntityData::Create(parentId, std::move(asset), true, offset, true);
    if (shown == nullptr) co_return nullptr;
    // life is tested first because m_Wanted belongs to this object, which may be gone after the
    // await.
    if (life.expired() || wanted != m_Wanted) {
        if (shown->IsShown()) EntityExtension::HideEntity(Platform::EntityManager::Instance(), *shown);
        co_return nullptr;
    }
    m_Entity = shown;
    m_Token = shown->Token();
    co_return shown;
}

void AttachedVisual::Hide() {
    ++m_Wanted;
    if (VFXBuffEntity* shown = Get()) EntityExtension::HideEntity(Platform::EntityManager::Instance(), *shown);
    m_Entity = nullptr;
    m_Token = {};
}

VFXBuffEntity* AttachedVisual::Get() const {
    // The token comparison rejects an entity object that now carries another token.
    return m_Entity != nullptr && m_Token.IsAlive() && m_Entity->Token() == m_Token ? m_Entity : nullptr;
}

}  // namespace GameLogic
