// The skill tree, the skill details and the peak points over a small skill table (the warrior's
// ids, so the warrior's tree page shows them) on a fresh data folder.
#include <gtest/gtest.h>

#include "tests/src/ui/menu/MenuFixture.h"

#include "src/data/EquipTip.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UITipForm.h"
#include "src/ui/skill/UIPeakForm.h"
#include "src/ui/skill/UISkillForm.h"
#include "tests/support/StubGame.h"

namespace GameLogic::MenuTest {
namespace {

// Stands in for a running battle whose level row the test picks. Config hands out Row as it is, so
// it stays null until Lock points it at a row.
struct LevelGame : TestSupport::StubGame {
    // Borrowed, not owned: the test that declares the row has to keep it alive while this game is
    // installed.
    const DRBattleLevel* Row = nullptr;
    const DRBattleLevel* Config() const override { return Row; }
};

// 1000 basic (3 levels); tier 1: actives 1008 and 1015 (one of the two), passive 1036 needing 1008;
// tier 2: active 1026; the upper tiers one level each; 8001 a pet skill.
std::vector<Json> SkillRows() {
    // The number of values is also the skill's highest level: 1000 has three and shows as "0/3",
    // 1008 has two and shows as "0/2". The need is the count of points that opens the skill's
    // tier.
    auto skill = [](int id, int group, int type, int need, std::vector<float> values, Json extra = Json::object()) {
        Json row = {{"Id", id}, {"SkillName", Platform::Format("技能{0}", id)}, {"SkillValues", values}, {"CareerLimit", "Warrior"},
                    {"SkillGroup", group}, {"SkillType", type}, {"UnlockSkillNeed", need}, {"SkillIcon", "Icon_Skill_1000"},
                    {"SkillDec", "伤害提升{0}%"}, {"SkillUpDec", "提升{0}%"}};
        // Applied last, so an extra key replaces a default. This is how 1036 and 8001 get their
        // own SkillDec while they keep the shared SkillUpDec.
        for (auto& [key, value] : extra.items()) row[key] = value;
        return Row("DRSkillTable", row);
    };
    // Groups run from 0 to 4 and become the five tiers of the tree, with needs of 0, 1, 5, 10 and
    // 15 points. SkillType 0 marks the actives, 1 the basic, passive and pet skills.
    return {skill(1000, 0, 1, 0, {10, 20, 30}),
            skill(1008, 1, 0, 1, {5, 6}, {{"Cd", 8}, {"NeedPower", 15}}),
            skill(1015, 1, 0, 1, {5, 6}),
            skill(1036, 1, 1, 1, {3}, {{"PreSkills", 1008}, {"EffectSkillId", 1008}, {"SkillDec", "SkillName冷却减少{0}秒"}}),
            skill(1026, 2, 0, 5, {7, 8, 9}),
            skill(1031, 2, 0, 5, {1}), skill(1112, 2, 1, 5, {1}), skill(1041, 3, 0, 10, {1}), skill(1044, 3, 0, 10, {1}),
            skill(1052, 4, 0, 15, {1}),
            skill(8001, 0, 1, 0, {1, 2, 3}, {{"CareerLimit", "None"}, {"SkillDec", "宠物效果{0}"}})};
}

class SkillScreensTest : public MenuFixture {
protected:
    // The base runs first, as the lines after it replace a table and write to the role. Level 30
    // matters to the numbers below: with nothing learned the tree shows 30 free points.
    void SetUp() override {
        MenuFixture::SetUp();
        ConfigSystem::Instance().Tables().SetDRSkillTable(FormTest::MakeTable<DRSkillTable>(SkillRows()));
        Role->Level = 30;
        // The list of shown tips is static, so tips from an earlier test would otherwise be
        // counted here.
        EquipTip::Clear();
    }
    // Lock installs a game that is a local of the test body, and that body has ended by now. The
    // pointer is dropped before the base tear-down so that closing screens cannot reach it.
    void TearDown() override {
        IGame::Instance = nullptr;
        MenuFixture::TearDown();
    }
    // Writes the level straight into the role, with no check of points, tier or prerequisite and
    // no redraw. A tree that is already open needs UpdateSkillViews afterwards. A second call for
    // the same id replaces the first level.
    void Learn(int id, int level) {
        auto skill = std::make_shared<SkillData>();
        skill->SkillId = id;
        skill->SkillLevel = level;
        Role->SkillData.insert_or_assign(id, skill);
    }
    UISkillForm* OpenTree() { return OpenForm<UISkillForm>(UIFormId::UISkillForm); }
    // The level travels with the request and is separate from the role's data: a pet skill is
    // opened at level 2 without being learned, and 0 stands for a skill not learned yet.
    UISkillInforForm* OpenInfo(int id, int level) {
        return OpenForm<UISkillInforForm>(UIFormId::UISkillInforForm, UISkillInforForm::Request(id, level));
    }
    UIPeakForm* OpenPeak() { return OpenForm<UIPeakForm>(UIFormId::UIPeakForm); }
    // Frames run before the lookup so that the popup can open, and after the click so that its
    // answer is carried out. A failed ASSERT leaves only this helper, and the calling test goes
    // on.
    void ConfirmPopup() {
        Frames(2);
        auto* confirm = Form<UIConfirmForm>(UIFormId::UIConfirmForm);
        ASSERT_NE(confirm, nullptr);
        confirm->OnClickConfirm();
        Frames(2);
    }
    // ChangeEquip set to false is what makes the level a locked one. Both arguments are kept by
    // address, so they must live as long as the screens are used.
    void Lock(LevelGame& game, DRBattleLevel& level) {
        level.ChangeEquip = false;
        game.Row = &level;
        IGame::Instance = &game;
    }
    // Gives an empty string while no toast text exists, so a test can compare the result without a
    // null check.
    static std::string ToastText() { return UITipForm::ToastText() ? UITipForm::ToastText()->GetText() : ""; }
    PeakDotData& Peak() { return *Role->PeakDotData; }
};

// ---- Tree ----

TEST_F(SkillScreensTest, GroupCoversAndLockTextsFollowThePointsSpentBelowThem) {
    // Only points in the tiers below count. In the last case 1000 at level 2 gives 2 of the 5
    // points tier 2 needs, so 3 are missing; the point in 1026 itself does not lower that to 2.
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Learned;
        int Group;
        bool Cover;
        Platform::Color Tint;
        const char* Text;
    };
    // Black covers a tier that was not opened yet, red one that holds a learned skill but has lost
    // the points below it.
    const Platform::Color black{0, 0, 0, 0.4f}, red{1, 0, 0, 0.2f};
    const Case cases[] = {
        {"nothing spent", {}, 1, true, black, "再投入<color=#FCA447>1</color>点解锁"},
        {"exactly the need spent", {{1000, 1}}, 1, false, {}, ""},
        {"tier 2 learned, lower points lost", {{1000, 2}, {1026, 1}}, 2, true, red,
         "<color=#FCA447>前置点数不足，</color>再投入<color=red>3</color>恢复"},
    };
    UISkillForm* tree = OpenTree();
    ASSERT_NE(tree, nullptr);
    // The cases index this list by group number, so a wrong size has to stop the test here.
    ASSERT_EQ(tree->SkillGroups().size(), 5u);
    EXPECT_EQ(tree->SkillGroups()[2]->NeedUsePoint(), 5);
    for (const Case& c : cases) {
        // Learn only adds or replaces, so without this the skills of one case would count in the
        // next.
        Role->SkillData.clear();
        for (auto [id, level] : c.Learned) Learn(id, level);
        tree->UpdateSkillViews();
        SkillGroupViewItem* group = tree->SkillGroups()[static_cast<size_t>(c.Group)];
        EXPECT_EQ(group->WarningImg()->Node().ActiveSelf(), c.Cover) << c.Name;
        // A case without a cover carries only an empty placeholder tint, which says nothing about
        // the hidden image.
        if (c.Cover) {
            EXPECT_EQ(group->WarningImg()->Tint, c.Tint) << c.Name;
        }
        EXPECT_EQ(group->LockTipTxt()->GetText(), c.Text) << c.Name;
    }
}

// An empty level text means the skill is blocked. A skill that could be learned but is not shows
// "0/2" and is still grey, so grey means not learned rather than blocked.
TEST_F(SkillScreensTest, NodesShowTheirLevelOnlyWhenTheyCanBeLearned) {
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Learned;
        int Node;
        const char* Level;
        bool Grey;
    };
    const Case cases[] = {
        {"too few points on the page", {}, 1008, "", true},
        {"points reached", {{1000, 1}}, 1008, "0/2", true},
        {"prerequisite missing", {{1000, 1}}, 1036, "", true},
        {"similar skill learned", {{1000, 1}, {1008, 1}}, 1015, "", true},
        {"learned", {{1000, 1}, {1008, 1}}, 1008, "1/2", false},
    };
    UISkillForm* tree = OpenTree();
    for (const Case& c : cases) {
        Role->SkillData.clear();
        for (auto [id, level] : c.Learned) Learn(id, level);
        tree->UpdateSkillViews();
        SkillFormViewItem* node = tree->Node(c.Node);
        ASSERT_NE(node, nullptr) << c.Name;
        EXPECT_EQ(node->LevelTxt()->GetText(), c.Level) << c.Name;
        EXPECT_EQ(node->Icon()->IsGrey(), c.Grey) << c.Name;
        // The line is drawn only for a learned node, so of these cases just the one at "1/2"
        // expects an alpha of 1.
        EXPECT_EQ(node->Line()->Alpha, c.Grey ? 0.0f : 1.0f) << c.Name;
    }
}

