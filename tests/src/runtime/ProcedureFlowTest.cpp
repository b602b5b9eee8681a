// The menu -> scene change -> battle -> scene change -> menu cycle of the game procedures, headless,
// with a stand-in game mode registered here only.
#include <gtest/gtest.h>

#include "tests/support/StubGame.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/interfaces/IGame.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/GameProcedures.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/ProcedureChangeScene.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/runtime/SoundExtension.h"
#include "src/ui/framework/UICrossForm.h"
#include "tests/src/ui/framework/FormFixture.h"

namespace GameLogic {
namespace {

using Platform::LogCapture;
using Platform::LogLevel;

// What the stand-in mode was asked to do, across instances.
struct ModeCalls {
    // The (levelId, level) pairs in the order StartGame was called, so a restart shows up as a
    // second entry with the same numbers.
    std::vector<std::pair<int, int>> Starts;
    int Updates = 0;
    int UpdatesAfterGameOver = 0;
    int Quits = 0;
};
// A function-local static, because the battle procedure lets go of its mode on quitting while the
// tests still read the counts afterwards. It survives from one test to the next, so SetUp clears
// it.
ModeCalls& Calls() {
    static ModeCalls calls;
    return calls;
}

class FakeMode : public TestSupport::StubGame {
public:
    void StartGame(int levelId, int level) override {
        Calls().Starts.emplace_back(levelId, level);
        Instance = this;
    }
    void GameOver(bool) override {}
    void Update(float) override {
        ++Calls().Updates;
        if (Over) ++Calls().UpdatesAfterGameOver;
    }
    void QuitGame() override {
        ++Calls().Quits;
        StubGame::QuitGame();
    }
};

// An ad controller that records its loads.
class RecordingAD : public IADController {
public:
    explicit RecordingAD(std::string id) : m_Id(std::move(id)) {}
    const std::string& ADID() const override { return m_Id; }
    void SetADID(std::string id) override { m_Id = std::move(id); }
    const std::function<void()>& OnADReward() const override { return m_Reward; }
    void SetOnADReward(std::function<void()> callback) override { m_Reward = std::move(callback); }
    void Load() override { Loads().push_back(m_Id); }
    void Show() override {}
    void ADClose() override {}
    // One list for all instances, since the controllers are created by class name. SetUp has to
    // empty it before a test relies on it.
    static std::vector<std::string>& Loads() {
        static std::vector<std::string> loads;
        return loads;
    }

private:
    std::string m_Id;
    std::function<void()> m_Reward;
};

constexpr const char* FakeModeName = "GameLogic.ProcedureTestMode";
// Joins two tables: the career row of Warrior points to this entity id, and the entity row with
// this id names the asset Role_Warrior.
constexpr int RoleEntityId = 1001;

// Runs the real procedures over tables built in memory. A test asks Menu() or Battle() for
// something and then runs frames, because a request takes effect during an update and not inside
// the call.
class ProcedureFlowTest : public FormTest::FormFixture {
protected:
    void SetUp() override {
        using Testing::FileOf;
        using Testing::Row;
        using Testing::TableBytes;
        Calls() = {};
        // A fixed seed makes a run repeatable. The tests still accept either battle map and a
        // range for the first progress value.
        Platform::Random::InitState(20261226);
        auto entity = [](int id, const char* asset) {
            return Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}});
        };
        m_Tables[FileOf("DRGameEntityTable")] =
            TableBytes("DRGameEntityTable", {entity(3000, "Map_Menu"), entity(3001, "Map_Battle_1"),
                                             entity(3002, "Map_Battle_2"), entity(3100, "Map_Tower"),
                                             entity(RoleEntityId, "Role_Warrior"), entity(4001, "Demo_Slime")});
        // Two rows, both pointing to entity 4001, which is why the first test expects two
        // Demo_Slime entities.
        SetEnemies({"GameLogic.Entity", "GameLogic.Entity"});
        m_Tables[FileOf("DRBulletTable")] = TableBytes("DRBulletTable", {});
        m_Tables[FileOf("DRCareerTable")] = TableBytes(
            "DRCareerTable", {Row("DRCareerTable", {{"Career", "Warrior"}, {"EntityId", RoleEntityId}})});
        m_Tables[FileOf("DRMusicTable")] =
            TableBytes("DRMusicTable", {Row("DRMusicTable", {{"Id", 1000}, {"AssetName", "Music_Menu"}})});
        m_Tables[FileOf("DRADConfigTable")] = TableBytes("DRADConfigTable", {});
        // Tests change m_Tables later and call Load again without setting a source anew, so the
        // source has to read the fixture's own map. The map must stay alive while the source is
        // installed.
        ConfigSystem::SetFileSource(Testing::ServeFiles(m_Tables));
        ConfigSystem::Instance().Load();
        FormFixture::SetUp();
        Platform::EntityManager::Instance().InstallFrameHook();
        SoundExtension::s_MusicSerialId.reset();

