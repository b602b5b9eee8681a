#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/Camera.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidgets.h"

namespace Platform {
namespace {

std::vector<std::string> g_Log;

// Writes every hook it receives as "<name>.<hook>" (depth changes with their arguments).
class RecordingForm : public UIFormLogic {
public:
    static inline int Made = 0;
    RecordingForm() { Label = "F" + std::to_string(++Made); }
    std::string Label;
    void Note(const std::string& hook) { g_Log.push_back(Label + "." + hook); }
    void OnInit(const std::any& u) override {
        UIFormLogic::OnInit(u);
        Bind<Text>("m_TitleTxt");
        Note("OnInit");
    }
    void ScriptGenerator() override { Note("ScriptGenerator"); }
    void RegisterEvent() override { Note("RegisterEvent"); }
    void OnCreate() override { Note("OnCreate"); }
    void OnOpen(const std::any& u) override {
        UIFormLogic::OnOpen(u);
        Note("OnOpen");
    }
    void OnClose(bool s, const std::any& u) override {
        UIFormLogic::OnClose(s, u);
        Note("OnClose");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Note("OnPause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Note("OnResume");
    }
    void OnCover() override { Note("OnCover"); }
    void OnReveal() override { Note("OnReveal"); }
    void OnRecycle() override { Note("OnRecycle"); }
    void OnUpdate(float, float) override { Note("OnUpdate"); }
    void OnDepthChanged(int g, int d) override { Note("OnDepthChanged(" + std::to_string(g) + "," + std::to_string(d) + ")"); }
};

class BindingForm : public UIFormLogic {
public:
    void OnInit(const std::any& u) override {
        UIFormLogic::OnInit(u);
        Bind<Text>("m_LevelTxt");
    }
};

class FormManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        TaskScheduler::Instance().Reset();
        Time::Reset();
        Screen::SetSize(800, 600);
        Assets::SetRoot(std::string(EMBERHOLD_SOURCE_DIR) + "/content");
        UIFormManager::Instance().Reset();
        UIRoot::Instance().Reset();
        auto& m = UIFormManager::Instance();
        m.RegisterLogic<RecordingForm>("RecordingForm");
        m.RegisterLogic<BindingForm>("BindingForm");
        m.AddUIGroup("Normal", 2);
        g_Log.clear();
        RecordingForm::Made = 0;
    }
    void TearDown() override {
        UIFormManager::Instance().Reset();
        UIRoot::Instance().Reset();
        FrameLoop::Instance().Reset();
        EventBus::Instance().Clear();
    }
    int Open(bool pauseCovered = false, std::any data = {}) {
        auto id = UIFormManager::Instance().OpenUIForm("UITestRecordForm", "Normal", 50, pauseCovered, std::move(data));
        EXPECT_TRUE(id.has_value());
        Update();
        return id.value_or(0);
    }
    void Update() { UIFormManager::Instance().Update(0.1f, 0.1f); }
    std::vector<std::string> Take() { return std::exchange(g_Log, {}); }
    using L = std::vector<std::string>;
};

TEST_F(FormManagerTest, HooksRunInTheFrameworkOrderAndClosedFormsArePooled) {
    auto& m = UIFormManager::Instance();
    auto id = m.OpenUIForm("UITestRecordForm", "Normal", 50, false, {});
    ASSERT_TRUE(id);
    EXPECT_TRUE(m.IsLoadingUIForm("UITestRecordForm"));
    EXPECT_FALSE(m.HasUIForm(*id));
    Update();
    EXPECT_EQ(Take(), (L{"F1.ScriptGenerator", "F1.RegisterEvent", "F1.OnCreate", "F1.OnInit", "F1.OnOpen",
                         "F1.OnDepthChanged(2,1)", "F1.OnResume", "F1.OnReveal", "F1.OnUpdate"}));
    int first = *id;
    int second = Open(true);  // pauses what it covers
    EXPECT_EQ(Take(), (L{"F2.ScriptGenerator", "F2.RegisterEvent", "F2.OnCreate", "F2.OnInit", "F2.OnOpen",
                         "F2.OnDepthChanged(2,2)", "F2.OnResume", "F2.OnReveal", "F1.OnDepthChanged(2,1)", "F1.OnCover",
                         "F1.OnPause", "F2.OnUpdate"}));
    // Updates stop at the first paused form.
    Update();
    EXPECT_EQ(Take(), (L{"F2.OnUpdate"}));
    EXPECT_FALSE(m.GetUIForm(first)->Visible());

    m.CloseUIForm(second);
    EXPECT_EQ(Take(), (L{"F2.OnCover", "F2.OnPause", "F2.OnClose", "F1.OnDepthChanged(2,1)", "F1.OnResume", "F1.OnReveal"}));
    EXPECT_EQ(m.PooledInstanceCount("UITestRecordForm"), 0u);
    Update();
    EXPECT_EQ(Take(), (L{"F2.OnRecycle", "F1.OnUpdate"}));
    EXPECT_EQ(m.PooledInstanceCount("UITestRecordForm"), 1u);

    // A reopen takes the pooled instance at once: OnOpen without a new OnInit.
    auto again = m.OpenUIForm("UITestRecordForm", "Normal", 50, false, {});
    ASSERT_TRUE(again);
    EXPECT_NE(*again, second);
    EXPECT_EQ(Take(), (L{"F2.OnOpen", "F2.OnDepthChanged(2,2)", "F2.OnResume", "F2.OnReveal", "F1.OnDepthChanged(2,1)",
                         "F1.OnCover"}));
    EXPECT_EQ(m.GetUIForm(*again)->UIForm().DepthInUIGroup, 2);
    EXPECT_EQ(m.GetUIForms("UITestRecordForm").size(), 2u);

    m.CloseAllLoadedUIForms();
    EXPECT_FALSE(m.HasUIForm("UITestRecordForm"));
    Take();
    Update();
    EXPECT_EQ(m.PooledInstanceCount("UITestRecordForm"), 2u);
}

TEST_F(FormManagerTest, OpenSuccessEventCarriesTheFormAndTheUserData) {
    int seen = 0;
    UIFormLogic* form = nullptr;
    std::string data;
    EventBus::Instance().Subscribe(UIFormManager::OpenUIFormSuccessEventId(), EventKey::Tagged(this, 1),
                                   [&](const OpenUIFormSuccessEventArgs* e) {
                                       ++seen;
                                       form = e->UIForm;
                                       data = std::any_cast<std::string>(*e->UserData);
                                   });
    int id = Open(false, std::string("礼物"));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(form, UIFormManager::Instance().GetUIForm(id));
    EXPECT_EQ(data, "礼物");
}

TEST_F(FormManagerTest, FailuresNameTheAssetAndOpenNothing) {
    auto& m = UIFormManager::Instance();
    LogCapture log;
    EXPECT_FALSE(m.OpenUIForm("UITestRecordForm", "NoSuchGroup").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchGroup"));
    // A form that binds a node its layout lacks: an error naming form and node; nothing opens.
    auto id = m.OpenUIForm("UITestBindForm", "Normal");
    ASSERT_TRUE(id);
    Update();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Form 'UITestBindForm' has no node 'm_LevelTxt'."));
    EXPECT_FALSE(m.HasUIForm(*id));
    EXPECT_FALSE(m.HasUIForm("UITestBindForm"));
    auto missing = m.OpenUIForm("UINoSuchForm", "Normal");
    Update();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UINoSuchForm"));
    EXPECT_FALSE(m.HasUIForm(*missing));
    // Closing a form that is still loading cancels it.
    auto cancelled = m.OpenUIForm("UITestRecordForm", "Normal");
    m.CloseUIForm(*cancelled);
    Update();
    EXPECT_FALSE(m.HasUIForm("UITestRecordForm"));
}

TEST_F(FormManagerTest, LockedInstancesSurviveTheReleaseOfUnusedOnes) {
    auto& m = UIFormManager::Instance();
    int a = Open();
    int b = Open();
    UIFormLogic* locked = m.GetUIForm(a);
    m.SetUIFormInstanceLocked(locked, true);
    m.CloseUIForm(a);
    m.CloseUIForm(b);
    Update();
    m.ReleaseUnusedInstances();
    EXPECT_EQ(m.PooledInstanceCount("UITestRecordForm"), 1u);
    Take();
    Open();
    EXPECT_EQ(Take().front(), "F1.OnOpen");  // the locked one, without a new OnInit
}

}  // namespace
}  // namespace Platform
