// The summoner's passives: buff floors per creature death, energy and heals per creature raised,
// cooldown cuts on numbered casts, counted releases feeding the strikes through the career's
// table, a buff while enough creature rows live, cooldowns scaled at every refresh of the numbered
// actives only, set-up inheritance shares taken back at Clear, every hit on an enemy scaled, and a
// bonus that falls to its floor.
#include "src/battle/summon/SummonBase.h"
#include "src/data/EquipData.h"
#include "src/data/RolePropertyManager.h"
#include "src/skills/core/career/Careers.h"
#include "src/skills/summon/SummonPassiveSkills.h"
#include "src/skills/summon/SummonSkillHandle_6005.h"
#include "src/skills/summon/SummonSkillHandle_6023.h"
#include "src/skills/summon/SummonSupportSkills.h"
#include "tests/src/skills/summon/SummonFixture.h"

namespace GameLogic::SummonTest {
namespace {

using P = PropertyType;

// Drives the passives mostly through events: Change and Cast send what a creature or a cast would
// send, and the tests then read buffs, cooldowns or the career's inherited shares. Skills that a
// passive works with are learned before MakeSummoner builds it.
class SummonPassiveTest : public SummonFixture {
protected:
    std::vector<Json> SkillRows() const override {
        // Derives the handle name from the id, so passive(6020, ...) names
        // "GameLogic.SummonSkillHandle_6020". The extras are merged last and can override both
        // defaults; Summon then adds the career limit.
        auto passive = [](int id, const Json& extra) {
            Json fields = {{"SkillHandle", "GameLogic.SummonSkillHandle_" + std::to_string(id)}, {"SkillType", 1}};
            for (auto& [key, value] : extra.items()) fields[key] = value;
            return Summon(id, fields);
        };
        // The three SkillValues of a row are equal, so the expected numbers below do not hang on
        // the skill level. Row 6000 sets no SkillGroup and serves as the unnumbered case, while
        // the other actives have groups 1 to 3. Row 6190 reuses the handle class of 6110 with a Cd
        // of 0.
        return {Summon(6000, {{"SkillHandle", "GameLogic.SummonBaseSkillHandle"}, {"SkillValues", {100, 100, 100}},
                              {"SkillEntity", "5010"}, {"SkillNumber", 1}, {"SkillType", 1}}),
                Summon(6005, {{"SkillHandle", "GameLogic.SummonSkillHandle_6005"}, {"SkillValues", {60, 60, 60}},
                              {"BaseRadio", 60.0}, {"SkillEntity", "1004"}, {"SkillNumber", 2}, {"Cd", 8.0},
                              {"SkillGroup", 1}}),
                Summon(6012, {{"SkillHandle", "GameLogic.SummonSkillHandle_6012"}, {"SkillValues", {50, 50, 50}},
                              {"Cd", 2.0}, {"Duration", 5.0}, {"BuffFloor", 1}, {"SkillEntity", "1002"},
                              {"SkillGroup", 1}}),
                Summon(6028, {{"SkillHandle", "GameLogic.SummonSkillHandle_6028"}, {"SkillValues", {100, 100, 100}},
                              {"Cd", 10.0}, {"Range", 6.0}, {"SkillEntity", "Anim_Skill_6028"}, {"SkillGroup", 2}}),
                Summon(6023, {{"SkillHandle", "GameLogic.SummonSkillHandle_6023"}, {"SkillValues", {100, 100, 100}},
                              {"Cd", 5.0}, {"SkillEntity", "5011"}, {"SkillGroup", 2}}),
                Summon(6024, {{"SkillValues", {0, 0, 0}}, {"SkillNumber", 5}}),
                Summon(6038, {{"SkillHandle", "GameLogic.SummonSkillHandle_6038"}, {"SkillValues", {10, 10, 10}},
                              {"Cd", 5.0}, {"Range", 4.0}, {"SkillEntity", "Anim_Skill_6038"}, {"SkillGroup", 3}}),
                passive(6020, {{"SkillValues", {4, 4, 4}}, {"Duration", 10.0}, {"BuffFloor", 5},
                               {"BuffProperty", "AttackSpeed"}}),
                SkillRow(6080, {{"SkillValues", {7, 7, 7}}, {"BaseRadio", 1.0}}),
                passive(6047, {{"SkillValues", {5, 5, 5}}}),
                passive(6048, {{"SkillValues", {100, 100, 100}}, {"BaseRadio", 50.0}}),
                Summon(6049, {{"SkillValues", {10, 10, 10}}, {"Duration", 4.0}, {"BuffFloor", 1},
                              {"BuffProperty", "AttackRate"}}),
                SkillRow(6078, {{"SkillValues", {2, 2, 2}}}),
                passive(6073, {{"SkillValues", {2, 2, 2}}, {"SkillNumber", 3}, {"BaseRadio", 5.0}}),
                passive(6077, {{"SkillValues", {9, 9, 9}}, {"SkillNumber", 2}, {"BuffFloor", 1},
                               {"BuffProperty", "DamageAdd"}}),
                passive(6079, {{"SkillValues", {20, 20, 20}}, {"BaseRadio", -20.0}}),
                passive(6088, {{"SkillValues", {10, 10, 10}}, {"BuffProperty", "Critical"},
                               {"DamageType", "ToxinDamage"}, {"BaseRadio", 20.0}}),
                passive(6090, {{"SkillValues", {15, 15, 15}}, {"BuffProperty", "ArmorRate"}, {"BaseRadio", 5.0}}),
                passive(6091, {{"SkillValues", {3, 3, 3}}, {"Duration", 3.0}, {"BuffFloor", 2}}),
                passive(6104, {{"SkillValues", {5, 5, 5}}}),
                passive(6110, {{"SkillValues", {40, 40, 40}}, {"BaseRadio", 25.0}, {"Duration", 30.0}, {"Cd", 5.0},
                               {"BuffProperty", "DamageAdd"}}),
                Summon(6190, {{"SkillHandle", "GameLogic.SummonSkillHandle_6110"}, {"SkillType", 1},
                              {"SkillValues", {40, 40, 40}}, {"BaseRadio", 25.0}, {"Duration", 30.0}, {"Cd", 0.0},
                              {"BuffProperty", "DamageAdd"}}),
                passive(6111, {{"SkillValues", {1, 1, 1}}})};
    }
    // Gives null when there is no career or it is of another class, so the tests assert the result
    // before using it.
    SummonCareer* Summoner() const { return dynamic_cast<SummonCareer*>(Career.get()); }
    // Sends a creation (true) or a release (false) with no creature behind it, so a test can set
    // the counts exactly. Nothing appears on the field.
    static void Change(int row, bool add) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSummonChangeEventId, row, add);
    }
    // Announces a cast without calling CastSkill. The cooldown therefore stays as the test set it,
    // apart from what the listeners change.
    static void Cast(ActiveSkillHandleBase* handle) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId, handle);
    }
    bool HasBuff(int id) const {
        BuffHandleBase* buff = nullptr;
        return Avatar->TryGetBuff(id, buff);
    }
    // What a buff on the role gives of a property per floor (0 without it).
    float BuffValue(int id, P type) const {
        BuffHandleBase* buff = nullptr;
        // A missing buff, a buff without a value map and a map without the property all give 0, so
        // a 0 alone does not show that the buff is gone.
        if (!Avatar->TryGetBuff(id, buff) || buff->BuffDicValues() == nullptr) return 0.0f;
        auto it = buff->BuffDicValues()->find(type);
        return it == buff->BuffDicValues()->end() ? 0.0f : it->second;
    }
    // A hit on the unit by the owner id, and what it took after every listener.
    static double Taken(FakeUnit* victim, int ownerId, double amount) {
        victim->DoDamage(
            DamageData::Create(Platform::LargeNumber(amount), ownerId, victim, false, {}, false, 1, false));
        // The result is the newest entry in Applied, and -1 means the unit has no entry at all.
        return victim->Applied.empty() ? -1.0 : victim->Applied.back();
    }
};

