/*
 * Drives real UGuiForm instances through opening, covering, closing and reuse, and checks the
 * order of their hooks, their canvas depths and the opens that UIExtension refuses. A recording
 * subclass appends each hook to one shared list, which the tests empty between steps so that a
 * comparison covers only the last action. The fixture writes two tiny layouts to a temporary
 * folder and points existing form ids at them before any form opens. An open finishes on a later
 * frame, so frames must run before a form is inspected.
 */
#include "src/ui/framework/UGuiForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "src/ui/framework/UIExtension.h"
#include "tests/src/ui/framework/FormFixture.h"

namespace GameLogic::FormTest {
namespace {

// One list for all instances, so the hooks of two forms appear interleaved in the order they
// really ran.
std::vector<std::string> g_Hooks;

// Writes its hooks as "<asset>.<hook>".
class RecordingGuiForm : public UGuiForm {
public:
    void Note(const std::string& hook) { g_Hooks.push_back(Name() + "." + hook); }
    // Each override calls the base first, so a hook triggered from inside the base call is listed
    // before the outer one.
    void OnInit(const std::any& u) override {
        UGuiForm::OnInit(u);
        Note("OnInit");
    }
    void OnOpen(const std::any& u) override {
        UGuiForm::OnOpen(u);
        Note("OnOpen");
    }
    void OnClose(bool s, const std::any& u) override {
        UGuiForm::OnClose(s, u);
        Note("OnClose");
    }
    void OnPause() override {
        UGuiForm::OnPause();
        Note("OnPause");
    }
    void OnResume() override {
        UGuiForm::OnResume();
        Note("OnResume");
    }
    void OnCover() override {
        UGuiForm::OnCover();
        Note("OnCover");
    }
    void OnReveal() override {
        UGuiForm::OnReveal();
        Note("OnReveal");
    }
    void OnRecycle() override {
        UGuiForm::OnRecycle();
        Note("OnRecycle");
    }
    // The arguments go into the text, so "(1,2)" in an expectation pins group depth 1 and second
    // place in the group.
    void OnDepthChanged(int g, int d) override {
        UGuiForm::OnDepthChanged(g, d);
        Note("OnDepthChanged(" + std::to_string(g) + "," + std::to_string(d) + ")");
    }
};

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // assets are read.
    std::ofstream(file) << text;
}

// Two small form assets in a folder of their own, mapped to form ids of the "Base" group.
class UGuiFormTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        m_Root = std::filesystem::temp_directory_path() / ("emberhold_gui_" + std::to_string(::getpid()));
        // The root canvas order 3 becomes the form's original depth. The inner canvas lies 5 above
        // it and is inactive, which checks that inactive children are sorted too.
        WriteFile(m_Root / "ui/UITestGuiA.json", R"({"Logic": "Test.Gui", "Root": {"Name": "UITestGuiA",
            "Components": [{"Type": "Canvas", "OverrideSorting": true, "SortingOrder": 3}],
            "Children": [{"Name": "Inner", "Active": false,
                          "Components": [{"Type": "Canvas", "OverrideSorting": true, "SortingOrder": 8}]}]}})");
        // No canvas is listed here, yet the form must end up with one that sorts by itself: its
        // depth is read as 1020 below.
        WriteFile(m_Root / "ui/UITestGuiB.json", R"({"Logic": "Test.Gui", "Root": {"Name": "UITestGuiB"}})");
        Platform::Assets::SetRoot(m_Root);
        // The callback edits each row in place. Returning false drops the row, which leaves
        // UIBossForm without an entry.
        SetFormRows(ContentFormRows([](Json& row) {
            std::string id = row["Id"];
            if (id == "UIBossForm") return false;
            if (id == "UIHomeForm") row["AssetName"] = "UITestGuiA";
            if (id == "UIRoleForm") row["AssetName"] = "UITestGuiB";
            // Shares its layout with UIRoleForm, so only the flag separates a refused second open
            // from an allowed one.
            if (id == "UIMenuForm") {
                row["AssetName"] = "UITestGuiB";
                row["AllowMultiInstance"] = true;
            }
            if (id == "UISkillForm") row["AssetName"] = "UINoSuchLayout";
            return true;
        }));
        // The name must equal the "Logic" value in both layouts.
        Ui().RegisterLogic<RecordingGuiForm>("Test.Gui");
        g_Hooks.clear();
    }
    void TearDown() override {
        FormFixture::TearDown();
        std::filesystem::remove_all(m_Root);
    }
    // Returns what the open call gave, empty when refused, but only after one frame has let the
    // load finish.
    std::optional<int> Open(UIFormId id) {
        auto serial = UIExtension::OpenUIForm(Ui(), id);
        Frames(1);
        return serial;
    }
    // Hands over the recorded hooks and leaves the list empty for the next step.
    std::vector<std::string> Take() { return std::exchange(g_Hooks, {}); }
    using L = std::vector<std::string>;
    std::filesystem::path m_Root;
};