TEST_F(SkillScreensTest, EveryOpeningRedrawsPointsNodesAndTheStripOfLearnedActives) {
    UISkillForm* tree = OpenTree();
    EXPECT_EQ(tree->SkillPointTxt()->GetText(), "30");
    // The tree is closed before the role changes, so the values checked later must come from the
    // second opening and not from a redraw in between.
    CloseForm(UIFormId::UISkillForm);
    // Another role of the same career, or this one after a level: nothing stale on reopening.
    Learn(1000, 1);
    Learn(1026, 1);
    Learn(1008, 2);
    Learn(4242, 1);  // no row: left out of the tree and the strip, kept in the data
    Role->Level = 31;
    tree = OpenTree();
    // Level 31 minus the levels 1, 1, 2 and 1 gives 26. The skill without a row is part of that
    // sum: its point stays spent although the tree has no node for it.
    EXPECT_EQ(tree->SkillPointTxt()->GetText(), "26");
    EXPECT_EQ(tree->Node(1008)->LevelTxt()->GetText(), "2/2");
    // The strip puts 1008 before 1026 although 1026 was learned first. The learned 1000 is not an
    // active and takes no slot, and id 0 marks an empty one.
    EXPECT_EQ(tree->StudySkills()[0]->SkillId(), 1008);
    EXPECT_EQ(tree->StudySkills()[1]->SkillId(), 1026);
    EXPECT_EQ(tree->StudySkills()[2]->SkillId(), 0);
    EXPECT_EQ(Role->SkillData.count(4242), 1u);
    EXPECT_EQ(tree->SkillPage()->Name(), "Pre_Warrior_SkillPage");
}

