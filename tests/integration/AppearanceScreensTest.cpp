// The appearance screen and the pet follow over the real content, on the menu avatar: a costume
// unlocked and worn by clicks shows on the avatar, stays after the screen closes and adds its bonus
// on the equipment screen; a followed pet stands beside the avatar.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Format.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIDriver.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/pet/PetEntity.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/ui/appearance/UIClothForm.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/framework/UIExtension.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using namespace GameLogic;
using Platform::UIDriver;

// Both tests start with MenuWithAvatar, which leaves the game in the menu with a changed role, and
// then read the avatar through Avatar. Open and Close run frames after each request, so a test
// sees a settled screen.
class AppearanceScreens : public GameFixture {
protected:
    // A failed ASSERT leaves a test at once, perhaps with a screen still open. Both screens are
    // therefore closed here whatever the test did, and the frames let the closing finish before
    // the base fixture tears down.
    void TearDown() override {
        for (UIFormId id : {UIFormId::UIClothForm, UIFormId::UIEquipForm})
            UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), id);
        Frames(60);
        GameFixture::TearDown();
    }
    // A first battle puts a fresh warrior in play; leaving it loads the menu with the avatar.
    bool MenuWithAvatar(const std::function<void(RoleData&)>& prepare) {
        if (!StartClassical(RoleCareer::Warrior, 1)) {
            ADD_FAILURE() << "the first battle did not start";
            return false;
        }
        // The role is changed while the battle still runs, so the menu and its avatar load with
        // the new data already in place. Changes made after the quit could come too late for that
        // load.
        prepare(*m_Role);
        auto* battle = dynamic_cast<ProcedureBattle*>(Platform::ProcedureManager::Instance().CurrentProcedure());
        if (!battle) {
            ADD_FAILURE() << "no battle procedure";
            return false;
        }
        battle->QuitGame(false);
        // All three must hold together: the battle is gone and the menu procedure runs, its form
        // is open, and a warrior avatar is shown. The procedure alone can be current before the
        // other two are there.
        if (!StepUntil([] { return InMenuProcedure() && FindForm(UIFormId::UIMenuForm) && Avatar(); }, 30.0f)) {
            ADD_FAILURE() << "the menu with the avatar did not come";
            return false;
        }
        Frames(60);
        return true;
    }
    static bool InMenuProcedure() { return Game() == nullptr && dynamic_cast<ProcedureMenu*>(Platform::ProcedureManager::Instance().CurrentProcedure()); }
    // Goes from the warrior's career row to its entity row and takes that asset's first player
    // entity that is shown. The result is null when a row is missing or none is shown, so it also
    // serves as a wait condition. The career is fixed and must match the one MenuWithAvatar
    // starts.
    static PlayerEntity* Avatar() {
        Tables& tables = ConfigSystem::Instance().Tables();
        const DRCareer* career = tables.DRCareerTable().GetOrDefault(RoleCareer::Warrior);
        const DRGameEntity* entity = career ? tables.DRGameEntityTable().GetOrDefault(career->EntityId) : nullptr;
        if (!entity) return nullptr;
        for (Platform::EntityLogic* e : Platform::EntityManager::Instance().GetEntities(entity->AssetName))
            if (auto* player = dynamic_cast<PlayerEntity*>(e); player && player->IsShown()) return player;
        return nullptr;
    }
    // The wait's result is not checked here, so callers must test the returned pointer before
    // using it.
    template <class T>
    T* Open(UIFormId id) {
        UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), id);
        StepUntil([id] { return FindForm(id) != nullptr; }, 5.0f);
        Frames(30);
        return OpenForm<T>(id);
    }
    void Close(UIFormId id) {
        UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), id);
        Frames(30);
    }
};

