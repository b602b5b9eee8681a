// The battle screens over the real game: a warrior's first level to the result form and back, a
// loss by time, the healing vial, the overlay's numbers and bars with their settings, and the role
// form's skill slots.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using GameLogic::RoleCareer;
using Platform::UIDriver;

const GameLogic::DRBattleLevel& LevelRow(int id) {
    return GameLogic::ConfigSystem::Instance().Tables().DRBattleLevelTable().Get(id);
}

bool TickOn(std::string_view text) {
    Platform::UINode* tick = UIDriver::Find(std::string("m_LoseCanvas/") + std::string(text) + "/Tick");
    auto* image = tick ? tick->GetComponent<Platform::UIImage>() : nullptr;
    return image != nullptr && image->Enabled();
}

// A bar skill that only keeps its cooldown: the game has no handle classes of its own for the
// warrior's bar skills yet.
class BarSkill : public GameLogic::ActiveSkillHandleBase {};

// Registered under the table's class names, and under the names the controller builds from them
// today (it puts "GameLogic." in front of a name that already has it).
void RegisterBarSkills(std::initializer_list<int> skillIds) {
    Platform::CodeModuleBuilder module("Integration");
    auto& skills = GameLogic::ConfigSystem::Instance().Tables().DRSkillTable();
    for (int id : skillIds) {
        const std::string name = skills.Get(id).SkillHandle;
        for (const std::string& full : {name, "GameLogic." + name})
            module.Add<BarSkill>(full)
                .Derives<GameLogic::ActiveSkillHandleBase>()
                .Derives<GameLogic::RoleSkillHandleBase>()
                .Derives<GameLogic::SkillHandleBase>();
    }
    GameLogic::ClassRegistry::Instance().Register(module.Build());
}

class BattleScreens : public GameFixture {
protected:
    GameLogic::RoleCareerBase* Controller() { return Player() ? Player()->CareerController() : nullptr; }
    // Keeps the role alive and idle: no attack starts and its health stays full.
    void HoldRole() {
        GameLogic::RoleCareerBase* c = Controller();
        if (c == nullptr) return;
        c->CanCast = false;
        c->SetRoleHealth(Platform::LargeNumber(c->RoleMaxHealth));
    }
};

TEST_F(BattleScreens, AWarriorWinsLevelOneAndTheResultFormReturnsByItself) {
    ASSERT_TRUE(StartClassical(RoleCareer::Warrior, 1));
    ASSERT_NE(BattleForm(), nullptr);
    EXPECT_EQ(UIDriver::GetText("UIBattleForm/Top/m_LevelTxt"), "深渊地牢 新手森林1");
    ASSERT_TRUE(StepUntil([] { return Game()->GameLeftTime() <= 295.5f; }, 30.0f, true));
    EXPECT_EQ(UIDriver::GetText("UIBattleForm/Top/m_CountDownTxt"), "04:55");

    float leftAtEnd = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            leftAtEnd = Game()->GameLeftTime();
            return Game()->IsGameOver();
        },
        400.0f, true))
        << "level 1 was not decided";
    ASSERT_TRUE(StepUntil([] { return ResultForm() != nullptr; }, 5.0f));
    Frames(40);  // the fades and the details' growth

    EXPECT_TRUE(UIDriver::IsVisible("UIGameResultForm/m_SuccessCanvas"));
    EXPECT_FALSE(UIDriver::IsVisible("UIGameResultForm/m_LoseCanvas"));
    EXPECT_EQ(UIDriver::GetText("m_SuccessCanvas/m_SuccessInfo/m_LevelTxt"), "新手森林1");
    const int used = static_cast<int>(static_cast<float>(LevelRow(1).Duration) - leftAtEnd);
    char expected[64];
    std::snprintf(expected, sizeof expected, "通关用时 %02d分%02d秒", used / 60, used % 60);
    EXPECT_EQ(UIDriver::GetText("m_SuccessInfo/m_TimeTxt"), expected);
    EXPECT_EQ(UIDriver::GetText("m_SuccessCanvas/m_BackTimeTxt"), "00:20");
    Frames(30);  // the damage page fills a second after the form opened
    // A warrior's strikes count as melee and as physical: the total of the elements is not 0 and,
    // with no other element dealt, reads as the physical line.
    auto amount = [](const char* line) {
        const std::string text = UIDriver::GetText(std::string("m_DamageResultObj/") + line);
        const size_t colon = text.find("：");
        return colon == std::string::npos ? text : text.substr(colon + std::string("：").size());
    };
    EXPECT_NE(amount("m_MeleeDamageTxt"), "0");
    EXPECT_NE(amount("m_AllDamageTxt"), "0");
    EXPECT_EQ(amount("m_AllDamageTxt"), amount("m_PhysicsDamageTxt"));
    Screenshot("result-win.png");

    Frames(static_cast<int>(10.0f / Dt) - 30);
    EXPECT_EQ(UIDriver::GetText("m_SuccessCanvas/m_BackTimeTxt"), "00:10");
    Screenshot("result-win-collapsed.png");  // the details have shrunk away, texts and all
    Frames(static_cast<int>(0.5f / Dt));
    EXPECT_EQ(UIDriver::GetText("m_SuccessCanvas/m_BackTimeTxt"), "00:09");
    EXPECT_FALSE(InMenu());
    // 20 s after the win the game is back in the menu without a click.
    ASSERT_TRUE(StepUntil([this] { return InMenu(); }, 11.0f));
    EXPECT_EQ(ResultForm(), nullptr);
    EXPECT_EQ(BattleForm(), nullptr);
    // The menu shows the dressed avatar class and no pickup tip of the battle.
    ASSERT_TRUE(StepUntil([] { return GameLogic::UIRoleForm::Current() != nullptr; }, 5.0f));
    Frames(30);
    for (int i = 0; i < 4; ++i) {
        Platform::UINode* tip = UIDriver::Find("UITipForm/m_Tips/Tip" + std::to_string(i));
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->LocalScale.X, 0.0f) << "tip " << i << " is still shown";
    }
    Screenshot("menu-after-battle.png");
    EXPECT_GE(m_Role->DungeonLevel, 1);
}

