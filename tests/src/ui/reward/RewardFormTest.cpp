// The reward popup: entries made on first need and reused, records given back to the pool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIRoot.h"
#include "src/ui/reward/UIRewardForm.h"
#include "tests/src/ui/framework/FormFixture.h"

namespace GameLogic::FormTest {
namespace {

using Platform::ReferencePool;
using Platform::UIDriver;

// Opens the reward popup through its real entry point and checks what it shows, what it plays and
// which pooled records stay checked out. OpenWith builds a list, hands it to UIRewardForm::Open
// and runs two frames, after which Popup and ShownTexts read the live form. SetUp notes how many
// records are in use before each test, and InUse counts from that mark, so a result of 0 means the
// popup kept none. An open popup refuses another Open, so a test that opens repeatedly must call
// CloseNow in between.
class RewardFormTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Sound row 1006 is what lets an opening show up in Played() as "UISound_Reward".
        Tables& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDRUISoundTable(MakeTable<DRUISoundTable>({
            Testing::Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}}),
            Testing::Row("DRUISoundTable", {{"Id", 1006}, {"AssetName", "Reward"}}),
        }));
        // The baseline is read rather than taken as zero, so records still out from elsewhere do
        // not disturb InUse.
        m_UsingBefore = ReferencePool::GetInfo<RewardViewData>().UsingReferenceCount;
    }
    // n entries "x1".."xn" of rising quality.
    static RewardViewList Entries(int n) {
        RewardViewList list;
        // Counting starts at 1: entry i sits at index i - 1, carries quality value i and ends up
        // in the node RewardItem_i.
        for (int i = 1; i <= n; ++i)
            list.push_back(RewardViewData::Create(static_cast<EquipQuality>(i), "Icon_" + std::to_string(i), "x" + std::to_string(i)));
        return list;
    }
    UIRewardForm* Popup() { return Form<UIRewardForm>(UIFormId::UIRewardForm); }
    // Returns void because gtest's ASSERT macros leave the function with a plain return.
    void OpenWith(int n) {
        ASSERT_TRUE(UIRewardForm::Open(Entries(n)).has_value());
        Frames(2);
        ASSERT_NE(Popup(), nullptr);
    }
    // Needs an open popup, since Popup() is used here without a check.
    void CloseNow() {
        Popup()->Close(true);
        Frames(1);
    }
    // Texts of the shown entries, in order.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> out;
        for (RewardItem* item : Popup()->RewardItems())
            if (item->Node().ActiveInHierarchy()) out.push_back(item->Txt()->GetText());
        return out;
    }
    int InUse() const { return ReferencePool::GetInfo<RewardViewData>().UsingReferenceCount - m_UsingBefore; }
    int m_UsingBefore = 0;
};

TEST_F(RewardFormTest, EntriesShowFrameIconAndTextAndTheRecordsGoBackToThePool) {
    OpenWith(3);
    // Checked while the popup is still open: the three records are back already, so the entries
    // must not read them after the opening.
    EXPECT_EQ(InUse(), 0);
    ASSERT_EQ(Popup()->RewardItems().size(), 3u);
    const RewardItem* third = Popup()->RewardItems()[2];
    EXPECT_EQ(third->Frame()->SpriteName(), "Frame_Type1_04");  // Epic
    EXPECT_EQ(third->Icon()->SpriteName(), "Icon_3");
    EXPECT_EQ(UIDriver::GetText("m_ParentTrans/RewardItem_3/m_Txt"), "x3");
    EXPECT_EQ(Popup()->RewardItems()[0]->Frame()->SpriteName(), "Frame_Type1_01");
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Reward"}));

    // The panel grows with the entries' container.
    Frames(1);
    auto& panel = *UIDriver::Find("UIRewardForm/m_RewardTrans");
    auto& container = *UIDriver::Find("UIRewardForm/m_RewardTrans/m_ScrollView/m_ParentTrans");
    // With three entries the view is below its height limit, so the panel is exactly the container
    // plus the fixed extra.
    EXPECT_FLOAT_EQ(panel.RectSize().Y, container.RectSize().Y + UIRewardForm::PanelExtraHeight);
}