TEST_F(SummonPassiveTest, CreatureDeathsStackTheBuffUpToItsFloorsAndTheRuneRaisesBoth) {
    ASSERT_NE(MakeSummoner<SummonSkillHandle_6020>(6020), nullptr);
    // Six deaths against a BuffFloor of 5: the one extra death shows that the count is capped and
    // not merely equal to the deaths.
    for (int i = 0; i < 6; ++i) Raise(SummonRows::Skeleton, 1.0f, 0.0f)->DoDead();
    EXPECT_EQ(RangedHit::FloorsOf(Avatar, 6020), 5) << "six deaths, five floors";

    // The first career and its handle are cleared and dropped, so that the next MakeSummoner
    // starts over with 6080 already worn.
    Career->Clear();
    Career.reset();
    Wear(6080);
    auto* worn = MakeSummoner<SummonSkillHandle_6020>(6020);
    ASSERT_NE(worn, nullptr);
    // The row's own BuffFloor is 5; with 6080 worn it reads 7, the number in that row's
    // SkillValues.
    EXPECT_EQ(worn->BuffFloor(), 7);
    // Again one death more than the cap, now eight against seven.
    for (int i = 0; i < 8; ++i) Raise(SummonRows::Skeleton, 1.0f, 0.0f)->DoDead();
    EXPECT_EQ(RangedHit::FloorsOf(Avatar, 6020), 7);
}

