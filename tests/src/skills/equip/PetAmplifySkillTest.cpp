// The followed pet's skill and the role's amplify skill, made by the career controller from their
// rows: grants at the refresh, the resolve switch and its diamonds, the random buff, the amplify
// strength, strikes, healing shots and mines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "src/battle/interfaces/IBossEnemy.h"
#include "platform/core/AppConfig.h"
#include "platform/framework/Settings.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/EquipSkillData.h"
#include "src/data/GameData.h"
#include "src/data/RolePropertyManager.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/equip/AmplifySkillHandles.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"
#include "src/skills/equip/PetSkillHandles.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::PetAmplifyTest {

using namespace RangedTest;
using Testing::Json;

// A cast of a skill of some group, announced as the active handles do.
class CastingSkill : public ActiveSkillHandleBase {};
// The boss interface is the only thing that sets this unit apart from an ordinary one, so any
// difference in treatment comes from it.
class BossUnit : public FakeUnit, public IBossEnemy {};

// A settings store in a temp folder, where the account keeps its diamonds.
class AccountStore {
public:
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's settings.
    AccountStore() : m_Folder(std::filesystem::temp_directory_path() / ("emberhold-pet-" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left, so the account starts
        // empty.
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        // Copied into a string at once, because the pointer from getenv may become invalid when
        // setenv changes the variable below.
        if (const char* old = std::getenv(Platform::AppConfig::CipherKeyVariable)) m_OldKey = old;
        setenv(Platform::AppConfig::CipherKeyVariable, "0123456789abcdefghijklmnopqrstuv", 1);
        // Comes after the variable is set and before the store starts, so that the store works
        // with the key of this test.
        CipherManager::Reset();
        SettingFile::Options().SyncToDisk = false;
        // A store left running by other code is stopped before one on the temp file is started.
        Platform::SettingStore::Instance().Stop();
        Platform::SettingStore::Instance().Start(
            std::make_unique<CustomSettingHelper>(m_Folder / "EmberholdSettings.dat"));
    }
    // Undoes the constructor. The store is stopped first, while its folder and key are still
    // there, and the cipher is reset only after the old variable is back.
    ~AccountStore() {
        Platform::SettingStore::Instance().Stop();
        SettingFile::Options() = {};
        if (m_OldKey) setenv(Platform::AppConfig::CipherKeyVariable, m_OldKey->c_str(), 1);
        else unsetenv(Platform::AppConfig::CipherKeyVariable);
        CipherManager::Reset();
        // With an error code, remove_all reports a filesystem failure instead of throwing. An
        // exception leaving a destructor would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }
    // A copy would stop the store and restore the variable a second time.
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

private:
    std::filesystem::path m_Folder;
    // Empty when the variable was not set before, in which case the destructor unsets it instead
    // of writing an empty text.
    std::optional<std::string> m_OldKey;
};

// Tests step a handle themselves with Frames or SkillUpdate, then call Settle so that the shots it
// asked for appear in Shots. The two are kept apart so that showing shots does not advance the
// handle's timers.
class PetAmplifySkillTest : public RangedFixture {
protected:
    void SetUp() override {
        RangedFixture::SetUp();
        Platform::CodeModuleBuilder module("PetAmplifyTest");
        module.Add<CastingSkill>("GameLogic.CastingSkill").Derives<SkillHandleBase>();
        ClassRegistry::Instance().Register(module.Build());
        PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
        // The pets add to the stored DamageAdd, so it begins at a known 0.
        PlayerData::PropertyManager->BaseRoleProperty.insert_or_assign(P::DamageAdd, 0.0f);
        MakeCareer("Archer");
        Career->CanCast = false;
        Enemy = Sturdy(1.0f);
        // An amplify handle takes its level from this map and fails to start without an entry.
        // 7053 and 7054 are left out because only the bad-row test uses them, and it adds them
        // itself.
        for (int id : {7050, 7051, 7052, 7056, 7057, 7058}) Role->AmplifyData.insert_or_assign(id, 1);
    }
    // The touch query and the resolve switch are static and outlive the fixture. The query also
    // refers to a local variable of the mine test, so it must not survive that test.
    void TearDown() override {
        RangedFixture::TearDown();
        PlayerData::PropertyManager.reset();
        SkillHandle_7058::SetTouchQuery(nullptr);
        EquipSkillData::AllResolve = false;
    }
    // The projectile rows the skills below shoot with. 9999, named by row 7054, is absent on
    // purpose so that its handle fails.
    std::vector<int> BulletIds() const override { return {3006, 3007, 3008, 3009, 4000}; }

    static Json Row(int id, const std::string& handle, const Json& extra) {
        Json fields = {{"SkillHandle", "GameLogic." + handle}, {"SkillType", 1}};
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return SkillRow(id, fields);
    }
    std::vector<Json> SkillRows() const override {
        // One value per level: a pet made at level 2 works with 2.0.
        const Json six = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
        return {
            Row(8001, "PetSkillHandle_8001", {{"SkillValues", six}, {"SkillNumber", 20}}),
            Row(8006, "PetSkillHandle_8006",
                {{"SkillValues", six}, {"SkillNumber", 2}, {"BuffFloor", 5}, {"Duration", 10.0},
                 {"BuffProperty", "DamageAdd"}, {"BaseRadio", 5.0}}),
            Row(8010, "PetSkillHandle_8010", {{"SkillValues", six}, {"Cd", 1.0}, {"Duration", 5.0}}),
            Row(7050, "SkillHandle_7050",
                {{"SkillValues", {50.0}}, {"BaseRadio", 10.0}, {"SkillEntity", "3006"}, {"Duration", 3.0},
                 {"BuffFloor", 1}, {"BuffProperty", "MoveSpeed"}}),
            Row(7051, "SkillHandle_7051", {{"SkillValues", {50.0}}, {"SkillEntity", "3007"}, {"Cd", 1.0}}),
            Row(7053, "SkillHandle_7051", {{"SkillValues", {50.0}}, {"SkillEntity", "a|b|c"}}),
            Row(7054, "SkillHandle_7051", {{"SkillValues", {50.0}}, {"SkillEntity", "9999"}}),
            Row(7052, "SkillHandle_7052", {{"SkillValues", {60.0}}, {"Cd", 1.0}, {"Range", 5.0}}),
            Row(7056, "SkillHandle_7056", {{"SkillValues", {50.0}}, {"BaseRadio", 10.0}, {"Cd", 1.0}}),
            Row(7057, "SkillHandle_7057", {{"SkillValues", {40.0}}, {"Cd", 1.0}}),
            Row(7058, "SkillHandle_7058", {{"SkillValues", {30.0}}, {"Cd", 100.0}, {"Range", 2.0}}),
            SkillRow(1201, {{"SkillGroup", 1}, {"SkillHandle", "GameLogic.CastingSkill"}}),
            SkillRow(1202, {{"SkillGroup", 2}, {"SkillHandle", "GameLogic.CastingSkill"}}),
            SkillRow(1203, {{"SkillGroup", 3}, {"SkillHandle", "GameLogic.CastingSkill"}}),
        };
    }
    template <class H>
    H* Make(int id, int level = 1) {
        return dynamic_cast<H*>(Career->CreateSkillHandle(id, level));
    }
    static float BaseProperty(PropertyType type) {
        auto& base = PlayerData::PropertyManager->BaseRoleProperty;
        auto it = base.find(type);
        return it == base.end() ? 0.0f : it->second;
    }
    static void Frames(SkillHandleBase* handle, int frames) {
        for (int i = 0; i < frames; ++i) handle->SkillUpdate(Dt);
    }
    // Shows complete on the frame loop; the controller is kept from driving the handles meanwhile.
    void Settle(int frames = 3) {
        const bool dead = Career->IsDead;
        // If the controller ran the handles during these frames, their countdowns would go on and
        // further shots would upset the counts.
        Career->IsDead = true;
        Run(frames);
        // Puts back the former state and not plain false, so a role that was already dead stays
        // dead.
        Career->IsDead = dead;
    }
    // Stands for one resolved item. The pet reacts to each event separately.
    static void Resolve() { Platform::EventBus::Instance().Send(Constant::GameEvent::OnResolveEquipEventId); }

    FakeUnit* Enemy = nullptr;
};

TEST_F(PetAmplifySkillTest, EnergyPetRaisesDamageByWholePointsAboveFifty) {
    // The fraction is cut toward zero after 50 is taken off: 57.9 gives 7, times 2 is 14, and 45.5
    // gives -4, times 2 is -8. Rounding down would give -10 for the second.
    struct Case {
        float EnergyMax;
        float Expected;  // level 2: value 2
    };
    for (const Case& c : {Case{57.9f, 14.0f}, Case{45.5f, -8.0f}}) {
        PlayerData::PropertyManager->BaseRoleProperty.insert_or_assign(P::DamageAdd, 0.0f);
        // Both properties are set back because the pet adds to both, and a second round would
        // otherwise start from the first one's grants.
        PlayerData::PropertyManager->BaseRoleProperty.insert_or_assign(P::EnergyMaxAdd, 0.0f);
        Avatar->Base[P::EnergyMaxAdd] = c.EnergyMax;
        auto* pet = Make<PetSkillHandle_8001>(8001, 2);
        ASSERT_NE(pet, nullptr);
        pet->UpdateSkillEffect(0);
        EXPECT_FLOAT_EQ(BaseProperty(P::DamageAdd), c.Expected) << c.EnergyMax;
        // The grant of 20 does not feed the damage calculation of the same refresh. Counting it
        // would turn 57.9 into 77.9 and the add of 14 into 54.
        EXPECT_FLOAT_EQ(BaseProperty(P::EnergyMaxAdd), 20.0f);
        Career->RemoveSkillHande(8001);
    }
}

TEST_F(PetAmplifySkillTest, ResolvePetSwitchesResolvingAndPaysDiamondsUntilTheBuffIsFull) {
    AccountStore store;
    // UpdatePropCount takes a difference, so subtracting the present count brings the account to
    // exactly 100 whatever it held.
    GameData::UpdatePropCount(PropType::Diamond, 100 - GameData::GetPropCount(PropType::Diamond));
    ASSERT_NE(Make<PetSkillHandle_8006>(8006, 3), nullptr);
    EXPECT_TRUE(EquipSkillData::AllResolve);
    // Seven events against a limit of 5: the first four pay SkillNumber, 2 each, so 100 falls to
    // 92. The fifth fills the buff, and the last two find it full.
    for (int i = 0; i < 7; ++i) Resolve();
    // Four adds below the limit of 5 are paid; the one reaching it and those at it are free.
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 92);
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(8006, buff));
    EXPECT_EQ(buff->BuffFloor(), 5);
    // Removing the pet turns the switch off but leaves its buff on the role, so the buff is
    // removed separately before the next part.
    Career->RemoveSkillHande(8006);
    EXPECT_FALSE(EquipSkillData::AllResolve);

