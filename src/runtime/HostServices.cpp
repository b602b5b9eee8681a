#include "src/runtime/HostServices.h"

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

namespace GameLogic {

void StartHostServices() {
    Platform::SoundManager::Instance().SetBackend(Platform::Engine::CreateAudioBackend());
    Platform::SoundManager::Instance().AddDefaultGroups();
    Platform::SettingStore::Instance().Start(std::make_unique<CustomSettingHelper>());
    Platform::UIFormManager::Instance().Install();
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
}

}  // namespace GameLogic