        Platform::CodeModuleBuilder module("ProcedureFlowTest");
        module.Add<IGame>("GameLogic.IGame");
        // FakeMode goes in under two names, so a tower battle is counted in the same ModeCalls as
        // an ordinary one. A name left out here, such as GameLogic.NoSuchGame, gives the tests
        // their unknown class.
        module.Add<FakeMode>(FakeModeName).Derives<IGame>();
        module.Add<FakeMode>(ProcedureData::TowerGameMode).Derives<IGame>();
        module.Add<IADController>("GameLogic.IADController");
        module.Add<RecordingAD>("GameLogic.ProcedureTestAD").Derives<IADController>();
        RecordingAD::Loads().clear();
        ClassRegistry::Instance().Register(module.Build());

        m_PreviousRole = PlayerData::RoleData;
        auto role = std::make_shared<RoleData>();
        role->Career = RoleCareer::Warrior;
        PlayerData::RoleData = role;

        GameProcedureSet set = MakeGameProcedures();
        ASSERT_EQ(set.Procedures.size(), 3u);
        ASSERT_EQ(*set.Start, typeid(ProcedureMenu));
        ASSERT_TRUE(m_Machine.Initialize(std::move(set.Procedures)));
        ASSERT_TRUE(m_Machine.StartProcedure<ProcedureMenu>());
    }
    void TearDown() override {
        m_Machine.Destroy();
        PlayerData::RoleData = m_PreviousRole;
        ADManager::Reset();
        Platform::EntityManager::Instance().Reset();
        Platform::Scene::Instance().Clear();
        FormFixture::TearDown();
        // Dropping the source and loading again takes this test's tables out of the shared config
        // system, before m_Tables goes away with the fixture.
        ConfigSystem::SetFileSource(nullptr);
        ConfigSystem::Instance().Load();
    }

    // Replaces the whole enemy table with one row per controller name, numbered from 1001 up: two
    // names give ids 1001 and 1002. After SetUp the change counts only once ConfigSystem loads
    // again.
    void SetEnemies(const std::vector<std::string>& controllers) {
        std::vector<Testing::Json> rows;
        int id = 1001;
        for (const auto& controller : controllers)
            rows.push_back(
                Testing::Row("DREnemyTable", {{"Id", id++}, {"Entity", 4001}, {"EnemyController", controller}}));
        m_Tables[Testing::FileOf("DREnemyTable")] = Testing::TableBytes("DREnemyTable", rows);
    }

    template <class T>
    bool IsCurrent() const {
        return m_Machine.CurrentProcedure() == m_Machine.GetProcedure<T>();
    }
    ProcedureMenu& Menu() { return *m_Machine.GetProcedure<ProcedureMenu>(); }
    ProcedureBattle& Battle() { return *m_Machine.GetProcedure<ProcedureBattle>(); }
    // Counts the entities the manager holds under an asset name, including those pooled ahead of
    // use, and gives 0 when there are none.
    static size_t Shown(const char* asset) { return Platform::EntityManager::Instance().GetEntities(asset).size(); }

    // From the menu into a battle of the mode; true once the battle procedure runs.
    bool EnterBattle(int levelId, int level, const char* mode) {
        // The machine must be in the menu when this is called. The request is taken up in the
        // following frame, and one second of frames is enough to carry the scene change through
        // its delays into the battle.
        Menu().StartGame(levelId, level, mode);
        Frames(1);
        if (!IsCurrent<ProcedureChangeScene>()) return false;
        Seconds(1.0f);
        return IsCurrent<ProcedureBattle>();
    }

    Platform::ProcedureManager m_Machine{"ProcedureFlowTest"};
    std::map<std::string, std::vector<uint8_t>> m_Tables;
    std::shared_ptr<RoleData> m_PreviousRole;
};

