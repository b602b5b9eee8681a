// The pet screen over a small pet table on a fresh data folder: the grid's order and marks, the
// details of owned and missing pets, level up against its limits, follow, the quality panel, the
// auto-resolve settings and the preview that only the newest selection keeps.
#include <gtest/gtest.h>

#include "tests/src/ui/menu/MenuFixture.h"

#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/pet/PetEntity.h"
#include "src/data/EquipTip.h"
#include "src/runtime/Constant.h"
#include "src/ui/pet/UIPetForm.h"
#include "src/ui/skill/UISkillForm.h"

namespace GameLogic::MenuTest {
namespace {

// Kept outside the fixture because CountSent is subscribed by its address as a plain function and
// has no object to count in. The count outlives a test, so it is set to zero before use.
int s_Sent = 0;
void CountSent() { ++s_Sent; }

class PetScreenTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        auto& entities = Platform::EntityManager::Instance();
        // Groups are added only where missing, so this works whether or not the manager already
        // has them. The preview entities need their groups and the frame hook before the screen
        // opens.
        for (const std::string& group : Platform::EntityManager::StandardGroups())
            if (!entities.HasGroup(group)) entities.AddGroup(group);
        entities.InstallFrameHook();
        Tables& tables = ConfigSystem::Instance().Tables();
        auto pet = [](int id, const char* quality, const char* asset, int skill) {
            return Row("DRPetTable", {{"Id", id}, {"Name", Platform::Format("宠物{0}", id)}, {"Quality", quality},
                                      {"AssetName", asset}, {"SkillId", skill}, {"UpgradeProp", "PetCrystal"}});
        };
        // 1090 is the pet that the grid hides until it is owned; the other three are listed either
        // way.
        tables.SetDRPetTable(FormTest::MakeTable<DRPetTable>(
            {pet(1001, "Rare", "FireDragon", 8001), pet(1003, "Epic", "WindHawk", 8004), pet(1005, "Epic", "LuckyCat", 8006),
             pet(1090, "Mythic", "Qilin", 8009)}));
        std::vector<Json> levels;
        // The rows are simple multiples so results can be read off: level 4 gives attack 40,
        // health 400 and a cost of 400.
        for (int level = 1; level <= 51; ++level)
            levels.push_back(Row("DRPetUpgradeTable", {{"Level", level}, {"Attack", level * 10}, {"Health", level * 100}, {"Cost", level * 100}}));
        tables.SetDRPetUpgradeTable(FormTest::MakeTable<DRPetUpgradeTable>(levels));
        auto prop = [](const char* type, const char* name, const char* icon) {
            return Row("DRPropDataTable", {{"Type", type}, {"Quality", "Epic"}, {"Name", name}, {"Icon", icon}});
        };
        tables.SetDRPropDataTable(FormTest::MakeTable<DRPropDataTable>(
            {prop("Gold", "金币", "Icon_Gold"), prop("PetCrystal", "宠物水晶", "Tex_Res_PetCrystal")}));
        tables.SetDRUISoundTable(FormTest::MakeTable<DRUISoundTable>(
            {Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}}), Row("DRUISoundTable", {{"Id", 1001}, {"AssetName", "Close"}}),
             Row("DRUISoundTable", {{"Id", 1002}, {"AssetName", "LevelUp"}})}));
        // Shown tips are kept in a static list, so those of an earlier test would otherwise be
        // read by LastTip.
        EquipTip::Clear();
    }
    void TearDown() override {
        Platform::EntityManager::Instance().Reset();
        MenuFixture::TearDown();
    }

    // GetPet is called for its effect, and at() throws if no entry resulted. Level and quality are
    // overwritten on each call, so calling it again for the same pet resets both. The reference
    // stays good as long as the pet is in the map.
    PetData::PetItemData& Own(int id, int level = 1, int quality = 1) {
        Role->PetData->GetPet(id, false);
        PetData::PetItemData& pet = *Role->PetData->Pets.at(id);
        pet.PetLevel = level;
        pet.PetQuality = quality;
        return pet;
    }
    // UpdatePropCount takes a difference, so the current amount is subtracted to reach an exact
    // total. With 1500 held, Gold(499) passes -1001.
    void Gold(int64_t amount) { Role->UpdatePropCount(PropType::Gold, amount - Role->GetPropCount(PropType::Gold), false, false); }
    UIPetForm* Open() {
        UIPetForm* form = OpenForm<UIPetForm>(UIFormId::UIPetForm);
        EXPECT_NE(form, nullptr);
        return form;
    }
    static std::vector<int> GridIds(UIPetForm& form) {
        std::vector<int> ids;
        for (const DRPet* row : form.PetDatas()) ids.push_back(row->Id);
        return ids;
    }
    // Returns null when the scroll view has no shown item for the index, so it works for cells now
    // in view.
    PetItemView* Cell(UIPetForm& form, int index) {
        Platform::UINode* node = form.ScrollView()->ShownItemByIndex(index);
        return node ? node->GetComponent<PetItemView>() : nullptr;
    }
    // Selects through the cell's toggle, as a tap would. A failed ASSERT here leaves only this
    // helper and not the calling test.
    void Pick(UIPetForm& form, int index) {
        PetItemView* cell = Cell(form, index);
        ASSERT_NE(cell, nullptr);
        cell->m_Toggle->SetIsOn(true);
    }
    static std::string LastTip() { return EquipTip::Shown().empty() ? std::string() : EquipTip::Shown().back(); }
    static std::string Text(UIPetForm& form, const char* name) { return form.Field(name)->GetText(); }
    static bool Shown(UIPetForm& form, const char* name) { return form.Object(name)->ActiveSelf(); }
    // Screen records cut to the preview rect: what the preview camera drew this frame.
    static int PreviewRecords(UIPetForm& form) {
        Platform::RenderList list;
        Platform::RenderBuilder::Build(list);
        const Platform::UIRect rect = form.Object("m_PreviewRect")->ScreenRect();
        // The rect measures y from the bottom of the screen and the clip from the top. On a screen
        // 1080 high, a rect with Y 300 and height 400 has its top at 1080 - 700 = 380.
        const float top = static_cast<float>(Platform::Screen::Height()) - (rect.Y + rect.Height);
        int count = 0;
        // Differences below one pixel are allowed for rounding. Position and width are compared,
        // but not height.
        for (const Platform::RenderRecord& r : list.Records())
            if (r.Space == Platform::RenderSpace::Screen && r.Clip.Enabled && std::abs(r.Clip.X - rect.X) < 1.0f &&
                std::abs(r.Clip.Y - top) < 1.0f && std::abs(r.Clip.Width - rect.Width) < 1.0f)
                ++count;
        return count;
    }
    std::vector<PetEntity*> LivePreviews() {
        std::vector<PetEntity*> out;
        // The group can still hold entities that are not shown, so those are filtered out before
        // the count means anything.
        for (Platform::EntityLogic* e : Platform::EntityManager::Instance().GetEntities("Entity_PetPreview"))
            if (e->IsShown()) out.push_back(dynamic_cast<PetEntity*>(e));
        return out;
    }
};

