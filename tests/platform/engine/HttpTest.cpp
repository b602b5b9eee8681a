#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/http/Http.h"
#include "tests/support/LocalHttpServer.h"

using namespace Platform;

namespace {

using TestSupport::RunFramesUntil;
using TestSupport::WaitUntilRunning;

class HttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Local = new TestSupport::LocalHttpServer();
        httplib::Server* Server = &Local->Server;
        Server->Get("/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Sat, 26 Dec 2026 10:00:00 GMT");
            res.set_header("X-Mixed-Case", "yes");
            res.set_content("hello", "text/plain");
        });
        Server->Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain; charset=utf-8");
        });
        Server->Post("/reject", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content(R"({"error":100006,"message":"过期"})", "application/json");
        });
        Server->Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the server thread waits, not the test
            res.set_content("late", "text/plain");
        });
        Local->Start();
    }
    static void TearDownTestSuite() {
        delete Local;
        Local = nullptr;
    }
    void SetUp() override {
        FrameLoop::Instance().Reset();
        HttpClient::Instance().SetDefaultTimeouts(2000, 3000);
    }
    void TearDown() override { FrameLoop::Instance().Reset(); }

    static std::string Url(const std::string& path) { return Local->Url(path); }

    static TestSupport::LocalHttpServer* Local;
};
TestSupport::LocalHttpServer* HttpTest::Local = nullptr;

TEST_F(HttpTest, GetCompletesOnALaterFrameWithHeadersFoundWithoutRegardToCase) {
    std::optional<HttpResponse> reply;
    HttpClient::Instance().Get(Url("/time"), [&](const HttpResponse& r) { reply = r; });
    EXPECT_FALSE(reply);  // never inside the call
    ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->Succeeded());
    EXPECT_EQ(reply->Error, "");
    EXPECT_EQ(reply->StatusCode, 200);
    EXPECT_EQ(reply->Body, "hello");
    EXPECT_EQ(reply->GetHeader("DATE"), "Sat, 26 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(reply->GetHeader("x-mixed-case"), "yes");
    EXPECT_FALSE(reply->GetHeader("X-Absent"));
}

TEST_F(HttpTest, PostSendsOneHeaderAndTheRawUtf8BodyAndAwaitsAsATask) {
    const std::string body = R"({"client_id":"abc","gift_code":"礼物\"\\"})";
    Task<HttpResponse> task = HttpClient::Instance().PostAsync(Url("/echo"), "Content-Type", "application/json", body);
    ASSERT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }));
    HttpResponse& reply = task.Result();
    EXPECT_TRUE(reply.Succeeded());
    EXPECT_EQ(reply.Body, "application/json|" + body);
}

TEST_F(HttpTest, ErrorStatusKeepsTheBodyAndNamesTheStatus) {
    std::optional<HttpResponse> reply;
    HttpClient::Instance().Post(Url("/reject"), "Content-Type", "application/json", "{}",
                                [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->Result, HttpResult::ProtocolError);
    EXPECT_EQ(reply->StatusCode, 404);
    EXPECT_EQ(reply->Error, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(reply->Body, R"({"error":100006,"message":"过期"})");
}

TEST_F(HttpTest, SlowServerHitsTheTotalTimeOut) {
    std::optional<HttpResponse> reply;
    HttpRequest request;
    request.Url = Url("/slow");
    request.TimeoutMs = 100;
    auto start = std::chrono::steady_clock::now();
    HttpClient::Instance().Send(request, [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }, 2.0));
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(reply->Result, HttpResult::ConnectionError);
    EXPECT_NE(reply->Error.find("timed out"), std::string::npos) << reply->Error;
    EXPECT_LT(took, std::chrono::milliseconds(290));
}

// Out-of-range time-outs would overflow to a negative value or round to 0 (no time-out at all).
TEST_F(HttpTest, TimeOutsOutOfRangeAreClampedWithAWarning) {
    struct Case {
        const char* Config;
        int Connect, Total;
    };
    const Case cases[] = {
        {R"({"Http": {"ConnectTimeoutSeconds": 0.0001, "TimeoutSeconds": 3e6}})", 100, 3600000},
        {R"({"Http": {"ConnectTimeoutSeconds": 1e300, "TimeoutSeconds": 0.05}})", 3600000, 100},
        {R"({"Http": {"ConnectTimeoutSeconds": 4, "TimeoutSeconds": 20}})", 4000, 20000},
    };
    for (const Case& c : cases) {
        AppConfig::Instance().LoadText(c.Config);
        HttpClient::Instance().SetDefaultTimeouts(-1, -1);
        LogCapture log;
        EXPECT_EQ(HttpClient::Instance().DefaultConnectTimeoutMs(), c.Connect) << c.Config;
        EXPECT_EQ(HttpClient::Instance().DefaultTimeoutMs(), c.Total) << c.Config;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Connect == 4000 ? 0u : 2u) << c.Config;
    }
    AppConfig::Instance().Reset();
    HttpClient::Instance().SetDefaultTimeouts(2000000000, 1);
    EXPECT_EQ(HttpClient::Instance().DefaultConnectTimeoutMs(), 3600000);
    EXPECT_EQ(HttpClient::Instance().DefaultTimeoutMs(), 100);
}

