// The daily reset over a time server on the loopback and a pinned wall clock: first start, new
// days, days by the device clock without a network, the periodic check across midnight, the role in
// play, online time, a silent server and unreadable stored times.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/AppConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/http/Http.h"
#include "src/data/GameData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"
#include "src/runtime/DateSystem.h"
#include "src/runtime/StaticUtility.h"
#include "tests/src/data/DataFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace GameLogic {
namespace {

using Platform::DateTime;
using Platform::DateTimeKind;
using Platform::LogCapture;
using Platform::LogLevel;

constexpr int Offset = 480;  // the device's zone: UTC+8

// A local time of the device's zone as the server's HTTP date.
std::string HttpDate(int year, int month, int day, int hour, int minute) {
    // Indexed by DayOfWeek, where Sunday is 0, and by Month less one, since months count from 1.
    // Fixed English names keep the header independent of the locale.
    static constexpr const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The local parts are taken as if they were UTC and then moved back by 480 minutes: 09:30 on
    // the 10th becomes 01:30 GMT, and 00:05 on the 11th becomes 16:05 GMT on the 10th. The weekday
    // is therefore read from the shifted value.
    const DateTime utc = DateTime::FromParts(year, month, day, hour, minute, 0, 0, DateTimeKind::Utc).AddMinutes(-Offset);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", Days[utc.DayOfWeek()], utc.Day(), Months[utc.Month() - 1],
                  utc.Year(), utc.Hour(), utc.Minute(), utc.Second());
    return text;
}

// Goes through the role's own text conversion, so the expected strings follow the stored format
// instead of spelling it out a second time.
std::string LocalText(int year, int month, int day, int hour, int minute) {
    return RoleData::LoginTimeToText(DateTime::FromParts(year, month, day, hour, minute, 0, 0, DateTimeKind::Local));
}

// Fixture for the daily reset: one loopback server serves the whole suite, while the settings,
// frame loop, clock and configuration are set up again for each test. A test picks the server's
// answer with UseServer and ServerAt, picks the device time with DeviceAt, runs a check, and then
// reads the store, the roles and the log.
class DateSystemTest : public DataTest::DataFixture {
protected:
    static void SetUpTestSuite() {
        Local = new TestSupport::LocalHttpServer();
        // The handlers run on the server's threads, so what they share with the tests is static,
        // and is either atomic or guarded by DateMutex. They are registered before Start, so no
        // request can meet a half-built server.
        Local->Server.Get("/", [](const httplib::Request&, httplib::Response& res) {
            ++Requests;
            std::lock_guard lock(DateMutex);
            res.set_header("Date", Date);
            res.set_content("ok", "text/plain");
        });
        Local->Server.Get("/silent", [](const httplib::Request&, httplib::Response& res) {
            ++Requests;
            // Longer than the 0.4 s limit of the silent-server test and than its 1.2 s bound, so a
            // check that waited for this reply would fail there. The request is counted before the
            // sleep and so shows even if the client has given up.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // Answers, but with an error status, which stands for having no network time. It leaves
        // Requests alone.
        Local->Server.Get("/down", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
        Local->Start();
    }
    static void TearDownTestSuite() {
        delete Local;
        Local = nullptr;
    }
    void SetUp() override {
        DataFixture::SetUp();
        Platform::FrameLoop::Instance().Reset();
        Platform::Time::Reset();
        Platform::HttpClient::Instance().SetDefaultTimeouts(2000, 3000);
        // The device's own clock, which a check without network falls back to.
        Platform::WallClock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)), Offset);
        UseServer("/");
        // The counter is static and would otherwise carry over requests from the test before.
        Requests = 0;
    }
    void TearDown() override {
        Platform::FrameLoop::Instance().Reset();
        Platform::AppConfig::Instance().Reset();
        Platform::WallClock::ClearOverride();
        DataFixture::TearDown();
    }