TEST_F(SkillScreensTest, ChangesUnderTheHardLevelLockAreRefusedButEnhancingIsNot) {
    Learn(1000, 1);
    Learn(1008, 1);
    Role->PropData.insert_or_assign(PropType::SkillStone, 100);
    LevelGame game;
    DRBattleLevel level;
    Lock(game, level);
    UISkillForm* tree = OpenTree();
    tree->OnClickResetSkill();
    EXPECT_EQ(ToastText(), "高难度关卡，禁止此操作");
    // The lock is checked before the question is asked, so no popup is left that could still be
    // confirmed.
    EXPECT_EQ(Form<UIConfirmForm>(UIFormId::UIConfirmForm), nullptr);
    tree->OnClickChangePageIndex(1);
    EXPECT_EQ(Role->SkillPageIndex, 0);
    UISkillInforForm* info = OpenInfo(1008, 1);
    info->OnClickStudySkill();
    info->OnClickRebackPoint();
    // The level alone proves little, since a study and a refund that both went through could also
    // end at 1. The tip count on the next line closes that gap.
    EXPECT_EQ(Role->SkillData.at(1008)->SkillLevel, 1);
    // One tip for each refused click: reset, page change, study and refund.
    EXPECT_EQ(EquipTip::Shown().size(), 4u);
    // The first step costs 10 stones and the role holds 100, so only the lock could have stopped
    // it.
    info->OnClickSkillEnhance();
    EXPECT_EQ(Role->SkillEnhanceData.at(1008), 1);

    // The level row is still the locked one. The training mode alone lifts the refusal, and the
    // same reset now reaches its confirm popup.
    game.ModeValue = GameMode::Training;
    tree->OnClickResetSkill();
    ConfirmPopup();
    EXPECT_TRUE(Role->SkillData.empty());
}

