#pragma once
// The form registry: every screen is opened, closed and looked up by UIFormId through its DRUIForm
// row (asset, group, multi-instance, pause-covered); no code names a form asset directly. The first
// argument is the framework's UI component (UIFormManager::Instance()). Main thread only.
#include <any>
#include <optional>
#include <string_view>

#include "platform/framework/UIFormManager.h"
#include "platform/tasks/Task.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class DRUIForm;
class UGuiForm;

class UIExtension {
public:
    // The load priority of every form open.
    static constexpr int OpenPriority = 50;

    // Opens one form: no row logs "Can not load UI form '{0}' from data table." and opens nothing;
    // a form that is not multi-instance and is loading or open is refused silently. The serial id.
    static std::optional<int> OpenUIForm(Platform::UIFormManager& uiComponent, UIFormId uiFormId, std::any userData = {});
    static void CloseUIForm(Platform::UIFormManager& uiComponent, UGuiForm* uiForm);
    // Closes the open form of the id; nothing when none is open.
    static void CloseUIForm(Platform::UIFormManager& uiComponent, UIFormId uiFormId);
    // The open form of the id in `uiForm` (null and false when it is not open).
    static bool TryGetUIForm(Platform::UIFormManager& uiComponent, UIFormId uiFormId, UGuiForm*& uiForm);
    // Whether a form of the id is open (in the named group, when one is given).
    static bool HasUIForm(Platform::UIFormManager& uiComponent, UIFormId uiFormId, std::string_view uiGroupName = {});

    // Frame-stepped moves of a canvas group's alpha or a slider's value to a target over a duration
    // of scaled time. The target must outlive the routine.
    static Platform::Task<> FadeToAlpha(Platform::CanvasGroup* canvasGroup, float alpha, float duration);
    static Platform::Task<> SmoothValue(Platform::Slider* slider, float value, float duration);

    // The row of the id, or null (with the table's warning).
    static const DRUIForm* FindRow(UIFormId uiFormId);

    // The UI groups of the game, lowest first: "HUD", "Base", "Normal", "Mask", "Page", "Top".
    static constexpr std::string_view GroupNames[] = {"HUD", "Base", "Normal", "Mask", "Page", "Top"};
    // Adds the groups (depth = position in GroupNames) and registers every game form class by the
    // "Logic" name its layout gives ("GameLogic.<Class>").
    static void RegisterForms(Platform::UIFormManager& uiComponent);
};

}  // namespace GameLogic
