#include <gtest/gtest.h>

#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/render/TextMetrics.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/LineRenderer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/TextRenderer.h"

namespace Platform {
namespace {

SpritePtr Shape(RenderShape shape, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->Shape = shape;
    s->Size = {w, h};
    return s;
}

bool IsColor(Pixel p, int r, int g, int b) {
    auto near = [](int a, int e) { return a >= e - 8 && a <= e + 8; };
    return near(p.R, r) && near(p.G, g) && near(p.B, b);
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(200, 100);  // 10 pixels per unit with an orthographic size of 5
        RenderSettings::SetFontPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        GameObject* cam = GameObject::Create("Camera");
        auto* camera = cam->AddComponent<Camera>();
        camera->OrthographicSize = 5.0f;
        camera->BackgroundColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        Scene::Instance().Clear();
        Screen::SetSize(1280, 720);
    }

    SpriteRenderer* AddSprite(const char* name, Vector3 at, SpritePtr sprite, Color color, int order) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        r->SetColor(color);
        r->SetSortingOrder(order);
        return r;
    }
};

TEST_F(RenderTest, RenderListHoldsOnlyActiveEnabledRenderersInSortingOrder) {
    AddSprite("Front", {0, 0, 0}, Shape(RenderShape::Rect, 1, 1), {1, 0, 0, 1}, 10);
    AddSprite("Back", {0, 0, 0}, Shape(RenderShape::Rect, 1, 1), {0, 1, 0, 1}, -5);
    SpriteRenderer* off = AddSprite("Off", {0, 0, 0}, Shape(RenderShape::Rect, 1, 1), {0, 0, 1, 1}, 0);
    off->SetEnabled(false);
    SpriteRenderer* inactive = AddSprite("Inactive", {0, 0, 0}, Shape(RenderShape::Rect, 1, 1), {0, 0, 1, 1}, 0);
    inactive->Owner().SetActive(false);
    AddSprite("NoSprite", {0, 0, 0}, nullptr, {1, 1, 1, 1}, 0);

    RenderList list;
    auto id = RenderBuilder::AddProvider([](RenderList& l) {
        RenderRecord ui;
        ui.Space = RenderSpace::Screen;
        ui.SortingOrder = -100;  // screen records still draw after every world record
        l.Add(ui);
    });
    RenderBuilder::Build(list);
    RenderBuilder::RemoveProvider(id);
    auto sorted = list.Sorted();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->Fill, (Color{0, 1, 0, 1}));
    EXPECT_EQ(sorted[1]->Fill, (Color{1, 0, 0, 1}));
    EXPECT_EQ(sorted[2]->Space, RenderSpace::Screen);
    EXPECT_EQ(list.Width, 200);
}

TEST_F(RenderTest, OffscreenFrameShowsTheShapesWhereTheCameraSeesThem) {
    // Red square of 2 units at x = -5 (pixels 40..60 wide, 40..60 high), blue circle of 2 units at
    // x = 5 (centre pixel 150, 50), a green line along y = -4 (pixel row 90), mirrored capsule.
    AddSprite("Square", {-5, 0, 0}, Shape(RenderShape::Rect, 2, 2), {1, 0, 0, 1}, 0);
    AddSprite("Circle", {5, 0, 0}, Shape(RenderShape::Circle, 2, 2), {0, 0, 1, 1}, 0);
    SpriteRenderer* capsule = AddSprite("Capsule", {0, 3, 0}, Shape(RenderShape::Capsule, 4, 1), {1, 1, 0, 1}, 0);
    capsule->GetTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));
    GameObject* line = GameObject::Create("Line");
    auto* l = line->AddComponent<LineRenderer>();
    l->SetPositions({{-10, -4, 0}, {10, -4, 0}});
    l->StartWidth = l->EndWidth = 0.4f;
    l->StartColor = l->EndColor = {0, 1, 0, 1};
    GameObject* text = GameObject::Create("Text");
    text->GetTransform().SetPosition({0, -2, 0});
    auto* t = text->AddComponent<TextRenderer>();
    t->Text = "战斗 Battle";
    t->CharacterSize = 1.5f;

    RenderList list;
    RenderBuilder::Build(list);
    Image image = Screenshot::Render(list);
    ASSERT_EQ(image.Width, 200);
    ASSERT_EQ(image.Height, 100);
    EXPECT_TRUE(IsColor(image.At(50, 50), 255, 0, 0));
    EXPECT_TRUE(IsColor(image.At(42, 42), 255, 0, 0));
    EXPECT_TRUE(IsColor(image.At(37, 50), 0, 0, 0));   // left of the square
    EXPECT_TRUE(IsColor(image.At(150, 50), 0, 0, 255));
    EXPECT_TRUE(IsColor(image.At(141, 41), 0, 0, 0));   // outside the circle's round edge
    EXPECT_TRUE(IsColor(image.At(100, 90), 0, 255, 0));
    EXPECT_TRUE(IsColor(image.At(100, 20), 255, 255, 0));  // capsule middle (y = 3 -> row 20)
    EXPECT_TRUE(IsColor(image.At(81, 20), 255, 255, 0));   // round end still inside
    EXPECT_TRUE(IsColor(image.At(100, 5), 0, 0, 0));

    // Some text pixels lit around (100, 70).
    int lit = 0;
    for (int y = 60; y < 80; ++y) {
        for (int x = 60; x < 140; ++x) lit += image.At(x, y).R > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 20);

    auto file = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "test-output" / "render-test.png";
    ASSERT_TRUE(Screenshot::SavePng(image, file));
    Image back = Screenshot::LoadPng(file);
    ASSERT_EQ(back.Width, 200);
    EXPECT_EQ(back.At(50, 50), image.At(50, 50));
}