// A gift code of 18 grants: the panel stops at three rows and the rest scroll; the title and the
// closing hint stay on the screen.
TEST_F(RewardFormTest, ManyGrantsScrollInsideAPanelThatFitsTheScreen) {
    // The size is fixed because the fit depends on the screen height.
    Platform::Screen::SetSize(1280, 720);
    OpenWith(18);
    Frames(2);
    const Platform::UIRect screen = Platform::UIRoot::Instance().Root().ScreenRect();
    for (const char* part : {"UIRewardForm/m_RewardTrans", "m_RewardTrans/TitleBar/m_TitleTxt", "m_RewardTrans/m_HintTxt"}) {
        const Platform::UIRect r = UIDriver::Find(part)->ScreenRect();
        EXPECT_GE(r.Y, screen.Y) << part;
        EXPECT_LE(r.Y + r.Height, screen.Y + screen.Height) << part;
    }
    auto& view = *UIDriver::Find("m_RewardTrans/m_ScrollView");
    EXPECT_FLOAT_EQ(view.RectSize().Y, UIRewardForm::MaxViewHeight);
    // The content being taller than the view proves there is something to scroll; the mask checked
    // next clips it.
    EXPECT_GT(UIDriver::Find("m_ScrollView/m_ParentTrans")->RectSize().Y, UIRewardForm::MaxViewHeight);
    EXPECT_NE(view.GetComponent<Platform::RectMask>(), nullptr);
    const std::filesystem::path shots = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(UIDriver::Screenshot((shots / "reward_18_grants.png").string()));
    // The last row scrolls into view.
    ASSERT_TRUE(UIDriver::Scroll("m_RewardTrans/m_ScrollView", -10.0f));
    const Platform::UIRect last = UIDriver::Find("m_ParentTrans/RewardItem_18")->ScreenRect();
    const Platform::UIRect shown = view.ScreenRect();
    // One unit of slack on either edge absorbs rounding in the scrolled position.
    EXPECT_GE(last.Y, shown.Y - 1.0f);
    EXPECT_LE(last.Y + last.Height, shown.Y + shown.Height + 1.0f);
}

// The order of the steps matters, as each builds on the entries left by the one before: 4 are
// made, opening with 2 hides two, 0 hides all four, and 6 reuses four and adds two. Rows therefore
// goes 4, 4, 4, 6 and does not shrink.
TEST_F(RewardFormTest, LaterOpeningsReuseTheEntriesHidingTheSurplusAndAddingOnlyWhatIsMissing) {
    struct Step {
        int Count;
        size_t Rows;
        std::vector<std::string> Shown;
    };
    const std::vector<Step> steps = {
        {4, 4, {"x1", "x2", "x3", "x4"}},
        {2, 4, {"x1", "x2"}},
        {0, 4, {}},
        {6, 6, {"x1", "x2", "x3", "x4", "x5", "x6"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Count);
        OpenWith(step.Count);
        EXPECT_EQ(Popup()->RewardItems().size(), step.Rows);
        EXPECT_EQ(ShownTexts(), step.Shown);
        // A hidden entry keeps no text of an earlier opening.
        for (RewardItem* item : Popup()->RewardItems()) {
            if (!item->Node().ActiveSelf()) {
                EXPECT_EQ(item->Txt()->GetText(), "");
            }
        }
        EXPECT_EQ(InUse(), 0);
        CloseNow();
    }
}

// Open takes over the list even when it refuses, so the caller has nothing to release. The popup
// on screen keeps its own entry.
TEST_F(RewardFormTest, AnOpenRefusedWhileThePopupIsOpenGivesItsEntriesBack) {
    OpenWith(1);
    EXPECT_FALSE(UIRewardForm::Open(Entries(3)).has_value());
    EXPECT_EQ(InUse(), 0);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"x1"}));
}

TEST_F(RewardFormTest, OpenedWithoutAListItShowsNothingAndWarns) {
    Platform::LogCapture log;
    // UIRewardForm::Open accepts only a proper list, so the wrong user data goes in through the
    // general call. The form still opens, only empty.
    ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIRewardForm, std::string("not a list")).has_value());
    Frames(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_TRUE(ShownTexts().empty());
    EXPECT_TRUE(log.Contains("opened without a reward list"));
}

}  // namespace
}  // namespace GameLogic::FormTest
