#pragma once
// Runs one of the build's command-line tools as a person would, with its output and errors caught
// in files of a scratch folder.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace TestSupport {

struct ToolRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

inline std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// `tool args`, its standard output and error kept in `scratch`/out.txt and err.txt.
inline ToolRun RunTool(const std::filesystem::path& tool, const std::string& args, const std::filesystem::path& scratch) {
    const std::string command = tool.string() + " " + args + " >" + (scratch / "out.txt").string() + " 2>" + (scratch / "err.txt").string();
    const int status = std::system(command.c_str());
    ToolRun run;
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = ReadWhole(scratch / "out.txt");
    run.Err = ReadWhole(scratch / "err.txt");
    return run;
}

}  // namespace TestSupport
