// Role select end to end, headless, through the UI driver on a fresh data folder: creating, listing,
// starting and deleting roles, and what survives a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/GameBase.h"
#include "src/data/EquipSkillData.h"
#include "src/runtime/ProcedureChangeScene.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/RedDotModel.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "tests/src/ui/roleselect/RoleSelectFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace GameLogic::RoleSelectTest {
namespace {

using Platform::LogCapture;
using Platform::UIDriver;

constexpr const char* CreateStart = "UIRoleSelectForm/m_CreatePage/m_StartBtn";
constexpr const char* SelectStart = "UIRoleSelectForm/m_SelectPage/SidePanel/m_StartBtn";

class RoleSelectTest : public RoleSelectFixture {
protected:
    static std::string Row(int position) { return "m_ItemParent/RoleItem_" + std::to_string(position); }
    // The interface sounds played (the menu music left out).
    std::vector<std::string> UISounds() const {
        std::vector<std::string> out;
        for (const std::string& asset : Played())
            if (asset.rfind("UISound_", 0) == 0) out.push_back(asset);
        return out;
    }
    void ConfirmDeleteOfRow(int position) {
        ASSERT_TRUE(UIDriver::Click(Row(position) + "/m_DeletObj"));
        Frames(2);
        ASSERT_TRUE(UIDriver::Click("UIConfirmForm/Panel/m_ConfirmBtn"));
        Frames(2);
    }
};

TEST_F(RoleSelectTest, FirstLaunchOpensTheCreatePageWithTheArcherAndItCannotBeLeft) {
    Launch();
    EXPECT_TRUE(Select()->IsCreate());
    EXPECT_EQ(UIDriver::GetText("UIRoleSelectForm/TopBar/m_TitleTxt"), "职业选择");
    EXPECT_TRUE(UIDriver::IsVisible("UIRoleSelectForm/m_CreatePage"));
    EXPECT_FALSE(UIDriver::IsVisible("UIRoleSelectForm/m_SelectPage"));
    EXPECT_EQ(Select()->SelectCareer(), RoleCareer::Archer);
    EXPECT_EQ(UIDriver::GetText("m_RoleDecTxt"), "Archer的介绍");

    ASSERT_TRUE(UIDriver::Click("UIRoleSelectForm/m_CreatePage/m_CloseBtn"));
    EXPECT_TRUE(Select()->IsCreate());
    EXPECT_TRUE(UIDriver::IsVisible("UIRoleSelectForm/m_CreatePage"));
    EXPECT_EQ(UISounds(), (std::vector<std::string>{"UISound_Close"}));
}

// A new role goes straight into classical level 1 and is listed from its file after a restart.
TEST_F(RoleSelectTest, ANewRoleStartsTheFirstClassicalLevelAndIsListedFromItsFileAfterARestart) {
    struct Case {
        RoleCareer Career;
        const char* HitEffect;
    };
    const std::vector<Case> cases = {
        {RoleCareer::Warrior, "Anim_SwordHitEffect"},
        {RoleCareer::Archer, "Anim_HitEffect"},
        {RoleCareer::Assassin, "Anim_SwordHitEffect"},
    };
    if (!RedDotModel::Singleton().IsInitCompelte) RedDotModel::Singleton().Init();
    Launch();
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(CareerName(c.Career));
        ++id;
        GameBase::AltarDungeonLevel = 31;
        EquipSkillData::AllResolve = true;
        if (!Select()->IsCreate()) {
            ASSERT_TRUE(UIDriver::Click("m_CreateBtn"));
        }
        ASSERT_TRUE(UIDriver::Click(std::string("Career_") + CareerName(c.Career)));
        EXPECT_EQ(Select()->SelectCareer(), c.Career);
        ASSERT_TRUE(UIDriver::Click(CreateStart));
        Frames(1);

        ASSERT_TRUE(IsCurrent<ProcedureChangeScene>());
        EXPECT_TRUE(Machine().GetData<bool>(ProcedureData::IsBattle));
        EXPECT_EQ(Machine().GetData<int>(ProcedureData::BattleConfigID), 1);
        EXPECT_EQ(Machine().GetData<int>(ProcedureData::GameLevel), 1);
        EXPECT_EQ(Machine().GetData<std::string>(ProcedureData::GameMode), "GameLogic.GameBase");
        EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIRoleSelectForm));
        EXPECT_EQ(IGame::HitEffectAssetName, c.HitEffect);
        EXPECT_EQ(GameBase::AltarDungeonLevel, 0);
        EXPECT_FALSE(EquipSkillData::AllResolve);
        ASSERT_NE(PlayerData::RoleData, nullptr);
        EXPECT_EQ(PlayerData::RoleData->ID, id);
        EXPECT_EQ(PlayerData::RoleData->Career, c.Career);
        ASSERT_NE(PlayerData::PropertyManager, nullptr);
        EXPECT_EQ(SettingExtension::GetLastRoleID(Store()), id);
        EXPECT_TRUE(fs::exists(RoleFile(c.Career, id)));
        // The red dots are the new role's from the start: its first sign-in is waiting.
        EXPECT_EQ(RedDotManager::Singleton().GetRedDotUnitResult(RedDotUnit::DAILYBONUS), 1);

        Restart();
        EXPECT_FALSE(Select()->IsCreate());
        EXPECT_EQ(UIDriver::GetText("UIRoleSelectForm/TopBar/m_TitleTxt"), "选择英雄");
        EXPECT_EQ(UIDriver::GetText("m_RoleCountTxt"), "当前本地角色：" + std::to_string(id) + "/7");
        ASSERT_EQ(RowIds().size(), static_cast<size_t>(id));
        // The role just played is listed first and selected.
        EXPECT_EQ(RowIds().front(), id);
        EXPECT_EQ(Select()->SelectItem()->ID(), id);
        EXPECT_TRUE(Select()->SelectItem()->Toggle()->IsOn());
        EXPECT_EQ(UIDriver::GetText(Row(1) + "/m_Level"), "1 级");
    }
    EXPECT_EQ(SavedList(), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Archer, RoleCareer::Assassin}));
}

