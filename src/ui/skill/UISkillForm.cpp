/*
 * Shows the skill tree of the role's career and the details page of a single skill. UISkillForm
 * loads the career's page layout and hangs group and node components on it by node name; a click
 * on a node opens UISkillInforForm with a skill id and level. Learned skills and points are not
 * kept by either form: both read PlayerData::RoleData at each redraw. After studying or giving
 * back a skill, the details page therefore calls RedrawTree first and then refreshes itself from
 * the same data.
 */
#include "src/ui/skill/UISkillForm.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UILayout.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipTip.h"
#include "src/data/HardLevelLock.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/framework/NodeNames.h"
#include "src/ui/framework/NumberHighlight.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

namespace {

constexpr const char* LockTip = "高难度关卡，禁止此操作";

// A skill row, or null (logged) for an id the table does not hold.
const DRSkill* SkillRow(int id) {
    // An exception from the table is logged and becomes null, so callers handle one failure case
    // and the rest of the screen is still drawn.
    try {
        if (const DRSkill* row = ConfigSystem::Instance().Tables().DRSkillTable().GetOrDefault(id)) return row;
        Platform::Log::Error("The skill table has no row {0}; it is left out of the skill screens.", id);
    } catch (const std::exception& e) {
        Platform::Log::Error("The skill table cannot be read: {0}", e.what());
    }
    return nullptr;
}

// Only the presence of the key counts here; the level is not looked at.
bool Learned(int id) {
    const auto& role = PlayerData::RoleData;
    return role && role->SkillData.find(id) != role->SkillData.end();
}

using NodeNames::NameNumber;

// Null if either the node or the component is missing, which is why the view items test their
// widgets before use.
template <class T>
T* Find(Platform::UINode& node, const char* name) {
    Platform::UINode* found = node.FindDeep(name);
    return found ? found->GetComponent<T>() : nullptr;
}

// The search resumes behind the inserted text, so a replacement that contains the searched word
// does not loop: "a" to "aa" in "ba" gives "baa" and ends. The searched word must not be empty.
std::string Replace(std::string text, std::string_view what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A skill name in the name colour; empty for an id without a row.
std::string NameTag(int id) {
    const DRSkill* row = SkillRow(id);
    return Platform::Format("<color=#4AACF7>{0}</color>", row ? row->SkillName : std::string());
}

}  // namespace

// ---- Nodes and groups ----

SkillFormViewItem::SkillFormViewItem(Platform::UINode& node, int skillId) : UIComponent(node), m_SkillId(skillId) {
    m_Icon = Find<Platform::UIImage>(node, "m_Icon");
    m_Line = Find<Platform::CanvasGroup>(node, "m_Line");
    m_SkillNameTxt = Find<Platform::Text>(node, "m_SkillNameTxt");
    m_SkillLevelTxt = Find<Platform::Text>(node, "m_SkillLevelTxt");
    // The handler reads m_SkillId at the time of the click, so a slot that has since been given
    // another skill opens the right one.
    if (auto* button = node.GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClick(); });
}

// Fills a slot of the studied skills strip, whose skill can differ from one redraw to the next. A
// null row empties the slot.
void SkillFormViewItem::UpdateSkillView(const DRSkill* row) {
    if (row) {
        if (m_Icon) m_Icon->Node().SetActive(true);
        // Must be set before the call below, which finds its skill by this id.
        m_SkillId = row->Id;
        UpdateSkillView();
        return;
    }
    // An id of 0 also makes OnClick ignore the empty slot.
    m_SkillId = 0;
    if (m_Icon) m_Icon->Node().SetActive(false);
    if (m_SkillNameTxt) m_SkillNameTxt->SetText("");
    if (m_SkillLevelTxt) m_SkillLevelTxt->SetText("");
}

