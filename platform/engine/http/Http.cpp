/*
 * Runs web requests without blocking: Send checks a request, sets up a libcurl handle for it and
 * parks it in a Transfer, and Poll drives the shared multi handle. During that drive libcurl calls
 * back into the Transfer, which collects headers and body and stops the transfer on a refused
 * redirect, an oversized reply or a failed write. Poll turns the outcome into an HttpResponse and
 * queues it in m_Ready, where early failures from Send and cancelled requests also land. Callbacks
 * run from that queue at the end of Poll. The libcurl functions are reached through Curl(), which
 * may return null.
 */
#include "platform/engine/http/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

#include "platform/core/AppConfig.h"
#include "platform/core/LateLibrary.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {

// The transfer library, opened at the first request or address check, or ahead of it on a thread
// (OpenLibraryAhead): loaded with the program, it and the two dozen libraries it pulls in held up
// the start of every run, the tools' and tests' included. Null (logged once) when it does not load.
struct CurlApi {
    // Taking the types from libcurl's own declarations keeps each pointer in step with the header.
    // A member added here also needs a slot in the list inside Curl(), or that list will not fill
    // it.
    decltype(&::curl_global_init) GlobalInit;
    decltype(&::curl_multi_init) MultiInit;
    decltype(&::curl_multi_cleanup) MultiCleanup;
    decltype(&::curl_multi_add_handle) MultiAddHandle;
    decltype(&::curl_multi_remove_handle) MultiRemoveHandle;
    decltype(&::curl_multi_perform) MultiPerform;
    decltype(&::curl_multi_info_read) MultiInfoRead;
    decltype(&::curl_easy_init) EasyInit;
    decltype(&::curl_easy_cleanup) EasyCleanup;
    decltype(&::curl_easy_setopt) EasySetopt;
    decltype(&::curl_easy_getinfo) EasyGetinfo;
    decltype(&::curl_easy_strerror) EasyStrerror;
    decltype(&::curl_slist_append) SlistAppend;
    decltype(&::curl_slist_free_all) SlistFreeAll;
    decltype(&::curl_free) Free;
    decltype(&::curl_url_set) UrlSet;
    decltype(&::curl_url_get) UrlGet;
    decltype(&::curl_url_cleanup) UrlCleanup;
    decltype(&::curl_url) Url;
};

// The table is built once by the function-local static, so threads that arrive together wait for
// the first one. A failed load is kept as well: later calls return null without trying again.
const CurlApi* Curl() {
    static const std::optional<CurlApi> api = [] {
        std::optional<CurlApi> loaded = LateLibrary::Load<CurlApi>("HTTP transfer", {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}, [](CurlApi& a) {
            return std::vector<LateLibrary::Slot>{
                {LateLibrary::SlotOf(a.GlobalInit), "curl_global_init"},
                {LateLibrary::SlotOf(a.MultiInit), "curl_multi_init"},
                {LateLibrary::SlotOf(a.MultiCleanup), "curl_multi_cleanup"},
                {LateLibrary::SlotOf(a.MultiAddHandle), "curl_multi_add_handle"},
                {LateLibrary::SlotOf(a.MultiRemoveHandle), "curl_multi_remove_handle"},
                {LateLibrary::SlotOf(a.MultiPerform), "curl_multi_perform"},
                {LateLibrary::SlotOf(a.MultiInfoRead), "curl_multi_info_read"},
                {LateLibrary::SlotOf(a.EasyInit), "curl_easy_init"},
                {LateLibrary::SlotOf(a.EasyCleanup), "curl_easy_cleanup"},
                {LateLibrary::SlotOf(a.EasySetopt), "curl_easy_setopt"},
                {LateLibrary::SlotOf(a.EasyGetinfo), "curl_easy_getinfo"},
                {LateLibrary::SlotOf(a.EasyStrerror), "curl_easy_strerror"},
                {LateLibrary::SlotOf(a.SlistAppend), "curl_slist_append"},
                {LateLibrary::SlotOf(a.SlistFreeAll), "curl_slist_free_all"},
                {LateLibrary::SlotOf(a.Free), "curl_free"},
                {LateLibrary::SlotOf(a.UrlSet), "curl_url_set"},
                {LateLibrary::SlotOf(a.UrlGet), "curl_url_get"},
                {LateLibrary::SlotOf(a.UrlCleanup), "curl_url_cleanup"},
                {LateLibrary::SlotOf(a.Url), "curl_url"}};
        });
        // Here, so that it runs once and before any other call, whichever thread opens the library.
        if (loaded) loaded->GlobalInit(CURL_GLOBAL_DEFAULT);
        return loaded;
    }();
    return api ? &*api : nullptr;
}