TEST_F(SummonPassiveTest, ARaisedCreatureRestoresEnergyAndHealsOnlyWhatIsMissing) {
    ASSERT_NE(MakeSummoner<SummonSkillHandle_6047>(6047), nullptr);
    // Starts at 50 so that the 5 from the row's SkillValues shows as 55.
    Career->SetLeftEnergy(50.0f);
    Career->SetRoleHealth(Platform::LargeNumber(Career->RoleMaxHealth));
    Raise(SummonRows::Skeleton, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Career->LeftEnergy(), 55.0f);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), Career->RoleMaxHealth, 1e-3) << "nothing to heal at full health";
    // Half the health is missing from here on. The release event must leave it at 0.5, and the
    // next creature adds 5% of the missing half: 0.5 + 0.05 x 0.5 = 0.525 of the maximum.
    Career->SetRoleHealth(Platform::LargeNumber(Career->RoleMaxHealth * 0.5f));
    Change(SummonRows::Hound, false);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), Career->RoleMaxHealth * 0.5, 1e-3) << "a release heals nothing";
    Raise(SummonRows::Skeleton, 1.0f, 0.0f);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), Career->RoleMaxHealth * 0.525, 1e-3) << "5% of the missing half";
}

TEST_F(SummonPassiveTest, NumberedCastsHaveTheirCooldownCutAndGiveTheRuneBuffButTheBasicAttackNever) {
    // Both actives are learned first, because Handle looks them up by id below. 6049 names no
    // handle class in its row; its effect is seen as a buff with the id 6049.
    Learn(6000);
    Learn(6005);
    Learn(6049);
    Wear(6078);
    ASSERT_NE(MakeSummoner<SummonSkillHandle_6048>(6048), nullptr);
    auto* basic = Handle<ActiveSkillHandleBase>(6000);
    auto* skeletons = Handle<ActiveSkillHandleBase>(6005);
    ASSERT_NE(basic, nullptr);
    ASSERT_NE(skeletons, nullptr);
    // Set by hand, since Cast sends just the event and starts no cooldown.
    basic->SetLeftCDTime(1.0f);
    Cast(basic);
    EXPECT_FLOAT_EQ(basic->LeftCDTime(), 1.0f) << "group 0 is left alone";
    EXPECT_FALSE(HasBuff(6049));
    // 6048 has a BaseRadio of 50, so 8 s left becomes 8 x (1 - 0.5) = 4 s.
    skeletons->SetLeftCDTime(8.0f);
    Cast(skeletons);
    EXPECT_FLOAT_EQ(skeletons->LeftCDTime(), 4.0f) << "halved: a chance of 100%";
    EXPECT_FLOAT_EQ(BuffValue(6049, P::AttackRate), 20.0f) << "6049's 10 times 6078's plain factor 2";
    // A second refresh starts from the row again: the factor is not applied twice.
    Career->OnPropertyChange();
    // The buff from the first cast has to go, or the value read below could be the old one. A
    // factor applied again at the refresh would give 10 x 2 x 2 = 40 instead of 20.
    Avatar->RemoveBuff(6049);
    skeletons->SetLeftCDTime(8.0f);
    Cast(skeletons);
    EXPECT_FLOAT_EQ(BuffValue(6049, P::AttackRate), 20.0f);
}

