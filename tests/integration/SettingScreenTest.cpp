// The settings page over the real content, opened by the menu's button: its switches and texts,
// and a photograph for a look by eye.
#include <gtest/gtest.h>

#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIDriver.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/menu/UISettingForm.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using namespace GameLogic;
using Platform::UIDriver;

// A new mage is put in play, the menu's settings button is clicked, and the page that opens is
// searched for ten named controls and its version text before it is photographed and closed.
class SettingScreen : public GameFixture {};

TEST_F(SettingScreen, TheMenuButtonOpensThePageWithEveryControl) {
    StepUntil([] { return FindForm(UIFormId::UIRoleSelectForm) != nullptr; }, 5.0f);
    auto role = RoleData::CreateRole(RoleCareer::Magic, Platform::DateTime::UtcNow());
    ASSERT_TRUE(role && role->ResaveData(true, true));
    UIRoleSelectForm::PutRoleInPlay(role);
    UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRoleSelectForm);
    // The menu may already be open at this point, so it is opened only when it cannot be found.
    if (!FindForm(UIFormId::UIMenuForm)) UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIMenuForm);
    Frames(30);
    ASSERT_TRUE(UIDriver::Click("UIMenuForm/m_SettingBtn"));
    StepUntil([] { return FindForm(UIFormId::UISettingForm) != nullptr; }, 5.0f);
    Frames(30);
    // The wait above does not report its result, so a page that never opened stops the test here.
    ASSERT_NE(OpenForm<UISettingForm>(UIFormId::UISettingForm), nullptr);
    // A control passes when it is visible directly under the form or when a node of that name is
    // found at all, so nested controls need no full path. The name is printed on failure.
    for (const char* node : {"m_SoundToggle", "m_MusicToggle", "m_VibrationToggle", "m_FloatTxtToggle", "m_HPBarToggle",
                             "m_SoundSlider", "m_MusicSlider", "m_InputFiled", "m_GetRewardBtn", "m_ChangeRoleBtn"})
        EXPECT_TRUE(UIDriver::IsVisible(std::string("UISettingForm/") + node) || UIDriver::Find(node) != nullptr) << node;
    EXPECT_EQ(UIDriver::GetText("UISettingForm/Panel/m_VerTxt"), "Ver.1.0.0");
    Screenshot("settings.png");
    UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UISettingForm);
    Frames(30);
}

}  // namespace
}  // namespace Integration