// The thread of OpenLibraryAhead (joined by FinishLibraryAhead, or at the latest at exit).
struct AheadThread {
    std::thread Thread;
    // Destroying a std::thread that is still joinable ends the process, so the join has to happen
    // here when nobody did it earlier.
    ~AheadThread() {
        if (Thread.joinable()) Thread.join();
    }
};

// 1 MiB, counted over the header lines of a whole transfer, redirects and interim replies
// included, because HeaderBytes is not reset between replies.
constexpr size_t MaxHeaderBytes = 1024u * 1024u;

// Compares without regard to case, byte by byte. The bytes go through unsigned char because
// tolower is undefined for negative values, which a plain char can hold.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool StartsWithHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

// "HTTP/1.1 302 Found": a status that the transport follows.
bool IsRedirectStatus(std::string_view statusLine) {
    // In "HTTP/1.1 302 Found" the first space is at index 8, so the code is the three characters
    // from index 9, "302". A line that ends at the space gives an empty code and so no redirect.
    const size_t space = statusLine.find(' ');
    if (space == std::string_view::npos) return false;
    const std::string_view code = statusLine.substr(space + 1, 3);
    // Other 3xx codes, such as 304, are left out: a Location header beside them is stored like an
    // ordinary header and not judged.
    return code == "301" || code == "302" || code == "303" || code == "307" || code == "308";
}

// A Location header's address, relative ones resolved against the address that gave it; empty when
// it does not parse.
std::string ResolveUrl(const std::string& base, const std::string& location) {
    if (Curl() == nullptr) return {};
    CURLU* url = Curl()->Url();
    if (url == nullptr) return {};
    std::string resolved;
    char* text = nullptr;
    // Setting a URL on a handle that already holds one resolves the second against the first: with
    // a base path of /x/y, the location "z" becomes /x/z. The base must therefore be set before
    // the location.
    if (Curl()->UrlSet(url, CURLUPART_URL, base.c_str(), 0) == CURLUE_OK &&
        Curl()->UrlSet(url, CURLUPART_URL, location.c_str(), 0) == CURLUE_OK && Curl()->UrlGet(url, CURLUPART_URL, &text, 0) == CURLUE_OK) {
        resolved = text;
    }
    // The text belongs to libcurl and must be released with its own free function. It is still
    // null when a step above failed, which curl_free accepts.
    Curl()->Free(text);
    Curl()->UrlCleanup(url);
    return resolved;
}

}  // namespace