TEST_F(SkillScreensTest, LearningRefundingAndResettingThroughTheScreens) {
    UISkillForm* tree = OpenTree();
    // The details open over the tree, which stays open, so each step below also checks that the
    // tree follows a change made in the other form.
    UISkillInforForm* info = OpenInfo(1000, 0);
    EXPECT_EQ(info->Field("m_StudyTxt")->GetText(), "学习");
    info->OnClickStudySkill();
    EXPECT_EQ(Role->SkillData.at(1000)->SkillLevel, 1);
    EXPECT_TRUE(info->LevelUpEffect()->ActiveSelf());
    EXPECT_EQ(info->Field("m_StudyTxt")->GetText(), "升级");
    EXPECT_EQ(tree->Node(1000)->LevelTxt()->GetText(), "1/3");
    EXPECT_EQ(tree->SkillPointTxt()->GetText(), "29");
    info->OnClickRebackPoint();
    // Refunding the only level removes the entry instead of leaving one at level 0.
    EXPECT_EQ(Role->SkillData.count(1000), 0u);
    EXPECT_FALSE(info->RebackPointBtn()->ActiveSelf());
    EXPECT_EQ(tree->Node(1000)->LevelTxt()->GetText(), "0/3");

    info->OnClickStudySkill();
    // Each page keeps its own allotment: page index 1 starts empty with 30 free points, and going
    // back to index 0 finds the one spent point again. The page label counts from 1.
    tree->OnClickChangePageIndex(1);
    EXPECT_EQ(tree->SkillPageTxt()->GetText(), "技能页2");
    EXPECT_EQ(tree->SkillPointTxt()->GetText(), "30");
    tree->OnClickChangePageIndex(0);
    EXPECT_EQ(tree->SkillPointTxt()->GetText(), "29");
    tree->OnClickResetSkill();
    ConfirmPopup();
    EXPECT_EQ(tree->SkillPointTxt()->GetText(), "30");
    EXPECT_EQ(tree->Node(1000)->LevelTxt()->GetText(), "0/3");
}

// ---- Details ----

TEST_F(SkillScreensTest, DetailsGiveTheFirstReasonASkillCannotBeLearned) {
    // When several reasons hold, the tier is named first: with nothing learned 1036 lacks both its
    // point and 1008, and the tip speaks of the tier. For 1026 the two points in tier 1 fall short
    // of the 5 it needs.
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Learned;
        int Shown;
        const char* Tip;
    };
    const Case cases[] = {
        {"tier not open (lower tiers, not the page)", {{1008, 1}, {1015, 1}}, 1026, "阶段未解锁"},
        {"tier before prerequisite", {}, 1036, "阶段未解锁"},
        {"prerequisite missing", {{1000, 1}}, 1036, "未学会前置技能：技能1008"},
        {"similar learned", {{1000, 1}, {1008, 1}}, 1015, "已学习同类型技能：技能1008"},
        {"learnable", {{1000, 1}}, 1015, ""},
    };
    for (const Case& c : cases) {
        Role->SkillData.clear();
        for (auto [id, level] : c.Learned) Learn(id, level);
        UISkillInforForm* info = OpenInfo(c.Shown, 0);
        EXPECT_EQ(info->Field("m_SkillTipTxt")->GetText(), c.Tip) << c.Name;
        // Tip and buttons exclude each other: a reason hides the buttons, and no reason shows
        // them.
        EXPECT_EQ(info->BtnsObject()->ActiveSelf(), std::string(c.Tip).empty()) << c.Name;
        CloseForm(UIFormId::UISkillInforForm);
    }
}

