// Peak points and rebirth, pets and the skill tree over small tables.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "src/data/HardLevelLock.h"
#include "src/data/RedDotUnit.h"
#include "src/ui/framework/RedDotUtilities.h"
#include "tests/src/data/ProgressionFixture.h"

namespace {

using GameLogic::GameMode;
using GameLogic::PeakDotData;
using GameLogic::PropertyType;
using GameLogic::PropType;
using GameLogic::RedDotUnit;
using ProgressionTest::SkillEvent;
using ProgressionTest::SkillEvents;
using P = PropertyType;

class PeakPetSkillTest : public ProgressionTest::ProgressionFixture {
protected:
    PeakDotData& Peak() { return *Role().PeakDotData; }
    GameLogic::PetData& Pets() { return *Role().PetData; }
    int PeakEvents = 0;
    // The base SetUp runs first. The handler captures this, so it must not outlive the fixture;
    // TearDown removes it with the same event id and the same Tagged(this, 3) key, and a changed
    // tag in one place would leave it subscribed.
    void SetUp() override {
        ProgressionFixture::SetUp();
        Platform::EventBus::Instance().Subscribe(GameLogic::Constant::GameEvent::RolePeakPointChangeEventId,
                                                 Platform::EventKey::Tagged(this, 3), [this] { ++PeakEvents; });
    }
    void TearDown() override {
        Platform::EventBus::Instance().Unsubscribe(GameLogic::Constant::GameEvent::RolePeakPointChangeEventId,
                                                   Platform::EventKey::Tagged(this, 3));
        ProgressionFixture::TearDown();
    }
};

TEST_F(PeakPetSkillTest, PeakPointsStayWithinTheirLimits) {
    // Free points are the peak level less all points spent: 120 - 40 - 70 = 10.
    Peak().PeakLevel = 120;
    Peak().AddPointData[P::CD] = 40;
    Peak().AddPointData[P::Critical] = 70;
    EXPECT_EQ(Peak().GetLeftPoints(), 10);
    // Going from 40 to 55 needs 15 points but only 10 are free, so the value is cut to 40 + 10 =
    // 50 rather than refused.
    Peak().SetDot(P::CD, 55);
    EXPECT_EQ(Peak().AddPointData[P::CD], 50);
    Peak().SetDot(P::Attack, 200);
    EXPECT_EQ(Peak().AddPointData[P::Attack], 0 + 0);  // nothing was left after CD took its 10
    // Lowering CD gives its 10 points back, and the same request for Attack that got nothing
    // before now gets 10.
    Peak().SetDot(P::CD, 40);
    Peak().SetDot(P::Attack, 200);
    EXPECT_EQ(Peak().AddPointData[P::Attack], 10);
    // The calls above have already sent events, so the counter starts again before single calls
    // are measured.
    PeakEvents = 0;
    Peak().SetDot(P::Attack, 10);
    EXPECT_EQ(PeakEvents, 0) << "the current value changes nothing and sends nothing";
    // A negative value is raised to 0. That still changes Attack from 10, hence exactly one event.
    Peak().SetDot(P::Attack, -5);
    EXPECT_EQ(Peak().AddPointData[P::Attack], 0);
    EXPECT_EQ(PeakEvents, 1);
    Peak().AddDot(P::Health, 3);
    Peak().RemoveDot(P::Health, 1);
    EXPECT_EQ(Peak().AddPointData[P::Health], 2);
    // A property outside the eight is refused.
    Platform::LogCapture log;
    Peak().SetDot(P::Dodge, 1);
    EXPECT_FALSE(Peak().AddPointData.contains(P::Dodge));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Dodge"));
}

TEST_F(PeakPetSkillTest, HardLevelLockTestsTheModeBeforeTheRow) {
    ProgressionTest::LockBattle battle;
    GameLogic::IGame::Instance = &battle;
    struct Case {
        GameMode Mode;
        int LevelId;
        bool Locked;
    };
    // Training runs with no row at all, so the mode must be tested before the row is read; the
    // other order would go through a null pointer. In Classical the row decides: level 2 locks and
    // level 1 does not.
    for (const Case& c : {Case{GameMode::Classical, 2, true}, Case{GameMode::Classical, 1, false},
                          Case{GameMode::Training, 0, false}, Case{GameMode::Boss, 2, true}}) {
        battle.ModeValue = c.Mode;
        battle.Row = c.LevelId ? Level(c.LevelId) : nullptr;
        EXPECT_EQ(GameLogic::HardLevelLock::IsLocked(), c.Locked) << static_cast<int>(c.Mode) << " " << c.LevelId;
    }
    battle.ModeValue = GameMode::Classical;
    battle.Row = Level(2);
    // While the lock holds, SetDot leaves the points alone and shows a tip. The second half
    // repeats the call in Training with a null row, where it must go through.
    Peak().SetDot(P::Attack, 1);
    EXPECT_EQ(Peak().AddPointData[P::Attack], 0);
    EXPECT_EQ(LastTip(), "高难度玩法禁止此操作");
    battle.ModeValue = GameMode::Training;
    battle.Row = nullptr;
    Peak().SetDot(P::Attack, 1);
    EXPECT_EQ(Peak().AddPointData[P::Attack], 1);
}

TEST_F(PeakPetSkillTest, RebirthPaysGrowingGoldAndStartsThePeakOver) {
    Peak().CurResetNumber = 2;
    Peak().PeakLevel = 300;
    Peak().AddPointData[P::Attack] = 20;
    Role().RoleEXP = 55.0f;
    // The price at two rebirths is 30,000,000, so this is one coin short. The refusal must leave
    // the rebirth count as it was.
    Give(PropType::Gold, 29'999'999);
    EXPECT_FALSE(Peak().ResetPeakLevel());
    EXPECT_EQ(LastTip(), "金币数量不足");
    EXPECT_EQ(Peak().CurResetNumber, 2);
    // Give sets the count rather than adding to it: the 29,999,999 from before is replaced, which
    // is why exactly 0 remains after paying.
    Give(PropType::Gold, 30'000'000);
    // The text is taken after the gold is given and before the rebirth, so that a file still
    // holding the old state would fail the comparison below.
    const std::string before = SavedText(Role());
    ASSERT_TRUE(Peak().ResetPeakLevel());
    EXPECT_EQ(Count(PropType::Gold), 0);
    EXPECT_EQ(Peak().CurResetNumber, 3);
    EXPECT_EQ(Peak().PeakLevel, 1);
    EXPECT_EQ(Peak().AddPointData[P::Attack], 0);
    EXPECT_EQ(Role().RoleEXP, 0.0f);
    EXPECT_FLOAT_EQ(PeakDotData::GetPropertyValue(P::Attack, 1), 8.0f);
    EXPECT_NE(FileText(), before);
    // At ten rebirths, or a record past them, nothing happens and nothing is shown.
    Give(PropType::Gold, 1'000'000'000);
    // Gold is plentiful here, so the refusal can't come from the price. The value 11 makes sure
    // the limit is tested as "ten or more" and not as "equal to ten".
    for (int n : {10, 11}) {
        Peak().CurResetNumber = n;
        // The tip about missing gold is still recorded from above and would fail the check for an
        // empty list.
        GameLogic::EquipTip::Clear();
        EXPECT_FALSE(Peak().ResetPeakLevel());
        EXPECT_TRUE(Tips().empty());
        EXPECT_EQ(Peak().CurResetNumber, n);
    }
}

TEST_F(PeakPetSkillTest, GetPetPaysShowsAndSaves) {
    EXPECT_TRUE(Pets().GetPet(1001, false));
    // Ownership is tested before the price, so asking again for an owned pet fails without a tip
    // about missing props.
    EXPECT_FALSE(Pets().GetPet(1001, true)) << "an owned pet";
    EXPECT_TRUE(Tips().empty());
    // Pet 1002 costs 300 crystals: 299 are refused with a tip, and 300 are spent to the last one.
    Give(PropType::PetCrystal, 299);
    EXPECT_FALSE(Pets().GetPet(1002, true));
    EXPECT_EQ(LastTip(), "道具不足");
    EXPECT_FALSE(Pets().HasPet(1002));
    Give(PropType::PetCrystal, 300);
    EXPECT_TRUE(Pets().GetPet(1002, true));
    EXPECT_EQ(Count(PropType::PetCrystal), 0);
    EXPECT_TRUE(Pets().GetPet(1005, true)) << "a price of 0 adds the pet without paying";
    Platform::LogCapture log;
    EXPECT_FALSE(Pets().GetPet(4242, true));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DRPetTable"));
}

TEST_F(PeakPetSkillTest, FollowingSwapsThePetSkillByEvents) {
    Pets().GetPet(1001, false);
    Pets().GetPet(1002, false);
    // The quality of a pet is the level of its skill in the events, so 8002 arrives with 3 while
    // 8001 arrives with 1.
    Pets().Pets.at(1002)->PetQuality = 3;
    SkillEvents events;
    EXPECT_TRUE(Pets().SetFollowPet(1001));
    // Switching pets withdraws the old skill before it adds the new one. The removal carries level
    // 0.
    EXPECT_TRUE(Pets().SetFollowPet(1002));
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'+', 8001, 1}, {'-', 8001, 0}, {'+', 8002, 3}}));
    // Choosing the pet that already follows makes it stop: the result is false, its skill is
    // withdrawn and EquipPetId goes to 0.
    EXPECT_FALSE(Pets().SetFollowPet(1002));
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'-', 8002, 0}}));
    EXPECT_EQ(Pets().EquipPetId, 0);
    // A pet not owned is refused and changes nothing.
    Pets().SetFollowPet(1001);
    events.Take();
    // The result is true here as well, so it does not tell whether the pet now follows; EquipPetId
    // does.
    EXPECT_TRUE(Pets().SetFollowPet(1005));
    EXPECT_EQ(Pets().EquipPetId, 1001);
    EXPECT_TRUE(events.Take().empty());
    // Pet 1001 follows at level 1 and quality 1, which gives 15000. Pet 1002 is owned with quality
    // 3 but adds nothing.
    EXPECT_EQ(Pets().GetPetPower(), 1 * 5000 + 1 * 10000);
}