// A listening socket that answers anything with bytes that are not HTTP, then hangs up.
struct GarbageServer {
    int Listener = -1;
    int Port = 0;
    std::thread Thread;
    GarbageServer() {
        Listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(Listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(Listener, 4);
        socklen_t len = sizeof addr;
        getsockname(Listener, reinterpret_cast<sockaddr*>(&addr), &len);
        Port = ntohs(addr.sin_port);
        Thread = std::thread([this] {
            int c = accept(Listener, nullptr, nullptr);
            if (c < 0) return;
            char buffer[1024];
            (void)!read(c, buffer, sizeof buffer);
            const char junk[] = "\x01\x02garbage\xff\xfe not a reply\r\n\r\n";
            (void)!write(c, junk, sizeof junk - 1);
            close(c);
        });
    }
    ~GarbageServer() {
        shutdown(Listener, SHUT_RDWR);
        close(Listener);
        Thread.join();
    }
};

TEST_F(HttpTest, FailuresCompleteWithTheirErrorText) {
    GarbageServer garbage;
    int refusedPort;
    {
        // A port that was just free and has no listener now.
        GarbageServer closed;
        refusedPort = closed.Port;
    }
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(garbage.Port) + "/",
        "http://127.0.0.1:" + std::to_string(refusedPort) + "/",
        "https://127.0.0.1:" + std::to_string(Local->Port) + "/time",  // no TLS there: the handshake fails
        "ftp://127.0.0.1/file",
        "not a url at all",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        std::optional<HttpResponse> reply;
        HttpClient::Instance().Get(url, [&](const HttpResponse& r) { reply = r; });
        ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }));
        EXPECT_EQ(reply->Result, HttpResult::ConnectionError);
        EXPECT_FALSE(reply->Error.empty());
        EXPECT_EQ(reply->StatusCode, 0);
    }

    // A header that would smuggle another header in is refused before anything is sent.
    std::optional<HttpResponse> reply;
    HttpRequest injected;
    injected.Url = Url("/time");
    injected.Headers = {{"X-Test", "a\r\nX-Evil: 1"}};
    HttpClient::Instance().Send(injected, [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->Error, "Invalid request header");
}

