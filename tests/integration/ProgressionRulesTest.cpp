// The progression rules over the real content, without screens: after a won first level a role
// buys in the shop (a video item through a test ad network), opens boxes, gets and raises pets,
// spends peak points, learns skills on two pages, takes every upgrade and changes its looks; after
// a new start of the settings store it loads equal, with the same power and properties, and the
// save inspector shows its records.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Assets.h"
#include "platform/framework/RewardVideo.h"
#include "platform/framework/Settings.h"
#include "src/config/ConfigSystem.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/EquipSkillData.h"
#include "src/data/GameRewardMonoData.h"
#include "src/data/PlayerData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/RoleTempData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/ProcedureBattle.h"
#include "platform/framework/Procedure.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using namespace GameLogic;
namespace fs = std::filesystem;

// An ad network whose videos are always ready and are watched through at once.
class WatchedNetwork : public Platform::RewardVideoProvider {
public:
    int Shows = 0;
    // Reports the video as loaded from inside the call, so no frames have to run before it can be
    // shown.
    void Load(const std::string& placement, const std::map<std::string, std::string>&) override {
        Platform::RewardVideo::Instance().RaiseLoaded(placement);
    }
    bool IsReady(const std::string&) const override { return true; }
    // The reward is raised before the close, both inside this call, so the test can check the gold
    // as soon as the purchase returns.
    void Show(const std::string& placement) override {
        ++Shows;
        Platform::RewardVideo::Instance().RaiseRewarded(placement);
        Platform::RewardVideo::Instance().RaiseClosed(placement);
    }
};

// The role's save record as JSON text. The test compares this text before and after the restart
// and with the inspector's dump, so equal roles must serialize to the same characters.
std::string Saved(const RoleData& role) { return Platform::Json::Serialize(RoleTempData::ToRoleTempData(role)); }

class ProgressionRules : public GameFixture {
protected:
    Tables& T() { return ConfigSystem::Instance().Tables(); }
    void Give(PropType type, int64_t count) { m_Role->UpdatePropCount(type, count, false, false); }
};

