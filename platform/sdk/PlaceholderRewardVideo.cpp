/*
 * Plays a rewarded video as a timed overlay and reports each stage through RewardVideo's Raise
 * calls. A load marks its placement ready one frame later; Show uses that mark up, builds the
 * overlay and starts Countdown, which runs until the time is up or m_Overlay changes. Both the
 * timeout and the close button end in Finish, which clears the state before raising the closing
 * events. Coroutines and the button listener hold a shared alive flag, since they can outlast the
 * object. The install functions at the end choose between this network and a silent one.
 */
#include "platform/sdk/PlaceholderRewardVideo.h"

#include <algorithm>
#include <cmath>

#include "platform/core/AppConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidgets.h"

namespace Platform {

namespace {

// "none": nothing loads, so nothing is ever ready; a show finds nothing to play.
class SilentNetwork : public RewardVideoProvider {
public:
    void Load(const std::string&, const std::map<std::string, std::string>&) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string& placement) override { RewardVideo::Instance().RaisePlayFailed(placement, {-1, "no ad network"}); }
};

// Building the text with the JSON library keeps it valid when a placement contains quotes or
// backslashes.
std::string Details(const std::string& placement) {
    return nlohmann::json{{"placement", placement}, {"network", "placeholder"}}.dump();
}

}  // namespace

// Zero, a negative number and NaN all fail the comparison and give 5 seconds.
PlaceholderRewardVideo::PlaceholderRewardVideo(float seconds) : m_Seconds(seconds > 0.0f ? seconds : 5.0f) { s_Current = this; }

PlaceholderRewardVideo::~PlaceholderRewardVideo() {
    *m_Alive = false;
    if (UINode* overlay = Overlay()) overlay->Destroy();
    // When one placeholder replaces another, the new one is constructed before the old one is
    // destroyed, so the old one may clear the pointer only if it is still its own.
    if (s_Current == this) s_Current = nullptr;
}

void PlaceholderRewardVideo::Load(const std::string& placement, const std::map<std::string, std::string>&) {
    Forget(LoadLater(placement), "PlaceholderRewardVideo.Load");
}

// The placement is taken by value because the coroutine resumes after Load has returned, when a
// reference could dangle.
Task<> PlaceholderRewardVideo::LoadLater(std::string placement) {
    std::shared_ptr<bool> alive = m_Alive;
    // Like a network, the answer never comes inside the call.
    co_await NextFrame();
    if (!*alive) co_return;
    // A scripted failure is taken when the load resumes, not when it was requested, and the queue
    // is shared by all placements.
    if (!m_LoadFailures.empty()) {
        Failure failure = m_LoadFailures.front();
        m_LoadFailures.pop_front();
        RewardVideo::Instance().RaiseLoadFailed(placement, {failure.Code, failure.Message});
        co_return;
    }
    // The set holds a placement once, so two loads before a show still allow only one show.
    m_Ready.insert(placement);
    RewardVideo::Instance().RaiseLoaded(placement);
}

bool PlaceholderRewardVideo::IsReady(const std::string& placement) const { return m_Ready.count(placement) != 0; }

void PlaceholderRewardVideo::Show(const std::string& placement) {
    RewardVideo& events = RewardVideo::Instance();
    // This tests the raw pointer, not Overlay(), so a video whose node was torn down still counts
    // as playing until its countdown finishes. Being refused here leaves the placement ready.
    if (m_Overlay) {
        events.RaisePlayFailed(placement, {-3, "a video is already playing"});
        return;
    }
    if (!IsReady(placement)) {
        events.RaisePlayFailed(placement, {-1, "no video is ready"});
        return;
    }
    // The ready mark goes before anything else can fail, so a scripted failure or a missing layout
    // also uses up the load, and the placement must be loaded again.
    m_Ready.erase(placement);
    if (!m_ShowFailures.empty()) {
        Failure failure = m_ShowFailures.front();
        m_ShowFailures.pop_front();
        events.RaisePlayFailed(placement, {failure.Code, failure.Message});
        return;
    }
    UILayoutAsset layout = UILayout::Load(LayoutName);
    if (!layout.Root) {
        events.RaisePlayFailed(placement, {-2, "the video overlay could not be built"});
        return;
    }
    layout.Root->SetName(NodeName);
    m_Overlay = UIRoot::Instance().Root().Adopt(std::move(layout.Root));
    if (auto* canvas = m_Overlay->GetComponent<Canvas>()) {
        canvas->OverrideSorting = true;
        canvas->SortingOrder = SortingOrder;
    }
    if (UINode* close = m_Overlay->Find("Panel/m_CloseBtn")) {
        if (auto* button = close->GetComponent<Button>()) {
            std::shared_ptr<bool> alive = m_Alive;
            button->OnClick.AddListener([this, alive] {
                if (*alive) CloseEarly();
            });
        }
    }
    // The state is complete before the started event goes out, so a listener already sees the
    // video playing and may close it.
    m_Playing = placement;
    m_Left = m_Seconds;
    ShowLeft();
    events.RaiseStarted(placement, Details(placement));
    Forget(Countdown(), "PlaceholderRewardVideo.Countdown");
}