// A TLS server whose certificate nobody vouches for: made here, signed by itself.
struct SelfSignedServer {
    EVP_PKEY* Key = nullptr;
    X509* Cert = nullptr;
    std::unique_ptr<httplib::SSLServer> Server;
    std::thread Thread;
    int Port = 0;
    SelfSignedServer() {
        Key = EVP_EC_gen("P-256");  // quick to make, unlike RSA
        Cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(Cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(Cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(Cert), 3600);
        X509_set_pubkey(Cert, Key);
        X509_NAME* name = X509_get_subject_name(Cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(Cert, name);
        X509_sign(Cert, Key, EVP_sha256());
        Server = std::make_unique<httplib::SSLServer>(Cert, Key);
        Server->set_keep_alive_max_count(1);
        Server->Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
        Port = Server->bind_to_any_port("127.0.0.1");
        Thread = std::thread([this] { Server->listen_after_bind(); });
        WaitUntilRunning(*Server);
    }
    ~SelfSignedServer() {
        Server->stop();
        Thread.join();
        Server.reset();
        X509_free(Cert);
        EVP_PKEY_free(Key);
    }
};

TEST_F(HttpTest, HttpsRefusesACertificateItCannotVerify) {
    SelfSignedServer tls;
    ASSERT_TRUE(tls.Server->is_valid());
    std::optional<HttpResponse> reply;
    HttpClient::Instance().Get("https://127.0.0.1:" + std::to_string(tls.Port) + "/", [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->Result, HttpResult::ConnectionError);
    EXPECT_NE(reply->Error.find("certificate"), std::string::npos) << reply->Error;
    EXPECT_EQ(reply->Body, "");
}

TEST_F(HttpTest, CancelCompletesWithAbort) {
    std::optional<HttpResponse> reply;
    uint64_t id = HttpClient::Instance().Get(Url("/slow"), [&](const HttpResponse& r) { reply = r; });
    HttpClient::Instance().Cancel(id);
    EXPECT_FALSE(reply);
    ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->Error, "Request aborted");
}

}  // namespace

namespace {

TEST(HttpAddressTest, PlainHttpOnlyToALoopbackHostAsParsedAndNeverWithUserInformation) {
    struct Case {
        const char* Url;
        bool Allowed;
    };
    const Case cases[] = {
        {"https://updates.example.org/v", true},
        {"HTTPS://updates.example.org", true},
        {"http://127.0.0.1:8600/version", true},
        {"http://127.0.0.1", true},
        {"http://127.3.4.5:80/", true},
        {"http://[::1]:8600/", true},
        {"http://127.0.0.1:80@updates.example.org/", false},  // the host is the part after "@"
        {"http://127.0.0.1@updates.example.org/", false},
        {"http://user@127.0.0.1/", false},
        {"https://user:secret@updates.example.org/", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://localhost:8600/", false},
        {"http://updates.example.org/", false},
        {"http://[::ffff:8.8.8.8]/", false},
        {"ftp://127.0.0.1/file", false},
        {"http://127.0.0.1 /", false},
        {"http:///", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSecureOrLocalUrl(c.Url), c.Allowed) << c.Url;
}

// A second server behind a redirect: it must never be asked when the redirect is refused.
TEST_F(HttpTest, ARedirectIsHeldToTheSameRuleAndARefusedTargetIsNeverContacted) {
    TestSupport::LocalHttpServer target;
    std::atomic<int> reached{0};
    target.Server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++reached;
        res.set_content("target", "text/plain");
    });
    target.Start();
    TestSupport::LocalHttpServer redirector;
    std::string location;
    redirector.Server.Get("/go", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(location); });
    redirector.Start();
    const std::string port = std::to_string(target.Port);
    struct Case {
        std::string Location;
        bool Followed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:" + port + "/", true},
        {"http://localhost:" + port + "/", false},
        {"http://127.0.0.1:1@localhost:" + port + "/", false},
        {"http://u:p@127.0.0.1:" + port + "/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Location);
        location = c.Location;
        reached = 0;
        std::optional<HttpResponse> reply;
        HttpClient::Instance().Get(redirector.Url("/go"), [&](const HttpResponse& r) { reply = r; });
        ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }));
        EXPECT_EQ(reply->Succeeded(), c.Followed) << reply->Error;
        EXPECT_EQ(reached, c.Followed ? 1 : 0);
        if (!c.Followed) EXPECT_NE(reply->Error.find("is refused"), std::string::npos) << reply->Error;
    }

    // Asked directly, an address with user information is refused before anything is sent.
    std::optional<HttpResponse> reply;
    HttpClient::Instance().Get("http://127.0.0.1:1@localhost:" + port + "/", [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(RunFramesUntil([&] { return reply.has_value(); }));
    EXPECT_FALSE(reply->Succeeded());
    EXPECT_EQ(reached, 0);
}

}  // namespace
