// The settings page on a fresh data folder: every switch and volume stored at once, and gift codes
// redeemed against a gift-code service on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/core/AppConfig.h"
#include "platform/engine/http/Http.h"
#include "src/runtime/CDKTool.h"
#include "src/ui/menu/UISettingForm.h"
#include "src/ui/reward/UIRewardForm.h"
#include "tests/src/ui/menu/MenuFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace GameLogic::MenuTest {
namespace {

using Platform::UIDriver;

class SettingFormTest : public MenuFixture {
protected:
    static void SetUpTestSuite() {
        Local = new TestSupport::LocalHttpServer();
        // Requests is atomic because the server runs this handler on its own threads while the
        // test reads the count. The code in the body picks the reply, so a test chooses an outcome
        // just by what it types.
        Local->Server.Post(CDKTool::ApiPath, [](const httplib::Request& req, httplib::Response& res) {
            ++Requests;
            const std::string code = nlohmann::json::parse(req.body, nullptr, false).value("gift_code", "");
            if (code == "REFUSED") {
                res.status = 400;
                res.set_content(R"({"error":100002,"message":"<color=#FF0000>礼包码已使用</color>"})", "application/json");
            } else if (code == "ONEBAD") {
                // The content field is itself a string of JSON, so the list is quoted inside the
                // reply and dump() escapes its inner quotes. The first grant is valid and the
                // second has number 0, which lets a test see whether the 100 gold is paid before
                // the bad entry is met.
                res.set_content(nlohmann::json{{"error", 0}, {"content", R"([{"name":"Gold","number":100},{"name":"Gold","number":0}])"}}.dump(),
                                "application/json");
            } else {
                // Any other code gets this reply. Number 0 is accepted for Tired, where it sets
                // DisableTired, although the same number on Gold spoils a reply.
                res.set_content(nlohmann::json{{"error", 0},
                                               {"content", R"([{"name":"Gold","number":250},{"name":"Nothing","number":9},{"name":"Tired","number":0}])"}}
                                    .dump(),
                                "application/json");
            }
        });
        Local->Start();
    }
    static void TearDownTestSuite() {
        delete Local;
        Local = nullptr;
    }
    void SetUp() override {
        MenuFixture::SetUp();
        Platform::HttpClient::Instance().SetDefaultTimeouts(2000, 3000);
        // The host is set again for each test because some tests overwrite it, and the count goes
        // back to zero because server and counter are shared by the whole suite.
        Platform::AppConfig::Instance().LoadText(R"({"GiftCode":{"Host":")" + Local->Url("") + R"("}})");
        Requests = 0;
    }
    void TearDown() override {
        Platform::AppConfig::Instance().Reset();
        MenuFixture::TearDown();
    }
    // Checks with EXPECT because ASSERT cannot be used in a function that returns a value. Callers
    // therefore repeat the null test with ASSERT_NE before they touch the page.
    UISettingForm* Page() {
        UISettingForm* page = OpenForm<UISettingForm>(UIFormId::UISettingForm);
        EXPECT_NE(page, nullptr);
        return page;
    }
    // Both helpers look the node up by name on each call and dereference it at once, so the page
    // must already be open.
    static Platform::InputField& Input() { return *UIDriver::Find("m_InputFiled")->GetComponent<Platform::InputField>(); }
    static bool CanRedeem() { return UIDriver::Find("m_GetRewardBtn")->GetComponent<Platform::Button>()->Interactable(); }
    // Sends a code that the service refuses and waits for the refusal's toast.
    void RedeemRefused(const std::string& code) {
        // The wait ends when the toast differs from the one seen before the click. Two refusals in
        // a row with the same text would run into the wait's limit, so each call needs a code with
        // a new message.
        const std::string before = Toast();
        Input().SetText(code);
        ASSERT_TRUE(UIDriver::Click("m_GetRewardBtn"));
        ASSERT_TRUE(TestSupport::RunFramesUntil([&] { return Toast() != before; }));
    }
    static bool Stored(const char* key) { return Platform::SettingStore::Instance().GetBool(key, false); }

    static inline TestSupport::LocalHttpServer* Local = nullptr;
    static inline std::atomic<int> Requests{0};
};

TEST_F(SettingFormTest, EverySwitchAndVolumeIsStoredAtOnce) {
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(UIDriver::Find("m_VerTxt")->GetComponent<Platform::Text>()->GetText(), "Ver.1.0.0");
    struct Case {
        const char* Switch;
        const char* Key;
        bool StoredOn;  // what the key holds once the switch is off
    };
    // The mute keys hold the opposite of their switch: sound off stores SoundMuted as true.
    // FloatText and HPBar hold the switch's own state. The sound switch is listed twice because it
    // writes two keys.
    for (const Case& c : {Case{"m_SoundToggle", "Setting.SoundMuted", true}, Case{"m_SoundToggle", "Setting.UISoundMuted", true},
                          Case{"m_MusicToggle", "Setting.MusicMuted", true}, Case{"m_FloatTxtToggle", "Setting.FloatText", false},
                          Case{"m_HPBarToggle", "Setting.HPBar", false}}) {
        SCOPED_TRACE(c.Key);
        auto* toggle = UIDriver::Find(c.Switch)->GetComponent<Platform::Toggle>();
        ASSERT_NE(toggle, nullptr);
        toggle->SetIsOn(false);
        // The default passed is the opposite of the expected value, so a key that was not written
        // fails too. For SoundMuted the call is GetBool(key, false) and true must come back.
        EXPECT_EQ(Platform::SettingStore::Instance().GetBool(c.Key, !c.StoredOn), c.StoredOn);
        toggle->SetIsOn(true);
        EXPECT_EQ(Platform::SettingStore::Instance().GetBool(c.Key, c.StoredOn), !c.StoredOn);
    }
    auto* vibration = UIDriver::Find("m_VibrationToggle")->GetComponent<Platform::Toggle>();
    vibration->SetIsOn(true);
    EXPECT_TRUE(Stored("Setting.Vibration"));

    // Both sound groups follow the sound volume, so both stored volumes come back at start-up.
    UIDriver::Find("m_SoundSlider")->GetComponent<Platform::Slider>()->SetValue(0.8f);
    UIDriver::Find("m_MusicSlider")->GetComponent<Platform::Slider>()->SetValue(0.3f);
    auto& store = Platform::SettingStore::Instance();
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.SoundVolume", 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.UISoundVolume", 0.0f), 0.8f);
    EXPECT_FLOAT_EQ(store.GetFloat("Setting.MusicVolume", 0.0f), 0.3f);
}

