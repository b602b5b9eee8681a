#include "platform/framework/RewardVideo.h"

#include "platform/tasks/Task.h"

namespace Platform {

namespace {

// No ad network on this build: every load fails a frame later.
class NoNetwork : public RewardVideoProvider {
public:
    void Load(const std::string& placement, const std::map<std::string, std::string>&) override {
        Forget(Fail(placement), "RewardVideo.Load");
    }
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string& placement) override {
        RewardVideo::Instance().RaisePlayFailed(placement, {-1, "no video is ready"});
    }

private:
    static Task<> Fail(std::string placement) {
        co_await NextFrame();
        RewardVideo::Instance().RaiseLoadFailed(placement, {-1, "no ad network on this device"});
    }
};

}  // namespace

RewardVideo::RewardVideo() : m_Provider(std::make_unique<NoNetwork>()) {}

RewardVideo& RewardVideo::Instance() {
    // Never destroyed: controllers held in other statics unsubscribe during exit.
    static RewardVideo* instance = new RewardVideo();
    return *instance;
}

void RewardVideo::SetProvider(std::unique_ptr<RewardVideoProvider> provider) {
    m_Provider = provider ? std::move(provider) : std::make_unique<NoNetwork>();
}

void RewardVideo::Load(const std::string& placement, const std::map<std::string, std::string>& extra) {
    m_Provider->Load(placement, extra);
}
bool RewardVideo::IsReady(const std::string& placement) const { return m_Provider->IsReady(placement); }
void RewardVideo::Show(const std::string& placement) { m_Provider->Show(placement); }

int RewardVideo::Add(Handlers handlers) {
    m_Handlers.emplace_back(m_NextToken, std::move(handlers));
    return m_NextToken++;
}

void RewardVideo::Remove(int token) {
    std::erase_if(m_Handlers, [token](const auto& entry) { return entry.first == token; });
}

template <class F>
void RewardVideo::Each(F&& call) {
    // A copy: a handler may add or remove handlers.
    auto handlers = m_Handlers;
    for (auto& [token, h] : handlers) call(h);
}

void RewardVideo::RaiseLoaded(const std::string& p) {
    Each([&](Handlers& h) { if (h.Loaded) h.Loaded(p); });
}
void RewardVideo::RaiseLoadFailed(const std::string& p, const RewardVideoError& e) {
    Each([&](Handlers& h) { if (h.LoadFailed) h.LoadFailed(p, e); });
}
void RewardVideo::RaiseStarted(const std::string& p, const std::string& d) {
    Each([&](Handlers& h) { if (h.Started) h.Started(p, d); });
}
void RewardVideo::RaiseEnded(const std::string& p, const std::string& d) {
    Each([&](Handlers& h) { if (h.Ended) h.Ended(p, d); });
}
void RewardVideo::RaisePlayFailed(const std::string& p, const RewardVideoError& e) {
    Each([&](Handlers& h) { if (h.PlayFailed) h.PlayFailed(p, e); });
}
void RewardVideo::RaiseClicked(const std::string& p) {
    Each([&](Handlers& h) { if (h.Clicked) h.Clicked(p); });
}
void RewardVideo::RaiseRewarded(const std::string& p) {
    Each([&](Handlers& h) { if (h.Rewarded) h.Rewarded(p); });
}
void RewardVideo::RaiseClosed(const std::string& p) {
    Each([&](Handlers& h) { if (h.Closed) h.Closed(p); });
}

}  // namespace Platform