// Redraws the node from the role's data and returns whether the skill is learned, which the group
// uses to choose its cover and tip.
bool SkillFormViewItem::UpdateSkillView() {
    const auto& role = PlayerData::RoleData;
    // Empty slots skip the lookup, which would otherwise log an error for them at each redraw.
    const DRSkill* row = m_SkillId > 0 ? SkillRow(m_SkillId) : nullptr;
    if (!row || !role) {
        // A node whose skill has no row shows nothing and counts as not learned.
        Node().SetActive(row != nullptr || m_SkillId <= 0);
        return false;
    }
    if (m_Icon) m_Icon->SetSprite(row->SkillIcon);
    if (m_SkillNameTxt) m_SkillNameTxt->SetText(row->SkillName);
    const int levels = static_cast<int>(row->SkillValues.size());
    auto learned = role->SkillData.find(m_SkillId);
    if (learned != role->SkillData.end() && learned->second) {
        if (m_Icon) m_Icon->SetGrey(false);
        if (m_Line) m_Line->Alpha = 1.0f;
        if (m_SkillLevelTxt) m_SkillLevelTxt->SetText(Platform::Format("{0}/{1}", learned->second->SkillLevel, levels));
        return true;
    }
    if (m_Icon) m_Icon->SetGrey(true);
    if (m_Line) m_Line->Alpha = 0.0f;
    // An unlearned skill counts as open when enough points are used, its prerequisite is learned
    // and no other skill of the same kind is studied. This decides only the level text: an open
    // skill with five levels shows "0/5", a closed one shows nothing. The icon is grey in both
    // cases.
    bool open = role->GetUseSkillPoints() >= row->UnlockSkillNeed;
    if (open && row->PreSkills > 0 && !Learned(row->PreSkills)) open = false;
    if (open) {
        const DRSkill* similar = role->StudiedSimilarSkill(m_SkillId);
        // A result that is this very skill does not block it.
        if (similar && similar->Id != m_SkillId) open = false;
    }
    if (m_SkillLevelTxt) m_SkillLevelTxt->SetText(open ? Platform::Format("0/{0}", levels) : std::string());
    return false;
}

// Opens the details with the learned level, or 0 if the skill is not learned. The click sound is
// played through the tree form and is left out when that form is not found.
void SkillFormViewItem::OnClick() {
    if (m_SkillId <= 0) return;
    UGuiForm* tree = nullptr;
    if (UIExtension::TryGetUIForm(Platform::UIFormManager::Instance(), UIFormId::UISkillForm, tree)) tree->PlayUISound(1000);
    int level = 0;
    if (const auto& role = PlayerData::RoleData) {
        auto it = role->SkillData.find(m_SkillId);
        if (it != role->SkillData.end() && it->second) level = it->second->SkillLevel;
    }
    // The data has to be a Request, as the details form casts to exactly that type and shows an
    // empty page for anything else.
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UISkillInforForm, UISkillInforForm::Request(m_SkillId, level));
}

SkillGroupViewItem::SkillGroupViewItem(Platform::UINode& node, int needUsePoint) : UIComponent(node), m_NeedUsePoint(needUsePoint) {
    m_LockTipTxt = Find<Platform::Text>(node, "m_LockTipTxt");
    m_WarningImg = Find<Platform::UIImage>(node, "m_WarningImg");
    // Walks the subtree with a stack of its own, so skill nodes may sit at any depth inside layout
    // containers. A node named "Skill_" plus a number becomes an item and is not searched further.
    std::vector<Platform::UINode*> pending = {&node};
    while (!pending.empty()) {
        Platform::UINode* at = pending.back();
        pending.pop_back();
        // Siblings are visited last to first, so the children Skill_1 and Skill_2 are stored as 2,
        // 1. UpdateSkillsView runs through the list backwards.
        for (auto it = at->Children().rbegin(); it != at->Children().rend(); ++it) {
            Platform::UINode& child = **it;
            if (auto id = NameNumber(child.Name(), "Skill_")) {
                auto* item = child.GetComponent<SkillFormViewItem>();
                if (!item) item = child.AddComponent<SkillFormViewItem>(*id);
                m_SkillViewItems.push_back(item);
            } else {
                pending.push_back(&child);
            }
        }
    }
}

