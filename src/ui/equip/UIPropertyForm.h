#pragma once
// The property sheet (form 23), a page form: 35 values of the role in play without the battle
// layer, written once per opening. And the equipment book (form 34): every Epic-or-better row the
// role's career may wear, newest first, each opening its details. Main thread only.
#include <any>
#include <string>
#include <vector>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

class DREquip;

class UIPropertyForm : public UIPageForm {
public:
    enum class Form { Int, Long, LongPercent, Big, BigPercent, CriticalDamage };
    struct Line {
        const char* Field;
        PropertyType Type;
        Form Shown;
    };
    // The 35 lines of the sheet.
    static const std::vector<Line>& Lines();
    // One value as its line shows it.
    static std::string Text(Form form, float value, float criticalCap);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    Platform::Text* Field(const char* name) const;

private:
    std::vector<Platform::Text*> m_Texts;
};

class EquiopBookViewItem : public Platform::UIComponent {
public:
    explicit EquiopBookViewItem(Platform::UINode& node);
    void UpdateView(const DREquip& config);
    void OnClick();
    int EquipId() const { return m_EquipId; }
    const char* TypeName() const override { return "EquiopBookViewItem"; }

private:
    Platform::UIImage* m_Icon = nullptr;
    Platform::Text* m_NameTxt = nullptr;
    int m_EquipId = 0;
};

class UIEquipBookForm : public UGuiForm {
public:
    static constexpr const char* CellTemplate = "EquipItem";
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    Platform::UINode* OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int row, int column);
    const std::vector<const DREquip*>& Configs() const { return m_Configs; }
    Platform::RecycledGrid* ScrollView() const { return m_ScrollView; }

private:
    Platform::RecycledGrid* m_ScrollView = nullptr;
    std::vector<const DREquip*> m_Configs;
    RoleCareer m_RoleCareer = RoleCareer::None;
};

}  // namespace GameLogic
