/*
 * Fills two separate screens: a sheet of role properties and a book of equipment rows. The sheet
 * is driven by one table that pairs each text node with a property and a number format; OnInit
 * binds the nodes in table order and OnOpen writes them in the same order, so the shared index is
 * what links them. The book filters the equipment table by career into m_Configs, and its recycled
 * cells read that list by position. A click on a cell opens the details form with the row's id.
 */
#include "src/ui/equip/UIPropertyForm.h"

#include <cmath>
#include <exception>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/equip/UIEquipInforForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

// ---- Property sheet ----

const std::vector<UIPropertyForm::Line>& UIPropertyForm::Lines() {
    using P = PropertyType;
    // Built once, on the first call, and then shared, so the returned reference stays valid. A
    // line's position is also its index in m_Texts; a new line needs a text node with that name,
    // or its binding in OnInit has nothing to find.
    static const std::vector<Line> lines = {
        {"m_AttackTxt", P::Attack, Form::Int},
        {"m_ArrmorTxt", P::Armor, Form::Int},
        {"m_HealthTxt", P::Health, Form::Int},
        {"m_AttackSpeedTxt", P::AttackSpeed, Form::LongPercent},
        {"m_CDTxt", P::CD, Form::BigPercent},
        {"m_CriticalTxt", P::Critical, Form::BigPercent},
        {"m_CriticalDamageTxt", P::CriticalDamage, Form::CriticalDamage},
        {"m_DodgeTxt", P::Dodge, Form::LongPercent},
        {"m_DamageTxt", P::DamageAdd, Form::BigPercent},
        {"m_DamageReduceTxt", P::DamageReduce, Form::LongPercent},
        {"m_EnergyMaxTxt", P::EnergyMaxAdd, Form::Long},
        {"m_HealthBallTxt", P::HealthBallRecover, Form::LongPercent},
        {"m_EnergyRecoverTxt", P::EnergyRecover, Form::Long},
        {"m_HealthRecoverTxt", P::HealthRecover, Form::Long},
        {"m_MoveSpeedTxt", P::MoveSpeed, Form::BigPercent},
        {"m_EliteDamageTxt", P::EliteDamageAdd, Form::LongPercent},
        {"m_EliteReduceTxt", P::EliteDamageReduce, Form::LongPercent},
        {"m_RemoteDamageTxt", P::RemoteDamage, Form::LongPercent},
        {"m_RangeDamageTxt", P::RangeDamage, Form::LongPercent},
        {"m_MeleeDamageTxt", P::MeleeDamage, Form::LongPercent},
        {"m_RemoteReduceTxt", P::RemoteDamageReduce, Form::LongPercent},
        {"m_RangeReduceTxt", P::RangeDamageReduce, Form::LongPercent},
        {"m_MeleeReduceTxt", P::MeleeDamageReduce, Form::LongPercent},
        {"m_PhysicsDamageTxt", P::PhysicalDamage, Form::LongPercent},
        {"m_IceDamageTxt", P::IceDamage, Form::LongPercent},
        {"m_FireDamageTxt", P::FireDamage, Form::LongPercent},
        {"m_LightningDamageTxt", P::LightningDamage, Form::LongPercent},
        {"m_ToxinDamageTxt", P::ToxinDamage, Form::LongPercent},
        {"m_DivineDamageTxt", P::DivineDamage, Form::LongPercent},
        {"m_PhysicsReduceTxt", P::PhysicalDamageReduce, Form::LongPercent},
        {"m_IceReduceTxt", P::IceDamageReduce, Form::LongPercent},
        {"m_FireReduceTxt", P::FireDamageReduce, Form::LongPercent},
        {"m_LightningReduceTxt", P::LightningDamageReduce, Form::LongPercent},
        {"m_ToxinReduceTxt", P::ToxinDamageReduce, Form::LongPercent},
        {"m_DivineReduceTxt", P::DivineDamageReduce, Form::LongPercent},
    };
    return lines;
}

// Turns a raw property value into text without touching any widget or role state. The cap matters
// only to the CriticalDamage format.
std::string UIPropertyForm::Text(Form form, float value, float criticalCap) {
    switch (form) {
        case Form::Int: return std::to_string(CutToInt(value));
        case Form::Long: return StaticUtility::LongToString_C(CutToInt(value), 3);
        case Form::LongPercent: return Platform::Format("{0}%", StaticUtility::LongToString_C(CutToInt(value), 3));
        case Form::Big: return StaticUtility::LargeNumberToString_C(Platform::LargeNumber(value), 3, 2);
        case Form::BigPercent:
            // Below ten thousand a percentage, like every other, has the digits it has; above, the
            // large-number units.
            if (std::fabs(value) < 10000.0f) return StaticUtility::PercentText(value);
            return Platform::Format("{0}%", StaticUtility::LargeNumberToString_C(Platform::LargeNumber(value), 3, 2));
        case Form::CriticalDamage:
            // Only a value above the cap is marked: 250 against a cap of 200 shows 250 in red, a
            // bar, then 200. A value equal to the cap is shown plainly, and so is the 0 against 0
            // that OnOpen passes when there is no property manager.
            if (value > criticalCap)
                return Platform::Format("<color=red>{0}</color>|{1}", StaticUtility::PercentText(value), StaticUtility::PercentText(criticalCap));
            return StaticUtility::PercentText(value);
    }
    return {};
}

void UIPropertyForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    m_Texts.clear();
    // Pushes one text per line in table order. Field and OnOpen index m_Texts by line number, so
    // skipping an entry here would shift all the later values.
    for (const Line& line : Lines()) m_Texts.push_back(&Bind<Platform::Text>(line.Field));
    BindCloseButton(*this);
}