    // Replaces the configured address and time limit through the same JSON text the program reads.
    // A test that cares about the limit passes a short one; the others keep 10 seconds.
    static void UseServer(const std::string& path, double timeoutSeconds = 10.0) {
        Platform::AppConfig::Instance().LoadText(R"({"NetTime":{"Url":")" + Local->Url(path) + R"(","TimeoutSeconds":)" +
                                                 std::to_string(timeoutSeconds) + "}}");
    }
    static void ServerAt(int year, int month, int day, int hour, int minute) {
        std::lock_guard lock(DateMutex);
        Date = HttpDate(year, month, day, hour, minute);
    }
    // Runs one check to its end.
    static void Check(DateSystem& system) {
        // DailyReset only starts the check; the answer is taken up while frames run, so the loop
        // must be driven until IsChecking turns false. A failed ASSERT_TRUE here leaves this
        // helper, not the test that called it.
        system.DailyReset();
        ASSERT_TRUE(TestSupport::RunFramesUntil([&] { return !system.IsChecking(); }));
    }
    // The device clock at a local time of January 2027.
    static void DeviceAt(int day, int hour, int minute) {
        // Same shift as in HttpDate: 09:00 on the 11th is pinned as 01:00 UTC, and the offset
        // passed along turns it back into local time.
        Platform::WallClock::SetOverride(
            DateTime::FromParts(2027, 1, day, hour, minute, 0, 0, DateTimeKind::Utc).AddMinutes(-Offset).ToTimePoint(), Offset);
    }
    // The fallback text tells a key that was never written from one that holds an empty string.
    static std::string Stored() { return Store().GetString(Constant::Play::LastLoginTime, "<none>"); }

    // Two saved roles with a used daily counter; the first of them is in play.
    void TwoRoles() {
        // The roles are saved first and then read back from the store, so the role in play is a
        // loaded object, as after a real start. Both counters stand at 3, which makes a reset to 0
        // visible.
        for (RoleCareer career : {RoleCareer::Warrior, RoleCareer::Archer}) {
            auto role = MakeSavedRole(career);
            role->TodayGameEffectNumber = 3.0f;
            ASSERT_TRUE(role->ResaveData(true, false));
        }
        auto roles = SettingExtension::GetRolesData(Store());
        ASSERT_EQ(roles.size(), 2u);
        PlayerData::RoleData = roles[0];
    }
    // Counts log records, not occurrences: a message that holds the text twice counts once.
    static size_t Count(const LogCapture& log, std::string_view text) {
        return static_cast<size_t>(std::count_if(log.Records().begin(), log.Records().end(),
                                                 [&](const Platform::LogRecord& r) { return r.Message.find(text) != std::string::npos; }));
    }
    // The saved daily counter of every role, in id order.
    std::vector<float> SavedCounters() {
        // Loads the roles anew each time, so it shows what was saved and not what the role in play
        // holds in memory.
        std::vector<float> values;
        for (const auto& role : SettingExtension::GetRolesData(Store())) values.push_back(role->TodayGameEffectNumber);
        return values;
    }

    static TestSupport::LocalHttpServer* Local;
    static inline std::atomic<int> Requests{0};
    static inline std::mutex DateMutex;
    static inline std::string Date;
};
TestSupport::LocalHttpServer* DateSystemTest::Local = nullptr;

TEST_F(DateSystemTest, TheFirstStartResetsNothingAndStoresTheNetworkTime) {
    TwoRoles();
    ServerAt(2027, 1, 10, 9, 30);
    DateSystem system;
    LogCapture log;
    // OnStart must begin the check by itself, so the Check helper is not used here. Nothing is
    // stored yet, so there is no earlier day to compare with: the time is recorded and the
    // counters stay at 3.
    system.OnStart();
    ASSERT_TRUE(TestSupport::RunFramesUntil([&] { return !system.IsChecking(); }));
    EXPECT_EQ(Requests.load(), 1);
    EXPECT_EQ(Stored(), LocalText(2027, 1, 10, 9, 30));
    EXPECT_EQ(PlayerData::RoleData->LastLoginTime, LocalText(2027, 1, 10, 9, 30));
    EXPECT_FALSE(log.Contains("每日刷新"));
    EXPECT_EQ(SavedCounters(), (std::vector<float>{3.0f, 3.0f}));
}