std::string ToText(HttpResult result) {
    switch (result) {
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "Unknown";
}

// Accepts numeric addresses only: a host name such as "localhost" parses as neither family and
// gives false, and no lookup is made. Brackets are stripped first because inet_pton does not take
// them.
bool IsLoopbackAddress(std::string_view address) {
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']') address = address.substr(1, address.size() - 2);
    const std::string text(address);
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

bool IsSecureOrLocalUrl(std::string_view url) {
    // Judged on the address as the transport itself parses it, so that no spelling (user
    // information before the host, odd number forms) reads differently here and there.
    if (url.empty() || url.size() > 8192) return false;
    for (unsigned char c : url) {
        // Refuses spaces, control characters and DEL. That includes a zero byte, at which c_str()
        // below would cut the text, so that only part of the address would be judged.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    if (Curl() == nullptr) return false;
    CURLU* parsed = Curl()->Url();
    if (parsed == nullptr) return false;
    const std::string text(url);
    bool allowed = false;
    // With no flags given, libcurl does not guess a missing scheme, so an address without one
    // fails to parse and is refused.
    if (Curl()->UrlSet(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
        // Copies one part out of the parsed address and frees libcurl's string. A part that is
        // absent gives nullopt, which is how the credentials test below tells absent from present.
        auto part = [&](CURLUPart which) -> std::optional<std::string> {
            char* value = nullptr;
            if (Curl()->UrlGet(parsed, which, &value, 0) != CURLUE_OK || value == nullptr) return std::nullopt;
            std::string result(value);
            Curl()->Free(value);
            return result;
        };
        const std::optional<std::string> scheme = part(CURLUPART_SCHEME);
        const std::optional<std::string> host = part(CURLUPART_HOST);
        const bool credentials = part(CURLUPART_USER) || part(CURLUPART_PASSWORD) || part(CURLUPART_OPTIONS);
        if (scheme && host && !host->empty() && !credentials) {
            // Any other scheme leaves allowed false. For plain http the host must be a numeric
            // loopback address, as IsLoopbackAddress knows no names.
            if (*scheme == "https") allowed = true;
            else if (*scheme == "http") allowed = IsLoopbackAddress(*host);
        }
    }
    Curl()->UrlCleanup(parsed);
    return allowed;
}

// Headers keep their order of arrival and may repeat; the first match wins, and later ones can
// only be found by walking Headers.
std::optional<std::string> HttpResponse::GetHeader(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (SameText(key, name)) return value;
    }
    return std::nullopt;
}

// The state of one running request. libcurl holds raw pointers to this object, its error buffer
// and its body, so it must neither move nor die before Easy is cleaned up; m_Transfers holds it by
// unique_ptr, so growth of the vector moves just the pointers. The destructor closes the file but
// does not release Easy or HeaderList: whoever ends the transfer does that first.
struct HttpClient::Transfer {
    uint64_t Id = 0;
    CURL* Easy = nullptr;
    curl_slist* HeaderList = nullptr;
    std::string Url;
    std::string RequestBody;
    HttpResponse Response;
    std::string StatusLine;
    size_t HeaderBytes = 0;
    bool TooLarge = false;
    bool WriteFailed = false;
    std::FILE* File = nullptr;
    uint64_t FileBytes = 0;
    uint64_t FileMaxBytes = 0;
    std::function<void(uint64_t)> OnProgress;
    int StallMs = 0;
    // Starts at creation, so a download that never gets a first byte also runs into the stall
    // limit.
    std::chrono::steady_clock::time_point LastData = std::chrono::steady_clock::now();
    Callback Done;
    bool Secure = false;      // began on https: it never goes on in the clear
    // Doubles as a flag: Poll reports a refusal when this is not empty.
    std::string RefusedUrl;   // the address a redirect was refused at

    ~Transfer() {
        if (File) std::fclose(File);
    }
    // Closes the body file; false when its last bytes could not be written.
    bool CloseFile() {
        if (!File) return true;
        const bool ok = std::fclose(File) == 0;
        File = nullptr;
        return ok;
    }
    // libcurl writes its message here during the transfer. It starts zeroed, so an empty first
    // character means there is no message and Poll uses the general text for the code instead.
    char ErrorText[CURL_ERROR_SIZE] = {};

    // libcurl hands over the body in pieces and takes any return value other than n as an order to
    // abort. The flag set before such a return tells Poll why, since the result code alone only
    // says that a write failed.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        long status = 0;
        // Only a 2xx body is the file; an error page stays in Body for the caller.
        if (t->File) Curl()->EasyGetinfo(t->Easy, CURLINFO_RESPONSE_CODE, &status);
        if (t->File && status >= 200 && status < 300) {
            // The bound is checked before writing, so the file never exceeds it: with a limit of
            // 100 and 90 bytes written, a piece of 20 is dropped whole and FileBytes stays 90. A
            // limit of 0 switches the check off.
            if (t->FileMaxBytes > 0 && t->FileBytes + n > t->FileMaxBytes) {
                t->TooLarge = true;
                return 0;
            }
            if (std::fwrite(data, 1, n, t->File) != n) {
                t->WriteFailed = true;
                return 0;
            }
            t->FileBytes += n;
            t->LastData = std::chrono::steady_clock::now();
            // This runs inside MultiPerform, while the multi handle is in use, which is why the
            // handler must not send or cancel.
            if (t->OnProgress) t->OnProgress(t->FileBytes);
            return n;
        }
        // A body of exactly 16777216 bytes still passes; one more byte aborts. Error pages of a
        // file download are held to this bound too.
        if (t->Response.Body.size() + n > MaxReplyBytes) {
            t->TooLarge = true;
            return 0;  // aborts the transfer
        }
        t->Response.Body.append(data, n);
        return n;
    }

    // Before every request, the first and each redirect's: the address must pass the same rule as
    // the first one, an https request stays https, and plain http must have reached a loopback
    // address.
    static int OnPrerequest(void* self, char* primaryIp, char*, int, int) {
        auto* t = static_cast<Transfer*>(self);
        char* current = nullptr;
        Curl()->EasyGetinfo(t->Easy, CURLINFO_EFFECTIVE_URL, &current);
        const std::string url = current ? current : "";
        const bool secure = StartsWithHttps(url);
        // Plain http needs more than an acceptable address: the request must not have begun on
        // https, and the peer actually connected to must be loopback. A missing peer address
        // counts as a refusal.
        if (IsSecureOrLocalUrl(url) && (secure || (!t->Secure && primaryIp && IsLoopbackAddress(primaryIp)))) return CURL_PREREQFUNC_OK;
        // The placeholder keeps RefusedUrl from staying empty, which Poll would read as no
        // refusal.
        t->RefusedUrl = url.empty() ? std::string("(none)") : url;
        return CURL_PREREQFUNC_ABORT;
    }

    // Gets one header line at a time, line end included and without a terminating zero, hence the
    // view with an explicit length. As with the body, returning anything but n aborts.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        t->HeaderBytes += n;
        if (t->HeaderBytes > MaxHeaderBytes) {
            t->TooLarge = true;
            return 0;
        }
        std::string_view line(data, n);
        if (line.size() >= 5 && line.substr(0, 5) == "HTTP/") {
            // A new reply (after a redirect or an interim 100): only the last one counts.
            t->Response.Headers.clear();
            t->StatusLine = Trim(line);
            return n;
        }
        // Splits at the first colon, so a value may hold more of them: "Date: Mon 10:20" gives
        // "Date" and "Mon 10:20". The blank line that closes the headers has no colon and is
        // passed over.
        size_t colon = line.find(':');
        if (colon != std::string_view::npos && colon > 0) {
            t->Response.Headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
            // A redirect is judged before it is followed, so a refused address is never contacted.
            if (SameText(t->Response.Headers.back().first, "Location") && IsRedirectStatus(t->StatusLine)) {
                char* current = nullptr;
                Curl()->EasyGetinfo(t->Easy, CURLINFO_EFFECTIVE_URL, &current);
                const std::string target = ResolveUrl(current ? current : "", t->Response.Headers.back().second);
                // An address that did not resolve is empty here, which IsSecureOrLocalUrl refuses.
                // The raw header text is then reported in its place.
                if (!IsSecureOrLocalUrl(target) || (t->Secure && !StartsWithHttps(target))) {
                    t->RefusedUrl = target.empty() ? t->Response.Headers.back().second : target;
                    return 0;  // aborts the transfer
                }
            }
        }
        return n;
    }
};

