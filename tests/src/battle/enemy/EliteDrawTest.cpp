// The elite-skill draw: rows that are missing or carry no weight never come out, whatever the
// random source yields, and a draw of more skills than weighted rows stops at those rows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "src/battle/enemy/EnemyData.h"
#include "src/config/ConfigRows.h"

namespace EnemyTest {
namespace {

GameLogic::DREnemySkill SkillRow(int id, int weight) {
    GameLogic::DREnemySkill row;
    row.Id = id;
    row.Weight = weight;
    return row;
}

TEST(EliteDrawTest, MissingAndUnweightedRowsAreNeverDrawn) {
    const GameLogic::DREnemySkill none = SkillRow(1, 0), negative = SkillRow(2, -5), light = SkillRow(3, 1),
                                  heavy = SkillRow(4, 9), last = SkillRow(5, 0);
    const std::vector<const GameLogic::DREnemySkill*> rows = {&none, nullptr, &negative, &light, &heavy, &last};
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Platform::Random::InitState(seed);
        std::vector<const GameLogic::DREnemySkill*> picked = GameLogic::EnemyData::PickEliteSkills(rows, 3);
        ASSERT_EQ(picked.size(), 2u) << seed;  // only the two weighted rows exist to be drawn
        for (const GameLogic::DREnemySkill* row : picked) {
            ASSERT_NE(row, nullptr) << seed;
            EXPECT_GT(row->Weight, 0) << seed << " drew row " << row->Id;
        }
        EXPECT_NE(picked[0], picked[1]) << seed;
    }
    EXPECT_TRUE(GameLogic::EnemyData::PickEliteSkills({&none, nullptr, &last}, 3).empty());
}

}  // namespace
}  // namespace EnemyTest