void SkillGroupViewItem::UpdateSkillsView(int group) {
    bool anyLearned = false;
    // The |= does not short-circuit, so the remaining nodes are still redrawn after a learned one
    // has been found.
    for (auto it = m_SkillViewItems.rbegin(); it != m_SkillViewItems.rend(); ++it) anyLearned |= (*it)->UpdateSkillView();
    const auto& role = PlayerData::RoleData;
    // Points still missing for this group: with 10 needed and 7 counted it is 3 and the cover
    // stays up; at 0 or below the cover goes. Without a role nothing is counted and the full need
    // is shown.
    const int need = m_NeedUsePoint - (role ? role->GetBeforGroupSkillPoints(group) : 0);
    if (need <= 0) {
        if (m_LockTipTxt) m_LockTipTxt->SetText("");
        if (m_WarningImg) m_WarningImg->Node().SetActive(false);
        return;
    }
    if (m_WarningImg) {
        m_WarningImg->Node().SetActive(true);
        // Points can fall below the need after skills here were learned. That case gets a red tint
        // and a text about restoring the group; a group with nothing learned gets a dark tint and
        // a text about unlocking it.
        m_WarningImg->Tint = anyLearned ? Platform::Color{1.0f, 0.0f, 0.0f, 0.2f} : Platform::Color{0.0f, 0.0f, 0.0f, 0.4f};
    }
    if (m_LockTipTxt)
        m_LockTipTxt->SetText(anyLearned ? Platform::Format("<color=#FCA447>前置点数不足，</color>再投入<color=red>{0}</color>恢复", need)
                                         : Platform::Format("再投入<color=#FCA447>{0}</color>点解锁", need));
}

// ---- Skill tree ----

std::string UISkillForm::PageAsset(RoleCareer career) { return Platform::Format("Pre_{0}_SkillPage", Platform::EnumToText(career)); }

void UISkillForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_SkillPointTxt = &Bind<Platform::Text>("m_SkillPointTxt");
    m_SkillPageToggle = &Bind<Platform::Toggle>("m_SkillPageToggle");
    m_SkillPageTxt = &Bind<Platform::Text>("m_SkillPageTxt");
    m_StudySkills.clear();
    Platform::UINode& strip = BindNode("m_StudySkills");
    // Each child of the strip is a slot; which skill it shows is decided later, in
    // UpdateStudySkillsView.
    for (const auto& slot : strip.Children()) {
        auto* item = slot->GetComponent<SkillFormViewItem>();
        if (!item) item = slot->AddComponent<SkillFormViewItem>();
        m_StudySkills.push_back(item);
    }
    Bind<Platform::Button>("m_ResetBtn").OnClick.AddListener([this] { OnClickResetSkill(); });
    Platform::UINode& pages = BindNode("m_PageList");
    // Buttons are looked up as Page0, Page1 and so on, and a missing one is skipped. The index is
    // captured by value, so each button keeps its own.
    for (int i = 0; i < PageCount; ++i)
        if (Platform::UINode* page = pages.Find(Platform::Format("Page{0}", i)))
            if (auto* button = page->GetComponent<Platform::Button>()) button->OnClick.AddListener([this, i] { OnClickChangePageIndex(i); });
    BindCloseButton(*this);
}

void UISkillForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Paired with m_Pause.End in OnClose.
    m_Pause.Begin();
    m_SkillPageToggle->SetIsOnWithoutNotify(false);
    // Has to run before UpdateSkillViews, which draws the groups that this call creates.
    LoadSkillPage();
    // Redrawn on every opening: another role of the same career, or a role that levelled since,
    // must not see the last role's nodes, covers or points.
    UpdateSkillViews();
    const auto& role = PlayerData::RoleData;
    m_SkillPageTxt->SetText(Platform::Format("技能页{0}", role ? role->SkillPageIndex + 1 : 1));
}

void UISkillForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    m_Pause.End();
}

// Builds the page only when the career differs from the one last loaded, so reopening the form for
// the same career keeps the existing nodes.
void UISkillForm::LoadSkillPage() {
    const auto& role = PlayerData::RoleData;
    if (!role || role->Career == m_Career) return;
    // Set before loading, so a page that fails to load is logged once and not tried again until
    // the career changes.
    m_Career = role->Career;
    if (m_SkillPage) m_SkillPage->Destroy();
    m_SkillPage = nullptr;
    // The groups are components on the page destroyed above, so these pointers must not outlive
    // it. An empty list also keeps UpdateSkillViews working if the new page fails to load.
    m_SkillGroups.clear();
    // The page is read at once from the content folder, so it can never land after the form has
    // closed or the career has changed again.
    Platform::UILayoutAsset page = Platform::UILayout::Load(PageAsset(m_Career));
    if (!page.Root) {
        Platform::Log::Error("The skill page '{0}' does not load.", PageAsset(m_Career));
        return;
    }
    m_SkillPage = CachedTransform().Adopt(std::move(page.Root), 3);
    for (const auto& child : m_SkillPage->Children()) {
        // The number in the name is the points the group needs, not its position: SkillGroup_10
        // opens at 10 points. The position among the matching children becomes the group index
        // passed to UpdateSkillsView, so their order in the layout matters.
        auto need = NameNumber(child->Name(), "SkillGroup_");
        if (!need) continue;
        auto* group = child->GetComponent<SkillGroupViewItem>();
        if (!group) group = child->AddComponent<SkillGroupViewItem>(*need);
        m_SkillGroups.push_back(group);
    }
}

