#include "src/runtime/setting/SettingFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/framework/Settings.h"
#include "src/runtime/setting/DefaultSetting.h"
#include "src/runtime/setting/DefaultSettingHelper.h"
#include "tests/src/runtime/setting/SettingFixture.h"

using namespace GameLogic;
using Platform::LogCapture;
using Platform::LogLevel;
using SettingTest::ReadBytes;
using SettingTest::WriteBytes;
namespace fs = std::filesystem;

namespace {

// A settings file built by hand: header, version, count and already enciphered texts.
std::string Prefix(uint8_t version = 0) { return std::string("GFS", 3) + static_cast<char>(version); }

std::string Text(std::string_view encoded) { return static_cast<char>(encoded.size()) + std::string(encoded); }

std::string Entry(std::string_view name, std::string_view value) {
    return Text(CipherManager::Encrypt(name)) + Text(CipherManager::Encrypt(value));
}

// The message of the exception that reading these bytes throws.
std::string ReadFailure(const std::string& bytes, DefaultSetting& into) {
    try {
        SettingReader reader(bytes);
        DefaultSettingSerializer::Standard().Deserialize(reader, into);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no failure)";
}

}  // namespace

class SettingFileTest : public SettingTest::SettingFixture {
protected:
    fs::path File() const { return Folder() / "Settings.dat"; }

    // A good file with two entries written by the helper; returns its bytes.
    std::string WriteGoodFile() {
        DefaultSettingHelper helper(File());
        helper.SetString("Keep", "yes");
        helper.SetInt("Level", 3);
        EXPECT_TRUE(helper.Save());
        return ReadBytes(File());
    }
};

TEST_F(SettingFileTest, BadInputGivesTheFormatsMessages) {
    std::string good = Entry("a", "1");
    std::string bad7Bit = Prefix() + std::string("\x81\x82\x83\x84\x85\x01", 6);
    // Deciphers with the right key and padding, but the bytes are not UTF-8.
    Platform::Aes256Ecb aes(Platform::AsBytes(SettingTest::kKey));
    std::string invalidUtf8 = Platform::Base64Encode(aes.Encrypt(Platform::AsBytes("\xC3\x28 name")));
    struct Case { std::string bytes; std::string message; };
    std::vector<Case> cases = {
        {std::string("XYZ\0\0", 5), "Header is invalid, need 'GFS', current 'XYZ'."},
        {std::string("GF\x01\0", 4), "Header is invalid, need 'GFS', current 'GF\\x01'."},
        {std::string("\x89PNG", 4), "Header is invalid, need 'GFS', current '\xC2\x89PN'."},
        {Prefix(1) + '\x00', "Deserialize callback '1' is not exist."},
        {bad7Bit, "7 bit encoded int is invalid."},
        {Prefix() + '\x02' + good + good, "An item with the same key has already been added. Key: a"},
        {Prefix() + '\x01' + good.substr(0, good.size() - 3), "Unable to read beyond the end of the stream."},
        {"GF", "Unable to read beyond the end of the stream."},
        {"", "Unable to read beyond the end of the stream."},
        {Prefix() + '\x01' + Text(invalidUtf8) + Text(CipherManager::Encrypt("v")), "The deciphered text is not valid UTF-8."},
        {Prefix() + '\x01' + Text("not base64!") + Text("x"), "Base64"},
    };
    for (const Case& c : cases) {
        DefaultSetting into;
        EXPECT_NE(ReadFailure(c.bytes, into).find(c.message), std::string::npos) << ReadFailure(c.bytes, into) << " / " << c.message;
    }
}