// The first call builds the client, whose constructor opens the transfer library; if the thread of
// OpenLibraryAhead is in the middle of that, the call waits for it.
HttpClient& HttpClient::Instance() {
    // Never destroyed, so that no exit-time teardown order can reach a dead client or frame loop.
    static HttpClient* client = new HttpClient();
    return *client;
}

AheadThread& Ahead() {
    static AheadThread ahead;
    return ahead;
}

void HttpClient::OpenLibraryAhead() {
    // The test matters because assigning over a joinable std::thread ends the process. A thread
    // that has finished but was not joined still counts as joinable, so repeated calls start
    // nothing new.
    if (!Ahead().Thread.joinable()) Ahead().Thread = std::thread([] { (void)Curl(); });
}

void HttpClient::FinishLibraryAhead() {
    if (Ahead().Thread.joinable()) Ahead().Thread.join();
}

// m_Hook is given Poll as its update action. When no multi handle comes about, m_Multi stays null,
// and Send tests for that before it touches libcurl.
HttpClient::HttpClient() : m_Hook(LoopHook::Kind::Update, [this] { Poll(); }) {
    if (Curl() == nullptr) return;  // every request then fails, saying why
    m_Multi = Curl()->MultiInit();
}

// Requests still running or waiting in m_Ready are dropped without their callbacks. Each handle
// leaves the multi handle before it is cleaned up, the Transfers outlive their handles, and the
// multi handle goes last.
HttpClient::~HttpClient() {
    if (m_Multi == nullptr) return;
    for (auto& t : m_Transfers) {
        Curl()->MultiRemoveHandle(static_cast<CURLM*>(m_Multi), t->Easy);
        Curl()->EasyCleanup(t->Easy);
        Curl()->SlistFreeAll(t->HeaderList);
    }
    m_Transfers.clear();
    Curl()->MultiCleanup(static_cast<CURLM*>(m_Multi));
}

