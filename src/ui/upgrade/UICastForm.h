#pragma once
// Cast (form 39) turns a Legend or Inherit backpack item into a new Mythic gold item of the same
// equipment row and level for god stones and gold; the screen holds that rule itself. Craft
// (form 42) raises the craft level of a Mythic item of level 50 or more through the item's own
// craft rules, and resets it behind a confirm. Main thread only.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "src/ui/upgrade/ItemPickForm.h"

namespace GameLogic {

class UICastForm : public ItemPickForm {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;

    void OnClickSelectEquip(const EquipData::ItemPtr& item) override;
    void OnClickCast();

    Platform::UINode* InforObj() const { return m_InforObj; }
    PackViewItem* PackItem() const { return m_PackItem; }
    Platform::Text* NeedMatTxt() const { return m_NeedMatTxt; }

private:
    // Nothing chosen: hint shown, details hidden.
    void ShowHint();
    Platform::UINode* m_InforObj = nullptr;
    PackViewItem* m_PackItem = nullptr;
    Platform::Text* m_NeedMatTxt = nullptr;
};

class UICraftForm : public ItemPickForm {
public:
    static constexpr int MinLevel = 50;
    static constexpr const char* ResetQuestion = "确认重置？重置不会返回花费的材料";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;

    void OnClickSelectEquip(const EquipData::ItemPtr& item) override;
    void UpdateInforView();
    void UpdatePropertyView();
    void OnClickCraft();
    void OnClickReset();

    // The craft candidates of the role in play: worn items first, Mythic of level 50 and more.
    static std::vector<EquipData::ItemPtr> BuildCandidates();

    const std::vector<Platform::Text*>& PropertiesTxt() const { return m_PropertiesTxt; }
    Platform::Text* LevelTxt() const { return m_LevelTxt; }
    Platform::Text* NextTxt() const { return m_NextTxt; }
    Platform::Text* CostGold() const { return m_CostGold; }
    Platform::Text* CraftStoneTxt() const { return m_CraftStoneTxt; }
    Platform::Text* CostCraftStoneTxt() const { return m_CostCraftStoneTxt; }
    Platform::Text* OtherMatTxt() const { return m_OtherMatTxt; }
    Platform::Text* CostOtherMatTxt() const { return m_CostOtherMatTxt; }
    Platform::UIImage* OtherMatIcon() const { return m_OtherMatIcon; }
    Platform::UINode* ResetObj() const { return m_ResetObj; }
    Platform::UINode* CraftObj() const { return m_CraftObj; }
    Platform::UINode* BtnsObj() const { return m_BtnsObj; }
    const std::vector<Platform::UINode*>& MatObjs() const { return m_MatObjs; }

private:
    void ShowMaterials(bool shown);
    PackViewItem* m_SelectItem = nullptr;
    std::vector<Platform::Text*> m_PropertiesTxt;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::Text* m_NextTxt = nullptr;
    Platform::UINode* m_BtnsObj = nullptr;
    Platform::UINode* m_ResetObj = nullptr;
    Platform::UINode* m_CraftObj = nullptr;
    Platform::Text* m_CostGold = nullptr;
    std::vector<Platform::UINode*> m_MatObjs;
    Platform::Text* m_CraftStoneTxt = nullptr;
    Platform::Text* m_CostCraftStoneTxt = nullptr;
    Platform::UIImage* m_OtherMatBG = nullptr;
    Platform::UIImage* m_OtherMatIcon = nullptr;
    Platform::Text* m_OtherMatTxt = nullptr;
    Platform::Text* m_CostOtherMatTxt = nullptr;
};

}  // namespace GameLogic
