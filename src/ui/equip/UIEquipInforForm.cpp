/*
 * Fills and drives the details popup for one item: an equipment piece beside the one worn in its
 * slot, a book entry known by its row id, or a prop with its merge page. UIEquipInforForm::OnOpen
 * picks the case and hands equipment to one or two EquipInforView panels, while props go through
 * UpdatePropView and the PropViewItem cells. A panel starts from a full height in m_SizeY, the
 * update steps subtract the sections they hide, and OnUpdate later turns the remainder into the
 * real layout. The form that opened the popup is remembered, and its concrete type decides which
 * buttons appear and what a click does. Most equipment buttons copy what they need, close the
 * popup and then change the role's data. The merge page keeps its state in m_Number and m_MatTo,
 * from which both cells and the input field are refreshed.
 */
#include "src/ui/equip/UIEquipInforForm.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipSkillData.h"
#include "src/data/PlayerData.h"
#include "src/data/PropertySources.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/equip/UIHouseEquipForm.h"
#include "src/ui/equip/UIResolveForm.h"
#include "src/ui/framework/NumberHighlight.h"
#include "src/ui/framework/SkillValueAt.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

using EquipScreens::Find;
using EquipScreens::PropRow;

namespace {

// Nodes are looked up by name and may be absent from a layout, so a null node is skipped here and
// callers need no check of their own.
void Show(Platform::UINode* node, bool on) {
    if (node) node->SetActive(on);
}

void SetText(Platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Returns null both when the row is absent and when reading the table throws; either case is
// logged here, so callers just test the pointer and leave their text out.
const DRSkill* SkillRow(int id) {
    try {
        const DRSkill* row = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(id);
        if (!row) Platform::Log::Error("There is no skill row {0}.", id);
        return row;
    } catch (const std::exception& e) {
        Platform::Log::Error("The skill table cannot be read: {0}", e.what());
        return nullptr;
    }
}

// Gives the six digits for a rich-text colour tag. A channel is clamped to 0..1 and rounded, so
// 0.5 becomes 127.5 + 0.5 = 128, written as 80. The clamp also keeps a channel at two digits,
// which is why eight characters hold the text and its terminator.
std::string ColorHex(const Platform::Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched word is not replaced again and the loop ends. The searched word must not be empty,
    // because an empty one matches at any position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// A skill's description as the details show it: formatted with its first value (when not 0), the
// numbers highlighted and the names of the skills it refers to put in.
std::string SkillDescription(const DRSkill& skill, float value) {
    std::string text = skill.SkillDec;
    if (value != 0.0f) text = Platform::Format(text, value);
    // Highlighting runs before the skill name goes in; the other way round it would also see the
    // digits inside the #4AACF7 colour tag and could break it.
    text = NumberHighlight::Apply(text);
    if (skill.EffectSkillId > 0)
        if (const DRSkill* effect = SkillRow(skill.EffectSkillId))
            text = ReplaceAll(text, "SkillName", Platform::Format("<color=#4AACF7>{0}</color>", effect->SkillName));
    return text;
}

// The result stays null when the manager does not supply the form, so callers have to test it.
UGuiForm* OpenForm(UIFormId id) {
    UGuiForm* form = nullptr;
    UIExtension::TryGetUIForm(Platform::UIFormManager::Instance(), id, form);
    return form;
}

}  // namespace

// ---- EquipInforView ----

EquipInforView::EquipInforView(Platform::UINode& node) : UIComponent(node) {}

// Collects the child nodes by name and connects the five buttons. It has to run before the first
// UpdateView, and once per view: another call would add the click listeners a second time.
void EquipInforView::Init() {
    Platform::UINode& root = Node();
    m_Canvas = root.GetComponent<Platform::CanvasGroup>();
    m_EquipedCanvas = root.FindDeep("m_EquipedCanvas");
    m_QualityHeadImg = Find<Platform::UIImage>(root, "m_QualityHeadImg");
    m_QualityFrameImg = Find<Platform::UIImage>(root, "m_QualityFrameImg");
    m_NameTxt = Find<Platform::Text>(root, "m_NameTxt");
    m_QualityTxt = Find<Platform::Text>(root, "m_QualityTxt");
    m_InforFrameImg = Find<Platform::UIImage>(root, "m_InforFrameImg");
    m_EquipItemView = PackViewItem::Of(root.FindDeep("m_EquipItemView"));
    m_LevelTxt = Find<Platform::Text>(root, "m_LevelTxt");
    m_CareerTxt = Find<Platform::Text>(root, "m_CareerTxt");
    m_MainTypeTxt = Find<Platform::Text>(root, "m_MainTypeTxt");
    m_MainValueTxt = Find<Platform::Text>(root, "m_MainValueTxt");
    m_PowerTxt = Find<Platform::Text>(root, "m_PowerTxt");
    m_EnchantingTip = root.FindDeep("m_EnchantingTip");
    m_ForgeObj = root.FindDeep("m_ForgeObj");
    m_ForgeLevelTxt = Find<Platform::Text>(root, "m_ForgeLevelTxt");
    m_ForgeValueTxt = Find<Platform::Text>(root, "m_ForgeValueTxt");
    m_EnhanceObj = root.FindDeep("m_EnhanceObj");
    m_EnhanceText = Find<Platform::Text>(root, "m_EnhanceText");
    m_EnhanceValueTxt = Find<Platform::Text>(root, "m_EnhanceValueTxt");
    m_Scroll = root.FindDeep("m_Scroll");
    // The scrolled content is searched inside m_Scroll, not from the root, so another node called
    // Content elsewhere in the panel cannot be picked up.
    m_ScrollContent = m_Scroll ? m_Scroll->FindDeep("Content") : nullptr;
    m_PropertyTxt = Find<Platform::Text>(root, "m_PropertyTxt");
    m_LineObject = root.FindDeep("m_LineObject");
    m_SkillTxt = Find<Platform::Text>(root, "m_SkillTxt");
    m_ResolveObject = root.FindDeep("m_ResolveObject");
    m_ResolveFrameImg = Find<Platform::UIImage>(root, "m_ResolveFrameImg");
    m_ResolveIconImg = Find<Platform::UIImage>(root, "m_ResolveIconImg");
    m_ResolveBgImg = Find<Platform::UIImage>(root, "m_ResolveBgImg");
    m_BtnsObject = root.FindDeep("m_BtnsObject");
    m_LockBtn = Find<Platform::Button>(root, "m_LockBtn");
    m_LockTxt = Find<Platform::Text>(root, "m_LockTxt");
    m_SelectBtn = Find<Platform::Button>(root, "m_SelectBtn");
    m_EquipBtn = Find<Platform::Button>(root, "m_EquipBtn");
    m_EquipTxt = Find<Platform::Text>(root, "m_EquipTxt");
    m_ResolveBtn = Find<Platform::Button>(root, "m_ResolveBtn");
    m_MoveBtn = Find<Platform::Button>(root, "m_MoveBtn");
    m_MoveTxt = Find<Platform::Text>(root, "m_MoveTxt");
    if (m_LockBtn) m_LockBtn->OnClick.AddListener([this] { OnClickChangeLockState(); });
    if (m_SelectBtn) m_SelectBtn->OnClick.AddListener([this] { OnClickSelect(); });
    if (m_EquipBtn) m_EquipBtn->OnClick.AddListener([this] { OnClickEquip(); });
    if (m_ResolveBtn) m_ResolveBtn->OnClick.AddListener([this] { OnClickResolve(); });
    if (m_MoveBtn) m_MoveBtn->OnClick.AddListener([this] { OnClickMove(); });
}

// Qualities 4 to 6 share the orange banner, and a value outside 1 to 6 gets the green one. Suit
// pieces in the book rely on that, since they are passed as 0.
std::string EquipInforView::GetQualityBg(int quality) {
    switch (quality) {
        case 1: return "Banner_Big_Grey";
        case 2: return "Banner_Big_Blue";
        case 3: return "Banner_Big_Purple";
        case 4:
        case 5:
        case 6: return "Banner_Big_Orange";
        default: return "Banner_Big_Green";
    }
}

// Takes two qualities on purpose: quality chooses the banner and the name colour, while ownQuality
// decides whether the extra frame appears, yellow for Inherit and red for Mythic.
void EquipInforView::ShowHeader(const DREquip& row, int quality, EquipQuality ownQuality) {
    if (m_QualityHeadImg) m_QualityHeadImg->SetSprite(GetQualityBg(quality));
    if (m_QualityFrameImg) {
        const bool shown = ownQuality == EquipQuality::Inherit || ownQuality == EquipQuality::Mythic;
        m_QualityFrameImg->Node().SetActive(shown);
        if (shown) m_QualityFrameImg->SetSprite(ownQuality == EquipQuality::Mythic ? "Frame_Type3_03_Red" : "Frame_Type3_03_Yellow");
    }
    const Platform::Color color = StaticUtility::GetQualityColor(static_cast<EquipQuality>(quality));
    SetText(m_NameTxt, Platform::Format("<color=#{0}>{1}</color>", ColorHex(color), row.Name));
}

// Shows a real item, or the book entry equipId when equipData is null; equipId is not used
// otherwise. isSelect marks the panel that carries the buttons, as opposed to the worn piece shown
// for comparison.
void EquipInforView::UpdateView(PackViewItem* viewItem, const EquipData::ItemPtr& equipData, UGuiForm* form, bool isSelect,
                                int equipId) {
    if (!equipData) {
        UpdateBookEquipInfor(equipId);
        return;
    }
    m_SelectViewItem = viewItem;
    m_Form = form;
    m_EquipData = equipData;
    const DREquip* row = EquipScreens::RowOf(*equipData);
    // The height is reset before any section runs, because the steps below subtract from it;
    // without the reset a reused panel would shrink further with each opening.
    m_SizeY = Size;
    if (m_ScrollContent) m_ScrollContent->AnchoredPosition.Y = 0.0f;
    // The panel is transparent while it is filled and made opaque near the end, so the early
    // return below leaves it invisible instead of showing the previous item's texts.
    if (m_Canvas) m_Canvas->Alpha = 0.0f;
    const auto& role = PlayerData::RoleData;
    if (!row || !role) {
        Platform::Log::Error("The details of equipment {0} cannot be shown.", equipData->EquipId);
        return;
    }
    bool enchanted = false;
    // The mark is matched by EquipId, which is the table row's id and not an id of the single
    // item, so a second copy of the same piece in that slot shows it as well.
    if (role->EnchantingData)
        if (auto it = role->EnchantingData->EnchantingDatas.find(row->EquipType); it != role->EnchantingData->EnchantingDatas.end() && it->second)
            enchanted = it->second->EquipId == equipData->EquipId;
    Show(m_EnchantingTip, enchanted);
    Show(m_EquipedCanvas, equipData->IsEquiped);
    // This value, worked out with the row, drives the banner, the name and the labels. The item's
    // stored Quality is still used for the extra frame, the resolve colours and the enhance and
    // forge thresholds, so the two should not be swapped.
    const EquipQuality q = equipData->GetQuality(row);
    ShowHeader(*row, static_cast<int>(q), equipData->Quality);
    SetText(m_QualityTxt, Platform::Format(equipData->ImmortalTypes ? "不朽{0}·{1}" : "{0}·{1}", StaticUtility::GetQualityName(q),
                                           StaticUtility::GetEquipName(row->EquipType)));
    if (m_EquipItemView) m_EquipItemView->UpdateView(equipData, PropType::None, nullptr);
    if (m_InforFrameImg) {
        m_InforFrameImg->Node().SetActive(true);
        m_InforFrameImg->Tint = StaticUtility::GetQualityColor(q);
    }
    SetText(m_LevelTxt, Platform::Format("等级限制 : {0}", equipData->EquipLevel));
    // A piece without a career limit shows \"无限制\". Otherwise the text names the role's own
    // career, in red when the piece does not fit it.
    if (row->Career.empty() || row->Career.front() == RoleCareer::None) SetText(m_CareerTxt, "无限制");
    else if (EquipScreens::FitsCareer(*row)) SetText(m_CareerTxt, StaticUtility::GetCareerName(role->Career));
    else SetText(m_CareerTxt, Platform::Format("<color=red>{0}</color>", StaticUtility::GetCareerName(role->Career)));
    // The label comes from the first entry of PropertyValues but the number from
    // MainPropertyValue, so the main property has to be the first one in that container.
    if (!equipData->PropertyValues.empty()) SetText(m_MainTypeTxt, StaticUtility::GetPropertyTxt(equipData->PropertyValues.begin()->first, 0.0f, ""));
    const std::string main = std::to_string(equipData->MainPropertyValue);
    SetText(m_MainValueTxt, equipData->IsGold ? Platform::Format("<color=#00FFFF>{0}</color>", main) : main);
    SetText(m_PowerTxt, Platform::Format("战力：{0}", StaticUtility::LongToString_C(equipData->GetPower(), 3)));
    UpdateDetailsView(*row);
    Show(m_BtnsObject, isSelect);
    // This step and the next read m_EquipData and may each take 60 off m_SizeY, so they must
    // follow the assignments and the reset above.
    UpdateEnhanceView();
    UpdateForegeView();
    if (m_Canvas) m_Canvas->Alpha = 1.0f;
    // The resolve block belongs to items opened from the resolve screen. Elsewhere it is hidden
    // and its 60 units come off the height.
    const bool resolve = dynamic_cast<UIResolveForm*>(form) != nullptr;
    Show(m_ResolveObject, resolve);
    if (resolve) {
        if (m_ResolveBgImg) m_ResolveBgImg->Tint = StaticUtility::GetQualityColor(equipData->Quality);
        if (m_ResolveFrameImg) m_ResolveFrameImg->SetSprite(StaticUtility::GetQualityBg(equipData->Quality));
        if (m_ResolveIconImg) m_ResolveIconImg->SetSprite(StaticUtility::GetQualityMatIcon(equipData->Quality));
    } else {
        m_SizeY -= 60.0f;
    }
    // A null row tells UpdateBtnsView that this panel has no buttons, matching the m_BtnsObject
    // node hidden above by the same isSelect flag.
    UpdateBtnsView(isSelect ? row : nullptr);
}

// Builds the property lines as one text with inline marks, then the skill part. A line reads mark,
// value, coloured name and comparison; for instance a value of 12 against 15 on the worn piece
// ends in [Low].
void EquipInforView::UpdateDetailsView(const DREquip& row) {
    const auto& role = PlayerData::RoleData;
    EquipData::ItemPtr worn;
    if (role && role->EquipData)
        if (auto it = role->EquipData->EquipedData.find(row.EquipType); it != role->EquipData->EquipedData.end()) worn = it->second;
    std::string lines;
    for (const auto& [type, raw] : m_EquipData->PropertyValues) {
        // Attack and armor get no line among the details.
        if (type == PropertyType::Attack || type == PropertyType::Armor) continue;
        // The figure is read through GetPropertyValue for this item and for the worn one further
        // down, so the comparison uses values obtained the same way; the raw map value is not
        // shown.
        const float v = m_EquipData->GetPropertyValue(type);
        std::string line;
        if (m_EquipData->ImmortalTypes &&
            std::find(m_EquipData->ImmortalTypes->begin(), m_EquipData->ImmortalTypes->end(), type) != m_EquipData->ImmortalTypes->end())
            line += "[Star]";
        line += StaticUtility::GetPropertyValueTxt(type, v);
        std::string name = StaticUtility::GetPropertyTxt(type, 0.0f, "");
        int crafted = 0;
        if (m_EquipData->CraftTypes)
            if (auto it = m_EquipData->CraftTypes->find(type); it != m_EquipData->CraftTypes->end()) crafted = it->second;
        // The crafted count for the property sets the name's colour: 1 is blue, 2 yellow, 3 or
        // more orange, and 0 leaves it plain.
        if (crafted >= 3) name = Platform::Format("<color=#F75826>{0}</color>", name);
        else if (crafted == 2) name = Platform::Format("<color=yellow>{0}</color>", name);
        else if (crafted == 1) name = Platform::Format("<color=#4AACF7>{0}</color>", name);
        line += " " + name;
        // The pointer test keeps the worn piece from being compared with itself. A property the
        // worn piece lacks, or one with an equal value, gets no mark.
        if (worn && worn != m_EquipData && worn->PropertyValues.contains(type)) {
            const float w = worn->GetPropertyValue(type);
            if (v < w) line += "[Low]";
            else if (v > w) line += "[Upper]";
        }
        if (!lines.empty()) lines += "\n";
        lines += line;
    }
    SetText(m_PropertyTxt, lines);
    // The skill depends on the role's career as well as on the piece. Without a role the id is 0,
    // which hides both the separator and the skill text; OnUpdate then leaves them out of the
    // height.
    const int skill = role ? StaticUtility::GetEquipSkillId(row, role->Career) : 0;
    Show(m_LineObject, skill > 0);
    if (m_SkillTxt) m_SkillTxt->Node().SetActive(skill > 0);
    if (skill > 0) UpdateSkillText(row, skill, m_EquipData ? m_EquipData->SkillLevel() : 1);
}

// Writes one skill for an ordinary piece, or the list of pieces and bonuses for a suit (Suit above
// 0). skillLevel matters just for the ordinary piece; the suit branch does not read it.
void EquipInforView::UpdateSkillText(const DREquip& config, int equipSkillId, int skillLevel) {
    if (!m_SkillTxt) return;
    const auto& role = PlayerData::RoleData;
    if (config.Suit <= 0) {
        const DRSkill* skill = SkillRow(equipSkillId);
        if (!skill) return;
        std::string text = skill->SkillDec;
        // The first value decides whether the description is formatted at all. Levels start at 1
        // and the value index at 0, hence skillLevel - 1: level 3 reads index 2.
        if (!skill->SkillValues.empty() && skill->SkillValues[0] != 0.0f)
            text = Platform::Format(text, SkillValueAt::Get(*skill, skillLevel - 1, "Item details"));
        text = NumberHighlight::Apply(text);
        if (skill->EffectSkillId > 0)
            if (const DRSkill* effect = SkillRow(skill->EffectSkillId))
                text = ReplaceAll(text, "SkillName", Platform::Format("<color=#4AACF7>{0}</color>", effect->SkillName));
        m_SkillTxt->SetText(Platform::Format("[Star]<color=#FF8000>{0}</color>", text));
        return;
    }
    std::string text;
    int worn = 0;
    if (role) {
        // The pointers start as null, so if the table cannot be read the loop below skips them and
        // the bonuses are still listed, with no piece counted as worn.
        std::array<const DREquip*, 6> rows{};
        try {
            rows = ConfigSystem::Instance().Tables().DREquipTable().GetSuitEquips(role->Career, config.Suit);
        } catch (const std::exception& e) {
            Platform::Log::Error("The equipment table cannot be read: {0}", e.what());
        }
        for (const DREquip* piece : rows) {
            if (!piece) continue;
            bool wears = false;
            // A piece counts as worn when its own slot holds an item with the same row id; another
            // item in that slot does not count. The total decides below which bonuses are active.
            if (role->EquipData)
                if (auto it = role->EquipData->EquipedData.find(piece->EquipType); it != role->EquipData->EquipedData.end())
                    wears = it->second && it->second->EquipId == piece->Id;
            worn += wears;
            if (!text.empty()) text += "\n";
            text += Platform::Format(wears ? "[E]<color=#FF8000>{0}</color>" : "[D]<color=#B7B1B5>{0}</color>", piece->Name);
        }
    }
    // Lowers the number of pieces a bonus needs. With a need of 4 and a reduction of 1, three worn
    // pieces are enough and the line starts with (4-1); with two worn it stays grey and shows (4).
    const int r = EquipSkillData::SuitNeedNumberReduce();
    // Follows PreSkills from the given skill to its predecessors, so the bonuses are listed in
    // that order. The guard ends the walk after 32 steps, which keeps a loop in the table data
    // from hanging the game.
    for (int id = equipSkillId, guard = 0; id > 0 && guard < 32; ++guard) {
        const DRSkill* skill = SkillRow(id);
        if (!skill) break;
        std::string dec = SkillDescription(*skill, skill->SkillValues.empty() ? 0.0f : skill->SkillValues[0]);
        // \"Skill_Name\" is a different placeholder from the \"SkillName\" that SkillDescription
        // has already filled: this one is resolved through SkillNumber, that one through
        // EffectSkillId. Neither word contains the other, so the earlier replacement leaves this
        // one intact.
        if (skill->SkillNumber > 0 && dec.find("Skill_Name") != std::string::npos)
            if (const DRSkill* named = SkillRow(skill->SkillNumber))
                dec = ReplaceAll(dec, "Skill_Name", Platform::Format("<color=#4AACF7>{0}</color>", named->SkillName));
        if (worn < skill->UnlockSkillNeed - r) text = Platform::Format("{0}\n<color=#B7B1B5>({1})：{2}</color>", text, skill->UnlockSkillNeed, dec);
        else if (r == 0) text = Platform::Format("{0}\n<color=#B5FF5F>({1})：{2}</color>", text, skill->UnlockSkillNeed, dec);
        else text = Platform::Format("{0}\n<color=#B5FF5F>({1}-{2})：{3}</color>", text, skill->UnlockSkillNeed, r, dec);
        id = skill->PreSkills;
    }
    m_SkillTxt->SetText(text);
}

// Shows a table row with no item behind it. Level, power, properties and buttons have no source
// here, so they are blanked or hidden and the height is cut to match.
void EquipInforView::UpdateBookEquipInfor(int equipId) {
    // The item, form and cell of an earlier opening are dropped first, so a click handler cannot
    // act on an item this panel no longer shows.
    m_EquipData = nullptr;
    m_Form = nullptr;
    m_SelectViewItem = nullptr;
    const DREquip* row = nullptr;
    try {
        row = ConfigSystem::Instance().Tables().DREquipTable().GetOrDefault(equipId);
    } catch (const std::exception& e) {
        Platform::Log::Error("The equipment table cannot be read: {0}", e.what());
    }
    m_SizeY = Size;
    if (m_ScrollContent) m_ScrollContent->AnchoredPosition.Y = 0.0f;
    if (!row) {
        Platform::Log::Error("There is no equipment row {0} for the book.", equipId);
        return;
    }
    // A suit piece is drawn with quality 0, which gives the green banner; another piece uses the
    // first quality its row lists, or 0 when the list is empty.
    const int q = row->Suit > 0 ? 0 : (row->Qualitys.empty() ? 0 : static_cast<int>(row->Qualitys.front()));
    Show(m_EnchantingTip, false);
    Show(m_EquipedCanvas, false);
    ShowHeader(*row, q, row->Suit > 0 ? EquipQuality::None : static_cast<EquipQuality>(q));
    SetText(m_QualityTxt, Platform::Format("{0}·{1}", StaticUtility::GetQualityName(static_cast<EquipQuality>(q)),
                                           StaticUtility::GetEquipName(row->EquipType)));
    if (m_InforFrameImg) m_InforFrameImg->Node().SetActive(false);
    if (m_EquipItemView) {
        // The item cell draws from item data, so a temporary item with just the row id and quality
        // is made for it. It is not added to the role's equipment.
        auto shown = std::make_shared<EquipData::EquipItemData>();
        shown->EquipId = row->Id;
        shown->Quality = static_cast<EquipQuality>(q);
        m_EquipItemView->UpdateView(shown, PropType::None, nullptr);
        if (m_EquipItemView->InforTxt()) m_EquipItemView->InforTxt()->SetText("");
    }
    for (Platform::Text* text : {m_LevelTxt, m_MainTypeTxt, m_MainValueTxt, m_PowerTxt, m_PropertyTxt, m_EnhanceText, m_EnhanceValueTxt})
        SetText(text, "");
    const auto& role = PlayerData::RoleData;
    const bool anyCareer = row->Career.empty() || row->Career.front() == RoleCareer::None;
    SetText(m_CareerTxt, anyCareer || !role ? "无限制" : StaticUtility::GetCareerName(role->Career));
    const int skill = role ? StaticUtility::GetEquipSkillId(*row, role->Career) : 0;
    Show(m_LineObject, skill > 0);
    if (m_SkillTxt) m_SkillTxt->Node().SetActive(skill > 0);
    // The book has no item to ask for a skill level, so it is derived from the quality: 5 gives
    // level 3, while 3 and below give level 1. The lower bound keeps the index level - 1 from
    // going negative.
    if (skill > 0) UpdateSkillText(*row, skill, std::max(1, q - 2));
    for (Platform::UINode* node : {m_BtnsObject, m_ForgeObj, m_EnhanceObj, m_ResolveObject}) Show(node, false);
    // Takes off the fixed heights of what the book page leaves out, 495 in total. UpdateView
    // subtracts its own sections step by step, so a change to a section's height has to be made in
    // both places.
    m_SizeY -= 60 + 60 + 60 + 120 + 195;
    if (m_Canvas) m_Canvas->Alpha = 1.0f;
}

// The enhance level belongs to the slot, not to the item, so any piece of that type would show the
// same level, capped at MaxEnhanceLevel. It appears when the item's stored quality is above
// Inherit.
void EquipInforView::UpdateEnhanceView() {
    const auto& role = PlayerData::RoleData;
    const DREquip* row = m_EquipData ? EquipScreens::RowOf(*m_EquipData) : nullptr;
    int level = 0;
    if (role && role->EnhanceData && row)
        if (auto it = role->EnhanceData->EquipEnhanceData.find(row->EquipType); it != role->EnhanceData->EquipEnhanceData.end())
            level = std::min(it->second, EnhanceData::MaxEnhanceLevel);
    // A level above 0 implies that a row, and therefore m_EquipData, was found; the order of the
    // two tests is what protects the pointer.
    const bool shown = level > 0 && m_EquipData->Quality > EquipQuality::Inherit;
    Show(m_EnhanceObj, shown);
    if (!shown) {
        // A hidden section must give its 60 units back, or the panel would keep an empty strip.
        m_SizeY -= 60.0f;
        return;
    }
    // Indexed by the numeric value of EquipType, so the ten entries must follow the order of that
    // enum. A new slot type needs its entry at the same position, and the last two slots share one
    // property.
    static constexpr PropertyType ByType[] = {PropertyType::CriticalDamage, PropertyType::Critical,    PropertyType::AttackSpeed,
                                              PropertyType::MoveSpeed,      PropertyType::HealthRate,  PropertyType::EliteDamageAdd,
                                              PropertyType::DamageAdd,      PropertyType::AttackRate,  PropertyType::ElementDamage,
                                              PropertyType::ElementDamage};
    const PropertyType type = ByType[static_cast<size_t>(row->EquipType)];
    SetText(m_EnhanceText, Platform::Format("强化+{0}", level));
    SetText(m_EnhanceValueTxt, StaticUtility::GetPropertyTxt(type, PropertySources::EnhancePropertyValue(row->EquipType, level), ""));
}

// As with enhancing, the level is looked up by slot. It is shown for items whose stored quality is
// above Legend, and the values come from the forge row whose id is that level.
void EquipInforView::UpdateForegeView() {
    const auto& role = PlayerData::RoleData;
    const DREquip* row = m_EquipData ? EquipScreens::RowOf(*m_EquipData) : nullptr;
    int level = 0;
    if (role && role->ForgeData && row)
        if (auto it = role->ForgeData->EquipForgeData.find(row->EquipType); it != role->ForgeData->EquipForgeData.end()) level = it->second;
    const DRForge* forge = nullptr;
    // Testing the level first protects m_EquipData, since the level stays 0 without an item. A
    // missing row is logged and then treated like an unforged slot: the section is hidden and its
    // height given back.
    if (level > 0 && m_EquipData->Quality > EquipQuality::Legend) {
        try {
            forge = ConfigSystem::Instance().Tables().DRForgeTable().GetOrDefault(level);
        } catch (const std::exception& e) {
            Platform::Log::Error("The forge table cannot be read: {0}", e.what());
        }
        if (!forge) Platform::Log::Error("There is no forge row {0}.", level);
    }
    Show(m_ForgeObj, forge != nullptr);
    if (!forge) {
        m_SizeY -= 60.0f;
        return;
    }
    SetText(m_ForgeLevelTxt, Platform::Format("{0}/{1}", level, ForgeData::MaxForgeLevel));
    SetText(m_ForgeValueTxt, PropertySources::ForgeIsAttack(row->EquipType) ? Platform::Format("<color=white>+{0}</color>攻击", forge->Attack)
                                                                            : Platform::Format("<color=white>+{0}</color>生命", forge->Health));
}

// Sets the buttons according to the type of the form that opened the details. A null m_Form fails
// the four casts, which leaves just the lock button on.
void EquipInforView::UpdateBtnsView(const DREquip* row) {
    if (!row) {
        m_SizeY -= 120.0f;
        return;
    }
    const bool fromHouse = dynamic_cast<UIHouseEquipForm*>(m_Form) != nullptr;
    const bool fromEnchanting = dynamic_cast<IEquipCellOwner*>(m_Form) != nullptr;
    const bool fromEquip = dynamic_cast<UIEquipForm*>(m_Form) != nullptr;
    const bool fromResolve = dynamic_cast<UIResolveForm*>(m_Form) != nullptr;
    const auto& role = PlayerData::RoleData;
    if (m_MoveBtn) {
        m_MoveBtn->Node().SetActive(fromHouse);
        if (fromHouse) {
            // Decides the direction shown: an item in the backpack can be put into the storage
            // page (\"放入\", green), another one taken out (\"移除\", red).
            const bool inBackpack = role && role->EquipData && role->EquipData->InBackpack(m_EquipData);
            if (auto* image = m_MoveBtn->Node().GetComponent<Platform::UIImage>()) image->SetSprite(inBackpack ? "button_small_green" : "button_small_red");
            SetText(m_MoveTxt, inBackpack ? "放入" : "移除");
        }
    }
    if (m_SelectBtn) m_SelectBtn->Node().SetActive(fromEnchanting);
    if (m_LockBtn) {
        // Locking is offered on neither the storage screen nor the screens that pick an item; on
        // the picking screens the select button is shown.
        m_LockBtn->Node().SetActive(!fromHouse && !fromEnchanting);
        if (auto* image = m_LockBtn->Node().GetComponent<Platform::UIImage>()) image->SetSprite(m_EquipData->IsLock ? "button_small_blue" : "button_small_Legend");
        SetText(m_LockTxt, m_EquipData->IsLock ? "解锁" : "锁定");
    }
    if (m_EquipBtn) {
        m_EquipBtn->Node().SetActive(fromEquip);
        if (fromEquip) {
            // Set when the slot holds a different item. The label is then \"替换\" for an item not
            // worn, \"穿戴\" when the slot is free, and \"卸下\" when this item is the one worn.
            bool other = false;
            if (role && role->EquipData)
                if (auto it = role->EquipData->EquipedData.find(row->EquipType); it != role->EquipData->EquipedData.end())
                    other = it->second && it->second != m_EquipData;
            if (auto* image = m_EquipBtn->Node().GetComponent<Platform::UIImage>())
                image->SetSprite(m_EquipData->IsEquiped ? "button_small_red" : "button_small_green");
            SetText(m_EquipTxt, m_EquipData->IsEquiped ? "卸下" : (other ? "替换" : "穿戴"));
        }
    }
    if (m_ResolveBtn) m_ResolveBtn->Node().SetActive(fromResolve);
}

// Lays the texts out from their preferred heights, which depend on the text just set, so it is
// repeated on each update while the panel is active.
void EquipInforView::OnUpdate() {
    if (!m_PropertyTxt) return;
    // The property lines, then the separator and the skill text right below them.
    const float propertyHeight = m_PropertyTxt->PreferredHeight();
    m_PropertyTxt->Node().SizeDelta.Y = propertyHeight;
    float h = propertyHeight + 40.0f;
    if (m_LineObject && m_LineObject->ActiveSelf() && m_SkillTxt) {
        const float skillHeight = m_SkillTxt->PreferredHeight();
        m_LineObject->AnchoredPosition.Y = -(propertyHeight + 20.0f);
        m_SkillTxt->Node().AnchoredPosition.Y = -(propertyHeight + 30.0f);
        m_SkillTxt->Node().SizeDelta.Y = skillHeight;
        h += skillHeight + 25.0f;
    }
    if (m_ScrollContent) m_ScrollContent->SizeDelta.Y = h;
    // A long text (a suit's pieces and bonuses) scrolls inside a view that stays on the screen.
    const float area = std::max(0.0f, std::min({h, 500.0f, MaxHeight - m_SizeY}));
    // The visible area is the smallest of the content height, 500 and what MaxHeight leaves beside
    // the fixed part, but not below 0. Content 565 high in an area of 450 leaves 115 to reach by
    // scrolling.
    if (m_Scroll) m_Scroll->SizeDelta.Y = area;
    // m_SizeY holds the fixed part after the hidden sections were subtracted, so the frame ends
    // right where the shown content does.
    Node().SizeDelta.Y = area + m_SizeY;
}

// The view keeps no pointer to the popup that contains it, so it asks the form manager. If the
// popup is not found, nothing happens.
void EquipInforView::CloseForm() {
    if (UGuiForm* form = OpenForm(UIFormId::UIEquipInforForm)) {
        if (auto* page = dynamic_cast<UIPageForm*>(form)) page->Close(true);
        else form->Close();
    }
}

void EquipInforView::OnClickChangeLockState() {
    if (!m_EquipData) return;
    if (m_Form) m_Form->PlayUISound(1000);
    m_EquipData->ChangeLockState();
    // The lock is drawn in two places: the cell inside this panel and the cell of the list the
    // item was opened from. The latter is null for the worn piece in the comparison.
    if (m_EquipItemView) m_EquipItemView->UpdateLockView();
    if (m_SelectViewItem) m_SelectViewItem->UpdateLockView();
    // Repeats the sprite and label choice of UpdateBtnsView, because the popup stays open after
    // locking; the two have to be changed together.
    if (auto* image = m_LockBtn ? m_LockBtn->Node().GetComponent<Platform::UIImage>() : nullptr)
        image->SetSprite(m_EquipData->IsLock ? "button_small_blue" : "button_small_Legend");
    SetText(m_LockTxt, m_EquipData->IsLock ? "解锁" : "锁定");
}

void EquipInforView::OnClickSelect() {
    if (m_Form) m_Form->PlayUISound(1000);
    // The item is handed to the owner before the popup closes. If the opener is not an
    // IEquipCellOwner or there is no item, the click just closes.
    if (auto* owner = dynamic_cast<IEquipCellOwner*>(m_Form); owner && m_EquipData) owner->OnCellSelected(m_EquipData);
    CloseForm();
}

void EquipInforView::OnClickEquip() {
    if (m_Form) m_Form->PlayUISound(1000);
    // The refusal comes before CloseForm, so the details stay open behind the tip.
    if (EquipScreens::HardLevelLocked()) {
        UITipForm::ShowTip("高难度玩法禁止此操作");
        return;
    }
    const auto& role = PlayerData::RoleData;
    // A copy of the shared pointer is taken before closing, so the item stays valid for the calls
    // below whatever happens to m_EquipData meanwhile.
    const EquipData::ItemPtr item = m_EquipData;
    CloseForm();
    if (!role || !role->EquipData || !item) return;
    if (item->IsEquiped) role->EquipData->RemoveWearEquip(item, false, false);
    else role->EquipData->WearEquip(item);
}

void EquipInforView::OnClickResolve() {
    const auto& role = PlayerData::RoleData;
    const EquipData::ItemPtr item = m_EquipData;
    UGuiForm* form = m_Form;
    if (!role || !item) return;
    // Items above Epic are not resolved at once; a confirmation opens and the same ResolveEquip
    // call runs from its handler. Epic and lower go straight through. The stored quality counts
    // here, not the one shown in the header.
    if (item->Quality > EquipQuality::Epic) {
        if (form) form->PlayUISound(1000);
        auto confirm = std::make_shared<UIConfirmData>();
        confirm->Infor = "当前装备品质较高，确认分解?";
        // The captures are by value because the handler runs after this method has returned, when
        // references to its locals would no longer be valid.
        confirm->Confirm = [role, item, form] {
            if (form) form->PlayUISound(1004);
            role->ResolveEquip(item, false);
        };
        CloseForm();
        UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIConfirmForm, confirm);
        return;
    }
    if (form) form->PlayUISound(1004);
    CloseForm();
    role->ResolveEquip(item, false);
}

void EquipInforView::OnClickMove() {
    if (m_Form) m_Form->PlayUISound(1000);
    auto* house = dynamic_cast<UIHouseEquipForm*>(m_Form);
    const auto& role = PlayerData::RoleData;
    if (!house || !role || !role->EquipData) return;
    const int page = house->HouseIndex;
    // A storage page missing from HouseEquip is locked, so the move is refused before the popup
    // closes.
    if (!role->EquipData->HouseEquip.contains(page)) {
        UITipForm::ShowTip("当前仓库未解锁，禁止操作");
        return;
    }
    const EquipData::ItemPtr item = m_EquipData;
    CloseForm();
    // MoveEquip gets the page and the item; the direction shown on the button is not passed along.
    role->EquipData->MoveEquip(page, item);
}

// ---- PropViewItem ----

PropViewItem::PropViewItem(Platform::UINode& node) : UIComponent(node) {
    m_FrameImg = Find<Platform::UIImage>(node, "m_FrameImg");
    m_IconImg = Find<Platform::UIImage>(node, "m_IconImg");
    m_NameTxt = Find<Platform::Text>(node, "m_NameTxt");
    m_ValueTxt = Find<Platform::Text>(node, "m_ValueTxt");
    m_InforTxt = Find<Platform::Text>(node, "m_InforTxt");
}

// Shows a prop with an amount. With a null config the old name and icon remain, but the amount is
// still written and the held count reads 0. m_Config is set first because UpdateValueView looks up
// the held count through it.
void PropViewItem::UpdatePropView(const DRPropData* config, int64_t value, bool isLow) {
    m_Config = config;
    if (config) {
        // The suit box is drawn with quality None whatever its row says;
        // UIEquipInforForm::UpdatePropView applies the same exception to the name.
        const EquipQuality quality = config->Type == PropType::SuitBox ? EquipQuality::None : config->Quality;
        SetText(m_NameTxt, Platform::Format("<color=#{0}>{1}</color>", ColorHex(StaticUtility::GetQualityColor(quality)), config->Name));
        if (m_IconImg) m_IconImg->SetSprite(config->Icon);
        if (m_FrameImg) m_FrameImg->SetSprite(StaticUtility::GetQualityBg(quality));
    }
    UpdateValueView(value, isLow);
}

void PropViewItem::UpdateValueView(int64_t value, bool isLow) {
    SetText(m_ValueTxt, std::to_string(value));
    const auto& role = PlayerData::RoleData;
    const int64_t held = role && m_Config ? role->GetPropCount(m_Config->Type) : 0;
    const std::string text = Platform::Format("持有：{0}", StaticUtility::LongToString_C(held, 3));
    // isLow marks the cell as a cost: with 15 needed and 12 held, the held line turns red. The
    // result side passes false and stays plain.
    SetText(m_InforTxt, isLow && held < value ? Platform::Format("<color=red>{0}</color>", text) : text);
}

// ---- UIEquipInforForm ----

void UIEquipInforForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    m_EquipPageObject = &BindNode("m_EquipPageObject");
    for (size_t i = 0; i < m_EquipInforViews.size(); ++i) {
        // The children are named View0, View1 and so on, one per slot of the array. OnOpen
        // addresses the first two directly, so both have to exist.
        Platform::UINode& node = *BindNode("m_EquipInforViews").Find(Platform::Format("View{0}", i));
        auto* view = node.GetComponent<EquipInforView>();
        // A component already on the node is reused and one is added otherwise; Init then runs
        // once in either case.
        if (!view) view = node.AddComponent<EquipInforView>();
        view->Init();
        m_EquipInforViews[i] = view;
    }
    m_PropObject = &BindNode("m_PropObject");
    m_EquipItemView = PackViewItem::Of(m_PropObject->Find("m_EquipItemView"));
    m_PropNameTxt = &Bind<Platform::Text>("m_PropNameTxt");
    m_UseTxt = &Bind<Platform::Text>("m_UseTxt");
    m_SourceTxt = &Bind<Platform::Text>("m_SourceTxt");
    m_MergeBtnObject = &BindNode("m_MergeBtnObject");
    m_MergePage = &BindNode("m_MergePage");
    for (size_t i = 0; i < m_PropViewItem.size(); ++i) {
        Platform::UINode& node = *BindNode("m_PropViewItem").Find(Platform::Format("Item{0}", i));
        m_PropViewItem[i] = node.GetComponent<PropViewItem>() ? node.GetComponent<PropViewItem>() : node.AddComponent<PropViewItem>();
    }
    m_InputField = &Bind<Platform::InputField>("m_InputField");
    Bind<Platform::Button>("m_MergeBtnObject").OnClick.AddListener([this] { OnClickOpenMergePage(); });
    Bind<Platform::Button>("m_MergeBtn").OnClick.AddListener([this] { OnClickMerge(); });
    Bind<Platform::Button>("m_LowBtn").OnClick.AddListener([this] { OnClickReduce(); });
    Bind<Platform::Button>("m_AddBtn").OnClick.AddListener([this] { OnClickAdd(); });
    Bind<Platform::Button>("m_MaxBtn").OnClick.AddListener([this] { OnClickMax(); });
    // A typed count arrives when editing ends, not per keystroke, so a half-typed number is not
    // clamped while the player is still writing.
    m_InputField->OnEndEdit.AddListener([this](const std::string& text) { OnEdited(text); });
    BindCloseButton(*this);
}