void UISkillForm::UpdateSkillViews() {
    for (int i = static_cast<int>(m_SkillGroups.size()) - 1; i >= 0; --i) m_SkillGroups[static_cast<size_t>(i)]->UpdateSkillsView(i);
    UpdateStudySkillsView();
    const auto& role = PlayerData::RoleData;
    m_SkillPointTxt->SetText(std::to_string(role ? role->GetLeftSkillPoints() : 0));
}

// Lists the enabled skills of type 0 in the strip, lowest unlock need first; the stable sort keeps
// equal ones in the order of SkillData. With four skills and six slots the last two are emptied,
// while skills beyond the last slot are not shown.
void UISkillForm::UpdateStudySkillsView() {
    std::vector<const DRSkill*> rows;
    if (const auto& role = PlayerData::RoleData) {
        for (const auto& [id, skill] : role->SkillData) {
            if (!skill || !skill->IsEnable) continue;
            const DRSkill* row = SkillRow(skill->SkillId);
            if (row && row->SkillType == 0) rows.push_back(row);
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const DRSkill* a, const DRSkill* b) { return a->UnlockSkillNeed < b->UnlockSkillNeed; });
    for (size_t i = 0; i < m_StudySkills.size(); ++i) m_StudySkills[i]->UpdateSkillView(i < rows.size() ? rows[i] : nullptr);
}

void UISkillForm::OnClickResetSkill() {
    ClickSound();
    if (HardLevelLock::IsLocked()) {
        EquipTip::ShowTip(LockTip);
        return;
    }
    auto confirm = std::make_shared<UIConfirmData>();
    confirm->Infor = "确认重置所有技能?";
    confirm->Confirm = [this] {
        // The role is read when the player agrees, not when the question is opened.
        if (const auto& role = PlayerData::RoleData) role->ResetSkill(false);
        UpdateSkillViews();
    };
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIConfirmForm, confirm);
}

void UISkillForm::OnClickChangePageIndex(int index) {
    if (HardLevelLock::IsLocked()) {
        EquipTip::ShowTip(LockTip);
        return;
    }
    const auto& role = PlayerData::RoleData;
    if (!role) return;
    m_SkillPageToggle->SetIsOnWithoutNotify(false);
    role->ChangeSkillPage(index);
    // Page indexes start at 0 and the label at 1, as in OnOpen.
    m_SkillPageTxt->SetText(Platform::Format("技能页{0}", index + 1));
    UpdateSkillViews();
}

// Searches the tree only, not the strip; null if the loaded page has no node for the skill.
SkillFormViewItem* UISkillForm::Node(int skillId) const {
    for (SkillGroupViewItem* group : m_SkillGroups)
        for (SkillFormViewItem* item : group->SkillViewItems())
            if (item->SkillId() == skillId) return item;
    return nullptr;
}

// ---- Skill details ----

void UISkillInforForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    m_SkillNameTxt = &Bind<Platform::Text>("m_SkillNameTxt");
    m_SkillIcon = &Bind<Platform::UIImage>("m_SkillIcon");
    m_SkillCDTxt = &Bind<Platform::Text>("m_SkillCDTxt");
    m_SkillEnergyTxt = &Bind<Platform::Text>("m_SkillEnergyTxt");
    m_SkillDecTxt = &Bind<Platform::Text>("m_SkillDecTxt");
    m_SkillUpDecTxt = &Bind<Platform::Text>("m_SkillUpDecTxt");
    m_SkillTipTxt = &Bind<Platform::Text>("m_SkillTipTxt");
    m_BtnsObject = &BindNode("m_BtnsObject");
    m_RebackPointBtn = &BindNode("m_RebackPointBtn");
    m_StudyBtn = &Bind<Platform::Button>("m_StudyBtn");
    m_StudyTxt = &Bind<Platform::Text>("m_StudyTxt");
    m_LevelUpEffect = &BindNode("m_LevelUpEffect");
    m_EnhanceValueTxt = &Bind<Platform::Text>("m_EnhanceValueTxt");
    m_EnhanceBtnObj = &BindNode("m_EnhanceBtnObj");
    m_EnhancePageObj = &BindNode("m_EnhancePageObj");
    m_CurLevelTxt = &Bind<Platform::Text>("m_CurLevelTxt");
    m_NextLevelTxt = &Bind<Platform::Text>("m_NextLevelTxt");
    m_NeedSkillStoneTxt = &Bind<Platform::Text>("m_NeedSkillStoneTxt");
    m_StudyBtn->OnClick.AddListener([this] { OnClickStudySkill(); });
    // This node and m_EnhanceBtnObj are each bound twice: above as a node to show or hide, here as
    // a button to listen to.
    Bind<Platform::Button>("m_RebackPointBtn").OnClick.AddListener([this] { OnClickRebackPoint(); });
    Bind<Platform::Button>("m_EnhanceBtnObj").OnClick.AddListener([this] { OnClickOpenEnhancePage(); });
    Bind<Platform::Button>("m_SkillEnhanceBtn").OnClick.AddListener([this] { OnClickSkillEnhance(); });
    Bind<Platform::Button>("m_EnhanceCloseBtn").OnClick.AddListener([this] {
        ClickSound(1001);
        m_EnhancePageObj->SetActive(false);
    });
    BindCloseButton(*this);
}

Platform::Text* UISkillInforForm::Field(std::string_view name) const {
    Platform::UINode* node = CachedTransform().FindDeep(name);
    return node ? node->GetComponent<Platform::Text>() : nullptr;
}

void UISkillInforForm::OnOpen(const std::any& userData) {
    UIPageForm::OnOpen(userData);
    // The pointer form of any_cast returns null for empty or differently typed data instead of
    // throwing.
    const Request* request = std::any_cast<Request>(&userData);
    if (!request) {
        Platform::Log::Error("The skill details open without a (skill id, level) request.");
        m_ShowSkillID = 0;
        UpdateSkillInforView(0);
        return;
    }
    m_LevelUpEffect->SetActive(false);
    // The panel of the last skill shown would show and spend for this one with the last one's figures.
    m_EnhancePageObj->SetActive(false);
    m_ShowSkillID = request->first;
    UpdateSkillInforView(request->second);
}

// The clamp keeps the stored level within 0 to MaxEnhanceLevel, because callers use it to index
// the enhancement tables. Level n has its value at index n - 1, and level 0 means not enhanced.
int UISkillInforForm::EnhanceLevel() const {
    const auto& role = PlayerData::RoleData;
    if (!role) return 0;
    auto it = role->SkillEnhanceData.find(m_ShowSkillID);
    return it == role->SkillEnhanceData.end() ? 0 : std::clamp(it->second, 0, SkillData::MaxEnhanceLevel);
}

// Gives 0 for a skill that is not learned, so it can be read right after a skill was given back.
int UISkillInforForm::LearnedLevel() const {
    const auto& role = PlayerData::RoleData;
    if (!role) return 0;
    auto it = role->SkillData.find(m_ShowSkillID);
    return it == role->SkillData.end() || !it->second ? 0 : it->second->SkillLevel;
}

