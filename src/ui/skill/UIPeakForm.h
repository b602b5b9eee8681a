#pragma once
// The peak points screen (form 24): eight property rows whose points change in the role's data at
// once, a confirm that commits them (recalculated and saved), a reset, and the rebirth panel at the
// top peak level. Closing the screen puts back the last confirmed allotment. Each row's node is
// named after its property. Main thread only.
#include <any>
#include <string>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class PeakViewItem : public Platform::UIComponent {
public:
    static constexpr float RepeatDelay = 0.2f;

    PeakViewItem(Platform::UINode& node, PropertyType type);
    void Init();
    void UpdateView();
    void OnClickLowPoint();
    void OnClickAddPoint();
    void OnEdited(const std::string& text);
    void OnUpdate(float deltaTime);

    PropertyType Type() const { return m_PropertyType; }
    Platform::Text* Value() const { return m_Value; }
    Platform::InputField* Input() const { return m_InputField; }
    Platform::Button* LowBtn() const { return m_LowBtn; }
    Platform::Button* AddBtn() const { return m_AddBtn; }
    // Tests hold a button without a pointer.
    void Hold(bool add, bool low) { m_HoldAdd = add; m_HoldLow = low; }
    const char* TypeName() const override { return "PeakViewItem"; }

private:
    PropertyType m_PropertyType;
    Platform::Text* m_Value = nullptr;
    Platform::InputField* m_InputField = nullptr;
    Platform::Button* m_LowBtn = nullptr;
    Platform::Button* m_AddBtn = nullptr;
    float m_PressTime = 0.0f;
    bool m_HoldAdd = false;
    bool m_HoldLow = false;
};

class UIPeakForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnPeakDotChange();
    void OnClickConfirm();
    void OnClickReset();
    void OnClickOpenRebirthForm();
    void OnClickRebirth();

    // Puts back an allotment whatever the order of the changes since: lowered entries first, so
    // the raised ones find their points free again.
    static void Restore(const Platform::OrderedMap<PropertyType, int32_t>& values);

    const std::vector<PeakViewItem*>& ViewItems() const { return m_ViewItems; }
    PeakViewItem* Row(PropertyType type) const;
    Platform::Text* PeakTxt() const { return m_PeakTxt; }
    Platform::Button* ConfirmBtn() const { return m_ConfirmBtn; }
    Platform::UINode* RebirthPage() const { return m_RebirthPage; }
    Platform::Button* RebirthBtn() const { return m_RebirthBtn; }
    Platform::Text* NeedMatTxt() const { return m_NeedMatTxt; }
    Platform::Text* RebirthTxt() const { return m_RebirthTxt; }
    const Platform::OrderedMap<PropertyType, int32_t>& LastValues() const { return m_LastValues; }

private:
    void TakeLastValues();
    void RedrawRows();

    Platform::Text* m_PeakTxt = nullptr;
    std::vector<PeakViewItem*> m_ViewItems;
    Platform::Button* m_ConfirmBtn = nullptr;
    Platform::Button* m_ResetBtn = nullptr;
    Platform::UINode* m_RebirthPage = nullptr;
    Platform::Button* m_RebirthBtn = nullptr;
    Platform::Text* m_NeedMatTxt = nullptr;
    Platform::Text* m_RebirthTxt = nullptr;
    Platform::OrderedMap<PropertyType, int32_t> m_LastValues;
    bool m_Subscribed = false;
};

}  // namespace GameLogic