// Chooses one of three layouts, in this order: a row id means the book entry, a prop type without
// an item means the prop page, and what remains is an equipment item. When both are set, the row
// id wins.
void UIEquipInforForm::OnOpen(const std::any& userData) {
    UIPageForm::OnOpen(userData);
    const InforViewData* data = std::any_cast<InforViewData>(&userData);
    if (!data) {
        Platform::Log::Error("The item details were opened without their data.");
        return;
    }
    m_Form = data->Form;
    // The form can be opened again, so the merge count and the merge page are put back to their
    // starting state before a layout is chosen.
    m_Number = 1;
    m_MergePage->SetActive(false);
    if (data->EquipId > 0) {
        m_EquipPageObject->SetActive(true);
        m_PropObject->SetActive(false);
        m_EquipInforViews[0]->Node().SetActive(true);
        m_EquipInforViews[0]->UpdateView(nullptr, nullptr, nullptr, false, data->EquipId);
        m_EquipInforViews[1]->Node().SetActive(false);
        return;
    }
    if (data->PropType != PropType::None && !data->EquipItemData) {
        m_EquipPageObject->SetActive(false);
        m_PropObject->SetActive(true);
        UpdatePropView(*data);
        return;
    }
    m_EquipPageObject->SetActive(true);
    m_PropObject->SetActive(false);
    const EquipData::ItemPtr& item = data->EquipItemData;
    EquipData::ItemPtr worn;
    const auto& role = PlayerData::RoleData;
    const DREquip* row = item ? EquipScreens::RowOf(*item) : nullptr;
    // Screens that pick an item get no comparison. For the others the worn piece of the same slot
    // is used, unless it is the opened item itself or the slot is empty.
    if (row && role && role->EquipData && !dynamic_cast<IEquipCellOwner*>(data->Form))
        if (auto it = role->EquipData->EquipedData.find(row->EquipType); it != role->EquipData->EquipedData.end() && it->second != item)
            worn = it->second;
    // When comparing, the worn piece takes the first panel without buttons and the opened item the
    // second one with them. Without a comparison the item moves to the first panel and the second
    // is hidden.
    if (worn) {
        m_EquipInforViews[0]->Node().SetActive(true);
        m_EquipInforViews[0]->UpdateView(nullptr, worn, data->Form, false, 0);
        m_EquipInforViews[1]->Node().SetActive(true);
        m_EquipInforViews[1]->UpdateView(data->ViewItem, item, data->Form, true, 0);
    } else {
        m_EquipInforViews[0]->Node().SetActive(true);
        m_EquipInforViews[0]->UpdateView(data->ViewItem, item, data->Form, true, 0);
        m_EquipInforViews[1]->Node().SetActive(false);
    }
}

void UIEquipInforForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIPageForm::OnUpdate(elapseSeconds, realElapseSeconds);
    for (EquipInforView* view : m_EquipInforViews)
        if (view->Node().ActiveSelf()) view->OnUpdate();
}

void UIEquipInforForm::OnClose(bool isShutdown, const std::any& userData) {
    // Clears the pointers of this opening. The merge handlers test m_Config and do nothing while
    // it is null.
    m_Config = nullptr;
    m_Form = nullptr;
    UIPageForm::OnClose(isShutdown, userData);
}

void UIEquipInforForm::UpdatePropView(const InforViewData& data) {
    m_Config = PropRow(data.PropType);
    if (m_EquipItemView) m_EquipItemView->UpdateView(nullptr, data.PropType, nullptr);
    if (!m_Config) {
        Platform::Log::Error("There is no prop row {0} for the details.", data.PropType);
        // Without a row there is nothing to merge, so a button left visible by an earlier prop is
        // hidden here.
        m_MergeBtnObject->SetActive(false);
        return;
    }
    const EquipQuality quality = m_Config->Type == PropType::SuitBox ? EquipQuality::None : m_Config->Quality;
    m_PropNameTxt->SetText(Platform::Format("<color=#{0}>{1}</color>", ColorHex(StaticUtility::GetQualityColor(quality)), m_Config->Name));
    m_UseTxt->SetText(m_Config->Dec);
    // The table stores a line break as the two characters backslash and n; they are turned into a
    // real one for display.
    m_SourceTxt->SetText(ReplaceAll(m_Config->SourceDec, "\\n", "\n"));
    const PropType type = m_Config->Type;
    // Just these three materials can be merged. The product is taken as the next PropType value,
    // so the enum must keep the higher material directly behind each of them.
    m_MergeBtnObject->SetActive(type == PropType::CommonMat || type == PropType::RareMat || type == PropType::EpicMat);
}

