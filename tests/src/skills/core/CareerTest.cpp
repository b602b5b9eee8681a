// A career controller on a small battle field: the avatar and enemies are fake units shown as
// entities, the enemy query walks the listed enemies, and the controller runs on the frame loop.
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::CareerTest {
namespace {

// Supplies the rows that the sections below share; fixtures that need equipment, pets or
// projectiles derive from it and add their tables in SetUp.
class CareerFixture : public CareerFixtureBase {
protected:
    std::vector<Testing::Json> SkillRows() const override;
};

// Skills of the fixture: learned, worn, a suit chain, an enchantment, a pet and an amplify skill.
constexpr int Learned = 301, LearnedOff = 302, Unregistered = 303, OutOfBattle = 304;
constexpr int Worn = 310, SuitA = 320, SuitB = 321, SuitC = 322, Enchant = 330, Pet = 340, Amplify = 350;
// An id without a row, unlike Unregistered, which has a row but names a class that is not
// registered.
constexpr int MissingRow = 399;

std::vector<Testing::Json> CareerFixture::SkillRows() const {
    using Testing::Row;
    // Six values per row, so the levels used below, up to 5, all find one. Extra fields are
    // written last and win over the defaults.
    auto skill = [](int id, const char* handle, Testing::Json extra = Testing::Json::object()) {
        Testing::Json fields = {{"Id", id}, {"SkillHandle", handle}, {"SkillValues", {1, 2, 3, 4, 5, 6}}};
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return Row("DRSkillTable", fields);
    };
    // The suit chain runs through PreSkills from SuitA to SuitB to SuitC, and the needs rise with
    // it: 2, 3, 4. Three worn pieces therefore reach SuitB and stop before SuitC. OutOfBattle
    // differs from the other rows by its SkillType, which makes it a skill outside the bar.
    return {
        skill(Learned, "ProbeHandle"),
        skill(LearnedOff, "ProbeHandle"),
        skill(Unregistered, "NoSuchHandle"),
        skill(OutOfBattle, "ProbeHandle", {{"SkillType", 1}}),
        skill(Worn, "ProbeHandle"),
        skill(SuitA, "ProbeHandle", {{"UnlockSkillNeed", 2}, {"PreSkills", SuitB}}),
        skill(SuitB, "ProbeHandle", {{"UnlockSkillNeed", 3}, {"PreSkills", SuitC}}),
        skill(SuitC, "ProbeHandle", {{"UnlockSkillNeed", 4}}),
        skill(Enchant, "ProbeHandle"),
        skill(Pet, "ProbeHandle"),
        skill(Amplify, "ProbeHandle"),
    };
}

// ---- creation by class name, derived values ----

TEST_F(CareerFixture, EveryCareerIsMadeByItsClassNameWithItsDefaults) {
    struct Case {
        const char* Name;
        int DefaultBullet;
        int Sound;
    };
    // A sound of 0 marks the careers without an attack sound; the default bullets are the ids for
    // which the volley fixture below supplies rows, apart from 0 and 5010.
    const Case cases[] = {{"Warrior", 0, 1005}, {"TwoSword", 0, 1005}, {"SwordShield", 4000, 1005},
                          {"Archer", 2000, 1006}, {"Assassin", 2013, 0}, {"Magic", 5000, 0},
                          {"Summon", 5010, 0}};
    for (const Case& c : cases) {
        RoleCareerBase* career = MakeCareer(c.Name);
        ASSERT_NE(career, nullptr) << c.Name;
        EXPECT_EQ(career->BulletId(), c.DefaultBullet) << c.Name;
        EXPECT_EQ(career->AttackSoundId(), c.Sound) << c.Name;
        EXPECT_FLOAT_EQ(career->BasicAttackAdd, 1.0f) << c.Name;
        // An id set by hand replaces the default of the class.
        career->SetBulletId(77);
        EXPECT_EQ(career->BulletId(), 77) << c.Name;
        // The avatar and view are shared by all rounds, so each controller is shut down before the
        // next one takes its place.
        Career->Clear();
    }
}

TEST_F(CareerFixture, PropertyRefreshDerivesMaximaIntervalRangeAndSpeed) {
    StartBattle();
    View.Unit->Base[P::EnergyMaxAdd] = 20.7f;
    View.Unit->Base[P::AttackSpeed] = 200;
    View.Unit->Base[P::MoveSpeed] = 350;
    RoleCareerBase* career = MakeCareer();
    EXPECT_EQ(career->MaxEnergy, 120);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 120.0f);  // a new controller starts full
    EXPECT_FLOAT_EQ(career->RoleMaxHealth, 1000.0f);
    EXPECT_DOUBLE_EQ(career->RoleHealth().ToDouble(), 1000.0);
    EXPECT_FLOAT_EQ(career->AttackCD(), 0.5f);
    EXPECT_FLOAT_EQ(career->MoveSpeedMulti, 200.0f);
    EXPECT_FLOAT_EQ(career->AttackRangeSqr(), 2.3f * 2.3f);
    // The value adds to the row's range and does not replace it: 2.0 + 2.0 + 0.3 = 4.3.
    career->SetAttackRange(2.0f);
    EXPECT_FLOAT_EQ(career->AttackRangeSqr(), 4.3f * 4.3f);

    // Raising the maxima adds the difference to what is left.
    career->CostEnergy(50.0f);
    // Energy: 120 - 50 = 70, and the maximum grows by 20, which gives 90. Health: 1000 - 100 =
    // 900, and the maximum grows by 500, which gives 1400.
    View.Unit->Base[P::EnergyMaxAdd] = 40.0f;
    View.Unit->Base[P::Health] = 1500;
    career->DoDamage(100.0, false);
    career->OnPropertyChange();
    EXPECT_EQ(career->MaxEnergy, 140);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 90.0f);
    EXPECT_DOUBLE_EQ(career->RoleHealth().ToDouble(), 1400.0);
}

