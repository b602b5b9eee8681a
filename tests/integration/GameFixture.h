#pragma once
// The whole game in this process, headless, on the build's real content: the engine with its null
// backends and a fixed seed, the saves in a fresh temp folder, the forms and the game's procedures
// as the executable starts them. The engine and the game start once for the test program; each
// test puts a fresh role in play from the menu and ends back in the menu. Time is the frame loop's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/framework/UIFormManager.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/data/RoleData.h"
#include "src/ui/battle/UIBattleForm.h"
#include "src/ui/battle/UIGameResultForm.h"
#include "src/ui/overlay/UINormalForm.h"
#include "src/ui/role/UIRoleForm.h"

namespace Integration {

constexpr float Dt = 1.0f / 60.0f;

// Boots the game once for the whole program.
class GameEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
    static const std::filesystem::path& DataFolder();
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh role of the career put in play and the classical level started from the menu, as role
    // select and the dungeon list do; true once the mode runs.
    bool StartClassical(GameLogic::RoleCareer career, int level);
    // The same with the mode class `gameMode` on the level row `levelId`; true once the mode runs.
    bool StartMode(GameLogic::RoleCareer career, int levelId, int level, const std::string& gameMode);
    // Frames of the frame loop with the steering toward the nearest enemy when `steer`.
    void Frames(int n, bool steer = false);
    // Steps until `done` or `maxSeconds` of game time; whether `done` held.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds, bool steer = false);
    // A fresh saved role of the career put in play as role select does, with the menu open.
    void PutFreshRoleInMenu(GameLogic::RoleCareer career);
    // Back in the menu procedure with no battle running.
    bool InMenu() const;
    bool ReturnToMenu();

    static GameLogic::IGame* Game() { return GameLogic::IGame::Instance; }
    static GameLogic::PlayerEntity* Player() { return Game() ? Game()->Player() : nullptr; }
    // The open form of that id, or null.
    template <class T>
    static T* OpenForm(GameLogic::UIFormId id) {
        return dynamic_cast<T*>(FindForm(id));
    }
    static GameLogic::UGuiForm* FindForm(GameLogic::UIFormId id);
    static GameLogic::UIBattleForm* BattleForm() { return OpenForm<GameLogic::UIBattleForm>(GameLogic::UIFormId::UIBattleForm); }
    static GameLogic::UIGameResultForm* ResultForm() {
        return OpenForm<GameLogic::UIGameResultForm>(GameLogic::UIFormId::UIGameResultForm);
    }
    static GameLogic::UIRoleForm* RoleForm() { return GameLogic::UIRoleForm::Current(); }
    static GameLogic::UINormalForm* Overlay() { return GameLogic::UINormalForm::Current(); }

    // Writes a PNG of the current frame into the build's screenshot folder; its path.
    static std::filesystem::path Screenshot(const std::string& name);

    std::shared_ptr<GameLogic::RoleData> m_Role;
};

}  // namespace Integration
