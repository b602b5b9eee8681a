#pragma once
// What the magic handles share beyond the career helper (whose EventHook they listen with): a circle
// query that returns every unit it finds through a buffer that grows instead of being made anew for
// each query.
#include <span>
#include <vector>

#include "platform/engine/physics/Vector2.h"
#include "platform/framework/EventBus.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

class IDamage;

// Every damageable unit in a circle on the enemy layers. The buffer doubles while a query fills it,
// and keeps its size for the next query.
class AllEnemiesQuery {
public:
    explicit AllEnemiesQuery(size_t initial = 32) : m_Buffer(initial) {}
    std::span<IDamage*> Find(Platform::Vector2 center, float radius);
    size_t Capacity() const { return m_Buffer.size(); }

private:
    std::vector<IDamage*> m_Buffer;
};

}  // namespace GameLogic