// Ratios are given in hundredths and accumulate: 20 + 30 = 50, read back as 0.5. A property
// without an entry reads as 0. The refresh at the end shows that these sums are not rebuilt from
// zero like other derived values.
TEST_F(CareerFixture, SummonerInheritRatiosAddUpInHundredths) {
    auto* summoner = MakeCareer<SummonCareer>("Summon");
    ASSERT_NE(summoner, nullptr);
    EXPECT_FLOAT_EQ(summoner->GetInheritRadio(P::Attack), 0.0f);
    summoner->UpdateInheritRadio(P::Attack, 20.0f);
    summoner->UpdateInheritRadio(P::Attack, 30.0f);
    EXPECT_FLOAT_EQ(summoner->GetInheritRadio(P::Attack), 0.5f);
    summoner->OnPropertyChange();  // refreshes keep them
    EXPECT_FLOAT_EQ(summoner->GetInheritRadio(P::Attack), 0.5f);
}

// ---- targeting and the attack countdown ----

TEST_F(CareerFixture, TargetIsTheNearestEnemyAndTheFirstOfEquals) {
    StartBattle();
    // Listed first but farthest away, so list order alone would pick the wrong target. All three
    // stand beyond the reach of 2.3, which shows that an enemy need not be attackable to be
    // targeted.
    AddEnemy(5.0f, 0.0f);
    FakeUnit* near = AddEnemy(3.0f, 0.0f);
    // The same distance as the enemy before it, 3 units on the other side. With equal distances
    // the earlier one in the list keeps the target.
    FakeUnit* tie = AddEnemy(-3.0f, 0.0f);
    RoleCareerBase* career = MakeCareer();
    career->CheckEnemy();
    EXPECT_EQ(career->TargetEnemy(), near);
    near->Dead = true;
    career->CheckEnemy();
    EXPECT_EQ(career->TargetEnemy(), tie);
    tie->Dead = true;
    // With nobody left alive the target has to become null and not stay on the last one found.
    Enemies[0]->Dead = true;
    career->CheckEnemy();
    EXPECT_EQ(career->TargetEnemy(), nullptr);
}

TEST_F(CareerFixture, TargetOutOfReachIsDroppedForACloserOne) {
    StartBattle();
    FakeUnit* first = AddEnemy(1.0f, 0.0f);
    RoleCareerBase* career = MakeCareer();
    career->CheckEnemy();
    ASSERT_EQ(career->TargetEnemy(), first);
    FakeUnit* second = AddEnemy(4.0f, 0.0f);
    // The new enemy at 4 is out of reach as well. It wins because the old target has left the
    // reach and is now farther away, at 6.
    first->CachedTransform().SetPosition({6.0f, 0.0f, 0.0f});  // beyond the reach of 2.3
    career->CheckEnemy();
    EXPECT_EQ(career->TargetEnemy(), second);
}

// The countdown loses 0.25 per frame, so attacks start on frames 1, 5 and 9. An attack that waited
// for a value below 0 would come one frame late.
TEST_F(CareerFixture, AttackStartsWhenTheCountdownReachesZeroExactly) {
    StartBattle();
    AddEnemy(1.0f, 0.0f);
    MakeCareer();
    Run(1);  // ready at once: the first attack starts on the first frame
    EXPECT_EQ(View.Attacks, 1);
    EXPECT_EQ(Events.BasicAttacks, 0);  // the warrior announces its attack at the hit moment
    Run(3);  // the countdown of 1 s is at 0.25
    EXPECT_EQ(View.Attacks, 1);
    Run(1);  // and now exactly 0
    EXPECT_EQ(View.Attacks, 2);
    // One more full interval of four frames, which shows that the countdown restarts at 1 s and
    // carries nothing over.
    Run(4);
    EXPECT_EQ(View.Attacks, 3);
}

TEST_F(CareerFixture, BasicAttackMomentsRunInOrder) {
    StartBattle();
    AddEnemy(1.0f, 0.0f);
    RemoteCareer* career = MakeCareer<RemoteCareer>("Magic");
    ASSERT_NE(career, nullptr);
    // Set before the first attack, because the controller takes the length from the view when the
    // pose starts.
    View.AnimLength = 1.0f;
    career->CanCast = false;
    Run(1);
    EXPECT_EQ(View.Attacks, 0);  // no attack while casting is forbidden
    career->CanCast = true;
    Run(1);
    EXPECT_EQ(View.Attacks, 1);
    // This career has announced its attack by the end of the starting frame, although half of the
    // 1 s pose has not passed yet.
    EXPECT_EQ(Events.BasicAttacks, 1);
    EXPECT_TRUE(career->IsAttacking);
    EXPECT_TRUE(View.Angry);
    // The starting frame already counts towards the pose, so three more complete the second. The
    // next attack is due one frame later, which leaves this one frame to see the idle state in.
    Run(3);  // the pose of 1 s has ended
    EXPECT_FALSE(career->IsAttacking);
    EXPECT_FALSE(View.Angry);
    EXPECT_EQ(View.Idles, 1);
}

TEST_F(CareerFixture, TargetAtTheEdgeIsKeptButNotAttacked) {
    StartBattle();
    // Exactly the reach of 2.0 + 0.3. An attack needs a distance strictly below the reach, while
    // keeping the target does not.
    FakeUnit* edge = AddEnemy(2.0f + 0.3f, 0.0f);
    RoleCareerBase* career = MakeCareer();
    // Longer than a whole attack interval, so a ready countdown cannot be what holds the attack
    // back.
    Run(6);
    EXPECT_EQ(career->TargetEnemy(), edge);
    EXPECT_EQ(View.Attacks, 0);
}

// ---- energy ----