TEST_F(RenderTest, APreviewCameraDrawsItsCornerOfTheWorldIntoARectOnly) {
    // A preview camera over a far spot (half height 1: the 40x40 rect shows 2x2 units), a red
    // square of one unit there and a green one at the origin that the main camera sees.
    GameObject* far = GameObject::Create("PreviewCamera");
    far->GetTransform().SetPosition({1000, 1000, 0});
    auto* preview = far->AddComponent<Camera>();
    preview->Preview = true;
    preview->Depth = 100;  // never the main camera, whatever its depth
    preview->OrthographicSize = 1.0f;
    AddSprite("Far", {1000, 1000, 0}, Shape(RenderShape::Rect, 1, 1), {1, 0, 0, 1}, 0);
    AddSprite("Near", {0, 0, 0}, Shape(RenderShape::Rect, 1, 1), {0, 1, 0, 1}, 0);
    EXPECT_NE(Camera::Main(), preview);

    RenderList list;
    const ClipRect rect{true, 10, 20, 40, 40};
    auto id = RenderBuilder::AddProvider([&](RenderList& l) { RenderBuilder::AppendView(l, *preview, rect, {}, 3, 7); });
    RenderBuilder::Build(list);
    RenderBuilder::RemoveProvider(id);
    // Only the far square comes through the view, as a screen record clipped to the rect.
    const RenderRecord* drawn = nullptr;
    int screen = 0;
    for (const RenderRecord& r : list.Records())
        if (r.Space == RenderSpace::Screen) {
            ++screen;
            drawn = &r;
        }
    ASSERT_EQ(screen, 1);
    EXPECT_EQ(drawn->Fill, (Color{1, 0, 0, 1}));
    EXPECT_EQ(drawn->SortingLayer, 3);
    EXPECT_EQ(drawn->SortingOrder, 7);
    EXPECT_TRUE(drawn->Clip.Enabled);
    Image image = Screenshot::Render(list);
    EXPECT_TRUE(IsColor(image.At(30, 40), 255, 0, 0));  // the rect's centre: 20 pixels a unit
    EXPECT_TRUE(IsColor(image.At(38, 48), 255, 0, 0));
    EXPECT_TRUE(IsColor(image.At(42, 40), 0, 0, 0));    // beyond the half unit
    EXPECT_TRUE(IsColor(image.At(100, 50), 0, 255, 0)); // the main view is as before
    // A camera that is off draws nothing; a cut outside the rect leaves nothing either.
    RenderList none;
    RenderBuilder::AppendView(none, *preview, rect, ClipRect{true, 100, 0, 10, 10}, 0, 0);
    EXPECT_TRUE(none.Records().empty());
    far->SetActive(false);
    RenderBuilder::AppendView(none, *preview, rect, {}, 0, 0);
    EXPECT_TRUE(none.Records().empty());
}

TEST_F(RenderTest, TextMetricsGrowWithTheTextAndItsSize) {
    Vector2 one = TextMetrics::Measure("战", 20.0f);
    Vector2 two = TextMetrics::Measure("战斗", 20.0f);
    Vector2 big = TextMetrics::Measure("战斗", 40.0f);
    EXPECT_GT(one.X, 10.0f);
    EXPECT_NEAR(two.X, 2.0f * one.X, 2.0f);
    EXPECT_GT(big.X, 1.8f * two.X);
    EXPECT_GE(two.Y, 18.0f);
}

}  // namespace
}  // namespace Platform
