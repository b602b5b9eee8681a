// The battle procedure around any mode: every way out of a battle writes the role in play once the
// mode has quit, and a classical level that cannot start leads back to the menu.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/interfaces/IGame.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/GameProcedures.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/ProcedureChangeScene.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/ProcedureMenu.h"
#include "tests/src/battle/mode/RoleStore.h"
#include "tests/src/ui/framework/FormFixture.h"
#include "tests/support/StubGame.h"

namespace ModeTest {
namespace {

using namespace GameLogic;

// SetUp registers AnyMode under this name and EnterBattle hands the same name to the menu, so the
// two uses have to match.
constexpr const char* AnyModeName = "GameLogic.ProcedureSaveTestMode";

// A mode that runs until asked to quit; its battle gains are what the role must keep.
class AnyMode : public TestSupport::StubGame {
public:
    // The level and the other argument are ignored: starting consists only of publishing this
    // object as the running game.
    void StartGame(int, int) override { Instance = this; }
};

// Runs the game's own procedure set on a private machine, starting in the menu, with tables held
// in memory and a role saved by RoleStore. The tests move it on by frames and seconds, and judge a
// write by comparing the bytes of the save file before and after.
class ProcedureBattleSaveTest : public FormTest::FormFixture {
protected:
    void SetUp() override {
        using Testing::FileOf;
        using Testing::Row;
        using Testing::TableBytes;
        // A fixed seed keeps random draws the same from run to run.
        Platform::Random::InitState(7);
        auto entity = [](int id, const char* asset) {
            return Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}});
        };
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes(
            "DRGameEntityTable", {entity(3000, "Map_Menu"), entity(3001, "Map_Battle_1"), entity(3002, "Map_Battle_2"),
                                  entity(3100, "Map_Tower"), entity(1001, "Role_Warrior")});
        m_Tables[FileOf("DREnemyTable")] = TableBytes("DREnemyTable", {});
        m_Tables[FileOf("DRBulletTable")] = TableBytes("DRBulletTable", {});
        // The career row points at entity 1001, the Role_Warrior row above, which matches the
        // warrior role that RoleStore creates.
        m_Tables[FileOf("DRCareerTable")] =
            TableBytes("DRCareerTable", {Row("DRCareerTable", {{"Career", "Warrior"}, {"EntityId", 1001}})});
        m_Tables[FileOf("DRMusicTable")] = TableBytes("DRMusicTable", {});
        m_Tables[FileOf("DRADConfigTable")] = TableBytes("DRADConfigTable", {});
        // Left without rows on purpose: no classical level can be found, which the second test
        // relies on for level 42.
        m_Tables[FileOf("DRBattleLevelTable")] = TableBytes("DRBattleLevelTable", {});
        ConfigSystem::SetFileSource(Testing::ServeFiles(m_Tables));
        // Reads through the source set just above, so the tables have to be filled in before this
        // call.
        ConfigSystem::Instance().Load();
        FormFixture::SetUp();
        Platform::EntityManager::Instance().InstallFrameHook();

        Platform::CodeModuleBuilder module("ProcedureBattleSaveTest");
        module.Add<AnyMode>(AnyModeName).Derives<IGame>();
        ClassRegistry::Instance().Register(module.Build());
        m_Store.Start();

        GameProcedureSet set = MakeGameProcedures();
        // If this or the next assertion fails, gtest skips the test body but still runs TearDown.
        ASSERT_TRUE(m_Machine.Initialize(std::move(set.Procedures)));
        ASSERT_TRUE(m_Machine.StartProcedure<ProcedureMenu>());
    }
    void TearDown() override {
        // The machine goes first, while the store, the role and the tables it may use are still in
        // place.
        m_Machine.Destroy();
        m_Store.Stop();
        PlayerData::RoleData.reset();
        ADManager::Reset();
        Platform::EntityManager::Instance().Reset();
        Platform::Scene::Instance().Clear();
        FormFixture::TearDown();
        // The config system outlives the fixture, so its source is dropped and it is loaded again;
        // otherwise the next test would start with these tables.
        ConfigSystem::SetFileSource(nullptr);
        ConfigSystem::Instance().Load();
    }

    template <class T>
    bool IsCurrent() const {
        return m_Machine.CurrentProcedure() == m_Machine.GetProcedure<T>();
    }
    ProcedureBattle& Battle() { return *m_Machine.GetProcedure<ProcedureBattle>(); }

    // Asks the menu for level 1, then gives the machine one frame to leave it and a second to get
    // through the scene change. Failure comes back as false, so the caller has to assert on it.
    bool EnterBattle(const char* mode) {
        m_Machine.GetProcedure<ProcedureMenu>()->StartGame(1, 1, mode);
        Frames(1);
        Seconds(1.0f);
        return IsCurrent<ProcedureBattle>();
    }

    Platform::ProcedureManager m_Machine{"ProcedureBattleSaveTest"};
    std::map<std::string, std::vector<uint8_t>> m_Tables;
    RoleStore m_Store;
};

TEST_F(ProcedureBattleSaveTest, EveryWayOutOfABattleWritesTheRole) {
    for (bool restart : {false, true}) {
        // The machine starts in the menu, and the pass with restart false ends outside the battle,
        // so the pass with restart true enters again.
        if (!IsCurrent<ProcedureBattle>()) {
            ASSERT_TRUE(EnterBattle(AnyModeName));
        }
        // Without a change to the role, a write could leave the same bytes and go unnoticed.
        m_Store.Role->RoleEXP += 3.0f;  // a gain made during the battle, not yet written
        const std::string before = m_Store.SavedBytes();
        Frames(2);
        EXPECT_NE(ProcedureBattle::NormalForm, nullptr);  // the overlay the battle world draws on
        EXPECT_EQ(m_Store.SavedBytes(), before);  // no write while the battle runs
        Battle().QuitGame(restart);
        // A single frame has to be enough: the checks below expect the role to be on disk already
        // while the scene change is current.
        Frames(1);
        ASSERT_TRUE(IsCurrent<ProcedureChangeScene>()) << restart;
        EXPECT_EQ(ProcedureBattle::NormalForm, nullptr);
        EXPECT_NE(m_Store.SavedBytes(), before) << restart;
        Seconds(1.0f);
        // After the scene change, restart true is back in the battle and restart false is not.
        EXPECT_EQ(IsCurrent<ProcedureBattle>(), restart);
    }
}

TEST_F(ProcedureBattleSaveTest, AClassicalLevelWithoutARowLeadsBackToTheMenu) {
    Platform::LogCapture log;
    m_Machine.GetProcedure<ProcedureMenu>()->StartGame(42, 1, ProcedureData::ClassicalGameMode);
    Frames(1);
    Seconds(1.0f);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "did not start"));
    EXPECT_EQ(IGame::Instance, nullptr);
    // The failed start takes another scene change to reach the menu, hence a second wait.
    Seconds(1.0f);
    EXPECT_TRUE(IsCurrent<ProcedureMenu>());
}

}  // namespace
}  // namespace ModeTest