TEST_F(RoleSelectTest, ARowShowsTheRolesIconLevelDateAndPower) {
    SaveRole(RoleCareer::Magic, 4, [](RoleData& r) { r.Level = 12; });
    Launch();
    RoleItem* row = Select()->Items().at(0);
    EXPECT_EQ(row->Icon()->SpriteName(), StaticUtility::GetCareerIcon(RoleCareer::Magic));
    EXPECT_EQ(row->LevelText()->GetText(), "12 级");
    EXPECT_EQ(row->CreateTimeText()->GetText(), "创建时间：2026.3.07");
    // A new role's power is its first peak level (1 × 100); nothing else counts yet.
    EXPECT_EQ(row->PowerText()->GetText(), "战力：100");
}

TEST_F(RoleSelectTest, TheCountLineAndTheCreateButtonFollowTheSevenRoleLimit) {
    for (int i = 0; i < 6; ++i) SaveRole(RoleCareer::Warrior);
    Launch();
    EXPECT_EQ(RawText("m_RoleCountTxt"), "当前本地角色：<color=white>6/7</color>");
    EXPECT_TRUE(UIDriver::IsInteractable("m_CreateBtn"));

    SaveRole(RoleCareer::Summon);
    Restart();
    EXPECT_EQ(RawText("m_RoleCountTxt"), "当前本地角色：<color=red>7/7</color>");
    EXPECT_FALSE(UIDriver::IsInteractable("m_CreateBtn"));
    EXPECT_EQ(RowIds().size(), 7u);
}

TEST_F(RoleSelectTest, TheLastPlayedRoleIsListedFirstAndSelected) {
    SaveRole(RoleCareer::Warrior);
    SaveRole(RoleCareer::Archer);
    SaveRole(RoleCareer::Magic);
    Launch();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 3}));  // no last played role: role 1 leads
    EXPECT_EQ(Select()->SelectItem()->ID(), 1);

    SettingExtension::SetLastRoleID(Store(), 3);
    Restart();
    EXPECT_EQ(RowIds().front(), 3);
    EXPECT_EQ(Select()->SelectItem()->ID(), 3);

    // Picking another row selects it, with the click sound.
    ASSERT_TRUE(UIDriver::Click(Row(2)));
    EXPECT_EQ(Select()->SelectItem(), Select()->Items()[1]);
    EXPECT_EQ(UISounds(), (std::vector<std::string>{"UISound_Click"}));
}

