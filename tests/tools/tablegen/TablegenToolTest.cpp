// The emberhold-tablegen program as the build and people use it: exit codes and messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

using TestSupport::ToolRun;

class TablegenToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Tool = fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold-tablegen";
        if (!fs::exists(m_Tool)) GTEST_SKIP() << m_Tool << " is not built";
        m_Root = fs::temp_directory_path() / ("emberhold_tablegen_tool_" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        // Only src is made; out is left to the tool, so a test can tell from its absence that
        // nothing was written.
        fs::create_directories(m_Root / "src");
    }
    void TearDown() override { fs::remove_all(m_Root); }

    ToolRun Tool(const std::string& args) { return TestSupport::RunTool(m_Tool, args, m_Root); }
    static std::string Read(const fs::path& path) { return TestSupport::ReadWhole(path); }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the tool starts.
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path m_Tool;
    fs::path m_Root;
};

TEST_F(TablegenToolTest, BuildThenDumpGivesTheSourceBack) {
    // The rows cover a name outside ASCII, a negative number and fractions.
    const std::string source =
        R"([{"Id":1000,"AssetName":"点击","Priority":1,"Volume":0.8},{"Id":1001,"AssetName":"Close","Priority":-3,"Volume":1.0}])";
    Write(m_Root / "src" / "DRUISoundTable.json", source);
    ToolRun build = Tool("build " + (m_Root / "src").string() + " " + (m_Root / "out").string());
    ASSERT_EQ(build.Exit, 0) << build.Err;
    // The source is named after the table class, the built file is the same name in lower case
    // without an extension.
    ToolRun dump = Tool("dump DRUISoundTable " + (m_Root / "out" / "druisoundtable").string());
    ASSERT_EQ(dump.Exit, 0) << dump.Err;
    // Parsed values are compared, so spacing and member order do not count, but numbers must
    // match: 0.8 as a 32-bit float widened to double is 0.800000011920929 and would differ.
    EXPECT_EQ(nlohmann::json::parse(dump.Out), nlohmann::json::parse(source));
    EXPECT_NE(dump.Out.find("0.8"), std::string::npos) << "floats print in their shortest form: " << dump.Out;
}

TEST_F(TablegenToolTest, ASourceProblemFailsTheBuildAndWritesNothing) {
    Write(m_Root / "src" / "DRMusicTable.json", R"([{"Id":1,"AssetName":"a","Volume":1},{"Id":1,"AssetName":"b","Volume":1}])");
    ToolRun build = Tool("build " + (m_Root / "src").string() + " " + (m_Root / "out").string());
    EXPECT_EQ(build.Exit, 1);
    // Rows count from 0, so the second row, which repeats Id 1, is reported as row 1 with key 1.
    EXPECT_NE(build.Err.find("DRMusicTable.json: row 1 (key 1): field Id: duplicate key"), std::string::npos) << build.Err;
    EXPECT_FALSE(fs::exists(m_Root / "out"));
}

TEST_F(TablegenToolTest, DumpOfADamagedFilePrintsTheReadersFailure) {
    struct Case {
        const char* Table;
        std::string Bytes;
        std::string Text;
    };
    // The lengths are passed because a string made from the bare literal ends at the first zero
    // byte: the first case would shrink from 4 bytes to 2. The expected texts name the table in
    // lower case, not the file "bad" that is read.
    const Case cases[] = {
        {"DRGameEntityTable", std::string("\x02\x01\x00\x02", 4), "Serialization error in table drgameentitytable at byte 4"},
        {"DRSignInTable", std::string("\x01\x01\xF0\xFF\xFF\xFF\xFF", 7), "NegativeCount error in table drsignintable at byte 2"},
    };
    for (const auto& c : cases) {
        Write(m_Root / "bad", c.Bytes);
        ToolRun dump = Tool(std::string("dump ") + c.Table + " " + (m_Root / "bad").string());
        EXPECT_EQ(dump.Exit, 1);
        EXPECT_NE(dump.Err.find(c.Text), std::string::npos) << dump.Err;
    }
    ToolRun missing = Tool("dump DRGameEntityTable " + (m_Root / "nothing").string());
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Err.find("LoadByteBuf failed"), std::string::npos);
    // The class is looked up before the file is opened, so an unknown one counts as a wrong call,
    // exit 2, whatever the file holds.
    EXPECT_EQ(Tool("dump DRNoSuchTable " + (m_Root / "bad").string()).Exit, 2);
    EXPECT_EQ(Tool("frobnicate").Exit, 2);
    // Help is asked for, not a mistake: on standard output, and a success.
    ToolRun help = Tool("--help");
    EXPECT_EQ(help.Exit, 0);
    EXPECT_NE(help.Out.find("usage: emberhold-tablegen build"), std::string::npos) << help.Out;
}

}  // namespace
