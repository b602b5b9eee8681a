/*
 * Checks the address, then starts xdg-open as a child process and returns without waiting for it,
 * so true means the program was started, not that a page was shown.
 */
#include "platform/engine/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

extern char** environ;

namespace Platform {

bool OpenInBrowser(std::string_view url) {
    std::string address(url);
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    // The explicit length 3 keeps the leading NUL in the set; without it the string would end at
    // once and be empty.
    if (!web || address.find_first_of(std::string("\0\n\r", 3)) != std::string::npos) {
        Log::Warning("Not opening '{0}': only http and https addresses are opened in the browser.", address);
        return false;
    }
    if (Engine::IsHeadless()) {
        Log::Info("Headless: not opening {0} in a browser.", address);
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Cannot start xdg-open to open {0}.", address);
        return false;
    }
    // xdg-open hands the address on and ends; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        // Waiting collects the child's exit status, so it does not linger as a zombie.
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace Platform
