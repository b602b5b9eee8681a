// The game's command line as people type it: both forms of every option with a value, the help's
// lists, the seed of a run without --seed, a missing assets folder, a data folder that cannot be
// written, and UI scripts that always end with their verdict.
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eSupport.h"

namespace {

namespace fs = std::filesystem;
using E2e::FreshFolder;
using E2e::ReadJson;
using E2e::RunGame;

using E2e::Occurrences;
using E2e::Tail;

// The stream is a temporary, so it is flushed and closed before the statement ends, and a game
// started on the next line finds the whole text. It creates the file but no parent folders: the
// folder must exist already.
void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Runs the game twice for each case, once with the value as its own word and once joined by the
// sign, and expects the same message and exit code from both.
TEST(CommandLine, EveryOptionWithAValueTakesItAfterAnEqualsSign) {
    const fs::path dir = FreshFolder("cli_forms");
    WriteText(dir / "quit.txt", "quit\n");
    // Each option's own answer shows that its value arrived: the same in both forms.
    struct Case {
        // Extra holds the options the tested one has to stand beside, such as --battle for --role;
        // they go first on the command line. Says is looked for anywhere in the output, so a case
        // can leave out the wording around it.
        std::string Option, Value;
        std::vector<std::string> Extra;
        std::string Says;
        int Code;
    };
    // The expected codes differ by kind: 2 for a command line that is refused, 1 for a missing
    // assets folder, 0 where the run goes on. RunGame already passes its own --assets and
    // --data-dir ahead of these arguments, so those two cases also rely on the later value
    // winning.
    const std::vector<Case> cases = {
        {"--seed", "many", {}, "--seed needs a whole number, not 'many'", 2},
        {"--frames", "-3", {}, "--frames needs a whole number, not '-3'", 2},
        {"--battle", "Knight:classical:1", {}, "unknown career 'Knight'", 2},
        {"--role", "0", {"--battle", "Warrior:classical:1"}, "--role needs a whole number, not '0'", 2},
        {"--stress", "x", {"--battle", "Warrior:classical:1"}, "--stress needs a whole number, not 'x'", 2},
        {"--minutes", "soon", {"--autoplay"}, "--minutes needs a number of minutes, not 'soon'", 2},
        {"--career", "Knight", {"--autoplay"}, "unknown career 'Knight'", 2},
        {"--screenshots", "shots", {}, "--screenshots goes with --autoplay or --battle", 2},
        {"--report", "r.json", {}, "--report goes with --battle or --autoplay", 2},
        {"--assets", (dir / "no-assets").string(), {}, "no-assets' is missing", 1},
        {"--data-dir", (dir / "file-data").string(), {"--frames", "1"}, "file-data' cannot be written", 0},
        {"--screenshot", (dir / "shot.png").string(), {"--frames", "2"}, "Screenshot written to", 0},
        {"--script", (dir / "quit.txt").string(), {}, "UI script passed.", 0},
    };
    // A plain file under that name stops the folder from being created whatever the user's rights,
    // whereas permission bits would not stop root.
    WriteText(dir / "file-data", "a file where the data folder should be");
    for (const Case& c : cases) {
        // Both forms, and all the cases but --data-dir, share one data folder, so a case must not
        // depend on finding it empty.
        for (bool joined : {false, true}) {
            std::vector<std::string> args = c.Extra;
            if (joined) {
                args.push_back(c.Option + "=" + c.Value);
            } else {
                // Two separate words, each quoted by RunGame. In a failure message args.back() is
                // then the bare value, such as "many", while the joined form shows "--seed=many",
                // which tells the two apart.
                args.insert(args.end(), {c.Option, c.Value});
            }
            const E2e::Run run = RunGame(args, dir / "data");
            EXPECT_EQ(run.ExitCode, c.Code) << args.back() << "\n" << Tail(run.Output);
            EXPECT_NE(run.Output.find(c.Says), std::string::npos) << args.back() << "\n" << Tail(run.Output);
        }
    }
    // The message alone would only be the game's word for it; this checks that the picture is on
    // disk.
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
    // The joined form brings mistakes of its own: nothing after the sign, or a value for an option
    // that takes none. Each is refused with code 2.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--seed="}, {"--headless=yes"}, {"--script="}}) {
        const E2e::Run run = RunGame(args, dir / "data");
        EXPECT_EQ(run.ExitCode, 2) << args[0] << "\n" << Tail(run.Output);
    }
}

