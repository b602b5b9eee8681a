#pragma once
// The logic system of the red dots: fills the model and the results once at start, then runs the
// dirty-unit check on every 10th frame.
#include "src/base/BaseLogicSys.h"

namespace GameLogic {

class RedPointSystem : public BaseLogicSys<RedPointSystem> {
public:
    RedPointSystem() = default;

    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace GameLogic