TEST_F(SummonPassiveTest, ReleasesCountUpToTheNumberPerRowAndReachARelearnedStrikeHandle) {
    Learn(6023);
    Learn(6024);
    ASSERT_NE(MakeSummoner<SummonSkillHandle_6073>(6073), nullptr);
    SummonCareer* career = Summoner();
    ASSERT_NE(career, nullptr);
    // A creation comes first, while the share is still 0, so that any reaction to it would show.
    Change(SummonRows::Skeleton, true);
    EXPECT_FLOAT_EQ(career->GetInheritRadio(P::AttackRate), 0.0f) << "creations are ignored";
    // Each counted release adds 2% to AttackRate and 5% to HealthRate. With a SkillNumber of 3 the
    // skeleton row stops at 3 x 0.02 = 0.06 and 3 x 0.05 = 0.15, although four are sent.
    for (int i = 0; i < 4; ++i) Change(SummonRows::Skeleton, false);
    EXPECT_NEAR(career->GetInheritRadio(P::AttackRate), 0.06f, 1e-6f) << "the fourth release adds nothing";
    EXPECT_NEAR(career->GetInheritRadio(P::HealthRate), 0.15f, 1e-6f);
    ASSERT_NE(Handle<SummonSkillHandle_6023>(6023), nullptr);
    // The strike handle carries the same 0.06 as the career's AttackRate share.
    EXPECT_NEAR(Handle<SummonSkillHandle_6023>(6023)->DamageUp6073(), 0.06f, 1e-6f);

    // The strikes relearned: a new handle, found through the career's table at the next release.
    Career->RemoveSkillHande(6023);
    ASSERT_NE(Career->CreateSkillHandle(6023, 1), nullptr);
    Career->OnPropertyChange();
    // Looked up afresh, because the handle found earlier was removed and must not be used again.
    auto* relearned = Handle<SummonSkillHandle_6023>(6023);
    ASSERT_NE(relearned, nullptr);
    // Skeletons have used up their three counts, so a hound is released: the limit is kept for
    // each row by itself.
    Change(SummonRows::Hound, false);
    // The new handle holds the 0.02 of this one release and not the 0.06 its predecessor had
    // collected. The career's share lives on through the relearning and goes from 0.06 to 0.08.
    EXPECT_NEAR(relearned->DamageUp6073(), 0.02f, 1e-6f) << "another row still counts";
    EXPECT_NEAR(career->GetInheritRadio(P::AttackRate), 0.08f, 1e-6f);
}