TEST_F(SkillScreensTest, DetailsColourTheOwnedTextsAndLevelLines) {
    // One point in 1000 opens tier 1, so 1008 counts as properly learned.
    Learn(1000, 1);
    Learn(1008, 1);
    UISkillInforForm* info = OpenInfo(1008, 1);
    EXPECT_EQ(info->Field("m_SkillNameTxt")->GetText(), "技能1008 (1/2)");
    EXPECT_EQ(info->Field("m_SkillCDTxt")->GetText(), "冷却时间：<color=#8CC740>8</color>秒");
    EXPECT_EQ(info->Field("m_SkillEnergyTxt")->GetText(), "能量消耗：<color=#8CC740>15</color>");
    // The percent sign is coloured together with its number, while the seconds unit further down
    // stays outside the colour tag.
    EXPECT_EQ(info->Field("m_SkillDecTxt")->GetText(), "伤害提升<color=#8CC740>5%</color>");
    // The main text gives the current level's value, 5, and this line the next one's, 6. It is
    // grey as a whole because level 2 is not reached.
    EXPECT_EQ(info->Field("m_SkillUpDecTxt")->GetText(), "<color=grey>【等级2】：提升6%</color>");
    EXPECT_TRUE(info->EnhanceBtnObj()->ActiveSelf());
    CloseForm(UIFormId::UISkillInforForm);

    info = OpenInfo(1036, 0);
    EXPECT_EQ(info->Field("m_SkillNameTxt")->GetText(), "<color=grey>技能1036 (0/1)</color>");
    EXPECT_TRUE(info->SkillIcon()->IsGrey());
    // The row of 1036 sets neither Cd nor NeedPower, so both lines are hidden instead of showing a
    // zero.
    EXPECT_FALSE(info->Field("m_SkillCDTxt")->Node().ActiveSelf());
    EXPECT_FALSE(info->Field("m_SkillEnergyTxt")->Node().ActiveSelf());
    // The word SkillName in the row's text is replaced by the coloured name of the skill in
    // EffectSkillId, here 1008. At level 0 the value shown is that of level 1.
    EXPECT_EQ(info->Field("m_SkillDecTxt")->GetText(), "<color=#4AACF7>技能1008</color>冷却减少<color=#8CC740>3</color>秒");
    CloseForm(UIFormId::UISkillInforForm);

    Learn(1000, 3);
    info = OpenInfo(1000, 3);
    // The list begins at level 2, since level 1 belongs to the main text. Both levels are owned,
    // so both lines use the bright colours.
    EXPECT_EQ(info->Field("m_SkillUpDecTxt")->GetText(),
              "<color=white>【等级2】</color>：提升<color=#8CC740>20%</color>\n<color=white>【等级3】</color>：提升<color=#8CC740>30%</color>");
    EXPECT_EQ(info->Field("m_StudyTxt")->GetText(), "已满级");
    // At the top level the study button stays visible but cannot be pressed, while the refund is
    // still offered.
    EXPECT_FALSE(info->StudyBtn()->Interactable());
    EXPECT_TRUE(info->RebackPointBtn()->ActiveSelf());
    EXPECT_FALSE(info->EnhanceBtnObj()->ActiveSelf());
}

TEST_F(SkillScreensTest, APetSkillShowsOwnedAtThePetsLevelWithoutButtons) {
    // Nothing is learned in this test, so the 2 in "2/3" can only come from the request.
    UISkillInforForm* info = OpenInfo(8001, 2);
    EXPECT_EQ(info->Field("m_SkillNameTxt")->GetText(), "技能8001 (2/3)");
    EXPECT_FALSE(info->SkillIcon()->IsGrey());
    EXPECT_FALSE(info->BtnsObject()->ActiveSelf());
    EXPECT_EQ(info->Field("m_SkillTipTxt")->GetText(), "");
    EXPECT_EQ(info->Field("m_SkillUpDecTxt")->GetText(),
              "<color=white>【等级2】</color>：提升<color=#8CC740>2%</color>\n<color=grey>【等级3】：提升3%</color>");
}