TEST_F(CareerFixture, EnergyNeverGoesBelowZeroAndRegeneratesEverySecond) {
    StartBattle();
    View.Unit->Base[P::EnergyMaxAdd] = 25;
    View.Unit->Base[P::EnergyRecover] = 10;
    RoleCareerBase* career = MakeCareer();
    ASSERT_EQ(career->MaxEnergy, 125);
    // More than the 125 there is: the rest is spent, energy stops at 0, and one cost event is
    // still sent.
    career->CostEnergy(200.0f);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 0.0f);
    ASSERT_EQ(Events.Costs.size(), 1u);
    career->CostEnergy(5.0f);  // nothing left to pay with
    EXPECT_EQ(Events.Costs.size(), 1u);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 0.0f);

    // 0.75 s, one frame short of the first regeneration step.
    Run(3);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 0.0f);
    Run(1);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 10.0f);
    Run(4);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 20.0f);
    // One event per full second, with the amount gained.
    EXPECT_EQ(Events.Recovered, (std::vector<float>{10.0f, 10.0f}));

    // 125 * 0.4 = 50, so 20 becomes 70. The first argument is 0 here: for a ball the amount comes
    // from the maximum.
    career->DoEnergyRecover(0, true, false);  // a ball: 0.4 of 125, truncated
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 70.0f);
    career->CostEnergy(-100.0f);  // a gain, capped at the maximum
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 125.0f);
    // Emptied so that the checks below see just what happens at full energy, where neither a ball
    // nor two seconds of regeneration may send an event.
    Events.Recovered.clear();
    career->DoEnergyRecover(0, true, false);
    EXPECT_TRUE(Events.Recovered.empty());
    Run(8);  // full: regeneration idles
    EXPECT_TRUE(Events.Recovered.empty());
}

// ---- health, death and rebirth ----

TEST_F(CareerFixture, DamageStartsHealthRegenerationUntilFull) {
    StartBattle();
    View.Unit->Base[P::HealthRecover] = 30;
    RoleCareerBase* career = MakeCareer();
    // True means the damage was taken and the role still lives.
    EXPECT_TRUE(career->DoDamage(100.0, false));
    EXPECT_DOUBLE_EQ(career->RoleHealth().ToDouble(), 900.0);
    ASSERT_FALSE(Events.Health.empty());
    // The event carries the share of the maximum, not the points: 900 / 1000.
    EXPECT_FLOAT_EQ(Events.Health.back(), 0.9f);
    Run(4);
    EXPECT_DOUBLE_EQ(career->RoleHealth().ToDouble(), 930.0);
    // Three more steps of 30 would lead from 930 to 1020, so the last one is cut to 1000.
    Run(12);
    EXPECT_DOUBLE_EQ(career->RoleHealth().ToDouble(), 1000.0);  // cut at the maximum
    Run(8);
    EXPECT_DOUBLE_EQ(career->RoleHealth().ToDouble(), 1000.0);
    career->DoHealthRecover(0.0, true, false);  // at full a ball restores nothing
    // One effect for each of the four regeneration steps; the ball at full health adds none.
    EXPECT_EQ(View.Recovers, 4);
}

TEST_F(CareerFixture, KillingBlowEndsTheGameOrOffersARebirth) {
    struct Case {
        GameMode Mode;
        int LevelId;  // 0: no level row
        bool Offered;
    };
    // A rebirth needs both the classical mode and a level row that allows it. The second case
    // fails on the row, the third has no row at all, and the last has a fitting row in the wrong
    // mode.
    const Case cases[] = {{GameMode::Classical, 1, true},
                          {GameMode::Classical, 2, false},
                          {GameMode::Training, 0, false},
                          {GameMode::Boss, 1, false}};
    auto& levels = Singleton<ConfigSystem>::Instance().Tables().DRBattleLevelTable();
    for (const Case& c : cases) {
        // Game and event log are shared by the cases, so what the previous death left behind is
        // reset by hand.
        Game.Over = false;
        Events.Deaths = 0;
        Game.ModeValue = c.Mode;
        Game.Level = c.LevelId > 0 ? &levels.Get(c.LevelId) : nullptr;
        StartBattle();
        RoleCareerBase* career = MakeCareer();
        // False stands for the killing blow as well as for refused damage, so death has to be read
        // from IsDead.
        EXPECT_FALSE(career->DoDamage(5000.0, false));
        EXPECT_TRUE(career->IsDead);
        // The two outcomes exclude each other: either the dead event is sent and the game goes on,
        // or the game is over and no event comes.
        EXPECT_EQ(Events.Deaths, c.Offered ? 1 : 0);
        EXPECT_EQ(Game.Over, !c.Offered);
        // Forced damage gets through the shield after a rebirth, but not to a dead role.
        EXPECT_FALSE(career->DoDamage(1.0, true));  // the dead take nothing
        career->Clear();
    }
}

TEST_F(CareerFixture, RebirthRestoresAndShieldsFromUnforcedDamageForTwoSeconds) {
    StartBattle();
    // Classical mode with level 1 lets the death offer a rebirth and not end the game.
    Game.ModeValue = GameMode::Classical;
    Game.Level = &Singleton<ConfigSystem>::Instance().Tables().DRBattleLevelTable().Get(1);
    RoleCareerBase* career = MakeCareer();
    // Spent so that the refill to 100 after the rebirth can be seen.
    career->CostEnergy(30.0f);
    career->DoDamage(5000.0, false);
    ASSERT_TRUE(career->IsDead);
    career->Rebirth();
    EXPECT_FALSE(career->IsDead);
    EXPECT_DOUBLE_EQ(career->RoleHealth().ToDouble(), 1000.0);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 100.0f);
    // Refused damage takes nothing away. The forced hit after it leaves 900, and the unforced one
    // after the shield has ended leaves 800.
    EXPECT_FALSE(career->DoDamage(100.0, false));
    EXPECT_TRUE(career->DoDamage(100.0, true));
    Run(8);  // two seconds
    EXPECT_TRUE(career->DoDamage(100.0, false));
    EXPECT_DOUBLE_EQ(career->RoleHealth().ToDouble(), 800.0);
}

// Two drops lie within reach and one does not. The callback leaves the colliders in place, so a
// count of 1 shows that the controller stops after the first drop taken.
TEST_F(CareerFixture, OneDropInReachIsPickedUpPerFrame) {
    StartBattle();
    RoleCareerBase* career = MakeCareer();
    auto& world = Platform::PhysicsWorld::Instance();
    Platform::ColliderDesc desc;
    desc.Radius = 0.2f;
    desc.IsTrigger = true;
    desc.Layer = Platform::Layers::PickUp;
    world.CreateBody(Platform::BodyType::Static, {1.0f, 0.0f})->AddCollider(desc);
    world.CreateBody(Platform::BodyType::Static, {-1.0f, 0.0f})->AddCollider(desc);
    world.CreateBody(Platform::BodyType::Static, {5.0f, 0.0f})->AddCollider(desc);
    int picked = 0;
    RoleCareerBase::PickUpDrop = [&](Platform::Collider2D*, RoleCareerBase& who) {
        EXPECT_EQ(&who, career);
        ++picked;
        // Returning true tells the controller that the drop was taken.
        return true;
    };
    // Called directly and not through Run, so exactly one update happens.
    career->Update(Dt);
    EXPECT_EQ(picked, 1);
    // The physics world is a singleton, and its bodies would otherwise still be there for the next
    // test.
    world.Clear();
}

