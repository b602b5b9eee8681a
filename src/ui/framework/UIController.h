#pragma once
// The registry of UI controllers: objects that subscribe the UI's messages once, at the start of
// the window stack.
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/CodeModule.h"

namespace GameLogic {

class IUiController {
public:
    virtual ~IUiController() = default;
    virtual void RegUIMessage() = 0;
};

class UIController {
public:
    // One instance of every constructible class of the class table that implements IUiController:
    // the classes of the handed-over code modules and those registered beside them.
    static void RegisterAllController();

    template <class T>
    static bool AddController() {
        for (const auto& c : m_ListController) {
            if (typeid(*c) == typeid(T)) {
                Platform::Log::Fatal("repeat controller type: {0}", Platform::TypeShortName(typeid(T)));
                return false;
            }
        }
        Register(std::make_unique<T>());
        return true;
    }

    static const std::vector<std::unique_ptr<IUiController>>& Controllers() { return m_ListController; }
    static void Clear() { m_ListController.clear(); }

private:
    static void Register(std::unique_ptr<IUiController> controller);
    static inline std::vector<std::unique_ptr<IUiController>> m_ListController;
};

}  // namespace GameLogic