TEST_F(ProcedureFlowTest, MenuStartsABattleThroughTheSceneChangeWithTheRequestInTheData) {
    ASSERT_TRUE(IsCurrent<ProcedureMenu>());
    EXPECT_TRUE(SoundExtension::s_MusicSerialId.has_value());

    Menu().StartGame(7, 2, FakeModeName);
    EXPECT_TRUE(IsCurrent<ProcedureMenu>());  // the change waits for the next update
    Frames(1);
    ASSERT_TRUE(IsCurrent<ProcedureChangeScene>());
    EXPECT_TRUE(m_Machine.GetData<bool>(ProcedureData::IsBattle));
    EXPECT_EQ(m_Machine.GetData<int>(ProcedureData::BattleConfigID), 7);
    EXPECT_EQ(m_Machine.GetData<int>(ProcedureData::GameLevel), 2);
    EXPECT_EQ(m_Machine.GetData<std::string>(ProcedureData::GameMode), FakeModeName);
    Frames(2);
    EXPECT_NE(m_Machine.GetProcedure<ProcedureChangeScene>()->CrossForm(), nullptr);
    EXPECT_TRUE(Calls().Starts.empty());

    Seconds(1.0f);
    ASSERT_TRUE(IsCurrent<ProcedureBattle>());
    EXPECT_EQ(Shown("Map_Battle_1") + Shown("Map_Battle_2"), 1u);
    EXPECT_EQ(Shown("Map_Tower"), 0u);
    EXPECT_EQ(Shown("Demo_Slime"), 2u);  // pooled ahead of the battle
    ASSERT_EQ(Calls().Starts.size(), 1u);
    EXPECT_EQ(Calls().Starts[0], std::make_pair(7, 2));
    EXPECT_NE(Battle().Game(), nullptr);
    EXPECT_GT(Calls().Updates, 0);
    EXPECT_EQ(m_Machine.GetProcedure<ProcedureChangeScene>()->CrossForm(), nullptr);  // closed on leaving
}

TEST_F(ProcedureFlowTest, QuitGivesTheModeOneLastUpdateThenLoadsTheMenuWithTheRoleAgain) {
    ASSERT_TRUE(EnterBattle(5, 1, FakeModeName));
    // Cleared here, so the check after the return proves that the menu set it anew and not that
    // the first entry's value was left over.
    SoundExtension::s_MusicSerialId.reset();
    int before = Calls().Updates;

    Battle().QuitGame(false);
    Frames(1);
    // Quitting takes effect in the next frame. In it the mode gets one update with Over set, so
    // both counters grow by one, and the same frame leaves the battle and releases the mode.
    EXPECT_EQ(Calls().Updates, before + 1);
    EXPECT_EQ(Calls().UpdatesAfterGameOver, 1);
    ASSERT_TRUE(IsCurrent<ProcedureChangeScene>());
    EXPECT_FALSE(m_Machine.GetData<bool>(ProcedureData::IsBattle));
    EXPECT_EQ(Calls().Quits, 1);
    EXPECT_EQ(Battle().Game(), nullptr);
    EXPECT_EQ(ProcedureBattle::NormalForm, nullptr);

    Seconds(1.0f);
    ASSERT_TRUE(IsCurrent<ProcedureMenu>());
    EXPECT_EQ(Shown("Map_Menu"), 1u);
    EXPECT_EQ(Shown("Role_Warrior"), 1u);
    EXPECT_EQ(Shown("Map_Battle_1") + Shown("Map_Battle_2"), 0u);
    EXPECT_TRUE(SoundExtension::s_MusicSerialId.has_value());  // the menu music on every entry
    EXPECT_EQ(Calls().Updates, before + 1);

    // A second battle from the same menu works the same way.
    ASSERT_TRUE(EnterBattle(6, 3, FakeModeName));
    EXPECT_EQ(Calls().Starts.back(), std::make_pair(6, 3));
}