TEST_F(SettingFileTest, ReadFailureKeepsTheEntriesReadBeforeIt) {
    DefaultSetting into;
    into.SetString("old", "gone");  // the container is emptied first
    std::string bytes = Prefix() + '\x03' + Entry("a", "1") + Entry("b", "2") + "\x05trunc";
    EXPECT_NE(ReadFailure(bytes, into), "(no failure)");
    EXPECT_EQ(into.GetAllSettingNames(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(SettingFileTest, SerializerNeedsItsRegisteredSteps) {
    DefaultSetting setting;
    std::string out;
    DefaultSettingSerializer empty;
    try {
        empty.Serialize(out, setting);
        ADD_FAILURE();
    } catch (const Platform::SettingError& e) {
        EXPECT_STREQ(e.what(), "No serialize callback registered.");
    }
    try {
        DefaultSettingSerializer::Standard().Serialize(out, setting, 3);
        ADD_FAILURE();
    } catch (const Platform::SettingError& e) {
        EXPECT_STREQ(e.what(), "Serialize callback '3' is not exist.");
    }
    // The highest registered version is written.
    DefaultSettingSerializer two = DefaultSettingSerializer::WithVersion0();
    two.RegisterSerializeCallback(2, [](SettingWriter& w, const DefaultSetting&) { w.WriteByte(0x7E); return true; });
    out.clear();
    EXPECT_TRUE(two.Serialize(out, setting));
    EXPECT_EQ(out, std::string("GFS\x02\x7E", 5));
}

TEST_F(SettingFileTest, MissingFileLoadsAsAnEmptyStore) {
    DefaultSettingHelper helper(File());
    LogCapture capture;
    EXPECT_TRUE(helper.Load());
    EXPECT_EQ(helper.Count(), 0);
    EXPECT_TRUE(capture.Records().empty());
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(SettingFileTest, SaveThenLoadRoundTripsAndLeavesNoTempFile) {
    WriteGoodFile();
    DefaultSettingHelper helper(File());
    EXPECT_TRUE(helper.Load());
    EXPECT_EQ(helper.GetString("Keep"), "yes");
    EXPECT_EQ(helper.GetInt("Level"), 3);
    EXPECT_TRUE(OtherFiles(File()).empty());
    // Saving again over an existing file, with the disk flushes on.
    SettingFile::Options().SyncToDisk = true;
    helper.SetBool("More", true);
    EXPECT_TRUE(helper.Save());
    DefaultSettingHelper again(File());
    EXPECT_TRUE(again.Load());
    EXPECT_EQ(again.Count(), 3);
}

TEST_F(SettingFileTest, DamagedFileIsKeptAsideAndTheGameGoesOn) {
    std::string good = Prefix() + '\x02' + Entry("First", "1") + "\x30garbage";
    WriteBytes(File(), good);
    DefaultSettingHelper helper(File());
    {
        LogCapture capture;
        EXPECT_FALSE(helper.Load());
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Load settings failure with exception 'Unable to read beyond the end of the stream.'."));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, ".damaged-"));
    }
    EXPECT_EQ(helper.GetString("First"), "1");  // what was read before the failure stays
    EXPECT_FALSE(fs::exists(File()));
    std::vector<std::string> others = OtherFiles(File());
    ASSERT_EQ(others.size(), 1u);
    EXPECT_TRUE(others[0].starts_with("Settings.dat.damaged-")) << others[0];
    EXPECT_EQ(ReadBytes(Folder() / others[0]), good);

    // The next save writes a fresh file and leaves the damaged one alone; a second damaged
    // file in the same second gets its own name.
    helper.SetString("Second", "2");
    EXPECT_TRUE(helper.Save());
    EXPECT_EQ(ReadBytes(Folder() / others[0]), good);
    WriteBytes(File(), "junk");
    EXPECT_FALSE(DefaultSettingHelper(File()).Load());
    EXPECT_EQ(OtherFiles(File()).size(), 2u);
}

TEST_F(SettingFileTest, WrongKeyAndForeignFilesFailToLoadWithoutLoss) {
    std::string original = WriteGoodFile();
    UseKey("ZYXWVUTSRQPONMLKJIHGFEDCBA987654");
    DefaultSettingHelper helper(File());
    LogCapture capture;
    EXPECT_FALSE(helper.Load());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Load settings failure with exception"));
    std::vector<std::string> others = OtherFiles(File());
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(ReadBytes(Folder() / others[0]), original);

    WriteBytes(File(), "PK\x03\x04 a zip file");
    capture.Clear();
    EXPECT_FALSE(DefaultSettingHelper(File()).Load());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Header is invalid, need 'GFS', current 'PK\\x03'."));
}

TEST_F(SettingFileTest, CrashBetweenWriteAndRenameLeavesTheOldFileWhole) {
    std::string original = WriteGoodFile();
    DefaultSettingHelper helper(File());
    ASSERT_TRUE(helper.Load());
    helper.SetString("Keep", std::string(5000, 'n'));
    bool reached = false;
    SettingFile::Options().BeforeRename = [&](const fs::path& temp) {
        reached = true;
        EXPECT_TRUE(fs::exists(temp));
        EXPECT_EQ(temp.parent_path(), File().parent_path());
        throw std::runtime_error("power cut");
    };
    LogCapture capture;
    EXPECT_FALSE(helper.Save());
    EXPECT_TRUE(reached);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Save settings failure with exception 'power cut'."));
    EXPECT_EQ(ReadBytes(File()), original);

    // A process that dies at that point leaves its temp file behind and the old file whole.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingFile::Options().BeforeRename = [](const fs::path&) { _exit(0); };
        helper.Save();
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadBytes(File()), original);
    EXPECT_EQ(SettingTest::TempFilesOf(File()).size(), 1u);
    DefaultSettingHelper reloaded(File());
    EXPECT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetString("Keep"), "yes");

    // The leftover temp file does not stop the next save.
    SettingFile::Options().BeforeRename = nullptr;
    EXPECT_TRUE(helper.Save());
    DefaultSettingHelper back(File());
    ASSERT_TRUE(back.Load());
    EXPECT_EQ(back.GetString("Keep").size(), 5000u);
    // The dead writer's temp file has a name of its own: it stays until a start removes it.
    EXPECT_EQ(OtherFiles(File()).size(), 1u);
    EXPECT_EQ(Platform::SafeFile::RemoveTempFiles(Folder(), nullptr), 1);
    EXPECT_TRUE(OtherFiles(File()).empty());
}

TEST_F(SettingFileTest, UnwritableFolderFailsTheSaveAndKeepsTheOldFile) {
    std::string original = WriteGoodFile();
    DefaultSetting changed;
    changed.SetString("Keep", "no");

    // A folder that is not a folder fails for any user.
    WriteBytes(Folder() / "plain", "x");
    {
        LogCapture capture;
        EXPECT_FALSE(SettingFile::Save(Folder() / "plain" / "Settings.dat", changed));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Save settings failure with exception 'Cannot create"));
    }

    // A read-only folder: for root, permissions only bind after dropping to an unprivileged user.
    if (geteuid() == 0) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            _exit(SettingFile::Save(File(), changed) ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save into a folder it may not write did not fail";
    } else {
        fs::permissions(Folder(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
        LogCapture capture;
        EXPECT_FALSE(SettingFile::Save(File(), changed));
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Save settings failure with exception"));
        fs::permissions(Folder(), fs::perms::owner_all, fs::perm_options::add);
    }
    EXPECT_EQ(ReadBytes(File()), original);
    EXPECT_TRUE(OtherFiles(File()).size() == 1u);  // only "plain"
}

// When a damaged file cannot be moved aside, no later save may replace it.
TEST_F(SettingFileTest, DamagedFileThatCannotMoveIsNeverOverwritten) {
    WriteBytes(File(), "damaged");
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    auto check = [&]() -> bool {
        DefaultSettingHelper helper(File());
        // The folder refuses the move for this load only.
        if (geteuid() == 0) {
            if (seteuid(65534) != 0) return false;
        } else {
            fs::permissions(Folder(), fs::perms::owner_write, fs::perm_options::remove);
        }
        bool loaded = helper.Load();
        if (getuid() == 0) {
            if (seteuid(0) != 0) return false;
        } else {
            fs::permissions(Folder(), fs::perms::owner_write, fs::perm_options::add);
        }
        if (loaded) return false;
        helper.SetString("x", "y");
        LogCapture capture;
        bool saved = helper.Save();
        return !saved && capture.Contains(LogLevel::Warning, "could not be kept aside; it is not overwritten") &&
               ReadBytes(File()) == "damaged";
    };
    if (geteuid() == 0) {
        // Changing the effective user is kept inside a child process.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(check() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    } else {
        EXPECT_TRUE(check());
    }
    EXPECT_EQ(ReadBytes(File()), "damaged");
}

// Every save keeps the generation it replaces beside the file; a file that cannot be read gives way
// to that generation with one warning naming both, and the damaged file is kept aside.
TEST_F(SettingFileTest, ADamagedFileFallsBackToItsPreviousGeneration) {
    const fs::path previous = File().string() + ".prev";
    DefaultSettingHelper helper(File());
    helper.SetInt("Level", 1);
    ASSERT_TRUE(helper.Save());
    EXPECT_FALSE(fs::exists(previous)) << "a first save has nothing before it";
    const std::string first = ReadBytes(File());
    helper.SetInt("Level", 2);
    ASSERT_TRUE(helper.Save());
    EXPECT_EQ(ReadBytes(previous), first);

    struct Damage {
        const char* Name;
        std::function<void()> Apply;
    };
    const std::vector<Damage> damages = {
        {"one byte flipped", [&] { std::string b = ReadBytes(File()); b[b.size() / 2] ^= 0x01; WriteBytes(File(), b); }},
        {"cut short", [&] { WriteBytes(File(), ReadBytes(File()).substr(0, 9)); }},
        {"missing", [&] { fs::remove(File()); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        DefaultSettingHelper writer(File());
        writer.SetInt("Level", 2);
        ASSERT_TRUE(writer.Save());
        writer.SetInt("Level", 3);
        ASSERT_TRUE(writer.Save());
        damage.Apply();
        LogCapture log;
        DefaultSettingHelper back(File());
        EXPECT_TRUE(back.Load());
        EXPECT_EQ(back.GetInt("Level", 0), 2) << "at most the last save is lost";
        ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << "one warning";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, File().string()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, previous.string()));
        // The next save writes the file again and keeps the good generation.
        back.SetInt("Level", 4);
        ASSERT_TRUE(back.Save());
        DefaultSettingHelper again(File());
        ASSERT_TRUE(again.Load());
        EXPECT_EQ(again.GetInt("Level", 0), 4);
        for (const auto& entry : fs::directory_iterator(Folder()))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos) fs::remove(entry.path());
    }
}

// Saves of one file within the coalescing second are written once, with the newest bytes, at the
// end of that second or at a flush; a process killed at any moment loses at most that second. The
// same holds with the writes on the writer thread.
class SettingFileCoalesceTest : public SettingFileTest, public ::testing::WithParamInterface<bool> {
protected:
    struct Asked {
        int Level = 0;
        double At = 0.0;
    };
    static double SteadySeconds() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};
INSTANTIATE_TEST_SUITE_P(WritesInPlaceAndInBackground, SettingFileCoalesceTest, ::testing::Bool());

TEST_P(SettingFileCoalesceTest, CloseSavesAreCoalescedAndFlushed) {
    double now = 100.0;
    SettingFile::Options().CoalesceSeconds = 1.0;
    SettingFile::Options().Clock = [&] { return now; };
    SettingFile::Options().Background = GetParam();
    DefaultSettingHelper helper(File());
    const auto level = [&] {
        DefaultSettingHelper back(File());
        EXPECT_TRUE(back.Load());
        return back.GetInt("Level", 0);
    };
    helper.SetInt("Level", 1);
    ASSERT_TRUE(helper.Save());
    if (GetParam()) SettingFile::FlushAll();
    EXPECT_EQ(ReadBytes(File()).empty(), false) << "the first save is written at once";
    for (int i = 2; i <= 5; ++i) {
        now += 0.2;
        helper.SetInt("Level", i);
        ASSERT_TRUE(helper.Save());
        SettingFile::FlushDue();
    }
    EXPECT_TRUE(SettingFile::IsPending(File()));
    now = 101.0;
    SettingFile::FlushDue();
    EXPECT_FALSE(SettingFile::IsPending(File()));
    EXPECT_EQ(level(), 5) << "written once, with the newest state, at the end of the second";

    now += 0.1;
    helper.SetInt("Level", 6);
    ASSERT_TRUE(helper.Save());
    EXPECT_TRUE(SettingFile::IsPending(File()));
    SettingFile::FlushAll();
    EXPECT_FALSE(SettingFile::IsPending(File()));

    // A reader of the file sees the waiting save: it is written first.
    now += 0.1;
    helper.SetInt("Level", 7);
    ASSERT_TRUE(helper.Save());
    EXPECT_EQ(level(), 7);

    // Killed at a random moment of a run that saves every tenth of a second: what is on disk is
    // never more than a second behind. The writer thread runs in real time, so there the run saves
    // every millisecond by the wall clock with a coalescing time of 0.2 s, and what is on disk is
    // never behind what was asked for 0.2 s (and a margin for a loaded machine) before the kill.
    const bool background = GetParam();
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFd[0]);
            double clock = 200.0 * seed;
            if (background) {
                SettingFile::Options().Clock = nullptr;
                SettingFile::Options().CoalesceSeconds = 0.2;
            } else {
                SettingFile::Options().Clock = [&] { return clock; };
            }
            DefaultSettingHelper writer(File());
            for (int i = 100;; ++i) {
                clock += 0.1;
                writer.SetInt("Level", i);
                writer.Save();
                SettingFile::FlushDue();
                // The parent learns each value asked for before the kill, and when.
                const Asked asked{i, SteadySeconds()};
                if (write(pipeFd[1], &asked, sizeof asked) != sizeof asked) _exit(1);
                usleep(background ? 1000 : 200);
            }
        }
        close(pipeFd[1]);
        // The kill falls a varied time after the child's first save, which a loaded machine can
        // delay past the whole wait.
        Asked first;
        const bool started = read(pipeFd[0], &first, sizeof first) == sizeof first;
        usleep(static_cast<useconds_t>((background ? 300000 : 20000) + seed * 7919 % 30000));
        const double killedAt = SteadySeconds();
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "the child saved nothing";
        int asked = 0, askedInTime = 0;
        Asked value = first;
        do {
            asked = value.Level;
            if (value.At <= killedAt - 0.2 - 0.15) askedInTime = value.Level;
        } while (read(pipeFd[0], &value, sizeof value) == sizeof value);
        close(pipeFd[0]);
        ASSERT_GT(asked, 100);
        const int onDisk = level();
        if (background) EXPECT_GE(onDisk, askedInTime) << "at most the coalescing time of saves is lost";
        else EXPECT_GE(onDisk, asked - 10) << "at most a second of saves (ten) is lost";
        EXPECT_LE(onDisk, asked + 1);
    }
}

