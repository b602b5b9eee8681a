// The emberhold-package program: its help, and keys that are private from their first byte and can
// be made again after an interrupted run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Crypto.h"
#include "tests/support/ToolRun.h"

namespace {

namespace fs = std::filesystem;

using TestSupport::ReadWhole;
using TestSupport::ToolRun;

// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type, so a
// folder made 0700 compares equal to 0700. A path that cannot be read gives 0, which fails the
// comparisons below.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0u;
}

class PackageToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Tool = fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold-package";
        if (!fs::exists(m_Tool)) GTEST_SKIP() << m_Tool << " is not built";
        // The process id keeps test processes that run at the same time out of each other's
        // folder; the removal below clears what an earlier process with the same id may have left.
        m_Root = fs::temp_directory_path() / ("emberhold_package_tool_" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
    }
    void TearDown() override { fs::remove_all(m_Root); }

    ToolRun Tool(const std::string& args) { return TestSupport::RunTool(m_Tool, args, m_Root); }
    // The pair in the folder belongs together: the public key is the private key's.
    static void ExpectPair(const fs::path& keys) {
        // A key file is 32 bytes as 64 hex digits plus a newline, hence 65; the newline is cut off
        // before the digits are decoded and compared. The ASSERT lines leave only this function,
        // so the calling test goes on after a failure here.
        std::string priv = ReadWhole(keys / "package.key"), pub = ReadWhole(keys / "package.pub");
        ASSERT_EQ(priv.size(), 65u) << priv;
        ASSERT_EQ(pub.size(), 65u) << pub;
        priv.pop_back();
        pub.pop_back();
        EXPECT_EQ(Platform::ToHex(Platform::Ed25519PublicKey(Platform::FromHex(priv))), pub);
    }

    fs::path m_Tool, m_Root;
};

TEST_F(PackageToolTest, HelpPrintsTheUsageAndExitsZeroAndAWrongCallExitsTwo) {
    for (const char* help : {"--help", "-h"}) {
        const ToolRun run = Tool(help);
        EXPECT_EQ(run.Exit, 0) << help << run.Err;
        EXPECT_NE(run.Out.find("usage: emberhold-package keygen DIR"), std::string::npos) << run.Out;
        EXPECT_EQ(run.Err, "");
    }
    // An unknown command falls through to the tool's Usage, which prints to standard error and
    // returns 2; a request for help prints the same text to standard output.
    const ToolRun wrong = Tool("frobnicate");
    EXPECT_EQ(wrong.Exit, 2);
    EXPECT_NE(wrong.Err.find("usage:"), std::string::npos);
}

TEST_F(PackageToolTest, KeygenMakesAPrivateFolderAndKeyAndRefusesToReplaceThem) {
    // Neither "a" nor "keys" exists yet, so the tool has to make the parent as well.
    const fs::path keys = m_Root / "a" / "keys";
    const ToolRun run = Tool("keygen " + keys.string());
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(Mode(keys), 0700u);
    EXPECT_EQ(Mode(keys / "package.key"), 0600u);
    ExpectPair(keys);
    EXPECT_EQ(std::distance(fs::directory_iterator(keys), fs::directory_iterator()), 2) << "no temporary file stays";

    const std::string key = ReadWhole(keys / "package.key");
    // With both files in place WriteKeys throws before it writes, and main turns the exception
    // into exit 1.
    const ToolRun again = Tool("keygen " + keys.string());
    EXPECT_EQ(again.Exit, 1);
    EXPECT_NE(again.Err.find("exists; not replaced"), std::string::npos) << again.Err;
    EXPECT_EQ(ReadWhole(keys / "package.key"), key);
}

// What an interrupted run can leave: an empty key file (as earlier versions could), a temporary
// file, or the private key without its public key. keygen and ship both go on from there.
TEST_F(PackageToolTest, AnInterruptedKeygenCanBeRunAgain) {
    for (const char* command : {"keygen", "ship"}) {
        SCOPED_TRACE(command);
        const fs::path keys = m_Root / (std::string(command) + "-keys");
        auto run = [&] {
            if (std::string(command) == "keygen") return Tool("keygen " + keys.string());
            const fs::path folder = m_Root / "package";
            fs::create_directories(folder);
            std::ofstream(folder / "DRA.bytes") << "table";
            // ship writes the public key into this file and parses it first, so it must already
            // hold a JSON object.
            std::ofstream(m_Root / "config.json") << "{}";
            return Tool("ship " + folder.string() + " 1.0.0 " + keys.string() + " " + (m_Root / "config.json").string());
        };
        fs::create_directories(keys);
        std::ofstream(keys / "package.key").close();
        // The number belongs to some other process: the cleanup goes by the name's prefix, not by
        // the tool's own id.
        std::ofstream(keys / "package.key.tmp-99999") << "left over";
        ToolRun first = run();
        ASSERT_EQ(first.Exit, 0) << first.Err;
        ExpectPair(keys);
        EXPECT_FALSE(fs::exists(keys / "package.key.tmp-99999"));

        const std::string key = ReadWhole(keys / "package.key");
        // With the private key left alone, WriteKeys derives the public key from it. That is why
        // keygen succeeds here, though it refuses when both files are there.
        fs::remove(keys / "package.pub");
        ToolRun second = run();
        ASSERT_EQ(second.Exit, 0) << second.Err;
        EXPECT_EQ(ReadWhole(keys / "package.key"), key) << "the private key that was there is kept";
        ExpectPair(keys);
    }
}

}  // namespace