TEST_F(ProcedureFlowTest, TheHudFormIsKeptLockedWhileTheBattleRunsAndClosedWhenItEnds) {
    // The filter returns true for every row of the content's form table, so the HUD form can be
    // opened by name in this test.
    FormTest::SetFormRows(FormTest::ContentFormRows([](FormTest::Json&) { return true; }));
    ASSERT_TRUE(EnterBattle(4, 1, FakeModeName));
    Frames(1);
    ASSERT_NE(ProcedureBattle::NormalForm, nullptr);
    EXPECT_TRUE(Ui().HasUIForm("UINormalForm"));

    Battle().QuitGame(false);
    Frames(1);
    EXPECT_EQ(ProcedureBattle::NormalForm, nullptr);
    EXPECT_FALSE(Ui().HasUIForm("UINormalForm"));
    Frames(1);
    // Releasing drops pooled instances that are not locked, so a count of 1 afterwards shows that
    // the lock holds beyond the closing of the form.
    Ui().ReleaseUnusedInstances();
    EXPECT_EQ(Ui().PooledInstanceCount("UINormalForm"), 1u);  // locked, so kept for the next battle
}

TEST_F(ProcedureFlowTest, TheLoadingProgressRisesByStepsEachWay) {
    auto& scene = *m_Machine.GetProcedure<ProcedureChangeScene>();
    // The distinct progress values seen frame by frame while the scene change runs.
    auto watch = [&] {
        std::vector<int> seen;
        // The limit of 120 frames ends the loop if the scene change never finishes; the checks on
        // the current procedure then fail instead of the test hanging.
        for (int i = 0; i < 120 && IsCurrent<ProcedureChangeScene>(); ++i) {
            // Zero means that loading has not set a value yet and is left out; repeats are
            // dropped. Frames reading 0, 0, 42, 42, 75, 100 give 42, 75, 100. The value is read
            // before the frame runs, so a step must last until the next read to be seen.
            if (scene.Progress() != 0 && (seen.empty() || seen.back() != scene.Progress())) seen.push_back(scene.Progress());
            Frames(1);
        }
        return seen;
    };
    Menu().StartGame(1, 1, FakeModeName);
    Frames(1);
    std::vector<int> intoBattle = watch();
    ASSERT_EQ(intoBattle.size(), 3u);
    // The first step is drawn from a range, 30 to 59; the two after it are fixed.
    EXPECT_GE(intoBattle[0], 30);
    EXPECT_LE(intoBattle[0], 59);
    EXPECT_EQ(intoBattle[1], 75);
    EXPECT_EQ(intoBattle[2], 100);
    ASSERT_TRUE(IsCurrent<ProcedureBattle>());

    Battle().QuitGame(false);
    Frames(1);
    std::vector<int> toMenu = watch();
    // The way to the menu has no step at 75, so two values remain.
    ASSERT_EQ(toMenu.size(), 2u);
    EXPECT_GE(toMenu[0], 30);
    EXPECT_LE(toMenu[0], 59);
    EXPECT_EQ(toMenu[1], 100);
    EXPECT_TRUE(IsCurrent<ProcedureMenu>());
}

TEST_F(ProcedureFlowTest, RestartLoadsTheSameBattleAgain) {
    ASSERT_TRUE(EnterBattle(9, 4, FakeModeName));
    // Nothing is requested anew: the level id, level and mode name still lie in the machine data
    // from the first start, and the restart uses them again.
    Battle().QuitGame(true);
    Frames(1);
    ASSERT_TRUE(IsCurrent<ProcedureChangeScene>());
    EXPECT_TRUE(m_Machine.GetData<bool>(ProcedureData::IsBattle));
    Seconds(1.0f);
    ASSERT_TRUE(IsCurrent<ProcedureBattle>());
    ASSERT_EQ(Calls().Starts.size(), 2u);
    EXPECT_EQ(Calls().Starts[1], std::make_pair(9, 4));
    EXPECT_EQ(m_Machine.GetData<std::string>(ProcedureData::GameMode), FakeModeName);
    EXPECT_EQ(Calls().Quits, 1);
}

TEST_F(ProcedureFlowTest, TheTowerAlwaysLoadsItsOwnMap) {
    ASSERT_TRUE(EnterBattle(3, 3, ProcedureData::TowerGameMode));
    EXPECT_EQ(Shown("Map_Tower"), 1u);
    EXPECT_EQ(Shown("Map_Battle_1") + Shown("Map_Battle_2"), 0u);
}