TEST_F(SummonPassiveTest, TheBuffHoldsWhileTwoCreatureRowsLive) {
    auto* handle = MakeSummoner<SummonSkillHandle_6077>(6077);
    ASSERT_NE(handle, nullptr);
    // Two creatures of one row still make one live row, and 6077 needs two different ones
    // (SkillNumber 2).
    Change(SummonRows::Skeleton, true);
    Change(SummonRows::Skeleton, true);
    EXPECT_FALSE(HasBuff(6077)) << "one row only";
    Change(SummonRows::Hound, true);
    EXPECT_TRUE(HasBuff(6077));
    // No ghost was ever created, so this release must not disturb the count of live rows.
    Change(SummonRows::Ghost, false);
    // Takes the skeletons from two to one, so the row stays live beside the hound and the buff
    // holds.
    Change(SummonRows::Skeleton, false);
    EXPECT_TRUE(HasBuff(6077)) << "a skeleton still lives; an unknown row's release is ignored";
    Change(SummonRows::Hound, false);
    EXPECT_FALSE(HasBuff(6077)) << "the last hound released";
    // With the skeleton still alive, a new hound makes two rows again and the buff returns.
    Change(SummonRows::Hound, true);
    EXPECT_TRUE(HasBuff(6077));
    // The handle's own Clear: the career's would also destroy the handle.
    handle->Clear();
    EXPECT_FALSE(HasBuff(6077));
    // Clear empties the counts itself, as no release was sent for the skeleton and the hound still
    // counted.
    EXPECT_EQ(handle->LiveRows(), 0u);
}

TEST_F(SummonPassiveTest, NumberedActivesGetTheirCooldownScaledOncePerRefreshAndOthersNot) {
    for (int id : {6000, 6005, 6012, 6023, 6028, 6038}) Learn(id);
    ASSERT_NE(MakeSummoner<SummonSkillHandle_6079>(6079), nullptr);
    // 6079 takes 20% off: 8 becomes 6.4, 2 becomes 1.6, 5 becomes 4 and 10 becomes 8. 6038 keeps
    // its 5 s although its row has a SkillGroup too.
    const std::pair<int, float> cooldowns[] = {{6005, 6.4f}, {6012, 1.6f}, {6023, 4.0f}, {6028, 8.0f}, {6038, 5.0f}};
    // The first pass checks the state left by MakeSummoner, the second the state after one more
    // refresh. Scaling the already scaled value would show there, for example 6.4 x 0.8 = 5.12 for
    // 6005.
    for (int refresh = 0; refresh < 2; ++refresh) {
        if (refresh == 1) Career->OnPropertyChange();
        for (const auto& [id, cd] : cooldowns) {
            auto* handle = Handle<ActiveSkillHandleBase>(id);
            ASSERT_NE(handle, nullptr) << id;
            EXPECT_FLOAT_EQ(handle->BaseCD(), cd) << id << " at refresh " << refresh << " (the nova sends no event)";
        }
    }
}

