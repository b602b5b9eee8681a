/*
 * Checks the launcher's text table, which starts with built-in Chinese defaults and can be
 * overwritten from a JSON asset. The tests walk FieldNames() and reach each text through
 * Field(name), so table and members are compared by name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Log.h"
#include "src/launcher/TextMode.h"

namespace {

using GameMain::LoadText;
using GameMain::TextMode;

TEST(LauncherText, TableHasEveryFieldOnceWithChineseDefaults) {
    TextMode text;
    std::set<std::string> seen;
    for (std::string_view name : TextMode::FieldNames()) {
        EXPECT_TRUE(seen.insert(std::string(name)).second) << name;
        ASSERT_NE(text.Field(name), nullptr) << name;
        EXPECT_FALSE(text.Field(name)->empty()) << name;
    }
    EXPECT_EQ(seen.size(), 54u);
    EXPECT_EQ(text.Label_Load_Load_Progress, "正在载入...{0}%");
    EXPECT_EQ(text.Label_Btn_Package, "更新");
    EXPECT_EQ(text.Field("Label_Unknown"), nullptr);
}

TEST(LauncherText, AssetReplacesAllButTheNineStartUpTexts) {
    LoadText text;
    std::string json = "{";
    // Each field leaves a trailing comma, so the unknown key that follows both keeps the JSON
    // valid and shows that such keys are ignored.
    for (std::string_view name : TextMode::FieldNames()) json += "\"" + std::string(name) + "\":\"X\",";
    json += "\"NotAField\":\"ignored\"}";
    text.InitConfigData(json);
    int replaced = 0;
    for (std::string_view name : TextMode::FieldNames()) {
        if (*text.Field(name) == "X") ++replaced;
        EXPECT_EQ(*text.Field(name) == "X", LoadText::IsReplaceable(name)) << name;
    }
    // 54 fields less the nine kept ones.
    EXPECT_EQ(replaced, 45);
    EXPECT_EQ(text.Label_RequestVersionIng, "正在向服务器请求版本信息中...");
}

TEST(LauncherText, BadAssetsLeaveTheTableAlone) {
    struct Case {
        const char* Json;
        bool Logged;
    };
    // In the fourth case Label_App_id is valid, but the null beside it rejects the whole asset, so
    // nothing is half applied. An unknown key alone is no error.
    for (const Case& c : {Case{"<html>502</html>", true}, Case{"[1,2]", true}, Case{"{\"Label_App_id\": 5}", true},
                          Case{"{\"Label_App_id\": \"v{0}\", \"Label_Res_id\": null}", true}, Case{"{\"Other\": \"x\"}", false},
                          Case{"{\"Label_App_id\": \"cut", true}}) {
        LoadText text;
        Platform::LogCapture log;
        text.InitConfigData(std::string(c.Json));
        EXPECT_EQ(text.Label_App_id, "游戏版本号:{0}") << c.Json;
        EXPECT_EQ(log.Count(Platform::LogLevel::Error) > 0, c.Logged) << c.Json;
    }
    LoadText untouched;
    untouched.InitConfigData(std::nullopt);
    EXPECT_EQ(untouched.Label_App_id, "游戏版本号:{0}");
}

}  // namespace