namespace {

// Time-outs stay between a tenth of a second and an hour: a tiny value would round to "none" and a
// huge one would overflow the milliseconds.
constexpr int MinTimeoutMs = 100;
constexpr int MaxTimeoutMs = 3600 * 1000;

int ClampTimeoutMs(double ms, std::string_view what) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // up at the minimum. With both bounds checked, the cast at the end cannot overflow: 50 becomes
    // 100, 250.7 becomes 250.
    if (!(ms >= MinTimeoutMs)) {
        Log::Warning("The HTTP {0} time-out is below {1} ms; {1} ms is used.", what, MinTimeoutMs);
        return MinTimeoutMs;
    }
    if (ms > MaxTimeoutMs) {
        Log::Warning("The HTTP {0} time-out is above {1} ms; {1} ms is used.", what, MaxTimeoutMs);
        return MaxTimeoutMs;
    }
    return static_cast<int>(ms);
}

// Reads seconds and returns milliseconds: 2.5 gives 2500, and 0.05 gives 50, which is raised to
// 100 with a warning. Zero, a negative value or NaN silently selects the default.
int TimeoutSetting(std::string_view key, double defaultSeconds, std::string_view what) {
    const double s = AppConfig::Instance().GetDouble(key, defaultSeconds);
    if (!(s > 0.0)) return static_cast<int>(defaultSeconds * 1000.0);
    return ClampTimeoutMs(s * 1000.0, what);
}

}  // namespace

// The values for 0 repeat the defaults that DefaultConnectTimeoutMs and DefaultTimeoutMs pass in
// seconds (10.0 and 30.0), so they have to change together. Requests already started keep their
// time-outs.
void HttpClient::SetDefaultTimeouts(int connectMs, int totalMs) {
    m_ConnectTimeoutMs = connectMs < 0 ? -1 : connectMs > 0 ? ClampTimeoutMs(connectMs, "connect") : 10000;
    m_TimeoutMs = totalMs < 0 ? -1 : totalMs > 0 ? ClampTimeoutMs(totalMs, "request") : 30000;
}

// The setting is read once and kept, so a later change to it is not seen until SetDefaultTimeouts
// is given a negative value.
int HttpClient::DefaultConnectTimeoutMs() {
    if (m_ConnectTimeoutMs < 0) m_ConnectTimeoutMs = TimeoutSetting("Http.ConnectTimeoutSeconds", 10.0, "connect");
    return m_ConnectTimeoutMs;
}

int HttpClient::DefaultTimeoutMs() {
    if (m_TimeoutMs < 0) m_TimeoutMs = TimeoutSetting("Http.TimeoutSeconds", 30.0, "request");
    return m_TimeoutMs;
}