TEST_F(SummonPassiveTest, SetUpSharesHoldOverRefreshesAndAreTakenBackAtClear) {
    Learn(6088);
    // Created before the handle, since 6090 also adds to the role's base property held by this
    // manager.
    PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
    auto& manager = *PlayerData::PropertyManager;
    ASSERT_NE(MakeSummoner<SummonSkillHandle_6090>(6090), nullptr);
    SummonCareer* career = Summoner();
    ASSERT_NE(career, nullptr);
    // Each property refresh rebuilds the base layer first, as in play.
    for (int refresh = 0; refresh < 2; ++refresh) {
        manager.BaseRoleProperty.clear();
        // Starts the base from 0 in both passes, so the 5 expected below is what one refresh adds.
        manager.BaseRoleProperty.insert_or_assign(P::ArmorRate, 0.0f);
        Career->OnPropertyChange();
        // 6090 gives 15 / 100 = 0.15 of ArmorRate, and 6088 gives 0.10 of Critical and 0.20 of
        // ToxinDamage. These shares sit in the career and are not rebuilt like the base layer, so
        // adding them at each refresh would give 0.30 for ArmorRate in the second pass.
        EXPECT_FLOAT_EQ(career->GetInheritRadio(P::ArmorRate), 0.15f) << "refresh " << refresh;
        EXPECT_FLOAT_EQ(career->GetInheritRadio(P::Critical), 0.10f);
        EXPECT_FLOAT_EQ(career->GetInheritRadio(P::ToxinDamage), 0.20f);
        EXPECT_FLOAT_EQ(manager.BaseRoleProperty.at(P::ArmorRate), 5.0f) << "the role's own base property";
    }
    // Unlearned and learned again in the same battle: one share, not two.
    Career->RemoveSkillHande(6090);
    Career->RemoveSkillHande(6088);
    // All three shares must be back at 0 here; a remainder would be added to the new share after
    // relearning.
    EXPECT_FLOAT_EQ(career->GetInheritRadio(P::ArmorRate), 0.0f);
    EXPECT_FLOAT_EQ(career->GetInheritRadio(P::Critical), 0.0f);
    EXPECT_FLOAT_EQ(career->GetInheritRadio(P::ToxinDamage), 0.0f);
    ASSERT_NE(Career->CreateSkillHandle(6090, 1), nullptr);
    ASSERT_NE(Career->CreateSkillHandle(6088, 1), nullptr);
    // No property refresh lies between creation and this check, so the share has to come from the
    // set-up itself.
    EXPECT_FLOAT_EQ(career->GetInheritRadio(P::ArmorRate), 0.15f);
    EXPECT_FLOAT_EQ(career->GetInheritRadio(P::ToxinDamage), 0.20f);
    // The manager is shared beyond this test, so it is released here; the reference taken above is
    // not used after this point.
    PlayerData::PropertyManager.reset();
}

TEST_F(SummonPassiveTest, EveryHitOnAnEnemyIsScaledByTheLooseItemsWhoeverDealsIt) {
    auto& tables = Singleton<ConfigSystem>::Instance().Tables();
    // Ids 100 to 102 belong to no suit and 103 does. The table and the worn items are in place
    // before the handle is made and its factor is read.
    tables.SetDREquipTable(MakeTable<DREquipTable>({Testing::Row("DREquipTable", {{"Id", 100}}),
                                                    Testing::Row("DREquipTable", {{"Id", 101}}),
                                                    Testing::Row("DREquipTable", {{"Id", 102}}),
                                                    Testing::Row("DREquipTable", {{"Id", 103}, {"Suit", 1}})}));
    const EquipType slots[] = {EquipType::Head, EquipType::Shoulder, EquipType::Hand, EquipType::Shoes};
    for (int i = 0; i < 4; ++i) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        // Item 100 + i goes to slots[i], so the shoes get 103, the suit piece.
        item->EquipId = 100 + i;
        Role->EquipData->EquipedData.insert_or_assign(slots[i], item);
    }
    auto* handle = MakeSummoner<SummonSkillHandle_6104>(6104);
    ASSERT_NE(handle, nullptr);
    // The row gives 5% per loose item: 1 + 3 x 0.05 = 1.15. Counting the suit piece would give
    // 1.20.
    EXPECT_FLOAT_EQ(handle->DamageUp(), 1.15f) << "three loose items, the suit piece not counted";
    FakeUnit* enemy = Sturdy(2.0f);
    SummonBase* skeleton = Raise(SummonRows::Skeleton, 1.0f, 0.0f);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_NEAR(Taken(enemy, Avatar->Id(), 100.0), 115.0, 1e-3) << "the role's hit";
    EXPECT_NEAR(Taken(enemy, skeleton->Id(), 100.0), 115.0, 1e-3) << "a creature's hit";
    // The id -1 stands for no owner, so the scaling cannot depend on finding who dealt the hit.
    EXPECT_NEAR(Taken(enemy, -1, 100.0), 115.0, 1e-3) << "an ownerless tick";
    // Victim and owner are swapped: the role is hit by the enemy, and the 100 stays unscaled.
    EXPECT_NEAR(Taken(Avatar, enemy->Id(), 100.0), 100.0, 1e-3) << "not the role's own hurt";
}

