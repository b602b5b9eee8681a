#include "platform/sdk/StoreSdk.h"

namespace Platform {

namespace {
std::unique_ptr<IStoreSdk>& Installed() {
    static auto* sdk = new std::unique_ptr<IStoreSdk>();
    return *sdk;
}
}  // namespace

IStoreSdk* StoreSdk::Instance() { return Installed().get(); }
void StoreSdk::Install(std::unique_ptr<IStoreSdk> sdk) { Installed() = std::move(sdk); }

Task<std::optional<StoreAccount>> LocalStoreSdk::GetCurrentAccount() {
    co_await Delay(0);
    if (!m_LoggedIn) co_return std::nullopt;
    co_return StoreAccount{"", m_AccountId(), "", "", ""};
}

Task<StoreAccount> LocalStoreSdk::Login(std::vector<std::string>) {
    co_await Delay(0);
    m_LoggedIn = true;
    co_return StoreAccount{"", m_AccountId(), "", "", ""};
}

void LocalStoreSdk::ComplianceStartup(const std::string&) {
    // The device's own account may always play; the result comes on a later frame, as a store's does.
    auto run = [](ComplianceCallback callback) -> Task<> {
        co_await Delay(0);
        if (callback) callback(ComplianceCode::LoginSuccess, "");
    };
    Forget(run(m_Callback), "LocalStoreSdk.ComplianceStartup");
}

}  // namespace Platform
