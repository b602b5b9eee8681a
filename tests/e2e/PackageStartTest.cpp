// The package a start plays, as the game runs: a package whose code cannot start is set aside at
// the next start and the shipped one plays; unattended runs never wait at an update box.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/e2e/E2eSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;
using E2e::FreshFolder;
using E2e::Quote;
using E2e::RunGame;

using E2e::Occurrences;
using E2e::Tail;

// A file that cannot be opened reads as an empty string, not as an error; binary mode keeps
// package bytes unchanged.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The build's package copied to `folder`, changed, and signed as `version` with the build's key.
void SignedCopy(const fs::path& folder, const std::string& version, const std::function<void(const fs::path&)>& change) {
    // Missing parents are made too, so the data folder above a package need not exist yet.
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(E2e::Assets() / "tables")) {
        const std::string name = entry.path().filename().string();
        // The shipped manifest and signature describe the unchanged files, so they stay behind;
        // subfolders are skipped as well.
        if (entry.is_regular_file() && name != "manifest.json" && name != "manifest.sig") fs::copy_file(entry.path(), folder / name);
    }
    // The change must come before the signing, so that the signature fits the changed files and a
    // test meets the changed content, not a signature mismatch.
    change(folder);
    const fs::path bin = E2e::GameBinary().parent_path();
    // Both paths are quoted for the shell but the version is not, so it must be a plain word such
    // as 9.9.9. The key lies in a folder beside the binary's own.
    const std::string sign = Quote((bin / "emberhold-package").string()) + " build " + Quote(folder.string()) + " " + version + " " +
                             Quote((bin.parent_path() / "package-key" / "package.key").string()) + " >/dev/null";
    // A failed assertion leaves only this helper; the calling test goes on, so its later failures
    // may stem from here.
    ASSERT_EQ(std::system(sign.c_str()), 0) << sign;
}

const std::vector<std::string> Battle = {"--battle", "Warrior:classical:1", "--seed", "1"};

TEST(PackageStart, APackageWhoseCodeCannotStartIsSetAsideAtTheNextStart) {
    const fs::path dir = FreshFolder("package_start_aside");
    const fs::path data = dir / "data";
    // The library is cut to its first 4096 bytes and then signed that way.
    SignedCopy(data / "package", "9.9.9", [](const fs::path& p) { fs::resize_file(p / "GameLogic.so", 4096); });

    // The three runs share one data folder and their order matters: the first fails on the
    // installed package, the second moves it away, the third finds none installed.
    const E2e::Run first = RunGame(Battle, data, 120);
    EXPECT_EQ(first.ExitCode, 1) << Tail(first.Output);
    EXPECT_NE(first.Output.find("cut short"), std::string::npos) << Tail(first.Output);

    const std::string aside = "The installed package 9.9.9 did not start last time; it is set aside and the shipped package";
    const E2e::Run second = RunGame(Battle, data, 120);
    EXPECT_EQ(second.ExitCode, 0) << Tail(second.Output);
    EXPECT_EQ(Occurrences(second.Output, aside), 1u) << Tail(second.Output);
    // The package is moved, not deleted: its files are still there under the new name.
    EXPECT_TRUE(fs::exists(data / "package.aside" / "GameLogic.so"));
    EXPECT_FALSE(fs::exists(data / "package"));

    const E2e::Run third = RunGame(Battle, data, 120);
    EXPECT_EQ(third.ExitCode, 0) << Tail(third.Output);
    // The notice belongs to the one start that sets the package aside and must not come back.
    EXPECT_EQ(third.Output.find("did not start"), std::string::npos) << Tail(third.Output);
}

// A patch server on this machine: an update (the build's package with one file more), the same
// with a signature that does not match, and a version file that is not one.
TEST(PackageStart, AnUnattendedRunNeverWaitsAtAnUpdateBoxAndPlaysWhatIsInstalled) {
    const fs::path dir = FreshFolder("package_start_unattended");
    const fs::path update = dir / "update";
    // The temporary stream closes at the end of its statement, so the extra file is complete
    // before the signing.
    SignedCopy(update, "9.9.9", [](const fs::path& p) { std::ofstream(p / "extra.bytes") << "more"; });
    TestSupport::LocalHttpServer server;
    // The handler holds `update` by reference, so the server is declared after it and goes first.
    // A request for /good/9.9.9/manifest.sig gives the kind "good" and the path
    // "9.9.9/manifest.sig".
    server.Server.Get(R"(/(good|refused|bad)/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string kind = req.matches[1], path = req.matches[2];
        if (kind == "bad" || (path != "version" && !path.starts_with("9.9.9/"))) {
            res.status = 404;
            res.set_content("<html>no</html>", "text/html");
        } else if (path == "version") {
            res.set_content("9.9.9\n", "text/plain");
        } else if (kind == "refused" && path == "9.9.9/manifest.sig") {
            // Only the signature is replaced; the manifest and the other files are the same as
            // under "good".
            res.set_content(std::string(64, 'x'), "application/octet-stream");
        } else {
            // Six characters are the length of "9.9.9/", which the first branch has made sure of:
            // "9.9.9/extra.bytes" becomes "extra.bytes".
            res.set_content(ReadText(update / path.substr(6)), "application/octet-stream");
        }
    });
    server.Start();

    const nlohmann::json shipped = E2e::ReadJson(E2e::Assets() / "config" / "emberhold.json");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"unreachable", "http://127.0.0.1:1"},
        {"bad reply", server.Url("/bad")},
        {"update found", server.Url("/good")},
        {"refused", server.Url("/refused")},
    };
    int n = 0;
    for (const auto& [name, url] : cases) {
        SCOPED_TRACE(name);
        // A fresh copy each round, so that no case inherits the address of the one before.
        nlohmann::json config = shipped;
        config["Package"]["Server"] = url;
        config["NetTime"]["Url"] = "";  // no time server: nothing else to wait for
        // The counter rises here, so the first case pairs assets0 with data-1, and the check after
        // the run must use the raised number too. Separate data folders keep one case's state from
        // the next.
        const fs::path assets = E2e::AssetsWith(dir / ("assets" + std::to_string(n++)), {{"config/emberhold.json", config.dump(2)}});
        std::vector<std::string> args = {"--assets", assets.string()};
        args.insert(args.end(), Battle.begin(), Battle.end());
        const E2e::Run run = RunGame(args, dir / ("data-" + std::to_string(n)), 120);
        EXPECT_EQ(run.ExitCode, 0) << Tail(run.Output);
        EXPECT_NE(run.Output.find("answered with its safe choice"), std::string::npos) << Tail(run.Output);
        // This holds for "update found" as well: even a properly signed update is not installed
        // when nobody is there to accept it.
        EXPECT_FALSE(fs::exists(dir / ("data-" + std::to_string(n)) / "package")) << "nothing was installed";
    }
}

}  // namespace