TEST_F(AppearanceScreens, AWornCostumeShowsOnTheMenuAvatarAndItsBonusOnTheEquipmentScreen) {
    const DREquip* costume = nullptr;
    // Takes the first head costume whose first career entry is the warrior or none. Rows without a
    // sprite are passed over, since the test recognises the costume by a changed helmet sprite.
    for (const DREquip* row : ConfigSystem::Instance().Tables().DREquipTable().GetClothDataWithType(EquipType::Head))
        if (!row->Career.empty() && (row->Career[0] == RoleCareer::Warrior || row->Career[0] == RoleCareer::None) && !row->Sprite.empty()) {
            costume = row;
            break;
        }
    ASSERT_NE(costume, nullptr);
    // The costume starts as Unlock, not yet Claimed, so the clicks below have to do the rest.
    ASSERT_TRUE(MenuWithAvatar([costume](RoleData& role) {
        role.DungeonLevel = 20;
        role.EquipStateData.insert_or_assign(costume->Id, RewardType::Unlock);
        role.UpdatePropCount(PropType::Gold, 100000, false, true);
    }));
    PlayerEntity* avatar = Avatar();
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->Character(), nullptr);
    ASSERT_NE(avatar->Character()->HelmetRenderer, nullptr);
    // The helmet sprite and the health are both read before the costume is worn, as the baselines
    // for the later comparisons.
    const std::string before = avatar->Character()->HelmetRenderer->SpriteName();
    auto* equip = Open<UIEquipForm>(UIFormId::UIEquipForm);
    ASSERT_NE(equip, nullptr);
    const int health = std::stoi(equip->HealthTxt()->GetText());
    Close(UIFormId::UIEquipForm);

    auto* form = Open<UIClothForm>(UIFormId::UIClothForm);
    ASSERT_NE(form, nullptr);
    int index = -1;
    for (size_t i = 0; i < form->EquipList().size(); ++i)
        if (form->EquipList()[i]->Id == costume->Id) index = static_cast<int>(i);
    ASSERT_GE(index, 0);
    // The list counts from 0 and the node names from 1: index 0 is VieItem_1. The item has to be
    // selected first, because the unlock and equip buttons carry no costume of their own in their
    // paths.
    ASSERT_TRUE(UIDriver::Click(Platform::Format("UIClothForm/Panel/m_ScrollView/Content/VieItem_{0}", index + 1)));
    Frames(5);
    ASSERT_TRUE(UIDriver::Click("UIClothForm/Panel/m_UnlockObj"));
    Frames(5);
    ASSERT_TRUE(UIDriver::Click("UIClothForm/Panel/m_EquipImg"));
    Frames(30);
    EXPECT_EQ(m_Role->GetEquipState(costume->Id), RewardType::Claimed);
    EXPECT_EQ(m_Role->ClothViewData.at(EquipType::Head), costume->Id);
    Screenshot("appearance-on-avatar.png");
    const std::string shown = avatar->Character()->HelmetRenderer->SpriteName();
    EXPECT_FALSE(shown.empty());
    EXPECT_NE(shown, before);
    Close(UIFormId::UIClothForm);
    // The saved look comes back on close: the costume is worn, so it stays.
    EXPECT_EQ(avatar->Character()->HelmetRenderer->SpriteName(), shown);

    // The screen is opened anew to read fresh numbers. The exact sum also fails if the bonus is
    // added twice.
    equip = Open<UIEquipForm>(UIFormId::UIEquipForm);
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(std::stoi(equip->HealthTxt()->GetText()), health + RoleData::ClothHealthAdd);
}

TEST_F(AppearanceScreens, AFollowedPetStandsBesideTheMenuAvatar) {
    ASSERT_TRUE(MenuWithAvatar([](RoleData& role) {
        role.DungeonLevel = 12;
        const auto& pets = ConfigSystem::Instance().Tables().DRPetTable().DataList();
        ASSERT_FALSE(pets.empty());
        role.PetData->GetPet(pets.front()->Id, false);
        role.PetData->SetFollowPet(pets.front()->Id);
    }));
    PlayerEntity* avatar = Avatar();
    ASSERT_NE(avatar, nullptr);
    // The pet may appear later than the avatar, so it gets its own wait.
    ASSERT_TRUE(StepUntil([avatar] { return avatar->Pet() != nullptr && avatar->Pet()->IsShown(); }, 10.0f));
    const auto a = avatar->CachedTransform().Position();
    const auto p = avatar->Pet()->CachedTransform().Position();
    // Only X and Y count, depth is ignored: an offset of 3 and 2 gives about 3.6 and passes, 3 and
    // 3 gives about 4.2 and fails.
    EXPECT_LT(std::hypot(a.X - p.X, a.Y - p.Y), 4.0f);
    Screenshot("pet-beside-avatar.png");
}

}  // namespace
}  // namespace Integration
