/*
 * Builds a modal box from plain nodes in code, without a layout asset. Show hangs a full-screen
 * node with its own sorted canvas under the UI root, then adds the panel, the text and the button
 * to it. The tree owns all of it, so the returned pointer is valid only until the box is destroyed
 * and flushed.
 */
#include "platform/ui/UIMessageBox.h"

#include <string>

#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidgets.h"

namespace Platform {

UINode* UIMessageBox::Show(std::string_view text, std::string_view button) {
    UINode* box = UIRoot::Instance().Root().AddChild(NodeName);
    box->StretchToParent();
    auto* canvas = box->AddComponent<Canvas>();
    canvas->OverrideSorting = true;
    canvas->SortingOrder = SortingOrder;
    box->AddComponent<GraphicRaycaster>();
    // The dimmed screen is a raycast target: nothing below takes a touch while the box is up.
    box->AddComponent<UIImage>()->Tint = {0.0f, 0.0f, 0.0f, 0.65f};

    UINode* panel = box->AddChild("Panel");
    panel->AnchorMin = panel->AnchorMax = {0.5f, 0.5f};
    panel->SizeDelta = {760.0f, 320.0f};
    panel->AddComponent<UIImage>()->Tint = {0.16f, 0.19f, 0.25f, 1.0f};

    UINode* message = panel->AddChild("m_Text");
    message->AnchorMin = {0.0f, 0.0f};
    message->AnchorMax = {1.0f, 1.0f};
    // Negative deltas on stretched anchors inset the text: the 760 by 320 panel leaves it 700 by
    // 190.
    message->SizeDelta = {-60.0f, -130.0f};
    message->AnchoredPosition = {0.0f, 35.0f};
    auto* words = message->AddComponent<Text>();
    words->FontSize = 26.0f;
    words->Alignment = TextAnchor::MiddleCenter;
    words->Wrap = true;
    words->SetText(std::string(text));

    UINode* ok = panel->AddChild("m_OkBtn");
    ok->AnchorMin = ok->AnchorMax = {0.5f, 0.0f};
    ok->SizeDelta = {220.0f, 64.0f};
    ok->AnchoredPosition = {0.0f, 60.0f};
    ok->AddComponent<UIImage>()->Tint = {0.88f, 0.66f, 0.24f, 1.0f};
    // Destroy only marks and queues the box, so the button is not freed while its own click is
    // still running.
    ok->AddComponent<Button>()->OnClick.AddListener([box] { box->Destroy(); });
    UINode* label = ok->AddChild("Label");
    label->StretchToParent();
    auto* caption = label->AddComponent<Text>();
    caption->FontSize = 28.0f;
    caption->Alignment = TextAnchor::MiddleCenter;
    caption->Tint = {0.1f, 0.1f, 0.1f, 1.0f};
    caption->SetText(std::string(button));
    return box;
}

}  // namespace Platform
