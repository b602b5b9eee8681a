#include "src/runtime/HostServices.h"

#include <cstdlib>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIRoot.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/ScreenLeaveListener.h"
#include "src/data/CustomSettingHelper.h"
#include "src/runtime/setting/SettingFile.h"

namespace GameLogic {

void StartHostServices() {
    Platform::SoundManager::Instance().SetBackend(Platform::Engine::CreateAudioBackend());
    Platform::SoundManager::Instance().AddDefaultGroups();
    // Saves of one file within a second of its last write are written once at the end of that
    // second, and all waiting ones when a screen is left, a battle ends, at a package switch and at
    // quit: long play does not wait on the disk, and a crash loses at most the last second.
    // EMBERHOLD_SAVE_COALESCE_SECONDS changes the second for measurements (0 writes every save).
    const char* coalesce = std::getenv("EMBERHOLD_SAVE_COALESCE_SECONDS");
    SettingFile::Options().CoalesceSeconds = coalesce && *coalesce ? std::strtod(coalesce, nullptr) : 1.0;
    // The writes themselves run on a thread of their own: play does not wait for the disk's fsyncs.
    SettingFile::Options().Background = true;
    Platform::FrameLoop& loop = Platform::FrameLoop::Instance();
    loop.AddUpdate([] { SettingFile::FlushDue(); });
    loop.AddShutdown([] { SettingFile::FlushAll(); });
    Platform::SetScreenLeaveListener([] { SettingFile::HandOverAll(); });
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
