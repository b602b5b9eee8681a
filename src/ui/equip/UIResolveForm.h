#pragma once
// The resolve screen (form 26): filters mark backpack items for resolving (qualities, set and
// inherit items, the score filter that spares items stronger than the worn one, and "全部" with
// its 120 s cooldown), a preview shows the materials the marks give, and one button resolves every
// marked item. The instance is locked, so its filters carry over for the run. Main thread only.
#include <any>
#include <array>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class PackViewItem;

class ResolveMatViewItem : public Platform::UIComponent {
public:
    explicit ResolveMatViewItem(Platform::UINode& node);
    void UpdateView(int quality, int value);
    int Value() const { return m_Value; }
    int Quality() const { return m_Quality; }
    bool ShowsFrame() const { return m_Frame && m_Frame->ActiveSelf(); }
    const char* TypeName() const override { return "ResolveMatViewItem"; }

private:
    Platform::UINode* m_Frame = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::Text* m_ValueTxt = nullptr;
    int m_Value = 0;
    int m_Quality = 0;
};

class UIResolveForm : public UGuiForm {
public:
    static constexpr double AllCooldownSeconds = 120.0;
    static constexpr const char* DearResolveQuestion = "选中的装备中有{0}件传说及以上品质，确定要分解吗？";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void ToggleJudge();
    void OnToggleValueChange(int quality);
    void OnConditionChange();
    void UpdateMatView();
    // Resolves what is marked; asks first when that holds Legend items or better.
    void OnClickResolve();
    // The marked backpack items of Legend quality or better.
    static int MarkedLegendOrBetter();
    void OnBackpackEquipChange();
    Platform::UINode* OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int row, int column);

    // The preview cells, the selected qualities and the toggles (tests and the autopilot).
    const std::vector<ResolveMatViewItem*>& MatViewItems() const { return m_MatViewItems; }
    const std::vector<EquipQuality>& SelectQualitys() const { return m_SelectQualitys; }
    Platform::Toggle* Toggle(const char* name) const;
    Platform::Text* AllCDTxt() const { return m_AllCDTxt; }
    Platform::RecycledGrid* LoopView() const { return m_LoopView; }
    const std::vector<EquipData::ItemPtr>& Equips() const { return m_EquipDatas; }
    // The time of the last resolve with "全部" (a time long past until then).
    static Platform::DateTime& LastAllResolveTime();

private:
    void Resolve();
    std::vector<ResolveMatViewItem*> m_MatViewItems;
    Platform::Toggle* m_CommonToggle = nullptr;
    Platform::Toggle* m_RareToggle = nullptr;
    Platform::Toggle* m_EpicToggle = nullptr;
    Platform::Toggle* m_LegendToggle = nullptr;
    Platform::Toggle* m_SuitToggle = nullptr;
    Platform::Toggle* m_InheritToggle = nullptr;
    Platform::Toggle* m_InheritSuit = nullptr;
    Platform::Toggle* m_ScoreToggle = nullptr;
    Platform::Toggle* m_AllToggle = nullptr;
    Platform::Toggle* m_GodToggle = nullptr;
    Platform::RecycledGrid* m_LoopView = nullptr;
    Platform::Text* m_AllCDTxt = nullptr;
    std::vector<EquipQuality> m_SelectQualitys;
    std::vector<EquipData::ItemPtr> m_EquipDatas;
    bool m_Subscribed = false;
};

}  // namespace GameLogic