TEST_F(PeakPetSkillTest, PetLevelAndQuality) {
    Pets().GetPet(1001, false);
    auto& pet = *Pets().Pets.at(1001);
    // Pet and role are both at level 1, and the gold would do, so only the level rule can refuse
    // the step.
    Role().Level = 1;
    Give(PropType::Gold, 1000);
    EXPECT_FALSE(pet.LevelUp());
    EXPECT_EQ(LastTip(), "宠物等级不能高于角色等级");
    Role().Level = 30;
    Give(PropType::Gold, 99);
    EXPECT_FALSE(pet.LevelUp());
    EXPECT_EQ(LastTip(), "<color=#F75826>金币</color> 不足");
    // The two steps from level 1 to 3 cost 300 together, which leaves no gold.
    Give(PropType::Gold, 300);
    EXPECT_TRUE(pet.LevelUp());
    EXPECT_TRUE(pet.LevelUp());
    EXPECT_EQ(pet.PetLevel, 3);
    EXPECT_EQ(Count(PropType::Gold), 0);
    // Level 3 is the last row: the next step is refused, naming the row.
    Give(PropType::Gold, 1000);
    Platform::LogCapture log;
    // The row is looked up before anything is paid, so a missing one costs no gold.
    EXPECT_FALSE(pet.LevelUp());
    EXPECT_EQ(pet.PetLevel, 3);
    EXPECT_EQ(Count(PropType::Gold), 1000);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DRPetUpgradeTable"));

    EXPECT_FALSE(pet.PetUpgrade());
    EXPECT_EQ(LastTip(), "<color=#F75826>宠物水晶</color> 不足");
    // The pet is set to follow before the event recorder exists, so the '+' for its skill is not
    // in the list. Because it follows, the upgrade then sends '=' with the new quality 2.
    Pets().SetFollowPet(1001);
    Give(PropType::PetCrystal, 10);
    SkillEvents events;
    EXPECT_TRUE(pet.PetUpgrade());
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'=', 8001, 2}}));
    // Quality 6 is the top: the upgrade is refused without a tip and without cost. The 9 crystals
    // left are 10 less the 1 paid for the first upgrade.
    pet.PetQuality = 6;
    GameLogic::EquipTip::Clear();
    EXPECT_FALSE(pet.PetUpgrade());
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(Count(PropType::PetCrystal), 9);
}