// Draws the whole page for m_ShowSkillID. The level comes from the caller and is not checked
// against the role, so after a change callers pass LearnedLevel().
void UISkillInforForm::UpdateSkillInforView(int level) {
    m_LevelUpEffect->SetActive(false);
    const DRSkill* row = SkillRow(m_ShowSkillID);
    const auto& role = PlayerData::RoleData;
    if (!row || !role) {
        // Nothing to show: an empty page without buttons rather than stale texts.
        for (Platform::Text* t : {m_SkillNameTxt, m_SkillCDTxt, m_SkillEnergyTxt, m_SkillDecTxt, m_SkillUpDecTxt, m_SkillTipTxt, m_EnhanceValueTxt})
            t->SetText("");
        m_BtnsObject->SetActive(false);
        m_EnhanceBtnObj->SetActive(false);
        return;
    }
    const bool enhanceShown = row->SkillType == 0 && row->SkillGroup < 3;
    m_EnhanceBtnObj->SetActive(enhanceShown);
    m_SkillIcon->SetSprite(row->SkillIcon);
    const bool pet = IsPetSkill(m_ShowSkillID);
    // A pet skill counts as owned without an entry in SkillData, so it is drawn in full colour
    // with the level it was opened with.
    const bool owned = pet || role->SkillData.find(m_ShowSkillID) != role->SkillData.end();
    const int levels = static_cast<int>(row->SkillValues.size());
    m_SkillIcon->SetGrey(!owned);
    m_SkillNameTxt->SetText(owned ? Platform::Format("{0} ({1}/{2})", row->SkillName, level, levels)
                                  : Platform::Format("<color=grey>{0} ({1}/{2})</color>", row->SkillName, 0, levels));

    m_SkillCDTxt->Node().SetActive(row->SkillType == 0);
    if (row->SkillType == 0)
        m_SkillCDTxt->SetText(owned ? Platform::Format("冷却时间：<color=#8CC740>{0}</color>秒", row->Cd)
                                    : Platform::Format("<color=grey>冷却时间：{0}秒</color>", row->Cd));
    m_SkillEnergyTxt->Node().SetActive(row->NeedPower > 0);
    if (row->NeedPower > 0)
        m_SkillEnergyTxt->SetText(owned ? Platform::Format("能量消耗：<color=#8CC740>{0}</color>", row->NeedPower)
                                        : Platform::Format("<color=grey>能量消耗：{0}</color>", row->NeedPower));

    m_EnhanceValueTxt->SetText("");
    std::string description = row->SkillDec;
    // Without level values, or with a first value of 0, the description is used as it stands and
    // no number is filled in.
    if (!row->SkillValues.empty() && row->SkillValues.front() != 0.0f) {
        const int n = EnhanceLevel();
        if (enhanceShown && n > 0) m_EnhanceValueTxt->SetText(Platform::Format("伤害+{0}%", SkillData::SkillEnhanceValue[static_cast<size_t>(n - 1)]));
        // The main text shows the value of level 1 whatever the current level; the values of
        // higher levels follow in the lines below.
        description = Platform::Format(row->SkillDec, row->SkillValues.front());
    }
    // Numbers are highlighted before the skill names go in, since the name tag has digits in its
    // colour code that the highlighter must not see.
    description = NumberHighlight::Apply(description);
    if (row->EffectSkillId > 0) description = Replace(description, "SkillName", NameTag(row->EffectSkillId));
    if (description.find("Skill_Name") != std::string::npos && row->SkillNumber > 0)
        description = Replace(description, "Skill_Name", NameTag(row->SkillNumber));
    m_SkillDecTxt->SetText(description);

    std::string lines;
    for (int i = 2; i <= levels; ++i) {
        if (!lines.empty()) lines += "\n";
        const std::string up = Platform::Format(row->SkillUpDec, row->SkillValues[static_cast<size_t>(i - 1)]);
        if (owned && i <= level) lines = Platform::Format("{0}<color=white>【等级{1}】</color>：", lines, i) + NumberHighlight::Apply(up);
        else lines = Platform::Format("{0}<color=grey>【等级{1}】：", lines, i) + up + "</color>";
    }
    m_SkillUpDecTxt->SetText(lines);

    // Ends the drawing with a reason in place of the buttons. The checks below run in order, so
    // only the first obstacle is named.
    auto refuse = [this](const std::string& tip) {
        m_BtnsObject->SetActive(false);
        m_SkillTipTxt->SetText(tip);
    };
    // A pet skill gets neither buttons nor a reason.
    if (pet) return refuse("");
    if (role->GetBeforGroupSkillPoints(row->SkillGroup) < row->UnlockSkillNeed) return refuse("阶段未解锁");
    if (row->PreSkills > 0 && !Learned(row->PreSkills)) {
        const DRSkill* pre = SkillRow(row->PreSkills);
        return refuse(Platform::Format("未学会前置技能：{0}", pre ? pre->SkillName : std::string()));
    }
    if (const DRSkill* similar = role->StudiedSimilarSkill(m_ShowSkillID); similar && similar->Id != m_ShowSkillID)
        return refuse(Platform::Format("已学习同类型技能：{0}", similar->SkillName));
    m_SkillTipTxt->SetText("");
    m_BtnsObject->SetActive(true);
    m_RebackPointBtn->SetActive(owned);
    // Enabled again first, since a skill at full level shown earlier may have left the button
    // disabled.
    m_StudyBtn->SetInteractable(true);
    if (owned && level >= levels) {
        m_StudyTxt->SetText("已满级");
        m_StudyBtn->SetInteractable(false);
    } else {
        m_StudyTxt->SetText(owned ? "升级" : "学习");
    }
}

