// The game executable: parses the command line, starts the engine (a window, or the null backends
// headless) and the launcher, which loads the game module from the package in play and hands over
// to it; then, when asked, the module's battle harness or autopilot runs.
#include <algorithm>
#include <any>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/emberhold/Requests.h"
#include "platform/engine/StartupBox.h"
#include "platform/core/AppConfig.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/http/Http.h"
#include "platform/assets/Package.h"
#include "platform/assets/PackageManager.h"
#include "platform/framework/EntityManager.h"
#include "platform/ui/UIDriver.h"
#include "src/battle/mode/AltarEntity.h"
#include "platform/ui/UIMessageBox.h"
#include "src/launcher/Procedures.h"
#include "src/runtime/setting/SettingFile.h"

namespace GameMain {

using namespace Platform;

constexpr const char* HelpText =
    "emberhold: a 2D action role-playing game.\n"
    "Every option that takes a value takes it as \"--option VALUE\" or \"--option=VALUE\".\n"
    "  --help             show this text\n"
    "  --data-dir DIR     the player's data folder (saves and settings); default $XDG_DATA_HOME/emberhold,\n"
    "                     or ~/.local/share/emberhold\n"
    "  --headless         no window, no sound: null backends and a fixed frame time of 1/60 s\n"
    "                     (without a display the game runs headless by itself, as the autopilot demo)\n"
    "  --seed N           seed of the random source (the same seed gives the same headless run); without\n"
    "                     it the seed comes from the clock and the reports record it\n"
    "  --frames N         stop after N frames (headless default: 600; with --script, --battle or\n"
    "                     --autoplay: until they end)\n"
    "  --screenshot FILE  after the last frame, render it offscreen and save it as a PNG\n"
    "  --assets DIR       the asset folder (default: the build's assets)\n"
    "  --script FILE      run a UI script, one command a line, then quit; it ends with \"UI script passed.\"\n"
    "                     or \"UI script failed.\" (exit code 1). Commands: frames N, seconds S, click PATH,\n"
    "                     hold PATH S, drag PATH DX DY, scroll PATH N (mouse-wheel notches),\n"
    "                     type PATH TEXT, expect-text PATH TEXT,\n"
    "                     expect-visible PATH true|false, expect-interactable PATH true|false,\n"
    "                     screenshot FILE, key NAME [S] (holds a key such as W, Escape or F11 for S\n"
    "                     seconds, default one frame), wait-visible PATH S (up to S seconds for the\n"
    "                     node to show), limit S (the script's time limit in game seconds,\n"
    "                     default 600), quit; \"#\" starts a comment\n"
    "  --battle CAREER:MODE:LEVEL\n"
    "                     play one battle with a fresh role (Warrior:classical:1; modes classical, boss,\n"
    "                     tower, training), steered by the autopilot, and print a JSON report\n"
    "  --role ID          with --battle: play the saved role of that id instead of a fresh one\n"
    "  --autoplay         play through the screens like a player: create a role (or continue the saved\n"
    "                     one), fight, return to the menu and enter the next unlocked level; prints a\n"
    "                     line per battle and a JSON report\n"
    "  --minutes M        with --autoplay: simulated minutes to play (default 10)\n"
    "  --career NAME      with --autoplay: the career of a new role (default Warrior)\n"
    "  --screenshots DIR  with --autoplay: save role select, the menu, a battle and the result form as PNGs;\n"
    "                     with --battle: the battle 8 s in (battle.png)\n"
    "  --report FILE      with --battle or --autoplay: also write the report to FILE\n"
    "  --stress N         with --battle: keep N enemies alive for a minute and report the frame time\n"
    "  --build FILE       with --battle: put a role build on the fresh role (JSON: \"skills\" [[id, level]],\n"
    "                     \"items\" [[id, quality, level]], \"pet\" id, \"amplify\" [id, level]); a build no\n"
    "                     player could have is refused, naming the rule it breaks\n"
    "  --role-level L     with --battle: the fresh role's level (1 to 50; default 1)\n"
    "  --seconds N        with --battle CAREER:training:0: how long the training runs (default 60)\n"
    "  --projectiles P    with --stress: also keep P live projectiles flying, half each way\n"
    "  --elite            with --stress: every enemy kept alive is an elite\n"
    "  --altar KIND       with --battle CAREER:tower:L: the altar's kind (Blood, Soldier, Windhawk, Thunder)\n"
    "Careers (CAREER, NAME): " EMBERHOLD_CAREER_NAMES ".\n"
    "--battle and --autoplay exit with 1 when a save could not be written.\n"
    "The log is also written to $XDG_STATE_HOME/emberhold/emberhold.log (or\n"
    "~/.local/state/emberhold/emberhold.log); the previous runs' logs are kept beside it as\n"
    "emberhold.1.log (the last) to emberhold.4.log.\n";

struct Options {
    EngineOptions Engine;
    bool Help = false;
    std::optional<BattleRequest> Battle;
    std::optional<AutopilotRequest> Autopilot;
};

// Parses the command line; an error message (and nullopt) for anything it does not know.
std::optional<Options> ParseCommandLine(std::span<char* const> args, std::string& error) {
    Options o;
    // "--option=VALUE" is the same as "--option VALUE".
    std::optional<std::string> inlineValue;
    bool inlineTaken = false;
    auto value = [&](size_t& i, const char* name) -> const char* {
        if (inlineValue) {
            inlineTaken = true;
            if (inlineValue->empty()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return inlineValue->c_str();
        }
        if (i + 1 >= args.size()) {
            error = std::string(name) + " needs a value";
            return nullptr;
        }
        return args[++i];
    };
    auto number = [&](const char* text, const char* name, long long min, long long max) -> std::optional<long long> {
        char* end = nullptr;
        long long n = std::strtoll(text, &end, 10);
        if (!end || *end != '\0' || end == text || n < min || n > max) {
            error = std::string(name) + " needs a whole number, not '" + text + "'";
            return std::nullopt;
        }
        return n;
    };
    bool pendingBattleOption = false;
    bool battleSpec = false;
    bool pendingAutopilotOption = false;
    std::optional<std::string> screenshots;
    std::optional<std::string> report;
    AutopilotRequest autopilot;
    for (size_t i = 1; i < args.size(); ++i) {
        std::string_view a = args[i];
        inlineValue.reset();
        inlineTaken = false;
        if (const size_t eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = std::string(a.substr(eq + 1));
            a = a.substr(0, eq);
        }
        if (a == "--battle") battleSpec = true;
        if (a == "--help" || a == "-h") {
            o.Help = true;
        } else if (a == "--headless") {
            o.Engine.Headless = true;
        } else if (a == "--seed") {
            const char* v = value(i, "--seed");
            if (!v) return std::nullopt;
            auto n = number(v, "--seed", 0, 4294967295LL);
            if (!n) return std::nullopt;
            o.Engine.Seed = static_cast<uint32_t>(*n);
        } else if (a == "--frames") {
            const char* v = value(i, "--frames");
            if (!v) return std::nullopt;
            auto n = number(v, "--frames", 0, 100000000LL);
            if (!n) return std::nullopt;
            o.Engine.Frames = static_cast<int>(*n);
        } else if (a == "--screenshot") {
            const char* v = value(i, "--screenshot");
            if (!v) return std::nullopt;
            o.Engine.ScreenshotFile = v;
        } else if (a == "--assets") {
            const char* v = value(i, "--assets");
            if (!v) return std::nullopt;
            o.Engine.AssetFolder = v;
        } else if (a == "--data-dir") {
            const char* v = value(i, "--data-dir");
            if (!v) return std::nullopt;
            // An empty name would put the saves into whatever folder the game was started in.
            if (!*v) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            Paths::SetDataFolder(v);
        } else if (a == "--battle") {
            const char* v = value(i, "--battle");
            if (!v) return std::nullopt;
            BattleRequest request;
            if (o.Battle) request = *o.Battle;
            if (!ParseBattleSpec(v, request, error)) return std::nullopt;
            o.Battle = request;
        } else if (a == "--autoplay") {
            o.Autopilot = AutopilotRequest{};
        } else if (a == "--minutes") {
            const char* v = value(i, "--minutes");
            if (!v) return std::nullopt;
            char* end = nullptr;
            double m = std::strtod(v, &end);
            if (!end || *end != '\0' || end == v || !(m >= 0.0 && m <= 100000.0)) {
                error = std::string("--minutes needs a number of minutes, not '") + v + "'";
                return std::nullopt;
            }
            autopilot.Minutes = m;
            pendingAutopilotOption = true;
        } else if (a == "--career") {
            const char* v = value(i, "--career");
            if (!v) return std::nullopt;
            if (!ParseCareer(v, autopilot.Career, error)) return std::nullopt;
            pendingAutopilotOption = true;
        } else if (a == "--screenshots") {
            const char* v = value(i, "--screenshots");
            if (!v) return std::nullopt;
            autopilot.ScreenshotFolder = v;
            screenshots = v;
        } else if (a == "--report") {
            const char* v = value(i, "--report");
            if (!v) return std::nullopt;
            report = v;
        } else if (a == "--build") {
            const char* v = value(i, "--build");
            if (!v) return std::nullopt;
            if (!o.Battle) o.Battle = BattleRequest{};
            o.Battle->BuildFile = v;
            pendingBattleOption = true;
        } else if (a == "--elite") {
            if (!o.Battle) o.Battle = BattleRequest{};
            o.Battle->AllElite = true;
            pendingBattleOption = true;
        } else if (a == "--altar") {
            const char* v = value(i, "--altar");
            if (!v) return std::nullopt;
            GameLogic::Altar kind{};
            if (!EnumFromText(std::string_view(v), kind) ||
                std::all_of(v, v + std::strlen(v), [](char c) { return c >= '0' && c <= '9'; })) {
                error = std::string("unknown altar '") + v + "' (Blood, Soldier, Windhawk or Thunder)";
                return std::nullopt;
            }
            if (!o.Battle) o.Battle = BattleRequest{};
            o.Battle->Altar = v;
            pendingBattleOption = true;
        } else if (a == "--role-level" || a == "--seconds") {
            const bool isLevel = a == "--role-level";
            const char* name = isLevel ? "--role-level" : "--seconds";
            const char* v = value(i, name);
            if (!v) return std::nullopt;
            auto n = number(v, name, 1, isLevel ? 50 : 86400);
            if (!n) return std::nullopt;
            if (!o.Battle) o.Battle = BattleRequest{};
            if (isLevel) o.Battle->RoleLevel = static_cast<int>(*n);
            else o.Battle->Seconds = static_cast<double>(*n);
            pendingBattleOption = true;
        } else if (a == "--role" || a == "--stress" || a == "--projectiles") {
            const char* name = a == "--role" ? "--role" : a == "--stress" ? "--stress" : "--projectiles";
            const char* v = value(i, name);
            if (!v) return std::nullopt;
            if (!o.Battle) o.Battle = BattleRequest{};
            {
                auto n = number(v, name, a == "--projectiles" ? 0 : 1, 100000);
                if (!n) return std::nullopt;
                if (a == "--role") o.Battle->RoleId = static_cast<int>(*n);
                else if (a == "--stress") o.Battle->Stress = static_cast<int>(*n);
                else o.Battle->Projectiles = static_cast<int>(*n);
            }
            pendingBattleOption = true;
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
        if (inlineValue && !inlineTaken) {
            error = std::string(a) + " takes no value";
            return std::nullopt;
        }
    }
    if (pendingBattleOption && !battleSpec) {
        error = "--role, --report, --stress, --projectiles, --elite, --build, --role-level, --seconds and --altar go with "
                "--battle";
        return std::nullopt;
    }
    if (o.Battle && o.Battle->AllElite && o.Battle->Stress == 0) {
        error = "--elite goes with --stress";
        return std::nullopt;
    }
    if (report && !battleSpec && !o.Autopilot) {
        error = "--report goes with --battle or --autoplay";
        return std::nullopt;
    }
    if (screenshots && !o.Autopilot && !battleSpec) {
        error = "--screenshots goes with --autoplay or --battle";
        return std::nullopt;
    }
    if (pendingAutopilotOption && !o.Autopilot) {
        error = "--minutes and --career go with --autoplay";
        return std::nullopt;
    }
    if (o.Autopilot && battleSpec) {
        error = "--autoplay and --battle do not go together";
        return std::nullopt;
    }
    if (o.Battle && o.Battle->RoleId && (!o.Battle->BuildFile.empty() || o.Battle->RoleLevel)) {
        error = "--build and --role-level make a fresh role: they do not go with --role";
        return std::nullopt;
    }
    if (report) {
        if (o.Battle) o.Battle->ReportFile = *report;
        else autopilot.ReportFile = *report;
    }
    if (o.Autopilot) {
        *o.Autopilot = autopilot;
        o.Autopilot->Seed = o.Engine.Seed.value_or(0);
        // The autopilot quits by itself once its minutes are played.
        if (o.Engine.Frames < 0) o.Engine.Frames = 100000000;
    }
    if (o.Battle) {
        if (screenshots) o.Battle->ScreenshotFolder = *screenshots;
        o.Battle->Seed = o.Engine.Seed.value_or(0);
        // A battle runs until it is decided, not for a set number of frames.
        if (o.Engine.Frames < 0) o.Engine.Frames = 100000000;
    }
    return o;
}

// ---- the game ----

// What runs once the engine is up: the launcher, which ends in the hand-over to the game logic
// (role select opens); then the harness when one was asked for.
bool g_StartFailed = false;

void StartGame(const Options& options) {
    Launcher::SetUnattended(options.Battle.has_value() || options.Autopilot.has_value());
    Launcher::Start(
        [options] {
            bool started = true;
            if (options.Battle) started = Launcher::InvokeGame(HarnessEntry::Battle, HarnessEntry::Start, {std::any(*options.Battle)});
            if (options.Autopilot) {
                started = Launcher::InvokeGame(HarnessEntry::Autopilot, HarnessEntry::Start, {std::any(*options.Autopilot)});
            }
            if (!started) {
                g_StartFailed = true;
                FrameLoop::Instance().RequestQuit();
            }
            FrameLoop::Instance().AddShutdown([] {
                EntityManager::Instance().Reset();  // hides every entity while the scene still holds them
            });
        },
        [] {
            // Logged with its cause; nothing to play.
            g_StartFailed = true;
            FrameLoop::Instance().RequestQuit();
        });
}

// The shipped assets must be there: without them every table, layout and entity fails in turn.
bool AssetsPresent() {
    const std::filesystem::path root = Paths::AssetRoot();
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(root, ec);
    if (folder && std::filesystem::directory_iterator(root, ec) != std::filesystem::directory_iterator()) return true;
    std::fprintf(stderr, "emberhold: the assets folder '%s' is %s; build the game, or name the folder with --assets DIR.\n",
                 root.string().c_str(), folder ? "empty" : "missing");
    return false;
}

// The log file beside the terminal's log; a log that cannot be opened is no reason not to play.
void OpenLog() {
    std::string error;
    const std::filesystem::path folder = Paths::StateFolder();
    if (!OpenLogFile(folder, 4, error)) {
        Log::Warning("The log file in '{0}' could not be opened: {1}", folder.string(), error);
    }
}

// The one line that says the data folder cannot be written (logged once, here), or "".
std::string DataFolderProblem() {
    std::string reason;
    if (Paths::DataFolderWritable(reason)) return "";
    const std::string line = "The data folder '" + Paths::DataFolder().string() + "' cannot be written (" + reason +
                             "): nothing of this game will be saved. Name another folder with --data-dir DIR.";
    Log::Error(line);
    return line;
}

// Whether a window can be opened here: an X or Wayland display is named.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(name);
        if (v != nullptr && *v != '\0') return true;
    }
    return false;
}

// Whether this build checks memory: its leak check runs at exit, after the teardown.
constexpr bool MemoryChecked() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// A headless run ends without freeing what it built: every table, document and object one by one
// took longer than the short runs' battles. Only once every save has reached its file and every log
// line and report is written; the checked builds take the ordinary way out, for their leak check.
void EndWithoutTeardown(int code) {
    if constexpr (MemoryChecked()) return;
    GameLogic::SettingFile::FlushAll();
    Platform::CloseLogFile();
    std::cout.flush();
    std::cerr.flush();
    if (std::fflush(nullptr) != 0) return;  // a stream that did not empty: let the teardown try again
    std::_Exit(code);
}

int RunProgram(int argc, char** argv, bool& headless) {
    bool scripted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        scripted = scripted || a == "--script" || a.starts_with("--script=");
    }
    if (!Platform::UIScript::TakeCommandLine(argc, argv)) return 2;  // "--script FILE": the UI driver's script
    std::string error;
    auto options = GameMain::ParseCommandLine(std::span<char* const>(argv, static_cast<size_t>(argc)), error);
    if (!options) {
        std::fprintf(stderr, "emberhold: %s\n%s", error.c_str(), GameMain::HelpText);
        return 2;
    }
    if (options->Help) {
        std::fputs(GameMain::HelpText, stdout);
        return 0;
    }
    headless = options->Engine.Headless;
    if (!options->Engine.AssetFolder.empty()) Platform::Paths::SetAssetRoot(options->Engine.AssetFolder);
    if (!GameMain::AssetsPresent()) return 1;
    // Without the saves' key nothing can be read or written: a configuration error, found before
    // anything on disk is touched.
    try {
        (void)Platform::AppConfig::Instance().CipherKey();
    } catch (const Platform::AppConfigError& e) {
        std::fprintf(stderr, "emberhold: %s\n", e.what());
        return 1;
    }
    GameMain::OpenLog();
    // Every game run asks the time server once it is in: the transfer library opens meanwhile.
    // The shipped package is checked on every start: its code module is copied and hashed while
    // the engine starts (the check itself is the same, see PrefetchCodeModules). Both threads are
    // waited for on every way out of main, before the teardown of the process.
    Platform::HttpClient::OpenLibraryAhead();
    Platform::PrefetchCodeModules(Platform::PackageManager::Instance().ShippedFolder());
    struct AheadWork {
        ~AheadWork() {
            Platform::FinishCodeModulePrefetch();
            Platform::HttpClient::FinishLibraryAhead();
        }
    } aheadWork;
    if (!options->Engine.Headless && !GameMain::HasDisplay()) {
        // Nowhere to open a window: show the game at work headless instead.
        options->Engine.Headless = true;
        if (!options->Battle && !options->Autopilot && !scripted) {
            std::fputs("emberhold: no display found; running the headless autopilot demo instead.\n", stdout);
            // The demo's progress lines, not the engine's chatter: only errors are logged.
            Platform::SetLogLevel(Platform::LogLevel::Error);
            options->Autopilot = GameMain::AutopilotRequest{};
            if (!options->Engine.Seed) options->Engine.Seed = 1;
            options->Engine.Frames = 100000000;
        } else {
            std::fputs("emberhold: no display found; running headless.\n", stdout);
        }
    }
    // A script ends the run itself (or fails at its own time limit), not the headless frame count.
    if (scripted && options->Engine.Frames < 0) options->Engine.Frames = 100000000;
    if (options->Battle && !options->Engine.Seed) options->Engine.Seed = 0;
    // The seed is fixed here, so the reports record the one actually used and any run can be repeated.
    if (!options->Engine.Seed) {
        options->Engine.Seed =
            static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    if (options->Autopilot) options->Autopilot->Seed = *options->Engine.Seed;
    if (options->Battle) options->Battle->Seed = *options->Engine.Seed;
    // One process per data folder: a second one would write the same files over the first's.
    bool folderInUse = false;
    if (!Platform::Paths::LockDataFolder(folderInUse) && folderInUse) {
        const std::string folder = Platform::Paths::DataFolder().string();
        std::fprintf(stderr, "emberhold: the data folder '%s' is in use by another copy of the game; close it or name another folder with --data-dir DIR.\n",
                     folder.c_str());
        if (!options->Engine.Headless) {
            Platform::ShowStartupBox("Emberhold", "存档文件夹正被另一个游戏窗口使用：\n" + folder + "\n请先关闭它，或用 --data-dir 指定其他文件夹。");
        }
        Platform::CloseLogFile();
        return 1;
    }
    headless = options->Engine.Headless;
    const std::string dataProblem = GameMain::DataFolderProblem();
    int code = Platform::Engine::Run(options->Engine, [&] {
        GameMain::StartGame(*options);
        // A player at a window may not read the terminal: the same news in a box over the game.
        if (!dataProblem.empty() && !Platform::Engine::IsHeadless()) {
            Platform::UIMessageBox::Show(
                "无法写入存档文件夹：\n" + Platform::Paths::DataFolder().string() + "\n本次游戏进度不会被保存。\n可用 --data-dir 指定其他文件夹。",
                "确定");
        }
    });
    if (GameMain::g_StartFailed) {
        Platform::CloseLogFile();
        return 1;
    }
    if ((options->Battle || options->Autopilot) && code == 0) {
        using namespace GameMain::HarnessEntry;
        int harnessCode = 1;
        if (!GameMain::Launcher::InvokeGame(options->Battle ? Battle : Autopilot, ExitCode, {std::any(&harnessCode)})) harnessCode = 1;
        code = harnessCode;
    }
    if ((options->Battle || options->Autopilot) && GameLogic::SettingFile::FailedSaves() > 0) {
        std::fprintf(stderr, "emberhold: %d save(s) could not be written; the progress of this run was not kept.\n",
                     GameLogic::SettingFile::FailedSaves());
        if (code == 0) code = 1;
    }
    Platform::CloseLogFile();
    return Platform::UIScript::ExitCode(code);
}

}  // namespace GameMain

int main(int argc, char** argv) {
    bool headless = false;
    const int code = GameMain::RunProgram(argc, argv, headless);
    // Every thread of the run is joined by now (the ahead work is waited for inside).
    if (headless) GameMain::EndWithoutTeardown(code);
    return code;
}