// One pair of moments in January 2027, the stored login and the server's present, with the number
// of new days expected between them. Calendar days count, not hours: 23:59 to 00:01 is one day
// after two minutes, while 00:01 to 23:59 is none after almost 24 hours.
struct NewDayCase {
    const char* Name;
    int StoredDay, StoredHour, StoredMinute;
    int NowDay, NowHour, NowMinute;
    int Days;  // 0: no new day
};

TEST_F(DateSystemTest, ANewCalendarDayResetsEveryRoleOnceAndTheAccountWithTheDayCount) {
    const NewDayCase cases[] = {
        {"next day", 10, 9, 0, 11, 9, 0, 1},
        {"23:59 to 00:01", 10, 23, 59, 11, 0, 1, 1},
        {"three days later", 10, 9, 0, 13, 20, 0, 3},
        {"later the same day", 10, 0, 1, 10, 23, 59, 0},
        {"the clock set back", 12, 9, 0, 10, 9, 0, 0},
    };
    TwoRoles();
    const int inPlay = PlayerData::RoleData->ID;
    for (const NewDayCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share the two roles, so the counters are put back to 3 each time. The saved
        // copies and the role in play are separate objects, which is why the latter is set again
        // below.
        for (auto& role : SettingExtension::GetRolesData(Store())) {
            role->TodayGameEffectNumber = 3.0f;
            role->ResaveData(true, false);
        }
        PlayerData::RoleData->TodayGameEffectNumber = 3.0f;
        // Unsaved state of the role in play: the reset in place keeps it.
        PlayerData::RoleData->KillEnemyNumber = 77;
        Store().SetString(Constant::Play::LastLoginTime, LocalText(2027, 1, c.StoredDay, c.StoredHour, c.StoredMinute));
        ServerAt(2027, 1, c.NowDay, c.NowHour, c.NowMinute);
        // A new system for each case, so nothing remembered by the check before can affect this
        // one.
        DateSystem system;
        LogCapture log;
        Check(system);
        // Network time is stored even when it lies before the stored day: in the last case the
        // 12th gives way to the 10th, without a reset.
        EXPECT_EQ(Stored(), LocalText(2027, 1, c.NowDay, c.NowHour, c.NowMinute));
        if (c.Days == 0) {
            EXPECT_FALSE(log.Contains("每日刷新"));
            EXPECT_EQ(SavedCounters(), (std::vector<float>{3.0f, 3.0f}));
            continue;
        }
        // The text with its leading comma matches only the lines written per role. Two roles give
        // two lines; a third would mean that the role in play had also been reset through its
        // saved copy.
        EXPECT_EQ(Count(log, "，每日刷新"), 2u) << "each role once, the role in play not twice";
        EXPECT_EQ(Count(log, Platform::Format("角色-{0}，每日刷新", inPlay)), 1u);
        // The count is the whole gap, so the 10th to the 13th logs 3, yet the account line appears
        // once and not once per day.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, Platform::Format("游戏数据每日重置,天数：{0}", c.Days)));
        EXPECT_EQ(Count(log, "游戏数据每日重置"), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "每日刷新"));
        EXPECT_EQ(SavedCounters(), (std::vector<float>{0.0f, 0.0f}));
        EXPECT_EQ(PlayerData::RoleData->TodayGameEffectNumber, 0.0f);
        auto saved = SettingExtension::GetRolesData(Store());
        EXPECT_EQ(saved[0]->KillEnemyNumber, 77) << "the object in play was saved, not its file copy";
    }
}

