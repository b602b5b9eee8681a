#pragma once
// HTTP(S) requests on libcurl's multi interface, advanced once per frame by the frame loop, so that
// every reply (and every failure: a bad address, a refused connection, a time-out) completes on the
// main thread, never inside Send. HTTPS checks certificates and host names; only http and https are
// spoken, also on redirects, and an https request is never redirected to plain http (see
// IsSecureOrLocalUrl for the addresses allowed, on every redirect too). Every request
// has a connect and a total time-out: its own, or the settings "Http.ConnectTimeoutSeconds"
// (default 10) and "Http.TimeoutSeconds" (default 30), kept between 0.1 s and one hour (a warning
// when one is outside). A request whose options cannot all be set fails. Reply bodies above 16 MiB
// are refused. No threads of our own. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/tween/LoopHook.h"
#include "platform/tasks/Task.h"

namespace Platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string Method = "GET";  // GET, POST, PUT, DELETE, HEAD
    std::string Url;
    HttpHeaders Headers;
    std::string Body;            // sent as is (raw bytes, e.g. UTF-8 JSON)
    int ConnectTimeoutMs = 0;    // 0: the setting
    int TimeoutMs = 0;           // 0: the setting
    // Downloads: the body goes into this file (made anew) instead of Body, at most BodyFileMaxBytes
    // (0: no bound of its own); a transfer that receives no byte for StallTimeoutMs fails as timed
    // out; OnProgress gets the bytes received so far as they arrive (it must not send or cancel).
    std::string BodyFile;
    uint64_t BodyFileMaxBytes = 0;
    int StallTimeoutMs = 0;
    std::function<void(uint64_t)> OnProgress;
};

// Success: a reply with a 2xx status. ProtocolError: a reply with another status (its body and
// headers are there). ConnectionError: no usable reply at all.
enum class HttpResult { Success, ConnectionError, ProtocolError };
std::string ToText(HttpResult result);

// Whether an address may carry a request: https anywhere, plain http only to a loopback address
// (127.0.0.0/8 or ::1, the tests' local servers), judged on the host as the transport parses it;
// user information before the host is refused. Every request and every redirect it follows is held
// to this rule.
bool IsSecureOrLocalUrl(std::string_view url);
// Whether a numeric address (IPv6 with or without brackets) is a loopback one.
bool IsLoopbackAddress(std::string_view address);

struct HttpResponse {
    HttpResult Result = HttpResult::ConnectionError;
    long StatusCode = 0;
    std::string Error;  // empty on success; the transport's text, or "HTTP/1.1 404 Not Found"-style
    std::string Body;
    HttpHeaders Headers;  // of the final reply, in order
    bool TimedOut = false;        // the connect, total or stall time-out ran out
    bool CouldNotConnect = false; // no connection at all (refused, unknown host): the network is down
    uint64_t BodyFileBytes = 0;   // what went into HttpRequest::BodyFile
    bool TooLarge = false;        // the reply went past its bound (16 MiB, or BodyFileMaxBytes)

    bool Succeeded() const { return Result == HttpResult::Success; }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> GetHeader(std::string_view name) const;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr size_t MaxReplyBytes = 16u * 1024u * 1024u;

    static HttpClient& Instance();
    // Opens the transfer library (loaded at first use) on a thread of its own, so that a run which
    // will send a request finds it open without its start waiting for it. Once per process; the
    // thread is joined at exit.
    static void OpenLibraryAhead();
    // Waits for that thread; called before the process's teardown, so that no exit clean-up (the
    // crypto library's) runs under the library's start.
    static void FinishLibraryAhead();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; the callback runs on a later frame. Returns the request's id.
    uint64_t Send(HttpRequest request, Callback done);
    Task<HttpResponse> SendAsync(HttpRequest request);

    uint64_t Get(std::string url, Callback done);
    // A POST with one header (e.g. "Content-Type": "application/json") and a raw body.
    uint64_t Post(std::string url, std::string headerName, std::string headerValue, std::string body, Callback done);
    Task<HttpResponse> GetAsync(std::string url);
    Task<HttpResponse> PostAsync(std::string url, std::string headerName, std::string headerValue, std::string body);

    // Ends a request now; it completes (on a later frame) with the error "Request aborted".
    void Cancel(uint64_t id);
    size_t PendingCount() const;

    // Advances every transfer and completes the finished ones (the frame loop calls it).
    void Poll();

    // Time-outs for requests that give none; overrides the settings (0: the built-in default, a
    // negative value: read the setting again on next use).
    void SetDefaultTimeouts(int connectMs, int totalMs);
    int DefaultConnectTimeoutMs();
    int DefaultTimeoutMs();

private:
    HttpClient();
    struct Transfer;
    void Finish(Transfer& transfer, HttpResponse response);

    void* m_Multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_Transfers;
    std::vector<std::pair<Callback, HttpResponse>> m_Ready;  // completed outside of a transfer
    uint64_t m_NextId = 1;
    int m_ConnectTimeoutMs = -1;  // -1: not read yet
    int m_TimeoutMs = -1;
    LoopHook m_Hook;
};

}  // namespace Platform