// A role that has cleared a level loads the menu world with its avatar behind the loading screen.
TEST_F(RoleSelectTest, ARoleWithAClearedLevelLandsInTheMenuWithItsAvatar) {
    SaveRole(RoleCareer::Warrior, 2, [](RoleData& r) { r.PetData->GetPet(UIRoleSelectForm::SharedPetId, false); });
    SaveRole(RoleCareer::Archer, 5, [](RoleData& r) { r.OfflineTime = 600; });
    SettingExtension::SetLastRoleID(Store(), 2);
    Launch();
    ASSERT_EQ(Select()->SelectItem()->ID(), 2);

    LogCapture log;
    ASSERT_TRUE(UIDriver::Click(SelectStart));
    Frames(2);
    EXPECT_TRUE(UIExtension::HasUIForm(Ui(), UIFormId::UICrossForm));
    Seconds(1.5f);

    EXPECT_TRUE(IsCurrent<ProcedureMenu>());
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIRoleSelectForm));
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UICrossForm));
    EXPECT_TRUE(Ui().HasUIForm(MenuStandIn));
    EXPECT_EQ(Platform::EntityManager::Instance().GetEntities("Map_Menu").size(), 1u);
    const auto avatars = Platform::EntityManager::Instance().GetEntities("Role_Archer");
    ASSERT_EQ(avatars.size(), 1u);
    // The avatar class with its menu record, as after a battle: its role panel is open and the
    // paper doll dressed.
    auto* avatar = dynamic_cast<PlayerEntity*>(avatars[0]);
    ASSERT_NE(avatar, nullptr);
    EXPECT_FALSE(avatar->IsBattle());
    EXPECT_TRUE(avatar->CompleteInit());
    EXPECT_NE(avatar->RoleForm(), nullptr);
    ASSERT_NE(PlayerData::RoleData, nullptr);
    EXPECT_EQ(PlayerData::RoleData->ID, 2);
    EXPECT_EQ(IGame::HitEffectAssetName, "Anim_HitEffect");
    // Another role owns the shared pet, so the chosen one gets it too.
    EXPECT_TRUE(PlayerData::RoleData->PetData->HasPet(UIRoleSelectForm::SharedPetId));
    // Away for more than 180 s: the start flow opens the offline reward page.
    EXPECT_TRUE(TestSupport::RunFramesUntil([this] { return UIExtension::HasUIForm(Ui(), UIFormId::UIOfflineRewardForm); }));
}

TEST_F(RoleSelectTest, DeletingARoleRenumbersTheRestRemovesItsFileAndRedDotsAndTheCountSurvivesARestart) {
    SaveRole(RoleCareer::Warrior);
    SaveRole(RoleCareer::Archer);
    SaveRole(RoleCareer::Magic);
    Launch();
    // The role to delete is in play, with a lit red dot.
    PlayerData::RoleData = SettingExtension::GetRolesData(Store()).at(1);
    RedDotManager::Singleton().SetRedDotUnitResult(RedDotUnit::SKILL, 2);
    SettingExtension::SetLastRoleID(Store(), 3);
    ASSERT_TRUE(UIDriver::Click(Row(2)));
    ASSERT_EQ(Select()->SelectItem()->ID(), 2);

    ASSERT_TRUE(UIDriver::Click(Row(2) + "/m_DeletObj"));
    Frames(2);
    EXPECT_EQ(UIDriver::GetText("UIConfirmForm/Panel/m_TextInfor"), "确认永久删除当前角色？当前剩余可用次数3");
    ASSERT_TRUE(UIDriver::Click("UIConfirmForm/Panel/m_ConfirmBtn"));
    Frames(2);

    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2}));
    ASSERT_NE(Select()->SelectItem(), nullptr);
    EXPECT_TRUE(Select()->SelectItem()->Node().ActiveInHierarchy());
    EXPECT_EQ(UIDriver::GetText("m_RoleCountTxt"), "当前本地角色：2/7");
    EXPECT_EQ(SavedList(), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Magic}));
    EXPECT_FALSE(fs::exists(RoleFile(RoleCareer::Archer, 2)));
    EXPECT_FALSE(fs::exists(RoleFile(RoleCareer::Magic, 3)));
    EXPECT_TRUE(fs::exists(RoleFile(RoleCareer::Magic, 2)));
    EXPECT_EQ(RedDotManager::Singleton().GetRedDotUnitResult(RedDotUnit::SKILL), 0);
    EXPECT_EQ(UIRoleSelectForm::DeletionsLeft(), 2);
    EXPECT_EQ(SettingExtension::GetLastRoleID(Store()), 2);  // the last played role, under its new id

    Restart();
    EXPECT_EQ(UIRoleSelectForm::DeletionsLeft(), 2);
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 1}));
    std::vector<std::shared_ptr<RoleData>> roles = SettingExtension::GetRolesData(Store());
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[1]->Career, RoleCareer::Magic);
    EXPECT_EQ(roles[1]->ID, 2);
}

TEST_F(RoleSelectTest, TheLastDeletionHidesTheDeleteButtonsAlsoAfterARestart) {
    SaveRole(RoleCareer::Warrior);
    SaveRole(RoleCareer::Archer);
    SaveRole(RoleCareer::Magic);
    Store().SetInt(Constant::Play::MaxDeleteRoleNumberKey, 1);
    Store().Save();
    Launch();
    EXPECT_TRUE(UIDriver::IsVisible(Row(1) + "/m_DeletObj"));
    ConfirmDeleteOfRow(3);
    EXPECT_EQ(UIRoleSelectForm::DeletionsLeft(), 0);
    for (RoleItem* item : Select()->Items()) EXPECT_FALSE(item->DeleteObject()->ActiveSelf());

    Restart();
    EXPECT_EQ(RowIds().size(), 2u);
    for (RoleItem* item : Select()->Items()) EXPECT_FALSE(item->DeleteObject()->ActiveSelf());
}