TEST_F(SummonPassiveTest, HitsTakenWithDamageStackTheDamageBuffAndDodgesDoNot) {
    ASSERT_NE(MakeSummoner<SummonSkillHandle_6091>(6091), nullptr);
    FakeUnit* enemy = Sturdy(2.0f);
    // Sends a hit of 0 damage, which must leave the buff at no floors.
    Taken(Avatar, enemy->Id(), 0.0);
    EXPECT_EQ(RangedHit::FloorsOf(Avatar, 6091), 0) << "a dodged hit carries no damage";
    Taken(enemy, Avatar->Id(), 50.0);
    EXPECT_EQ(RangedHit::FloorsOf(Avatar, 6091), 0) << "only hits the role takes";
    // Three hits against a BuffFloor of 2. No Run comes between them, so the 3 s buff cannot lapse
    // while it stacks.
    for (int i = 0; i < 3; ++i) Taken(Avatar, enemy->Id(), 10.0);
    EXPECT_EQ(RangedHit::FloorsOf(Avatar, 6091), 2);
}

TEST_F(SummonPassiveTest, TheBonusFallsInStepsToItsFloorAndAZeroTimeStartsThere) {
    auto* handle = MakeSummoner<SummonSkillHandle_6110>(6110);
    ASSERT_NE(handle, nullptr);
    EXPECT_FLOAT_EQ(handle->Current(), 40.0f);
    ASSERT_TRUE(HasBuff(6110));
    // A tick is 0.25 s, so 20 ticks make 5 s. The step is due when the timer falls below 0, which
    // takes the 21st tick.
    Run(20);  // 5 s: the timer is at 0, not below
    EXPECT_FLOAT_EQ(handle->Current(), 40.0f);
    Run(1);
    // The bonus falls from 40 to 25% of it, 10, over 30 s in steps of 5 s: 30 / 6 = 5 per step.
    EXPECT_FLOAT_EQ(handle->Current(), 35.0f);
    EXPECT_FLOAT_EQ(BuffValue(6110, P::DamageAdd), 35.0f) << "the buff shares the handle's map";
    // Five more steps at 21 ticks each: 35 - 5 x 5 = 10.
    Run(21 * 5);
    EXPECT_FLOAT_EQ(handle->Current(), 10.0f) << "25% of 40 after 30 s";
    // Another 25 s, long enough for several further steps, to show that the floor holds.
    Run(100);
    EXPECT_FLOAT_EQ(handle->Current(), 10.0f) << "and no lower";
    Career->Clear();
    EXPECT_FALSE(HasBuff(6110));

    // The career is dropped so that the handle of row 6190 is built on a new one.
    Career.reset();
    auto* instant = MakeSummoner<SummonSkillHandle_6110>(6190);
    ASSERT_NE(instant, nullptr);
    EXPECT_FLOAT_EQ(instant->Current(), 10.0f) << "a Cd of 0: the floor at once";
    // Two more seconds at the floor must not lower it.
    Run(8);
    EXPECT_FLOAT_EQ(instant->Current(), 10.0f);
}

TEST_F(SummonPassiveTest, EveryCreationRaisesTheInheritedDamageForTheCreaturesAfter) {
    ASSERT_NE(MakeSummoner<SummonSkillHandle_6111>(6111), nullptr);
    SummonCareer* career = Summoner();
    ASSERT_NE(career, nullptr);
    // These creatures are really shown, so the creation events come from the spawning and not from
    // Change. Each adds 1%, which makes 0.03 after three.
    for (int i = 0; i < 3; ++i) Raise(SummonRows::Skeleton, 1.0f, 0.0f);
    // A release must neither add to the share nor take from it.
    Change(SummonRows::Skeleton, false);
    EXPECT_NEAR(career->GetInheritRadio(P::DamageAdd), 0.03f, 1e-6f);
}

}  // namespace
}  // namespace GameLogic::SummonTest