TEST(CommandLine, HelpListsTheCareersScriptCommandsAndTheLogFileAndTheReadmeAgrees) {
    const E2e::Run help = RunGame({"--help"}, FreshFolder("cli_help"));
    // Without a help text every search below would fail too, so the test stops here.
    ASSERT_EQ(help.ExitCode, 0);
    // The README comes from the source tree, not the build. If it cannot be opened the string
    // stays empty and each career check below fails.
    std::ifstream in(fs::path(EMBERHOLD_SOURCE_DIR) / "README.md", std::ios::binary);
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* career : {"Warrior", "Archer", "Magic", "TwoSword", "SwordShield", "Assassin", "Summon"}) {
        EXPECT_NE(help.Output.find(career), std::string::npos) << career;
        // The backticks are part of the search, so an ordinary word such as "Magic" in a sentence
        // does not count as naming the career.
        EXPECT_NE(readme.find(std::string("`") + career + "`"), std::string::npos) << "README: " << career;
    }
    // The argument names are matched along with the commands: renaming PATH or S in the help means
    // changing this list as well.
    for (const char* command : {"frames N", "seconds S", "click PATH", "hold PATH S", "drag PATH DX DY", "scroll PATH N",
                                "type PATH TEXT", "expect-text PATH TEXT", "expect-visible PATH", "expect-interactable PATH",
                                "screenshot FILE", "key NAME [S]", "wait-visible PATH S", "limit S", "quit"}) {
        EXPECT_NE(help.Output.find(command), std::string::npos) << command;
    }
    // The variable is expected as written, not expanded, so the result does not depend on the
    // state folder RunGame sets for the run.
    EXPECT_NE(help.Output.find("$XDG_STATE_HOME/emberhold/emberhold.log"), std::string::npos);
    EXPECT_NE(help.Output.find("~/.local/state/emberhold"), std::string::npos);
}

TEST(CommandLine, ARunWithoutASeedReportsTheSeedItUsed) {
    const fs::path dir = FreshFolder("cli_seed");
    const fs::path report = dir / "report.json";
    // Zero minutes keeps the run short; it still has to start the engine, write its report and
    // exit with 0.
    const E2e::Run run = RunGame({"--autoplay", "--minutes", "0", "--report", report.string()}, dir / "data");
    ASSERT_EQ(run.ExitCode, 0) << Tail(run.Output);
    const nlohmann::json r = ReadJson(report);
    // ReadJson gives null for a file it cannot open and a discarded value for text that does not
    // parse. Neither is an object, so this one check stops both before the members are read.
    ASSERT_TRUE(r.is_object()) << Tail(run.Output);
    std::smatch m;
    // The match refers into run.Output instead of copying it, so that string has to outlive m.
    ASSERT_TRUE(std::regex_search(run.Output, m, std::regex("Engine started: null backend, seed ([0-9]+)\\."))) << Tail(run.Output);
    EXPECT_EQ(r["seed"].get<uint64_t>(), std::stoull(m[1].str()));
    // A zero in both the log and the report would pass the comparison above, hence a check of its
    // own.
    EXPECT_NE(r["seed"].get<uint64_t>(), 0u) << "a clock seed, not a placeholder";
}

TEST(CommandLine, AMissingOrEmptyAssetsFolderIsOneLineAndExitOne) {
    const fs::path dir = FreshFolder("cli_assets");
    // Only "empty" is created. "missing" stays absent because FreshFolder has just cleared the
    // parent.
    fs::create_directories(dir / "empty");
    for (const auto& [folder, says] : std::vector<std::pair<fs::path, std::string>>{{dir / "missing", "is missing"},
                                                                                   {dir / "empty", "is empty"}}) {
        const E2e::Run run = RunGame({"--assets", folder.string(), "--battle", "Warrior:classical:1"}, dir / "data");
        EXPECT_EQ(run.ExitCode, 1);
        // The whole output is compared, not a part of it: a log line before the message, or a
        // second complaint after it, fails the test.
        EXPECT_EQ(run.Output, "emberhold: the assets folder '" + folder.string() + "' " + says +
                                  "; build the game, or name the folder with --assets DIR.\n");
    }
}

