#include "src/runtime/GameApp.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIRoot.h"
#include "src/data/CustomSettingHelper.h"
#include "src/ui/framework/BackKey.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

bool GameApp::StartInProcess() {
    Platform::SoundManager::Instance().SetBackend(Platform::Engine::CreateAudioBackend());
    Platform::SoundManager::Instance().AddDefaultGroups();
    // No launcher runs before the game: open the saves and hand over to the game logic directly.
    Platform::SettingStore::Instance().Start(std::make_unique<CustomSettingHelper>());
    Platform::UIFormManager::Instance().Install();
    UIExtension::RegisterForms(Platform::UIFormManager::Instance());
    BackKey::Install();
    // The layouts are made for 1280x720; other windows scale them, keeping their aspect.
    Platform::UIRoot::Instance().SetReferenceSize({1280.0f, 720.0f});
    Platform::EntityManager::Instance().InstallFrameHook();
    Platform::GameObject* camera = Platform::GameObject::Create("Main Camera");
    camera->SetKeepAcrossScenes(true);
    camera->AddComponent<Platform::Camera>()->OrthographicSize = 7.5f;
    return EntranceInProcess();
}

}  // namespace GameLogic
