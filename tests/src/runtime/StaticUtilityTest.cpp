/*
 * Checks the StaticUtility helpers for number texts, random picks, small calculations, HTTP dates,
 * network time and vibration, and two small shared types at the end. Whatever could vary between
 * runs is pinned: random sources are seeded, the wall clock is overridden, and network replies
 * come from an HTTP server started by the tests themselves. Network time is asked for in a
 * coroutine, which moves on only while the test runs frames. Settings, clock and frame loop are
 * shared by the process, so each fixture undoes its changes in TearDown.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/AppConfig.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/Vibration.h"
#include "platform/engine/http/Http.h"
#include "platform/framework/Settings.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/runtime/TypeValueData.h"
#include "tests/support/LocalHttpServer.h"
#include "src/runtime/UnOrderMultiMapSet.h"
#include "src/runtime/setting/DefaultSettingHelper.h"
#include "tests/src/runtime/setting/SettingFixture.h"

using namespace GameLogic;
using Platform::LargeNumber;

namespace {

// ---- Number texts ----

struct LongCase {
    int64_t Number;
    const char* Text;
};

// Digits are cut, not rounded: 56789 is 5.6789 ten-thousands and becomes "5.67万", not "5.68万".
// Digits before the point count too, so 123456 keeps one decimal and 1234567 none, and zeros at
// the end are dropped, as in "12万".
TEST(StaticUtilityNumberTest, LongToStringCutsToThreeDigitsWithTenThousandSuffixes) {
    const LongCase cases[] = {
        {0, "0"},          {999, "999"},         {9999, "9999"},        {10000, "1万"},
        {56789, "5.67万"}, {123456, "12.3万"},   {1234567, "123万"},    {120000, "12万"},
        {100000000, "1亿"}, {123456789, "1.23亿"}, {1000000000000, "1兆"},
        {INT64_MAX, "922京"},
        // Negative amounts are shown whole, never cut.
        {-5, "-5"}, {-5000, "-5000"}, {-56789, "-56789"}, {-123456789, "-123456789"},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticUtility::LongToString_C(c.Number, 3), c.Text) << c.Number;
}

struct LargeCase {
    LargeNumber Number;
    // Passed as the third argument. A higher value keeps more digits: 56789 gives "5.67万" with 0
    // and "5.6789万" with 2.
    int FloatNumber;
    const char* Text;
};

// With FloatNumber 0, values below 10000 are rounded to a whole number, so 12.6 gives "13", while
// values with a suffix are cut: 56789 gives "5.67万". A negative value takes no suffix even at
// -5000, but its decimals are still cut.
TEST(StaticUtilityNumberTest, LargeNumberToStringRoundsSmallValuesAndShowsRoundValuesWhole) {
    const LargeCase cases[] = {
        {12.6, 0, "13"},
        {12.5, 0, "12"},  // halves to the even neighbour
        {13.5, 0, "14"},
        {999, 0, "999"},
        {10000, 0, "1万"},
        {1e8, 0, "1亿"},
        {1e12, 0, "1兆"},
        {56789, 0, "5.67万"},
        {123456789, 0, "1.23亿"},
        {1234567, 0, "123万"},
        {120000, 0, "12万"},
        {1e24, 0, "10000垓"},  // the suffix stops at 垓 and the integer part stays whole
        {1.5e25, 0, "150000垓"},
        {12.3456, 2, "12.345"},
        {56789, 2, "5.6789万"},
        {1234567, 2, "123.4万"},
        {100, 2, "100"},
        {-5000, 0, "-5000"},
        {-12.3456, 2, "-12.345"},
        {0, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StaticUtility::LargeNumberToString_C(c.Number, 3, c.FloatNumber), c.Text)
            << c.Number.ToString() << " / " << c.FloatNumber;
}

// 1.5e40 is far above the last suffix, which stands for 1e20. The part before the suffix is then
// 1.5e20, and it is expected in LargeNumber's own text form instead of being cut to three digits.
TEST(StaticUtilityNumberTest, LargeNumberBeyondThePlainTextIsNotCutToAWrongValue) {
    std::string text = StaticUtility::LargeNumberToString_C(LargeNumber::FromParts(1.5, 40), 3, 0);
    EXPECT_EQ(text, LargeNumber::FromParts(1.5, 20).ToString() + "垓");
}

// These forms step by thousands with Latin suffixes: 1234 is 1.234 thousands, cut to "1.23K", and
// 123456 has no digit left for decimals.
TEST(StaticUtilityNumberTest, ThousandsFormsUseTheirOwnSuffixTable) {
    EXPECT_EQ(StaticUtility::IntToString(999, 3), "999");
    EXPECT_EQ(StaticUtility::IntToString(1234, 3), "1.23K");
    EXPECT_EQ(StaticUtility::IntToString(123456, 3), "123K");
    EXPECT_EQ(StaticUtility::IntToString(2000000000, 3), "2B");
    EXPECT_EQ(StaticUtility::LargeNumberToString(12.7, 3, false, false), "12");
    // The two flags change how small values look. Without them 12.7 is cut to "12"; the first
    // alone takes 12.2 up to "13"; with both, 12.25 keeps one decimal, cut to "12.2".
    EXPECT_EQ(StaticUtility::LargeNumberToString(12.2, 3, true, false), "13");
    EXPECT_EQ(StaticUtility::LargeNumberToString(12.25, 3, true, true), "12.2");
    EXPECT_EQ(StaticUtility::LargeNumberToString(1e12, 3, false, false), "1T");
    EXPECT_EQ(StaticUtility::LargeNumberToString(LargeNumber::FromParts(4.5, 27), 3, false, false), "4.5T");
}

// ---- Random picks ----

class StaticUtilityRandomTest : public ::testing::Test {
protected:
    // The same seed before each test makes the draws independent of the order in which tests run,
    // so the checks on frequencies cannot fail by chance from one run to the next.
    void SetUp() override { Platform::Random::InitState(20261226u); }
};

// The expected shares are 0.95, 0.04 and 0.01. With 20000 draws each tolerance is more than five
// standard deviations wide; for 0.95 the deviation is about 0.0015 against an allowed 0.01.
TEST_F(StaticUtilityRandomTest, WeightedPickFollowsTheWeightsInMapOrder) {
    std::map<EquipQuality, int> counts;
    for (int i = 0; i < 20000; ++i) ++counts[StaticUtility::GetRandomItemWeightDic(Constant::Play::SoulStoneBox)];
    // Has to come before the lookups below, because operator[] on a std::map inserts a missing key
    // with count 0.
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts[EquipQuality::Legend] / 20000.0, 0.95, 0.01);
    EXPECT_NEAR(counts[EquipQuality::Inherit] / 20000.0, 0.04, 0.008);
    EXPECT_NEAR(counts[EquipQuality::Mythic] / 20000.0, 0.01, 0.004);

    // The same seed gives the same draws.
    std::vector<EquipQuality> first, second;
    // Seeding again right before each series restarts the sequence, whatever the 20000 draws above
    // have used up.
    Platform::Random::InitState(7u);
    for (int i = 0; i < 50; ++i) first.push_back(StaticUtility::GetRandomItemWeightDic(Constant::Play::SoulStoneBox));
    Platform::Random::InitState(7u);
    for (int i = 0; i < 50; ++i) second.push_back(StaticUtility::GetRandomItemWeightDic(Constant::Play::SoulStoneBox));
    EXPECT_EQ(first, second);
}

TEST_F(StaticUtilityRandomTest, WeightedPickEdgeCases) {
    EXPECT_EQ(StaticUtility::GetRandomItemWeightDic(Platform::OrderedMap<EquipQuality, float>{}), EquipQuality::None);
    // The weights need not add up to 1: a single entry of 0.5 is still always picked, and the two
    // weights of 1.0 in the next map add up to 2.
    Platform::OrderedMap<int, float> single = {{42, 0.5f}};
    Platform::OrderedMap<int, float> zeroMiddle = {{1, 1.0f}, {2, 0.0f}, {3, 1.0f}};
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(StaticUtility::GetRandomItemWeightDic(single), 42);
        // An entry of weight 0 must not be picked, even when it sits between two others that can
        // be.
        EXPECT_NE(StaticUtility::GetRandomItemWeightDic(zeroMiddle), 2);
    }
}

// 400 draws from four values make it practically certain that each turns up, so a pick that could
// not reach the first or last entry would show as a missing member of the set.
TEST_F(StaticUtilityRandomTest, UniformPicksCoverTheWholeRangeAndEmptyListsGiveTheDefault) {
    const std::vector<int> list = {3, 5, 7, 9};
    const std::array<PropertyType, 3> array = StaticUtility::DamageReduces;
    std::set<int> fromList;
    std::set<PropertyType> fromArray;
    for (int i = 0; i < 400; ++i) {
        fromList.insert(StaticUtility::GetListRandomValue(list));
        fromArray.insert(StaticUtility::GetArrayRandomValue(array));
    }
    EXPECT_EQ(fromList, (std::set<int>{3, 5, 7, 9}));
    EXPECT_EQ(fromArray.size(), 3u);

    const std::vector<int> empty;
    // The list form also accepts a pointer, and null is treated like an empty list.
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(StaticUtility::GetListRandomValue(empty), 0);
    EXPECT_EQ(StaticUtility::GetListRandomValue(missing), 0);

    Platform::LogCapture log;
    // The array form gives None for an empty input and also logs an error that names the function.
    EXPECT_EQ(StaticUtility::GetArrayRandomValue(std::vector<PropertyType>{}), PropertyType::None);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "GetArrayRandomValue"));
}

// RandomSystem is seeded by its own call, SeedRandomSystem, and not by the Random::InitState of
// the fixture.
TEST_F(StaticUtilityRandomTest, RandomSystemReachesItsTopAndRepeatsFromASeed) {
    StaticUtility::SeedRandomSystem(99);
    // Both start outside the range from 2 to 5, on the far side, so the first draw replaces them.
    float lowest = 10.0f, highest = 0.0f;
    std::vector<float> draws;
    for (int i = 0; i < 5000; ++i) {
        float v = StaticUtility::RandomSystem(2.0f, 5.0f);
        ASSERT_GE(v, 2.0f);
        // The small excess over 5 leaves room for float rounding at the top of the range.
        ASSERT_LE(v, 5.0001f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        // The first 20 draws are kept to be compared after seeding again.
        if (i < 20) draws.push_back(v);
    }
    // The range is 3 wide, so about 17 of 5000 even draws fall within 0.01 of each end.
    EXPECT_LT(lowest, 2.01f);
    EXPECT_GT(highest, 4.99f);
    StaticUtility::SeedRandomSystem(99);
    for (float v : draws) EXPECT_EQ(StaticUtility::RandomSystem(2.0f, 5.0f), v);
}

TEST_F(StaticUtilityRandomTest, CirclePointsLieOnTheCircleAllAround) {
    bool quadrant[4] = {false, false, false, false};
    for (int i = 0; i < 200; ++i) {
        Platform::Vector2 p = StaticUtility::Vector2OnCirclePoint(3.0f);
        EXPECT_NEAR(std::sqrt(p.X * p.X + p.Y * p.Y), 3.0f, 1e-4f);
        // Numbers the quadrants 0 to 3: a negative X adds 1 and a negative Y adds 2, so (-1, -1)
        // sets entry 3. All four must be hit in the end.
        quadrant[(p.X >= 0 ? 0 : 1) + (p.Y >= 0 ? 0 : 2)] = true;
        Platform::Vector3 q = StaticUtility::Vector3OnCirclePoint(2.0f);
        // The 3D circle lies flat in X and Z at the fixed height 1, so only X and Z count for the
        // radius.
        EXPECT_FLOAT_EQ(q.Y, 1.0f);
        EXPECT_NEAR(std::sqrt(q.X * q.X + q.Z * q.Z), 2.0f, 1e-4f);
    }
    for (bool hit : quadrant) EXPECT_TRUE(hit);
    EXPECT_EQ(StaticUtility::Vector2OnCirclePoint(0.0f), Platform::Vector2(0.0f, 0.0f));
}

TEST(StaticUtilityMathTest, SmallHelpers) {
    // Zero counts as positive: Sign gives only 1 or -1.
    EXPECT_EQ(StaticUtility::Sign(0.0), 1);
    EXPECT_EQ(StaticUtility::Sign(2.5), 1);
    EXPECT_EQ(StaticUtility::Sign(-0.1), -1);
    // The angle is that of the direction from the second point to the first, measured in the X-Z
    // plane from the X axis: (0, 0, 1) gives 90 degrees and (-1, 0, 0) gives 180.
    EXPECT_FLOAT_EQ(StaticUtility::GetAngle({0, 0, 1}, {0, 0, 0}), 90.0f);
    EXPECT_FLOAT_EQ(StaticUtility::GetAngle({0, 0, 0}, {1, 0, 0}), 180.0f);
    // Coefficients run from the highest power down: 2 x 9 + 0 x 3 + 1 = 19. An empty list gives 0.
    EXPECT_NEAR(StaticUtility::Equation(3, {2.0f, 0.0f, 1.0f}).ToDouble(), 19.0, 1e-12);  // 2x^2 + 1
    EXPECT_EQ(StaticUtility::Equation(5, {}), LargeNumber(0.0));
    EXPECT_FLOAT_EQ(StaticUtility::LinearEquation(4, 1.5f, 2.0f), 8.0f);
    // The first factor scales and the second goes into the exponent: 3 x e^(0.5 x 2) = 3e.
    EXPECT_NEAR(StaticUtility::ExponentialEquation(2, 3.0f, 0.5f).ToDouble(), 3.0 * std::exp(1.0), 1e-5);
    // The length counts characters, not bytes. In UTF-8 each of these characters takes three
    // bytes, so cutting at two bytes would split the first one.
    EXPECT_EQ(StaticUtility::SubString("攻击百分比", 2), "攻击");
    EXPECT_EQ(StaticUtility::SubString("abc", 10), "abc");
    EXPECT_EQ(StaticUtility::SubString("abc", -1), "");
    std::map<int, std::vector<std::string>> lists;
    // The first call creates the list for key 1 and the second appends to it.
    StaticUtility::AddOrNewDictionaryList(lists, 1, std::string("a"));
    StaticUtility::AddOrNewDictionaryList(lists, 1, std::string("b"));
    EXPECT_EQ(lists[1], (std::vector<std::string>{"a", "b"}));
}

// ---- HTTP dates ----

class StaticUtilityDateTest : public ::testing::Test {
protected:
    // 2027-01-15T08:00:00Z, local zone UTC+8.
    void SetUp() override {
        // The offset is in minutes: 480 is eight hours, so the local time is 16:00. The clock
        // stands still from here on.
        Platform::WallClock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)), 480);
    }
    void TearDown() override { Platform::WallClock::ClearOverride(); }
};

struct DateCase {
    const char* Text;
    int Hour;  // local; -1: not a date, the local current time comes back
};

// A valid text is turned into UTC by its zone and then into local time: 10:49 GMT is 18:49 at
// UTC+8, while 10:49 +08:00 is 02:49 UTC and so 10:49 again.
TEST_F(StaticUtilityDateTest, ReadsHttpDatesAsUniversalTimeAndReturnsLocalTime) {
    const DateCase cases[] = {
        {"Sat, 26 Dec 2026 10:49:35 GMT", 18},
        {"sat, 26 dec 2026 10:49:35 GMT", 18},    // names in any case
        {"Sat, 26 Dec 2026 10:49:35 +08:00", 10},
        {"Sat, 26 Dec 2026 10:49:35 GMT+08:00", 10},  // the GMT before an offset is dropped
        {"Sat, 26 Dec 2026 10:49:35 +0000", 18},
        {"Mon, 26 Dec 2026 10:49:35 GMT", -1},    // the day name contradicts the date
        {"Sat, 6 Dec 2026 10:49:35 GMT", -1},     // two-digit day
        {"Sat, 26 Dec 2026 10:49:35", -1},        // neither zone form
        {"Sat, 26 Dec 2026 10:49:35 gmt", -1},    // the literal is matched as written
        {"Sat, 26 Dec 2026 25:49:35 GMT", -1},
        {"Sun, 29 Feb 2026 10:49:35 GMT", -1},
        {"Sat, 26 Dec 2026 10:49:35 GMT ", -1},
        {"", -1},
    };
    // Can be compared for equality with the fallback results only because the clock is overridden.
    const Platform::DateTime now = Platform::DateTime::Now();
    for (const auto& c : cases) {
        // A new capture for each case keeps the errors of refused texts out of the error count of
        // the valid ones.
        Platform::LogCapture log;
        Platform::DateTime t = StaticUtility::FormattingGMT(c.Text);
        if (c.Hour < 0) {
            EXPECT_EQ(t, now) << c.Text;
            EXPECT_EQ(t.Kind(), Platform::DateTimeKind::Local) << c.Text;
            EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "FormattingGMT")) << c.Text;
        } else {
            EXPECT_EQ(t.Kind(), Platform::DateTimeKind::Local) << c.Text;
            EXPECT_EQ(t.Year(), 2026) << c.Text;
            EXPECT_EQ(t.Month(), 12) << c.Text;
            EXPECT_EQ(t.Day(), 26) << c.Text;
            EXPECT_EQ(t.Hour(), c.Hour) << c.Text;
            EXPECT_EQ(t.Minute(), 49) << c.Text;
            EXPECT_EQ(t.Second(), 35) << c.Text;
            EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u) << c.Text;
        }
    }
    // Across midnight the local date moves on.
    Platform::DateTime late = StaticUtility::FormattingGMT("Thu, 31 Dec 2026 20:00:00 GMT");
    EXPECT_EQ(late.Year(), 2027);
    EXPECT_EQ(late.Day(), 1);
    EXPECT_EQ(late.Hour(), 4);
}

// ---- Network time ----


using TestSupport::RunFramesUntil;

class StaticUtilityNetTimeTest : public StaticUtilityDateTest {
protected:
    // One server is shared by all tests of the suite, with one path for each kind of reply.
    static void SetUpTestSuite() {
        Local = new TestSupport::LocalHttpServer();
        httplib::Server* Server = &Local->Server;
        Server->Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Sat, 26 Dec 2026 10:49:35 GMT");
            res.set_content("ok", "text/plain");
        });
        Server->Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            // The Date header of this reply is valid, so a refusal can only be due to the status.
            res.status = 404;
            res.set_header("Date", "Sat, 26 Dec 2026 10:49:35 GMT");
        });
        Server->Get("/baddate", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "yesterday");
            res.set_content("ok", "text/plain");
        });
        Local->Start();
    }
    static void TearDownTestSuite() {
        delete Local;
        Local = nullptr;
    }
    void SetUp() override {
        // The base class overrides the clock, which the comparison with the local time needs.
        StaticUtilityDateTest::SetUp();
        Platform::FrameLoop::Instance().Reset();
        Platform::HttpClient::Instance().SetDefaultTimeouts(2000, 3000);
    }
    void TearDown() override {
        Platform::FrameLoop::Instance().Reset();
        // Without this reset, the server address set by UseServer would still be configured for
        // later tests.
        Platform::AppConfig::Instance().Reset();
        StaticUtilityDateTest::TearDown();
    }

    // Points the NetTime.Url setting at a path of the local server; GetNetNowTime takes its
    // address from there.
    static void UseServer(const std::string& path) {
        Platform::AppConfig::Instance().LoadText(R"({"NetTime":{"Url":")" + Local->Url(path) + R"("}})");
    }
    static std::optional<std::pair<Platform::DateTime, bool>> Ask() {
        std::optional<std::pair<Platform::DateTime, bool>> result;
        // The coroutine reaches result through the captures of this lambda, and those live in the
        // lambda object. It therefore has a name, so that it outlives the call that starts it.
        auto run = [&]() -> Platform::Task<> { result = co_await StaticUtility::GetNetNowTime(); };
        Platform::Forget(run(), "StaticUtilityNetTimeTest");
        // The reply arrives only while frames run. If it never does, the caller gets an empty
        // optional and stops at its own assertion.
        EXPECT_TRUE(RunFramesUntil([&] { return result.has_value(); }));
        return result;
    }

    static TestSupport::LocalHttpServer* Local;
};
TestSupport::LocalHttpServer* StaticUtilityNetTimeTest::Local = nullptr;

// The overridden clock says 15 January, so day 26 cannot come from the local fallback.
TEST_F(StaticUtilityNetTimeTest, TakesTheDateHeaderOfTheServerInTheSettings) {
    UseServer("/");
    auto result = Ask();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->second);
    EXPECT_EQ(result->first.Day(), 26);
    EXPECT_EQ(result->first.Hour(), 18);
}

// The flag in the result tells a server time from the fallback, as both are returned in the same
// form.
TEST_F(StaticUtilityNetTimeTest, FallsBackToTheLocalTimeWithoutAUsableReply) {
    const Platform::DateTime now = Platform::DateTime::Now();
    for (const char* path : {"/missing", "/baddate"}) {
        UseServer(path);
        auto result = Ask();
        ASSERT_TRUE(result) << path;
        EXPECT_FALSE(result->second) << path;
        EXPECT_EQ(result->first, now) << path;
    }
    // No server in the settings: no request at all.
    Platform::AppConfig::Instance().LoadText("{}");
    Platform::LogCapture log;
    auto result = Ask();
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->second);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "NetTime.Url"));
}

// ---- Vibration ----

class StaticUtilityVibrationTest : public SettingTest::SettingFixture {
protected:
    // Also covers a test that never started the store, so Stop has to be harmless then.
    void TearDown() override {
        Platform::SettingStore::Instance().Stop();
        SettingFixture::TearDown();
    }
};

TEST_F(StaticUtilityVibrationTest, VibratesOnlyWhenTheSettingIsOn) {
    // The count is shared by the process and may already hold calls from other tests.
    Platform::Vibration::ResetCount();
    StaticUtility::DoVibration();  // no settings yet: off
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    store.Start(std::make_unique<DefaultSettingHelper>(Folder() / "Vibration.dat"));
    StaticUtility::DoVibration();  // off by default
    EXPECT_EQ(Platform::Vibration::Count(), 0);
    store.SetBool(Constant::Setting::Vibration, true);
    StaticUtility::DoVibration();
    // Only the last of the three calls counts: the first found no settings and the second found
    // the switch off.
    EXPECT_EQ(Platform::Vibration::Count(), 1);
}

// ---- Shared types ----

TEST(UnOrderMultiMapSetTest, KeepsSetsPerKeyAndDropsAKeyWithItsLastValue) {
    UnOrderMultiMapSet<int, std::string> map;
    map.Add(1, "a");
    map.Add(1, "a");
    map.Add(1, "b");
    map.Add(2, "c");
    // Count() gives the values over all keys: a and b under 1, c under 2. The second "a" is
    // absorbed, and size() counts the keys.
    EXPECT_EQ(map.Count(), 3u);
    EXPECT_EQ(map.size(), 2u);
    EXPECT_TRUE(map.Contains(1, "b"));
    EXPECT_FALSE(map.Contains(3, "a"));

    EXPECT_TRUE(map[5].empty());
    EXPECT_FALSE(map.contains(5));  // reading a missing key adds nothing

    // Remove returns false both for an unknown value under a known key and for an unknown key.
    EXPECT_FALSE(map.Remove(1, "z"));
    EXPECT_FALSE(map.Remove(9, "a"));
    EXPECT_TRUE(map.Remove(2, "c"));
    EXPECT_FALSE(map.GetDictionary().contains(2));
    // Key 1 still holds a and b, so the refused removals changed nothing.
    EXPECT_EQ(map[1].size(), 2u);
}

TEST(TypeValueDataTest, IsAPlainSerialisablePair) {
    TypeValueData<PropType, int64_t> entry;
    EXPECT_EQ(entry.Type, PropType::None);
    EXPECT_EQ(entry.Value, 0);
    entry = {PropType::Gold, 500};
    std::string json = Platform::Json::Serialize(entry);
    // The enum is written as its number, so renumbering PropType would change the meaning of data
    // already stored.
    EXPECT_EQ(json, R"({"Type":12,"Value":500})");
    // The inner parentheses are needed: the comma between the template arguments would otherwise
    // split the macro's arguments.
    EXPECT_EQ((Platform::Json::Deserialize<TypeValueData<PropType, int64_t>>(json)), entry);
}

}  // namespace
