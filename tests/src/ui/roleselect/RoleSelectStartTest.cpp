// The start sequence around the network time and the failures of the menu load.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/AppConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/engine/http/Http.h"
#include "src/runtime/Constant.h"
#include "src/runtime/DateSystem.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/UITipForm.h"
#include "tests/src/ui/roleselect/RoleSelectFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace GameLogic::RoleSelectTest {
namespace {

using Platform::LogCapture;
using Platform::UIDriver;

constexpr const char* SelectStart = "UIRoleSelectForm/m_SelectPage/SidePanel/m_StartBtn";
// Both routes send this same date, so the server's time stands still and the tests can work out
// exact differences from it.
constexpr const char* ServerDate = "Sat, 26 Dec 2026 10:49:35 GMT";

class RoleSelectStartTest : public RoleSelectFixture {
protected:
    // One server serves the whole suite, so its state carries over between tests. The handlers run
    // on the server's threads, which is why the counter is atomic. Only "/" counts requests,
    // "/slow" does not.
    static void SetUpTestSuite() {
        Local = new TestSupport::LocalHttpServer();
        Local->Server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            ++Requests;
            res.set_header("Date", ServerDate);
            res.set_content("ok", "text/plain");
        });
        // A time server that answers after a while, so a start can come while a check waits.
        Local->Server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_header("Date", ServerDate);
            res.set_content("ok", "text/plain");
        });
        // The routes are registered before the server starts to listen.
        Local->Start();
    }
    static void TearDownTestSuite() {
        delete Local;
        Local = nullptr;
    }
    // Replaces the empty configuration from SetUp(), so a test calls this before the start that
    // should ask for the time.
    static void UseTimeServer() {
        Platform::HttpClient::Instance().SetDefaultTimeouts(2000, 3000);
        Platform::AppConfig::Instance().LoadText(R"({"NetTime":{"Url":")" + Local->Url("/") + R"("}})");
    }
    bool StartAndReachMenu() {
        if (!UIDriver::Click(SelectStart)) return false;
        return TestSupport::RunFramesUntil([this] { return Ui().HasUIForm(MenuStandIn) && !UIExtension::HasUIForm(Ui(), UIFormId::UICrossForm); });
    }

    static TestSupport::LocalHttpServer* Local;
    static inline std::atomic<int> Requests{0};
};
TestSupport::LocalHttpServer* RoleSelectStartTest::Local = nullptr;

TEST_F(RoleSelectStartTest, AnotherRoleRecordsItsTimeAwayAndTheRoleInPlayDoesNot) {
    UseTimeServer();
    const Platform::DateTime serverNow = StaticUtility::FormattingGMT(ServerDate);
    SaveRole(RoleCareer::Warrior, 1);
    // The last login lies 1000 s before the server's date, which is the OfflineTime expected
    // below.
    SaveRole(RoleCareer::Magic, 3, [&](RoleData& r) { r.LastLoginTime = RoleData::LoginTimeToText(serverNow.AddSeconds(-1000)); });
    // Ids follow the order of saving, so 2 is the mage saved second. Marking it as last used makes
    // it the role that the start button plays.
    SettingExtension::SetLastRoleID(Store(), 2);
    Launch();
    // Set to zero after the launch, so only requests made by the start itself are counted.
    Requests = 0;

    LogCapture log;
    ASSERT_TRUE(StartAndReachMenu());
    ASSERT_NE(PlayerData::RoleData, nullptr);
    EXPECT_EQ(PlayerData::RoleData->ID, 2);
    EXPECT_EQ(PlayerData::RoleData->OfflineTime, 1000);
    EXPECT_EQ(Requests.load(), 1);
    // Away for more than 180 s: the start flow opens the offline reward page.
    EXPECT_TRUE(TestSupport::RunFramesUntil([this] { return UIExtension::HasUIForm(Ui(), UIFormId::UIOfflineRewardForm); }));
    Frames(10);  // and the dimming mask under it

    // Back to role select as the settings screen's change-role button does it, and the same role again.
    Platform::EntityManager::Instance().HideAll();
    // PlayerData::RoleData is left alone here, so the second start meets a role that is already in
    // play.
    Ui().CloseAllLoadedUIForms();
    ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIRoleSelectForm));
    Frames(2);
    ASSERT_NE(Select(), nullptr);
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 1}));  // rows refilled, none added
    ASSERT_TRUE(StartAndReachMenu());
    EXPECT_EQ(Requests.load(), 1);  // the role in play is not asked for its time away
    EXPECT_EQ(PlayerData::RoleData->OfflineTime, 1000);
}

