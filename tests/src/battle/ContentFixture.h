#pragma once
// A test over the shipped content: the built assets and tables are the ones read, and the defaults
// come back afterwards; the enemy variant also registers the enemy classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Paths.h"
#include "platform/engine/Assets.h"
#include "platform/framework/CodeModule.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/ClassRegistry.h"

namespace BattleTest {

class ShippedContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Assets::SetRoot(std::filesystem::path(EMBERHOLD_BINARY_DIR) / "assets");
        GameLogic::ConfigSystem::SetFileSource([](const std::string& file) {
            return GameLogic::ConfigSystem::ReadFile((std::filesystem::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables").string(), file);
        });
        GameLogic::ConfigSystem::Instance().Load();
    }
    void TearDown() override {
        GameLogic::ConfigSystem::SetFileSource(nullptr);
        GameLogic::ConfigSystem::Instance().Load();
        Platform::Assets::Reset();
        Platform::Assets::SetRoot(Platform::Paths::AssetRoot());
    }
    GameLogic::Tables& Tables() { return GameLogic::ConfigSystem::Instance().Tables(); }
};

class ShippedEnemyContentTest : public ShippedContentTest {
protected:
    void SetUp() override {
        ShippedContentTest::SetUp();
        Platform::CodeModuleBuilder module("EnemyContentTest");
        GameLogic::RegisterEnemyClasses(module);
        GameLogic::ClassRegistry::Instance().Register(module.Build());
    }
};

}  // namespace BattleTest
