/*
 * Draws the role's panel: level and experience, buttons to the equipment and skill pages with
 * their red dots, a bar of skill cooldowns and a row of buff icons. Experience, the full-backpack
 * mark and the red dots are pushed in by events while the form is open; cooldowns and buffs are
 * polled from their handles in OnUpdate. Slots and icons only borrow those handles, and OnClose
 * drops them. Buff icons circulate between a free queue and the shown list, while m_AllBuffItems
 * owns them. After a close the skill slots stay hidden until InitSkillViewItems assigns handles
 * again.
 */
#include "src/ui/role/UIRoleForm.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/SkillHandleBase.h"
#include "src/ui/framework/RedDotDefine.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

namespace {
// Gives null for a missing node or child, so the views can treat their parts as optional; an empty
// child name means the node itself.
template <class T>
T* ComponentAt(Platform::UINode* node, std::string_view child) {
    if (node == nullptr) return nullptr;
    Platform::UINode* n = child.empty() ? node : node->Find(child);
    return n != nullptr ? n->GetComponent<T>() : nullptr;
}
}  // namespace

// ---- SkillViewItem ----

SkillViewItem::SkillViewItem(Platform::UIImage* icon, Platform::UIImage* cdSlider, Platform::Text* cdTimeTxt)
    : m_Icon(icon), m_CDSlider(cdSlider), m_CDTimeTxt(cdTimeTxt) {}

// A null handle empties the slot and hides it. The handle is borrowed, so it must be replaced or
// cleared here before it is destroyed, since OnUpdate reads it every frame.
void SkillViewItem::InitSkillView(ActiveSkillHandleBase* skillHandle) {
    if (m_Icon != nullptr) {
        m_Icon->Node().SetActive(skillHandle != nullptr);
        // An empty slot is not drawn at all: a dark empty circle reads as a missing picture.
        if (Platform::UINode* slot = m_Icon->Node().Parent()) slot->SetActive(skillHandle != nullptr);
    }
    if (skillHandle != nullptr) {
        if (m_Icon != nullptr && skillHandle->Skill != nullptr) m_Icon->SetSprite(skillHandle->Skill->SkillIcon);
        // Matters when the former skill was still cooling down: m_LeftTime is then above 0,
        // OnUpdate does not learn a new length, and the fill is measured against this one. The
        // same handle given again keeps the length already learned.
        if (skillHandle != m_SkillHandle) m_CDTime = skillHandle->CD();
    }
    m_SkillHandle = skillHandle;
}

void SkillViewItem::OnUpdate() {
    if (m_SkillHandle == nullptr || !m_SkillHandle->IsEnable) return;
    float cd = m_SkillHandle->LeftCDTime();
    // The length of each cooldown is learned on its first frame, so the fill starts full whatever
    // shortened it.
    if (m_LeftTime <= 0.0f && cd > 0.0f) m_CDTime = cd;
    m_LeftTime = cd;
    if (cd > 0.0f) {
        // A cooldown first seen at 8 s gives a fill of 8 / 8 = 1; with 2.4 s left the fill is 0.3
        // and the text, rounded up, is 3, so 0 is never shown while time remains.
        if (m_CDSlider != nullptr) m_CDSlider->FillAmount = m_CDTime > 0.0f ? cd / m_CDTime : 1.0f;
        if (m_CDTimeTxt != nullptr) m_CDTimeTxt->SetText(std::to_string(static_cast<int>(std::ceil(cd))));
    } else {
        if (m_CDSlider != nullptr) m_CDSlider->FillAmount = 0.0f;
        if (m_CDTimeTxt != nullptr) m_CDTimeTxt->SetText("");
    }
}

// The -1 makes OnUpdate take the next running cooldown as a new one and learn its length. The
// handle stays bound.
void SkillViewItem::ResetCD() {
    m_LeftTime = -1.0f;
    m_CDTime = 0.0f;
    if (m_CDSlider != nullptr) m_CDSlider->FillAmount = 0.0f;
    if (m_CDTimeTxt != nullptr) m_CDTimeTxt->SetText("");
}

// ---- BuffViewItem ----