    // Exactly SkillNumber diamonds: no buff and nothing spent.
    Avatar->RemoveBuff(8006);
    // Having exactly the amount of one payment is not enough. The account must hold more than
    // SkillNumber.
    GameData::UpdatePropCount(PropType::Diamond, 2 - GameData::GetPropCount(PropType::Diamond));
    ASSERT_NE(Make<PetSkillHandle_8006>(8006, 3), nullptr);
    Resolve();
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 2);
    EXPECT_FALSE(Avatar->TryGetBuff(8006, buff));

    // The pet set to resolve only: nothing either.
    GameData::UpdatePropCount(PropType::Diamond, 10);
    // With 12 diamonds the payment would now be possible, so this flag alone holds back the buff
    // and the payment.
    Role->PetData->OnlyResolveSkillState = true;
    Resolve();
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 12);
    EXPECT_FALSE(Avatar->TryGetBuff(8006, buff));
}

// Each draw picks one of five properties at random, so the test checks totals and the rule between
// pick count and buff, never which property came up.
TEST_F(PetAmplifySkillTest, GrowthPetDrawsOnTheFirstFrameThenEveryCd) {
    auto* pet = Make<PetSkillHandle_8010>(8010, 2);
    ASSERT_NE(pet, nullptr);
    const PropertyType all[] = {P::MoveSpeed, P::DamageAdd, P::CriticalDamage, P::AttackSpeed, P::EliteDamageAdd};
    auto picks = [&] {
        int n = 0;
        for (PropertyType t : all) n += pet->Picks(t);
        return n;
    };
    // The buff carries only the property drawn last, worth the level value times the picks of that
    // property so far. A third pick at level 2 gives a value of 6 and a floor of 3. The asserts
    // leave only this lambda, not the test.
    auto check = [&] {
        BuffHandleBase* buff = nullptr;
        ASSERT_TRUE(Avatar->TryGetBuff(8010, buff));
        const BuffValues* values = buff->BuffDicValues();
        ASSERT_NE(values, nullptr);
        ASSERT_EQ(values->size(), 1u);  // the latest pick only
        const auto& [type, value] = *values->begin();
        EXPECT_FLOAT_EQ(value, 2.0f * static_cast<float>(pet->Picks(type)));
        EXPECT_EQ(buff->BuffFloor(), pet->Picks(type));
    };
    Frames(pet, 1);
    EXPECT_EQ(picks(), 1);
    check();
    // Four frames use up the Cd of 1 s exactly, and a draw needs the countdown below 0.
    Frames(pet, 4);  // the countdown is at 0, not below it
    EXPECT_EQ(picks(), 1);
    // Twelve draws over five properties make at least one of them come up three times, so stacking
    // is tested whatever the random order.
    for (int draw = 2; draw <= 12; ++draw) {
        // The second draw needs one frame more after the four already run. Every later one takes a
        // full five.
        Frames(pet, draw == 2 ? 1 : 5);
        EXPECT_EQ(picks(), draw);
        check();
    }
}

