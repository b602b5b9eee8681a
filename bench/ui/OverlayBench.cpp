// One frame of the battle overlay at its busiest: 100 enemies hit this frame (the 51 bars the cap
// allows, each re-projected) and 100 damage texts in flight, topped up as they finish; the frame
// runs the overlay's update, the tweens and the UI's draw records.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/render/RenderList.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIRoot.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/PlayerEntity.h"
#include "src/config/ConfigSystem.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/overlay/UINormalForm.h"

namespace {

using namespace GameLogic;

// Each override calls Entity's version directly and so passes over EnemyEntity's: the enemies are
// plain targets for bars and texts, with no behaviour of their own in the figure.
class BenchEnemy : public EnemyEntity {
public:
    void OnInit(Platform::ShowRecord* userData) override { Entity::OnInit(userData); }
    void OnShow(Platform::ShowRecord* userData) override {
        Entity::OnShow(userData);
        // Set by hand because EnemyEntity's OnShow does not run here.
        m_IsDead = false;
    }
    void OnUpdate(float, float) override {}
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override { Entity::OnHide(isShutdown, userData); }
};

void BM_OverlayFrame100Texts100Bars(benchmark::State& state) {
    constexpr float Dt = 1.0f / 60.0f;
    Platform::Screen::SetSize(1280, 720);
    Platform::RenderSettings::SetFontPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    Platform::Assets::SetRoot(std::string(EMBERHOLD_BINARY_DIR) + "/assets");
    ConfigSystem::Instance().Load();
    Platform::FrameLoop::Instance().Reset();
    Platform::UIRoot::Instance().Reset();
    auto& ui = Platform::UIFormManager::Instance();
    ui.Reset();
    ui.Install();
    UIExtension::RegisterForms(ui);
    UIExtension::OpenUIForm(ui, UIFormId::UINormalForm);
    // One frame runs between the request to open the form and the lookup below.
    Platform::FrameLoop::Instance().RunFrames(1, Dt);
    UGuiForm* opened = nullptr;
    // Null both when the form is not open and when it is of another type; the check further down
    // covers the two cases.
    auto* form = UIExtension::TryGetUIForm(ui, UIFormId::UINormalForm, opened) ? dynamic_cast<UINormalForm*>(opened)
                                                                                 : nullptr;
    Platform::GameObject* camera = Platform::GameObject::Create("MainCamera");
    PlayerEntity::MainCame = camera->AddComponent<Platform::Camera>();
    if (form == nullptr) {
        state.SkipWithError("the overlay did not open");
        return;
    }

    auto& entities = Platform::EntityManager::Instance();
    // Owns the data whose raw pointers go to ShowEntity. It is local to the function, so it is
    // still alive when the entities are reset at the end.
    std::vector<std::unique_ptr<EntityData>> records;
    std::vector<BenchEnemy*> enemies;
    for (int i = 0; i < 100; ++i) {
        // Ten columns one unit apart and ten rows 0.8 apart, the row taken by integer division:
        // enemy 37 stands at x = 7 - 5 = 2, y = 3 * 0.8 - 4 = -1.6.
        records.push_back(std::make_unique<EntityData>(
            Platform::Vector3{static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) * 0.8f - 4.0f, 0.0f},
            Platform::Quaternion::Identity()));
        enemies.push_back(dynamic_cast<BenchEnemy*>(
            entities.ShowEntity(entities.GenerateSerialId(), Platform::EntityLogicType::Of<BenchEnemy>("Bench.Enemy"),
                                "entities/Effect_BuffMarker", "Enemy", records.back().get())));
    }

    // Kept outside the timed loop so that the texts go on through the enemies from frame to frame:
    // hit 105 goes to enemy 5, reads "1105" and, as a multiple of 7, passes true as its last
    // argument.
    int hit = 0;
    for (auto _ : state) {
        for (BenchEnemy* enemy : enemies) form->ShowHPBar(enemy, 0.5f, false);
        // The first frame makes all 100 texts; later ones only replace those that have finished.
        // The loop ends only because each call adds to the active list.
        while (form->ActiveTipItems().size() < 100) {
            form->ShowTipTxt(enemies[static_cast<size_t>(hit % 100)], std::to_string(1000 + hit), hit % 7 == 0);
            ++hit;
        }
        form->OnUpdate(Dt, Dt);
        Platform::Tweens::Update(Dt, Dt);
        // A new list each frame, so records do not pile up over the iterations.
        Platform::RenderList list;
        Platform::UIRoot::Instance().AppendRecords(list);
        benchmark::DoNotOptimize(list.Records().size());
    }
    // Read before the teardown below, while the last frame's bars and texts are still there.
    state.counters["bars"] = static_cast<double>(form->ActiveHPBarItems().size());
    state.counters["texts"] = static_cast<double>(form->ActiveTipItems().size());

    ui.Reset();
    entities.Reset();
    Platform::Tweens::KillAll();
    // Cleared before the scene that holds the camera, so the static pointer never refers to a
    // destroyed component.
    PlayerEntity::MainCame = nullptr;
    Platform::Scene::Instance().Clear();
    Platform::UIRoot::Instance().Reset();
    Platform::FrameLoop::Instance().Reset();
}
BENCHMARK(BM_OverlayFrame100Texts100Bars)->Unit(benchmark::kMicrosecond);

}  // namespace