BuffViewItem::BuffViewItem(Platform::UINode* node)
    : m_Node(node),
      m_Icon(ComponentAt<Platform::UIImage>(node, "Icon")),
      m_Duration(ComponentAt<Platform::UIImage>(node, "Duration")),
      m_FloorTxt(ComponentAt<Platform::Text>(node, "FloorTxt")) {
    if (m_Icon == nullptr) m_Icon = ComponentAt<Platform::UIImage>(node, "");
}

void BuffViewItem::ShowBuff(BuffHandleBase* handle, const std::string& buffIcon) {
    if (m_Node == nullptr) return;
    // The newest buff comes first.
    m_Node->SetAsFirstSibling();
    m_Node->SetActive(true);
    m_BuffHandle = handle;
    // Id and owner are remembered beside the pointer, so UpdateBuffState can tell when the record
    // has been reused.
    m_BuffId = handle != nullptr ? handle->Id() : 0;
    m_BuffOwner = handle != nullptr ? handle->Owner() : nullptr;
    if (m_Icon != nullptr) m_Icon->SetSprite(buffIcon);
    if (m_Duration != nullptr) m_Duration->FillAmount = 0.0f;
    if (m_FloorTxt != nullptr) m_FloorTxt->SetText("");
}

// Returns false once the icon has hidden itself; moving it back to the free queue is left to the
// caller.
bool BuffViewItem::UpdateBuffState() {
    // Buffs are pooled records: one that ended may already serve another bearer or id, and is then
    // no longer the buff this icon shows.
    BuffHandleBase* buff = m_BuffHandle;
    if (buff == nullptr || !buff->IsEnable || buff->Id() != m_BuffId || buff->Owner() != m_BuffOwner) {
        RemoveBuff();
        return false;
    }
    int floor = buff->BuffFloor();
    // A single layer shows no number: a floor of 1 clears the text, 3 shows 3.
    if (m_FloorTxt != nullptr) m_FloorTxt->SetText(floor >= 2 ? std::to_string(floor) : std::string());
    if (m_Duration != nullptr) m_Duration->FillAmount = 1.0f - buff->GetLeftTimeRadio();
    return true;
}

void BuffViewItem::RemoveBuff() {
    m_BuffHandle = nullptr;
    m_BuffOwner = nullptr;
    m_BuffId = 0;
    if (m_Node != nullptr) m_Node->SetActive(false);
}

// ---- UIRoleForm ----

UIRoleForm::UIRoleForm() = default;

UIRoleForm::~UIRoleForm() {
    // Another form may have made itself current since; its pointer must stay.
    if (s_Current == this) s_Current = nullptr;
}

void UIRoleForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_EquipBtn = &Bind<Platform::Button>("m_EquipBtn");
    m_SkillBtn = &Bind<Platform::Button>("m_SkillBtn");
    m_LevelTxt = &Bind<Platform::Text>("m_LevelTxt");
    m_ExpTxt = &Bind<Platform::Text>("m_ExpTxt");
    m_ExpSlider = &Bind<Platform::UIImage>("m_ExpSlider");
    m_BuffParent = &BindNode("m_BuffParent");
    m_EquipFullObj = &BindNode("m_EquipFullObj");
    m_EquipRedPoint = &BindNode("m_EquipRedPoint");
    m_SkillRedPoint = &BindNode("m_SkillRedPoint");

    m_SkillItems.clear();
    Platform::UINode& slots = BindNode("m_SkillItems");
    for (const auto& slot : slots.Children()) {
        m_SkillItems.emplace_back(ComponentAt<Platform::UIImage>(slot.get(), "Icon"),
                                  ComponentAt<Platform::UIImage>(slot.get(), "CDSlider"),
                                  ComponentAt<Platform::Text>(slot.get(), "CDTimeTxt"));
    }

    // Added here, not in OnOpen, so that reopening the form does not make one click fire twice.
    m_EquipBtn->OnClick.AddListener([this] { OnClickEquip(); });
    m_SkillBtn->OnClick.AddListener([this] { OnClickSkill(); });

    // The template is itself the first pooled icon.
    m_BuffItems.clear();
    m_Buffs.clear();
    m_AllBuffItems.clear();
    // The pointer is kept because ShowBuff reorders the siblings, so the first child is later not
    // always the template.
    m_BuffTemplate = m_BuffParent->ChildCount() > 0 ? m_BuffParent->Child(0) : nullptr;
    if (m_BuffTemplate != nullptr) {
        // Held by unique_ptr, so growth of the container does not move the items that m_BuffItems
        // and m_Buffs point to.
        m_AllBuffItems.push_back(std::make_unique<BuffViewItem>(m_BuffTemplate));
        m_BuffItems.push_back(m_AllBuffItems.back().get());
        m_BuffTemplate->SetActive(false);
    } else {
        Platform::Log::Error("The role form has no buff icon template.");
    }
}

void UIRoleForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Subscribe(true);
    // Changes made while the form was closed were not heard, so the backpack mark and the
    // experience are read once by hand.
    OnBackpackEquipChange();

    float ratio = 0.0f;
    if (const auto& role = PlayerData::RoleData) {
        // At the top peak level the bar is full. Otherwise 50 of 200 gives 0.25, and a next value
        // of 0 gives an empty bar instead of a division by zero.
        if (role->PeakDotData && role->PeakDotData->PeakLevel >= PeakDotData::MaxLevel) {
            ratio = 1.0f;
        } else {
            float next = role->GetNextExp();
            ratio = next > 0.0f ? role->RoleEXP / next : 0.0f;
        }
    }
    OnExpChange(ratio);

    for (SkillViewItem& slot : m_SkillItems) slot.ResetCD();

    BindAllRedDotNames();
    RefreshRedDotView();
    s_Current = this;
}

void UIRoleForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Runs backwards because erase shifts only the later elements, which have been visited
    // already.
    for (size_t i = m_Buffs.size(); i-- > 0;) {
        BuffViewItem* item = m_Buffs[i];
        if (!item->UpdateBuffState()) {
            m_BuffItems.push_back(item);
            m_Buffs.erase(m_Buffs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (SkillViewItem& slot : m_SkillItems) slot.OnUpdate();
}

void UIRoleForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    Subscribe(false);
    for (BuffViewItem* item : m_Buffs) {
        item->RemoveBuff();
        m_BuffItems.push_back(item);
    }
    m_Buffs.clear();
    // The slots forget the career's handles: the career that made them may be gone by the next opening.
    for (SkillViewItem& slot : m_SkillItems) slot.InitSkillView(nullptr);
    UnbindAllRedDotNames();
    if (s_Current == this) s_Current = nullptr;
}

// The flag keeps each handler registered once however often this is called. Both branches must
// name the same events and methods, or a handler stays on the bus after the close.
void UIRoleForm::Subscribe(bool on) {
    auto& bus = Platform::EventBus::Instance();
    if (on && !m_Subscribed) {
        bus.Subscribe(Constant::GameEvent::BackpackEquipChangeEventId, this, &UIRoleForm::OnBackpackEquipChange);
        bus.Subscribe(Constant::GameEvent::ExpChangeEventId, this, &UIRoleForm::OnExpChange);
        m_Subscribed = true;
    } else if (!on && m_Subscribed) {
        bus.Unsubscribe(Constant::GameEvent::BackpackEquipChangeEventId, this, &UIRoleForm::OnBackpackEquipChange);
        bus.Unsubscribe(Constant::GameEvent::ExpChangeEventId, this, &UIRoleForm::OnExpChange);
        m_Subscribed = false;
    }
}

// Reuses the icon that has been free the longest and clones the template only when the queue is
// empty; with neither, the buff is not shown.
void UIRoleForm::AddBuff(BuffHandleBase* buff, const std::string& buffIcon) {
    if (buff == nullptr || m_BuffParent == nullptr) return;
    BuffViewItem* item = nullptr;
    if (!m_BuffItems.empty()) {
        item = m_BuffItems.front();
        m_BuffItems.pop_front();
    } else if (m_BuffTemplate != nullptr) {
        Platform::UINode* copy = m_BuffTemplate->Instantiate(m_BuffParent);
        m_AllBuffItems.push_back(std::make_unique<BuffViewItem>(copy));
        item = m_AllBuffItems.back().get();
    } else {
        return;
    }
    item->ShowBuff(buff, buffIcon);
    m_Buffs.push_back(item);
}

void UIRoleForm::InitSkillViewItems(const std::vector<std::pair<int, std::unique_ptr<SkillHandleBase>>>& skills) {
    std::vector<SkillHandleBase*> bar;
    for (const auto& [id, handle] : skills) {
        if (handle != nullptr && handle->Skill != nullptr && handle->Skill->SkillType == 0 && handle->IsEnable)
            bar.push_back(handle.get());
    }
    // Stable, so skills with equal needs keep their order in the list: needs of 10, 0, 10 give the
    // second, the first, the third.
    std::stable_sort(bar.begin(), bar.end(), [](const SkillHandleBase* a, const SkillHandleBase* b) {
        return a->Skill->UnlockSkillNeed < b->Skill->UnlockSkillNeed;
    });
    for (size_t i = m_SkillItems.size(); i-- > 0;) {
        // Slots past the end of the bar get null and hide; skills past the last slot are left out.
        // A handle that is not an ActiveSkillHandleBase leaves its slot empty rather than moving
        // the next one up.
        ActiveSkillHandleBase* active = i < bar.size() ? dynamic_cast<ActiveSkillHandleBase*>(bar[i]) : nullptr;
        m_SkillItems[i].InitSkillView(active);
    }
}

void UIRoleForm::OnBackpackEquipChange() {
    const auto& role = PlayerData::RoleData;
    if (m_EquipFullObj != nullptr) m_EquipFullObj->SetActive(role != nullptr && role->BackpackIsFull());
}

// The text gets the raw ratio and the bar a clamped one: 1.2 fills it to 1. The level is written
// here too, so it changes on screen only with an experience event or an opening.
void UIRoleForm::OnExpChange(float radio) {
    const auto& role = PlayerData::RoleData;
    if (role == nullptr) return;
    if (m_ExpTxt != nullptr) m_ExpTxt->SetText(role->GetExpProgress(radio));
    if (m_ExpSlider != nullptr) m_ExpSlider->FillAmount = std::clamp(radio, 0.0f, 1.0f);
    if (m_LevelTxt != nullptr) m_LevelTxt->SetText(std::to_string(role->Level));
}

void UIRoleForm::OnClickEquip() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIEquipForm);
}