TEST_F(PetAmplifySkillTest, AmplifyStrengthFollowsTheAmplifyLevelAndABadRowFailsOnlyItsHandle) {
    auto* one = Make<SkillHandle_7056>(7056);
    ASSERT_NE(one, nullptr);
    // The strength is the value plus BaseRadio for each amplify level above the first: 50 percent
    // at level 1, and 50 + 2 x 10 = 70 percent at level 3.
    EXPECT_FLOAT_EQ(one->DamageUp(), 0.5f);
    Career->RemoveSkillHande(7056);
    // Make still passes level 1 below, so the rise to 0.7 can only come from this entry. The
    // handle is made anew after the change.
    Role->AmplifyData.insert_or_assign(7056, 3);
    auto* three = Make<SkillHandle_7056>(7056);
    ASSERT_NE(three, nullptr);
    EXPECT_FLOAT_EQ(three->DamageUp(), 0.7f);

    Role->AmplifyData.erase(7057);
    // These two get an amplify entry so that they fail because of their SkillEntity and not for
    // want of a level.
    Role->AmplifyData.insert_or_assign(7053, 1);
    Role->AmplifyData.insert_or_assign(7054, 1);
    for (int id : {7057, 7053, 7054}) {  // no amplify entry, a SkillEntity list, a missing projectile row
        EXPECT_EQ(Career->CreateSkillHandle(id, 1), nullptr) << id;
        SkillHandleBase* handle = nullptr;
        EXPECT_FALSE(Career->TryGetSkillHandle(id, handle)) << id;
    }
    // The three failures must leave the handle that was made before them in place.
    SkillHandleBase* kept = nullptr;
    EXPECT_TRUE(Career->TryGetSkillHandle(7056, kept));
}