// ---- buffs ----

TEST_F(CareerFixture, GameEffectGrantsItsBuffForTheBattle) {
    // Set before the controller is made, since initialising it grants the buff, under the id -1.
    Game.Effect = GameEffect::Move_Attack;
    StartBattle();
    RoleCareerBase* career = MakeCareer();
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(career->TryGetBuff(-1, buff));
    // Base 100 plus buff 100 gives an attack speed of 200, which halves the interval of 1 s.
    EXPECT_FLOAT_EQ(Avatar->BuffLayer[P::AttackSpeed], 100.0f);
    EXPECT_FLOAT_EQ(career->AttackCD(), 0.5f);
    EXPECT_FLOAT_EQ(career->MoveSpeedMulti, 50.0f);
    // 60 s are 240 frames; one more makes sure that the end has been processed. The interval then
    // returns to 1 s, so the expiry also refreshed the derived values.
    Run(241);  // 60 s later the buff has ended
    EXPECT_FALSE(career->TryGetBuff(-1, buff));
    EXPECT_FLOAT_EQ(career->AttackCD(), 1.0f);
}

// Null from AddBuff means that the grant was refused: outside a battle, or when an immunity in
// force covers the type.
TEST_F(CareerFixture, BuffRulesOfTheRole) {
    RoleCareerBase* career = MakeCareer();
    BuffValues attack;
    attack.insert({P::Attack, 10.0f});
    EXPECT_EQ(career->AddBuff(1, BuffType::None, &attack, 5.0f, 3, nullptr, ""), nullptr);  // outside a battle
    career->Clear();

    StartBattle();
    career = MakeCareer();
    ASSERT_NE(career->AddBuff(2, BuffType::ImmuneLowMove, nullptr, 5.0f, 1, nullptr, ""), nullptr);
    EXPECT_EQ(career->AddBuff(3, BuffType::LowMoveSpeed, nullptr, 5.0f, 1, nullptr, ""), nullptr);
    BuffHandleBase* first = career->AddBuff(4, BuffType::None, &attack, 5.0f, 3, nullptr, "");
    ASSERT_NE(first, nullptr);
    BuffValues more;
    more.insert({P::Attack, 99.0f});
    // A second grant returns the same handle and adds a floor, but the values of the first grant
    // count: 2 * 10, not 10 + 99.
    EXPECT_EQ(career->AddBuff(4, BuffType::None, &more, 5.0f, 3, nullptr, ""), first);  // first values stay
    EXPECT_FLOAT_EQ(Avatar->BuffLayer[P::Attack], 20.0f);  // two floors of 10
    // Removed without force, its values leave the role at once; forced, they stay until the next
    // aggregation.
    career->RemoveBuffWithId(4, false);
    EXPECT_FLOAT_EQ(Avatar->BuffLayer[P::Attack], 0.0f);
    career->AddBuff(6, BuffType::None, &attack, 5.0f, 3, nullptr, "");
    EXPECT_FLOAT_EQ(Avatar->BuffLayer[P::Attack], 10.0f);
    career->RemoveBuffWithId(6, true);
    EXPECT_FLOAT_EQ(Avatar->BuffLayer[P::Attack], 10.0f);
    // Clears the layer and lets the controller add up the buffs it still has. Buff 6 is no longer
    // among them, so its 10 disappears.
    Avatar->RefreshAllBuffProperty();
    EXPECT_FLOAT_EQ(Avatar->BuffLayer[P::Attack], 0.0f);
    // With the immunity gone, the same grant that was refused above succeeds.
    career->RemoveAllTypeBuff(BuffType::ImmuneLowMove);
    EXPECT_NE(career->AddBuff(3, BuffType::LowMoveSpeed, nullptr, 5.0f, 1, nullptr, ""), nullptr);
    std::vector<std::string> icons;
    // Captures a local by reference, so the hook is taken off again right after the two grants.
    RoleCareerBase::ShowBuffIcon = [&icons](BuffHandleBase*, const std::string& icon) { icons.push_back(icon); };
    career->AddBuff(5, BuffType::None, nullptr, 5.0f, 1, nullptr, "Tex_Buff_5");
    career->AddBuff(5, BuffType::None, nullptr, 5.0f, 1, nullptr, "Tex_Other");  // a re-grant keeps its icon
    RoleCareerBase::ShowBuffIcon = nullptr;
    EXPECT_EQ(icons, (std::vector<std::string>{"Tex_Buff_5"}));
    career->DoDamage(5000.0, false);  // death ends every buff
    EXPECT_EQ(career->Buffs()->Count(), 0u);
}

// ---- skill handles from the six sources ----

