#include "src/runtime/GameApp.h"

#include <exception>
#include <memory>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/UIFormManager.h"
#include "platform/sdk/PlaceholderRewardVideo.h"
#include "src/config/ConfigSystem.h"
#include "platform/ui/UIRoot.h"
#include "src/data/CustomSettingHelper.h"
#include "src/ui/framework/BackKey.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

bool GameApp::StartInProcess() {
    if (!PrepareHost()) return false;
    // The launcher's store start-up installs the ad network; without the launcher it is done here.
    Platform::InstallRewardVideoNetworkFromSettings();
    return EntranceInProcess();
}

bool GameApp::PrepareHost() {
    // A table the game needs that is damaged or empty fails the start, naming the table.
    try {
        ConfigSystem::Instance().CheckRequiredTables();
    } catch (const std::exception& e) {
        Platform::Log::Error("The game cannot start: {0}", e.what());
        return false;
    }
    Platform::SoundManager::Instance().SetBackend(Platform::Engine::CreateAudioBackend());
    Platform::SoundManager::Instance().AddDefaultGroups();
    Platform::SettingStore::Instance().Start(std::make_unique<CustomSettingHelper>());
    Platform::UIFormManager::Instance().Install();
    UIExtension::RegisterForms(Platform::UIFormManager::Instance());
    BackKey::Install();
    // The layouts are made for 1280x720; other windows scale them, keeping their aspect.
    Platform::UIRoot::Instance().SetReferenceSize({1280.0f, 720.0f});
    Platform::EntityManager::Instance().InstallFrameHook();
    // Only for screens without an avatar (loading, role select): the avatar's own camera, which
    // moves with it, draws the world whenever it is shown.
    Platform::GameObject* camera = Platform::GameObject::Create("Main Camera");
    camera->SetKeepAcrossScenes(true);
    auto* fallback = camera->AddComponent<Platform::Camera>();
    fallback->OrthographicSize = 7.5f;
    fallback->Depth = -1;
    return true;
}

}  // namespace GameLogic