// A cast of group 1 or 2 queues one strike. An update starts a routine that takes at most five
// from the queue, and the rest wait for a later one.
TEST_F(PetAmplifySkillTest, MarkedStrikesIgnoreLateGroupsAndStrikeFiveARoutine) {
    auto* marks = Make<SkillHandle_7050>(7050);
    ASSERT_NE(marks, nullptr);
    auto cast = [](ActiveSkillHandleBase* handle) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId, handle);
    };
    auto* first = Make<CastingSkill>(1201);
    auto* second = Make<CastingSkill>(1202);
    auto* late = Make<CastingSkill>(1203);
    ASSERT_TRUE(first != nullptr && second != nullptr && late != nullptr);
    cast(first);
    cast(second);
    cast(late);
    EXPECT_EQ(marks->Queued(), 2u);  // group 3 marks nothing
    // The same skill may mark again and again: four more casts on top of the two queued make six.
    for (int i = 0; i < 4; ++i) cast(first);
    EXPECT_EQ(marks->Queued(), 6u);
    marks->SkillUpdate(Dt);
    // Gives the routine enough frames to show all five strikes. The controller is held meanwhile,
    // so the sixth stays queued.
    Settle(12);
    EXPECT_EQ(Shots().size(), 5u);
    EXPECT_EQ(marks->Queued(), 1u);
    for (const ShownShot& shot : Shots()) {
        EXPECT_EQ(shot.Row, 3006);
        EXPECT_EQ(shot.SkillId, 7050);
        EXPECT_NEAR(shot.Damage, 50.0, 1e-3);  // attack 100 x 0.5
    }

    // A damaging hit of the strike weakens the enemy; a dodged one does not.
    Hit(Enemy, 0, 7050);
    BuffHandleBase* buff = nullptr;
    EXPECT_FALSE(Enemy->TryGetBuff(7050, buff));
    Hit(Enemy, 10, 7050);
    EXPECT_TRUE(Enemy->TryGetBuff(7050, buff));
}