class CareerSourcesTest : public CareerFixture {
protected:
    // Suit 0 means no suit. The three pieces of suit 7 all carry SuitA, the head of the chain, and
    // the two plain items share one skill so that their levels compete.
    void SetUp() override {
        CareerFixture::SetUp();
        using Testing::Row;
        auto equip = [](int id, int suit, int skill) {
            return Row("DREquipTable", {{"Id", id}, {"Suit", suit}, {"SkillIds", {skill}}});
        };
        Singleton<ConfigSystem>::Instance().Tables().SetDREquipTable(MakeTable<DREquipTable>(
            {equip(1001, 0, Worn), equip(1002, 0, Worn), equip(2001, 7, SuitA), equip(2002, 7, SuitA),
             equip(2003, 7, SuitA), equip(3001, 0, Enchant)}));
        Singleton<ConfigSystem>::Instance().Tables().SetDRPetTable(
            MakeTable<DRPetTable>({Row("DRPetTable", {{"Id", 5}, {"SkillId", Pet}})}));
    }
    // Changes role data only, so it has to come before MakeCareer.
    void Wear(EquipType slot, int equipId, EquipQuality quality) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = equipId;
        item->Quality = quality;
        Role->EquipData->EquipedData[slot] = item;  // every slot exists, empty
    }
    // Fills all six sources at once: learned, worn, suit, enchantment, pet and amplify skill. It
    // includes entries that must give no handle: a skill switched off and one whose handle class
    // is not registered.
    void WearFullRole() {
        Learn(Learned, 3);
        Learn(LearnedOff, 1, false);
        Learn(Unregistered, 1);
        Wear(EquipType::Head, 1001, EquipQuality::Mythic);   // skill level 4
        Wear(EquipType::Weapon, 1002, EquipQuality::Legend); // the same skill at level 2
        Wear(EquipType::Armor, 2001, EquipQuality::Epic);
        Wear(EquipType::Belt, 2002, EquipQuality::Epic);
        Wear(EquipType::Shoes, 2003, EquipQuality::Epic);
        auto slot = std::make_shared<EnchantingData::EnchantingItemData>();
        slot->EquipId = 3001;
        // The enchantment level is not the skill level: a slot at 2 gives the skill at 3.
        slot->Level = 2;
        Role->EnchantingData->EnchantingDatas[EquipType::Ring] = slot;
        auto pet = std::make_shared<PetData::PetItemData>();
        pet->PetId = 5;
        pet->PetQuality = 4;
        Role->PetData->Pets.insert({5, pet});
        Role->PetData->EquipPetId = 5;
        Role->AmplifySkill = Amplify;
    }
    // Keeps the controller's own order, so comparing the result checks the order of creation as
    // well as ids and levels.
    std::vector<std::pair<int, int>> Table() const {
        std::vector<std::pair<int, int>> result;
        for (const auto& [id, handle] : Career->RoleSkillHandles()) result.emplace_back(id, handle->SkillLevel());
        return result;
    }
};

// Worn stays at 4 because the item at level 2 comes later and finds the handle already there.
// LearnedOff, Unregistered and SuitC are absent from the table.
TEST_F(CareerSourcesTest, HandlesComeFromEverySourceInOrderFirstCreationWins) {
    WearFullRole();
    StartBattle();
    MakeCareer();
    // Suit of 3 pieces: the chain needs 2, 3, 4, so its first two skills are granted.
    EXPECT_EQ(Table(), (std::vector<std::pair<int, int>>{
                           {Learned, 3}, {Worn, 4}, {SuitA, 1}, {SuitB, 1}, {Enchant, 3}, {Pet, 4}, {Amplify, 1}}));
    // Holds the skills that come from equipment: Worn, SuitA, SuitB and Enchant. Learned, pet and
    // amplify skills are not entered.
    EXPECT_EQ(EquipSkillData::Data.size(), 4u);
    EXPECT_EQ(EquipSkillData::Data.at(Worn), 4);
    EXPECT_EQ(EquipSkillData::Data.at(Enchant), 3);
    EXPECT_FALSE(EquipSkillData::Data.contains(SuitC));
    for (const auto& [id, handle] : Career->RoleSkillHandles()) {
        EXPECT_EQ(dynamic_cast<ProbeHandle*>(handle.get())->Refreshes, 1) << id;  // the first refresh
    }
}

// SuitC needs 4 pieces and 3 are worn, so its handle can appear only if the learned skill lowers
// the need.
TEST_F(CareerSourcesTest, SuitNeedReductionGrantsTheWholeChain) {
    WearFullRole();
    Learn(EquipSkillData::SuitReduceSkillId);
    StartBattle();
    MakeCareer();
    EXPECT_NE(Probe(SuitC), nullptr);
    EXPECT_EQ(EquipSkillData::Data.at(SuitC), 1);
}

// The worn item gives the handle first. A level other than 2 would mean that the enchantment at 5
// had replaced or raised it.
TEST_F(CareerSourcesTest, EnchantmentOfAWornItemGrantsNothingMore) {
    Wear(EquipType::Ring, 3001, EquipQuality::Legend);  // level 2 worn
    auto slot = std::make_shared<EnchantingData::EnchantingItemData>();
    slot->EquipId = 3001;
    slot->Level = 5;
    Role->EnchantingData->EnchantingDatas[EquipType::Ring] = slot;
    StartBattle();
    MakeCareer();
    ASSERT_NE(Probe(Enchant), nullptr);
    EXPECT_EQ(Probe(Enchant)->SkillLevel(), 2);
}

TEST_F(CareerSourcesTest, MissingSkillRowIsLoggedAndTheOtherHandlesStay) {
    Learn(MissingRow, 1);
    Learn(Learned, 1);
    Role->AmplifySkill = Amplify;
    StartBattle();
    // Starts before the controller is made, because the missing row is reported while the handles
    // are being created.
    Platform::LogCapture capture;
    MakeCareer();
    EXPECT_EQ(Table(), (std::vector<std::pair<int, int>>{{Learned, 1}, {Amplify, 1}}));
    EXPECT_TRUE(capture.Contains("399"));
}

// A handle of the bar waits for a battle before its first refresh, while a skill outside the bar
// is refreshed in both states. The same controller is carried from one state to the other without
// being made again.
TEST_F(CareerSourcesTest, PropertyChangeRefreshesHandlesAndOutOfBattleOnlyTheNonBarOnes) {
    Learn(Learned, 1);
    Learn(OutOfBattle, 1);
    MakeCareer();  // outside a battle
    EXPECT_EQ(Probe(Learned)->Refreshes, 0);
    EXPECT_EQ(Probe(OutOfBattle)->Refreshes, 1);
    EXPECT_EQ(Career->MaxEnergy, 0);  // health and energy are battle values
    Platform::EventBus::Instance().Send(Constant::GameEvent::RolePropertyChangeEventId);
    EXPECT_EQ(Probe(Learned)->Refreshes, 0);
    EXPECT_EQ(Probe(OutOfBattle)->Refreshes, 2);
    Career->Update(Dt);  // nothing happens outside a battle
    EXPECT_EQ(Probe(Learned)->Updates, 0);

    StartBattle();
    // Starting the battle changes no values by itself here; this event makes the controller work
    // out health and energy and refresh the bar handles.
    Platform::EventBus::Instance().Send(Constant::GameEvent::RolePropertyChangeEventId);
    EXPECT_EQ(Probe(Learned)->Refreshes, 1);
    EXPECT_EQ(Career->MaxEnergy, 100);
    Run(2);
    // Exactly the two frames run in the battle; the direct Update before it left no trace.
    EXPECT_EQ(Probe(Learned)->Updates, 2);
}