TEST_F(RoleSelectStartTest, WithoutATimeServerTheTimeAwayComesFromTheDeviceClockNeverBackwards) {
    // No time server is set: the start flow has the device clock only.
    struct Case {
        const char* Name;
        double LastLoginAgo;  // seconds before the device's now
        int Offline;          // -1: the cap
    };
    // A negative value puts the last login in the future: -600 is ten minutes ahead of the clock
    // and must give 0, not a negative time. A week is 604800 s, above the limit, so -1 stands for
    // the role's own OfflineTimeLimite.
    const Case cases[] = {{"75 s away", 75, 75}, {"the clock set back", -600, 0}, {"a week away", 7 * 86400.0, -1}};
    // The clock is fixed before any time is read, so 75 s stays exactly 75 s however long the
    // frames take.
    Platform::WallClock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)), 480);
    const Platform::DateTime now = Platform::DateTime::Now();
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string last = RoleData::LoginTimeToText(now.AddSeconds(-c.LastLoginAgo));
        auto saved = SaveRole(RoleCareer::Magic, 3, [&](RoleData& r) { r.LastLoginTime = last; });
        ASSERT_NE(saved, nullptr);
        // Each pass saves one more role, so the id comes from the saved role and is not written as
        // a number.
        SettingExtension::SetLastRoleID(Store(), saved->ID);
        // Later passes restart the app so that no role is in play, since a role in play is not
        // asked for its time away.
        if (first) Launch();
        else Restart();
        first = false;
        ASSERT_TRUE(StartAndReachMenu());
        ASSERT_NE(PlayerData::RoleData, nullptr);
        ASSERT_EQ(PlayerData::RoleData->ID, saved->ID);
        EXPECT_EQ(PlayerData::RoleData->OfflineTime, c.Offline < 0 ? PlayerData::RoleData->OfflineTimeLimite : c.Offline);
        // After a normal start the role's last login moves to the fixed now. When the login lies
        // in the future, the saved text must stay as it is.
        EXPECT_EQ(PlayerData::RoleData->LastLoginTime, c.LastLoginAgo < 0 ? last : RoleData::LoginTimeToText(now))
            << "a clock set back leaves the last login where it was";
    }
    Platform::WallClock::ClearOverride();
}

TEST_F(RoleSelectStartTest, AStartDuringADailyResetPlaysTheResetRole) {
    Platform::HttpClient::Instance().SetDefaultTimeouts(2000, 3000);
    Platform::AppConfig::Instance().LoadText(R"({"NetTime":{"Url":")" + Local->Url("/slow") + R"("}})");
    const Platform::DateTime serverNow = StaticUtility::FormattingGMT(ServerDate);
    // 86400 s is exactly one day before the server's date, so the check finds that a new day has
    // begun.
    const std::string yesterday = RoleData::LoginTimeToText(serverNow.AddSeconds(-86400));
    SaveRole(RoleCareer::Warrior, 3, [&](RoleData& r) {
        // Day 2 with its reward taken is the state before the reset. The reset must turn it into
        // day 3 with the reward open again.
        r.LastLoginTime = yesterday;
        r.RewardData->SignInDay = 2;
        r.RewardData->SignInReward = true;
    });
    // The store keeps a last login time of its own beside the role's, so both are set to the day
    // before.
    Store().SetString(Constant::Play::LastLoginTime, yesterday);
    Launch();
    // The day's check is waiting for its time when the player starts.
    DateSystem::Instance().DailyReset();
    // Makes sure the check is still waiting for its answer. If it had already finished, the start
    // would not overlap with it and the test would show nothing.
    ASSERT_TRUE(DateSystem::Instance().IsChecking());
    ASSERT_TRUE(StartAndReachMenu());
    ASSERT_NE(PlayerData::RoleData, nullptr);
    // Checked on the role in play and not on a saved copy, so the reset must have reached the
    // object the game uses.
    EXPECT_EQ(PlayerData::RoleData->RewardData->SignInDay, 3);
    EXPECT_FALSE(PlayerData::RoleData->RewardData->SignInReward);
}

TEST_F(RoleSelectStartTest, AMenuLoadThatFailsTellsThePlayerAndGivesRoleSelectBack) {
    SaveRole(RoleCareer::Warrior, 2);
    Launch();
    // The avatar's entity has no row any more.
    ConfigSystem::Instance().Tables().SetDRGameEntityTable(FormTest::MakeTable<DRGameEntityTable>(
        {Row("DRGameEntityTable", {{"EntityId", 3000}, {"AssetName", "Map_Menu"}})}));

    // Capturing begins before the click, so the error logged during the load is caught.
    LogCapture log;
    ASSERT_TRUE(UIDriver::Click(SelectStart));
    Seconds(1.0f);
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UICrossForm));
    EXPECT_FALSE(Ui().HasUIForm(MenuStandIn));
    ASSERT_NE(Select(), nullptr);
    // The flag must be down again, or the presses further below would be ignored as part of a
    // running start.
    EXPECT_FALSE(Select()->Starting());
    ASSERT_NE(UITipForm::ToastText(), nullptr);
    EXPECT_EQ(UITipForm::ToastText()->GetText(), UIRoleSelectForm::StartFailedTip);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "The game could not be started"));

    // A second press while one start runs starts nothing more.
    ConfigSystem::Instance().Tables().SetDRGameEntityTable(FormTest::MakeTable<DRGameEntityTable>(
        {Row("DRGameEntityTable", {{"EntityId", 3000}, {"AssetName", "Map_Menu"}}),
         Row("DRGameEntityTable", {{"EntityId", 1001}, {"AssetName", "Role_Warrior"}})}));
    // With the warrior's row 1001 back in the table, the same form can start again without a new
    // launch.
    Frames(2);
    Select()->OnClickStartGame();
    // No frame runs between the two calls, so the second arrives while the first start is under
    // way. A second start would show up below as two maps or two avatars.
    Select()->OnClickStartGame();
    Seconds(1.0f);
    EXPECT_TRUE(Ui().HasUIForm(MenuStandIn));
    EXPECT_EQ(Platform::EntityManager::Instance().GetEntities("Map_Menu").size(), 1u);
    EXPECT_EQ(Platform::EntityManager::Instance().GetEntities("Role_Warrior").size(), 1u);
}

}  // namespace
}  // namespace GameLogic::RoleSelectTest
