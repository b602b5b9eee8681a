#pragma once
// Refine (form 31) rerolls one random property of an item of level 50: the player picks the item,
// then one of its properties; the screen lists what may come out at that position, each roll costs
// gold and waits to be saved or rolled again. The first save binds the item to that position for
// good. The screen builds the candidates; the roll and the replacement are the item's rules.
// Main thread only.
#include <any>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/ui/upgrade/ItemPickForm.h"

namespace GameLogic {

// One entry of the candidate list (template "NewProperty").
class RefineViewItem : public Platform::UIComponent {
public:
    explicit RefineViewItem(Platform::UINode& node);
    void UpdateView(const std::string& name, const std::string& value);
    Platform::Text* PropertyName() const { return m_PropertyName; }
    Platform::Text* ValueTxt() const { return m_ValueTxt; }
    const char* TypeName() const override { return "RefineViewItem"; }

private:
    Platform::Text* m_PropertyName = nullptr;
    Platform::Text* m_ValueTxt = nullptr;
};

class UIRefineForm : public ItemPickForm {
public:
    static constexpr int RefineLevel = 50;
    static constexpr const char* ListTemplate = "NewProperty";
    using Candidate = EquipData::EquipItemData::RefineRange;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnClickSelectEquip(const EquipData::ItemPtr& item) override;
    // A property toggle: label is the toggle's place among the labels, counted from 0.
    void OnSelectProperty(int label);
    void UpdateEquipPropertyView();
    // The candidates of a position of the chosen item's properties (counted from 0 over the whole map).
    void UpdateNewPropertyView(int index);
    void OnClickRefine();
    void OnClickSave();
    Platform::UINode* OnGetItemByIndex(Platform::RecycledList& list, int index);

    // The refine candidates of the role in play: worn items first, level exactly 50, Legend or better.
    static std::vector<EquipData::ItemPtr> BuildCandidates();
    // The group a property is counted in when the candidates are built.
    static PropertyType GetProperty(PropertyType type);

    int PropertyIndex() const { return m_PropertyIndex; }
    const std::vector<Candidate>& RandomTypes() const { return m_RandomTypes; }
    const std::optional<std::pair<PropertyType, float>>& NewProperty() const { return m_NewProperty; }
    // The item position each shown label stands for.
    const std::vector<int>& LabelPositions() const { return m_LabelPositions; }
    const std::vector<Platform::Text*>& PropertiesTxt() const { return m_PropertiesTxt; }
    const std::vector<Platform::Toggle*>& Toggles() const { return m_Toggles; }
    Platform::Text* TitleTxt() const { return m_TitleTxt; }
    Platform::RecycledList* ListView() const { return m_ListView; }
    Platform::UINode* SaveObj() const { return m_SaveObj; }
    Platform::UINode* BtnsObj() const { return m_BtnsObj; }
    PackViewItem* PackItem() const { return m_PackItem; }

private:
    bool ResultPending() const { return m_SaveObj->ActiveSelf(); }
    // The label showing a position, or -1.
    int LabelOf(int position) const;
    void ClearCandidates();

    PackViewItem* m_PackItem = nullptr;
    std::vector<Platform::Text*> m_PropertiesTxt;
    std::vector<Platform::Toggle*> m_Toggles;
    Platform::Text* m_TitleTxt = nullptr;
    Platform::RecycledList* m_ListView = nullptr;
    Platform::UINode* m_BtnsObj = nullptr;
    Platform::UINode* m_SaveObj = nullptr;

    int m_PropertyIndex = -1;
    std::vector<int> m_LabelPositions;
    std::optional<std::pair<PropertyType, float>> m_NewProperty;
    std::vector<Candidate> m_RandomTypes;
};

}  // namespace GameLogic