TEST_F(PeakPetSkillTest, PetListOrder) {
    const auto& table = GameLogic::ConfigSystem::Instance().Tables().DRPetTable();
    // These are copies of one row, so changing their id and quality leaves the table alone. The
    // digit in each name is the quality.
    GameLogic::DRPet notOwned4 = table.Get(1001), owned5 = table.Get(1001), following6 = table.Get(1001), owned2 = table.Get(1001);
    notOwned4.Id = 1, notOwned4.Quality = GameLogic::EquipQuality::Legend;
    owned5.Id = 2, owned5.Quality = GameLogic::EquipQuality::Inherit;
    following6.Id = 3, following6.Quality = GameLogic::EquipQuality::Mythic;
    owned2.Id = 4, owned2.Quality = GameLogic::EquipQuality::Rare;
    // The stored pets are identical defaults, so any order between owned pets must come from their
    // rows.
    for (int id : {2, 3, 4}) Pets().Pets.insert_or_assign(id, std::make_shared<GameLogic::PetData::PetItemData>());
    Pets().EquipPetId = 3;
    std::vector<const GameLogic::DRPet*> list = {&notOwned4, &owned5, &following6, &owned2};
    std::sort(list.begin(), list.end(), GameLogic::PetComparer(&Pets()));
    std::vector<int> ids;
    for (const auto* row : list) ids.push_back(row->Id);
    // The following pet leads despite the highest quality, then owned pets by rising quality (2
    // before 5). The pet not owned comes last although its 4 lies between them, so ownership
    // outweighs quality.
    EXPECT_EQ(ids, (std::vector<int>{3, 4, 2, 1}));
}

