// The game executable: parses the command line, starts the engine (a window, or the null backends
// headless) and, until the game's own screens take over, runs a small built-in demo scene.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/LineRenderer.h"
#include "platform/engine/scene/ParticleSystem.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/TextRenderer.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "platform/framework/UIFormManager.h"
#include "platform/framework/SoundManager.h"
#include "platform/ui/UIDriver.h"
#include "src/data/CustomSettingHelper.h"
#include "src/runtime/GameApp.h"
#include "src/ui/framework/UIExtension.h"

namespace GameMain {

using namespace Platform;

constexpr const char* HelpText =
    "emberhold: a 2D action role-playing game.\n"
    "  --help             show this text\n"
    "  --headless         no window, no sound: null backends and a fixed frame time of 1/60 s\n"
    "  --seed N           seed of the random source (the same seed gives the same headless run)\n"
    "  --frames N         stop after N frames (headless default: 600)\n"
    "  --screenshot FILE  after the last frame, render it offscreen and save it as a PNG\n"
    "  --assets DIR       the asset folder (default: the build's assets)\n"
    "  --data-dir DIR     the player's data folder\n"
    "  --script FILE      run a UI script, one command a line (click, hold, type, expect-text, screenshot, quit)\n";

struct Options {
    EngineOptions Engine;
    bool Help = false;
};

// Parses the command line; an error message (and nullopt) for anything it does not know.
std::optional<Options> ParseCommandLine(std::span<char* const> args, std::string& error) {
    Options o;
    auto value = [&](size_t& i, const char* name) -> const char* {
        if (i + 1 >= args.size()) {
            error = std::string(name) + " needs a value";
            return nullptr;
        }
        return args[++i];
    };
    auto number = [&](const char* text, const char* name, long long min, long long max) -> std::optional<long long> {
        char* end = nullptr;
        long long n = std::strtoll(text, &end, 10);
        if (!end || *end != '\0' || end == text || n < min || n > max) {
            error = std::string(name) + " needs a whole number, not '" + text + "'";
            return std::nullopt;
        }
        return n;
    };
    for (size_t i = 1; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (a == "--help" || a == "-h") {
            o.Help = true;
        } else if (a == "--headless") {
            o.Engine.Headless = true;
        } else if (a == "--seed") {
            const char* v = value(i, "--seed");
            if (!v) return std::nullopt;
            auto n = number(v, "--seed", 0, 4294967295LL);
            if (!n) return std::nullopt;
            o.Engine.Seed = static_cast<uint32_t>(*n);
        } else if (a == "--frames") {
            const char* v = value(i, "--frames");
            if (!v) return std::nullopt;
            auto n = number(v, "--frames", 0, 100000000LL);
            if (!n) return std::nullopt;
            o.Engine.Frames = static_cast<int>(*n);
        } else if (a == "--screenshot") {
            const char* v = value(i, "--screenshot");
            if (!v) return std::nullopt;
            o.Engine.ScreenshotFile = v;
        } else if (a == "--assets") {
            const char* v = value(i, "--assets");
            if (!v) return std::nullopt;
            o.Engine.AssetFolder = v;
        } else if (a == "--data-dir") {
            const char* v = value(i, "--data-dir");
            if (!v) return std::nullopt;
            Paths::SetDataFolder(v);
        } else {
            error = "unknown option '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}

// ---- the demo scene: a hero shooting arrows at wandering slimes in a walled arena ----

constexpr int32_t EnemyMask = Layers::LayerBit(Layers::Enemy);

class DemoSlime : public EntityLogic {
public:
    void OnInit(ShowRecord*) override {
        m_Body = Object().GetComponent<PhysicsBody>();
        m_Anim = Object().GetComponentInChildren<AnimationPlayer>();
        m_Renderer = Object().GetComponentInChildren<SpriteRenderer>();
        if (m_Renderer) m_BaseColor = m_Renderer->GetColor();
    }
    void OnShow(ShowRecord*) override {
        m_Turn = 0.0f;
        m_Flash = 0.0f;
        if (m_Renderer) m_Renderer->SetColor(m_BaseColor);
        if (m_Body) m_Body->SyncFromTransform();
        if (m_Anim) m_Anim->Play(Assets::LoadClip("Anim_Demo_Slime_Idle"));
    }
    void OnUpdate(float dt, float) override {
        m_Turn -= dt;
        if (m_Turn <= 0.0f && m_Body) {
            m_Turn = Random::Range(0.8f, 2.0f);
            float angle = Random::Range(0.0f, 6.2831853f);
            m_Body->SetVelocity({std::cos(angle) * 2.5f, std::sin(angle) * 2.5f});
        }
        if (m_Flash > 0.0f) {
            m_Flash -= dt;
            if (m_Flash <= 0.0f && m_Renderer) m_Renderer->SetColor(m_BaseColor);
        }
    }
    void Hit() {
        m_Flash = 0.15f;
        if (m_Renderer) m_Renderer->SetColor({1.0f, 0.45f, 0.4f, 1});
        ++Hits;
    }
    static inline int Hits = 0;

private:
    PhysicsBody* m_Body = nullptr;
    AnimationPlayer* m_Anim = nullptr;
    SpriteRenderer* m_Renderer = nullptr;
    Color m_BaseColor{1, 1, 1, 1};
    float m_Turn = 0.0f;
    float m_Flash = 0.0f;
};

struct ArrowData : ShowRecord {
    Vector3 Position;
    Vector3 Direction;
};

class DemoHitEffect : public EntityLogic {
public:
    void OnShow(ShowRecord* data) override {
        if (auto* a = dynamic_cast<ArrowData*>(data)) CachedTransform().SetPosition(a->Position);
        m_Left = 0.4f;
        if (auto* p = Object().GetComponent<ParticleSystem>()) {
            p->Clear();
            p->Emit(12);
        }
    }
    void OnUpdate(float dt, float) override {
        m_Left -= dt;
        if (m_Left <= 0.0f) EntityManager::Instance().HideEntity(Id());
    }

private:
    float m_Left = 0.0f;
};

class DemoArrow : public EntityLogic {
public:
    void OnInit(ShowRecord*) override { m_Trail = Object().GetComponent<TrailRenderer>(); }
    void OnShow(ShowRecord* data) override {
        auto* a = dynamic_cast<ArrowData*>(data);
        if (!a) {
            Log::Error("Entity data is invalid.");
            return;
        }
        CachedTransform().SetPosition(a->Position);
        CachedTransform().SetRight(a->Direction);
        m_Last = a->Position;
        m_Left = 1.2f;
        if (m_Trail) m_Trail->Clear();
    }
    void OnHide(bool, ShowRecord*) override {
        if (m_Trail) m_Trail->Clear();
    }
    void OnUpdate(float dt, float) override {
        Transform& t = CachedTransform();
        t.Translate(t.Right() * (14.0f * dt));
        Vector3 now = t.Position();
        RaycastHit2D hits[20];
        int n = PhysicsWorld::Instance().Linecast(m_Last.XY(), now.XY(), hits, EnemyMask);
        m_Last = now;
        for (int i = 0; i < n; ++i) {
            ColliderComponent* c = ColliderComponent::Of(hits[i].Collider);
            EntityLogic* target = c ? EntityManager::Instance().GetEntityOf(c->Owner()) : nullptr;
            if (auto* slime = dynamic_cast<DemoSlime*>(target)) {
                slime->Hit();
                ShowHitEffect(hits[i].Point);
                SoundManager::Instance().PlaySound("Demo_Hit", "Sound");
                EntityManager::Instance().HideEntity(Id());
                return;
            }
        }
        m_Left -= dt;
        if (m_Left <= 0.0f) EntityManager::Instance().HideEntity(Id());
    }

private:
    static void ShowHitEffect(Vector2 at) {
        static ArrowData place;  // plain record: read during the show only
        place.Position = Vector3(at);
        EntityManager::Instance().ShowEntity(EntityManager::Instance().GenerateSerialId(),
                                             EntityLogicType::Of<DemoHitEffect>("GameMain.DemoHitEffect"),
                                             "Demo_HitEffect", "VFX", &place);
    }
    TrailRenderer* m_Trail = nullptr;
    Vector3 m_Last;
    float m_Left = 0.0f;
};

class DemoHero : public EntityLogic {
public:
    void OnInit(ShowRecord*) override {
        m_Body = Object().GetComponent<PhysicsBody>();
        m_Anim = Object().GetComponentInChildren<AnimationPlayer>();
        m_Shoot = CachedTransform().Find("Body/ProjectileTransform");
    }
    void OnShow(ShowRecord*) override {
        if (m_Anim) m_Anim->Play(Assets::LoadClip("Anim_Demo_Hero_Idle"));
        m_Cooldown = 0.3f;
        m_Time = 0.0f;
    }
    void OnUpdate(float dt, float) override {
        m_Time += dt;
        // The joystick "Movement" (WASD, arrows) steers; at rest the hero circles the arena.
        Vector2 axes = Joystick::Get("Movement").Direction();
        Vector2 target = axes.SqrMagnitude() > 1e-5f ? axes.Normalized() * 5.0f
                                                     : Vector2{std::cos(m_Time * 0.8f), std::sin(m_Time * 1.6f)} * 3.0f;
        if (m_Body) {
            Vector2 v = m_Body->Velocity();
            float k = std::min(1.0f, dt * 20.0f);
            m_Body->SetVelocity(v + (target - v) * k);
        }
        Transform* body = CachedTransform().Find("Body");
        if (body && std::fabs(target.X) > 0.01f) {
            body->SetLocalRotation(target.X > 0 ? Quaternion::Identity() : Quaternion::Euler(0, 180, 0));
        }
        m_Cooldown -= dt;
        if (m_Cooldown <= 0.0f) {
            m_Cooldown = 0.35f;
            Fire();
        }
    }

private:
    void Fire() {
        EntityLogic* nearest = nullptr;
        float best = 1e9f;
        Vector3 from = m_Shoot ? m_Shoot->Position() : CachedTransform().Position();
        for (EntityLogic* e : EntityManager::Instance().GetEntities("Demo_Slime")) {
            float d = (e->CachedTransform().Position() - from).SqrMagnitude();
            if (d < best) {
                best = d;
                nearest = e;
            }
        }
        if (!nearest) return;
        Vector3 aim = nearest->CachedTransform().Position() + Vector3{0, 0.4f, 0} - from;
        m_Arrow.Position = from;
        m_Arrow.Direction = aim.Normalized();
        EntityManager::Instance().ShowEntity(EntityManager::Instance().GenerateSerialId(),
                                             EntityLogicType::Of<DemoArrow>("GameMain.DemoArrow"), "Demo_Arrow",
                                             "Bullet", &m_Arrow);
        if (m_Anim && m_Anim->GetLayer(1)) m_Anim->GetLayer(1)->Play(Assets::LoadClip("Anim_Demo_Hero_Attack"));
    }
    PhysicsBody* m_Body = nullptr;
    AnimationPlayer* m_Anim = nullptr;
    Transform* m_Shoot = nullptr;
    ArrowData m_Arrow;
    float m_Cooldown = 0.0f;
    float m_Time = 0.0f;
};

class DemoArena : public EntityLogic {};

struct Placed : ShowRecord {};

Task<> ShowSlimeLater(Vector3 at) {
    EntityLogic* slime = co_await EntityManager::Instance().ShowEntityAsync(
        EntityManager::Instance().GenerateSerialId(), EntityLogicType::Of<DemoSlime>("GameMain.DemoSlime"),
        "Demo_Slime", "Enemy", nullptr);
    if (!slime) co_return;
    slime->CachedTransform().SetPosition(at);
    if (auto* body = slime->Object().GetComponent<PhysicsBody>()) body->SyncFromTransform();
}

void StartDemo() {
    SoundManager::Instance().SetBackend(Engine::CreateAudioBackend());
    SoundManager::Instance().AddDefaultGroups();
    // No launcher runs before the game yet: open the saves and hand over to the game logic directly.
    SettingStore::Instance().Start(std::make_unique<GameLogic::CustomSettingHelper>());
    UIFormManager::Instance().Install();
    GameLogic::UIExtension::RegisterForms(UIFormManager::Instance());
    GameLogic::GameApp::EntranceInProcess();
    EntityManager& entities = EntityManager::Instance();
    entities.InstallFrameHook();

    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetKeepAcrossScenes(true);
    camera->AddComponent<Camera>()->OrthographicSize = 7.5f;

    entities.ShowEntity(entities.GenerateSerialId(), EntityLogicType::Of<DemoArena>("GameMain.DemoArena"),
                        "Demo_Arena", "Map", nullptr);
    entities.ShowEntity(entities.GenerateSerialId(), EntityLogicType::Of<DemoHero>("GameMain.DemoHero"), "Demo_Hero",
                        "Role", nullptr);
    for (int i = 0; i < 6; ++i) {
        Vector3 at{Random::Range(-9.0f, 9.0f), Random::Range(-5.0f, 5.0f), 0.0f};
        if (std::fabs(at.X) < 2.0f) at.X += at.X < 0 ? -3.0f : 3.0f;
        Forget(ShowSlimeLater(at), "Demo.ShowSlime");
    }
    FrameLoop::Instance().AddShutdown([] {
        Log::Info("Demo: {0} frames, {1} arrow hits.", Engine::FramesRun(), DemoSlime::Hits);
        EntityManager::Instance().Reset();  // hides every entity while the scene still holds them
    });
}

}  // namespace GameMain

int main(int argc, char** argv) {
    if (!Platform::UIScript::TakeCommandLine(argc, argv)) return 2;  // "--script FILE": the UI driver's script
    std::string error;
    auto options = GameMain::ParseCommandLine(std::span<char* const>(argv, static_cast<size_t>(argc)), error);
    if (!options) {
        std::fprintf(stderr, "emberhold: %s\n%s", error.c_str(), GameMain::HelpText);
        return 2;
    }
    if (options->Help) {
        std::fputs(GameMain::HelpText, stdout);
        return 0;
    }
    if (!options->Engine.AssetFolder.empty()) Platform::Paths::SetAssetRoot(options->Engine.AssetFolder);
    return Platform::UIScript::ExitCode(Platform::Engine::Run(options->Engine, GameMain::StartDemo));
}
