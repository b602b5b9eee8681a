#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/tasks/TaskScheduler.h"

namespace Platform {
namespace {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        RenderSettings::SetFontPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    }
    void TearDown() override {
        Engine::Reset();
        Scene::Instance().Clear();
        FrameLoop::Instance().Reset();
        TaskScheduler::Instance().Reset();
        Screen::SetSize(1280, 720);
    }
};

TEST_F(EngineTest, HeadlessRunStepsFixedFramesAndWritesTheScreenshotWithNoDisplay) {
    auto file = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "test-output" / "engine-headless.png";
    std::filesystem::remove(file);
    EngineOptions options;
    options.Headless = true;
    options.Frames = 30;
    options.Seed = 42;
    options.Width = 160;
    options.Height = 90;
    options.ScreenshotFile = file;
    GameObject* mover = nullptr;
    float firstDraw = -1.0f;
    float finalX = 0.0f;
    int code = Engine::Run(options, [&] {
        GameObject::Create("Camera")->AddComponent<Camera>()->BackgroundColor = {0, 0, 0, 1};
        mover = GameObject::Create("Mover");
        auto shape = std::make_shared<Sprite>();
        shape->Size = {2, 2};
        auto* r = mover->AddComponent<SpriteRenderer>();
        r->SetSprite(shape);
        r->SetColor({0, 1, 0, 1});
        firstDraw = Random::Value();
        // Moves 0.1 units a frame: 3 units right after 30 fixed frames.
        FrameLoop::Instance().AddUpdate([mover] { mover->GetTransform().Translate({0.1f, 0, 0}); });
        // The run clears the scene after its shutdown hooks.
        FrameLoop::Instance().AddShutdown([&] { finalX = mover->GetTransform().Position().X; });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Engine::IsHeadless());
    EXPECT_EQ(Engine::FramesRun(), 30);
    EXPECT_NEAR(finalX, 3.0f, 1e-4f);
    EXPECT_EQ(Scene::Instance().RootCount(), 0u);
    Image image = Screenshot::LoadPng(file);
    ASSERT_EQ(image.Width, 160);
    ASSERT_EQ(image.Height, 90);
    // 9 pixels per unit: the square spans x 3 +- 1 -> pixels 98..116.
    EXPECT_EQ(image.At(107, 45), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(image.At(80, 45), (Pixel{0, 0, 0, 255}));

    // The same seed gives the same random draws.
    Random::InitState(42);
    EXPECT_EQ(Random::Value(), firstDraw);
}

// SDL's image, font and mixer libraries are opened at first use: a headless run without a screenshot
// loads none of them, and the screenshot then brings in the image library alone. In a process of its
// own, so that earlier tests' screenshots have not loaded anything.
TEST_F(EngineTest, HeadlessRunLoadsSdlImageFontAndMixerLibrariesOnlyWhenUsed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto loaded = [](const char* name) { return dlopen(name, RTLD_NOW | RTLD_NOLOAD) != nullptr; };
    EXPECT_EXIT(
        {
            EngineOptions options;
            options.Headless = true;
            options.Frames = 5;
            options.Width = 32;
            options.Height = 18;
            int code = Engine::Run(options, [] { GameObject::Create("Camera")->AddComponent<Camera>(); });
            bool none = !loaded("libSDL2_image-2.0.so.0") && !loaded("libSDL2_ttf-2.0.so.0") &&
                        !loaded("libSDL2_mixer-2.0.so.0");
            auto file = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "test-output" / "engine-lazy.png";
            bool saved = Screenshot::SavePng(Image{4, 4, std::vector<Pixel>(16, Pixel{1, 2, 3, 255})}, file);
            bool imageOnly = loaded("libSDL2_image-2.0.so.0") && !loaded("libSDL2_mixer-2.0.so.0");
            std::exit(code == 0 && none && saved && imageOnly ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Platform