TEST_F(PeakPetSkillTest, SkillPointsAndStudyRefusals) {
    Role().Level = 10;
    Role().StudySkill(100);
    Role().StudySkill(100);
    Role().StudySkill(100);
    for (int i = 0; i < 4; ++i) Role().StudySkill(101);
    // Each role level gives one point and each skill level uses one: 10 - 3 - 4 = 3.
    EXPECT_EQ(Role().GetLeftSkillPoints(), 3);
    EXPECT_TRUE(Role().CanStudySkill(100));
    // Writing the level directly uses 5 + 3 = 8 of 10 points. Points remain, so the refusal can
    // only come from the full level.
    Role().SkillData.at(101)->SkillLevel = 5;
    EXPECT_FALSE(Role().CanStudySkill(101));
    EXPECT_EQ(LastTip(), "技能已经满级");
    // At level 8 the same 8 points leave none free, and skill 100, which is not full, is refused
    // for lack of points.
    Role().Level = 8;
    EXPECT_FALSE(Role().CanStudySkill(100));
    EXPECT_EQ(LastTip(), "技能点不足");
    EXPECT_EQ(GameLogic::RedDotUtilities::StudySkill(), 0);
    Role().Level = 20;
    // The red dot is a flag and not a count: 12 points are free here and it still gives 1.
    EXPECT_EQ(GameLogic::RedDotUtilities::StudySkill(), 1);
    Role().Level = 50;
    EXPECT_EQ(GameLogic::RedDotUtilities::StudySkill(), 0) << "peak levels give no skill points";
    Platform::LogCapture log;
    EXPECT_FALSE(Role().CanStudySkill(999));
    Role().StudySkill(999);
    EXPECT_FALSE(Role().SkillData.contains(999));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DRSkillTable"));
}

TEST_F(PeakPetSkillTest, TierTwoFollowsTheTierOneLevels) {
    Role().Level = 50;
    // Skill 200 needs five levels in tier one; these calls supply them before the recorder starts.
    for (int i = 0; i < 5; ++i) Role().StudySkill(100);
    SkillEvents events;
    Role().StudySkill(200);
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'+', 200, 1}}));
    // RemoveSkill takes back one level, 5 to 4, which drops tier one below the five that 200
    // needs. Skill 200 is switched off but stays learned, so 4 + 1 = 5 points remain in use.
    Role().RemoveSkill(100);
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'=', 100, 4}, {'-', 200, 1}}));
    EXPECT_FALSE(Role().SkillData.at(200)->IsEnable);
    EXPECT_EQ(Role().GetUseSkillPoints(), 5) << "a disabled skill still uses its points";
    // The requirement counts tier one as a whole: 4 levels of 100 and 1 of 101 make five again,
    // and 200 comes back without being studied anew.
    Role().StudySkill(101);
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'+', 101, 1}, {'+', 200, 1}}));
    EXPECT_TRUE(Role().SkillData.at(200)->IsEnable);
    EXPECT_EQ(GameLogic::RedDotMarks::Marked().back(), RedDotUnit::SKILL);
}

TEST_F(PeakPetSkillTest, RemovingTheLastLevelTakesItsRunes) {
    Role().Level = 50;
    for (int id : {100, 110, 111, 112}) Role().StudySkill(id);
    SkillEvents events;
    // Skill 100 has a single level, so it goes entirely and takes its direct runes 110 and 111
    // with it. Rune 112 hangs on another rune, so it stays and sends no event.
    Role().RemoveSkill(100);
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'-', 100, 0}, {'-', 110, 1}, {'-', 111, 1}}));
    EXPECT_FALSE(Role().SkillData.contains(100));
    EXPECT_FALSE(Role().SkillData.contains(110));
    EXPECT_FALSE(Role().SkillData.contains(111));
    EXPECT_TRUE(Role().SkillData.contains(112)) << "runes of runes stay learned";
    // Not learned: only the red dot.
    GameLogic::RedDotMarks::Clear();
    Role().RemoveSkill(100);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(GameLogic::RedDotMarks::Marked(), (std::vector<RedDotUnit>{RedDotUnit::SKILL}));
}

