// The safe writes of the data folder: never through a name or link found there, a previous
// generation kept by the same step, and one process at a time on a folder.
#include "platform/core/SafeFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/Paths.h"

namespace fs = std::filesystem;
using namespace Platform;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Root = fs::temp_directory_path() / ("emberhold-safefile-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Root);
        fs::create_directories(m_Root / "data");
        fs::create_directories(m_Root / "outside");
    }
    void TearDown() override {
        Paths::Reset();
        fs::remove_all(m_Root);
    }
    fs::path Data() const { return m_Root / "data"; }
    fs::path Outside() const { return m_Root / "outside"; }

private:
    fs::path m_Root;
};

}  // namespace

TEST_F(SafeFileTest, LinksInTheFolderAreNeverWrittenThrough) {
    const fs::path target = Outside() / "precious.txt";
    Put(target, "precious");
    const fs::path file = Data() / "RoleData_Warrior_1.dat";
    // A link under the old fixed temp name, a dangling one and one in the file's own place.
    fs::create_symlink(target, file.string() + ".tmp");
    fs::create_symlink(Outside() / "nowhere.dat", Data() / "EmberholdSettings.dat.tmp");
    fs::create_symlink(target, Data() / "Linked.dat");

    SafeFile::Write(file, "role", {false, nullptr, true});
    SafeFile::Write(Data() / "EmberholdSettings.dat", "main", {false, nullptr, true});
    SafeFile::Write(Data() / "Linked.dat", "new", {false, nullptr, true});
    EXPECT_EQ(Read(target), "precious");
    EXPECT_FALSE(fs::exists(Outside() / "nowhere.dat"));
    EXPECT_EQ(Read(file), "role");
    EXPECT_FALSE(fs::is_symlink(Data() / "Linked.dat")) << "the link itself is replaced";

    // Temp names are new for every write: two writers never share one.
    EXPECT_NE(SafeFile::TempPath(file), SafeFile::TempPath(file));

    // The probe of the folder does not write through a link either.
    fs::create_symlink(target, Data() / ".write-probe");
    fs::create_symlink(target, Data() / (".write-probe-" + std::to_string(::getpid())));
    Paths::SetDataFolder(Data());
    std::string reason;
    Paths::DataFolderWritable(reason);
    EXPECT_EQ(Read(target), "precious");

    // The leftovers with temp names go, the links too (not what they name).
    EXPECT_EQ(SafeFile::RemoveTempFiles(Data(), nullptr), 2);
    EXPECT_EQ(Read(target), "precious");
}

TEST_F(SafeFileTest, TempNamesNameTheirFile) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"a.dat.123-4.tmp", "a.dat"}, {"a.dat.tmp", "a.dat"}, {"a.dat.prev.9-10.tmp", "a.dat.prev"},
        {"a.dat", std::nullopt},      {".tmp", std::nullopt}, {"a.x-y.tmp", "a.x-y"},
    };
    for (const auto& [name, target] : cases) EXPECT_EQ(SafeFile::TempTarget(name), target) << name;
}

TEST_F(SafeFileTest, EachWriteKeepsTheGenerationBefore) {
    const fs::path file = Data() / "save.dat";
    const fs::path previous = SafeFile::PreviousPath(file);
    SafeFile::Write(file, "one", {false, nullptr, true});
    EXPECT_FALSE(fs::exists(previous));
    SafeFile::Write(file, "two", {false, nullptr, true});
    EXPECT_EQ(Read(previous), "one");
    SafeFile::Write(file, "three", {false, nullptr, true});
    EXPECT_EQ(Read(previous), "two");
    EXPECT_EQ(Read(file), "three");
    // A crash before the rename leaves both generations as they were.
    EXPECT_THROW(SafeFile::Write(file, "four", {false, [](const fs::path&) { throw FileError("cut"); }, true}), FileError);
    EXPECT_EQ(Read(file), "three");
    EXPECT_EQ(Read(previous), "two");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Data())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), 2u) << "no temp file is left by a failed write";
}

TEST_F(SafeFileTest, OneProcessAtATimeHoldsADataFolder) {
    Paths::SetDataFolder(Data());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        bool inUse = false;
        const char ok = Paths::LockDataFolder(inUse) ? '1' : '0';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    bool inUse = false;
    EXPECT_FALSE(Paths::LockDataFolder(inUse));
    EXPECT_TRUE(inUse);
    // The lock goes with the process, however it ends; nothing is left in the folder.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(Paths::LockDataFolder(inUse));
    EXPECT_FALSE(inUse);
    EXPECT_TRUE(fs::is_empty(Data()));
    ::close(ready[0]);
    ::close(ready[1]);
}
