/*
 * Turns a form id into calls on the form manager by way of the id's table row, steps alpha and
 * slider values over time, and sets up the UI groups. Calls that take an id start at FindRow, and
 * without a row they log a warning and do nothing more, so the caller sees "nothing opened" or
 * "not open" instead of an exception. Closing by id relies on TryGetUIForm for its idea of an open
 * form. The two fades share one coroutine and differ in the getter and setter they pass.
 */
#include "src/ui/framework/UIExtension.h"

#include <algorithm>
#include <exception>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"
#include "src/ui/framework/UGuiForm.h"
#include "src/ui/framework/UIFormRegistry.h"

namespace GameLogic {

const DRUIForm* UIExtension::FindRow(UIFormId uiFormId) {
    // A std::exception from the config access becomes null, the answer callers already handle, so
    // a broken table logs this error and then the caller's own warning.
    try {
        return Singleton<ConfigSystem>::Instance().Tables().DRUIFormTable().GetOrDefault(uiFormId);
    } catch (const std::exception& e) {
        Platform::Log::Error("UI form table failure: {0}", e.what());
        return nullptr;
    }
}

std::optional<int> UIExtension::OpenUIForm(Platform::UIFormManager& uiComponent, UIFormId uiFormId, std::any userData) {
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) {
        Platform::Log::Warning("Can not load UI form '{0}' from data table.", ToText(uiFormId));
        return std::nullopt;
    }
    // This refusal and a missing row both return nullopt; a caller that must tell them apart has
    // to look the form up, as UIPageForm::OnOpen does.
    if (!row->AllowMultiInstance) {
        if (uiComponent.IsLoadingUIForm(row->AssetName) || uiComponent.HasUIForm(row->AssetName)) return std::nullopt;
    }
    return uiComponent.OpenUIForm(row->AssetName, row->UiGroupName, OpenPriority, row->PauseCoveredUiForm,
                                  std::move(userData));
}

void UIExtension::CloseUIForm(Platform::UIFormManager& uiComponent, UGuiForm* uiForm) {
    if (uiForm) uiComponent.CloseUIForm(uiForm);
}

void UIExtension::CloseUIForm(Platform::UIFormManager& uiComponent, UIFormId uiFormId) {
    UGuiForm* form = nullptr;
    // A grouped form that is not Available() counts as not found here, so it is not closed.
    if (TryGetUIForm(uiComponent, uiFormId, form)) uiComponent.CloseUIForm(form);
}

bool UIExtension::TryGetUIForm(Platform::UIFormManager& uiComponent, UIFormId uiFormId, UGuiForm*& uiForm) {
    uiForm = nullptr;
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) {
        // A missing row would fail the table lookup; it is reported and treated as "not open".
        Platform::Log::Warning("Can not load UI form '{0}' from data table.", ToText(uiFormId));
        return false;
    }
    // A row without a group is looked up in the manager directly; a row with one is looked up in
    // that group alone and must also be Available().
    if (row->UiGroupName.empty()) {
        Platform::UIFormLogic* logic = uiComponent.GetUIForm(row->AssetName);
        if (!logic) return false;
        // A logic of another class gives null and false here, although HasUIForm can still answer
        // true for the same id.
        uiForm = dynamic_cast<UGuiForm*>(logic);
        return uiForm != nullptr;
    }
    Platform::UIGroup* group = uiComponent.GetUIGroup(row->UiGroupName);
    if (!group) return false;
    Platform::UIFormLogic* logic = group->GetUIForm(row->AssetName);
    if (!logic || !logic->Available()) return false;
    uiForm = dynamic_cast<UGuiForm*>(logic);
    return uiForm != nullptr;
}

bool UIExtension::HasUIForm(Platform::UIFormManager& uiComponent, UIFormId uiFormId, std::string_view uiGroupName) {
    const DRUIForm* row = FindRow(uiFormId);
    if (!row) {
        Platform::Log::Warning("Can not load UI form '{0}' from data table.", ToText(uiFormId));
        return false;
    }
    // The group to search comes from the argument, not from the row.
    if (uiGroupName.empty()) return uiComponent.HasUIForm(row->AssetName);
    Platform::UIGroup* group = uiComponent.GetUIGroup(uiGroupName);
    return group && group->HasUIForm(row->AssetName);
}

namespace {

// One routine for both fades: the start value is taken at the first step.
Platform::Task<> StepTo(std::function<float()> get, std::function<void(float)> set, float target, float duration) {
    float start = get();
    float elapsed = 0.0f;
    while (true) {
        // With a duration of 1.0 and frames of 0.4, t runs 0.4, 0.8, 1.0, and the next pass sets
        // the exact target and ends. A duration of 0 sets the target on the first pass without
        // waiting a frame.
        if (elapsed >= duration) {
            set(target);
            co_return;
        }
        elapsed += Platform::Time::DeltaTime();
        float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        set(start + t * (target - start));
        co_await Platform::EndOfFrame();
    }
}

}  // namespace

Platform::Task<> UIExtension::FadeToAlpha(Platform::CanvasGroup* canvasGroup, float alpha, float duration) {
    // A null target still yields a task that can be awaited: the setter does nothing and the zero
    // duration ends it at its first step.
    if (!canvasGroup) return StepTo([] { return 0.0f; }, [](float) {}, alpha, 0.0f);
    return StepTo([canvasGroup] { return canvasGroup->Alpha; }, [canvasGroup](float v) { canvasGroup->Alpha = v; },
                  alpha, duration);
}

Platform::Task<> UIExtension::SmoothValue(Platform::Slider* slider, float value, float duration) {
    if (!slider) return StepTo([] { return 0.0f; }, [](float) {}, value, 0.0f);
    return StepTo([slider] { return slider->Value(); }, [slider](float v) { slider->SetValue(v); }, value, duration);
}

void UIExtension::RegisterForms(Platform::UIFormManager& uiComponent) {
    for (size_t i = 0; i < std::size(GroupNames); ++i) {
        // A group that exists already is left as it is, so a repeated call adds no duplicates.
        if (!uiComponent.HasUIGroup(GroupNames[i])) uiComponent.AddUIGroup(std::string(GroupNames[i]), static_cast<int>(i));
    }
    RegisterFormLogics(uiComponent);
}

}  // namespace GameLogic