TEST(CommandLine, ABattleWhoseSavesFailSaysSoOnceAtStartAndExitsNonZero) {
    const fs::path dir = FreshFolder("cli_unwritable");
    // Only the data folder is blocked. RunGame keeps the log under "data-state", a separate path
    // beside it.
    WriteText(dir / "data", "a file where the data folder should be");
    const fs::path report = dir / "report.json";
    const E2e::Run run = RunGame({"--battle", "Warrior:classical:1", "--seed", "3", "--report", report.string()}, dir / "data");
    EXPECT_NE(run.ExitCode, 0) << Tail(run.Output);
    // Counted by the start of the message, so a repeat is caught even if its ending differs. The
    // next check then looks for the full path and reason.
    EXPECT_EQ(Occurrences(run.Output, "The data folder '"), 1u) << Tail(run.Output);
    EXPECT_NE(run.Output.find("The data folder '" + (dir / "data").string() + "' cannot be written"), std::string::npos)
        << Tail(run.Output);
    EXPECT_NE(run.Output.find("the new role could not be saved"), std::string::npos) << Tail(run.Output);

    // The same battle with a folder it can write: a success.
    const E2e::Run fine = RunGame({"--battle", "Warrior:classical:1", "--seed", "3"}, dir / "fine");
    // Career, level and seed are those of the failing run, which ties the failure above to the
    // folder and not to the battle.
    EXPECT_EQ(fine.ExitCode, 0) << Tail(fine.Output);
    EXPECT_EQ(fine.Output.find("cannot be written"), std::string::npos);
}

