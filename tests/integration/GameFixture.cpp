/*
 * Boots the game once for the test program and steps it frame by frame on behalf of the tests.
 * GameEnvironment starts the engine on a fresh data folder and runs frames until the menu
 * procedure is current; each GameFixture test starts from that menu, and its TearDown leaves a
 * running battle so the next test finds the menu again. Waiting goes through the frame loop at the
 * fixed step Dt, so limits are game time and not wall time. The data folder and the steering are
 * shared by the whole process. The end of the file registers the environment before main runs.
 */
#include "tests/integration/GameFixture.h"

#include <cstdlib>

#include "app/emberhold/Steering.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/DateTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "platform/ui/UIDriver.h"
#include "src/data/PlayerData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/GameApp.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"

namespace Integration {

namespace fs = std::filesystem;
using namespace Platform;

namespace {

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

// One steering serves the whole program, so TearDown can end it whichever test or helper began it.
GameMain::Steering& Steer() {
    static GameMain::Steering steering;
    return steering;
}

// Null when no procedure is current or when it is another kind, so a null check doubles as the
// test for being outside the menu.
GameLogic::ProcedureMenu* Menu() {
    return dynamic_cast<GameLogic::ProcedureMenu*>(ProcedureManager::Instance().CurrentProcedure());
}

}  // namespace

const fs::path& GameEnvironment::DataFolder() { return Folder(); }

void GameEnvironment::SetUp() {
    // The process id keeps runs at the same time apart. Ids get reused, so leftovers under that
    // name are removed first; the error code keeps that removal from throwing.
    Folder() = fs::temp_directory_path() / ("emberhold-integration-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder());
    // Set before the engine and the game start, so that saves go to the temp folder from the
    // beginning.
    Paths::SetDataFolder(Folder());
    Paths::SetAssetRoot(fs::path(EMBERHOLD_BINARY_DIR) / "assets");
    SetLogLevel(LogLevel::Warning);

    EngineOptions options;
    options.Headless = true;
    options.Seed = 7;
    options.AssetFolder = fs::path(EMBERHOLD_BINARY_DIR) / "assets";
    ASSERT_TRUE(Engine::Start(options));
    // What the executable does once the engine is up.
    GameLogic::GameApp::StartInProcess();
    // Role select opens on the menu procedure.
    for (int i = 0; i < 600 && Menu() == nullptr; ++i) FrameLoop::Instance().RunFrames(1, Dt);
    // The loop gives up after 600 frames, ten seconds of game time. A fatal failure here makes
    // GoogleTest run none of the tests.
    ASSERT_NE(Menu(), nullptr) << "the game did not reach the menu procedure";
}

void GameEnvironment::TearDown() {
    Steer().End();
    EntityManager::Instance().Reset();
    FrameLoop::Instance().Shutdown();
    SettingStore::Instance().Stop();
    std::error_code ec;
    // The folder goes last, after the settings store that keeps its files there has stopped.
    fs::remove_all(Folder(), ec);
}

void GameFixture::SetUp() {
    // Seeded again for each test, so the numbers a test draws do not depend on the tests that ran
    // before it.
    Random::InitState(11);
    ASSERT_TRUE(InMenu()) << "an earlier test left the game outside the menu";
}

void GameFixture::TearDown() {
    Steer().End();
    if (!InMenu()) {
        auto* battle = dynamic_cast<GameLogic::ProcedureBattle*>(ProcedureManager::Instance().CurrentProcedure());
        // Quitting takes effect over later frames, hence the wait. A procedure that is neither
        // menu nor battle is just given the same 30 seconds to reach the menu.
        if (battle != nullptr) battle->QuitGame(false);
        StepUntil([this] { return InMenu(); }, 30.0f);
    }
}

bool GameFixture::StartClassical(GameLogic::RoleCareer career, int level) {
    return StartMode(career, level, level, "GameLogic.GameBase");
}

bool GameFixture::StartMode(GameLogic::RoleCareer career, int levelId, int level, const std::string& gameMode) {
    if (Menu() == nullptr) return false;
    // Role select is what the menu shows first; it makes way for the battle below.
    StepUntil([] { return FindForm(GameLogic::UIFormId::UIRoleSelectForm) != nullptr; }, 5.0f);
    m_Role = GameLogic::RoleData::CreateRole(career, DateTime::UtcNow());
    if (m_Role == nullptr || !m_Role->ResaveData(true, true)) return false;
    // What role select does when it starts a role.
    GameLogic::UIRoleSelectForm::PutRoleInPlay(m_Role);
    GameLogic::UIExtension::CloseUIForm(UIFormManager::Instance(), GameLogic::UIFormId::UIRoleSelectForm);
    Menu()->StartGame(levelId, level, gameMode);
    // All three are needed: once this returns true, callers use Game() and Player() without
    // waiting further.
    return StepUntil([] { return Game() != nullptr && Game()->GameStart() && Player() != nullptr; }, 30.0f);
}

void GameFixture::Frames(int n, bool steer) {
    if (steer) Steer().Begin();
    for (int i = 0; i < n; ++i) {
        // The steering is updated before the frame runs, so that frame already sees its input.
        if (steer) Steer().Update();
        FrameLoop::Instance().RunFrames(1, Dt);
    }
    if (steer) Steer().End();
}

bool GameFixture::StepUntil(const std::function<bool()>& done, float maxSeconds, bool steer) {
    const int frames = static_cast<int>(maxSeconds / Dt);
    if (steer) Steer().Begin();
    // Checked once before any frame, so a condition that already holds costs no game time, and a
    // limit of 0 is a plain check. A limit of 5 seconds allows about 300 frames.
    bool ok = done();
    for (int i = 0; i < frames && !ok; ++i) {
        if (steer) Steer().Update();
        FrameLoop::Instance().RunFrames(1, Dt);
        ok = done();
    }
    if (steer) Steer().End();
    return ok;
}

bool GameFixture::InMenu() const { return Menu() != nullptr && Game() == nullptr; }

void GameFixture::PutFreshRoleInMenu(GameLogic::RoleCareer career) {
    using namespace GameLogic;
    // The result is ignored: when an earlier test has already closed role select, the wait runs
    // out after 5 seconds of game time and the setup goes on.
    StepUntil([] { return FindForm(UIFormId::UIRoleSelectForm) != nullptr; }, 5.0f);
    m_Role = RoleData::CreateRole(career, Platform::DateTime::UtcNow());
    ASSERT_TRUE(m_Role && m_Role->ResaveData(true, true));
    UIRoleSelectForm::PutRoleInPlay(m_Role);
    UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRoleSelectForm);
    if (!FindForm(UIFormId::UIMenuForm)) UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIMenuForm);
    Frames(30);
}

bool GameFixture::ReturnToMenu() { return StepUntil([this] { return InMenu(); }, 30.0f); }

GameLogic::UGuiForm* GameFixture::FindForm(GameLogic::UIFormId id) {
    GameLogic::UGuiForm* form = nullptr;
    if (!GameLogic::UIExtension::TryGetUIForm(UIFormManager::Instance(), id, form)) return nullptr;
    return form;
}

fs::path GameFixture::Screenshot(const std::string& name) {
    fs::path dir = fs::path(EMBERHOLD_BINARY_DIR) / "integration-screenshots";
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path file = dir / name;
    // A failed write marks the test as failed but does not stop it, and the path is returned
    // either way.
    EXPECT_TRUE(UIDriver::Screenshot(file)) << file;
    return file;
}

}  // namespace Integration

// The steering of the game executable's battle harness, shared so the tests fight as it does.
#include "app/emberhold/Steering.cpp"  // NOLINT(bugprone-suspicious-include)

namespace {
// The variable exists so that the call runs during static initialization. GoogleTest takes
// ownership of the environment and deletes it.
const auto* const Registered = ::testing::AddGlobalTestEnvironment(new Integration::GameEnvironment);
}
