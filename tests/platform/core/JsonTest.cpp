/*
 * Checks JSON writing and reading of records whose members are listed by macro. The Role fixture
 * holds nearly every supported kind of member, and some of its members start out filled, so that
 * tests can tell filling in place from replacing. Texts are compared exactly, because member
 * order, number notation and escaping are part of what is promised. Failed reads are expected as
 * JsonError with the path of the member at fault, and the clock's zone is pinned because local
 * dates carry an offset.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"

namespace JsonFixture {

enum class Quality { Common = 0, Rare = 1, Epic = 2 };
// The names serve as map keys and as an accepted input form; as a plain value the enum is written
// as its number.
EMBERHOLD_ENUM_NAMES(Quality, Common, Rare, Epic)

struct Item {
    int Id = 0;
    Quality Grade = Quality::Common;
    float Value = 0.0f;
    bool Locked = false;
    std::vector<int> Pages;
    int Doubled() const { return Id * 2; }  // written only
};
// The order of this list is the order in the text. Doubled is a method, so it is written, but
// there is nothing to store when it is read.
EMBERHOLD_JSON(Item, Id, Grade, Value, Locked, Pages, Doubled)

struct Role {
    std::string Name;
    int64_t Gold = 0;
    double Ratio = 0.0;
    std::vector<Item> Items;
    std::list<std::string> Tags;
    std::map<int, std::string> Levels;
    // Keeps insertion order, unlike the std::map members, which sort by key.
    Platform::OrderedMap<Quality, int> Counts;
    std::map<std::string, Item> Named;
    std::shared_ptr<Item> Pet;
    std::optional<int> Maybe;
    Platform::DateTime Created;
    Platform::Color Tint;
    std::set<int> Unlocked;
    // Filled by default, so a test can see whether reading merges into the map or replaces it.
    Platform::OrderedMap<int, int> Defaults = {{1, 10}};
    std::vector<int> Starter = {7};
    uint8_t Small = 0;
    // The Ids 1 and 2 differ from an Item's default of 0, which shows whether an element came from
    // here or was made anew.
    std::array<Item, 2> Pages = {Item{1, Quality::Common, 0.0f, false, {}}, Item{2, Quality::Common, 0.0f, false, {}}};
};
EMBERHOLD_JSON(Role, Name, Gold, Ratio, Items, Tags, Levels, Counts, Named, Pet, Maybe, Created, Tint, Unlocked,
               Defaults, Starter, Small, Pages)

// A derived record names the base's members it writes.
struct RareItem : Item {
    int Bonus = 0;
};
// Grade, Value and the other inherited members are not listed, so they do not appear in the text.
EMBERHOLD_JSON(RareItem, Id, Bonus)

template <class T1, class T2>
struct Pair {
    T1 Type{};
    T2 Value{};
    // Placed inside the template, so it covers each Pair<T1, T2> without naming the types.
    EMBERHOLD_JSON_FRIEND(Pair, Type, Value)
};

}  // namespace JsonFixture

namespace {

using namespace JsonFixture;
using Platform::Json::Deserialize;
using Platform::Json::JsonError;
using Platform::Json::Serialize;

// Pins the wall clock's zone for local dates and restores it afterwards.
class JsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::WallClock::SetOverride(std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)), 480);
    }
    void TearDown() override { Platform::WallClock::ClearOverride(); }
};

// Reads the text as a Role and returns the error message, or an empty string when reading
// succeeded. An exception of another type is not caught and fails the test.
std::string ErrorOf(std::string_view text) {
    try {
        (void)Deserialize<Role>(text);
    } catch (const JsonError& e) {
        return e.what();
    }
    return "";
}

TEST_F(JsonTest, WritesEveryKindCompactlyInDeclarationOrder) {
    Role role;
    role.Name = "战士\"1\"";
    role.Gold = 1234567890123;
    role.Ratio = 0.5;
    role.Items.push_back({3, Quality::Epic, 1.0f, true, {1, 2}});
    role.Tags = {"a"};
    role.Levels = {{2, "x"}};
    // Rare goes in before Common although its value is higher, so the expected text proves
    // insertion order.
    role.Counts[Quality::Rare] = 5;
    role.Counts[Quality::Common] = 6;
    role.Named["k"] = Item{1, Quality::Rare, 0.1f, false, {}};
    role.Created = Platform::DateTime::FromParts(2026, 12, 26, 10, 49, 35, 0, Platform::DateTimeKind::Utc);
    role.Tint = Platform::Color(1.0f, 0.5f, 0.25f, 1.0f);
    role.Unlocked = {4};

    // Grade is a number as a value while Counts uses names as keys. A null pointer and an empty
    // optional are written as null and not left out, and whole floats keep their ".0".
    EXPECT_EQ(Serialize(role),
              R"({"Name":"战士\"1\"","Gold":1234567890123,"Ratio":0.5,)"
              R"("Items":[{"Id":3,"Grade":2,"Value":1.0,"Locked":true,"Pages":[1,2],"Doubled":6}],)"
              R"("Tags":["a"],"Levels":{"2":"x"},"Counts":{"Rare":5,"Common":6},)"
              R"("Named":{"k":{"Id":1,"Grade":1,"Value":0.1,"Locked":false,"Pages":[],"Doubled":2}},)"
              R"("Pet":null,"Maybe":null,"Created":"2026-12-26T10:49:35Z",)"
              R"("Tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},"Unlocked":[4],"Defaults":{"1":10},"Starter":[7],"Small":0,)"
              R"("Pages":[{"Id":1,"Grade":0,"Value":0.0,"Locked":false,"Pages":[],"Doubled":2},)"
              R"({"Id":2,"Grade":0,"Value":0.0,"Locked":false,"Pages":[],"Doubled":4}]})");
}

TEST_F(JsonTest, ReadsBackWhatItWrites) {
    Role role;
    role.Name = "名字";
    role.Gold = -42;
    role.Ratio = 1e-7;
    role.Items.push_back({9, Quality::Rare, 3.25f, false, {5}});
    role.Counts[Quality::Epic] = 1;
    role.Named["n"].Id = 4;
    role.Pet = std::make_shared<Item>(Item{8, Quality::Epic, 2.0f, true, {}});
    // Zero and not empty, so a present 0 cannot be mistaken for a missing value.
    role.Maybe = 0;
    role.Created = Platform::DateTime::FromParts(2025, 1, 2, 3, 4, 5, 600, Platform::DateTimeKind::Local);
    role.Tint = Platform::Color(0.1f, 0.2f, 0.3f, 0.4f);
    // The largest uint8_t; the test of wrong kinds shows 256 being refused.
    role.Small = 255;

    Role back = Deserialize<Role>(Serialize(role));
    // The constructor's list item stays and the read one is appended: collections are filled in place.
    EXPECT_EQ(back.Starter, (std::vector<int>{7, 7}));
    // Brings the original in line with the appended list, so that the full text comparison can
    // cover all other members. Defaults needs no such step, as its key 1 is overwritten and not
    // added twice.
    role.Starter = {7, 7};
    EXPECT_EQ(Serialize(back), Serialize(role));
    EXPECT_EQ(back.Name, "名字");
    ASSERT_EQ(back.Items.size(), 1u);
    EXPECT_EQ(back.Items[0].Value, 3.25f);
    ASSERT_TRUE(back.Pet);
    EXPECT_EQ(back.Pet->Grade, Quality::Epic);
    EXPECT_EQ(back.Maybe, 0);
    EXPECT_EQ(back.Created, role.Created);
    // The text carries +08:00, and an offset reads back as local time.
    EXPECT_EQ(back.Created.Kind(), Platform::DateTimeKind::Local);
    EXPECT_EQ(back.Tint, role.Tint);
    EXPECT_EQ(back.Small, 255);
}

TEST_F(JsonTest, FloatsAlwaysKeepADecimalPointOrExponentAndRoundTrip) {
    struct Case {
        double Value;
        bool IsFloat;
        const char* Text;
    };
    // Values are held as double even for the float cases. Widening a float is exact, so the cast
    // in the loop gets the same float back and 0.1f still prints as 0.1.
    const Case cases[] = {
        {1.0, true, "1.0"},       {0.1f, true, "0.1"},       {-0.0, true, "-0.0"},   {1e20f, true, "1E+20"},
        {1e7f, true, "1E+07"},    {123456.0f, true, "123456.0"}, {100.0, false, "100.0"}, {0.1, false, "0.1"},
        {1e15, false, "1E+15"},   {1e-5, false, "1E-05"},    {2.5e-3, false, "0.0025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        if (c.IsFloat) {
            float v = static_cast<float>(c.Value);
            EXPECT_EQ(Serialize(v), c.Text);
            EXPECT_EQ(Deserialize<float>(Serialize(v)), v);
        } else {
            EXPECT_EQ(Serialize(c.Value), c.Text);
            EXPECT_EQ(Deserialize<double>(Serialize(c.Value)), c.Value);
        }
    }
    // JSON has no literal for NaN or infinity, so they travel as quoted texts.
    EXPECT_EQ(Serialize(std::numeric_limits<float>::quiet_NaN()), "\"NaN\"");
    EXPECT_TRUE(std::isnan(Deserialize<float>("\"NaN\"")));
    EXPECT_EQ(Deserialize<double>("\"-Infinity\""), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(Deserialize<float>("3"), 3.0f);
}

TEST_F(JsonTest, EnumMapKeysAreWrittenAsNamesAndReadFromNameOrNumber) {
    Platform::OrderedMap<Quality, int> counts;
    counts[Quality::Epic] = 1;
    counts[Quality::Common] = 2;
    EXPECT_EQ(Serialize(counts), R"({"Epic":1,"Common":2})");

    // Three forms of key: the exact name, the number 0 for Common, and a name in another case.
    auto read = Deserialize<Platform::OrderedMap<Quality, int>>(R"({"Epic":1,"0":2,"rare":3})");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read.ElementAt(0).first, Quality::Epic);
    EXPECT_EQ(read.ElementAt(1).first, Quality::Common);
    EXPECT_EQ(read.ElementAt(2).first, Quality::Rare);

    // Enum values are numbers, but a member name is read too.
    EXPECT_EQ(Serialize(Quality::Rare), "1");
    EXPECT_EQ(Deserialize<Quality>("\"Epic\""), Quality::Epic);
    // An unknown name is refused and not turned into a default member.
    EXPECT_THROW((void)Deserialize<Quality>("\"Mythic\""), JsonError);
}

TEST_F(JsonTest, OrderedMapsKeepInsertionOrderBothWays) {
    Platform::OrderedMap<int, std::string> map;
    map[30] = "c";
    map[10] = "a";
    map[20] = "b";
    // The removed entry leaves no gap to fill: 5 is added later and goes to the end, giving 30,
    // 20, 5.
    map.erase(10);
    map[5] = "d";
    EXPECT_EQ(Serialize(map), R"({"30":"c","20":"b","5":"d"})");
    auto back = Deserialize<Platform::OrderedMap<int, std::string>>(R"({"9":"x","-1":"y","4":"z"})");
    std::vector<int> keys;
    for (const auto& [k, v] : back) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{9, -1, 4}));
    // std::map keeps its own order whatever the text's.
    EXPECT_EQ(Serialize(Deserialize<std::map<int, int>>(R"({"3":1,"1":2})")), R"({"1":2,"3":1})");
}

TEST_F(JsonTest, ARepeatedNameKeepsItsPlaceAndTakesTheLastValue) {
    std::string big = "{";
    // Forty names, then 3 and 0 again: the map must still have 40 entries, so the rule is checked
    // on a long object as well as on a short one.
    for (int i = 0; i < 40; ++i) big += "\"" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    big += "\"3\":99,\"0\":-1}";
    for (const std::string& text : {std::string(R"({"2":1,"1":2,"2":3})"), big}) {
        auto map = Deserialize<Platform::OrderedMap<int, int>>(text);
        const auto& first = map.ElementAt(0);
        // Two entries mark the short text, where name 2 comes first and its last value, 3, wins.
        if (map.size() == 2) {
            EXPECT_EQ(first, (std::pair<int, int>{2, 3}));
        } else {
            ASSERT_EQ(map.size(), 40u);
            EXPECT_EQ(first, (std::pair<int, int>{0, -1}));
            EXPECT_EQ(map.ElementAt(3), (std::pair<int, int>{3, 99}));
        }
    }
    // Nesting deep enough to exhaust the stack is refused.
    std::string deep = "{\"Name\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"Gold\":1}";
    EXPECT_NE(ErrorOf(deep).find("nested"), std::string::npos);
}

TEST_F(JsonTest, UnknownMembersAreSkippedAndMissingOnesKeepTheirDefaults) {
    // Unknown members are skipped with all they contain, at the top and inside list items. Doubled
    // counts as nothing to set, so its 99 is passed over.
    Role role = Deserialize<Role>(R"({"Gold":5,"Unknown":{"deep":[1,{"x":null}]},"Doubled":99,"Items":[{"Id":2,"Extra":1}]})");
    EXPECT_EQ(role.Gold, 5);
    EXPECT_EQ(role.Name, "");
    ASSERT_EQ(role.Items.size(), 1u);
    EXPECT_EQ(role.Items[0].Id, 2);
    EXPECT_EQ(role.Items[0].Grade, Quality::Common);
    EXPECT_EQ(role.Defaults.size(), 1u);
    EXPECT_EQ(role.Starter, std::vector<int>{7});
}

TEST_F(JsonTest, CollectionsMadeByTheConstructorAreFilledInPlace) {
    Role role = Deserialize<Role>(R"({"Defaults":{"2":20,"1":11},"Starter":[8,9]})");
    ASSERT_EQ(role.Defaults.size(), 2u);
    // Key 1 was there already, so it keeps position 0 and takes 11, while key 2 is added behind
    // it.
    EXPECT_EQ(role.Defaults.ElementAt(0), (std::pair<int, int>{1, 11}));  // set in its place
    EXPECT_EQ(role.Defaults.ElementAt(1), (std::pair<int, int>{2, 20}));
    EXPECT_EQ(role.Starter, (std::vector<int>{7, 8, 9}));

    // Fixed arrays are replaced instead: read items first, defaults after them.
    Role pages = Deserialize<Role>(R"({"Pages":[{"Id":5}]})");
    EXPECT_EQ(pages.Pages[0].Id, 5);
    // The default of a new Item, not the Id 2 that the constructor had put there.
    EXPECT_EQ(pages.Pages[1].Id, 0);

    // Populate fills an existing record, pointers to records included.
    Role existing;
    existing.Name = "kept";
    existing.Pet = std::make_shared<Item>();
    existing.Pet->Pages = {1};
    // A second owner of the same object, to prove below that Populate filled that object and did
    // not swap in a new one.
    auto pet = existing.Pet;
    Platform::Json::Populate(R"({"Gold":3,"Pet":{"Id":4,"Pages":[2]}})", existing);
    EXPECT_EQ(existing.Name, "kept");
    EXPECT_EQ(existing.Gold, 3);
    EXPECT_EQ(existing.Pet, pet);
    EXPECT_EQ(pet->Id, 4);
    // Lists inside an existing record are appended to as well: {1} and [2] give {1, 2}.
    EXPECT_EQ(pet->Pages, (std::vector<int>{1, 2}));
    // An explicit null differs from a missing member: it releases the pointer and empties the
    // list.
    Platform::Json::Populate(R"({"Pet":null,"Starter":null})", existing);
    EXPECT_FALSE(existing.Pet);
    EXPECT_TRUE(existing.Starter.empty());
}

TEST_F(JsonTest, WrongKindsFailNamingTheMember) {
    struct Case {
        const char* Text;
        const char* Path;
    };
    // Paths join members with dots, list positions as [1] and map keys as ['k']. The cases cover
    // values that are not converted (a text for a number, 1 for a bool), values out of range
    // (1e30, 256, -1), a colour without its fourth component, and three items for an array of two.
    const Case cases[] = {
        {R"({"Gold":"12"})", "'Gold'"},
        {R"({"Gold":1.5})", "'Gold'"},
        {R"({"Gold":1e30})", "'Gold'"},
        {R"({"Small":256})", "'Small'"},
        {R"({"Small":-1})", "'Small'"},
        {R"({"Name":5})", "'Name'"},
        {R"({"Items":{}})", "'Items'"},
        {R"({"Items":[{"Id":1},{"Id":true}]})", "'Items[1].Id'"},
        {R"({"Items":[{"Locked":1}]})", "'Items[0].Locked'"},
        {R"({"Counts":{"Bogus":1}})", "'Counts['Bogus']'"},
        {R"({"Levels":{"x":"y"}})", "'Levels['x']'"},
        {R"({"Named":{"k":{"Pages":[1,"2"]}}})", "'Named['k'].Pages[1]'"},
        {R"({"Created":"yesterday"})", "'Created'"},
        {R"({"Created":"2026-02-30T00:00:00Z"})", "'Created'"},
        {R"({"Tint":{"r":1,"g":1,"b":1}})", "'Tint'"},
        {R"({"Tint":{"r":1,"g":1,"b":1,"a":[]}})", "'Tint.a'"},
        {R"({"Pages":[{},{},{}]})", "'Pages'"},
        {R"({"Pages":[{},{"Id":"x"}]})", "'Pages[1].Id'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        std::string error = ErrorOf(c.Text);
        // Searched for within the message, so the wording around the path is free to change.
        EXPECT_NE(error.find(c.Path), std::string::npos) << error;
    }
    // These texts fail as a whole: an array for a record, a cut-off object, and no text at all.
    EXPECT_NE(ErrorOf("[1,2]"), "");
    EXPECT_NE(ErrorOf("{\"Gold\":"), "");
    EXPECT_NE(ErrorOf(""), "");
    EXPECT_NE(ErrorOf("{\"Name\":\"\xC3\"}"), "");  // invalid UTF-8 in the text
    EXPECT_THROW((void)Deserialize<int>("\"5\""), JsonError);
    EXPECT_THROW((void)Deserialize<int>("null"), JsonError);
    // A whole value written with a fraction is still an int, whereas 1.5 for Gold is refused
    // above.
    EXPECT_EQ(Deserialize<int>("4.0"), 4);
}

TEST_F(JsonTest, DatesKeepTheirKind) {
    using Platform::DateTime;
    using Platform::DateTimeKind;
    struct Case {
        DateTime Value;
        const char* Text;
    };
    // The last case lies a single tick after the first moment, which takes all seven fraction
    // digits to write.
    const Case cases[] = {
        {DateTime::FromParts(2026, 12, 26, 10, 49, 35, 0, DateTimeKind::Utc), "2026-12-26T10:49:35Z"},
        {DateTime::FromParts(2026, 12, 26, 10, 49, 35, 0, DateTimeKind::Local), "2026-12-26T10:49:35+08:00"},
        {DateTime::FromParts(2026, 12, 26, 10, 49, 35, 0, DateTimeKind::Unspecified), "2026-12-26T10:49:35"},
        {DateTime::FromParts(2024, 2, 29, 0, 0, 0, 120, DateTimeKind::Utc), "2024-02-29T00:00:00.12Z"},
        {DateTime(DateTime::FromParts(1, 1, 1).Ticks() + 1, DateTimeKind::Unspecified), "0001-01-01T00:00:00.0000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Serialize(c.Value), std::string("\"") + c.Text + "\"");
        DateTime back = Deserialize<DateTime>(Serialize(c.Value));
        EXPECT_EQ(back.Ticks(), c.Value.Ticks());
        // Checked apart from the ticks, so a date that keeps its digits but changes its kind is
        // caught.
        EXPECT_EQ(back.Kind(), c.Value.Kind());
    }
    // Another zone's offset is turned into this zone's local time.
    DateTime other = Deserialize<DateTime>("\"2026-12-26T10:00:00-02:00\"");
    EXPECT_EQ(other.Kind(), DateTimeKind::Local);
    // 10:00 at -02:00 is 12:00 UTC, which is 20:00 in the pinned zone.
    EXPECT_EQ(other.ToIsoText(), "2026-12-26T20:00:00+08:00");
    EXPECT_EQ(other.ToUniversalTime().ToIsoText(), "2026-12-26T12:00:00Z");
}

TEST_F(JsonTest, ColoursReadTheirComponentsInAnyOrder) {
    // A component may also be a number inside a text, here "0.75", though an integer member such
    // as Gold refuses that. A text that is no number fails below.
    auto c = Deserialize<Platform::Color>(R"({"a":0.5,"b":0.25,"r":1,"g":"0.75"})");
    EXPECT_EQ(c, Platform::Color(1.0f, 0.75f, 0.25f, 0.5f));
    EXPECT_THROW((void)Deserialize<Platform::Color>("null"), JsonError);
    EXPECT_THROW((void)Deserialize<Platform::Color>(R"({"r":1,"g":1,"b":1,"a":"x"})"), JsonError);
}

TEST_F(JsonTest, StringsAreEscapedAndAlwaysValid) {
    EXPECT_EQ(Serialize(std::string("a\"b\\c\n\t\x01/é")), R"("a\"b\\c\n\t\u0001/é")");
    // These three bytes are U+2028, a line separator. JSON allows it unescaped, but older
    // JavaScript takes it as a line end.
    EXPECT_EQ(Serialize(std::string("\xE2\x80\xA8")), R"("\u2028")");
    // A broken byte becomes U+FFFD, so what is written can always be read back.
    std::string written = Serialize(std::string("ok\xC3(\xFF"));
    EXPECT_EQ(written, "\"ok\xEF\xBF\xBD(\xEF\xBF\xBD\"");
    EXPECT_EQ(Deserialize<std::string>(written), "ok\xEF\xBF\xBD(\xEF\xBF\xBD");
    EXPECT_EQ(Deserialize<std::string>(R"("\u6218\u58eb")"), "战士");
}

TEST_F(JsonTest, TemplatesAndPointersAtTheTop) {
    Pair<Quality, int> pair{Quality::Epic, 3};
    EXPECT_EQ(Serialize(pair), R"({"Type":2,"Value":3})");
    // A null element becomes an empty pointer and keeps its place in the list. The whole number 2
    // is accepted for the float and written back as 2.0.
    auto list = Deserialize<std::vector<std::shared_ptr<Pair<int, float>>>>(R"([{"Type":1,"Value":2},null])");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Value, 2.0f);
    EXPECT_FALSE(list[1]);
    EXPECT_EQ(Serialize(list), R"([{"Type":1,"Value":2.0},null])");
    // Format prints the member name, while Serialize writes the number for the same value.
    EXPECT_EQ(Platform::Format("{0}", Quality::Rare), "Rare");
    RareItem rare;
    rare.Id = 2;
    rare.Bonus = 5;
    EXPECT_EQ(Serialize(rare), R"({"Id":2,"Bonus":5})");
    EXPECT_EQ(Deserialize<RareItem>(R"({"Bonus":1,"Id":3})").Id, 3);
}

TEST_F(JsonTest, OtherContainersAndRawTrees) {
    std::unique_ptr<Item> none;
    EXPECT_EQ(Serialize(none), "null");
    // Reading into an empty owner creates the object first.
    auto owned = Deserialize<std::unique_ptr<Item>>(R"({"Id":6})");
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->Id, 6);
    auto sets = Deserialize<std::unordered_set<int>>("[3,3,1]");
    // The repeated 3 is accepted and merges with the first.
    EXPECT_EQ(sets.size(), 2u);
    EXPECT_EQ(Serialize(Deserialize<std::unordered_map<std::string, int>>(R"({"k":1})")), R"({"k":1})");
    EXPECT_EQ(Serialize(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // Beyond a signed 64-bit integer and beyond what a double holds exactly, so the digits must be
    // read straight into the unsigned type.
    EXPECT_EQ(Deserialize<uint64_t>("18446744073709551615"), std::numeric_limits<uint64_t>::max());
    // Refused and not wrapped to 4294967295.
    EXPECT_THROW((void)Deserialize<uint32_t>("-1"), JsonError);
    // A raw tree passes through as it is, its member order kept.
    auto tree = Deserialize<Platform::Json::Node>(R"({"b":[1,{"a":null}],"a":"x"})");
    // Here b comes before a, so a tree that sorted its members would fail.
    EXPECT_EQ(Serialize(tree), R"({"b":[1,{"a":null}],"a":"x"})");
}

}  // namespace
