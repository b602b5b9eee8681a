// Account-wide prop counts are read every frame by some screens; what they return must follow
// every change of the stored record, whoever made it.
#include <gtest/gtest.h>

#include "src/data/GameData.h"
#include "tests/src/data/DataFixture.h"

namespace DataTest {
namespace {

using GameLogic::GameData;
using GameLogic::PropType;

class AccountPropsTest : public DataFixture {};

TEST_F(AccountPropsTest, CountsFollowEveryChangeOfTheStoredRecord) {
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 0);
    GameData::UpdatePropCount(PropType::Diamond, 5);
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 5);
    GameData::UpdatePropCount(PropType::Diamond, 3);
    GameData::UpdatePropCount(PropType::PetCrystal, 2);
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 8);
    EXPECT_EQ(GameData::GetPropCount(PropType::PetCrystal), 2);

    // A record stored by other code, a text that cannot be read, and the record removed.
    GameData other;
    other.PropData[PropType::Diamond] = 42;
    Store().SetObject(GameData::Key, other);
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 42);
    EXPECT_EQ(GameData::GetPropCount(PropType::PetCrystal), 0);
    Store().SetString(GameData::Key, "{\"PropData\":");
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 0);
    Store().SetObject(GameData::Key, other);
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 42);
    Store().RemoveSetting(GameData::Key);
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 0);
    GameData::UpdatePropCount(PropType::Diamond, 1);
    EXPECT_EQ(GameData::GetPropCount(PropType::Diamond), 1);
}

}  // namespace
}  // namespace DataTest
