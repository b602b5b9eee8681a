// The battle screens as the real classical mode drives them: the HUD it opens, its kill progress
// and boss warning, and the result form its boss's death opens, over the mode tests' small battle.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIRoot.h"
#include "src/ui/battle/UIBattleForm.h"
#include "src/ui/battle/UIGameResultForm.h"
#include "src/ui/framework/UIExtension.h"
#include "tests/src/battle/mode/ModeFixture.h"
#include "tests/src/ui/framework/FormFixture.h"

namespace ModeTest {
namespace {

using GameLogic::UIExtension;
using GameLogic::UIFormId;
using Platform::UIDriver;

class ClassicalBattleFormsTest : public ModeFixture {
protected:
    void SetUp() override {
        ModeFixture::SetUp();
        for (const char* layout : {"UIBattleForm", "UIGameResultForm"}) {
            std::ifstream in(std::string(EMBERHOLD_SOURCE_DIR) + "/content/ui/" + layout + ".json");
            std::stringstream text;
            text << in.rdbuf();
            m_Assets.Write(std::string("ui/") + layout + ".json", text.str());
        }
        Platform::Screen::SetSize(800, 600);
        Platform::UIRoot::Instance().Reset();
        Platform::UIFormManager::Instance().Reset();
        Platform::UIFormManager::Instance().Install();
        GameLogic::FormTest::SetFormRows(GameLogic::FormTest::ContentFormRows([](BattleTest::Json&) { return true; }));
        UIExtension::RegisterForms(Platform::UIFormManager::Instance());
    }
    void TearDown() override {
        if (m_Mode) m_Mode->QuitGame();
        m_Mode.reset();
        Platform::UIFormManager::Instance().Reset();
        Platform::UIRoot::Instance().Reset();
        ModeFixture::TearDown();
    }
    template <class T>
    static T* Form(UIFormId id) {
        GameLogic::UGuiForm* form = nullptr;
        return UIExtension::TryGetUIForm(Platform::UIFormManager::Instance(), id, form) ? dynamic_cast<T*>(form) : nullptr;
    }
    static float Slider(const char* path) { return UIDriver::Find(path)->GetComponent<Platform::Slider>()->Value(); }
    void WaitForListed(size_t n, float maxSeconds = 10.0f) {
        for (float t = 0.0f; t < maxSeconds && Listed().size() < n; t += Dt) Step(1);
    }
};

TEST_F(ClassicalBattleFormsTest, AClassicalLevelDrivesTheHudToTheBossAndItsWinToTheResultAndBackToTheMenu) {
    TestMode& mode = Start(LevelIds::Short);
    Step(2);
    ASSERT_NE(Form<GameLogic::UIBattleForm>(UIFormId::UIBattleForm), nullptr);
    EXPECT_FALSE(UIDriver::GetText("m_CountDownTxt").empty());
    EXPECT_EQ(UIDriver::GetText("m_CountDownTxt"), GameLogic::UIBattleForm::ToMinuteSecond(mode.GameLeftTime()));

    // Eight kills to the boss: the progress bar follows, then turns into the boss bar with the warning.
    for (int k = 1; k <= 8; ++k) {
        WaitForListed(1);
        ASSERT_FALSE(Listed().empty());
        Listed()[0]->Dead(true, 0, 1);
        if (k < 8) {
            EXPECT_FLOAT_EQ(Slider("m_LevelSlider"), static_cast<float>(k) / 8.0f) << k;
        }
    }
    ASSERT_TRUE(mode.InBossState());
    EXPECT_FALSE(UIDriver::IsVisible("m_LevelSlider"));
    EXPECT_TRUE(UIDriver::IsVisible("m_BossHealth"));
    EXPECT_TRUE(UIDriver::IsVisible("m_BossWarningCanvas"));

    // The boss's death wins: the result form shows the win and returns by itself 20 s later.
    TestBoss* boss = nullptr;
    for (float t = 0.0f; t < 15.0f && boss == nullptr; t += Dt) {
        Step(1);
        for (GameLogic::EnemyEntity* enemy : Listed())
            if (auto* b = dynamic_cast<TestBoss*>(enemy)) boss = b;
    }
    ASSERT_NE(boss, nullptr);
    const int used = static_cast<int>(60.0f - mode.GameLeftTime());
    boss->Dead(true, 0, 1);
    ASSERT_TRUE(mode.IsGameOver());
    Step(2);
    auto* result = Form<GameLogic::UIGameResultForm>(UIFormId::UIGameResultForm);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(UIDriver::Find("UIGameResultForm/m_SuccessCanvas/m_SuccessInfo/m_TimeTxt")
                  ->GetComponent<Platform::Text>()
                  ->GetText(),
              GameLogic::UIGameResultForm::UsedTimeText(used));
    EXPECT_EQ(UIDriver::GetText("m_CountDownTxt"), "");  // the HUD's clock stops with the battle
    Platform::LogCapture log;
    StepSeconds(19.0f);
    EXPECT_FALSE(log.Contains("the request to leave it is ignored"));
    StepSeconds(1.5f);
    // No battle procedure runs these steps: the request reaches the point where it would leave.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "No battle is running"));
}

}  // namespace
}  // namespace ModeTest