TEST_F(SkillScreensTest, TheEnhancePanelAtTheFirstAndTheLastStep) {
    Learn(1000, 1);
    Learn(1008, 1);
    // One stone short of the 10 that the first step costs.
    Role->PropData.insert_or_assign(PropType::SkillStone, 9);
    UISkillInforForm* info = OpenInfo(1008, 1);
    info->OnClickOpenEnhancePage();
    EXPECT_TRUE(info->EnhancePageObj()->ActiveSelf());
    EXPECT_EQ(info->Field("m_CurLevelTxt")->GetText(), "+0%");
    EXPECT_EQ(info->Field("m_NextLevelTxt")->GetText(), "+40%");
    // The owned count has the same colour here, one short, as below with exactly enough, so the
    // colour does not tell whether the step can be paid.
    EXPECT_EQ(info->Field("m_NeedSkillStoneTxt")->GetText(), "<color=#B2FF5E>9</color>/10");
    info->OnClickSkillEnhance();
    EXPECT_EQ(ToastText(), "道具数量不足");
    // A refused step does not leave an entry at 0 behind.
    EXPECT_EQ(Role->SkillEnhanceData.count(1008), 0u);

    Role->SkillEnhanceData.insert_or_assign(1008, 9);
    Role->PropData.insert_or_assign(PropType::SkillStone, 6000);
    // The level and the stones were written straight into the role, so the open panel has to be
    // told to read them again.
    info->UpdateSkillEnhanceView();
    EXPECT_EQ(info->Field("m_CurLevelTxt")->GetText(), "+220%");
    EXPECT_EQ(info->Field("m_NextLevelTxt")->GetText(), "+250%");
    EXPECT_EQ(info->Field("m_NeedSkillStoneTxt")->GetText(), "<color=#B2FF5E>6000</color>/6000");
    // This is the tenth and last step, from +220% to +250%. It uses up all 6000 stones and closes
    // the panel, and opening the panel again only gives a tip.
    info->OnClickSkillEnhance();
    EXPECT_FALSE(info->EnhancePageObj()->ActiveSelf());
    EXPECT_EQ(info->Field("m_EnhanceValueTxt")->GetText(), "伤害+250%");
    EXPECT_EQ(Role->GetPropCount(PropType::SkillStone), 0);
    info->OnClickOpenEnhancePage();
    EXPECT_EQ(ToastText(), "技能强化已经满级");

    // Opened for another skill, the details never keep the last skill's panel.
    Role->SkillEnhanceData.insert_or_assign(1008, 0);
    // With the level back at 0 the panel opens again and is still open when the form closes, which
    // is the state that must not carry over.
    info->OnClickOpenEnhancePage();
    CloseForm(UIFormId::UISkillInforForm);
    info = OpenInfo(8001, 1);
    EXPECT_FALSE(info->EnhancePageObj()->ActiveSelf());
}

// ---- Peak points ----