TEST_F(DateSystemTest, ThreeDaysWithoutATimeServerResetTheDailyCountersOnceADay) {
    TwoRoles();
    UseServer("/down");
    // 20:00 on the 10th to 09:00 on the 11th is only 13 hours, but a new date, so the first round
    // already counts one day.
    Store().SetString(Constant::Play::LastLoginTime, LocalText(2027, 1, 10, 20, 0));
    // The reference is held over all three days, which works because the reset changes the role in
    // place and does not put another object in its stead.
    RoleData& role = *PlayerData::RoleData;
    for (int day = 11; day <= 13; ++day) {
        SCOPED_TRACE(day);
        // A day of play: tired past the limit, a gold video watched thrice.
        role.OnLineTime = 30000.0f;
        role.TodayGameEffectNumber = 3.0f;
        role.ShopData->ItemADDatas.insert_or_assign(1002, 3);
        DeviceAt(day, 9, 0);
        // Without network time a start earns at most one new day, so each day needs its own
        // DateSystem.
        DateSystem start;  // each day one start of the game
        LogCapture log;
        Check(start);
        EXPECT_EQ(Count(log, "游戏数据每日重置,天数：1"), 1u);
        EXPECT_EQ(role.OnLineTime, 0.0f) << "tiredness starts again";
        EXPECT_EQ(role.TodayGameEffectNumber, 0.0f);
        EXPECT_TRUE(role.ShopData->ItemADDatas.empty());
        EXPECT_EQ(SavedCounters(), (std::vector<float>{0.0f, 0.0f}));
        EXPECT_EQ(Stored(), LocalText(2027, 1, day, 9, 0));
        // Later checks of the same day reset nothing.
        role.OnLineTime = 500.0f;
        DeviceAt(day, 21, 0);
        // Twelve hours later on the same date, with the same system. The 500 seconds must survive,
        // and since the log covers both checks its count must still be 1.
        Check(start);
        EXPECT_EQ(role.OnLineTime, 500.0f);
        EXPECT_EQ(Count(log, "每日重置"), 1u);
    }
}

TEST_F(DateSystemTest, TheDeviceClockSetBackEarnsNothingAndForwardOneDayAStart) {
    TwoRoles();
    UseServer("/down");
    Store().SetString(Constant::Play::LastLoginTime, LocalText(2027, 1, 12, 9, 0));
    // The role keeps a login time of its own beside the stored one. Both start at the 12th, so the
    // block below can show that neither is pulled back.
    PlayerData::RoleData->UpdateLastLoginTime(DateTime::FromParts(2027, 1, 12, 9, 0, 0, 0, DateTimeKind::Local));
    {
        // The device says the 9th while the 12th is stored. A device time that lies earlier is not
        // written, unlike an earlier network time; otherwise setting the clock back and then
        // forward again would earn a day.
        DeviceAt(9, 9, 0);  // three days back
        DateSystem start;
        LogCapture log;
        Check(start);
        EXPECT_FALSE(log.Contains("每日刷新"));
        EXPECT_EQ(Stored(), LocalText(2027, 1, 12, 9, 0)) << "the last day seen stays";
        EXPECT_EQ(PlayerData::RoleData->LastLoginTime, LocalText(2027, 1, 12, 9, 0)) << "offline time counts on from it";
        EXPECT_EQ(SavedCounters(), (std::vector<float>{3.0f, 3.0f}));
    }
    {
        // From the 12th to the 20th the log shows 1 day, not 8: the length of the jump does not
        // count when only the device clock vouches for it.
        DeviceAt(20, 9, 0);  // eight days forward: one new day, however far
        DateSystem start;
        LogCapture log;
        Check(start);
        EXPECT_EQ(Count(log, "游戏数据每日重置,天数：1"), 1u);
        EXPECT_EQ(SavedCounters(), (std::vector<float>{0.0f, 0.0f}));
        PlayerData::RoleData->TodayGameEffectNumber = 3.0f;
        // The same system has already given its one day, so the 21st neither resets the counter
        // nor replaces the stored 20th.
        DeviceAt(21, 9, 0);  // and no second one in the same start
        Check(start);
        EXPECT_EQ(Count(log, "每日重置"), 1u);
        EXPECT_EQ(PlayerData::RoleData->TodayGameEffectNumber, 3.0f);
        EXPECT_EQ(Stored(), LocalText(2027, 1, 20, 9, 0));
    }
    {
        // The network time rules again once it comes: the day the device ran ahead to is no new day.
        UseServer("/");
        // The store holds the 20th and the server says the 13th: the stored day drops to the 13th
        // without a reset. The step to the 14th is then measured from there and counts as one day;
        // had the 20th stayed, it would have counted as none.
        ServerAt(2027, 1, 13, 9, 0);
        DateSystem start;
        LogCapture log;
        Check(start);
        EXPECT_FALSE(log.Contains("每日刷新"));
        EXPECT_EQ(Stored(), LocalText(2027, 1, 13, 9, 0));
        ServerAt(2027, 1, 14, 9, 0);
        Check(start);
        EXPECT_EQ(Count(log, "游戏数据每日重置,天数：1"), 1u);
    }
}

