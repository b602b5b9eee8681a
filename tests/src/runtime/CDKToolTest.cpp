/*
 * Checks the gift-code client in two stages. The plain tests cover signing, the request body and
 * the address rule without any network. The fixture then sends requests to a local HTTP server
 * whose handler picks its reply by gift code and keeps the last body and content type for the
 * tests to inspect. Ask turns the asynchronous request into a blocking call by running frames
 * until the pair arrives.
 */
#include "src/runtime/CDKTool.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/http/Http.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using GameLogic::CDKTool;
using Reply = std::pair<bool, nlohmann::json>;

// The second check relies on the signed parts being joined without a separator: 4102444800 +
// "ABCDE" and 410244480 + "0ABCDE" give the same text. A time cut to 32 bits would break the
// match.
TEST(CDKToolTest, SignCoversTimestampNonceAndClientIdOnly) {
    EXPECT_EQ(CDKTool::GetSign(1700000000, "ABCDE", "abcdefghijklmnopqr"), "b3671c349f420335960650dcf0f60e0b8e0e39cd");
    // 64-bit times past 2038 are signed with their full decimal text.
    EXPECT_EQ(CDKTool::GetSign(4102444800LL, "ABCDE", "x"), CDKTool::GetSign(410244480, "0ABCDE", "x"));
    const std::string nonce = CDKTool::GetRandomString();
    ASSERT_EQ(nonce.size(), 5u);
    for (char c : nonce) EXPECT_NE(std::string(CDKTool::Chars).find(c), std::string::npos) << c;
}

// The body is compared as text, so field order and spacing count too. An empty character id is
// still sent as "", and quotes and backslashes in the code arrive escaped.
TEST(CDKToolTest, BodyIsCompactInTheServicesOrderWithTextsEscaped) {
    const std::string body = CDKTool::BuildBody("a\"b\\c", "", "ABCDE", 1700000000);
    EXPECT_EQ(body, std::string("{\"client_id\":\"kbrw3nvexo7dpafgti\",\"gift_code\":\"a\\\"b\\\\c\",\"character_id\":\"\",") +
                        "\"nonce_str\":\"ABCDE\",\"timestamp\":1700000000,\"sign\":\"" +
                        CDKTool::GetSign(1700000000, "ABCDE", "kbrw3nvexo7dpafgti") + "\"}");
    EXPECT_TRUE(nlohmann::json::parse(body).is_object());
}

// The host must match as a whole: 127.0.0.1.evil.org merely starts with the loopback address and
// is refused. A scheme with no host after it is refused as well.
TEST(CDKToolTest, OnlyHttpsOrLoopbackHttpCarriesRequests) {
    struct Case {
        const char* Url;
        bool Allowed;
    };
    for (const Case& c : {Case{"https://gift.example.org", true}, Case{"http://127.0.0.1:8080", true}, Case{"http://127.0.0.1", true},
                          Case{"http://gift.example.org", false}, Case{"http://127.0.0.1.evil.org", false},
                          Case{"ftp://127.0.0.1", false}, Case{"https://", false}, Case{"", false}}) {
        EXPECT_EQ(CDKTool::IsAllowedAddress(c.Url), c.Allowed) << c.Url;
    }
}

class CDKToolRequestTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Local = new TestSupport::LocalHttpServer();
        Local->Server.Post(CDKTool::ApiPath, [](const httplib::Request& req, httplib::Response& res) {
            LastBody() = req.body;
            LastType() = req.get_header_value("Content-Type");
            // Parsing is told not to throw on malformed text.
            const auto code = nlohmann::json::parse(req.body, nullptr, false).value("gift_code", "");
            if (code == "OLD") res.set_content(R"({"error":100009,"message":"版本过低"})", "application/json");
            else if (code == "BAD") {
                res.status = 400;
                res.set_content(R"({"error":100002,"message":"礼包码无效"})", "application/json");
            } else if (code == "HTML") {
                res.status = 502;
                res.set_content("<html>Bad Gateway</html>", "text/html");
            } else if (code == "CUT") res.set_content(R"({"error":0,"content":"[{)", "application/json");
            else res.set_content(R"({"error":0,"content":"[]"})", "application/json");
        });
        Local->Start();
    }
    static void TearDownTestSuite() {
        delete Local;
        Local = nullptr;
    }
    // The frame loop and the HTTP client are singletons, so each test starts from a reset loop and
    // short timeouts.
    void SetUp() override {
        Platform::FrameLoop::Instance().Reset();
        Platform::HttpClient::Instance().SetDefaultTimeouts(2000, 3000);
    }
    void TearDown() override {
        Platform::FrameLoop::Instance().Reset();
        Platform::AppConfig::Instance().Reset();
    }
    static void UseHost(const std::string& host) {
        Platform::AppConfig::Instance().LoadText(R"({"GiftCode":{"Host":")" + host + R"("}})");
    }
    // The coroutine refers to result and code by reference, so Ask has to stay in its wait until
    // the reply is stored. If none comes, the expectation fails and the result is empty.
    static std::optional<Reply> Ask(const std::string& code) {
        std::optional<Reply> result;
        auto run = [&]() -> Platform::Task<> { result = co_await CDKTool::StartRequest(code); };
        Platform::Forget(run(), "CDKToolRequestTest");
        EXPECT_TRUE(TestSupport::RunFramesUntil([&] { return result.has_value(); }));
        return result;
    }
    static std::string& LastBody() {
        static std::string body;
        return body;
    }
    static std::string& LastType() {
        static std::string type;
        return type;
    }
    static inline TestSupport::LocalHttpServer* Local = nullptr;
};

// The flag tells whether a usable reply came, not whether the code was accepted: OLD is a success
// carrying error 100009. BAD fails through status 400 but keeps its JSON. HTML and CUT become an
// empty object, CUT even though its status is 200.
TEST_F(CDKToolRequestTest, RepliesComeBackAsPairsWhateverTheServiceSends) {
    UseHost(Local->Url(""));
    struct Case {
        const char* Code;
        bool Success;
        nlohmann::json Reply;
    };
    for (const Case& c : {Case{"EMBH100V", true, nlohmann::json{{"error", 0}, {"content", "[]"}}},
                          Case{"OLD", true, nlohmann::json{{"error", 100009}, {"message", "版本过低"}}},
                          Case{"BAD", false, nlohmann::json{{"error", 100002}, {"message", "礼包码无效"}}},
                          Case{"HTML", false, nlohmann::json::object()}, Case{"CUT", false, nlohmann::json::object()}}) {
        auto reply = Ask(c.Code);
        ASSERT_TRUE(reply) << c.Code;
        EXPECT_EQ(reply->first, c.Success) << c.Code;
        EXPECT_EQ(reply->second, c.Reply) << c.Code;
    }
    EXPECT_EQ(LastType(), "application/json");
    const auto sent = nlohmann::json::parse(LastBody());
    // CUT is the last case asked, so its body is the one still held.
    EXPECT_EQ(sent["gift_code"], "CUT");
    EXPECT_EQ(sent["character_id"], "");
    EXPECT_TRUE(sent["timestamp"].is_number_integer());
    // The signature is worked out again from the fields that were sent, which shows that body and
    // signature used the same time and nonce.
    EXPECT_EQ(sent["sign"], CDKTool::GetSign(sent["timestamp"].get<int64_t>(), sent["nonce_str"].get<std::string>(), sent["client_id"].get<std::string>()));
}

TEST_F(CDKToolRequestTest, NoServiceOrAForbiddenHostSendsNothing) {
    // Emptied first, since a body left by an earlier test would look like a request sent here.
    LastBody().clear();
    for (const std::string host : {std::string(), std::string("http://gift.example.org")}) {
        if (host.empty()) Platform::AppConfig::Instance().LoadText("{}");
        else UseHost(host);
        auto reply = Ask("EMBH100V");
        ASSERT_TRUE(reply) << host;
        EXPECT_FALSE(reply->first);
        EXPECT_EQ(reply->second.value("message", ""), CDKTool::ServiceClosedMessage) << host;
    }
    EXPECT_TRUE(LastBody().empty());
}

TEST_F(CDKToolRequestTest, ARefusedConnectionIsAFailedPairNotAnError) {
    TestSupport::LocalHttpServer closed;
    closed.Start();
    const std::string url = closed.Url("");
    // Starting and then stopping a server yields an address on which nothing listens any more, so
    // the connection is refused.
    closed.Stop();
    UseHost(url);
    Platform::LogCapture log;
    auto reply = Ask("EMBH100V");
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->first);
    EXPECT_TRUE(reply->second.is_object());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "no JSON object"));
}

}  // namespace