TEST_F(PetScreenTest, GridOrdersFollowedOwnedThenQualityAndListsTheHiddenPetOnlyWhenOwned) {
    Own(1003, 7, 3);
    Own(1001, 2);
    Role->PetData->SetFollowPet(1001);
    UIPetForm* form = Open();
    ASSERT_NE(form, nullptr);
    // 1001 leads because it is followed, then comes the owned 1003, then 1005, which is missing.
    // 1090 is not owned and does not appear.
    EXPECT_EQ(GridIds(*form), (std::vector<int>{1001, 1003, 1005}));
    // Each opening selects the first pet: the followed one.
    ASSERT_NE(form->SelectedItem(), nullptr);
    EXPECT_EQ(form->SelectedItem()->Config->Id, 1001);

    PetItemView* followed = Cell(*form, 0);
    PetItemView* owned = Cell(*form, 1);
    PetItemView* missing = Cell(*form, 2);
    EXPECT_TRUE(followed->m_FollowObj->ActiveSelf());
    EXPECT_FALSE(owned->m_FollowObj->ActiveSelf());
    EXPECT_EQ(owned->m_LevelTxt->GetText(), "<color=white>7级</color>");
    // The first star comes with quality 2, so quality 3 shows two stars and a new pet of quality 1
    // shows none.
    EXPECT_EQ(UIPetForm::FullStars(owned->m_StarsImg), 2);
    EXPECT_FALSE(owned->m_LockObject->ActiveSelf());
    EXPECT_EQ(owned->m_BgImg->SpriteName(), "frame_stageframe_05_s_blue");
    EXPECT_EQ(followed->m_BgImg->SpriteName(), "frame_stageframe_05_s_red");
    EXPECT_EQ(followed->m_Icon->SpriteName(), "Pet_FireDragon_Icon");
    EXPECT_EQ(missing->m_LevelTxt->GetText(), "未拥有");
    EXPECT_TRUE(missing->m_LockObject->ActiveSelf());
    EXPECT_EQ(UIPetForm::FullStars(missing->m_StarsImg), 0);
    // The grid is built when the screen opens, so it is closed before the pets change and opened
    // again to see them.
    CloseForm(UIFormId::UIPetForm);

    // Owned from the next opening on; and a saved pet without a row is kept and left out.
    Own(1090);
    auto orphan = std::make_shared<PetData::PetItemData>();
    orphan->PetId = 4242;
    // Put into the map directly, because id 4242 has no row in the pet table. Opening the screen
    // must leave the saved pet alone and only log that it was skipped.
    Role->PetData->Pets.insert_or_assign(4242, orphan);
    form = Open();
    EXPECT_EQ(GridIds(*form), (std::vector<int>{1001, 1003, 1090, 1005}));
    EXPECT_TRUE(Role->PetData->HasPet(4242));
    EXPECT_TRUE(Logs.Contains("Pet 4242 has no pet row"));
    CloseForm(UIFormId::UIPetForm);

    // Another role: nothing of the previous one shows.
    auto other = RoleData::CreateRole(RoleCareer::Archer, Platform::DateTime::FromParts(2026, 12, 2, 8, 0, 0, 0, Platform::DateTimeKind::Local));
    PlayerData::RoleData = other;
    form = Open();
    EXPECT_EQ(GridIds(*form).size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cell(*form, i)->m_LevelTxt->GetText(), "未拥有");
    // A grid cell can be selected without an owned pet behind it; SelectedPet is null in that
    // case.
    EXPECT_EQ(form->SelectedPet(), nullptr);
}

