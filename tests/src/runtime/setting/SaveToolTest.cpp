// Runs the built save inspector (build/bin/emberhold-save) on real files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "src/runtime/setting/DefaultSettingHelper.h"
#include "tests/src/runtime/setting/SettingFixture.h"

using namespace GameLogic;
using SettingTest::ReadBytes;
using SettingTest::WriteBytes;
namespace fs = std::filesystem;

namespace {

// What one run of the tool left behind; ExitCode stays -1 when there was no normal exit.
struct ToolRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Makes one shell word of the text. Nothing is special inside single quotes except the quote
// itself, so that one closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

}  // namespace

class SaveToolTest : public SettingTest::SettingFixture {
protected:
    // The base set-up runs first. A failed assertion here keeps the test body from running, so a
    // missing tool gives one clear message.
    void SetUp() override {
        SettingFixture::SetUp();
        m_Tool = fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold-save";
        ASSERT_TRUE(fs::exists(m_Tool)) << "build the emberhold-save target first: " << m_Tool;
    }

    // Runs the tool through the shell with its three streams tied to files in the test folder. The
    // arguments go in unquoted, so callers pass paths through Quote. The child inherits this
    // process's environment, so a change to the variables made before the call applies to the run.
    ToolRun Tool(const std::string& arguments, const std::string& input = "") {
        fs::path in = Folder() / "stdin.txt";
        fs::path out = Folder() / "stdout.txt";
        fs::path err = Folder() / "stderr.txt";
        WriteBytes(in, input);
        std::string command = Quote(m_Tool.string()) + " " + arguments + " <" + Quote(in.string()) + " >" + Quote(out.string()) + " 2>" +
                              Quote(err.string());
        int status = std::system(command.c_str());
        ToolRun run;
        // std::system returns a wait status, not the exit code itself.
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Out = ReadBytes(out);
        run.Err = ReadBytes(err);
        // The stream files are removed after reading, so they don't stay among the files under
        // test.
        fs::remove(in);
        fs::remove(out);
        fs::remove(err);
        return run;
    }

    fs::path File() const { return Folder() / "RoleData_Warrior_1.dat"; }

private:
    fs::path m_Tool;
};

TEST_F(SaveToolTest, DumpShowsTheEntriesInFileOrder) {
    DefaultSettingHelper helper(File());
    helper.SetString("RoleData_Key", R"({"ID":1,"Career":0})");
    helper.SetString("B", "");
    helper.SetString("a", "文本");
    ASSERT_TRUE(helper.Save());

    ToolRun run = Tool("dump " + Quote(File().string()));
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    // ordered_json keeps the keys as they stand in the output; plain json would sort them and hide
    // the order the tool printed.
    nlohmann::ordered_json dumped = nlohmann::ordered_json::parse(run.Out);
    std::vector<std::string> names;
    for (auto it = dumped.begin(); it != dumped.end(); ++it) names.push_back(it.key());
    // Ordinal order, 0x42 < 0x52 < 0x61, and not the order of the setters above.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "RoleData_Key", "a"}));
    // A value that holds JSON is dumped as a string, not as a nested object.
    EXPECT_EQ(dumped["RoleData_Key"], R"({"ID":1,"Career":0})");
    EXPECT_EQ(dumped["a"], "文本");
}

TEST_F(SaveToolTest, WriteGivesTheGamesExactBytes) {
    DefaultSettingHelper helper(Folder() / "game.dat");
    helper.SetString("Setting.Vibration", "1");
    helper.SetString("GameData_Key", "{}");
    ASSERT_TRUE(helper.Save());

    // The input names Setting.Vibration first, but the file order puts GameData_Key first, so
    // equal bytes also show that the tool sorts.
    ToolRun run = Tool("write " + Quote(File().string()), R"({"Setting.Vibration":"1","GameData_Key":"{}"})");
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(ReadBytes(File()), ReadBytes(Folder() / "game.dat"));
    EXPECT_TRUE(Tool("dump " + Quote(File().string())).Out.find("GameData_Key") != std::string::npos);
}

