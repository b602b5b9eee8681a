// A boss fight a player lets go of does not stall: a new Warrior clears level 1 by itself, is
// steered in a square through level 2 while the boss comes, is let go, and wins before the clock
// runs out (the role goes for the boss, out of its reach as it may be).
#include <fstream>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Tail(const std::string& text) { return text.size() > 4000 ? text.substr(text.size() - 4000) : text; }

TEST(BossStandOff, ARoleLetGoAfterSteeringGoesForTheBossAndWins) {
    const fs::path dir = E2e::FreshFolder("boss_standoff");
    const fs::path script = fs::path(EMBERHOLD_SOURCE_DIR) / "tests/e2e/scripts/boss_standoff.txt";
    ASSERT_TRUE(fs::exists(script));
    const E2e::Run run = E2e::RunGame({"--seed", "11", "--script", script.string()}, dir / "data");
    EXPECT_EQ(run.ExitCode, 0) << Tail(run.Output);
    EXPECT_NE(run.Output.find("UI script passed."), std::string::npos) << Tail(run.Output);
}

}  // namespace
