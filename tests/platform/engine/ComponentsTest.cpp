/*
 * Drives scene components and checks the state they end in: animation layers, trails, particles,
 * cameras, and renderers with their materials and sprites. Tests build their objects in code and,
 * where time matters, advance it with Scene::Update at a fixed step, so the expected values can be
 * worked out by hand. Scene and Screen are shared by the process, and the fixture puts both back
 * after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/engine/render/RenderList.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/LineRenderer.h"
#include "platform/engine/scene/ParticleSystem.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteRenderer.h"

namespace Platform {
namespace {

AnimationClipPtr Clip(const char* name, float length, bool loop, std::vector<AnimationClip::Event> events = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->Name = name;
    c->Length = length;
    c->Loop = loop;
    c->Events = std::move(events);
    return c;
}

class ComponentsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Scene::Instance().Clear();
        Screen::SetSize(1280, 720);
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Scene::Instance().Update(dt);
    }
};

TEST_F(ComponentsTest, AnimationLayersPlayAtTheirSpeedAndOneShotClipsStop) {
    GameObject* o = GameObject::Create("Avatar");
    auto* player = o->AddComponent<AnimationPlayer>(2);
    ASSERT_EQ(player->LayerCount(), 2);
    // Layers are numbered from 0, so with two layers index 2 is out of range and gives null.
    EXPECT_EQ(player->GetLayer(2), nullptr);
    AnimationLayer* lower = player->GetLayer(0);
    AnimationLayer* upper = player->GetLayer(1);
    lower->Play(Clip("Run", 0.5f, true));
    upper->Play(Clip("Attack", 0.6f, false), 2.0f);  // 0.3 s at double speed

    Frames(9, 0.025f);  // 0.225 s
    EXPECT_TRUE(upper->IsPlaying());
    // Nine frames give 0.225 s, or 0.45 s of clip time at double speed, and 0.45 / 0.6 = 0.75.
    EXPECT_NEAR(upper->NormalizedTime(), 0.75f, 1e-4f);
    Frames(4, 0.025f);  // 0.325 s
    EXPECT_FALSE(upper->IsPlaying());
    // 0.325 s would be 0.65 s of clip time; a one-shot clip stops at its length, 0.6.
    EXPECT_FLOAT_EQ(upper->Time(), 0.6f);
    EXPECT_TRUE(lower->IsPlaying());
    EXPECT_NEAR(lower->Time(), 0.325f - 0.0f, 1e-4f);
    Frames(8, 0.025f);  // 0.525 s: the loop wrapped
    EXPECT_NEAR(lower->Time(), 0.025f, 1e-4f);
    // Time wraps at 0.5 but NormalizedTime keeps counting passes: 0.525 / 0.5 = 1.05.
    EXPECT_NEAR(lower->NormalizedTime(), 1.05f, 1e-4f);
    lower->Play(AnimationClipPtr());
    EXPECT_FALSE(lower->IsPlaying());
}

TEST_F(ComponentsTest, AnimationEventsFireOnceEachPassEvenAcrossLoops) {
    GameObject* o = GameObject::Create("Effect");
    auto* player = o->AddComponent<AnimationPlayer>();
    std::vector<std::string> fired;
    player->OnEvent = [&](int layer, const std::string& name) { fired.push_back(std::to_string(layer) + name); };
    player->Play(Clip("Loop", 1.0f, true, {{0.5f, "Hit"}}));
    Frames(26, 0.1f);  // 2.6 s: hits at 0.5, 1.5, 2.5
    EXPECT_EQ(fired, (std::vector<std::string>{"0Hit", "0Hit", "0Hit"}));
    fired.clear();
    // Event times are fractions of the clip, not seconds: 1.0 is the end of this 0.4 s clip, and
    // it still fires though the clip stops there.
    player->Play(Clip("Once", 0.4f, false, {{1.0f, "End"}}));
    Frames(10, 0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"0End"}));
}

TEST_F(ComponentsTest, OneShotClipSpriteGivesWayToTheOtherLayersClip) {
    GameObject* o = GameObject::Create("Hero");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* player = o->AddComponent<AnimationPlayer>(2);
    auto idle = std::make_shared<AnimationClip>(*Clip("Idle", 1.0f, true));
    idle->Sprite = "HeroIdle";
    auto attack = std::make_shared<AnimationClip>(*Clip("Attack", 0.2f, false));
    attack->Sprite = "HeroAttack";
    player->GetLayer(0)->Play(idle);
    // Play sets the sprite at once, with no frame in between.
    EXPECT_EQ(sprite->SpriteName(), "HeroIdle");
    player->GetLayer(1)->Play(attack);
    EXPECT_EQ(sprite->SpriteName(), "HeroAttack");
    // After 0.3 s the 0.2 s attack is over while the idle loop still plays, so the renderer falls
    // back to the idle sprite.
    Frames(3, 0.1f);
    EXPECT_EQ(sprite->SpriteName(), "HeroIdle");
}

TEST_F(ComponentsTest, TrailKeepsTheLastSecondsOfThePathAndClears) {
    GameObject* o = GameObject::Create("Drop");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->Time = 0.2f;
    // Each pass moves first and updates second, so the last point recorded is x = 9 and, with five
    // left, the oldest is x = 5.
    for (int i = 0; i < 10; ++i) {
        o->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        Scene::Instance().Update(0.05f);
    }
    // Points younger than 0.2 s: ages 0, 0.05, 0.1, 0.15, 0.2.
    EXPECT_EQ(trail->PointCount(), 5u);
    RenderList list;
    trail->AppendRecords(list);
    ASSERT_EQ(list.Records().size(), 1u);
    EXPECT_EQ(list.Records()[0].Points.front(), (Vector2{9, 0}));  // newest first
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
    trail->SetEnabled(false);
    Scene::Instance().Update(0.05f);
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(ComponentsTest, ParticlesEmitLiveAndDie) {
    GameObject* o = GameObject::Create("Sparks");
    auto* p = o->AddComponent<ParticleSystem>();
    p->StartLifetime = 0.3f;
    // Emit works without Play; after four frames, 0.4 s, the five particles are past their 0.3 s
    // life.
    p->Emit(5);
    EXPECT_EQ(p->ParticleCount(), 5u);
    Frames(4, 0.1f);
    EXPECT_EQ(p->ParticleCount(), 0u);
    p->EmissionRate = 10.0f;
    p->Play();
    Frames(5, 0.1f);  // one per 0.1 s, each living 0.3 s
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 3u);
    p->Stop(true);
    EXPECT_EQ(p->ParticleCount(), 0u);
}

TEST_F(ComponentsTest, CameraMapsWorldToScreenAndBack) {
    Screen::SetSize(800, 600);
    GameObject* o = GameObject::Create("Camera");
    o->GetTransform().SetPosition({10, 5, -10});
    auto* camera = o->AddComponent<Camera>();
    // OrthographicSize is half the view height: 600 / (2 * 3) = 100.
    camera->OrthographicSize = 3.0f;  // 100 pixels per unit
    EXPECT_EQ(Camera::Main(), camera);
    // The point is 1 right of and 1 below the camera, which maps to the centre (400, 300): 400 +
    // 100 and 300 - 100.
    Vector3 s = camera->WorldToScreenPoint({11, 4, 0});
    EXPECT_FLOAT_EQ(s.X, 500.0f);
    EXPECT_FLOAT_EQ(s.Y, 200.0f);  // bottom-left origin
    Vector3 w = camera->ScreenToWorldPoint({500, 200, 10});
    EXPECT_FLOAT_EQ(w.X, 11.0f);
    EXPECT_FLOAT_EQ(w.Y, 4.0f);
    o->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(ComponentsTest, TheMainCameraIsTheDeepestActiveOne) {
    auto* fallback = GameObject::Create("Fallback")->AddComponent<Camera>();
    fallback->Depth = -1;
    EXPECT_EQ(Camera::Main(), fallback);
    GameObject* carrier = GameObject::Create("Carrier");
    auto* own = carrier->AddComponent<Camera>();  // made later, but deeper
    EXPECT_EQ(Camera::Main(), own);
    auto* twin = GameObject::Create("Twin")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), own) << "among equals the first made";
    // Two ways out of the choice: an inactive object here, a disabled component below.
    carrier->SetActive(false);
    EXPECT_EQ(Camera::Main(), twin);
    twin->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), fallback);
}

TEST_F(ComponentsTest, OwnMaterialIsACopyTheSharedOneStaysUntouched) {
    auto shared = std::make_shared<Material>("Outline");
    shared->SetFloat("_OutlineSize", 1.0f);
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<SpriteRenderer>();
    auto* rb = b->AddComponent<SpriteRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    // GetMaterial gives this renderer a copy of its own, and SharedMaterial on ra then returns
    // that copy; rb still points at the first material, so a later change to shared shows through
    // it.
    ra->GetMaterial().SetFloat("_OutlineSize", 5.0f);
    EXPECT_FLOAT_EQ(ra->SharedMaterial()->GetFloat("_OutlineSize"), 5.0f);
    EXPECT_FLOAT_EQ(rb->SharedMaterial()->GetFloat("_OutlineSize"), 1.0f);
    shared->SetMainTextureOffset({0, 0.33f});
    EXPECT_FLOAT_EQ(rb->SharedMaterial()->MainTextureOffset().Y, 0.33f);
}

TEST_F(ComponentsTest, AnUncataloguedSpriteKeepsThePlaceholderShapeInItsOwnColour) {
    GameObject* o = GameObject::Create("HairRenderer");
    auto* r = o->AddComponent<SpriteRenderer>();
    auto placeholder = std::make_shared<Sprite>();
    placeholder->Shape = RenderShape::Capsule;
    placeholder->Size = {0.8f, 0.4f};
    r->SetSprite(placeholder);
    // With no catalog entry for the name, the name and tint change while shape and size come from
    // the sprite already set, so the order of the two calls matters. An empty name clears the
    // sprite.
    r->SetSpriteByName("Hair_Style7");
    ASSERT_NE(r->GetSprite(), nullptr);
    EXPECT_EQ(r->SpriteName(), "Hair_Style7");
    EXPECT_EQ(r->GetSprite()->Shape, RenderShape::Capsule);
    EXPECT_EQ(r->GetSprite()->Size, (Vector2{0.8f, 0.4f}));
    EXPECT_EQ(r->GetSprite()->Tint, Sprite::ColorFromName("Hair_Style7"));
    r->SetSpriteByName("");
    EXPECT_EQ(r->GetSprite(), nullptr);
}

}  // namespace
}  // namespace Platform
