#pragma once
// Gift-code requests to the store's gift-code service: one code for the bound store account, the
// service's answer handed back as (success, reply object). The service's host is the setting
// "GiftCode.Host" (an https address; plain http only to a loopback address); empty, the service is not open
// and every request answers so at once. Time-outs: "GiftCode.TimeoutSeconds" (default 60).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/tasks/Task.h"

namespace GameLogic {

class CDKTool {
public:
    static constexpr const char* ApiPath = "/api/v1.0/cdk/game/submit-simple";
    static constexpr const char* ContentType = "application/json";
    static constexpr const char* Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr const char* DefaultClientId = "kbrw3nvexo7dpafgti";
    // The "message" of the replies made here when no request could be sent.
    static constexpr const char* ServiceClosedMessage = "礼包码服务未开放";
    static constexpr const char* ServiceFailedMessage = "礼包码服务暂时无法访问，请稍后再试";

    // Always a pair: (2xx status, the reply object). A reply that is no JSON object (no network, a
    // refused connection, an error page, a cut reply) gives (false, {}) and is logged.
    static Platform::Task<std::pair<bool, nlohmann::json>> StartRequest(std::string giftCode);

    // A reply body as StartRequest hands it back: (succeeded, the object), or (false, {}) logged with
    // `why` when the body is no JSON object.
    static std::pair<bool, nlohmann::json> ReadReply(bool succeeded, std::string_view body, std::string_view why);

    // The request's address from the host setting; empty (logged) when the host is missing or not
    // allowed.
    static std::string ApiUrl();
    static std::string ClientId();  // the setting "Store.ClientId", the store registration's by default
    static std::string GetRandomString();
    static std::string GetSign(int64_t timestamp, std::string_view nonceStr, std::string_view clientId);
    // The compact body, members in the service's order.
    static std::string BuildBody(std::string_view giftCode, std::string_view account, std::string_view nonce, int64_t timestamp);
    // Whether an address may carry a request: https anywhere, http only to a loopback address.
    static bool IsAllowedAddress(std::string_view url);
};

}  // namespace GameLogic