TEST_F(PetAmplifySkillTest, PullRingSendsEightBladesAndNeverPullsABoss) {
    auto& entities = Platform::EntityManager::Instance();
    auto* boss = dynamic_cast<BossUnit*>(entities.ShowEntity(
        entities.GenerateSerialId(), Platform::EntityLogicType::Of<BossUnit>("Test.BossUnit"), "Unit", "Enemy", nullptr));
    ASSERT_NE(boss, nullptr);
    // The boss stands nearer than the far enemy and well inside the Range of 5, so distance cannot
    // be what spares it.
    boss->CachedTransform().SetPosition({2.0f, 0.0f, 0.0f});
    Enemies.push_back(boss);
    FakeUnit* far = AddEnemy(3.0f, 0.0f);
    auto* ring = Make<SkillHandle_7052>(7052);
    ASSERT_NE(ring, nullptr);
    // Five frames make 1.25 s, past the Cd of 1 s. This starts the pull, and the next frame moves
    // the enemies.
    Frames(ring, 5);  // the Cd has run out
    EXPECT_TRUE(ring->Pulled().Contains(Enemy));
    EXPECT_TRUE(ring->Pulled().Contains(far));
    EXPECT_FALSE(ring->Pulled().Contains(boss));
    Frames(ring, 1);  // the pull moves the enemies toward the role, the boss stays
    EXPECT_LT(PosOf(far).X, 3.0f);
    EXPECT_FLOAT_EQ(PosOf(boss).X, 2.0f);
    Settle(20);
    ASSERT_EQ(Shots().size(), 8u);
    // The blades come in order at 45 degree steps starting from the positive X axis, so number 2
    // points straight along Y. Each does attack 100 x 0.6 = 60.
    for (size_t i = 0; i < Shots().size(); ++i) {
        const ShownShot& shot = Shots()[i];
        const float angle = 45.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
        EXPECT_NEAR(shot.Dir.X, std::cos(angle), 1e-4) << i;
        EXPECT_NEAR(shot.Dir.Y, std::sin(angle), 1e-4) << i;
        EXPECT_EQ(shot.Row, 4000);
        EXPECT_EQ(shot.Type, P::MeleeDamage);
        EXPECT_NEAR(shot.Damage, 60.0, 1e-3);
    }
}

