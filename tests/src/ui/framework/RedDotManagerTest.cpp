/*
 * Checks the path from a changed piece of role data to the callbacks of the red-dot names. Units
 * are marked dirty, the frame loop recalculates them at intervals, and each affected name reports
 * the sum of its units to the recorder bound by BindAll. The first test looks at the registered
 * names and units directly; the others run on the fixture's role. The model lives for the whole
 * process, so a test that swaps a unit's calculator must put the old one back.
 */
#include "src/ui/framework/RedDotManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "src/data/RedDotUnit.h"
#include "src/runtime/GameApp.h"
#include "src/ui/framework/RedDotModel.h"
#include "tests/src/ui/framework/RedDotFixture.h"

using namespace GameLogic;
using Platform::LogCapture;
using Platform::LogLevel;
using RedDotTest::Report;

namespace {

class RedDotManagerTest : public RedDotTest::RedDotFixture {
protected:
    // Stores the pet among the owned ones and makes it the followed one. Both are needed, since a
    // followed id without an owned pet lights no upgrade. Top quality keeps the evolution unit
    // dark, leaving level as the only thing that matters.
    void FollowPet(int petId, int petLevel) {
        auto pet = std::make_shared<PetData::PetItemData>();
        pet->PetId = petId;
        pet->PetLevel = petLevel;
        pet->PetQuality = PetData::MaxPetQuality;  // nothing to evolve
        Role->PetData->Pets[petId] = pet;
        Role->PetData->EquipPetId = petId;
    }
};

TEST(RedDotModelTest, RegistersTheNamesAndUnitsInOrder) {
    RedDotModel& model = RedDotModel::Singleton();
    // This test has no fixture, and it may run first or after others in the same process, so it
    // fills the model only if that has not happened yet.
    if (!model.IsInitCompelte) model.Init();

    std::vector<std::string> names;
    for (const auto& entry : model.GetRedDotInfoMap()) names.push_back(entry.first);
    const std::vector<std::string> expectedNames = {
        "DAILYBONUS", "OFFLINE_BONUS", "PASS_BONUS", "MONTH_BONUS", "MAIN_UI", "MAIN_UI|SHOP", "MAIN_UI|PET",
        "MAIN_UI|CLOTH", "ROLE_UI_EQUIP", "ROLE_UI_SKILL", "ROLE_UI_EQUIP|PEAK_LEVEL", "MAIN_UI|PET|FOLLOW",
        "MAIN_UI|PET|UPGRADE", "MAIN_UI|PET|EVOLUTION", "MAIN_UI|CLOTH|ARMOR", "MAIN_UI|CLOTH|HEAD",
        "MAIN_UI|CLOTH|HAND", "MAIN_UI|CLOTH|SHOES", "MAIN_UI|CLOTH|BELT", "MAIN_UI|CLOTH|SHOULDER"};
    // Comparing vectors checks the order of registration as well as the content.
    EXPECT_EQ(names, expectedNames);
    EXPECT_EQ(model.GetRedDotInfoByName("MAIN_UI|CLOTH|SHOULDER")->RedDotDes, "肩甲");
    // The trie holds the same words, walked depth first.
    std::vector<std::string> words = model.RedDotTrie.GetWordList();
    EXPECT_EQ(words.size(), 20u);
    // The trie lists a word right before the words beneath it, which differs from the order of
    // registration, so only the set of words is compared.
    EXPECT_TRUE(std::is_permutation(words.begin(), words.end(), expectedNames.begin(), expectedNames.end()));

    std::vector<RedDotUnit> units;
    for (const auto& entry : model.GetRedDotUnitInfoMap()) {
        units.push_back(entry.first);
        EXPECT_EQ(entry.second->RedDotType, RedDotType::RED);
    }
    EXPECT_EQ(units, (std::vector<RedDotUnit>{
                         RedDotUnit::DAILYBONUS, RedDotUnit::PASSBONUS, RedDotUnit::MONTHBONUS, RedDotUnit::OFFLINEBONUS,
                         RedDotUnit::SHOP, RedDotUnit::SKILL, RedDotUnit::PEAK, RedDotUnit::EQUIP, RedDotUnit::PETFOLLOW,
                         RedDotUnit::PETUPGRADE, RedDotUnit::PETEVOLUTION, RedDotUnit::CLOTHHEAD, RedDotUnit::CLOTHARMOR,
                         RedDotUnit::CLOTHHAND, RedDotUnit::CLOTHBELT, RedDotUnit::CLOTHSHOES, RedDotUnit::CLOTHSHOULDER}));
    // A unit under a nested name also counts for the parent name, so PEAK is listed for both.
    EXPECT_EQ(*model.GetRedDotUnitNames(RedDotUnit::PEAK),
              (std::vector<std::string>{"ROLE_UI_EQUIP", "ROLE_UI_EQUIP|PEAK_LEVEL"}));
    EXPECT_EQ(model.GetRedDotUnitInfo(RedDotUnit::SHOP)->RedDotUnitDes, "有广告商品");

    // "MAIN_UI" is lit by the shop, the three pet and the six costume units.
    const std::vector<RedDotUnit>* mainUnits = model.GetRedDotUnitsByName("MAIN_UI");
    ASSERT_NE(mainUnits, nullptr);
    // 1 shop + 3 pet + 6 costume units = 10.
    EXPECT_EQ(mainUnits->size(), 10u);
    EXPECT_EQ(*model.GetRedDotUnitsByName("ROLE_UI_EQUIP"), (std::vector<RedDotUnit>{RedDotUnit::PEAK, RedDotUnit::EQUIP}));

    LogCapture capture;
    // From here on, calls are meant to be refused: each logs an error and leaves the registered
    // data as it was, which the size check at the end confirms for the units.
    model.Init();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "请勿重复初始化!"));
    EXPECT_FALSE(model.AddRedDotInfo("MAIN_UI", "x"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "重复添加红点名:MAIN_UI信息，添加失败!"));
    // A duplicate returns the entry that is already there instead of null, and the new
    // description, calculator and type are dropped: the type stays RED, not NUMBER.
    RedDotUnitInfo* existing = model.AddRedDotUnitInfo(RedDotUnit::PEAK, "x", nullptr, RedDotType::NUMBER);
    EXPECT_EQ(existing, model.GetRedDotUnitInfo(RedDotUnit::PEAK));
    EXPECT_EQ(existing->RedDotType, RedDotType::RED);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "已添加红点运算单元:PEAK的红点运算单元信息,请勿重复添加,添加失败!"));
    EXPECT_FALSE(existing->AddRedDotName("ROLE_UI_EQUIP"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "红点运算单元:PEAK重复添加影响红点名:ROLE_UI_EQUIP"));
    EXPECT_FALSE(existing->RemoveRedDotName("MAIN_UI"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "红点运算单元:PEAK未添加影响红点名:MAIN_UI,移除失败!"));
    // An unregistered unit yields a neutral value, NONE or a null function, along with the log
    // entry.
    EXPECT_EQ(model.GetRedDotUnitRedType(RedDotUnit::INVALIDE), RedDotType::NONE);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "获取红点运算单元:INVALIDE的红点类型失败!"));
    EXPECT_EQ(model.GetRedDotUnitFunc(RedDotUnit::INVALIDE), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "找不到红点运算单元:INVALIDE的信息!"));
    EXPECT_EQ(model.GetRedDotUnitInfoMap().size(), 17u);
}