// One long run in which later steps lean on earlier ones: the materials pay for the upgrades, and
// the box items feed the enchanting and the looks. The reference values are taken once everything
// has been changed, then compared with the reloaded role.
TEST_F(ProgressionRules, EveryFamilyOverTheRealContentSurvivesARestart) {
    ASSERT_TRUE(StartClassical(RoleCareer::Warrior, 1));
    // Game over covers a loss as well as a win. The win itself is checked after the return to the
    // menu, where DungeonLevel must be at least 1.
    ASSERT_TRUE(StepUntil([] { return Game()->IsGameOver(); }, 400.0f, true)) << "level 1 was not decided";
    auto* battle = dynamic_cast<ProcedureBattle*>(Platform::ProcedureManager::Instance().CurrentProcedure());
    ASSERT_NE(battle, nullptr);
    battle->QuitGame(false);
    ASSERT_TRUE(ReturnToMenu());
    ASSERT_GE(m_Role->DungeonLevel, 1);
    // The role in play must be the very object the test holds, or the changes below would go to a
    // role the game does not use.
    ASSERT_EQ(PlayerData::RoleData, m_Role);
    // Bound to the object m_Role holds now. Once m_Role is replaced by the reloaded role, the code
    // works with `loaded` instead.
    RoleData& role = *m_Role;

    role.AddExp(20000.0f, false);
    ASSERT_GE(role.Level, 10);
    for (PropType type : {PropType::Gold, PropType::SoulStone, PropType::Diamond, PropType::CommonMat, PropType::RareMat,
                          PropType::GemDebris, PropType::PetCrystal, PropType::SkillStone})
        Give(type, 100'000'000);

    // Shop: a paid item, a video item through the network, two boxes.
    EXPECT_TRUE(role.ShopData->BuyItem(T().DRShopDataTable().Get(1003), 2));
    ASSERT_NE(ADManager::Controller(ADType::Reward), nullptr);
    auto network = std::make_unique<WatchedNetwork>();
    // The provider moves into RewardVideo, so this plain pointer is kept to read the counter. It
    // may be used just until the provider is replaced below.
    WatchedNetwork* net = network.get();
    Platform::RewardVideo::Instance().SetProvider(std::move(network));
    const int64_t gold = role.GetPropCount(PropType::Gold);
    // A video item returns false although its reward arrives: the gold comes through the network's
    // callback, as the exact gain checked below shows.
    EXPECT_FALSE(role.ShopData->BuyItem(T().DRShopDataTable().Get(1002), 1));
    EXPECT_EQ(net->Shows, 1);
    const DRShopData& video = T().DRShopDataTable().Get(1002);
    EXPECT_EQ(role.GetPropCount(PropType::Gold) - gold, video.Reward + video.RewardAdd);
    EXPECT_EQ(role.ADNumber, 1);
    Platform::RewardVideo::Instance().SetProvider(nullptr);
    // The old size is also the index of the first box item. With 3 items before, the box adds
    // indexes 3 and 4; boxWeapon is the last, and `fed` below is the one at index 3.
    const size_t before = role.EquipData->BackpackItems.size();
    role.ShopData->BuyEquipBox(T().DRShopDataTable().Get(2000), 2);
    ASSERT_EQ(role.EquipData->BackpackItems.size(), before + 2);
    const EquipData::ItemPtr boxWeapon = role.EquipData->BackpackItems.back();
    EXPECT_EQ(role.GetEquipState(boxWeapon->EquipId), RewardType::Unlock);

    // Pets.
    EXPECT_TRUE(role.PetData->GetPet(1002, true));
    // The record check at the end expects this id, 1002, under EquipPetId.
    EXPECT_TRUE(role.PetData->SetFollowPet(1002));
    EXPECT_TRUE(role.PetData->Pets.at(1002)->LevelUp());
    EXPECT_TRUE(role.PetData->Pets.at(1002)->PetUpgrade());

    // Peak points and skills on two pages.
    role.PeakDotData->SetDot(PropertyType::Attack, 1);
    EXPECT_EQ(role.PeakDotData->AddPointData[PropertyType::Attack], 1);
    ASSERT_TRUE(role.CanStudySkill(1008));
    role.StudySkill(1008);
    role.StudySkill(1008);
    // Skill 1015 is learned on page 1, then page 0 is chosen again. Level 2 for skill 1008 comes
    // from the two studies on page 0, and the single entry on page 1 shows that the pages do not
    // mix.
    role.ChangeSkillPage(1);
    role.StudySkill(1015);
    role.ChangeSkillPage(0);
    EXPECT_EQ(role.SkillData.at(1008)->SkillLevel, 2);
    EXPECT_EQ(role.PageSkillData.at(1).size(), 1u);
    EXPECT_TRUE(role.SkillEnhance(1008, SkillData::EnhanceSkillCost[0]));

    // Every upgrade.
    EXPECT_EQ(role.EnhanceData->EnhanceLevelUp(EquipType::Head, PropType::CommonMat), 2);
    EXPECT_TRUE(role.ForgeData->ForgeLevelUp(EquipType::Weapon));
    // The gem's property comes from the weapon's own table row, so the test does not depend on a
    // fixed property.
    const DREquipTypeGem& sockets = T().DREquipTypGemTable().Get(EquipType::Weapon);
    EXPECT_TRUE(role.GemData->AddGem(EquipType::Weapon, sockets.Properties.front(), 0));
    EXPECT_TRUE(role.GemData->UpgradeGem(EquipType::Weapon, 0));
    Platform::JsonAssetPtr curveAsset = Platform::Assets::LoadJson("EnchantingCurveData");
    ASSERT_TRUE(curveAsset);
    const Platform::AnimationCurve curve = curveAsset->Curve("m_EnchantingCurve");
    // The curve is handed to the enchanting below, so its start, middle and end are first checked
    // to lie between 0 and 1.
    for (float u : {0.0f, 0.5f, 1.0f}) {
        EXPECT_GE(curve.Evaluate(u), 0.0f);
        EXPECT_LE(curve.Evaluate(u), 1.0f);
    }
    // Slot 0 now shares the current enchanting object, so the update below shows through both.
    // This must come before the switch to the empty set in slot 1, because the switch back takes
    // its data from slot 0.
    role.AllEnchantings[0] = role.EnchantingData;
    // A copy of the pointer, so the item's type can still be read after the update, even if the
    // backpack no longer holds it.
    const EquipData::ItemPtr fed = role.EquipData->BackpackItems[before];
    EXPECT_TRUE(role.EnchantingData->UpdateEnchantingItemData(0, fed, curve));
    EXPECT_NE(role.EnchantingData->GetData(fed->EquipType()), nullptr);
    EXPECT_TRUE(role.ChangeEnchantingData(1, std::make_shared<EnchantingData>()));
    EXPECT_TRUE(role.ChangeEnchantingData(0, role.AllEnchantings[0]));
    role.UpdateSuitLevel(1, 2);
    EXPECT_TRUE(role.UpdateEquipStateData(boxWeapon->EquipId, RewardType::Claimed));

    // Looks, sign-in, challenge reward and the offline level.
    EXPECT_TRUE(role.UpdateClothView(boxWeapon->EquipId, boxWeapon->EquipType()));
    // The look is unlocked first, then worn under the same id, then coloured.
    EXPECT_TRUE(role.UnlockBodyView(202));
    EXPECT_TRUE(role.UpdateBodyView(BodyPart::Hair, 202));
    // These colour parts are exact in binary floating point, so rounding cannot make the reloaded
    // text differ.
    EXPECT_TRUE(role.UpdateBodyViewColor(BodyPart::Hair, Platform::Color(0.5f, 0.25f, 1.0f, 1.0f)));
    const GameRewardMonoData rewards = GameRewardMonoData::Load();
    ASSERT_EQ(rewards.m_SignInConfigData.size(), 9u);
    // SignInDay counts from 1 and the configuration from 0, so day 1 reads entry 0.
    EXPECT_TRUE(role.RewardData->GetSignInReward(*rewards.GetSignInConfig(role.RewardData->SignInDay - 1)));
    const DRChallengeReward& challenge = *T().DRChallengeRewardTable().DataList().front();
    EXPECT_TRUE(role.RewardData->GetChallengeReward(false, challenge.DungeonLevel, challenge.FreeReward));
    EXPECT_TRUE(role.UpgradeOfflineRewardLevel());
    // Saved after the last change to the role. A change made below this line would be in the
    // reference text but not in the file, and the comparison would fail.
    ASSERT_TRUE(role.ResaveData(true, false));

    // Refreshed before the values are taken, so they include the upgrades above. The reloaded role
    // goes through the same refresh before it is compared.
    PlayerData::PropertyManager->RefreshProperty();
    const auto properties = PlayerData::PropertyManager->BaseRoleProperty;
    const int64_t power = role.GetCombatPower();
    const std::string text = Saved(role);
    // The pets, skills and upgrades must count as well, so the total has to exceed the power of
    // the equipment alone.
    EXPECT_GT(power, role.EquipData->GetPower());

    // A new start of the store reads the role back from its file.
    Platform::SettingStore::Instance().Stop();
    Platform::SettingStore::Instance().Start(std::make_unique<CustomSettingHelper>());
    std::shared_ptr<RoleData> loaded;
    // The data folder serves the whole test program, so roles of other tests may be listed too,
    // and the right one is found by its id.
    for (const auto& r : SettingExtension::GetRolesData(Platform::SettingStore::Instance()))
        if (r->ID == role.ID) loaded = r;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Saved(*loaded), text);
    // RefreshProperty takes no role, so the reloaded one has to be in play before it is called.
    // The equipment skills are refreshed in between, ahead of the properties.
    UIRoleSelectForm::PutRoleInPlay(loaded);
    m_Role = loaded;
    EquipSkillData::Refresh(*loaded);
    PlayerData::PropertyManager->RefreshProperty();
    EXPECT_EQ(PlayerData::PropertyManager->BaseRoleProperty, properties);
    EXPECT_EQ(loaded->GetCombatPower(), power);

    // The save inspector shows the records.
    const fs::path tool = fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold-save";
    ASSERT_TRUE(fs::exists(tool)) << "build the emberhold-save target first";
    // The file name carries the career and the id, so a role with id 5 is in
    // RoleData_Warrior_5.dat. The career is written out here and must match the one the test
    // started with.
    const fs::path file = GameEnvironment::DataFolder() / ("RoleData_Warrior_" + std::to_string(loaded->ID) + ".dat");
    ASSERT_TRUE(fs::exists(file)) << file;
    const fs::path out = GameEnvironment::DataFolder() / "progression-dump.txt";
    // The quotes keep paths with spaces whole. Error output goes to the same file, so a stray
    // message from the tool would make the JSON parse fail.
    const std::string command = "'" + tool.string() + "' dump '" + file.string() + "' >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // The exit code has meaning just when the process ended normally, so that is tested first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::stringstream dump;
    dump << std::ifstream(out).rdbuf();
    const nlohmann::ordered_json dumped = nlohmann::ordered_json::parse(dump.str());
    ASSERT_TRUE(dumped.contains("RoleData_Key"));
    // The dump holds the role as a string containing JSON, not as a nested object, so it can be
    // compared with the saved text directly.
    EXPECT_EQ(dumped["RoleData_Key"].get<std::string>(), text);
    const nlohmann::ordered_json record = nlohmann::ordered_json::parse(text);
    // Equal texts would not reveal a family missing from both, so the presence of each of these
    // records is checked by name.
    for (const char* key : {"PeakDotData", "PetData", "ShopData", "RewardData", "GemData", "ForgeData", "EnhanceData",
                            "EnchantingData", "PageSkillData", "SkillEnhanceData", "BodyViewData", "UnlockBodyData",
                            "EquipStateData", "ClothViewData", "SuitData"})
        EXPECT_TRUE(record.contains(key)) << key;
    EXPECT_EQ(record["PetData"]["EquipPetId"], 1002);
    // One upgrade of the offline level was made above, so the record must hold 1.
    EXPECT_EQ(record["OfflineLevel"], 1);
}

}  // namespace
}  // namespace Integration
