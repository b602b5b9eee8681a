// emberhold-tablegen: compiles the JSON table sources into the game's table files, and dumps a
// table file back into the source form with the game's own reader.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "src/config/ConfigError.h"
#include "src/config/TableCodec.h"

namespace {

constexpr const char* UsageText =
    "usage: emberhold-tablegen build SRC_DIR OUT_DIR\n"
    "       emberhold-tablegen dump TABLE_CLASS FILE\n"
    "\n"
    "  build   compile every table source (SRC_DIR/<table>.json) into its table file in OUT_DIR,\n"
    "          checking the rows and their references; nothing is written when a problem is found\n"
    "  dump    print a table file as the rows of its JSON source, read with the game's own reader\n"
    "  --help  show this text\n";

// Exit 2 marks a wrong call, an unknown table class included; 1 marks work that failed.
int Usage() {
    std::cerr << UsageText;
    return 2;
}

int Build(const std::string& sourceDir, const std::string& outDir) {
    // The problems come back as a list, so one run shows them all; an empty list means success.
    std::vector<GameLogic::SourceProblem> problems = GameLogic::BuildTables(sourceDir, outDir);
    for (const auto& problem : problems) std::cerr << "error: " << problem.ToText() << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problem(s); no table was written\n";
        return 1;
    }
    return 0;
}

int Dump(const std::string& tableClass, const std::string& path) {
    const GameLogic::TableCodecInfo* codec = GameLogic::FindTableCodec(tableClass);
    if (!codec) {
        std::cerr << "error: no table class " << tableClass << "\n";
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "error: LoadByteBuf failed: " << path << "\n";
        return 1;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        // The reader takes over the bytes and gets the codec's file name, not the path, for its
        // messages.
        GameLogic::ConfigReader reader(std::move(bytes), codec->FileName);
        // The rows are complete before printing starts, so a damaged file leaves standard output
        // empty.
        nlohmann::ordered_json rows = codec->Dump(reader);
        // Indents by 2 and keeps letters outside ASCII as they are; replace puts U+FFFD where a
        // string is not valid UTF-8, where the default handler would throw.
        std::cout << rows.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        return 0;
    } catch (const GameLogic::ConfigError& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    try {
        // The program name is left out, so args[0] is the command.
        std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
            std::cout << UsageText;
            return 0;
        }
        // The count must match exactly: "build SRC_DIR" alone has 2 arguments and ends in Usage.
        if (args.size() == 3 && args[0] == "build") return Build(args[1], args[2]);
        if (args.size() == 3 && args[0] == "dump") return Dump(args[1], args[2]);
        return Usage();
    } catch (const std::exception& e) {
        // Takes what Dump does not catch itself, and anything thrown out of Build, so a failure
        // still ends in a message and exit 1.
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}