TEST_F(RedDotManagerTest, DirtyUnitsAreRecalculatedOnTheTenthFrameOnlyAndReachTheirNames) {
    Role->DungeonLevel = 12;  // no pet followed: PETFOLLOW lights
    BindAll();
    Manager().MarkRedDotUnitDirty(RedDotUnit::PETFOLLOW);
    // One frame short of the check. Marking alone neither calculates nor reports: the stored
    // result is still 0 and the unit is still waiting in the dirty list.
    Frames(9);
    EXPECT_TRUE(Reports.empty());
    EXPECT_EQ(Manager().GetRedDotUnitResult(RedDotUnit::PETFOLLOW), 0);
    EXPECT_EQ(Manager().DirtyUnits(), (std::vector<RedDotUnit>{RedDotUnit::PETFOLLOW}));

    Frames(1);
    // One unit lights three names, its own and both parents, each with a count of 1. The other
    // bound names stay silent.
    EXPECT_EQ(Reports, (std::vector<Report>{{"MAIN_UI", 1, RedDotType::RED},
                                            {"MAIN_UI|PET", 1, RedDotType::RED},
                                            {"MAIN_UI|PET|FOLLOW", 1, RedDotType::RED}}));
    EXPECT_TRUE(Manager().DirtyUnits().empty());

    // The next check is ten frames later again.
    Reports.clear();
    Role->PetData->EquipPetId = 0;
    // Level 9 is below the pet units' opening level of 10, so the unit falls from 1 to 0 although
    // still no pet is followed.
    Role->DungeonLevel = 9;
    Manager().MarkRedDotUnitDirty(RedDotUnit::PETFOLLOW);
    Frames(9);
    EXPECT_TRUE(Reports.empty());
    Frames(1);
    // Going dark is reported too, with count 0 and type NONE, so that a bound view can hide its
    // marker.
    EXPECT_EQ(Reports, (std::vector<Report>{{"MAIN_UI", 0, RedDotType::NONE},
                                            {"MAIN_UI|PET", 0, RedDotType::NONE},
                                            {"MAIN_UI|PET|FOLLOW", 0, RedDotType::NONE}}));
}

