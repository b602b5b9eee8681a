#pragma once
// A cpp-httplib server on 127.0.0.1 for the tests of the HTTP client and its callers, and a frame
// runner that waits (in real time, bounded) for a transfer across the loopback.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/engine/FrameLoop.h"

namespace TestSupport {

template <class F>
bool RunFramesUntil(F done, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Platform::FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f);
    }
    return true;
}

// A server stopped before its accept loop has started never stops: wait for the loop first.
inline void WaitUntilRunning(httplib::Server& server) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.is_running() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
}

class LocalHttpServer {
public:
    LocalHttpServer() {
        // One request per connection: an idle kept-alive connection would hold the shutdown for seconds.
        Server.set_keep_alive_max_count(1);
    }
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Binds a free port and serves on a thread of its own; returns once the accept loop runs.
    void Start() {
        Port = Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { Server.listen_after_bind(); });
        WaitUntilRunning(Server);
    }
    void Stop() {
        if (!m_Thread.joinable()) return;
        Server.stop();
        m_Thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(Port) + path; }

    httplib::Server Server;
    int Port = 0;

private:
    std::thread m_Thread;
};

}  // namespace TestSupport