TEST_F(CareerSourcesTest, SkillEventsAddRemoveAndRelevelHandles) {
    StartBattle();
    MakeCareer();
    int relisted = 0;
    // Captures a local by reference and is taken off before the last event of the test.
    RoleCareerBase::RelistSkillBar = [&relisted](const RoleCareerBase&) { ++relisted; };
    auto& bus = Platform::EventBus::Instance();
    bus.Send(Constant::GameEvent::SkillHandleChangeEventId, true, Worn, 2);
    bus.Send(Constant::GameEvent::SkillHandleChangeEventId, true, Unregistered, 1);
    ASSERT_NE(Probe(Worn), nullptr);
    EXPECT_EQ(Career->RoleSkillHandles().size(), 1u);
    // Adding a skill that is already there does not touch its level; the separate level event
    // below is what changes it.
    bus.Send(Constant::GameEvent::SkillHandleChangeEventId, true, Worn, 5);  // present: level kept
    EXPECT_EQ(Probe(Worn)->SkillLevel(), 2);
    bus.Send(Constant::GameEvent::OnSkillLevelChangedEventId, Worn, 3);
    EXPECT_EQ(Probe(Worn)->SkillLevel(), 3);
    bus.Send(Constant::GameEvent::SkillHandleChangeEventId, false, Worn, 3);
    EXPECT_EQ(Probe(Worn), nullptr);
    bus.Send(Constant::GameEvent::SkillHandleChangeEventId, true, OutOfBattle, 1);  // not a bar skill
    // Counts over the whole sequence, so a relist too many or too few at any step shows here.
    EXPECT_EQ(relisted, 4);
    RoleCareerBase::RelistSkillBar = nullptr;

    // Clear empties the handles as well as ending the subscriptions, so the table has to stay
    // empty after the event.
    Career->Clear();  // a cleared controller no longer listens
    bus.Send(Constant::GameEvent::SkillHandleChangeEventId, true, Worn, 2);
    EXPECT_TRUE(Career->RoleSkillHandles().empty());
}

// ---- basic attacks with direct hits ----

class CareerAttackTest : public CareerFixture {
protected:
    // With critical damage at 0 a lucky roll adds nothing, so damage can be compared exactly. The
    // battle starts here, so the tests only add enemies and make their controller.
    void SetUp() override {
        CareerFixture::SetUp();
        View.Unit->Base[P::CriticalDamage] = 0;  // a critical roll changes nothing
        StartBattle();
    }
    // Each damage application adds one entry, so the size is the number of hits.
    static size_t HitsOn(FakeUnit* unit) { return unit->Applied.size(); }
};

TEST_F(CareerAttackTest, WarriorWhirlHitsThreeTimesAndAnEnemyLeavingDuringTheWaitIsStillHit) {
    FakeUnit* stays = AddEnemy(1.0f, 0.0f);
    FakeUnit* leaves = AddEnemy(-1.0f, 0.0f);
    auto* warrior = MakeCareer<WarriorCareer>("Warrior");
    ASSERT_NE(warrior, nullptr);
    warrior->AssetName = "Anim_Warrior_Attack_1001";
    warrior->BasicAttackSkillId = 1001;
    // Half of the 0.5 s pose is one frame. The targets are picked now and the damage lands after a
    // short wait, which is why moving an enemy away between the two no longer helps it.
    Run(1);  // the attack starts; the hit moment at half the pose comes in the same frame
    EXPECT_EQ(Events.BasicAttacks, 1);
    leaves->CachedTransform().SetPosition({40.0f, 0.0f, 0.0f});
    // Four frames in all: enough for the three ticks, and one short of the next attack on frame 5,
    // whose hits would spoil the counts.
    Run(3);
    EXPECT_EQ(HitsOn(stays), 3u);
    EXPECT_EQ(HitsOn(leaves), 1u);  // found by the first tick before it left
    for (double damage : stays->Applied) EXPECT_DOUBLE_EQ(damage, 100.0);
    ASSERT_FALSE(View.Effects.empty());
    EXPECT_EQ(View.Effects.front(), "Anim_Warrior_Attack_1001");
}

TEST_F(CareerAttackTest, WarriorSwingHitsWithinThreeUnitsAndAddsHealthDamage) {
    FakeUnit* target = AddEnemy(1.0f, 0.0f);
    // Beyond the attack reach of 2.3 but inside the swing's radius of 3, so it is hit although it
    // could not start an attack.
    FakeUnit* inside = AddEnemy(2.9f, 0.0f);
    FakeUnit* outside = AddEnemy(3.5f, 0.0f);
    auto* warrior = MakeCareer<WarriorCareer>("Warrior");
    ASSERT_NE(warrior, nullptr);
    warrior->HealtDamageAddRadio = 0.1f;  // + 0.1 of the maximum health of 1000
    Run(2);
    EXPECT_EQ(warrior->TargetEnemy(), target);
    ASSERT_EQ(HitsOn(target), 1u);
    // 100 from attack plus 0.1 * 1000 from maximum health.
    EXPECT_DOUBLE_EQ(target->Applied[0], 200.0);
    EXPECT_EQ(HitsOn(inside), 1u);
    EXPECT_EQ(HitsOn(outside), 0u);
    // One sound for the attack, although it hit two enemies.
    EXPECT_EQ(View.Sounds, (std::vector<int>{1005}));
}

// A strike carries its reach and its element, so the element totals count it.
TEST_F(CareerAttackTest, MeleeStrikesCarryTheirReachAndThePhysicalElement) {
    FakeUnit* enemy = AddEnemy(1.0f, 0.0f);
    for (const char* career : {"Warrior", "TwoSword"}) {
        SCOPED_TRACE(career);
        // The same enemy serves both careers, so the strikes of the first are dropped before the
        // second begins.
        enemy->AppliedTypes.clear();
        RoleCareerBase* controller = MakeCareer<MeleeCareer>(career);
        ASSERT_NE(controller, nullptr);
        Run(3);
        // Without this check the loop below would pass with no strike at all.
        ASSERT_FALSE(enemy->AppliedTypes.empty());
        for (const auto& types : enemy->AppliedTypes)
            EXPECT_EQ(types, (std::vector<PropertyType>{PropertyType::MeleeDamage, PropertyType::PhysicalDamage}));
        controller->Clear();
    }
}

