// The shipped summoner passives against what their handles need: the falling bonus has a fall time
// and a step time above 0 and a floor within its full value, the cooldown factor keeps cooldowns
// above 0, the release counter has a number to count to, and none of them casts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "src/config/ConfigSystem.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;

TEST(SummonPassiveContentTest, ThePassiveRowsHoldWhatTheirHandlesDivideAndCountBy) {
    Tables tables([](const std::string& file) {
        const fs::path folder = fs::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables";
        auto bytes = ConfigSystem::ReadFile(folder.string(), file);
        if (!bytes || bytes->empty()) throw ConfigError(ConfigErrorKind::MissingFile, file, "LoadByteBuf failed: " + file);
        return ConfigReader(std::move(*bytes), file);
    });
    const auto& skills = tables.DRSkillTable();
    for (int id : {6020, 6047, 6048, 6073, 6077, 6079, 6088, 6090, 6091, 6104, 6110, 6111}) {
        const DRSkill* row = skills.GetOrDefault(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->SkillHandle, "GameLogic.SummonSkillHandle_" + std::to_string(id));
        EXPECT_EQ(row->SkillType, 1) << id << " never casts";
        EXPECT_FALSE(row->SkillValues.empty()) << id;
    }
    const DRSkill* falling = skills.GetOrDefault(6110);
    ASSERT_NE(falling, nullptr);
    EXPECT_GT(falling->Duration, 0.0f);
    EXPECT_GT(falling->Cd, 0.0f);
    EXPECT_GT(falling->BaseRadio, 0.0f);
    EXPECT_LE(falling->BaseRadio, 100.0f);
    EXPECT_NE(falling->BuffProperty, PropertyType::None);
    const DRSkill* cooldowns = skills.GetOrDefault(6079);
    ASSERT_NE(cooldowns, nullptr);
    EXPECT_GT(cooldowns->BaseRadio, -100.0f) << "a cooldown of 0 or less";
    const DRSkill* releases = skills.GetOrDefault(6073);
    ASSERT_NE(releases, nullptr);
    EXPECT_GT(releases->SkillNumber, 0);
    const DRSkill* rows = skills.GetOrDefault(6077);
    ASSERT_NE(rows, nullptr);
    EXPECT_GE(rows->SkillNumber, 2) << "one row would always hold the buff";
    for (int id : {6020, 6077, 6090, 6110}) EXPECT_NE(skills.GetOrDefault(id)->BuffProperty, PropertyType::None) << id;
}

}  // namespace
}  // namespace GameLogic