TEST_F(SaveToolTest, FailuresExitWithOneAndTouchNothing) {
    // The explicit length keeps the two NUL bytes, which would end a plain literal.
    WriteBytes(File(), std::string("XYZ\0\0", 5));
    ToolRun damaged = Tool("dump " + Quote(File().string()));
    EXPECT_EQ(damaged.ExitCode, 1);
    EXPECT_NE(damaged.Err.find("Header is invalid, need 'GFS', current 'XYZ'."), std::string::npos) << damaged.Err;
    EXPECT_TRUE(damaged.Out.empty());
    EXPECT_EQ(ReadBytes(File()), std::string("XYZ\0\0", 5));  // an inspector never moves a file aside

    // This save replaces the damaged bytes with a good file, the baseline for the failures below.
    DefaultSettingHelper helper(File());
    helper.SetString("x", "y");
    ASSERT_TRUE(helper.Save());
    std::string original = ReadBytes(File());
    // Another key of the full 32 characters: it is accepted as a key, but the file does not
    // decipher with it.
    UseKey("ZYXWVUTSRQPONMLKJIHGFEDCBA987654");
    EXPECT_EQ(Tool("dump " + Quote(File().string())).ExitCode, 1);
    UseKey("short");
    ToolRun badKey = Tool("dump " + Quote(File().string()));
    EXPECT_EQ(badKey.ExitCode, 1);
    EXPECT_NE(badKey.Err.find("EMBERHOLD_CIPHER_KEY"), std::string::npos);
    EXPECT_EQ(badKey.Err.find("short"), std::string::npos);  // the key itself is never shown
    // With the right key back, the failures below come from the input alone.
    UseKey(SettingTest::kKey);

    // An array, an object whose value is not a string, and broken JSON.
    for (const char* input : {"[1]", "{\"a\":1}", "{"}) {
        EXPECT_EQ(Tool("write " + Quote(File().string()), input).ExitCode, 1) << input;
    }
    // None of the refused writes may have replaced the file.
    EXPECT_EQ(ReadBytes(File()), original);
    EXPECT_EQ(Tool("dump " + Quote((Folder() / "missing.dat").string())).ExitCode, 1);
    // Wrong usage exits with 2, apart from the 1 of a command that ran and failed.
    EXPECT_EQ(Tool("frobnicate x").ExitCode, 2);
    EXPECT_EQ(Tool("--help").ExitCode, 0);
}

TEST_F(SaveToolTest, DumpOfAnEmptyOrCutShortFileNamesTheFile) {
    DefaultSettingHelper helper(Folder() / "whole.dat");
    helper.SetString("GameData_Key", "{\"Gold\":12}");
    ASSERT_TRUE(helper.Save());
    const std::string whole = ReadBytes(Folder() / "whole.dat");
    // Nothing at all, a cut inside the three-byte magic, a cut halfway, and only the last byte
    // missing.
    for (size_t size : {size_t{0}, size_t{2}, whole.size() / 2, whole.size() - 1}) {
        WriteBytes(File(), whole.substr(0, size));
        ToolRun run = Tool("dump " + Quote(File().string()));
        EXPECT_EQ(run.ExitCode, 1) << size << " bytes";
        // The path must appear in quotes, so that the message tells which file could not be read.
        EXPECT_NE(run.Err.find("'" + File().string() + "'"), std::string::npos) << size << " bytes: " << run.Err;
        EXPECT_TRUE(run.Out.empty()) << size << " bytes";
    }
}

TEST_F(SaveToolTest, KeyFromAConfigFileWhenTheVariableIsUnset) {
    fs::path config = Folder() / "config.json";
    WriteBytes(config, std::string(R"({"CipherKey":")") + SettingTest::kKey + "\"}");
    DefaultSettingHelper helper(File());
    helper.SetString("k", "v");
    ASSERT_TRUE(helper.Save());
    // The file is saved while the variable is still set; from here on, the tool has to take the
    // key from the config file.
    unsetenv(Platform::AppConfig::CipherKeyVariable);
    ToolRun run = Tool("--config " + Quote(config.string()) + " dump " + Quote(File().string()));
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(nlohmann::json::parse(run.Out)["k"], "v");
}