TEST_F(CareerAttackTest, WarriorMovingToTheTargetJumpsOnlyBeyondThreeUnits) {
    struct Case {
        float Distance;
        bool Moves;
    };
    for (const Case c : {Case{2.9f, false}, Case{3.1f, true}}) {
        // The enemy of the previous round leaves the query, and the avatar goes back to the origin
        // in case it has jumped.
        Enemies.clear();
        View.Pos = {};
        AddEnemy(c.Distance, 0.0f);
        auto* warrior = MakeCareer<WarriorCareer>("Warrior");
        ASSERT_NE(warrior, nullptr);
        warrior->MoveToTargetPos = true;
        warrior->SetAttackRange(1.0f);  // reach 3.3: the target can be attacked
        Run(2);
        // A jump ends on the target's own position, so X becomes 3.1; at 2.9 the avatar stays at
        // 0.
        EXPECT_FLOAT_EQ(View.Pos.X, c.Moves ? c.Distance : 0.0f) << c.Distance;
        // Hit in both rounds: at 2.9 from where the avatar stands, at 3.1 after the jump.
        EXPECT_EQ(HitsOn(Enemies[0]), 1u) << c.Distance;
        Career->Clear();
    }
}

// The second slash grows by critical times the factor: 100 * (1 + 30 * 0.01) = 130. The tolerance
// is there because 0.01f is not exact in binary.
TEST_F(CareerAttackTest, TwoSwordSecondSlashCarriesTheCriticalFactor) {
    View.Unit->Base[P::Critical] = 30;
    FakeUnit* enemy = AddEnemy(1.0f, 0.0f);
    auto* twoSword = MakeCareer<TwoSwordCareer>("TwoSword");
    ASSERT_NE(twoSword, nullptr);
    twoSword->TwoDamageAdd = 0.01f;
    // Time for both slashes, but not for the next attack on frame 5.
    Run(3);
    ASSERT_EQ(HitsOn(enemy), 2u);
    EXPECT_DOUBLE_EQ(enemy->Applied[0], 100.0);
    EXPECT_NEAR(enemy->Applied[1], 130.0, 1e-3);
}

// The whirl has picked its target but not yet struck when Clear runs. The frame loop keeps calling
// Update on the cleared controller, so the zero also shows that pending hits are gone and no new
// ones follow.
TEST_F(CareerAttackTest, ClearingTheControllerEndsARunningWhirl) {
    FakeUnit* enemy = AddEnemy(1.0f, 0.0f);
    auto* warrior = MakeCareer<WarriorCareer>("Warrior");
    ASSERT_NE(warrior, nullptr);
    warrior->AssetName = "Anim_Warrior_Attack_1001";
    Run(1);
    Career->Clear();
    Run(4);
    EXPECT_EQ(HitsOn(enemy), 0u);
}

// The turn is the distance from the centre slot times the angle. With three projectiles the centre
// is slot 1, so slot 0 turns by -90 degrees to (0, -1) and slot 2 by +90 to (0, 1).
TEST_F(CareerAttackTest, FanTurnsProjectilesAboutTheCentreSlot) {
    RoleCareerBase* career = MakeCareer("Archer");
    career->SetBulletNumber(3);
    career->SetBulletAngle(90.0f);
    const Platform::Vector2 left = career->Fan({1.0f, 0.0f}, 0);
    const Platform::Vector2 straight = career->Fan({1.0f, 0.0f}, 1);
    const Platform::Vector2 right = career->Fan({1.0f, 0.0f}, 2);
    EXPECT_NEAR(left.Y, -1.0f, 1e-5f);
    EXPECT_NEAR(straight.X, 1.0f, 1e-5f);
    EXPECT_NEAR(right.Y, 1.0f, 1e-5f);
    // With two projectiles the centre is slot 0, so the fan opens to one side.
    career->SetBulletNumber(2);  // lopsided: 0 and +a
    EXPECT_NEAR(career->Fan({1.0f, 0.0f}, 0).X, 1.0f, 1e-5f);
    EXPECT_NEAR(career->Fan({1.0f, 0.0f}, 1).Y, 1.0f, 1e-5f);
}

// ---- ranged volleys: the projectiles shown ----

struct ShownBullet {
    // The fields are filled by position in ProbeBullet::OnShow, so both places have to keep the
    // same order.
    Platform::Vector2 Dir;
    IDamage* Target = nullptr;
    PropertyType DamageType = PropertyType::None;
    int SkillId = 0;
    double Damage = 0.0;
    float Duration = 0.0f;
    bool Follow = false;
    int Frame = 0;
    bool RangeRecord = false;  // the range-projectile record a melee row's controller reads
};

// A projectile logic that only notes what it was shown with.
class ProbeBullet : public Entity {
public:
    void OnShow(Platform::ShowRecord* userData) override {
        Entity::OnShow(userData);
        // An entity shown with another kind of record, or with none, is not noted.
        if (auto* data = dynamic_cast<BulletData*>(userData)) {
            Shown.push_back({data->Dir(), data->Target(), data->DamageType(), data->SkillId(),
                             data->Damage().ToDouble(), data->Duration(), data->IsFollow(), *Frame,
                             dynamic_cast<RangeBulletData*>(data) != nullptr});
        }
    }
    // Static because the entities are made by class name and the test holds no pointer to them. It
    // outlives a test, so SetUp empties it.
    static inline std::vector<ShownBullet> Shown;
    // Points at the fixture's frame counter and has to be set before the first projectile is
    // shown, since OnShow dereferences it.
    static inline int* Frame = nullptr;
};

