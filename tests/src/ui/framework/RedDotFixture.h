#pragma once
// The red-dot tests' set-up: the model filled once per process, fresh results, a role in play, the
// red-dot system driven by the frame loop, and a recorder of every callback of the 20 names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameLoop.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/RedDotModel.h"
#include "src/ui/framework/RedPointSystem.h"

namespace RedDotTest {

struct Report {
    std::string Name;
    int Count;
    GameLogic::RedDotType Type;
    bool operator==(const Report&) const = default;
};

inline void PrintTo(const Report& r, std::ostream* os) {
    *os << r.Name << "=" << r.Count << "/" << GameLogic::ToText(r.Type);
}

class RedDotFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameLogic::RedDotModel& model = GameLogic::RedDotModel::Singleton();
        if (!model.IsInitCompelte) model.Init();
        Manager().InitRedDotData();
        Role = std::make_shared<GameLogic::RoleData>();
        GameLogic::PlayerData::RoleData = Role;
        Platform::FrameLoop::Instance().Reset();
        Platform::FrameLoop::Instance().AddUpdate([] { GameLogic::RedPointSystem::Instance().OnUpdate(); });
    }
    void TearDown() override {
        for (const auto& entry : GameLogic::RedDotModel::Singleton().GetRedDotInfoMap()) entry.second->UnBind();
        GameLogic::PlayerData::RoleData.reset();
        Platform::FrameLoop::Instance().Reset();
    }

    static GameLogic::RedDotManager& Manager() { return GameLogic::RedDotManager::Singleton(); }

    // Binds a recorder to every name.
    void BindAll() {
        for (const auto& entry : GameLogic::RedDotModel::Singleton().GetRedDotInfoMap()) {
            Manager().BindRedDotName(entry.first, [this](const std::string& name, int count, GameLogic::RedDotType type) {
                Reports.push_back({name, count, type});
            });
        }
    }
    static void Frames(int n) { Platform::FrameLoop::Instance().RunFrames(n, 1.0f / 60.0f); }

    std::shared_ptr<GameLogic::RoleData> Role;
    std::vector<Report> Reports;
};

}  // namespace RedDotTest
