#pragma once
// A skill's visual attached to the role for as long as the skill runs (a whirl, a rush, a stance).
// Showing is asynchronous: a visual that arrives after its skill already ended, or after a newer one
// was asked for, is hidden at once instead of staying on the role.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/physics/Vector2.h"
#include "platform/framework/EntityManager.h"
#include "platform/tasks/Task.h"

namespace GameLogic {

class VFXBuffEntity;

class AttachedVisual {
public:
    AttachedVisual() = default;
    ~AttachedVisual() { Hide(); }
    AttachedVisual(const AttachedVisual&) = delete;
    AttachedVisual& operator=(const AttachedVisual&) = delete;

    // Hides the visual shown now and shows a new one in front of the parent at the offset. The task
    // completes with the visual once it is shown and still wanted, else null. life is the owner's
    // token: a routine outliving its owner touches nothing.
    Platform::Task<VFXBuffEntity*> Show(int parentId, std::string asset, Platform::Vector2 offset,
                                        std::weak_ptr<const void> life);
    // Hides the visual when it is shown and forgets it; a show still under way is dropped on arrival.
    void Hide();
    // The visual while it is shown, else null.
    VFXBuffEntity* Get() const;

private:
    VFXBuffEntity* m_Entity = nullptr;
    Platform::ShowToken m_Token;
    uint64_t m_Wanted = 0;  // the show asked for last; an older one arriving is not kept
};

}  // namespace GameLogic
