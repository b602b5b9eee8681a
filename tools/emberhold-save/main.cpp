// emberhold-save: shows and writes settings-format files (the main settings file, role saves).
//   emberhold-save dump FILE    the entries, deciphered, as one JSON object in file order
//   emberhold-save write FILE   reads such an object on stdin and writes FILE atomically
// The cipher key comes from EMBERHOLD_CIPHER_KEY, else from the config file (--config PATH, or the
// default asset folder). A file that cannot be read gives the failing step's message and exit 1.
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/AppConfig.h"
#include "platform/core/Paths.h"
#include "src/runtime/setting/DefaultSetting.h"
#include "src/runtime/setting/DefaultSettingSerializer.h"
#include "src/runtime/setting/SettingFile.h"
#include "tools/emberhold-save/WriteInput.h"

namespace {

constexpr const char* kUsage =
    "usage: emberhold-save [--config PATH] dump FILE\n"
    "       emberhold-save [--config PATH] write FILE < entries.json\n"
    "\n"
    "  dump    print the entries of a settings or role save file, deciphered, as one JSON\n"
    "          object {name: value} in file order\n"
    "  write   read such an object (string values) on standard input and write FILE in the\n"
    "          settings-file layout, replacing it atomically\n"
    "  --config PATH  the config file holding the cipher key (default: the shipped one)\n"
    "  --help         show this text\n"
    "\n"
    "The cipher key is taken from the environment variable EMBERHOLD_CIPHER_KEY when it is set.\n";

int Dump(const std::string& file) {
    std::string bytes;
    {
        FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) {
            std::cerr << "Cannot open '" << file << "': " << std::strerror(errno) << "\n";
            return 1;
        }
        char buffer[65536];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
        bool failed = std::ferror(in) != 0;
        std::fclose(in);
        if (failed) {
            std::cerr << "Cannot read '" << file << "'.\n";
            return 1;
        }
    }
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    // The same header and version steps as the game, but entries kept in the order of the file.
    GameLogic::DefaultSettingSerializer serializer;
    serializer.RegisterDeserializeCallback(0, [&](GameLogic::SettingReader& reader, GameLogic::DefaultSetting&) {
        GameLogic::DefaultSetting::ReadEntries(reader, [&](std::string name, std::string value) { entries[name] = std::move(value); });
    });
    GameLogic::DefaultSetting unused;
    GameLogic::SettingReader reader(bytes);
    // An empty or cut-short file fails deep in the reader: the message says which file it was.
    try {
        serializer.Deserialize(reader, unused);
    } catch (const std::exception& e) {
        std::cerr << "Cannot read '" << file << "' (" << bytes.size() << " bytes) as a settings file: " << e.what() << "\n";
        return 1;
    }
    std::cout << entries.dump(2) << "\n";
    return 0;
}

int Write(const std::string& file) {
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    GameLogic::DefaultSetting setting;
    std::string error;
    if (!EmberholdSave::ReadWriteInput(text, setting, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    GameLogic::SettingFile::Write(file, setting);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command;
    std::string file;
    std::string config;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--config") {
            if (i + 1 >= argc) {
                std::cerr << "--config needs a path.\n" << kUsage;
                return 2;
            }
            config = argv[++i];
        } else if (arg.starts_with("--config=")) {
            config = std::string(arg.substr(9));
        } else if (command.empty()) {
            command = arg;
        } else if (file.empty()) {
            file = arg;
        } else {
            std::cerr << "Unexpected argument '" << arg << "'.\n" << kUsage;
            return 2;
        }
    }
    if ((command != "dump" && command != "write") || file.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        if (!config.empty()) {
            if (!Platform::AppConfig::Instance().LoadFile(config)) return 1;
        }
        // Fails early, with the source of the key named, before a file is touched.
        Platform::AppConfig::Instance().CipherKey();
        return command == "dump" ? Dump(file) : Write(file);
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