TEST_F(RedDotManagerTest, AUnitMarkedOftenIsCalculatedOnceAndAnUnchangedResultReportsNothing) {
    RedDotUnitInfo* info = RedDotModel::Singleton().GetRedDotUnitInfo(RedDotUnit::OFFLINEBONUS);
    // Kept so that the shared model can be restored at the end of the test.
    RedDotUnitInfo::CalculateFunc original = info->RedDotUnitCalculateFunc;
    int calls = 0;
    // The wrapper refers to local variables and must not outlive this test. Use EXPECT rather than
    // ASSERT up to the restore, as a failing ASSERT returns early and would leave dangling
    // references in the model.
    info->RedDotUnitCalculateFunc = [&] {
        ++calls;
        return original();
    };
    BindAll();
    // One second above the limit of 180, so the unit gives 1.
    Role->OfflineTime = 181;
    for (int i = 0; i < 3; ++i) Manager().MarkRedDotUnitDirty(RedDotUnit::OFFLINEBONUS);
    Frames(10);
    // Three marks before the check collapse into one entry and one calculation.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Reports, (std::vector<Report>{{"OFFLINE_BONUS", 1, RedDotType::RED}}));

    Reports.clear();
    Manager().MarkRedDotUnitDirty(RedDotUnit::OFFLINEBONUS);
    Frames(10);
    // The unit was calculated again, but 1 equals the stored 1, so no name is reported.
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Reports.empty());
    // Nothing dirty: no calculation at the check.
    Frames(10);
    EXPECT_EQ(calls, 2);
    info->RedDotUnitCalculateFunc = original;
}

TEST_F(RedDotManagerTest, TwoPetUnitsInOneCheckReportEachNameOnceWithTheSum) {
    Role->DungeonLevel = 12;
    // Above the level 5 of the pet added later, which is what will light the upgrade unit.
    Role->Level = 20;
    BindAll();
    // The session start: every unit calculated, no callback.
    Manager().DoAllRedDotUnitCaculate();
    EXPECT_TRUE(Reports.empty());
    EXPECT_EQ(Manager().GetRedDotUnitResult(RedDotUnit::PETFOLLOW), 1);
    EXPECT_EQ(Manager().GetRedDotUnitResult(RedDotUnit::PETUPGRADE), 0);
    EXPECT_EQ(Manager().GetRedDotUnitResult(RedDotUnit::PETEVOLUTION), 0);
    EXPECT_TRUE(Manager().DirtyUnits().empty());

    // Following a pet below the role's level turns PETFOLLOW from 1 to 0 and PETUPGRADE from 0 to
    // 1.
    FollowPet(3, 5);
    Manager().MarkRedDotUnitDirty(RedDotUnit::PETFOLLOW);
    Manager().MarkRedDotUnitDirty(RedDotUnit::PETUPGRADE);
    Frames(10);
    // MAIN_UI and MAIN_UI|PET total 1 before and after (1 + 0, then 0 + 1) and are still reported:
    // a change in one of their units is enough, not a change of the sum. Both units touch these
    // names, yet each name appears once.
    EXPECT_EQ(Reports, (std::vector<Report>{{"MAIN_UI", 1, RedDotType::RED},
                                            {"MAIN_UI|PET", 1, RedDotType::RED},
                                            {"MAIN_UI|PET|FOLLOW", 0, RedDotType::NONE},
                                            {"MAIN_UI|PET|UPGRADE", 1, RedDotType::RED}}));
}

TEST_F(RedDotManagerTest, NamesReportTheSumOfTheirUnits) {
    BindAll();
    // Before the session start every unit reads 0.
    ASSERT_TRUE(Manager().TriggerRedDotNameUpdate("MAIN_UI|CLOTH"));
    // An explicit trigger reports the current value even though nothing changed.
    EXPECT_EQ(Reports, (std::vector<Report>{{"MAIN_UI|CLOTH", 0, RedDotType::NONE}}));

    Reports.clear();
    // Results are written directly, without the calculators, so even the shop unit can hold 1
    // here.
    for (RedDotUnit unit : *RedDotModel::Singleton().GetRedDotUnitsByName("MAIN_UI"))
        ASSERT_TRUE(Manager().SetRedDotUnitResult(unit, 1));
    ASSERT_TRUE(Manager().TriggerRedDotNameUpdate("MAIN_UI"));
    EXPECT_EQ(Reports, (std::vector<Report>{{"MAIN_UI", 10, RedDotType::RED}}));
    // Each name sums its own units: six for the costume branch, three for the pet branch.
    EXPECT_EQ(Manager().GetRedDotResult("MAIN_UI|CLOTH"), 6);
    EXPECT_EQ(Manager().GetRedDotResult("MAIN_UI|PET"), 3);

    // The shop unit never lights, so its name reports 0 after a session start.
    Manager().DoAllRedDotUnitCaculate();
    Reports.clear();
    ASSERT_TRUE(Manager().TriggerRedDotNameUpdate("MAIN_UI|SHOP"));
    EXPECT_EQ(Reports, (std::vector<Report>{{"MAIN_UI|SHOP", 0, RedDotType::NONE}}));

    // Marking a name marks each of its units once.
    Manager().MarkRedDotNameDirty("ROLE_UI_EQUIP");
    // PEAK also belongs to this name and is already dirty, so it is not listed twice.
    Manager().MarkRedDotNameDirty("ROLE_UI_EQUIP|PEAK_LEVEL");
    EXPECT_EQ(Manager().DirtyUnits(), (std::vector<RedDotUnit>{RedDotUnit::PEAK, RedDotUnit::EQUIP}));
}

