/*
 * Checks the text helpers on plain strings, with no UI root or fixture. Utf8 counts and cuts by
 * code point; RichText::Parse turns markup into a list of runs, each with its text, colour, size
 * and flags, and Strip gives only the text a reader sees.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIText.h"

namespace Platform {
namespace {

TEST(UITextTest, CountsAndCutsCodePointsNotBytes) {
    EXPECT_EQ(Utf8::Length("战力：12"), 5u);
    EXPECT_EQ(Utf8::Left("深渊地牢 3", 2), "深渊");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("强化+10")), "强化+10");
    // Two bytes of a three-byte sequence: whatever Decode returns for them must be the replacement
    // character.
    for (char32_t c : Utf8::Decode("\xE6\x88")) EXPECT_EQ(c, U'\uFFFD');  // a cut character is no crash
}

TEST(UITextTest, RichTextRunsCarryColourAndSize) {
    struct Case {
        const char* Text;
        std::vector<std::string> Runs;
        Color Second;
        float SecondSize;
    };
    const Color white{1, 1, 1, 1};
    // In the last case the run "b" lies inside the size tag but before the colour tag, so it has
    // size 30 and is still white.
    const Case cases[] = {
        {"容量：<color=#F4D487>3/110</color>", {"容量：", "3/110"}, {0xF4 / 255.0f, 0xD4 / 255.0f, 0x87 / 255.0f, 1}, 20},
        {"当前<color=red>7/7</color>", {"当前", "7/7"}, {1, 0, 0, 1}, 20},
        {"a<size=30>b<color=grey>c</color></size>", {"a", "b", "c"}, white, 30},
    };
    for (const Case& c : cases) {
        auto runs = RichText::Parse(c.Text, white, 20, true, false);
        ASSERT_EQ(runs.size(), c.Runs.size()) << c.Text;
        for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].Text, c.Runs[i]) << c.Text;
        EXPECT_EQ(runs[1].Tint, c.Second) << c.Text;
        EXPECT_EQ(runs[1].Size, c.SecondSize) << c.Text;
    }
}

// One fault turns the markup off for the whole string: it comes back as a single run, tags and
// all, and Strip agrees with Parse.
TEST(UITextTest, MalformedTagsShowTheTextAsWritten) {
    const char* bad[] = {"<color=#FF00>坏</color>", "<color=red>没有结束", "多余</color>", "<size=abc>字</size>",
                         "<color=red><size=3>交错</color></size>"};
    for (const char* text : bad) {
        auto runs = RichText::Parse(text, {1, 1, 1, 1}, 20, true, false);
        ASSERT_EQ(runs.size(), 1u) << text;
        EXPECT_EQ(runs[0].Text, text);
        EXPECT_EQ(RichText::Strip(text), text);
    }
    EXPECT_EQ(RichText::Strip("<color=#8CC740>冷却</color>a<b"), "冷却a<b");  // other '<' is text
}

TEST(UITextTest, PictureTagsBecomeIcons) {
    // A known picture name becomes a run without its brackets; an unknown one stays text and keeps
    // them.
    auto runs = RichText::Parse("消耗[Gold]100[Dimaond][Unknown]", {1, 1, 1, 1}, 20, true, true);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_TRUE(runs[1].Icon);
    EXPECT_EQ(runs[1].Text, "Gold");
    EXPECT_EQ(runs[3].Text, "Dimaond");
    EXPECT_EQ(runs[4].Text, "[Unknown]");
    EXPECT_FALSE(runs[4].Icon);
    // Line breaks end runs.
    auto lines = RichText::Parse("一\n\n二", {1, 1, 1, 1}, 20, true, false);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].LineBreak);
    // The blank line between the two breaks gets a run of its own.
    EXPECT_TRUE(lines[1].LineBreak);
    EXPECT_EQ(lines[2].Text, "二");
}

}  // namespace
}  // namespace Platform
