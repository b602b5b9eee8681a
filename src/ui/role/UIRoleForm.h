#pragma once
// The role's own panel (form 11), shown wherever the avatar is: level and experience, the entries
// of the equipment and skill screens with their red dots, the backpack-full marker, the active
// skill slots with their cooldowns and the icons of the buffs that carry one. The avatar opens it
// when shown and hands it the career's skill handles once open; the career controller reaches it
// through its two hooks (a new buff icon, a re-list of the skill bar) while it is open.
// Its skill slots and buff icons hold raw handles of the career: the form forgets them on close.
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UIWidgets.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class SkillHandleBase;
class ActiveSkillHandleBase;
class BuffHandleBase;
enum class RedDotType;

// One skill slot: icon, cooldown fill and whole seconds left.
class SkillViewItem {
public:
    SkillViewItem(Platform::UIImage* icon, Platform::UIImage* cdSlider, Platform::Text* cdTimeTxt);

    // Null: the slot shows nothing.
    void InitSkillView(ActiveSkillHandleBase* skillHandle);
    void OnUpdate();
    void ResetCD();

    ActiveSkillHandleBase* SkillHandle() const { return m_SkillHandle; }
    Platform::UIImage* Icon() const { return m_Icon; }
    Platform::UIImage* CDSlider() const { return m_CDSlider; }
    Platform::Text* CDTimeTxt() const { return m_CDTimeTxt; }
    float CDTime() const { return m_CDTime; }

private:
    Platform::UIImage* m_Icon = nullptr;
    Platform::UIImage* m_CDSlider = nullptr;
    Platform::Text* m_CDTimeTxt = nullptr;
    ActiveSkillHandleBase* m_SkillHandle = nullptr;
    float m_LeftTime = -1.0f;
    float m_CDTime = 0.0f;
};

// One buff icon: icon, remaining-time fill and stack count. Pooled by the form.
class BuffViewItem {
public:
    // The node holds "Icon" (image), "Duration" (filled image) and "FloorTxt" (text) children.
    explicit BuffViewItem(Platform::UINode* node);

    void ShowBuff(BuffHandleBase* handle, const std::string& buffIcon);
    // False (and the icon removed) once the buff is no longer enabled.
    bool UpdateBuffState();
    void RemoveBuff();

    Platform::UINode* Node() const { return m_Node; }
    BuffHandleBase* BuffHandle() const { return m_BuffHandle; }
    Platform::UIImage* Icon() const { return m_Icon; }
    Platform::UIImage* Duration() const { return m_Duration; }
    Platform::Text* FloorTxt() const { return m_FloorTxt; }

private:
    Platform::UINode* m_Node = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::UIImage* m_Duration = nullptr;
    Platform::Text* m_FloorTxt = nullptr;
    BuffHandleBase* m_BuffHandle = nullptr;
    // What the buff was when shown: a pooled buff record may serve another buff after it ends.
    int m_BuffId = 0;
    const void* m_BuffOwner = nullptr;
};

class UIRoleForm : public UGuiForm {
public:
    static constexpr int FormId = 11;
    static constexpr const char* AssetName = "UIRoleForm";

    UIRoleForm();
    ~UIRoleForm() override;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // A new buff icon, newest first.
    void AddBuff(BuffHandleBase* buff, const std::string& buffIcon);
    // Re-fills the skill slots from the career's skill table: enabled bar skills (skill type 0) by
    // their unlock level, active ones only.
    void InitSkillViewItems(const std::vector<std::pair<int, std::unique_ptr<SkillHandleBase>>>& skills);

    void OnBackpackEquipChange();
    void OnExpChange(float radio);
    void OnClickEquip();
    void OnClickSkill();

    void BindAllRedDotNames();
    void UnbindAllRedDotNames();
    void RefreshRedDotView();
    void OnRedDotRefresh(const std::string& redDotName, int result, RedDotType redDotType);

    // The open instance, null while closed (the career's hooks reach the form through it).
    static UIRoleForm* Current() { return s_Current; }

    const std::vector<SkillViewItem>& SkillItems() const { return m_SkillItems; }
    const std::vector<BuffViewItem*>& Buffs() const { return m_Buffs; }
    size_t FreeBuffCount() const { return m_BuffItems.size(); }
    Platform::Text* LevelTxt() const { return m_LevelTxt; }
    Platform::Text* ExpTxt() const { return m_ExpTxt; }
    Platform::UIImage* ExpSlider() const { return m_ExpSlider; }
    Platform::UINode* EquipFullObj() const { return m_EquipFullObj; }
    Platform::Button* EquipBtn() const { return m_EquipBtn; }
    Platform::Button* SkillBtn() const { return m_SkillBtn; }
    Platform::UINode* BuffParent() const { return m_BuffParent; }
    Platform::UINode* EquipRedPoint() const { return m_EquipRedPoint; }
    Platform::UINode* SkillRedPoint() const { return m_SkillRedPoint; }

private:
    void Subscribe(bool on);

    Platform::Button* m_EquipBtn = nullptr;
    Platform::Button* m_SkillBtn = nullptr;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::Text* m_ExpTxt = nullptr;
    Platform::UIImage* m_ExpSlider = nullptr;
    Platform::UINode* m_BuffParent = nullptr;
    Platform::UINode* m_BuffTemplate = nullptr;
    std::vector<SkillViewItem> m_SkillItems;
    Platform::UINode* m_EquipFullObj = nullptr;
    std::deque<BuffViewItem*> m_BuffItems;
    std::vector<BuffViewItem*> m_Buffs;
    std::vector<std::unique_ptr<BuffViewItem>> m_AllBuffItems;  // every icon made, never destroyed
    Platform::UINode* m_EquipRedPoint = nullptr;  // the red dots: shown while their name's result is above 0
    Platform::UINode* m_SkillRedPoint = nullptr;
    bool m_Subscribed = false;
    static inline UIRoleForm* s_Current = nullptr;
};

}  // namespace GameLogic