// Blanks are removed inside the code as well as around it, and a field left empty by that keeps
// the button off.
TEST_F(SettingFormTest, ACodeWithoutBlanksIsSentOncePerEditAndItsGrantsArePaid) {
    ASSERT_NE(Page(), nullptr);
    EXPECT_FALSE(CanRedeem());
    Input().SetText("   ");
    EXPECT_EQ(Input().GetText(), "");
    EXPECT_FALSE(CanRedeem());
    const int64_t gold = Role->GetPropCount(PropType::Gold);
    Input().SetText(" GIFT 2026 ");
    EXPECT_EQ(Input().GetText(), "GIFT2026");
    ASSERT_TRUE(CanRedeem());
    // Both clicks come before a frame has run, so the second meets a request still under way.
    // Their results are ignored; the request count below must be 1.
    UIDriver::Click("m_GetRewardBtn");
    UIDriver::Click("m_GetRewardBtn");
    ASSERT_TRUE(TestSupport::RunFramesUntil([&] { return Role->GetPropCount(PropType::Gold) != gold; }));
    // A few more frames give a second request or a double payment time to show before the counts
    // are read.
    Frames(5);
    EXPECT_EQ(Requests.load(), 1);
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), gold + 250);
    EXPECT_TRUE(Role->DisableTired);
    EXPECT_EQ(Input().GetText(), "");  // emptied on success
    EXPECT_TRUE(Requested("UIRewardForm"));
}

TEST_F(SettingFormTest, ARefusalShowsItsMessageAsPlainTextAndOneBadGrantRefusesTheReply) {
    ASSERT_NE(Page(), nullptr);
    const int64_t gold = Role->GetPropCount(PropType::Gold);
    RedeemRefused("REFUSED");
    // The toast keeps the colour tags as characters, and with RichText off they are drawn as text
    // instead of colouring the message.
    EXPECT_EQ(Toast(), "<color=#FF0000>礼包码已使用</color>");
    EXPECT_FALSE(UITipForm::ToastText()->RichText);
    EXPECT_EQ(Input().GetText(), "REFUSED");  // kept, and not sent again until edited
    EXPECT_FALSE(CanRedeem());

    RedeemRefused("ONEBAD");
    EXPECT_EQ(Toast(), "礼包内容无效，兑换失败");
    // The reply is taken whole or not at all: its valid grant of 100 gold is not paid either.
    EXPECT_EQ(Role->GetPropCount(PropType::Gold), gold);
    EXPECT_EQ(Input().GetText(), "ONEBAD");
}

TEST_F(SettingFormTest, AServiceThatCannotBeReachedOrIsNotOpenLeavesTheCodeReadyToSendAgain) {
    ASSERT_NE(Page(), nullptr);
    // A port nothing listens on: the connection is refused.
    Platform::AppConfig::Instance().LoadText(R"({"GiftCode":{"Host":"http://127.0.0.1:9"}})");
    Input().SetText("GIFT");
    ASSERT_TRUE(UIDriver::Click("m_GetRewardBtn"));
    Seconds(4.0f);
    EXPECT_EQ(Input().GetText(), "GIFT");
    // Unlike a refusal by the service, a failed connection leaves the button on, so the click
    // further down sends the same code without an edit.
    EXPECT_TRUE(CanRedeem());
    EXPECT_FALSE(Requested("UIRewardForm"));

    // No service set at all: it says so, and the button works again for when it opens.
    Platform::AppConfig::Instance().LoadText(R"({"GiftCode":{"Host":""}})");
    ASSERT_TRUE(UIDriver::Click("m_GetRewardBtn"));
    Seconds(1.0f);
    EXPECT_EQ(Toast(), "礼包码服务未开放");
    EXPECT_TRUE(CanRedeem());
}

}  // namespace
}  // namespace GameLogic::MenuTest