TEST_F(PetAmplifySkillTest, BouncingShotHealsOnEveryDamagingHitOfItsOwn) {
    Career->RoleMaxHealth = 1000.0f;
    auto* shot = Make<SkillHandle_7057>(7057);
    ASSERT_NE(shot, nullptr);
    Frames(shot, 5);  // the Cd has run out
    Settle();
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Shots()[0].Row, 3008);
    EXPECT_EQ(Shots()[0].SkillId, 7057);
    EXPECT_NEAR(Shots()[0].Damage, 40.0, 1e-3);

    Career->CostEnergy(50.0f);
    // Cleared after the cost, so that the list holds only what the four hits below bring.
    Events.Recovered.clear();
    Hit(Enemy, 10, 7057);
    Hit(Enemy, 10, 7057);  // a bounce hit
    Hit(Enemy, 0, 7057);   // dodged
    Hit(Enemy, 10, 1201);  // another skill
    // Two of the four hits count: they carry this skill's id and do damage. Both strike the same
    // enemy, so there is no limit of one heal per target.
    EXPECT_EQ(Events.Recovered.size(), 2u);
}

TEST_F(PetAmplifySkillTest, MinesDropStaleEntitiesAndScanOneAtATime) {
    // The Cd of 100 s is far longer than this test runs, so the only mines are those armed by
    // hand.
    auto* mines = Make<SkillHandle_7058>(7058);
    ASSERT_NE(mines, nullptr);
    bool touched = false;
    // The query captures the flag by reference, so changing it decides contact for all mines at
    // once without moving any unit.
    SkillHandle_7058::SetTouchQuery([&](Platform::Vector2, float) { return touched; });

    // A mine whose entity went: dropped, and the entity now under that id left alone.
    FakeUnit* stale = ShowUnit();
    const int staleId = stale->Id();
    mines->Arm(staleId, {0.0f, 0.0f});
    // Hides the unit but leaves the mine armed, so its id no longer leads to a shown entity. The
    // next update must drop it even though nothing touches it.
    Platform::EntityManager::Instance().HideEntity(staleId);
    mines->SkillUpdate(Dt);
    EXPECT_EQ(mines->Armed(), 0u);

    // Two live mines, both touched: the first scan blows the later one and waits for its show;
    // the next frame's routine skips its scan, so the other mine stays armed meanwhile.
    FakeUnit* a = ShowUnit();
    FakeUnit* b = ShowUnit();
    mines->Arm(a->Id(), {1.0f, 0.0f});
    mines->Arm(b->Id(), {2.0f, 0.0f});
    touched = true;
    mines->SkillUpdate(Dt);
    EXPECT_TRUE(mines->Scanning());
    EXPECT_FALSE(b->IsShown());
    EXPECT_TRUE(a->IsShown());
    // If this update began a second scan, the remaining mine would blow too and Armed would be 0.
    mines->SkillUpdate(Dt);
    EXPECT_EQ(mines->Armed(), 1u);
    // No further SkillUpdate is needed: once the first explosion is shown, the waiting scan goes
    // on by itself to the other mine and then ends.
    Settle(6);
    EXPECT_EQ(mines->Armed(), 0u);
    EXPECT_FALSE(a->IsShown());
    EXPECT_FALSE(mines->Scanning());
    ASSERT_EQ(Shots().size(), 2u);
    EXPECT_EQ(Shots()[0].Row, 3009);
    // The blast carries -1 and not 7058, so handles that look for this skill's id do not take it
    // for one of its hits.
    EXPECT_EQ(Shots()[0].SkillId, -1);
    EXPECT_NEAR(Shots()[0].Damage, 30.0, 1e-3);
}

}  // namespace GameLogic::PetAmplifyTest