TEST_F(DateSystemTest, AFirstStartWithoutATimeServerStoresTheDeviceTimeAndResetsNothing) {
    TwoRoles();
    UseServer("/down");
    // With neither a stored time nor a network time, the device time becomes the starting point
    // for later comparisons.
    DeviceAt(10, 9, 0);
    DateSystem start;
    LogCapture log;
    Check(start);
    EXPECT_FALSE(log.Contains("每日刷新"));
    EXPECT_EQ(Stored(), LocalText(2027, 1, 10, 9, 0));
    EXPECT_EQ(PlayerData::RoleData->LastLoginTime, LocalText(2027, 1, 10, 9, 0));
}

TEST_F(DateSystemTest, PlayingAcrossMidnightResetsAtThe4001stUpdateAndOnlyBattleTimeCounts) {
    TwoRoles();
    ServerAt(2027, 1, 10, 23, 58);
    DateSystem system;
    system.OnStart();
    // The start's own check must be over before the count begins, since a check still running
    // would swallow the one that falls due later.
    ASSERT_TRUE(TestSupport::RunFramesUntil([&] { return !system.IsChecking(); }));
    ASSERT_EQ(system.FinishedChecks(), 1);

    // Seven minutes after the start's time, but on the next date, so the next check finds a new
    // day.
    ServerAt(2027, 1, 11, 0, 5);
    RoleData& role = *PlayerData::RoleData;
    role.OnLineTime = 100.0f;
    DataTest::FakeGame game;
    LogCapture log;
    for (int update = 1; update <= 4000; ++update) {
        // Half the updates in a battle, half in the menus.
        IGame::Instance = update % 2 == 0 ? &game : nullptr;
        // A quarter second has an exact binary form, so 4000 steps add up to 1000 seconds with no
        // rounding that could move the limit by an update. Only the 2000 even updates see a game:
        // 100 + 2000 * 0.25 = 600 seconds of online time.
        Platform::Time::BeginFrame(0.25f);
        system.OnUpdate();
    }
    // The game is a local object, so the global pointer is cleared before it goes. The next update
    // then also counts as menu time and adds nothing.
    IGame::Instance = nullptr;
    EXPECT_FALSE(system.IsChecking()) << "4000 updates reach the limit without passing it";
    EXPECT_FLOAT_EQ(role.OnLineTime, 100.0f + 2000 * 0.25f);
    // This update passes the limit: it starts a check and sets the counter back to zero at once,
    // without waiting for the answer.
    system.OnUpdate();
    EXPECT_TRUE(system.IsChecking());
    EXPECT_EQ(system.Counter(), 0.0f);
    ASSERT_TRUE(TestSupport::RunFramesUntil([&] { return !system.IsChecking(); }));
    EXPECT_EQ(Count(log, "，每日刷新"), 2u);
    EXPECT_EQ(role.OnLineTime, 0.0f) << "the daily reset clears the online time of the role in play";
}