// Searches the table and returns the text at the same index, or null for an unknown name. Call it
// only after OnInit, since m_Texts is empty before that.
Platform::Text* UIPropertyForm::Field(const char* name) const {
    for (size_t i = 0; i < Lines().size(); ++i)
        if (std::string_view(Lines()[i].Field) == name) return m_Texts[i];
    return nullptr;
}

void UIPropertyForm::OnOpen(const std::any& userData) {
    UIPageForm::OnOpen(userData);
    const auto& manager = PlayerData::PropertyManager;
    // Without a manager both the cap and the values are 0, so the sheet still opens and every line
    // is written.
    const float cap = manager ? manager->MaxCriticalDamage : 0.0f;
    for (size_t i = 0; i < Lines().size(); ++i) {
        const Line& line = Lines()[i];
        const float value = manager ? manager->GetProperty(line.Type, true) : 0.0f;
        m_Texts[i]->SetText(Text(line.Shown, value, cap));
    }
}

// ---- Equipment book ----

EquiopBookViewItem::EquiopBookViewItem(Platform::UINode& node) : UIComponent(node) {
    // Icon, name and button are each optional: a template lacking one still works, and UpdateView
    // tests the two pointers again.
    if (Platform::UINode* icon = node.FindDeep("m_Icon")) m_Icon = icon->GetComponent<Platform::UIImage>();
    if (Platform::UINode* name = node.FindDeep("m_NameTxt")) m_NameTxt = name->GetComponent<Platform::Text>();
    // The listener is added once per component, which is why a reused node must not get a second
    // one: a click would then open the details twice.
    if (auto* button = node.GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClick(); });
}

void EquiopBookViewItem::UpdateView(const DREquip& config) {
    Node().SetActive(true);
    // Keeps only the id, not the row. The click handler reads it when clicked, so a recycled cell
    // opens the row it shows now, not the one it was created for.
    m_EquipId = config.Id;
    if (m_Icon) m_Icon->SetSprite(config.Icon);
    if (m_NameTxt) m_NameTxt->SetText(config.Name);
}

void EquiopBookViewItem::OnClick() {
    UGuiForm* book = nullptr;
    // The sound goes through the book form if that can be found; if not, the details still open,
    // only silently.
    if (UIExtension::TryGetUIForm(Platform::UIFormManager::Instance(), UIFormId::UIEquipBookForm, book)) book->PlayUISound(1000);
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIEquipInforForm, UIEquipInforForm::InforViewData(m_EquipId));
}

void UIEquipBookForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Configs.clear();
    m_ScrollView = &Bind<Platform::RecycledGrid>("m_ScrollView");
    BindCloseButton(*this);
    AdoptCellTemplate(*m_ScrollView, CellTemplate);
    // Starts with 0 cells because the rows depend on the role's career, which is looked up in
    // OnOpen.
    m_ScrollView->InitGridView(0, [this](Platform::RecycledGrid& grid, int index, int row, int column) {
        return OnGetItemByRowColumn(grid, index, row, column);
    });
}

void UIEquipBookForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto& role = PlayerData::RoleData;
    const RoleCareer career = role ? role->Career : RoleCareer::None;
    // The list depends only on the career, so reopening with the same one keeps it and just
    // scrolls back to the top. The remembered career starts as None, which is also what a missing
    // role gives, so opening without a role at first shows no entries.
    if (career == m_RoleCareer) {
        m_ScrollView->MovePanelToItemIndex(0);
        return;
    }
    m_Configs.clear();
    try {
        const auto& rows = ConfigSystem::Instance().Tables().DREquipTable().DataList();
        // Runs from the back of the table, so the last row comes first in the book.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const DREquip* row = *it;
            // Judges a row by its first quality only: 2 is left out, 3 is kept. The empty test
            // must come first, because front() on an empty list is undefined.
            if (row->Qualitys.empty() || static_cast<int>(row->Qualitys.front()) <= 2) continue;
            // An empty career list, or one starting with None, means the row fits everybody;
            // otherwise the role's career must appear somewhere in the list.
            const bool fits = row->Career.empty() || row->Career.front() == RoleCareer::None ||
                              std::find(row->Career.begin(), row->Career.end(), career) != row->Career.end();
            // Stores pointers to the table's own rows, so the table must stay loaded as long as
            // the book can draw them.
            if (fits) m_Configs.push_back(row);
        }
    } catch (const std::exception& e) {
        // A table that cannot be read is logged and not passed on; the form goes on with the rows
        // gathered so far, possibly none.
        Platform::Log::Error("The equipment table cannot be read: {0}", e.what());
    }
    if (m_ScrollView->ItemCount() != static_cast<int>(m_Configs.size())) m_ScrollView->SetItemCount(static_cast<int>(m_Configs.size()), true);
    // Two careers can have equally many rows, say 40 each. The count then stays the same, and only
    // this refresh replaces the old career's entries.
    m_ScrollView->RefreshAllShownItem();
    m_RoleCareer = career;
}

Platform::UINode* UIEquipBookForm::OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int, int) {
    Platform::UINode* node = grid.NewListViewItem(CellTemplate);
    if (!node || itemIndex < 0 || itemIndex >= static_cast<int>(m_Configs.size())) return node;
    auto* cell = node->GetComponent<EquiopBookViewItem>();
    // Added only when the node has none, so a recycled node keeps its single component and its
    // single click listener.
    if (!cell) cell = node->AddComponent<EquiopBookViewItem>();
    cell->UpdateView(*m_Configs[static_cast<size_t>(itemIndex)]);
    return node;
}

}  // namespace GameLogic