TEST_F(RoleSelectTest, DeletingTheOnlyRoleRemovesTheListAndSwitchesToTheCreatePage) {
    SaveRole(RoleCareer::SwordShield);
    Launch();
    ConfirmDeleteOfRow(1);
    EXPECT_FALSE(Store().HasSetting(CustomSettingHelper::RoleDataListKey));
    EXPECT_TRUE(Select()->IsCreate());
    EXPECT_TRUE(UIDriver::IsVisible("UIRoleSelectForm/m_CreatePage"));
    EXPECT_EQ(UIDriver::GetText("UIRoleSelectForm/TopBar/m_TitleTxt"), "职业选择");
    EXPECT_EQ(Select()->SelectCareer(), RoleCareer::Archer);
    EXPECT_FALSE(fs::exists(RoleFile(RoleCareer::SwordShield, 1)));
    // Start now creates a new role 1.
    ASSERT_TRUE(UIDriver::Click(CreateStart));
    EXPECT_EQ(SavedList(), (std::vector<RoleCareer>{RoleCareer::Archer}));
}

// Files that do not fit the list are left out with a warning; the list and the rows stay in step.
TEST_F(RoleSelectTest, RoleFilesThatDoNotFitAreLeftOutAndTheRestStaysInStepWithTheList) {
    SaveRole(RoleCareer::Warrior);
    SaveRole(RoleCareer::Archer);
    SaveRole(RoleCareer::Magic);
    SaveRole(RoleCareer::Summon);
    SaveRole(RoleCareer::TwoSword, 0, [](RoleData& r) { r.UnionId = "another-account"; });
    fs::remove(RoleFile(RoleCareer::Archer, 2));
    // Role 3's file claims to be another role.
    fs::copy_file(RoleFile(RoleCareer::Warrior, 1), RoleFile(RoleCareer::Magic, 3), fs::copy_options::overwrite_existing);
    const std::string magicBytes = SettingTest::ReadBytes(RoleFile(RoleCareer::Magic, 3));

    LogCapture log;
    StartStore();
    Launch();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 4}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "RoleData_Archer_2.dat"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "RoleData_Magic_3.dat"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "another store account"));
    EXPECT_EQ(SettingTest::ReadBytes(RoleFile(RoleCareer::Magic, 3)), magicBytes);  // nothing on disk lost
    // The count is that of the role list, which still holds the roles that were left out.
    EXPECT_EQ(UIDriver::GetText("m_RoleCountTxt"), "当前本地角色：5/7");

    // Deleting role 4 takes the summoner's entry, not the entry at the row's position.
    ConfirmDeleteOfRow(2);
    EXPECT_EQ(SavedList(), (std::vector<RoleCareer>{RoleCareer::Warrior, RoleCareer::Archer, RoleCareer::Magic, RoleCareer::TwoSword}));
    EXPECT_FALSE(fs::exists(RoleFile(RoleCareer::Summon, 4)));
    EXPECT_TRUE(fs::exists(RoleFile(RoleCareer::Magic, 3)));
    EXPECT_TRUE(fs::exists(RoleFile(RoleCareer::TwoSword, 4)));  // moved down with its id, kept
    EXPECT_EQ(RowIds(), (std::vector<int>{1}));
    EXPECT_EQ(Select()->SelectItem(), Select()->Items()[0]);
}

TEST_F(RoleSelectTest, AListEntryOutsideTheCareersIsLeftOutAndTheOtherRolesStillStart) {
    SaveRole(RoleCareer::Warrior);
    Store().SetString(CustomSettingHelper::RoleDataListKey, "[1, 99]");
    Store().Save();

    LogCapture log;
    StartStore();
    Launch();
    EXPECT_EQ(RowIds(), (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "RoleData_99_2.dat"));
    ASSERT_TRUE(UIDriver::Click(SelectStart));
    Frames(1);
    EXPECT_TRUE(IsCurrent<ProcedureChangeScene>());
    ASSERT_NE(PlayerData::RoleData, nullptr);
    EXPECT_EQ(PlayerData::RoleData->Career, RoleCareer::Warrior);
    EXPECT_EQ(Store().GetString(CustomSettingHelper::RoleDataListKey), "[1, 99]");  // the entry is kept
}

}  // namespace
}  // namespace GameLogic::RoleSelectTest
