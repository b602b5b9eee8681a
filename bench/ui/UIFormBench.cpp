/*
 * Builds one fixed form under the shared UI root and times two stages on it: gathering its draw
 * records alone, and gathering them and then rendering them to an image. The form is built before
 * the timed loop and removed after it, so its construction stays out of both figures. The
 * difference between the two is roughly the cost of the rendering.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/render/Screenshot.h"
#include "platform/engine/scene/Camera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidgets.h"

namespace {

using namespace Platform;

// A form of 200 widgets: 50 rows of a panel image, a label, a value text with a colour tag and a
// button.
UINode* BuildForm() {
    Screen::SetSize(1280, 720);
    RenderSettings::SetFontPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    // Empties the root first, so that only this form adds records.
    UIRoot::Instance().Reset();
    UINode* form = UIRoot::Instance().Root().AddChild("BenchForm");
    form->StretchToParent();
    form->AddComponent<Canvas>()->OverrideSorting = true;
    form->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < 50; ++i) {
        UINode* row = form->AddChild("Row" + std::to_string(i));
        // Both anchors are the same point, the centre of a cell in a grid of 5 columns and 10
        // rows: row 12 gets x = 2/5 + 0.1 = 0.5 and y = 2/10 + 0.05 = 0.25.
        row->AnchorMin = row->AnchorMax = {static_cast<float>(i % 5) / 5.0f + 0.1f, static_cast<float>(i / 5) / 10.0f + 0.05f};
        row->SizeDelta = {240, 60};
        row->AddComponent<UIImage>()->Tint = {0.2f, 0.25f, 0.3f, 1};
        UINode* label = row->AddChild("Label");
        label->StretchToParent();
        label->AddComponent<Text>()->SetText("装备页" + std::to_string(i + 1));
        UINode* value = row->AddChild("Value");
        value->AnchoredPosition = {40, 0};
        value->SizeDelta = {120, 30};
        value->AddComponent<Text>()->SetText("<color=#F4D487>" + std::to_string(i * 137) + "</color>/110");
        UINode* button = row->AddChild("Btn");
        button->AnchoredPosition = {90, 0};
        button->SizeDelta = {40, 40};
        button->AddComponent<UIImage>();
        button->AddComponent<Button>();
    }
    // The form belongs to the root's tree; the pointer is good only until the root is reset.
    return form;
}

void BM_UIForm200LayoutAndRecords(benchmark::State& state) {
    BuildForm();
    for (auto _ : state) {
        RenderList list;
        UIRoot::Instance().AppendRecords(list);
        benchmark::DoNotOptimize(list.Records().size());
    }
    UIRoot::Instance().Reset();
}
BENCHMARK(BM_UIForm200LayoutAndRecords);

void BM_UIForm200OffscreenRender(benchmark::State& state) {
    BuildForm();
    for (auto _ : state) {
        RenderList list;
        UIRoot::Instance().AppendRecords(list);
        Image image = Screenshot::Render(list);
        // Using the pixels keeps the compiler from dropping the render as unused work.
        benchmark::DoNotOptimize(image.Pixels.data());
    }
    UIRoot::Instance().Reset();
}
BENCHMARK(BM_UIForm200OffscreenRender)->Unit(benchmark::kMillisecond);

}  // namespace
