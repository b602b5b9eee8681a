#pragma once
// The game store's SDK as the launcher sees it: initialisation, the current account, login,
// logout, the analytics user id and the age-compliance check, whose results arrive through one
// callback. The process holds one SDK (StoreSdk::Instance); this build's is the local stand-in,
// which plays the device's own account and always passes the compliance check. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"

namespace Platform {

struct StoreAccount {
    std::string OpenId;
    std::string UnionId;
    std::string Name;
    std::string Avatar;
    std::string Email;
};

struct StoreOptions {
    std::string ClientId;
    std::string ClientToken;  // a secret of the store registration: never logged
    std::string Region = "CN";
    std::string Channel;
    std::string Language = "zh_CN";
    std::string GameVersion;
    std::string CustomProperties;  // JSON text
    std::string AdvertisingIdPlaceholder;
    bool CollectAdvertiserId = true;
    bool AutomaticPurchaseEvents = false;
    bool Logging = true;
};

struct ComplianceOptions {
    bool ShowSwitchAccount = false;
    bool UseAgeRange = false;
};

// A login the player cancelled.
class StoreLoginCanceled : public std::runtime_error {
public:
    StoreLoginCanceled() : std::runtime_error("login canceled") {}
};

// Compliance result codes the store reports.
namespace ComplianceCode {
constexpr int LoginSuccess = 500;
constexpr int Exited = 1000;
constexpr int SwitchAccount = 1001;
constexpr int PeriodRestricted = 1030;
constexpr int DurationLimit = 1050;
constexpr int AgeLimit = 1100;
constexpr int InvalidClientOrNetworkError = 1200;
constexpr int RealNameStopped = 9002;
}  // namespace ComplianceCode

class IStoreSdk {
public:
    using ComplianceCallback = std::function<void(int code, std::string message)>;
    virtual ~IStoreSdk() = default;
    virtual void Init(const StoreOptions& options) = 0;
    virtual void Init(const StoreOptions& options, const ComplianceOptions& compliance) = 0;
    virtual void RegisterComplianceCallback(ComplianceCallback callback) = 0;
    // The account logged in before, or none; may fail (the task throws).
    virtual Task<std::optional<StoreAccount>> GetCurrentAccount() = 0;
    // Fails with StoreLoginCanceled when the player cancels, with another error otherwise.
    virtual Task<StoreAccount> Login(std::vector<std::string> scopes) = 0;
    virtual void Logout() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void ClearUserId() = 0;
    // Starts the check; its result reaches the compliance callback on a later frame.
    virtual void ComplianceStartup(const std::string& userId) = 0;
    virtual void ComplianceExit() = 0;
};

// The device's own account: the id the provider gives (asked at login), compliance always 500.
class LocalStoreSdk : public IStoreSdk {
public:
    explicit LocalStoreSdk(std::function<std::string()> accountId) : m_AccountId(std::move(accountId)) {}
    void Init(const StoreOptions&) override {}
    void Init(const StoreOptions&, const ComplianceOptions&) override {}
    void RegisterComplianceCallback(ComplianceCallback callback) override { m_Callback = std::move(callback); }
    Task<std::optional<StoreAccount>> GetCurrentAccount() override;
    Task<StoreAccount> Login(std::vector<std::string> scopes) override;
    void Logout() override { m_LoggedIn = false; }
    void SetUserId(const std::string&) override {}
    void ClearUserId() override {}
    void ComplianceStartup(const std::string& userId) override;
    void ComplianceExit() override {}

private:
    std::function<std::string()> m_AccountId;
    ComplianceCallback m_Callback;
    bool m_LoggedIn = false;
};

class StoreSdk {
public:
    // The process's SDK; null until one is installed.
    static IStoreSdk* Instance();
    static void Install(std::unique_ptr<IStoreSdk> sdk);
};

}  // namespace Platform
