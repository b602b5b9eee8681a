// The skill tree, the skill details and the peak points over the real content, driven by clicks:
// a skill learned, refunded and reset; a peak allotment that survives a restart only once
// confirmed. Each screen is also photographed for a look by eye.
#include <gtest/gtest.h>

#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIDriver.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/SettingExtension.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"
#include "src/ui/skill/UIPeakForm.h"
#include "src/ui/skill/UISkillForm.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using namespace GameLogic;
using Platform::UIDriver;

// These tests work the skill and peak screens by clicks and then read the role object behind them.
// Play creates and saves a role and makes it the current one, and Open and Close bracket a form
// with the frames it needs to settle. Restart replaces m_Role with the copy read from storage, so
// what a test sees after it is only what was saved. TearDown closes the forms that a failed assert
// may have left behind.
class SkillScreens : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StepUntil([] { return FindForm(UIFormId::UIRoleSelectForm) != nullptr; }, 5.0f);
        Play(RoleCareer::Warrior);
        UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRoleSelectForm);
        if (!FindForm(UIFormId::UIMenuForm)) UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIMenuForm);
        Frames(30);
    }
    void TearDown() override {
        for (UIFormId id : {UIFormId::UISkillInforForm, UIFormId::UISkillForm, UIFormId::UIPeakForm, UIFormId::UIConfirmForm})
            UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), id);
        Frames(30);
        GameFixture::TearDown();
    }
    // Swaps m_Role for a newly created role. It is saved before it is put in play; levels and
    // props that a test sets later live in memory until something saves them.
    void Play(RoleCareer career) {
        m_Role = RoleData::CreateRole(career, Platform::DateTime::UtcNow());
        ASSERT_TRUE(m_Role && m_Role->ResaveData(true, true));
        UIRoleSelectForm::PutRoleInPlay(m_Role);
    }
    // Opens a form, hands it the optional request and returns it by its type. The wait's own
    // result is dropped, so a caller that uses the pointer checks it for null first.
    template <class T>
    T* Open(UIFormId id, std::any data = {}) {
        UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), id, std::move(data));
        StepUntil([id] { return FindForm(id) != nullptr; }, 5.0f);
        Frames(30);
        return OpenForm<T>(id);
    }
    void Close(UIFormId id) {
        UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), id);
        Frames(30);
    }
    void Confirm() {
        StepUntil([] { return FindForm(UIFormId::UIConfirmForm) != nullptr; }, 5.0f);
        auto* confirm = OpenForm<UIConfirmForm>(UIFormId::UIConfirmForm);
        ASSERT_NE(confirm, nullptr);
        // The confirm handler is called directly, so this step does not depend on a button's path.
        confirm->OnClickConfirm();
        Frames(30);
    }
    // A new start of the store reads the role back from its file.
    std::shared_ptr<RoleData> Restart() {
        // Stop comes before Start, which gets a new helper, so the roles listed below come from
        // storage and not from the running store.
        Platform::SettingStore::Instance().Stop();
        Platform::SettingStore::Instance().Start(std::make_unique<CustomSettingHelper>());
        // The roles read back are new objects, so the old one is matched by ID. m_Role must move
        // to the new object, since the old one still holds the unsaved changes, and the screens
        // must work on the new one too. An ID that is not found gives null, which the callers
        // assert against.
        for (const auto& r : SettingExtension::GetRolesData(Platform::SettingStore::Instance()))
            if (r->ID == m_Role->ID) {
                m_Role = r;
                UIRoleSelectForm::PutRoleInPlay(r);
                return r;
            }
        return nullptr;
    }
    std::shared_ptr<RoleData> m_Role;
};