// Nothing is reported from inside this call: a request that fails a check still gets an id, and
// its error is queued for Poll. Such an id can no longer be cancelled, as Cancel looks only among
// running transfers.
uint64_t HttpClient::Send(HttpRequest request, Callback done) {
    m_Hook.Ensure();
    const uint64_t id = m_NextId++;
    // Moves done into the queue, so it may run once per call. After done has gone into the
    // Transfer, a failing path must move it back before calling this, or the caller would get no
    // answer.
    auto fail = [&](std::string error) {
        HttpResponse response;
        response.Error = std::move(error);
        m_Ready.emplace_back(std::move(done), std::move(response));
        return id;
    };
    if (m_Multi == nullptr) return fail("The HTTP transfer library does not load");
    for (const auto& [name, value] : request.Headers) {
        // A line break in a name or value would add header lines of its own, and a colon in the
        // name would shift where the value starts. An empty value is allowed.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            return fail("Invalid request header");
        }
    }
    if (!IsSecureOrLocalUrl(request.Url)) {
        return fail("The address is refused: https, or plain http to a loopback address, without user information");
    }
    std::string method = request.Method;
    // Method names are accepted in any case, so "get" is sent as "GET".
    std::transform(method.begin(), method.end(), method.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (method != "GET" && method != "POST" && method != "PUT" && method != "DELETE" && method != "HEAD") {
        return fail("Unsupported request method");
    }
    CURL* easy = Curl()->EasyInit();
    if (!easy) return fail("Can not create the request");

    auto t = std::make_unique<Transfer>();
    t->Id = id;
    t->Easy = easy;
    t->Url = std::move(request.Url);
    t->RequestBody = std::move(request.Body);
    t->Done = std::move(done);
    if (!request.BodyFile.empty()) {
        // An existing file is emptied here, before anything is sent. Nothing below deletes the
        // file after a failure, so an empty or partial one can remain and the caller must check
        // the result before using it.
        t->File = std::fopen(request.BodyFile.c_str(), "wb");
        if (!t->File) {
            Curl()->EasyCleanup(easy);
            done = std::move(t->Done);
            return fail("Can not create the file " + request.BodyFile);
        }
        // The buffer of 1 MiB must be set before the first write. Because of it a full disk may
        // show only when the file is closed, which is why Poll checks CloseFile.
        std::setvbuf(t->File, nullptr, _IOFBF, 1 << 20);
        t->FileMaxBytes = request.BodyFileMaxBytes;
        t->OnProgress = std::move(request.OnProgress);
    }

    // Every option must take: a request sent without one of them (no time-out, no certificate
    // check) is not the request that was asked for.
    CURLcode setup = CURLE_OK;
    // Keeps the first error and skips the options after it. curl_easy_setopt is variadic and
    // converts nothing, so each value must already have the expected type: long (hence the L
    // suffixes), curl_off_t or a pointer.
    auto option = [&](CURLoption name, auto value) {
        if (setup == CURLE_OK) setup = Curl()->EasySetopt(easy, name, value);
    };
    const bool secure = StartsWithHttps(t->Url);
    t->Secure = secure;
    // Zero and negative values both select the client's default.
    const long connectMs = request.ConnectTimeoutMs > 0 ? ClampTimeoutMs(request.ConnectTimeoutMs, "connect") : DefaultConnectTimeoutMs();
    const long totalMs = request.TimeoutMs > 0 ? ClampTimeoutMs(request.TimeoutMs, "request") : DefaultTimeoutMs();
    option(CURLOPT_URL, t->Url.c_str());
    option(CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure request never continues in the clear.
    option(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    option(CURLOPT_FOLLOWLOCATION, 1L);
    // A ninth redirect ends the transfer with an error, which Poll reports as a ConnectionError.
    option(CURLOPT_MAXREDIRS, 8L);
    option(CURLOPT_SSL_VERIFYPEER, 1L);
    option(CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, since those would act on the whole
    // process and its other threads.
    option(CURLOPT_NOSIGNAL, 1L);
    option(CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    option(CURLOPT_TIMEOUT_MS, totalMs);
    option(CURLOPT_ERRORBUFFER, t->ErrorText);
    option(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    option(CURLOPT_WRITEDATA, t.get());
    option(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    option(CURLOPT_HEADERDATA, t.get());
    option(CURLOPT_PRIVATE, t.get());
    option(CURLOPT_PREREQFUNCTION, &Transfer::OnPrerequest);
    option(CURLOPT_PREREQDATA, t.get());
    if (t->File) {
        // Larger reads: a download takes a few frames' polls, not one per 16 KiB.
        option(CURLOPT_BUFFERSIZE, 512L * 1024L);
    }
    // A stall is measured here, from the last byte received (the transport's own low-speed check
    // averages over several seconds).
    t->StallMs = std::max(0, request.StallTimeoutMs);

    // POST and PUT send a body even when it is empty, with an explicit length of 0. An empty
    // DELETE goes out without one.
    const bool hasBody = method == "POST" || method == "PUT" || (method == "DELETE" && !t->RequestBody.empty());
    if (method == "POST") option(CURLOPT_POST, 1L);
    // POSTFIELDS below makes libcurl issue a POST, so for PUT, and for DELETE with a body, this
    // replaces the verb on the request line.
    if (method == "PUT" || method == "DELETE") option(CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method == "HEAD") option(CURLOPT_NOBODY, 1L);
    if (hasBody) {
        // Without a size libcurl would measure the body up to its first zero byte: five bytes with
        // a zero in third place would go out as two. The data itself is not copied, so RequestBody
        // must stay unchanged until the handle is cleaned up.
        option(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->RequestBody.size()));
        option(CURLOPT_POSTFIELDS, t->RequestBody.data());
    }
    bool hasExpect = false;
    for (const auto& [name, value] : request.Headers) {
        hasExpect = hasExpect || SameText(name, "Expect");
        // libcurl sends "Name;" as a header with an empty value, whereas "Name:" with nothing
        // after it would remove the header.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->HeaderList = Curl()->SlistAppend(t->HeaderList, line.c_str());
    }
    // No "100-continue" round trip before a body: the replies are small and servers vary.
    if (hasBody && !hasExpect) t->HeaderList = Curl()->SlistAppend(t->HeaderList, "Expect:");
    if (t->HeaderList) option(CURLOPT_HTTPHEADER, t->HeaderList);

    // The handle has not joined the multi handle yet, so it is only cleaned up. An output file
    // that was opened is closed by the Transfer's destructor on return.
    if (setup != CURLE_OK) {
        Curl()->EasyCleanup(easy);
        Curl()->SlistFreeAll(t->HeaderList);
        done = std::move(t->Done);
        return fail(std::string("Can not set up the request: ") + Curl()->EasyStrerror(setup));
    }
    if (Curl()->MultiAddHandle(static_cast<CURLM*>(m_Multi), easy) != CURLM_OK) {
        Curl()->EasyCleanup(easy);
        Curl()->SlistFreeAll(t->HeaderList);
        Callback cb = std::move(t->Done);
        done = std::move(cb);
        return fail("Can not start the request");
    }
    m_Transfers.push_back(std::move(t));
    return id;
}

// A failed request also completes the task with an ordinary response, so the awaiting code has to
// check its Result.
Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    TaskCompletionSource<HttpResponse> source;
    Send(std::move(request), [source](const HttpResponse& response) mutable { source.TrySetResult(response); });
    return source.GetTask();
}

uint64_t HttpClient::Get(std::string url, Callback done) {
    HttpRequest request;
    request.Url = std::move(url);
    return Send(std::move(request), std::move(done));
}

uint64_t HttpClient::Post(std::string url, std::string headerName, std::string headerValue, std::string body,
                          Callback done) {
    HttpRequest request;
    request.Method = "POST";
    request.Url = std::move(url);
    // An empty name means that no header is wanted; passed on to Send it would fail the request.
    if (!headerName.empty()) request.Headers.emplace_back(std::move(headerName), std::move(headerValue));
    request.Body = std::move(body);
    return Send(std::move(request), std::move(done));
}

Task<HttpResponse> HttpClient::GetAsync(std::string url) {
    HttpRequest request;
    request.Url = std::move(url);
    return SendAsync(std::move(request));
}

Task<HttpResponse> HttpClient::PostAsync(std::string url, std::string headerName, std::string headerValue,
                                         std::string body) {
    HttpRequest request;
    request.Method = "POST";
    request.Url = std::move(url);
    if (!headerName.empty()) request.Headers.emplace_back(std::move(headerName), std::move(headerValue));
    request.Body = std::move(body);
    return SendAsync(std::move(request));
}

// While Poll runs callbacks, the batch being delivered has already left m_Ready, so a callback
// does not count itself.
size_t HttpClient::PendingCount() const { return m_Transfers.size() + m_Ready.size(); }

// An id that is unknown, finished or already queued is ignored, and a queued request still
// delivers its original result. What was received so far is not passed on.
void HttpClient::Cancel(uint64_t id) {
    auto it = std::find_if(m_Transfers.begin(), m_Transfers.end(), [id](const auto& t) { return t->Id == id; });
    if (it == m_Transfers.end()) return;
    Transfer& t = **it;
    Curl()->MultiRemoveHandle(static_cast<CURLM*>(m_Multi), t.Easy);
    Curl()->EasyCleanup(t.Easy);
    Curl()->SlistFreeAll(t.HeaderList);
    HttpResponse response;
    response.Error = "Request aborted";
    // The callback is moved out before the erase, which destroys the Transfer that t refers to and
    // closes its file.
    m_Ready.emplace_back(std::move(t.Done), std::move(response));
    m_Transfers.erase(it);
}

// Only queues the result. The caller must have released the libcurl handle and header list
// already, and must erase the Transfer afterwards.
void HttpClient::Finish(Transfer& t, HttpResponse response) {
    m_Ready.emplace_back(std::move(t.Done), std::move(response));
}

// Works in three steps: let libcurl move data, turn finished and stalled transfers into queued
// responses, then run the queued callbacks. The last step also runs with no transfer active, since
// failures from Send and Cancel wait there.
void HttpClient::Poll() {
    if (!m_Transfers.empty()) {
        CURLM* multi = static_cast<CURLM*>(m_Multi);
        int running = 0;
        // Does whatever can be done without waiting. OnPrerequest, OnHeader and OnBody run inside
        // this call, on this thread.
        Curl()->MultiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = Curl()->MultiInfoRead(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The handle and result are copied out first, because the message is no longer valid
            // once its handle is removed from the multi handle.
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            auto it = std::find_if(m_Transfers.begin(), m_Transfers.end(), [easy](const auto& t) { return t->Easy == easy; });
            if (it == m_Transfers.end()) continue;
            Transfer& t = **it;
            HttpResponse response = std::move(t.Response);
            response.BodyFileBytes = t.FileBytes;
            // Closed before the outcome is judged, so that a failure to write the last buffered
            // bytes turns an otherwise good download into an error.
            const bool closed = t.CloseFile();
            if (code == CURLE_OPERATION_TIMEDOUT) response.TimedOut = true;
            if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY) {
                response.CouldNotConnect = true;
            }
            // The order of these tests matters: a stop made by one of our own callbacks also
            // reaches libcurl's result code, so the flags that name the real cause must be looked
            // at before the code.
            if (t.WriteFailed || !closed) {
                response.Result = HttpResult::ConnectionError;
                response.Error = "Can not write the downloaded file";
            } else if (t.TooLarge) {
                response.TooLarge = true;
                response.Result = HttpResult::ConnectionError;
                response.Error = "The reply is too large";
                response.Body.clear();
            } else if (!t.RefusedUrl.empty()) {
                response.Result = HttpResult::ConnectionError;
                response.Error = "The redirect to '" + t.RefusedUrl + "' is refused: https, or plain http to a loopback address";
            } else if (code != CURLE_OK) {
                response.Result = HttpResult::ConnectionError;
                response.Error = t.ErrorText[0] ? std::string(t.ErrorText) : std::string(Curl()->EasyStrerror(code));
            } else {
                long status = 0;
                Curl()->EasyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
                response.StatusCode = status;
                if (status >= 200 && status < 300) {
                    response.Result = HttpResult::Success;
                    response.Error.clear();
                } else {
                    response.Result = HttpResult::ProtocolError;
                    // Gives the server's line, such as "HTTP/1.1 404 Not Found", or "HTTP 404"
                    // when none was recorded.
                    response.Error = t.StatusLine.empty() ? Format("HTTP {0}", status) : t.StatusLine;
                }
            }
            Curl()->MultiRemoveHandle(multi, easy);
            Curl()->EasyCleanup(easy);
            Curl()->SlistFreeAll(t.HeaderList);
            Finish(t, std::move(response));
            m_Transfers.erase(it);
        }
        // Taken after the transfers advanced and the finished ones left the list, so data that
        // arrived in this poll counts and a completed download is not called stalled.
        const auto now = std::chrono::steady_clock::now();
        for (auto it = m_Transfers.begin(); it != m_Transfers.end();) {
            Transfer& t = **it;
            // With a limit of 5000 ms, a download last fed 4900 ms ago goes on, and one at 5000 ms
            // is ended.
            if (t.StallMs <= 0 || now - t.LastData < std::chrono::milliseconds(t.StallMs)) {
                ++it;
                continue;
            }
            Curl()->MultiRemoveHandle(multi, t.Easy);
            Curl()->EasyCleanup(t.Easy);
            Curl()->SlistFreeAll(t.HeaderList);
            HttpResponse response = std::move(t.Response);
            response.BodyFileBytes = t.FileBytes;
            t.CloseFile();
            response.Result = HttpResult::ConnectionError;
            response.TimedOut = true;
            response.Error = Format("No data received for {0} ms", t.StallMs);
            Finish(t, std::move(response));
            it = m_Transfers.erase(it);
        }
    }
    // Callbacks may start new requests: they are advanced from the next poll on.
    std::vector<std::pair<Callback, HttpResponse>> ready;
    // The batch is swapped into a local list because callbacks may call Send or Cancel, which
    // append to m_Ready and would otherwise invalidate the loop's iterators.
    ready.swap(m_Ready);
    for (auto& [callback, response] : ready) {
        if (!callback) continue;
        // An exception from one callback is logged here, so that the remaining responses of the
        // batch are still delivered.
        try {
            callback(response);
        } catch (const std::exception& e) {
            Log::Error("An HTTP completion failed: {0}", e.what());
        }
    }
}

}  // namespace Platform