void UIEquipInforForm::OnClickOpenMergePage() {
    ClickSound();
    if (!m_Config) return;
    m_MergePage->SetActive(true);
    // At least 1, because MaxNumber and OnClickAdd calculate with this cost per merge, and a cost
    // of 0 would let OnClickAdd raise the count without limit.
    m_MatTo = std::max(1, StaticUtility::GetQualityMatCount(m_Config->Quality));
    m_PropViewItem[0]->UpdatePropView(m_Config, m_MatTo, true);
    m_PropViewItem[1]->UpdatePropView(PropRow(static_cast<PropType>(static_cast<int>(m_Config->Type) + 1)), 1, false);
    m_InputField->SetTextWithoutNotify(std::to_string(m_Number));
}

// Merges the role can pay, never below 1: with too few materials the count stays at 1 and the
// merge is refused by the rule ("材料数量不足").
int UIEquipInforForm::MaxNumber() const {
    const auto& role = PlayerData::RoleData;
    const int64_t held = role && m_Config ? role->GetPropCount(m_Config->Type) : 0;
    // With 17 held at a cost of 5 the result is 3; with 3 held the division gives 0, raised to 1.
    // The upper bound keeps the cast to int in range.
    return static_cast<int>(std::clamp<int64_t>(held / std::max(1, m_MatTo), 1, 1'000'000'000));
}

void UIEquipInforForm::OnClickAdd() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    const int64_t held = role && m_Config ? role->GetPropCount(m_Config->Type) : 0;
    // Raises the count if what is left after the current merges pays for one more. With 17 held at
    // a cost of 5, a count of 2 leaves 7 and becomes 3, and 3 leaves 2 and stays. The cast makes
    // the product 64-bit, so it cannot overflow an int.
    if (held - static_cast<int64_t>(m_Number) * m_MatTo >= m_MatTo) ++m_Number;
    UpdateMatNumberView();
}

void UIEquipInforForm::OnClickReduce() {
    ClickSound();
    if (m_Number > 1) --m_Number;
    UpdateMatNumberView();
}

void UIEquipInforForm::OnClickMax() {
    ClickSound();
    m_Number = MaxNumber();
    UpdateMatNumberView();
}

void UIEquipInforForm::OnEdited(const std::string& text) {
    // Only a whole number is taken; anything else puts the current count back.
    const bool whole = !text.empty() && text.size() <= 18 &&
                       std::all_of(text.begin() + (text[0] == '-' ? 1 : 0), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                       text != "-";
    // The limit of 18 characters above keeps stoll within range. The number is then clamped to
    // what can be paid: with a maximum of 3, \"99\" becomes 3 and \"-5\" becomes 1.
    if (whole) m_Number = static_cast<int>(std::clamp<long long>(std::stoll(text), 1, MaxNumber()));
    UpdateMatNumberView();
}

// Redraws the cost, the product and the input field from m_Number, so handlers that change the
// count call it last. It also restores the field after a rejected entry, without reporting that as
// a new edit.
void UIEquipInforForm::UpdateMatNumberView() {
    m_PropViewItem[0]->UpdateValueView(static_cast<int64_t>(m_Number) * m_MatTo, true);
    m_PropViewItem[1]->UpdateValueView(m_Number, false);
    m_InputField->SetTextWithoutNotify(std::to_string(m_Number));
}

void UIEquipInforForm::OnClickMerge() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Config) return;
    // If the merge is refused, the popup and the chosen count stay as they are.
    if (!role->MatMerge(*m_Config, m_Number)) return;
    OpenPropReward(static_cast<PropType>(static_cast<int>(m_Config->Type) + 1), StaticUtility::LongToString_C(m_Number, 3));
    // The opener's pack list is refreshed before closing, since OnClose clears m_Form and
    // m_Config, both of which are needed up to here.
    if (auto* equip = dynamic_cast<UIEquipForm*>(m_Form)) equip->UpdatePackView();
    Close(true);
}

}  // namespace GameLogic