class CareerVolleyTest : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        Platform::CodeModuleBuilder module("CareerVolleyTest");
        // The registered name has to match the Controller column of the bullet rows below.
        module.Add<ProbeBullet>("GameLogic.ProbeBullet").Derives<Entity>();
        ClassRegistry::Instance().Register(module.Build());
        using Testing::Row;
        auto bullet = [](int id) {
            return Row("DRBulletTable", {{"Id", id}, {"BulletEntity", 1}, {"Controller", "GameLogic.ProbeBullet"}});
        };
        Singleton<ConfigSystem>::Instance().Tables().SetDRBulletTable(
            MakeTable<DRBulletTable>({bullet(2000), bullet(2013), bullet(4000), bullet(5000)}));
        ProbeBullet::Shown.clear();
        ProbeBullet::Frame = &m_Frame;
        // Gives every projectile a frame number. The tests compare these numbers with one another,
        // so where the count starts does not matter.
        Platform::FrameLoop::Instance().AddUpdate([this] { ++m_Frame; });
        View.Unit->Base[P::CriticalDamage] = 0;
        // 1.0 / (10 / 100) = 10 s, or 40 frames, while the longest run here is 12.
        View.Unit->Base[P::AttackSpeed] = 10;  // one volley in 10 s: volleys do not overlap here
        StartBattle();
    }
    int m_Frame = 0;
};

// Of three enemies the first two are shot at, each with the full three projectiles, and the volley
// for the first is shown before that for the second. The aim is taken per target: (1, 0) for the
// first and (0, 1) for the second.
TEST_F(CareerVolleyTest, VolleyShootsEachOfTheFirstTargetsInQueryOrder) {
    FakeUnit* first = AddEnemy(1.0f, 0.0f);
    FakeUnit* second = AddEnemy(0.0f, 1.0f);
    AddEnemy(-1.0f, 0.0f);
    auto* archer = MakeCareer<RemoteCareer>("Archer");
    ASSERT_NE(archer, nullptr);
    archer->MaxAttackEnemy = 2;
    archer->SetBulletNumber(3);
    archer->BasicAttackSkillId = 2001;
    Run(12);
    ASSERT_GE(ProbeBullet::Shown.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const ShownBullet& b = ProbeBullet::Shown[i];
        EXPECT_EQ(b.Target, i < 3 ? first : second) << i;
        EXPECT_EQ(b.DamageType, PropertyType::RemoteDamage);
        EXPECT_EQ(b.SkillId, 2001);
        EXPECT_FLOAT_EQ(b.Duration, 2.0f);
        EXPECT_FALSE(b.Follow);
        // Within one target's three shots each comes on a later frame than the one before. Indexes
        // 0 and 3 begin a new target and have no earlier shot to compare with.
        if (i % 3 != 0) {
            EXPECT_GT(b.Frame, ProbeBullet::Shown[i - 1].Frame) << "straight shots come apart";
        }
    }
    EXPECT_NEAR(ProbeBullet::Shown[0].Dir.X, 1.0f, 1e-5f);
    EXPECT_NEAR(ProbeBullet::Shown[3].Dir.Y, 1.0f, 1e-5f);
    // Each archer projectile plays its sound.
    EXPECT_GE(std::count(View.Sounds.begin(), View.Sounds.end(), 1006), 6);
}

// Slot 2 lies one step past the centre slot 1, so its direction is turned by 1 * 10 degrees. The
// career has attack sound 0, so nothing is played.
TEST_F(CareerVolleyTest, MagicVolleyIsSilentAndFansOut) {
    AddEnemy(1.0f, 0.0f);
    auto* magic = MakeCareer<RemoteCareer>("Magic");
    ASSERT_NE(magic, nullptr);
    magic->SetBulletNumber(3);
    magic->SetBulletAngle(10.0f);
    Run(8);
    ASSERT_GE(ProbeBullet::Shown.size(), 3u);
    EXPECT_TRUE(View.Sounds.empty());
    const float spread = std::atan2(ProbeBullet::Shown[2].Dir.Y, ProbeBullet::Shown[2].Dir.X) * 180.0f / 3.14159265f;
    EXPECT_NEAR(spread, 10.0f, 1e-3f);
}

// One projectile of a volley, drawn at random, gets the bonus. With a single projectile the draw
// has one possible result: 100 * (1 + 0.5) = 150.
TEST_F(CareerVolleyTest, AssassinWithOneProjectileAlwaysMakesItTheLuckyOne) {
    AddEnemy(1.0f, 0.0f);
    auto* assassin = MakeCareer<AssassinCareer>("Assassin");
    ASSERT_NE(assassin, nullptr);
    assassin->RandomBulletDamageUp = 0.5f;
    Run(8);
    ASSERT_GE(ProbeBullet::Shown.size(), 1u);
    EXPECT_DOUBLE_EQ(ProbeBullet::Shown[0].Damage, 150.0);
    EXPECT_FLOAT_EQ(ProbeBullet::Shown[0].Duration, 1.0f);
}

// Both projectiles go to the first enemy of the query, although the second stands just as near.
// They carry the range record but count as melee damage.
TEST_F(CareerVolleyTest, SwordShieldStrikesTheFirstEnemyWithShortMeleeProjectiles) {
    FakeUnit* first = AddEnemy(1.0f, 0.0f);
    AddEnemy(0.0f, 1.0f);
    auto* career = MakeCareer<MeleeCareer>("SwordShield");
    ASSERT_NE(career, nullptr);
    career->SetBulletNumber(2);
    Run(8);
    // An exact count: the 8 frames hold a single attack of two projectiles, with none left over
    // for the second enemy.
    ASSERT_EQ(ProbeBullet::Shown.size(), 2u);
    for (const ShownBullet& b : ProbeBullet::Shown) {
        EXPECT_EQ(b.Target, first);
        EXPECT_EQ(b.DamageType, PropertyType::MeleeDamage);
        EXPECT_TRUE(b.RangeRecord);
        EXPECT_FLOAT_EQ(b.Duration, 0.15f);
        EXPECT_DOUBLE_EQ(b.Damage, 100.0);
    }
    // The wait is shorter than a frame of 250 ms, so it shows as a later frame number and not as a
    // measured time.
    EXPECT_GT(ProbeBullet::Shown[1].Frame, ProbeBullet::Shown[0].Frame);  // 100 ms apart
    EXPECT_EQ(View.Sounds, (std::vector<int>{1005}));  // once per attack
}

}  // namespace
}  // namespace GameLogic::CareerTest