TEST_F(RedDotManagerTest, UnknownNamesAreRefusedAndASecondBindingReplacesTheFirst) {
    LogCapture capture;
    bool called = false;
    // An unknown name is logged twice, once by the lookup and once by the binding that depended on
    // it.
    Manager().BindRedDotName("MAIN_UI|NOPE", [&](const std::string&, int, RedDotType) { called = true; });
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "找不到红点名:MAIN_UI|NOPE的红点信息!"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "找不到红点名:MAIN_UI|NOPE红点信息,绑定刷新失败!"));
    EXPECT_FALSE(Manager().TriggerRedDotNameUpdate("MAIN_UI|NOPE"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "触发红点名:MAIN_UI|NOPE刷新回调失败!"));
    Manager().UnbindRedDotName("MAIN_UI|NOPE");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "找不到红点名:MAIN_UI|NOPE红点信息,解绑定失败!"));
    // An unknown name reads as 0, the same as a known name with nothing lit, so the value alone
    // cannot tell the two apart.
    EXPECT_EQ(Manager().GetRedDotResult("MAIN_UI|NOPE"), 0);
    EXPECT_FALSE(called);

    std::vector<std::string> who;
    Manager().BindRedDotName("DAILYBONUS", [&](const std::string&, int, RedDotType) { who.push_back("first"); });
    // Emptied so that the message checked below can only come from the second binding.
    capture.Clear();
    // The second binding is logged as an error but still takes effect, so a name has one callback,
    // the latest.
    Manager().BindRedDotName("DAILYBONUS", [&](const std::string&, int, RedDotType) { who.push_back("second"); });
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "红点名:DAILYBONUS重复绑定刷新回调!"));
    EXPECT_TRUE(Manager().TriggerRedDotNameUpdate("DAILYBONUS"));
    EXPECT_EQ(who, (std::vector<std::string>{"second"}));
    Manager().UnbindRedDotName("DAILYBONUS");
    EXPECT_TRUE(Manager().TriggerRedDotNameUpdate("DAILYBONUS"));  // registered, just not reported
    EXPECT_EQ(who.size(), 1u);

    // A unit without a calculator stores 0.
    RedDotUnitInfo* info = RedDotModel::Singleton().GetRedDotUnitInfo(RedDotUnit::SHOP);
    RedDotUnitInfo::CalculateFunc original = info->RedDotUnitCalculateFunc;
    info->RedDotUnitCalculateFunc = nullptr;
    // Stores a value other than 0 first, so that the 0 read afterwards shows that the calculation
    // really overwrote it.
    Manager().SetRedDotUnitResult(RedDotUnit::SHOP, 2);
    EXPECT_TRUE(Manager().DoRedDotUnitCaculate(RedDotUnit::SHOP));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "红点运算单元:SHOP未绑定有效计算方法!"));
    EXPECT_EQ(Manager().GetRedDotUnitResult(RedDotUnit::SHOP), 0);
    // Other tests use the same unit, so its calculator has to come back.
    info->RedDotUnitCalculateFunc = original;
}

TEST_F(RedDotManagerTest, TheHostRegistersTheRedDotSystemFirst) {
    GameApp app;
    app.RegisterAllSystem();
    // ASSERT stops the test here, because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(app.LogicSystems().empty());
    EXPECT_EQ(app.LogicSystems().front(), &RedPointSystem::Instance());
}

TEST_F(RedDotManagerTest, DataRulesMarkUnitsThroughTheManager) {
    // No mark is made by the test: raising the peak level marks PEAK by itself, and the regular
    // check then clears it.
    Role->PeakDotData->PeakLevelAdd();
    EXPECT_EQ(Manager().DirtyUnits(), (std::vector<RedDotUnit>{RedDotUnit::PEAK}));
    Frames(10);
    EXPECT_TRUE(Manager().DirtyUnits().empty());
}

}  // namespace