TEST_F(UGuiFormTest, TwoFormsOfOneGroupOpenCoverRevealCloseAndReopenWithTheirDepths) {
    ASSERT_TRUE(Open(UIFormId::UIHomeForm));
    EXPECT_EQ(Take(), (L{"UITestGuiA.OnInit", "UITestGuiA.OnOpen", "UITestGuiA.OnDepthChanged(1,1)",
                         "UITestGuiA.OnResume", "UITestGuiA.OnReveal"}));
    auto* a = Form<UGuiForm>(UIFormId::UIHomeForm);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->OriginalDepth(), 3);
    // 1000 for the group, 10 for the first place in it and 3 of the layout's own.
    EXPECT_EQ(a->Depth(), 1000 + 10 + 3);

    ASSERT_TRUE(Open(UIFormId::UIRoleForm));
    // The newcomer runs through all its hooks before the form below hears anything. That form is
    // told its depth again although it is still (1,1).
    EXPECT_EQ(Take(), (L{"UITestGuiB.OnInit", "UITestGuiB.OnOpen", "UITestGuiB.OnDepthChanged(1,2)",
                         "UITestGuiB.OnResume", "UITestGuiB.OnReveal", "UITestGuiA.OnDepthChanged(1,1)",
                         "UITestGuiA.OnCover"}));
    auto* b = Form<UGuiForm>(UIFormId::UIRoleForm);
    ASSERT_NE(b, nullptr);
    // The top form sorts one step above the form below; a nested (inactive) canvas keeps its offset.
    EXPECT_EQ(b->Depth(), 1000 + 20);
    EXPECT_EQ(a->Depth(), 1013);
    // 1013 for the root plus the offset 8 - 3 = 5.
    EXPECT_EQ(a->CachedTransform().Find("Inner")->GetComponent<Platform::Canvas>()->SortingOrder, 1018);

    // Cover, pause and close run inside the call, while the recycle waits for the next frame.
    UIExtension::CloseUIForm(Ui(), UIFormId::UIRoleForm);
    EXPECT_EQ(Take(), (L{"UITestGuiB.OnCover", "UITestGuiB.OnPause", "UITestGuiB.OnClose",
                         "UITestGuiA.OnDepthChanged(1,1)", "UITestGuiA.OnReveal"}));
    Frames(1);
    EXPECT_EQ(Take(), (L{"UITestGuiB.OnRecycle"}));
    // Starts out non-null, so the null below proves that a failed lookup clears the caller's
    // pointer.
    UGuiForm* none = a;
    EXPECT_FALSE(UIExtension::TryGetUIForm(Ui(), UIFormId::UIRoleForm, none));
    EXPECT_EQ(none, nullptr);

    // The pooled instance comes back at once, without a new OnInit, still sorting by itself.
    ASSERT_TRUE(Open(UIFormId::UIRoleForm));
    EXPECT_EQ(Take(), (L{"UITestGuiB.OnOpen", "UITestGuiB.OnDepthChanged(1,2)", "UITestGuiB.OnResume",
                         "UITestGuiB.OnReveal", "UITestGuiA.OnDepthChanged(1,1)", "UITestGuiA.OnCover"}));
    EXPECT_EQ(Form<UGuiForm>(UIFormId::UIRoleForm), b);
    EXPECT_TRUE(b->CachedCanvas()->OverrideSorting);
    EXPECT_EQ(b->Depth(), 1020);
}