TEST_F(PetScreenTest, DetailsOfOwnedAndMissingPets) {
    Own(1001, 4, 3);
    Gold(100);
    UIPetForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text(*form, "m_NameTxt"), "宠物1001");
    EXPECT_EQ(Text(*form, "m_LevelTxt"), "4级");
    EXPECT_EQ(Text(*form, "m_AttackTxt"), "+40");
    EXPECT_EQ(Text(*form, "m_HealthTxt"), "+400");
    EXPECT_EQ(Text(*form, "m_ExpTxt"), "+30%");
    // Red because the level 4 cost of 400 is more than the 100 gold held.
    EXPECT_EQ(Text(*form, "m_CostCoinTxt"), "<color=red>400</color>");
    EXPECT_EQ(form->DetailStars(), 2);
    EXPECT_TRUE(Shown(*form, "m_UpgradeObj"));
    EXPECT_TRUE(Shown(*form, "m_UpgradeTipObj"));
    EXPECT_FALSE(Shown(*form, "m_MaxLevelTip"));
    EXPECT_FALSE(Shown(*form, "m_GetPetObj"));
    EXPECT_EQ(Text(*form, "m_FollowBtnTxt"), "跟随");
    EXPECT_FALSE(Shown(*form, "m_PetSkillToggle"));

    // The pet switch shows for pet 1005 only; a pet not owned shows dashes and no buttons.
    Own(1005);
    CloseForm(UIFormId::UIPetForm);
    form = Open();
    Pick(*form, 1);
    // Owning 1005 moved it ahead of 1003. The id is asserted before the details, so a change in
    // the grid's order fails here and not in the checks that follow.
    ASSERT_EQ(form->SelectedItem()->Config->Id, 1005);
    EXPECT_TRUE(Shown(*form, "m_PetSkillToggle"));
    Pick(*form, 2);
    ASSERT_EQ(form->SelectedItem()->Config->Id, 1003);
    EXPECT_EQ(form->SelectedPet(), nullptr);
    EXPECT_EQ(Text(*form, "m_LevelTxt"), "未拥有");
    for (const char* field : {"m_AttackTxt", "m_HealthTxt", "m_ExpTxt"}) EXPECT_EQ(Text(*form, field), "-") << field;
    EXPECT_EQ(form->DetailStars(), 0);
    EXPECT_FALSE(form->LevelUpBtn()->Node().ActiveSelf());
    EXPECT_FALSE(Shown(*form, "m_FollowObj"));
    EXPECT_FALSE(Shown(*form, "m_UpgradeObj"));
    EXPECT_TRUE(Shown(*form, "m_GetPetObj"));
    EXPECT_FALSE(Shown(*form, "m_PetSkillToggle"));
}

