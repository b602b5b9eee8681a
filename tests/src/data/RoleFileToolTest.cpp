// The save inspector (build/bin/emberhold-save) on a real role file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "tests/src/data/DataFixture.h"

using namespace GameLogic;
namespace fs = std::filesystem;

// Saves a role, runs the built emberhold-save program on its file through the shell and parses
// what it prints. The dump is JSON whose one string member holds the role's own JSON, so it takes
// two parses to reach the values.
class RoleFileToolTest : public DataTest::DataFixture {};

TEST_F(RoleFileToolTest, DumpShowsTheRoleJson) {
    const fs::path tool = fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold-save";
    ASSERT_TRUE(fs::exists(tool)) << "build the emberhold-save target first: " << tool;
    auto role = MakeSavedRole(RoleCareer::SwordShield);
    role->Level = 21;
    role->PropData[PropType::Gold] = 777;
    ASSERT_TRUE(role->ResaveData(true, false));

    const fs::path out = Folder() / "dump.txt";
    // Error output goes to the same file, so a failing run can show its message in the exit status
    // assertion.
    const std::string command = "'" + tool.string() + "' dump '" + RoleFile("SwordShield", 1).string() + "' >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string text = SettingTest::ReadBytes(out);
    ASSERT_EQ(WEXITSTATUS(status), 0) << text;
    nlohmann::ordered_json dumped = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(dumped.size(), 1u);
    ASSERT_TRUE(dumped.contains("RoleData_Key"));
    const std::string json = dumped["RoleData_Key"].get<std::string>();
    EXPECT_EQ(json, SavedText(*role));
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(json);
    EXPECT_EQ(record["Level"], 21);
    // The career is stored by its number, while the Gold key below is stored by its name.
    EXPECT_EQ(record["Career"], 5);
    EXPECT_EQ(record["PropData"]["Gold"], 777);
}