// A headless run ends without tearing down what it built, but only once everything it writes is
// out: the report printed into a pipe (buffered whole until flushed) is the file's, the log's last
// line is complete, and a second run on the same folder reads the saves the first one left.
TEST(CommandLine, AHeadlessBattleLeavesItsPrintedReportLogAndSavesWhole) {
    const fs::path dir = FreshFolder("cli_ending");
    const fs::path report = dir / "report.json";
    const E2e::Run run = RunGame({"--battle", "Warrior:classical:1", "--seed", "3", "--report", report.string()}, dir / "data");
    ASSERT_EQ(run.ExitCode, 0) << Tail(run.Output);
    std::ifstream in(report, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching for an empty string always succeeds, so without this an empty report file would
    // pass the next check.
    ASSERT_FALSE(text.empty());
    // The file's text must appear in the output unbroken: a cut-off copy, or a log line printed
    // into the middle of it, fails.
    EXPECT_NE(run.Output.find(text), std::string::npos) << Tail(run.Output);

    // RunGame sets the state folder to the data folder's path plus "-state", so "data" gives
    // "data-state". Changing that suffix there breaks this path.
    std::ifstream logIn(dir / "data-state" / "emberhold" / "emberhold.log", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    // Calling back() on an empty string is undefined, so the test has to stop here if there is no
    // log.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), '\n');
    EXPECT_NE(log.find("Entrance GameApp"), std::string::npos);

    // The data folder is deliberately the one from the first run and is not emptied in between; a
    // fresh one would leave no saves to read.
    const E2e::Run again = RunGame({"--battle", "Warrior:classical:1", "--seed", "3"}, dir / "data");
    EXPECT_EQ(again.ExitCode, 0) << Tail(again.Output);
    for (const char* broken : {"failed to load", "failure with exception", "is missing"})
        EXPECT_EQ(again.Output.find(broken), std::string::npos) << broken << "\n" << Tail(again.Output);
}

TEST(CommandLine, AScriptAlwaysEndsWithItsVerdict) {
    const fs::path dir = FreshFolder("cli_script");
    struct Case {
        std::string Name, Script;
        std::vector<std::string> Extra;
        int Code;
        std::string Says;
    };
    const std::vector<Case> cases = {
        // Longer than the headless default of 600 frames: the script, not the frame count, ends it.
        {"long", "seconds 12\nexpect-visible NoSuchNode false\n", {}, 0, "UI script passed."},
        {"limit", "limit 2\nseconds 5\nquit\n", {}, 1, "UI script failed: its time limit of 2 s ran out at line 2."},
        {"frames", "seconds 5\nquit\n", {"--frames", "30"}, 1, "UI script failed: the run ended at line 1, before the script did."},
        {"step", "frames 2\nclick NoSuchButton\n", {}, 1, "UI script failed."},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / (c.Name + ".txt");
        WriteText(file, c.Script);
        std::vector<std::string> args = c.Extra;
        args.insert(args.end(), {"--script", file.string()});
        const E2e::Run run = RunGame(args, dir / "data");
        EXPECT_EQ(run.ExitCode, c.Code) << c.Name << "\n" << Tail(run.Output);
        EXPECT_NE(run.Output.find(c.Says), std::string::npos) << c.Name << "\n" << Tail(run.Output);
        // Adding the two counts demands exactly one verdict: none, a repeat, or a pass together
        // with a failure all miss 1. The second phrase has no full stop so that it also matches
        // "failed:" with a reason.
        EXPECT_EQ(Occurrences(run.Output, "UI script passed.") + Occurrences(run.Output, "UI script failed"), 1u)
            << c.Name << "\n" << Tail(run.Output);
    }
}

}  // namespace

namespace {

TEST(CommandLine, AScriptThatIsNoReadableFileIsAnErrorAndNeverPasses) {
    const fs::path dir = FreshFolder("cli_script_kinds");
    fs::create_directories(dir / "folder");
    // A folder, a path with nothing there, and a device. The device opens without error and reads
    // as empty, so a check that only tries to open the file would let it through as a script with
    // no commands.
    for (const fs::path& script : {dir / "folder", dir / "missing.txt", fs::path("/dev/null")}) {
        const E2e::Run run = RunGame({"--script", script.string()}, dir / "data");
        EXPECT_NE(run.ExitCode, 0) << script << "\n" << Tail(run.Output);
        EXPECT_EQ(run.Output.find("UI script passed."), std::string::npos) << script << "\n" << Tail(run.Output);
        EXPECT_NE(run.Output.find("is not a readable file"), std::string::npos) << script << "\n" << Tail(run.Output);
    }
}

}  // namespace

namespace {

#if !defined(__SANITIZE_ADDRESS__)  // a checked build links SDL with the program
// SDL is opened only when something is to be drawn: with a libSDL2 that cannot load first in the
// search path, a headless battle still plays and reports, and its screenshot fails saying which
// library did not load (a program linked to SDL would not start at all).
TEST(CommandLine, AHeadlessBattleRunsWithoutSdlAndAShotWithoutItNamesTheLibrary) {
    const fs::path dir = FreshFolder("cli_no_sdl");
    fs::create_directories(dir / "lib");
    // Plain text is no shared library, so the loader refuses it. Both names are covered so that
    // neither can lead to a real library further along.
    for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"}) WriteText(dir / "lib" / name, "not a library");
    // RunGame puts this text before the command without quoting it, so the value is quoted here,
    // and only the value: the shell must still see NAME= as an assignment.
    const std::string env = "LD_LIBRARY_PATH=" + E2e::Quote((dir / "lib").string());
    const fs::path report = dir / "report.json";
    const E2e::Run run = RunGame({"--battle", "Warrior:classical:1", "--seed", "3", "--report", report.string(),
                                  "--screenshots", (dir / "shots").string()}, dir / "data", env);
    // The failed screenshot is reported but does not change the exit code; the battle's own
    // outcome decides it.
    EXPECT_EQ(run.ExitCode, 0) << Tail(run.Output);
    const nlohmann::json r = ReadJson(report);
    ASSERT_TRUE(r.is_object()) << Tail(run.Output);
    EXPECT_EQ(r["result"], "win") << Tail(run.Output);
    // Two library names are planted, yet one message is expected, and it has to name the first of
    // them by its full path.
    EXPECT_EQ(Occurrences(run.Output, "The SDL library does not load ("), 1u) << Tail(run.Output);
    EXPECT_NE(run.Output.find("The SDL library does not load (" + (dir / "lib" / "libSDL2-2.0.so.0").string()), std::string::npos)
        << Tail(run.Output);
    EXPECT_NE(run.Output.find("the screenshot of the battle could not be taken"), std::string::npos) << Tail(run.Output);
    EXPECT_FALSE(fs::exists(dir / "shots" / "battle.png"));
}
#endif

}  // namespace
