#include "platform/framework/Procedure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/Fsm.h"

namespace Platform {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct Recording : ProcedureBase {
    explicit Recording(std::string name) : Name(std::move(name)) {}
    std::string Name;
    void OnInit() override { Calls().push_back(Name + ".init"); }
    void OnEnter() override { Calls().push_back(Name + ".enter"); }
    void OnLeave(bool shutdown) override { Calls().push_back(Name + (shutdown ? ".leave-shutdown" : ".leave")); }
    void OnDestroy() override { Calls().push_back(Name + ".destroy"); }
};

struct ProcedureBattle;

struct ProcedureMenu : Recording {
    ProcedureMenu() : Recording("menu") {}
    bool StartGame = false;
    void OnUpdate(float elapsed, float) override {
        Calls().push_back("menu.update " + std::to_string(elapsed));
        if (StartGame) {
            StartGame = false;
            SetData("IsBattle", true);
            SetData("BattleConfigID", 180);
            SetData("GameMode", "GameLogic.BossGame");
            ChangeState<ProcedureBattle>();
        }
    }
};

struct ProcedureBattle : Recording {
    ProcedureBattle() : Recording("battle") {}
    bool Quit = false;
    void OnEnter() override {
        Recording::OnEnter();
        Calls().push_back("mode " + GetData<std::string>("GameMode") + " " + std::to_string(GetData<int>("BattleConfigID")));
    }
    void OnUpdate(float, float) override {
        Calls().push_back("battle.update");
        if (Quit) {
            Quit = false;
            SetData("IsBattle", false);
            ChangeState<ProcedureMenu>();
        }
    }
};

struct Unlisted : ProcedureBase {};

class ProcedureTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        Calls().clear();
    }
    void TearDown() override { FrameLoop::Instance().Reset(); }
};

TEST_F(ProcedureTest, HooksRunInOrderAndDataOutlivesChanges) {
    ProcedureManager machine("Game");
    ASSERT_TRUE(machine.Initialize(MakeProcedures<ProcedureBattle, ProcedureMenu>()));
    ASSERT_TRUE(machine.StartProcedure<ProcedureMenu>());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"battle.init", "menu.init", "menu.enter"}));

    Calls().clear();
    FrameLoop::Instance().Step(0.5f);
    machine.GetProcedure<ProcedureMenu>()->StartGame = true;
    FrameLoop::Instance().Step(0.25f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"menu.update 0.500000", "menu.update 0.250000", "menu.leave",
                                                 "battle.enter", "mode GameLogic.BossGame 180"}));
    EXPECT_EQ(machine.CurrentProcedure(), machine.GetProcedure<ProcedureBattle>());
    EXPECT_FLOAT_EQ(machine.CurrentProcedureTime(), 0.0f);

    machine.GetProcedure<ProcedureBattle>()->Quit = true;
    FrameLoop::Instance().Step(0.02f);
    EXPECT_EQ(machine.CurrentProcedure(), machine.GetProcedure<ProcedureMenu>());
    EXPECT_FALSE(machine.GetData<bool>("IsBattle"));
    EXPECT_EQ(machine.GetData<int>("BattleConfigID"), 180);  // kept across changes

    Calls().clear();
    machine.Destroy();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"menu.leave-shutdown", "battle.destroy", "menu.destroy"}));
    EXPECT_FALSE(machine.HasData("BattleConfigID"));
    Calls().clear();
    FrameLoop::Instance().RunFrames(2, 0.02f);
    EXPECT_TRUE(Calls().empty());  // unhooked
}

TEST_F(ProcedureTest, BadRequestsAreLoggedAndChangeNothing) {
    LogCapture capture;
    ProcedureManager machine("Game");
    EXPECT_FALSE(machine.StartProcedure<ProcedureMenu>());  // not initialised
    machine.Initialize(MakeProcedures<ProcedureMenu, ProcedureMenu>(), false);
    EXPECT_EQ(machine.ProcedureCount(), 1u);
    EXPECT_FALSE(machine.StartProcedure<Unlisted>());
    EXPECT_TRUE(machine.StartProcedure<ProcedureMenu>());
    EXPECT_FALSE(machine.ChangeProcedure<Unlisted>());
    EXPECT_EQ(machine.CurrentProcedure(), machine.GetProcedure<ProcedureMenu>());

    machine.SetData("Level", 3);
    EXPECT_EQ(machine.GetData<float>("Level"), 0.0f);  // another type
    EXPECT_EQ(machine.GetData<int>("Missing"), 0);
    EXPECT_TRUE(machine.RemoveData("Level"));
    EXPECT_FALSE(machine.RemoveData("Level"));
    EXPECT_GE(capture.Count(LogLevel::Error), 6u);
}

struct LauncherStep : ProcedureBase {
    int Updates = 0;
    void OnUpdate(float, float) override {
        ++Updates;
        // The hand-over: the launcher's own machine is destroyed from inside its update.
        FsmManager::Instance().Destroy("Launcher");
    }
};

TEST_F(ProcedureTest, LauncherMachineCanBeDestroyedFromItsOwnUpdate) {
    ProcedureManager& launcher = FsmManager::Instance().Create("Launcher");
    launcher.Initialize(MakeProcedures<LauncherStep>());
    launcher.StartProcedure<LauncherStep>();
    LauncherStep* step = launcher.GetProcedure<LauncherStep>();
    ProcedureManager game("Game");
    game.Initialize(MakeProcedures<ProcedureMenu>());
    game.StartProcedure<ProcedureMenu>();

    FrameLoop::Instance().RunFrames(3, 0.02f);
    EXPECT_EQ(step->Updates, 1);
    EXPECT_FALSE(FsmManager::Instance().Has("Launcher"));
    EXPECT_NE(game.CurrentProcedure(), nullptr);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "menu.update 0.020000"), 3);
}

}  // namespace
}  // namespace Platform