// Does nothing if the tree is not found. The lookup yields the base form type, hence the cast.
void UISkillInforForm::RedrawTree() {
    UGuiForm* form = nullptr;
    if (UIExtension::TryGetUIForm(Platform::UIFormManager::Instance(), UIFormId::UISkillForm, form))
        if (auto* tree = dynamic_cast<UISkillForm*>(form)) tree->UpdateSkillViews();
}

void UISkillInforForm::OnClickStudySkill() {
    const auto& role = PlayerData::RoleData;
    if (HardLevelLock::IsLocked()) {
        PlayUISound(1000);
        EquipTip::ShowTip(LockTip);
        return;
    }
    // A refused study gives only the click sound; nothing is redrawn.
    if (!role || !role->CanStudySkill(m_ShowSkillID)) {
        PlayUISound(1000);
        return;
    }
    PlayUISound(1002);
    role->StudySkill(m_ShowSkillID);
    RedrawTree();
    UpdateSkillInforView(LearnedLevel());
    // Must come last, because UpdateSkillInforView switches the effect off.
    m_LevelUpEffect->SetActive(true);
}

void UISkillInforForm::OnClickRebackPoint() {
    const auto& role = PlayerData::RoleData;
    if (HardLevelLock::IsLocked()) {
        PlayUISound(1000);
        EquipTip::ShowTip(LockTip);
        return;
    }
    if (!role) return;
    PlayUISound(1005);
    role->RemoveSkill(m_ShowSkillID);
    RedrawTree();
    // If the skill's entry is gone, LearnedLevel gives 0 and the page is drawn as not owned,
    // without the button to give points back.
    UpdateSkillInforView(LearnedLevel());
}

void UISkillInforForm::OnClickOpenEnhancePage() {
    ClickSound();
    if (EnhanceLevel() >= static_cast<int>(SkillData::SkillEnhanceValue.size())) {
        EquipTip::ShowTip("技能强化已经满级");
        return;
    }
    m_EnhancePageObj->SetActive(true);
    UpdateSkillEnhanceView();
}

// Shows the step from the current level to the next. At level 2 the current bonus is at index 1,
// while the next bonus and its cost are at index 2. Both tables therefore need an entry for each
// level up to MaxEnhanceLevel.
void UISkillInforForm::UpdateSkillEnhanceView() {
    const int level = EnhanceLevel();
    // Reached after the last enhancement: there is no next step to show, so the panel closes.
    if (level >= SkillData::MaxEnhanceLevel) {
        m_EnhancePageObj->SetActive(false);
        return;
    }
    const auto at = static_cast<size_t>(level);
    m_CurLevelTxt->SetText(level == 0 ? std::string("+0%") : Platform::Format("+{0}%", SkillData::SkillEnhanceValue[at - 1]));
    m_NextLevelTxt->SetText(Platform::Format("+{0}%", SkillData::SkillEnhanceValue[at]));
    const auto& role = PlayerData::RoleData;
    m_NeedSkillStoneTxt->SetText(Platform::Format("<color=#B2FF5E>{0}</color>/{1}", role ? role->GetPropCount(PropType::SkillStone) : 0,
                                                  SkillData::EnhanceSkillCost[at]));
}

void UISkillInforForm::OnClickSkillEnhance() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    const int level = EnhanceLevel();
    if (!role || level >= SkillData::MaxEnhanceLevel) return;
    const auto at = static_cast<size_t>(level);
    // The cost is that of the next level, the same figure the panel shows. If the role refuses,
    // the texts stay as they are.
    if (!role->SkillEnhance(m_ShowSkillID, SkillData::EnhanceSkillCost[at])) return;
    // The index was taken before the upgrade, so it now points at the bonus of the level just
    // reached: going from 2 to 3 shows index 2.
    m_EnhanceValueTxt->SetText(Platform::Format("伤害+{0}%", SkillData::SkillEnhanceValue[at]));
    UpdateSkillEnhanceView();
}

}  // namespace GameLogic