Task<> PlaceholderRewardVideo::Countdown() {
    std::shared_ptr<bool> alive = m_Alive;
    // The overlay pointer identifies this run. If a started listener closed the video first, it is
    // null here, which the null test in the loop catches.
    UINode* overlay = m_Overlay;
    while (true) {
        co_await NextFrame();
        // Closed early, or another video since: this countdown is over.
        if (!*alive || m_Overlay != overlay || overlay == nullptr) co_return;
        // Real time: a paused game or a slowed battle does not stretch the video.
        m_Left -= Time::UnscaledDeltaTime();
        // Leaving before the redraw means the text never shows 0.
        if (m_Left <= 0.0f) break;
        ShowLeft();
    }
    Finish(true);
}

UINode* PlaceholderRewardVideo::Overlay() const {
    // The UI may have been torn down under the video (a test's reset): then there is none.
    if (!m_Overlay) return nullptr;
    // m_Overlay may dangle after a teardown, so it is only compared with the root's live children
    // and dereferenced once found among them.
    for (const auto& child : UIRoot::Instance().Root().Children())
        if (child.get() == m_Overlay) return m_Overlay->IsDestroyed() ? nullptr : m_Overlay;
    return nullptr;
}

void PlaceholderRewardVideo::ShowLeft() {
    UINode* overlay = Overlay();
    if (!overlay) return;
    if (UINode* node = overlay->Find("Panel/m_CountdownTxt")) {
        if (auto* text = node->GetComponent<Text>()) {
            // Rounding up shows whole seconds still to wait: 4.2 left reads 5, and 0.3 left reads
            // 1.
            text->SetText(Format(CountdownText, static_cast<int>(std::ceil(std::max(0.0f, m_Left)))));
        }
    }
}

void PlaceholderRewardVideo::CloseEarly() {
    if (m_Overlay) Finish(false);
}

void PlaceholderRewardVideo::Finish(bool watched) {
    // The name is copied and all state cleared before any event, so a listener finds no video
    // playing and can show the next one from inside its handler. Clearing m_Overlay also stops a
    // countdown still waiting for its frame.
    const std::string placement = m_Playing;
    m_Playing.clear();
    m_Left = 0.0f;
    if (UINode* overlay = Overlay()) overlay->Destroy();
    m_Overlay = nullptr;
    RewardVideo& events = RewardVideo::Instance();
    if (watched) {
        events.RaiseEnded(placement, Details(placement));
        events.RaiseRewarded(placement);
    }
    events.RaiseClosed(placement);
}

void PlaceholderRewardVideo::FailNextLoads(int count, int code, std::string message) {
    // Failures add up over calls and are used in order, one per load. After a count of 2 the third
    // load succeeds; zero or less adds nothing.
    for (int i = 0; i < count; ++i) m_LoadFailures.push_back({code, message});
}

void PlaceholderRewardVideo::FailNextShows(int count, int code, std::string message) {
    for (int i = 0; i < count; ++i) m_ShowFailures.push_back({code, message});
}

bool InstallRewardVideoNetwork(std::string_view name, float seconds) {
    if (name == "placeholder") {
        RewardVideo::Instance().SetProvider(std::make_unique<PlaceholderRewardVideo>(seconds));
        Log::Info("Rewarded videos: the placeholder network ({0} s countdown).", seconds);
        return true;
    }
    // An unknown name gets the silent network as well, so shows are answered with a failure and no
    // earlier provider stays installed.
    RewardVideo::Instance().SetProvider(std::make_unique<SilentNetwork>());
    if (name == "none") {
        Log::Info("Rewarded videos: Ads.Network is none; no video is loaded.");
        return true;
    }
    Log::Error("Rewarded videos: Ads.Network '{0}' is not a known network (placeholder, none); no video is loaded.", name);
    return false;
}

bool InstallRewardVideoNetworkFromSettings() {
    const AppConfig& config = AppConfig::Instance();
    double seconds = config.GetDouble("Ads.PlaceholderSeconds", 5.0);
    // The negated form also rejects NaN. 600 is accepted, while 0 and 600.5 become 5.
    if (!(seconds > 0.0 && seconds <= 600.0)) {
        Log::Warning("Rewarded videos: Ads.PlaceholderSeconds = {0} is outside 0 to 600 s; 5 s is used.", seconds);
        seconds = 5.0;
    }
    return InstallRewardVideoNetwork(config.GetString("Ads.Network", "placeholder"), static_cast<float>(seconds));
}

}  // namespace Platform