TEST_F(DateSystemTest, ASilentServerEndsWithinTheTimeOutStoresNothingAndHoldsOneRequest) {
    TwoRoles();
    Store().SetString(Constant::Play::LastLoginTime, LocalText(2027, 1, 10, 9, 0));
    // The device fallback is on the stored date, so it yields no new day, and the later hour is
    // not written either: the store keeps 09:00.
    DeviceAt(10, 18, 0);
    UseServer("/silent", 0.4);
    DateSystem system;
    // A steady clock, because the wall clock is pinned and would show no time passing.
    const auto start = std::chrono::steady_clock::now();
    system.DailyReset();
    // Checks falling due meanwhile are skipped.
    system.DailyReset();
    system.DailyReset();
    ASSERT_TRUE(TestSupport::RunFramesUntil([&] { return !system.IsChecking(); }));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Leaves room above the 0.4 s limit but stays below the 1.5 s the server takes to answer.
    EXPECT_LT(seconds, 1.2);
    EXPECT_EQ(Requests.load(), 1);
    EXPECT_EQ(system.FinishedChecks(), 1);
    EXPECT_EQ(Stored(), LocalText(2027, 1, 10, 9, 0));
    EXPECT_EQ(SavedCounters(), (std::vector<float>{3.0f, 3.0f}));
}

TEST_F(DateSystemTest, AnUnreadableStoredTimeCountsAsAFirstStartAndLaterChecksGoOn) {
    TwoRoles();
    // A date in another text form than the one the role writes. Failing to read it gives a warning
    // and no reset, and the present time replaces it, so the check a day later can count again.
    Store().SetString(Constant::Play::LastLoginTime, "1/10/2027 9:00:00 AM");
    ServerAt(2027, 1, 10, 9, 0);
    DateSystem system;
    LogCapture log;
    Check(system);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot be read"));
    EXPECT_FALSE(log.Contains("每日刷新"));
    EXPECT_EQ(Stored(), LocalText(2027, 1, 10, 9, 0));

    ServerAt(2027, 1, 11, 9, 0);
    Check(system);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "游戏数据每日重置,天数：1"));
}

TEST_F(DateSystemTest, TheTimeServerMustBeHttpsOrThisMachine) {
    // User information before the host is refused, even when the host is this machine.
    const std::string withUser = "http://127.0.0.1:1@" + Local->Url("/").substr(7);
    // The refused forms are plain http to another host, another scheme on this machine, a host
    // name that merely begins with the loopback address, and user information before the host.
    for (const std::string& url : {std::string("http://example.com/"), std::string("ftp://127.0.0.1/"),
                                   std::string("http://127.0.0.1.example.com/"), withUser}) {
        Platform::AppConfig::Instance().LoadText(R"({"NetTime":{"Url":")" + url + R"("}})");
        LogCapture log;
        std::optional<std::pair<DateTime, bool>> result;
        // The coroutine works through the captures of this lambda and writes into the local
        // result, so both must live until it ends. Waiting for the result below ensures that
        // before the loop body is left.
        auto run = [&]() -> Platform::Task<> { result = co_await StaticUtility::GetNetNowTime(); };
        Platform::Forget(run(), "DateSystemTest");
        ASSERT_TRUE(TestSupport::RunFramesUntil([&] { return result.has_value(); })) << url;
        // False marks a time that did not come from the network. The last address leads to the
        // test server itself, so a request sent in spite of the refusal would show in Requests.
        EXPECT_FALSE(result->second) << url;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not an https address")) << url;
        EXPECT_EQ(Requests.load(), 0) << url;
    }
}

}  // namespace
}  // namespace GameLogic
