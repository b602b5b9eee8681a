#include "src/runtime/GameApp.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "platform/sdk/PlaceholderRewardVideo.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/HostServices.h"
#include "src/ui/framework/BackKey.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

namespace {

// A table the game needs that is damaged or empty fails the start, naming the table.
bool RequiredTablesPresent() {
    try {
        ConfigSystem::Instance().CheckRequiredTables();
    } catch (const std::exception& e) {
        Platform::Log::Error("The game cannot start: {0}", e.what());
        return false;
    }
    return true;
}

void InstallGameForms() {
    UIExtension::RegisterForms(Platform::UIFormManager::Instance());
    BackKey::Install();
}

}  // namespace

bool GameApp::StartInProcess() {
    if (!PrepareHost()) return false;
    // The launcher's store start-up installs the ad network; without the launcher it is done here.
    Platform::InstallRewardVideoNetworkFromSettings();
    return EntranceInProcess();
}

bool GameApp::PrepareHost() {
    // The tables first: a damaged one fails the start before anything is set up.
    if (!RequiredTablesPresent()) return false;
    StartHostServices();
    InstallGameForms();
    return true;
}

bool GameApp::PrepareGame() {
    if (!RequiredTablesPresent()) return false;
    InstallGameForms();
    return true;
}

}  // namespace GameLogic