TEST_F(SkillScreensTest, TypedPeakCountsAreClampedAndNonIntegersPutTheOldCountBack) {
    // The peak level is also the number of points to give out, so 200 leaves room to test the cap
    // of 50 apart from running out of points.
    Peak().PeakLevel = 200;
    UIPeakForm* peak = OpenPeak();
    ASSERT_EQ(peak->ViewItems().size(), 8u);
    struct Case {
        PropertyType Type;
        const char* Typed;
        int Points;
        const char* Shown;
    };
    // The order counts, as each case starts from the last one's result: Critical is cut from 80 to
    // 50, and the later "7.5" puts that 50 back. Attack has no cap of 50, so 80 stays and is shown
    // without one.
    const Case cases[] = {
        {PropertyType::Critical, "80", 50, "50/50"}, {PropertyType::Attack, "80", 80, "80"},
        {PropertyType::Attack, "-5", 0, "0"},        {PropertyType::Health, "12x", 0, "0"},
        {PropertyType::Health, "", 0, "0"},          {PropertyType::Critical, "7.5", 50, "50/50"},
    };
    for (const Case& c : cases) {
        PeakViewItem* row = peak->Row(c.Type);
        // Places the text in the field as typing would but without the change event, so that the
        // edit is handled once, by the direct call below.
        row->Input()->SetTextWithoutNotify(c.Typed);
        row->OnEdited(c.Typed);
        EXPECT_EQ(Peak().AddPointData.at(c.Type), c.Points) << c.Typed;
        EXPECT_EQ(row->Input()->GetText(), c.Shown) << c.Typed;
    }
    // Only Critical still holds points at the end: 200 - 50 = 150.
    EXPECT_EQ(peak->PeakTxt()->GetText(), "150");
}

TEST_F(SkillScreensTest, PlusIsDisabledWithoutFreePointsAndAtTheCap) {
    Peak().PeakLevel = 60;
    Peak().AddPointData.insert_or_assign(PropertyType::CD, 55);  // saved above the cap
    UIPeakForm* peak = OpenPeak();
    EXPECT_FALSE(peak->Row(PropertyType::CD)->AddBtn()->Interactable());
    // Opening the form does not cut a saved count down to the cap. With 55 of 60 points spent, 5
    // are left for the other rows.
    EXPECT_EQ(peak->Row(PropertyType::CD)->Input()->GetText(), "55/50");
    EXPECT_TRUE(peak->Row(PropertyType::Attack)->AddBtn()->Interactable());
    EXPECT_FALSE(peak->Row(PropertyType::Attack)->LowBtn()->Interactable());
    // Spends the last 5 points, so now every row loses its plus, whether it is at a cap or not.
    peak->Row(PropertyType::Attack)->OnEdited("5");
    for (PeakViewItem* row : peak->ViewItems()) EXPECT_FALSE(row->AddBtn()->Interactable()) << static_cast<int>(row->Type());
    peak->Row(PropertyType::CD)->OnClickLowPoint();
    // One step down from 55 lands on the cap of 50, not on 54.
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::CD), 50);
}

TEST_F(SkillScreensTest, ClosingPutsBackExactlyTheLastConfirmedAllotment) {
    Peak().PeakLevel = 100;
    Peak().AddPointData.insert_or_assign(PropertyType::Attack, 100);
    UIPeakForm* peak = OpenPeak();
    // Attack has to give its points back first, because Health could not take 100 while none were
    // free.
    peak->Row(PropertyType::Attack)->OnEdited("0");
    peak->Row(PropertyType::Health)->OnEdited("100");
    CloseForm(UIFormId::UIPeakForm);
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Attack), 100);
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Health), 0);
    EXPECT_EQ(Peak().GetLeftPoints(), 0);

    // After a reset the zero allotment is the one put back.
    peak = OpenPeak();
    peak->OnClickReset();
    ConfirmPopup();
    peak->Row(PropertyType::Critical)->OnClickAddPoint();
    CloseForm(UIFormId::UIPeakForm);
    // Had the reset not counted as confirmed, closing would have brought back the 100 points in
    // Attack and left 0 free; had the added point stayed, 99 would be left.
    EXPECT_EQ(Peak().GetLeftPoints(), 100);

    // A confirmed change stays, and reaches the save.
    peak = OpenPeak();
    peak->Row(PropertyType::Health)->OnEdited("30");
    EXPECT_TRUE(peak->ConfirmBtn()->Interactable());
    // Read after the edit, so that the growth checked below belongs to the confirm alone.
    const int refreshes = PlayerData::PropertyManager->RefreshCount;
    peak->OnClickConfirm();
    EXPECT_FALSE(peak->ConfirmBtn()->Interactable());
    EXPECT_GT(PlayerData::PropertyManager->RefreshCount, refreshes);
    // Made after the confirm, so closing drops this edit and keeps the 30 in Health.
    peak->Row(PropertyType::Attack)->OnEdited("10");
    CloseForm(UIFormId::UIPeakForm);
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Health), 30);
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Attack), 0);
}