TEST_F(UGuiFormTest, OpensAreRefusedWithoutARowOrLayoutAndForASecondSingleInstance) {
    Platform::LogCapture log;
    EXPECT_FALSE(UIExtension::OpenUIForm(Ui(), UIFormId::UIBossForm));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Can not load UI form 'UIBossForm' from data table."));
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIBossForm));
    UIExtension::CloseUIForm(Ui(), UIFormId::UIBossForm);  // nothing to close, no crash

    // The result is ignored on purpose: what counts is that a frame later no form is left and the
    // log names the layout.
    Open(UIFormId::UISkillForm);
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UISkillForm));
    EXPECT_TRUE(log.Contains("UINoSuchLayout"));

    // Refused silently while loading and while open.
    EXPECT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIRoleForm));
    // No frame has run since the first call, so this one meets a form that is still loading.
    EXPECT_FALSE(UIExtension::OpenUIForm(Ui(), UIFormId::UIRoleForm));
    Frames(1);
    EXPECT_FALSE(UIExtension::OpenUIForm(Ui(), UIFormId::UIRoleForm));
    EXPECT_EQ(Ui().GetUIForms("UITestGuiB").size(), 1u);

    // A multi-instance row opens a second instance with its own place in the group.
    auto m1 = Open(UIFormId::UIMenuForm);
    auto m2 = Open(UIFormId::UIMenuForm);
    ASSERT_TRUE(m1 && m2);
    EXPECT_NE(*m1, *m2);
    auto* f1 = dynamic_cast<UGuiForm*>(Ui().GetUIForm(*m1));
    auto* f2 = dynamic_cast<UGuiForm*>(Ui().GetUIForm(*m2));
    ASSERT_TRUE(f1 && f2 && f1 != f2);
    // Neighbours in a group lie exactly one DepthFactor apart, even when they come from the same
    // layout.
    EXPECT_EQ(f2->Depth(), f1->Depth() + UGuiForm::DepthFactor);
}

TEST_F(UGuiFormTest, TryGetUIFormFindsOnlyOpenForms) {
    UGuiForm* form = nullptr;
    EXPECT_FALSE(UIExtension::TryGetUIForm(Ui(), UIFormId::UIHomeForm, form));
    EXPECT_EQ(form, nullptr);
    ASSERT_TRUE(Open(UIFormId::UIHomeForm));
    EXPECT_TRUE(UIExtension::TryGetUIForm(Ui(), UIFormId::UIHomeForm, form));
    EXPECT_NE(form, nullptr);
    EXPECT_TRUE(UIExtension::HasUIForm(Ui(), UIFormId::UIHomeForm));
    EXPECT_TRUE(UIExtension::HasUIForm(Ui(), UIFormId::UIHomeForm, "Base"));
    // The same open form is not found when asked for in a group it does not belong to.
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIHomeForm, "Top"));
}

TEST_F(UGuiFormTest, ExitPlaysTheCloseSoundBeforeClosingAndClicksPlay1000) {
    Open(UIFormId::UIHomeForm);
    auto* a = Form<UGuiForm>(UIFormId::UIHomeForm);
    ASSERT_NE(a, nullptr);
    a->ClickSound();
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Click"}));
    Take();
    // No frame runs before the checks, so both the sound and the close must happen within this
    // call.
    a->OnClickExit();
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Click", "UISound_Close"}));
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIHomeForm));

    Platform::LogCapture log;
    UGuiForm::SetMainFont("");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Main font is invalid."));
}

}  // namespace
}  // namespace GameLogic::FormTest