void UIRoleForm::OnClickSkill() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UISkillForm);
}

void UIRoleForm::BindAllRedDotNames() {
    auto& manager = RedDotManager::Singleton();
    // One delegate serves both names, and OnRedDotRefresh tells them apart. It captures this, so
    // it has to be unbound before the form goes away, which OnClose does.
    RedDotRefreshDelegate refresh = [this](const std::string& name, int result, RedDotType type) {
        OnRedDotRefresh(name, result, type);
    };
    manager.BindRedDotName(RedDotNames::ROLE_UI_EQUIP, refresh);
    manager.BindRedDotName(RedDotNames::ROLE_UI_SKILL, refresh);
}

void UIRoleForm::UnbindAllRedDotNames() {
    auto& manager = RedDotManager::Singleton();
    manager.UnbindRedDotName(RedDotNames::ROLE_UI_EQUIP);
    manager.UnbindRedDotName(RedDotNames::ROLE_UI_SKILL);
}

void UIRoleForm::RefreshRedDotView() {
    auto& manager = RedDotManager::Singleton();
    manager.TriggerRedDotNameUpdate(RedDotNames::ROLE_UI_SKILL);
    manager.TriggerRedDotNameUpdate(RedDotNames::ROLE_UI_EQUIP);
}

void UIRoleForm::OnRedDotRefresh(const std::string& redDotName, int result, RedDotType /*redDotType*/) {
    if (redDotName == RedDotNames::ROLE_UI_EQUIP) {
        if (m_EquipRedPoint != nullptr) m_EquipRedPoint->SetActive(result > 0);
    } else if (redDotName == RedDotNames::ROLE_UI_SKILL) {
        if (m_SkillRedPoint != nullptr) m_SkillRedPoint->SetActive(result > 0);
    }
}

}  // namespace GameLogic