TEST_F(ProcedureFlowTest, AModeWithoutAClassDoesNotStartAndLeadsBackToTheMenu) {
    LogCapture log;
    Menu().StartGame(1, 1, "GameLogic.NoSuchGame");
    Frames(1);
    Seconds(1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameLogic.NoSuchGame"));
    EXPECT_TRUE(Calls().Starts.empty());
    EXPECT_EQ(Calls().Updates, 0);
    EXPECT_EQ(ProcedureBattle::NormalForm, nullptr);
    Seconds(1.0f);
    EXPECT_TRUE(IsCurrent<ProcedureMenu>());
    EXPECT_EQ(Shown("Map_Menu"), 1u);
    EXPECT_FALSE(m_Machine.GetData<bool>(ProcedureData::IsBattle));
    // The way back leaves nothing subscribed twice: a real battle still starts afterwards.
    ASSERT_TRUE(EnterBattle(2, 1, FakeModeName));
    EXPECT_EQ(Calls().Starts.size(), 1u);
}

TEST_F(ProcedureFlowTest, AnEnemyRowWithoutAControllerClassIsLoggedAndTheBattleStillStarts) {
    SetEnemies({"GameLogic.Entity", "GameLogic.NoSuchEnemy"});
    // SetUp has already loaded the table with two good rows; without this reload the changed one
    // would go unnoticed.
    ConfigSystem::Instance().Load();
    FormTest::SetFormRows(FormTest::ContentFormRows([](FormTest::Json&) { return true; }));
    LogCapture log;
    Menu().StartGame(1, 1, FakeModeName);
    Frames(1);
    Seconds(2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameLogic.NoSuchEnemy"));
    EXPECT_TRUE(IsCurrent<ProcedureBattle>());
    EXPECT_EQ(Calls().Starts.size(), 1u);
}

TEST_F(ProcedureFlowTest, ALoadStillWaitingWhenTheMachineIsDestroyedChangesNothing) {
    Menu().StartGame(1, 1, FakeModeName);
    Frames(3);  // the loading form is open; the load waits for its first delay
    ASSERT_TRUE(IsCurrent<ProcedureChangeScene>());
    // TearDown destroys the machine again, so Destroy has to bear a second call.
    m_Machine.Destroy();
    // Runs past the delay the load was waiting for. If the load went on without its machine, a map
    // or a started mode would show here.
    Seconds(1.0f);
    EXPECT_EQ(Shown("Map_Battle_1") + Shown("Map_Battle_2"), 0u);
    EXPECT_TRUE(Calls().Starts.empty());
}

TEST_F(ProcedureFlowTest, AdControllersAreMadeOneRowAtATimeUntilAnUnknownClass) {
    using Testing::Row;
    auto ad = [](const char* type, const char* pos, const char* controller) {
        return Row("DRADConfigTable", {{"AdTyp", type}, {"AdPos", pos}, {"AdController", controller}});
    };
    m_Tables[Testing::FileOf("DRADConfigTable")] = Testing::TableBytes(
        "DRADConfigTable", {ad("Reward", "reward_video", "GameLogic.ProcedureTestAD"),
                            ad("Inter", "inter_video", "GameLogic.ProcedureTestAD"),
                            ad("Banner", "banner", "GameLogic.NoSuchAD"), ad("Splash", "splash", "GameLogic.ProcedureTestAD")});
    ConfigSystem::Instance().Load();
    LogCapture log;
    // Forget lets the initialisation run on without being waited for. The first row is handled
    // before the call returns; the later ones need frames.
    Platform::Forget(ADManager::ADInit(), "test");
    EXPECT_EQ(RecordingAD::Loads(), std::vector<std::string>{"reward_video"});  // the next row waits 100 ms
    // Half a second covers the 100 ms waits of the remaining rows, so a row still absent
    // afterwards was not merely late.
    Seconds(0.5f);
    EXPECT_EQ(RecordingAD::Loads(), (std::vector<std::string>{"reward_video", "inter_video"}));
    EXPECT_EQ(ADManager::ControllerCount(), 2u);
    ASSERT_NE(ADManager::Controller(ADType::Reward), nullptr);
    EXPECT_EQ(ADManager::Controller(ADType::Reward)->ADID(), "reward_video");
    // The Splash row names a known class, yet has no controller, because the unknown class in the
    // row before it ended the initialisation.
    EXPECT_EQ(ADManager::Controller(ADType::Splash), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GameLogic.NoSuchAD"));
}

}  // namespace
}  // namespace GameLogic