TEST_F(SkillScreens, ARoleLearnsThroughTheTreeRefundsAndResetsThePage) {
    m_Role->Level = 10;
    // The stones are written straight into the role's props, as stock for the enhancement step
    // further down.
    m_Role->PropData.insert_or_assign(PropType::SkillStone, 100);
    auto* tree = Open<UISkillForm>(UIFormId::UISkillForm);
    ASSERT_NE(tree, nullptr);
    Screenshot("skill-tree-Warrior.png");
    ASSERT_TRUE(UIDriver::Click("SkillGroup_0/Nodes/Skill_1000"));
    Frames(30);
    auto* info = OpenForm<UISkillInforForm>(UIFormId::UISkillInforForm);
    ASSERT_NE(info, nullptr);
    Screenshot("skill-info-not-learned.png");
    ASSERT_TRUE(UIDriver::Click("UISkillInforForm/Panel/m_BtnsObject/m_StudyBtn"));
    Frames(10);
    EXPECT_EQ(m_Role->SkillData.at(1000)->SkillLevel, 1);
    Close(UIFormId::UISkillInforForm);

    ASSERT_TRUE(UIDriver::Click("SkillGroup_1/Nodes/Skill_1008"));
    Frames(30);
    // Each click on the study button learns one level, so two clicks bring skill 1008 to level 2.
    ASSERT_TRUE(UIDriver::Click("UISkillInforForm/Panel/m_BtnsObject/m_StudyBtn"));
    Frames(10);
    ASSERT_TRUE(UIDriver::Click("UISkillInforForm/Panel/m_BtnsObject/m_StudyBtn"));
    Frames(10);
    EXPECT_EQ(m_Role->SkillData.at(1008)->SkillLevel, 2);
    Screenshot("skill-info-learned.png");
    ASSERT_TRUE(UIDriver::Click("UISkillInforForm/Panel/m_EnhanceBtnObj"));
    Frames(10);
    Screenshot("skill-enhance.png");
    ASSERT_TRUE(UIDriver::Click("UISkillInforForm/Panel/m_EnhancePageObj/m_SkillEnhanceBtn"));
    Frames(10);
    // Enhancement is kept apart from the skill's level, in a map of its own under the same skill
    // id.
    EXPECT_EQ(m_Role->SkillEnhanceData.at(1008), 1);
    ASSERT_TRUE(UIDriver::Click("UISkillInforForm/Panel/m_BtnsObject/m_RebackPointBtn"));
    Frames(10);
    // The refund takes back a single level, from 2 to 1, and the skill stays learned.
    EXPECT_EQ(m_Role->SkillData.at(1008)->SkillLevel, 1);
    Close(UIFormId::UISkillInforForm);
    // Level 10 gives 10 points. One went to skill 1000 and two to 1008, and one came back: 10 - 3
    // + 1 = 8. The tree was opened before all of this, so the text also shows that it follows the
    // changes.
    EXPECT_EQ(tree->SkillPointTxt()->GetText(), "8");
    // Skill 1000 was learned first, yet the first entry of this list is 1008.
    EXPECT_EQ(tree->StudySkills()[0]->SkillId(), 1008);
    Screenshot("skill-tree-learned.png");

    // The tier-two passive tells why it cannot be learned yet.
    ASSERT_TRUE(UIDriver::Click("SkillGroup_5/Nodes/Skill_1112"));
    Frames(30);
    EXPECT_EQ(UIDriver::GetText("UISkillInforForm/Panel/m_SkillTipTxt"), "阶段未解锁");
    Screenshot("skill-info-tip.png");
    Close(UIFormId::UISkillInforForm);

    ASSERT_TRUE(UIDriver::Click("UISkillForm/Side/m_ResetBtn"));
    Confirm();
    EXPECT_TRUE(m_Role->SkillData.empty());
    // The reset clears both skills, and the points return in full without the tree being opened
    // again.
    EXPECT_EQ(tree->SkillPointTxt()->GetText(), "10");
    Close(UIFormId::UISkillForm);

    // This page is opened by a request and not by a click in the tree, and it is only
    // photographed.
    Open<UISkillInforForm>(UIFormId::UISkillInforForm, UISkillInforForm::Request(8001, 3));
    Screenshot("skill-info-pet.png");
    Close(UIFormId::UISkillInforForm);
}

TEST_F(SkillScreens, EveryCareerHasItsTree) {
    for (RoleCareer career : {RoleCareer::Archer, RoleCareer::Magic, RoleCareer::TwoSword, RoleCareer::SwordShield,
                              RoleCareer::Assassin, RoleCareer::Summon, RoleCareer::Warrior}) {
        // A new role per round means nothing is learned yet, so at level 20 all 20 points are
        // free. The tree is closed at the end of the round so that the next one opens for the next
        // career.
        Play(career);
        m_Role->Level = 20;
        auto* tree = Open<UISkillForm>(UIFormId::UISkillForm);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->Career(), career);
        EXPECT_EQ(tree->SkillGroups().size(), 5u);
        EXPECT_EQ(tree->SkillPointTxt()->GetText(), "20");
        Screenshot("skill-tree-" + std::string(Platform::EnumToText(career)) + ".png");
        Close(UIFormId::UISkillForm);
    }
}

TEST_F(SkillScreens, APeakAllotmentSurvivesARestartOnlyOnceConfirmed) {
    m_Role->Level = 50;
    m_Role->PeakDotData->PeakLevel = 300;
    // The peak level of 300 is saved before any point is given, so after the restart only the
    // allotment can be missing.
    ASSERT_TRUE(m_Role->ResaveData(true, true));
    Open<UIPeakForm>(UIFormId::UIPeakForm);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(UIDriver::Click("UIPeakForm/Panel/m_ViewItems/Attack/m_AddBtn"));
    Frames(5);
    // The clicks change the live role at once, before any confirmation, which is why the loss can
    // only be seen after a restart.
    EXPECT_EQ(m_Role->PeakDotData->AddPointData.at(PropertyType::Attack), 3);
    Screenshot("peak.png");
    Close(UIFormId::UIPeakForm);
    ASSERT_TRUE(Restart());
    // The map's at() throws on a missing key, so the entry has to be there with 0.
    EXPECT_EQ(m_Role->PeakDotData->AddPointData.at(PropertyType::Attack), 0);

    Open<UIPeakForm>(UIFormId::UIPeakForm);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(UIDriver::Click("UIPeakForm/Panel/m_ViewItems/Critical/m_AddBtn"));
    ASSERT_TRUE(UIDriver::Click("UIPeakForm/Panel/m_ConfirmBtn"));
    Frames(5);
    Close(UIFormId::UIPeakForm);
    ASSERT_TRUE(Restart());
    EXPECT_EQ(m_Role->PeakDotData->AddPointData.at(PropertyType::Critical), 2);
    // 300 points less the two confirmed ones leave 298; the three dropped ones cost nothing.
    EXPECT_EQ(m_Role->PeakDotData->GetLeftPoints(), 298);

    // The level is raised in memory only, since no restart follows, and the rebirth button is then
    // expected to show its page.
    m_Role->PeakDotData->PeakLevel = PeakDotData::MaxLevel;
    auto* peak = Open<UIPeakForm>(UIFormId::UIPeakForm);
    ASSERT_TRUE(UIDriver::Click("UIPeakForm/Panel/m_RebirthBtn"));
    Frames(10);
    EXPECT_TRUE(peak->RebirthPage()->ActiveSelf());
    Screenshot("peak-rebirth.png");
}

}  // namespace
}  // namespace Integration