// The world is drawn through the avatar's own camera, which moves with it, and the overlay places
// its numbers through the same camera.
TEST_F(BattleScreens, TheArcherStaysInViewOfItsOwnCamera) {
    ASSERT_TRUE(StartClassical(RoleCareer::Archer, 1));
    GameLogic::PlayerEntity* player = Player();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->Camera(), nullptr);
    EXPECT_EQ(Platform::Camera::Main(), player->Camera());
    EXPECT_EQ(GameLogic::PlayerEntity::MainCame, player->Camera());
    ASSERT_TRUE(StepUntil([] { return Game()->GameLeftTime() <= static_cast<float>(LevelRow(1).Duration) - 20.0f; },
                          40.0f, true));
    const Platform::Vector3 at = player->CachedTransform().Position();
    const Platform::Vector3 screen = Platform::Camera::Main()->WorldToScreenPoint(at);
    EXPECT_GT(screen.X, 0.0f);
    EXPECT_LT(screen.X, static_cast<float>(Platform::Screen::Width()));
    EXPECT_GT(screen.Y, 0.0f);
    EXPECT_LT(screen.Y, static_cast<float>(Platform::Screen::Height()));
    Screenshot("battle-archer-20s.png");

    // A move far across the map keeps the avatar where the camera looks.
    player->CachedTransform().SetPosition({at.X + 40.0f, at.Y - 25.0f, at.Z});
    const Platform::Vector3 moved = Platform::Camera::Main()->WorldToScreenPoint(player->CachedTransform().Position());
    EXPECT_NEAR(moved.X, screen.X, 0.5f);
    EXPECT_NEAR(moved.Y, screen.Y, 0.5f);
}

TEST_F(BattleScreens, ALossByTimeShowsTheTimeConditionAndWaitsForTheButton) {
    ASSERT_TRUE(StartClassical(RoleCareer::Warrior, 1));
    const float duration = static_cast<float>(LevelRow(1).Duration);
    ASSERT_TRUE(StepUntil(
        [&] {
            HoldRole();
            return Game()->IsGameOver();
        },
        duration + 30.0f));
    ASSERT_TRUE(StepUntil([] { return ResultForm() != nullptr; }, 5.0f));
    Frames(90);  // the loss view's fade and its three scales

    EXPECT_TRUE(UIDriver::IsVisible("UIGameResultForm/m_LoseCanvas"));
    EXPECT_FALSE(UIDriver::IsVisible("UIGameResultForm/m_SuccessCanvas"));
    EXPECT_EQ(UIDriver::GetText("m_LoseCanvas/m_LoseTimeTxt"), "5分钟内击败首领");
    EXPECT_TRUE(TickOn("m_LoseTimeTxt"));
    EXPECT_FALSE(TickOn("m_LoseDeadTxt"));
    EXPECT_EQ(UIDriver::GetText("UIBattleForm/Top/m_CountDownTxt"), "");
    Screenshot("result-loss.png");

    // A loss never returns by itself.
    Frames(static_cast<int>(25.0f / Dt));
    EXPECT_FALSE(InMenu());
    ASSERT_TRUE(UIDriver::Click("m_LoseCanvas/m_BackHomeBtn"));
    EXPECT_TRUE(ReturnToMenu());
}