TEST_F(PetScreenTest, LevelUpStopsAtTheRoleLevelTheGoldAndFifty) {
    struct Case {
        const char* Name;
        int PetLevel, RoleLevel;
        int64_t Gold;
        bool Interactable, Raised;
        const char* Toast;
    };
    // Levelling from 5 costs 500, so 1000 gold is enough and 499 is one short. In the second case
    // pet and role are both at 12, with plenty of gold, so the role's level alone stops it.
    const Case cases[] = {
        {"raised", 5, 12, 1000, true, true, ""},
        {"at the role's level", 12, 12, 100000, true, false, "宠物等级不能高于角色等级"},
        {"short of gold", 5, 12, 499, true, false, "<color=#F75826>金币</color> 不足"},
        {"at fifty", 50, 60, 100000, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The rounds share one role, so pets, level, gold and tips are all set afresh. Without
        // clearing the tips, an expected empty toast would meet the one from the round before.
        Role->PetData->Pets.clear();
        Own(1001, c.PetLevel);
        Role->Level = c.RoleLevel;
        Gold(c.Gold);
        EquipTip::Clear();
        UIPetForm* form = Open();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->LevelUpBtn()->Interactable(), c.Interactable);
        EXPECT_EQ(Shown(*form, "m_MaxLevelTip"), c.PetLevel >= 50);
        EXPECT_EQ(Shown(*form, "m_UpgradeTipObj"), c.PetLevel < 50);
        // Calls the handler directly, which passes by the button's state. At fifty the button is
        // off, and the handler itself must still refuse without a toast.
        form->OnClickLevelUp();
        Frames(2);
        const int level = Role->PetData->Pets.at(1001)->PetLevel;
        EXPECT_EQ(level, c.Raised ? c.PetLevel + 1 : c.PetLevel);
        EXPECT_EQ(Shown(*form, "m_LeveUpEffectObj"), c.Raised);
        EXPECT_EQ(LastTip(), c.Toast);
        if (c.Raised) {
            // The price is that of the level before the rise: 1000 - 5 * 100 leaves 500.
            EXPECT_EQ(Role->GetPropCount(PropType::Gold), c.Gold - c.PetLevel * 100);
            EXPECT_EQ(Text(*form, "m_LevelTxt"), Platform::Format("{0}级", level));
            // A cell refreshed by a level up closes the colour tag before 级, while a cell filled
            // on opening has 级 inside the tag, as the grid test expects.
            EXPECT_EQ(Cell(*form, 0)->m_LevelTxt->GetText(), Platform::Format("<color=white>{0}</color>级", level));
            EXPECT_EQ(Played().back(), "UISound_LevelUp");
        }
        CloseForm(UIFormId::UIPetForm);
    }
}

