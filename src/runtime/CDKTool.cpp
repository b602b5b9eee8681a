/*
 * Sends one gift code as a signed JSON POST and turns whatever comes back into a success flag and
 * a JSON object. StartRequest drives the rest: it settles the address first, then gathers
 * timestamp, nonce and account, builds the body, waits for the HTTP client and passes the result
 * to ReadReply. Settings are read anew for each request, so a changed host or time-out applies to
 * the next one.
 */
#include "src/runtime/CDKTool.h"

#include <algorithm>

#include "platform/core/AppConfig.h"
#include "platform/core/Crypto.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/http/Http.h"
#include "platform/framework/Settings.h"

namespace GameLogic {

namespace {
std::string s_Nonce;  // one buffer, filled and read within one step

nlohmann::json Message(std::string_view text) { return nlohmann::json{{"message", text}}; }
}  // namespace

bool CDKTool::IsAllowedAddress(std::string_view url) { return Platform::IsSecureOrLocalUrl(url); }

std::string CDKTool::ApiUrl() {
    std::string host = Platform::AppConfig::Instance().GetString("GiftCode.Host");
    // An unset host is a normal state and stays silent, while a rejected one is logged;
    // StartRequest answers both with the closed message.
    if (host.empty()) return {};
    while (!host.empty() && host.back() == '/') host.pop_back();
    // A '?' or '#' in the host would push ApiPath into the query or fragment, and blanks or line
    // breaks have no place in a URL.
    if (!IsAllowedAddress(host) || host.find_first_of(" \r\n\t?#") != std::string::npos) {
        Platform::Log::Error("GiftCode.Host '{0}' is not an https address (plain http only to a loopback address); no gift-code requests.", host);
        return {};
    }
    return host + ApiPath;
}

std::string CDKTool::ClientId() { return Platform::AppConfig::Instance().GetString("Store.ClientId", DefaultClientId); }

// Returns a copy, so a nonce held by one request is unaffected when another refills the buffer.
std::string CDKTool::GetRandomString() {
    s_Nonce.clear();
    s_Nonce.reserve(5);
    // Chars holds 26 letters and 10 digits, indices 0 to 35; a changed alphabet needs a changed
    // bound here.
    for (int i = 0; i < 5; ++i) s_Nonce.push_back(Chars[Platform::Random::Range(0, 36)]);
    return s_Nonce;
}

// Hashes the three parts joined without separators: 1700000000, "AB12C" and "xyz" give the SHA-1
// of "1700000000AB12Cxyz".
std::string CDKTool::GetSign(int64_t timestamp, std::string_view nonceStr, std::string_view clientId) {
    std::string text = std::to_string(timestamp);
    text += nonceStr;
    text += clientId;
    return Platform::Sha1Hex(std::string_view(text));
}

std::string CDKTool::BuildBody(std::string_view giftCode, std::string_view account, std::string_view nonce, int64_t timestamp) {
    // nlohmann keeps members sorted; the service's order is written by hand, each text escaped.
    auto text = [](std::string_view s) { return nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    const std::string clientId = ClientId();
    // The sign is computed from the same timestamp, nonce and client id that are sent as fields,
    // so they must not be fetched again in between.
    return "{\"client_id\":" + text(clientId) + ",\"gift_code\":" + text(giftCode) + ",\"character_id\":" + text(account) +
           ",\"nonce_str\":" + text(nonce) + ",\"timestamp\":" + std::to_string(timestamp) +
           ",\"sign\":" + text(GetSign(timestamp, nonce, clientId)) + "}";
}

Platform::Task<std::pair<bool, nlohmann::json>> CDKTool::StartRequest(std::string giftCode) {
    const std::string url = ApiUrl();
    if (url.empty()) co_return std::pair<bool, nlohmann::json>{false, Message(ServiceClosedMessage)};
    // Ticks are 100 ns long, so the division leaves whole seconds since the Unix epoch: 25,000,000
    // ticks past it give 2.
    const int64_t timestamp = (Platform::DateTime::UtcNow().Ticks() - Platform::DateTime::UnixEpochTicks) / 10'000'000;
    const std::string nonce = GetRandomString();
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    const std::string account = store.IsStarted() ? store.GetString("Vorlix_Account", "") : std::string();
    Platform::HttpRequest request;
    request.Method = "POST";
    request.Url = url;
    request.Headers = {{"Content-Type", ContentType}};
    request.Body = BuildBody(giftCode, account, nonce, timestamp);
    const double timeout = Platform::AppConfig::Instance().GetDouble("GiftCode.TimeoutSeconds", 60.0);
    // The clamp keeps the milliseconds between 100 and 3,600,000, well inside an int; a setting of
    // 0 becomes 100 ms.
    request.TimeoutMs = static_cast<int>(std::clamp(timeout, 0.1, 3600.0) * 1000.0);
    Platform::HttpResponse response = co_await Platform::HttpClient::Instance().SendAsync(std::move(request));
    co_return ReadReply(response.Succeeded(), response.Body,
                        response.Error.empty() ? "HTTP " + std::to_string(response.StatusCode) : response.Error);
}

std::pair<bool, nlohmann::json> CDKTool::ReadReply(bool succeeded, std::string_view body, std::string_view why) {
    // The last argument turns exceptions off, so a malformed or empty body comes back as a
    // discarded value.
    nlohmann::json reply = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        Platform::Log::Warning("The gift-code service gave no JSON object ({0}).", why);
        return {false, nlohmann::json::object()};
    }
    // An error status with a JSON object keeps that object, so the caller can still read the
    // service's answer.
    return {succeeded, std::move(reply)};
}

}  // namespace GameLogic