TEST_F(BattleScreens, TheVialHealsOnceAndThenShowsItsCooldown) {
    ASSERT_TRUE(StartClassical(RoleCareer::Warrior, 1));
    GameLogic::RoleCareerBase* c = Controller();
    ASSERT_NE(c, nullptr);
    // At full health the vial is refused and no cooldown starts.
    HoldRole();
    ASSERT_TRUE(UIDriver::Click("UIBattleForm/m_GreenVialBtn"));
    EXPECT_EQ(BattleForm()->RecoverCountDown(), 0.0f);
    EXPECT_EQ(UIDriver::GetText("m_GreenVialBtn/m_GreenVialTxt"), "");

    const Platform::LargeNumber full(c->RoleMaxHealth);
    c->SetRoleHealth(full * 0.2);
    const Platform::LargeNumber before = c->RoleHealth();
    ASSERT_TRUE(UIDriver::Click("UIBattleForm/m_GreenVialBtn"));
    const Platform::LargeNumber healed = c->RoleHealth();
    EXPECT_GT(healed, before);
    EXPECT_EQ(UIDriver::GetText("m_GreenVialBtn/m_GreenVialTxt"), "30");
    auto* fill = UIDriver::Find("m_GreenVialBtn/m_GreenVialImg")->GetComponent<Platform::UIImage>();
    EXPECT_GT(fill->FillAmount, 0.9f);

    // A second press during the cooldown does nothing.
    c->SetRoleHealth(full * 0.2);
    ASSERT_TRUE(UIDriver::Click("UIBattleForm/m_GreenVialBtn"));
    EXPECT_LE(c->RoleHealth(), full * 0.2 + full * 0.01);

    Frames(static_cast<int>(10.5f / Dt));
    EXPECT_EQ(UIDriver::GetText("m_GreenVialBtn/m_GreenVialTxt"), "20");
    EXPECT_NEAR(fill->FillAmount, 19.5f / 30.0f, 0.05f);
    Frames(static_cast<int>(20.0f / Dt));
    EXPECT_EQ(UIDriver::GetText("m_GreenVialBtn/m_GreenVialTxt"), "");
    // Ready again: it heals.
    c->SetRoleHealth(full * 0.2);
    const Platform::LargeNumber again = c->RoleHealth();
    ASSERT_TRUE(UIDriver::Click("UIBattleForm/m_GreenVialBtn"));
    EXPECT_GT(c->RoleHealth(), again);
}

TEST_F(BattleScreens, HitsShowDamageNumbersAndHealthBarsThatGoAway) {
    // Level 10: its enemies outlive a fresh warrior's first hit, so their bars show.
    ASSERT_TRUE(StartClassical(RoleCareer::Warrior, 10));
    GameLogic::UINormalForm* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(StepUntil(
        [&] { return !overlay->ActiveTipItems().empty() && !overlay->ActiveHPBarItems().empty(); }, 60.0f, true))
        << "no hit showed a number and a bar";
    Frames(8, true);  // the numbers pop up
    // The amount in its short form ("36", "1.2万").
    const std::regex number(R"(\d+(\.\d+)?[^\d\s]{0,3})");
    for (GameLogic::DamageTxtItem* tip : overlay->ActiveTipItems()) {
        ASSERT_NE(tip->Txt(), nullptr);
        EXPECT_TRUE(tip->Node()->ActiveInHierarchy());
        std::string shown = tip->Txt()->GetText();
        EXPECT_TRUE(shown.starts_with("<color=#FF4157>") || shown.starts_with("<color=#FFAF66>")) << shown;
        EXPECT_TRUE(std::regex_match(tip->Txt()->ShownText(), number)) << shown;
    }
    for (GameLogic::HPBarItem* bar : overlay->ActiveHPBarItems()) {
        EXPECT_NE(bar->Owner(), nullptr);
        EXPECT_GT(bar->Alpha(), 0.0f);
        EXPECT_LT(bar->HPBar()->Value(), 1.0f);
    }
    Screenshot("battle-in-progress.png");

    // The role stops fighting: the numbers fade within a second, the bars 2 s after their last hit.
    ASSERT_TRUE(StepUntil(
        [&] {
            HoldRole();
            return overlay->ActiveTipItems().empty() && overlay->ActiveHPBarItems().empty();
        },
        4.0f))
        << overlay->ActiveTipItems().size() << " numbers and " << overlay->ActiveHPBarItems().size()
        << " bars stayed";
    EXPECT_GT(overlay->CreatedTips(), 0u);
}