TEST_F(PetScreenTest, FollowingTheFollowedPetAgainStopsIt) {
    Own(1001);
    Own(1003);
    UIPetForm* form = Open();
    ASSERT_NE(form, nullptr);
    Pick(*form, 1);
    form->OnClickFollow();
    // Compared with the selected item and not with a fixed id, so the test does not depend on
    // which pet stands at index 1.
    EXPECT_EQ(Role->PetData->EquipPetId, form->SelectedItem()->Config->Id);
    EXPECT_EQ(Text(*form, "m_FollowBtnTxt"), "跟随中");
    EXPECT_TRUE(form->SelectedItem()->m_FollowObj->ActiveSelf());
    form->OnClickFollow();
    // Zero stands for no followed pet.
    EXPECT_EQ(Role->PetData->EquipPetId, 0);
    EXPECT_EQ(Text(*form, "m_FollowBtnTxt"), "跟随");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Cell(*form, i)->m_FollowObj->ActiveSelf()) << i;

    // Closing tells the avatar to show its pet anew.
    s_Sent = 0;
    // Subscribed after both follow clicks, so the count covers the closing alone. It is removed
    // again below because the event bus outlives this test.
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnPetEquipStateChangeEventId, &CountSent);
    CloseForm(UIFormId::UIPetForm);
    EXPECT_EQ(s_Sent, 1);
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnPetEquipStateChangeEventId, &CountSent);
}

TEST_F(PetScreenTest, QualityPanelAndUpgrade) {
    Own(1001, 3, 1);
    UIPetForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->OnClickOpenUpgrade();
    EXPECT_TRUE(Shown(*form, "m_UpgradePageObj"));
    // The panel's stars read as the grid's and the details'.
    EXPECT_EQ(form->UpgradePageStars(), 0);
    EXPECT_EQ(form->DetailStars(), 0);
    EXPECT_EQ(Text(*form, "m_HasGemTxt"), "当前拥有：<color=red>0</color>");
    // Quality 1 gives 10% and quality 2 gives 20%; the part after [Next] shows what the upgrade
    // would bring.
    EXPECT_EQ(Text(*form, "m_UpAttackTxt"), "+10%   [Next]   <color=#B7FF5A>+20%</color>");
    EXPECT_EQ(Text(*form, "m_UpExpTxt"), "+10%   [Next]   <color=#B7FF5A>+20%</color>");
    EXPECT_EQ(Text(*form, "m_UpLevelTxt"), "+1   [Next]   <color=#B7FF5A>+2</color>");
    // No crystal is held yet, so the upgrade must be refused with a toast and leave the quality at
    // 1.
    form->OnClickUpgradePet();
    Frames(2);
    EXPECT_EQ(LastTip(), "<color=#F75826>宠物水晶</color> 不足");
    EXPECT_EQ(Role->PetData->Pets.at(1001)->PetQuality, 1);

    Role->UpdatePropCount(PropType::PetCrystal, 1, false, false);
    // Opening the panel again refreshes the number of crystals, which was added behind the
    // screen's back.
    form->OnClickOpenUpgrade();
    EXPECT_EQ(Text(*form, "m_HasGemTxt"), "当前拥有：<color=white>1</color>");
    form->OnClickUpgradePet();
    EXPECT_EQ(Role->PetData->Pets.at(1001)->PetQuality, 2);
    EXPECT_EQ(form->UpgradePageStars(), 1);
    EXPECT_EQ(form->DetailStars(), 1);
    // One upgrade has to reach the panel, the details and the grid cell, all without opening the
    // screen again.
    EXPECT_EQ(UIPetForm::FullStars(Cell(*form, 0)->m_StarsImg), 1);
    EXPECT_EQ(Text(*form, "m_ExpTxt"), "+20%");

    // Written straight into the data to skip the upgrades in between; the panel reads it when
    // opened next.
    Role->PetData->Pets.at(1001)->PetQuality = 6;
    form->OnClickOpenUpgrade();
    EXPECT_TRUE(Shown(*form, "m_FullQualityObj"));
    EXPECT_FALSE(Shown(*form, "m_UpgradeBtn"));
    // At the top quality the [Next] part is gone. Experience does not follow the 10% steps here:
    // quality 6 gives 75%, while attack gives 60%.
    EXPECT_EQ(Text(*form, "m_UpAttackTxt"), "+60%");
    EXPECT_EQ(Text(*form, "m_UpExpTxt"), "+75%");
    EXPECT_EQ(Text(*form, "m_UpLevelTxt"), "6");
}

