#pragma once
// The battle screens on the real form framework and a real battle procedure, headless: the battle
// procedure runs a stand-in mode (a StubGame with a level row, a level, a game effect and a clock the
// test sets) and the role in play is a plain RoleData. The avatar is stood in for through
// BattleRole::SetAccess: a career controller whose health the test decides, and a rebirth that only
// counts. The procedure machine is not driven by the frame loop: LeaveRequest() steps it once to read
// what the screens asked of it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/Procedure.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigRows.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/ProcedureData.h"
#include "src/ui/battle/BattleRole.h"
#include "src/ui/battle/UIBattleForm.h"
#include "src/ui/battle/UIGameResultForm.h"
#include "src/ui/framework/UITipForm.h"
#include "tests/src/ui/framework/FormFixture.h"
#include "tests/support/StubGame.h"

namespace GameLogic::BattleFormTest {

using FormTest::Json;
using FormTest::MakeTable;

inline constexpr const char* ModeName = "GameLogic.BattleFormTestMode";

// The running mode as the screens see it.
class TestMode : public TestSupport::StubGame, public IWoodenPileGame {
public:
    int Level = 1;
    const DRBattleLevel* Row = nullptr;
    GameLogic::GameEffect Effect = GameLogic::GameEffect::None;
    int GameOverRequests = 0;
    int Spawned = 0;
    int Removed = 0;
    std::vector<bool> Tests;