TEST_F(SkillScreensTest, AHeldButtonStepsEveryFifthOfAGameSecondUnlessALockedClassicalBattleRuns) {
    Peak().PeakLevel = 100;
    UIPeakForm* peak = OpenPeak();
    PeakViewItem* row = peak->Row(PropertyType::Attack);
    row->Hold(true, false);
    // A step once the hold exceeds 0.2 s, the count restarting after each: at 60 frames a second,
    // frames 13, 26, 39 and 52.
    auto second = [peak] {
        // Twelve frames add up to 0.2 s, which does not exceed the limit, so the thirteenth makes
        // the step. 4 x 13 = 52, and the last 8 frames are too few for a fifth.
        for (int i = 0; i < 60; ++i) peak->OnUpdate(1.0f / 60.0f, 1.0f / 60.0f);
    };
    second();
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Attack), 4);
    // If the second argument, half a second here, drove the hold, this one call would be long
    // enough for a step.
    peak->OnUpdate(0.0f, 0.5f);  // paused: no game time
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Attack), 4);

    LevelGame game;
    DRBattleLevel level;
    Lock(game, level);
    second();
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Attack), 4);
    // Under the lock and the stub's starting mode the steps stop silently. In Boss mode, below,
    // they stop as well but a tip says why.
    EXPECT_TRUE(EquipTip::Shown().empty());
    game.ModeValue = GameMode::Boss;
    second();
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Attack), 4);
    EXPECT_EQ(ToastText(), "高难度玩法禁止此操作");
    row->Hold(false, false);
}

TEST_F(SkillScreensTest, RebirthNeedsTheTopPeakLevelAndGoldAndEndsAfterTheTenth) {
    Peak().PeakLevel = 1999;
    UIPeakForm* peak = OpenPeak();
    // The text counts from 1: no rebirth yet reads as 1, and ten of them read as 11.
    EXPECT_EQ(peak->RebirthTxt()->GetText(), "至尊 1 转");
    peak->OnClickOpenRebirthForm();
    EXPECT_EQ(ToastText(), "至尊等级不足");
    EXPECT_FALSE(peak->RebirthPage()->ActiveSelf());
    CloseForm(UIFormId::UIPeakForm);

    Peak().PeakLevel = 2000;
    // Nine rebirths are done, so the one below is the tenth and takes the button away.
    Peak().CurResetNumber = 9;
    Peak().AddPointData.insert_or_assign(PropertyType::Attack, 1);
    peak = OpenPeak();
    EXPECT_EQ(peak->Row(PropertyType::Attack)->Value()->GetText(), "14");
    peak->OnClickOpenRebirthForm();
    EXPECT_TRUE(peak->RebirthPage()->ActiveSelf());
    EXPECT_EQ(peak->NeedMatTxt()->GetText(), "[Gold]x" + StaticUtility::LongToString_C(100'000'000, 3));
    peak->OnClickRebirth();
    EXPECT_EQ(ToastText(), "金币数量不足");
    EXPECT_EQ(Peak().CurResetNumber, 9);

    // Exactly the price, so the refusal above was for the gold alone.
    Role->PropData.insert_or_assign(PropType::Gold, 100'000'000);
    peak->OnClickRebirth();
    EXPECT_EQ(Peak().CurResetNumber, 10);
    EXPECT_EQ(Peak().PeakLevel, 1);
    EXPECT_FALSE(peak->RebirthPage()->ActiveSelf());
    EXPECT_FALSE(peak->RebirthBtn()->Node().ActiveSelf());
    EXPECT_EQ(peak->RebirthTxt()->GetText(), "至尊 11 转");
    CloseForm(UIFormId::UIPeakForm);
    // The form was opened with one point in Attack. A rebirth also replaces the allotment that
    // closing puts back, or that point would return here.
    EXPECT_EQ(Peak().AddPointData.at(PropertyType::Attack), 0);
}

}  // namespace
}  // namespace GameLogic::MenuTest