// On the writer thread, saves land in the order they were made, a reader waits for them, a failed
// write is counted once it is known, and a direct write lands after every one handed over.
TEST_F(SettingFileTest, BackgroundWritesKeepTheirOrderAndReadersWaitForThem) {
    SettingFile::Options().Background = true;
    DefaultSettingHelper helper(File());
    const auto level = [&] {
        DefaultSettingHelper back(File());
        EXPECT_TRUE(back.Load());
        return back.GetInt("Level", 0);
    };
    for (int i = 1; i <= 40; ++i) {
        helper.SetInt("Level", i);
        ASSERT_TRUE(helper.Save());
    }
    EXPECT_EQ(level(), 40);
    helper.SetInt("Level", 41);
    ASSERT_TRUE(helper.Save());
    SettingFile::HandOverAll();
    SettingFile::FlushAll();
    EXPECT_EQ(ReadBytes(File()).empty(), false);
    EXPECT_EQ(level(), 41);

    const int failedBefore = SettingFile::FailedSaves();
    SettingFile::Options().BeforeRename = [](const fs::path&) { throw std::runtime_error("power cut"); };
    LogCapture capture;
    helper.SetInt("Level", 42);
    EXPECT_TRUE(helper.Save()) << "handed over";
    EXPECT_EQ(SettingFile::FailedSaves(), failedBefore + 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Save settings failure with exception 'power cut'."));
    SettingFile::Options().BeforeRename = nullptr;
    EXPECT_EQ(level(), 41);

    DefaultSetting direct;
    direct.SetInt("Level", 44);
    helper.SetInt("Level", 43);
    ASSERT_TRUE(helper.Save());
    SettingFile::Write(File(), direct);
    EXPECT_EQ(level(), 44);
}