    int GameLevel() const override { return Level; }
    const DRBattleLevel* Config() const override { return Row; }
    GameLogic::GameEffect GameEffect() const override { return Effect; }
    void SetIsGameOver(bool value) override {
        if (value) ++GameOverRequests;
        Over = value;
    }
    void SpawnWoodenPile() override { ++Spawned; }
    void RemoveWoodenPile() override { ++Removed; }
    void SetOpenTest(bool value) override { Tests.push_back(value); }
};

// A career controller whose health is full or not as the test says, counting its heals.
class TestCareer : public RoleCareerBase {
public:
    bool Full = false;
    int Heals = 0;
    bool LastIsBall = false;
    bool IsFullHealth() override { return Full; }
    void DoHealthRecover(const Platform::LargeNumber&, bool isBall, bool) override {
        ++Heals;
        LastIsBall = isBall;
    }
};

class BattleFormFixture : public FormTest::FormFixture {
protected:
    // Three level rows: the last names the levels beyond the table.
    void SetUp() override {
        FormFixture::SetUp();
        Tables& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDRUISoundTable(MakeTable<DRUISoundTable>({
            Testing::Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}}),
            Testing::Row("DRUISoundTable", {{"Id", 1001}, {"AssetName", "Close"}}),
            Testing::Row("DRUISoundTable", {{"Id", 1003}, {"AssetName", "Potion"}}),
        }));
        tables.SetDRBattleLevelTable(MakeTable<DRBattleLevelTable>({
            Testing::Row("DRBattleLevelTable", {{"Id", 1}, {"DungeonName", "新手森林1"}, {"Duration", 300}, {"MaxEnemy", 20}, {"Rebirth", true}}),
            Testing::Row("DRBattleLevelTable", {{"Id", 2}, {"DungeonName", "幽暗沼泽"}, {"Duration", 600}, {"MaxEnemy", 30}}),
            Testing::Row("DRBattleLevelTable", {{"Id", 3}, {"DungeonName", "深渊{0}层"}, {"Duration", 900}, {"MaxEnemy", 40}}),
        }));
        tables.SetDRGameEffectTable(MakeTable<DRGameEffectTable>({
            Testing::Row("DRGameEffectTable", {{"Id", "DropRadio"}, {"Value", 1.5}, {"Dec", "本场掉落概率提升至{0}倍"}}),
            Testing::Row("DRGameEffectTable", {{"Id", "DropGem"}, {"Value", 0}, {"Dec", "本场可掉落宝石"}}),
        }));

        Platform::CodeModuleBuilder module("BattleFormTest");
        module.Add<IGame>("GameLogic.IGame");
        module.Add<TestMode>(ModeName).Derives<IGame>();
        ClassRegistry::Instance().Register(module.Build());

        m_PreviousRole = PlayerData::RoleData;
        Role = std::make_shared<RoleData>();
        Role->DungeonLevel = 5;
        PlayerData::RoleData = Role;

        BattleRole::SetAccess({[this](PlayerEntity*) -> RoleCareerBase* { return &Career; },
                               [this](PlayerEntity*) { return PlayerDead; }, [this](PlayerEntity*) { ++Rebirths; }});

        // The tip layer, so toasts can be read.
        ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UITipForm));
        Frames(1);
    }
    void TearDown() override {
        {
            // Leaving the battle saves the role, which has no settings store here.
            Platform::LogCapture quiet;
            Platform::ProcedureManager::Instance().Destroy();
        }
        IGame::Instance = nullptr;
        BattleRole::SetAccess({});
        PlayerData::RoleData = m_PreviousRole;
        FormFixture::TearDown();
    }

    // Enters the battle procedure with the stand-in mode on the level row `rowId` at `level`.
    TestMode& StartBattle(int rowId, int level, GameMode mode = GameMode::Classical) {
        auto& machine = Platform::ProcedureManager::Instance();
        {
            Platform::LogCapture quiet;
            machine.Destroy();
        }
        EXPECT_TRUE(machine.Initialize(Platform::MakeProcedures<ProcedureBattle>(), false));
        machine.SetData(ProcedureData::GameMode, std::string(ModeName));
        machine.SetData(ProcedureData::BattleConfigID, rowId);
        machine.SetData(ProcedureData::GameLevel, level);
        {
            // The battle overlay it opens is not what these tests look at.
            Platform::LogCapture quiet;
            EXPECT_TRUE(machine.StartProcedure<ProcedureBattle>());
        }
        auto* game = dynamic_cast<TestMode*>(machine.GetProcedure<ProcedureBattle>()->Game());
        EXPECT_NE(game, nullptr);
        game->ModeValue = mode;
        game->Level = level;
        game->Row = mode == GameMode::Training
                        ? nullptr
                        : Singleton<ConfigSystem>::Instance().Tables().DRBattleLevelTable().GetOrDefault(rowId);
        return *game;
    }

    // What the screens asked of the battle procedure: none, or whether to fight the level again.
    std::optional<bool> LeaveRequest() {
        auto& machine = Platform::ProcedureManager::Instance();
        auto* game = dynamic_cast<TestMode*>(machine.GetProcedure<ProcedureBattle>()->Game());
        if (game == nullptr || game->GameOverRequests == 0) return std::nullopt;
        Platform::LogCapture quiet;  // the scene change is not part of this machine
        machine.Update(0.0f, 0.0f);
        return machine.GetData<bool>(ProcedureData::IsBattle);
    }

    UIBattleForm* OpenBattleForm(bool training = false) {
        EXPECT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIBattleForm, std::any(training)));
        Frames(2);
        return Form<UIBattleForm>(UIFormId::UIBattleForm);
    }
    UIGameResultForm* OpenResultForm(bool win) {
        EXPECT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIGameResultForm, std::any(win)));
        Frames(1);
        return Form<UIGameResultForm>(UIFormId::UIGameResultForm);
    }
    static std::string Toast() { return UITipForm::ToastText() ? UITipForm::ToastText()->GetText() : ""; }
    template <class T>
    static T& Get(const char* path) {
        Platform::UINode* node = Platform::UIDriver::Find(path);
        EXPECT_NE(node, nullptr) << path;
        T* component = node ? node->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    static float SliderValue(const char* path) { return Get<Platform::Slider>(path).Value(); }
    static std::string Text(const char* path) { return Get<Platform::Text>(path).GetText(); }

    std::shared_ptr<RoleData> Role;
    TestCareer Career;
    bool PlayerDead = false;
    int Rebirths = 0;

private:
    std::shared_ptr<RoleData> m_PreviousRole;
};

}  // namespace GameLogic::BattleFormTest