TEST_F(PetScreenTest, ResolveSettingsAndTheSkillDetails) {
    Own(1005, 2, 4);
    Role->PetData->ResolveQualities = {EquipQuality::Rare};
    UIPetForm* form = Open();
    ASSERT_NE(form, nullptr);
    form->OnClickOpenResolvePage();
    EXPECT_TRUE(Shown(*form, "m_AutoResolvePage"));
    EXPECT_FALSE(form->ResolveToggle(EquipQuality::Common)->IsOn());
    EXPECT_TRUE(form->ResolveToggle(EquipQuality::Rare)->IsOn());
    form->ResolveToggle(EquipQuality::Common)->SetIsOn(true);
    form->ResolveToggle(EquipQuality::Rare)->SetIsOn(false);
    // The toggle under None is not a quality. It switches DontSelectHighScoreEquip and must add
    // nothing to the list, which is left with Common after Rare is taken out.
    form->ResolveToggle(EquipQuality::None)->SetIsOn(true);
    EXPECT_EQ(Role->PetData->ResolveQualities, (std::vector<EquipQuality>{EquipQuality::Common}));
    EXPECT_TRUE(Role->PetData->DontSelectHighScoreEquip);
    form->Object("m_PetSkillToggle")->GetComponent<Platform::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(Role->PetData->OnlyResolveSkillState);

    form->OnClickOpenSkillInforForm();
    Frames(2);
    auto* details = Form<UISkillInforForm>(UIFormId::UISkillInforForm);
    ASSERT_NE(details, nullptr);
    // 8006 is the SkillId in the row of pet 1005, the only one owned and so the first in the grid
    // and the one selected.
    EXPECT_EQ(details->ShowSkillID(), 8006);
}

TEST_F(PetScreenTest, OnlyTheNewestSelectionKeepsItsPreview) {
    Own(1001);
    Own(1003);
    UIPetForm* form = Open();
    ASSERT_NE(form, nullptr);
    // Previews load over several frames, so nothing can be counted straight after opening.
    Frames(5);
    ASSERT_EQ(LivePreviews().size(), 1u);
    EXPECT_EQ(LivePreviews()[0]->PetId(), 1001);
    EXPECT_EQ(LivePreviews()[0]->CachedTransform().Position().X, UIPetForm::PreviewPosition);
    // Two selections before either preview has loaded: the first one's arrives late and is hidden.
    Pick(*form, 1);
    // No frame runs between the two picks, so both loads are still open when the second selection
    // is made.
    Pick(*form, 2);
    Frames(5);
    ASSERT_EQ(LivePreviews().size(), 1u);
    EXPECT_EQ(LivePreviews()[0]->PetId(), form->SelectedItem()->Config->Id);
    // The form's own list must agree with the entities on show: the late preview is dropped from
    // it as well as hidden.
    EXPECT_EQ(form->Previews().size(), 1u);
    // The preview camera draws the pet into the preview rect, and only while the screen is open.
    EXPECT_GT(PreviewRecords(*form), 0);
    CloseForm(UIFormId::UIPetForm);
    // Closing needs a few frames to take effect before the entity group and the render list are
    // read again.
    Frames(2);
    EXPECT_TRUE(LivePreviews().empty());
    EXPECT_EQ(PreviewRecords(*form), 0);
}

// Headless screenshots of the screen, its quality panel and its auto-resolve panel, for the eye.
TEST_F(PetScreenTest, ScreenshotsDrawEveryIcon) {
    Own(1001, 8, 3);
    Own(1005, 3, 1);
    Role->PetData->SetFollowPet(1001);
    Gold(123456);
    UIPetForm* form = Open();
    ASSERT_NE(form, nullptr);
    Frames(10);
    const std::string bin = EMBERHOLD_BINARY_DIR;
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/pet_screen.png"));
    form->OnClickOpenUpgrade();
    Frames(2);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/pet_quality.png"));
    // The quality panel is hidden first so that it does not appear in the picture of the
    // auto-resolve panel.
    form->Object("m_UpgradePageObj")->SetActive(false);
    form->OnClickOpenResolvePage();
    Frames(2);
    EXPECT_TRUE(Platform::UIDriver::Screenshot(bin + "/pet_resolve.png"));
    // The pictures are not compared with anything. What this test checks is that they were written
    // and that drawing logged no icon as missing.
    EXPECT_FALSE(Logs.Contains("is missing; a placeholder is drawn"));
}

}  // namespace
}  // namespace GameLogic::MenuTest