// Each setting switches its own kind off in the running battle and leaves the other on.
TEST_F(BattleScreens, TheSettingsSwitchNumbersAndBarsOffApart) {
    struct Case {
        const char* Off;
        bool Numbers;
        bool Bars;
    };
    for (const Case& c : {Case{GameLogic::Constant::Setting::FloatText, false, true},
                          Case{GameLogic::Constant::Setting::HPBar, true, false}}) {
        SCOPED_TRACE(c.Off);
        Platform::SettingStore::Instance().SetBool(c.Off, false);
        ASSERT_TRUE(StartClassical(RoleCareer::Warrior, 10));
        GameLogic::UINormalForm* overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        bool numbers = false, bars = false;
        StepUntil(
            [&] {
                numbers = numbers || !overlay->ActiveTipItems().empty();
                bars = bars || !overlay->ActiveHPBarItems().empty();
                return Game()->Config() != nullptr && Game()->GameLeftTime() < 270.0f;
            },
            60.0f, true);
        Platform::SettingStore::Instance().SetBool(c.Off, true);
        EXPECT_EQ(numbers, c.Numbers);
        EXPECT_EQ(bars, c.Bars);
        Platform::ProcedureManager::Instance().GetProcedure<GameLogic::ProcedureBattle>()->QuitGame(false);
        ASSERT_TRUE(ReturnToMenu());
    }
}

TEST_F(BattleScreens, TheRoleFormsSkillSlotsAreTheControllersBarSkills) {
    RegisterBarSkills({1008, 1015});
    ASSERT_TRUE(StartClassical(RoleCareer::Warrior, 1));
    Frames(2);
    GameLogic::UIRoleForm* form = RoleForm();
    ASSERT_NE(form, nullptr);
    GameLogic::RoleCareerBase* c = Controller();
    ASSERT_NE(c, nullptr);

    // Two bar skills learned in battle reach the form through the controller.
    auto& bus = Platform::EventBus::Instance();
    bus.Send(GameLogic::Constant::GameEvent::SkillHandleChangeEventId, true, 1015, 1);
    bus.Send(GameLogic::Constant::GameEvent::SkillHandleChangeEventId, true, 1008, 1);
    Frames(1);

    std::set<const GameLogic::SkillHandleBase*> bar;
    for (const auto& [id, handle] : c->RoleSkillHandles())
        if (handle && handle->Skill && handle->Skill->SkillType == 0 && handle->IsEnable &&
            dynamic_cast<GameLogic::ActiveSkillHandleBase*>(handle.get()) != nullptr)
            bar.insert(handle.get());
    ASSERT_EQ(bar.size(), 2u) << "the controller made no handles for the learned skills";

    std::set<const GameLogic::SkillHandleBase*> slots;
    const auto& items = form->SkillItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const GameLogic::ActiveSkillHandleBase* h = items[i].SkillHandle();
        const std::string icon = "m_SkillItems/SkillItem" + std::to_string(i) + "/Icon";
        EXPECT_EQ(UIDriver::IsVisible(icon), h != nullptr) << icon;
        if (h != nullptr) slots.insert(h);
    }
    EXPECT_EQ(slots, bar);
    ASSERT_NE(items[0].SkillHandle(), nullptr);
    ASSERT_NE(items[1].SkillHandle(), nullptr);
    EXPECT_EQ(items[2].SkillHandle(), nullptr);

    // Forgetting one re-lists the bar without the freed handle.
    bus.Send(GameLogic::Constant::GameEvent::SkillHandleChangeEventId, false, 1008, 1);
    Frames(1);
    ASSERT_NE(form->SkillItems()[0].SkillHandle(), nullptr);
    EXPECT_EQ(form->SkillItems()[0].SkillHandle()->SkillId(), 1015);
    EXPECT_EQ(form->SkillItems()[1].SkillHandle(), nullptr);
    EXPECT_FALSE(UIDriver::IsVisible("m_SkillItems/SkillItem1/Icon"));
}

}  // namespace
}  // namespace Integration
