#pragma once
// The ad controllers, one per ad type, made from the ad config table when the menu procedure is
// first set up. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/tasks/Task.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class IADController {
public:
    virtual ~IADController() = default;
    virtual const std::string& ADID() const = 0;
    virtual void SetADID(std::string id) = 0;
    // What to run once the user has earned the reward.
    virtual const std::function<void()>& OnADReward() const = 0;
    virtual void SetOnADReward(std::function<void()> callback) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void ADClose() = 0;
};

class ADManager {
public:
    // Started and not awaited: for each ad config row in file order, makes the row's controller class
    // (registered by full name, constructed with the placement id), keeps it under the row's type,
    // loads it and waits 100 ms before the next row. An unknown class or a second row of one type
    // ends the set-up with an error in the log.
    static Platform::Task<> ADInit();

    // Shows an ad of that type and runs onComplete once its reward is earned; a role that owns the
    // no-ads prop gets onComplete at once and sees nothing. A type without a controller logs an
    // error and runs nothing.
    static void ShowAD(ADType type, std::function<void()> onComplete);

    // The controller of a type, or null.
    static IADController* Controller(ADType type);
    static size_t ControllerCount() { return m_ADControllers.size(); }
    // Drops every controller (tests, shutdown).
    static void Reset() { m_ADControllers.clear(); }

private:
    static inline std::map<ADType, std::unique_ptr<IADController>> m_ADControllers;
};

}  // namespace GameLogic