TEST_F(PeakPetSkillTest, SkillPagesKeepTheirSkills) {
    Role().Level = 50;
    for (int i = 0; i < 5; ++i) Role().StudySkill(100);
    Role().StudySkill(200);
    Role().RemoveSkill(100);  // 200 stays learned, disabled
    Role().SkillEnhanceData.insert_or_assign(100, 2);
    SkillEvents events;
    // Leaving a page withdraws only enabled skills. Skill 200 was already withdrawn when it was
    // disabled, so a second '-' for it would be wrong.
    Role().ChangeSkillPage(1);
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'-', 100, 4}}));
    EXPECT_TRUE(Role().SkillData.empty());
    Role().StudySkill(101);
    // This drops the '+' of 101, so that the next list holds only what the page change sends.
    events.Take();
    // The page comes back as it was left: 100 with its 4 levels and 200 still disabled, which is
    // why only 100 gets a '+'.
    Role().ChangeSkillPage(0);
    EXPECT_EQ(events.Take(), (std::vector<SkillEvent>{{'-', 101, 1}, {'+', 100, 4}}));
    EXPECT_EQ(Role().SkillData.at(100)->SkillLevel, 4);
    EXPECT_FALSE(Role().SkillData.at(200)->IsEnable);
    EXPECT_EQ(Role().SkillEnhanceData.at(100), 2);
    // The page already open and a negative index are both ignored, without events.
    Role().ChangeSkillPage(0);
    Role().ChangeSkillPage(-1);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(Role().SkillPageIndex, 0);
    // The pages reach the file.
    Role().ChangeSkillPage(1);
    EXPECT_NE(FileText().find("\"PageSkillData\""), std::string::npos);
}

TEST_F(PeakPetSkillTest, SimilarSkillAndEnhance) {
    Role().Level = 50;
    Role().StudySkill(100);
    // The call only reports the learned skill of the same tier. StudySkill does not enforce the
    // exclusion itself; other tests here learn 100 and 101 together.
    EXPECT_EQ(Role().StudiedSimilarSkill(101)->Id, 100) << "active skills of one tier exclude each other";
    EXPECT_EQ(Role().StudiedSimilarSkill(200), nullptr);
    Role().StudySkill(110);
    // The entry is erased directly because RemoveSkill would take rune 110 along. With 100 gone,
    // the search finds 110 itself, so a skill counts as similar to itself.
    Role().SkillData.erase(100);
    EXPECT_EQ(Role().StudiedSimilarSkill(110)->Id, 110);

    Role().SkillEnhanceData.insert_or_assign(100, 2);
    Give(PropType::SkillStone, 79);
    // The caller passes the price. With 79 of 80 stones nothing is raised; with 80 the level goes
    // from 2 to 3 and all stones are spent.
    EXPECT_FALSE(Role().SkillEnhance(100, 80));
    EXPECT_EQ(LastTip(), "道具数量不足");
    Give(PropType::SkillStone, 80);
    EXPECT_TRUE(Role().SkillEnhance(100, 80));
    EXPECT_EQ(Role().SkillEnhanceData.at(100), 3);
    EXPECT_EQ(Count(PropType::SkillStone), 0);
    // Level 10 is the last. The call must fail before paying, so the stones stay at 100000 and an
    // error is logged instead of a tip.
    Role().SkillEnhanceData.insert_or_assign(100, 10);
    Give(PropType::SkillStone, 100000);
    Platform::LogCapture log;
    EXPECT_FALSE(Role().SkillEnhance(100, 6000));
    EXPECT_EQ(Count(PropType::SkillStone), 100000);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "SkillEnhance"));
}

TEST_F(PeakPetSkillTest, PeakRedDotCountsTheFreePoints) {
    // No points are spent, so all are free: 9 leave the dot off and 10 light it.
    Peak().PeakLevel = 9;
    EXPECT_EQ(GameLogic::RedDotUtilities::PeakLevel(), 0);
    Peak().PeakLevel = 10;
    EXPECT_EQ(GameLogic::RedDotUtilities::PeakLevel(), 1);
}

}  // namespace
