#pragma once
// The skill tree (form 12) of the role in play and the skill details (form 28). The tree shows the
// page "Pre_{career}_SkillPage" of the role's career: its groups are the tiers in child order, each
// node a skill of the table. Tree nodes and groups read their settings from their node names
// ("SkillGroup_{need}", "Skill_{id}"). Every change goes through the skill rules of the role; both
// screens redraw after each change they make. Main thread only.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/framework/UGuiForm.h"
#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

class DRSkill;

// One skill node of a tree page, or one slot of the learned-skill strip.
class SkillFormViewItem : public Platform::UIComponent {
public:
    explicit SkillFormViewItem(Platform::UINode& node, int skillId = 0);
    // Strip slots: a row shows that skill, null empties the slot.
    void UpdateSkillView(const DRSkill* row);
    // Redraws the node; whether its skill is learned on the current page.
    bool UpdateSkillView();
    void OnClick();
    int SkillId() const { return m_SkillId; }
    Platform::UIImage* Icon() const { return m_Icon; }
    Platform::Text* NameTxt() const { return m_SkillNameTxt; }
    Platform::Text* LevelTxt() const { return m_SkillLevelTxt; }
    Platform::CanvasGroup* Line() const { return m_Line; }
    const char* TypeName() const override { return "SkillFormViewItem"; }

private:
    int m_SkillId = 0;
    Platform::UIImage* m_Icon = nullptr;
    Platform::CanvasGroup* m_Line = nullptr;
    Platform::Text* m_SkillNameTxt = nullptr;
    Platform::Text* m_SkillLevelTxt = nullptr;
};

// One tier of a tree page: the points it needs spent below it, its cover and lock text.
class SkillGroupViewItem : public Platform::UIComponent {
public:
    SkillGroupViewItem(Platform::UINode& node, int needUsePoint);
    void UpdateSkillsView(int group);
    int NeedUsePoint() const { return m_NeedUsePoint; }
    Platform::Text* LockTipTxt() const { return m_LockTipTxt; }
    Platform::UIImage* WarningImg() const { return m_WarningImg; }
    const std::vector<SkillFormViewItem*>& SkillViewItems() const { return m_SkillViewItems; }
    const char* TypeName() const override { return "SkillGroupViewItem"; }

private:
    int m_NeedUsePoint = 0;
    Platform::Text* m_LockTipTxt = nullptr;
    Platform::UIImage* m_WarningImg = nullptr;
    std::vector<SkillFormViewItem*> m_SkillViewItems;
};

class UISkillForm : public UGuiForm {
public:
    static constexpr int PageCount = 3;
    // The page layout of a career.
    static std::string PageAsset(RoleCareer career);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void LoadSkillPage();
    void UpdateSkillViews();
    void UpdateStudySkillsView();
    void OnClickResetSkill();
    void OnClickChangePageIndex(int index);

    const std::vector<SkillGroupViewItem*>& SkillGroups() const { return m_SkillGroups; }
    const std::vector<SkillFormViewItem*>& StudySkills() const { return m_StudySkills; }
    Platform::Text* SkillPointTxt() const { return m_SkillPointTxt; }
    Platform::Text* SkillPageTxt() const { return m_SkillPageTxt; }
    Platform::UINode* SkillPage() const { return m_SkillPage; }
    RoleCareer Career() const { return m_Career; }
    // The node of a skill on the loaded page, null when the page has none.
    SkillFormViewItem* Node(int skillId) const;

private:
    Platform::Text* m_SkillPointTxt = nullptr;
    std::vector<SkillFormViewItem*> m_StudySkills;
    Platform::Toggle* m_SkillPageToggle = nullptr;
    Platform::Text* m_SkillPageTxt = nullptr;
    Platform::UINode* m_SkillPage = nullptr;
    std::vector<SkillGroupViewItem*> m_SkillGroups;
    RoleCareer m_Career = RoleCareer::None;
    BattlePause m_Pause;
};

class UISkillInforForm : public UIPageForm {
public:
    // The open request: (skill id, level); the level is the learned one, 0 when not learned, or a
    // pet's quality for a pet skill.
    using Request = std::pair<int, int>;
    static bool IsPetSkill(int id) { return id >= 8000 && id <= 8999; }
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void UpdateSkillInforView(int level);
    void OnClickStudySkill();
    void OnClickRebackPoint();
    void OnClickOpenEnhancePage();
    void UpdateSkillEnhanceView();
    void OnClickSkillEnhance();

    int ShowSkillID() const { return m_ShowSkillID; }
    Platform::Text* Field(std::string_view name) const;
    Platform::UINode* BtnsObject() const { return m_BtnsObject; }
    Platform::UINode* RebackPointBtn() const { return m_RebackPointBtn; }
    Platform::Button* StudyBtn() const { return m_StudyBtn; }
    Platform::UINode* EnhanceBtnObj() const { return m_EnhanceBtnObj; }
    Platform::UINode* EnhancePageObj() const { return m_EnhancePageObj; }
    Platform::UINode* LevelUpEffect() const { return m_LevelUpEffect; }
    Platform::UIImage* SkillIcon() const { return m_SkillIcon; }

private:
    int EnhanceLevel() const;
    int LearnedLevel() const;
    void RedrawTree();

    Platform::Text* m_SkillNameTxt = nullptr;
    Platform::UIImage* m_SkillIcon = nullptr;
    Platform::Text* m_SkillCDTxt = nullptr;
    Platform::Text* m_SkillEnergyTxt = nullptr;
    Platform::Text* m_SkillDecTxt = nullptr;
    Platform::Text* m_SkillUpDecTxt = nullptr;
    Platform::Text* m_SkillTipTxt = nullptr;
    Platform::UINode* m_BtnsObject = nullptr;
    Platform::UINode* m_RebackPointBtn = nullptr;
    Platform::Button* m_StudyBtn = nullptr;
    Platform::Text* m_StudyTxt = nullptr;
    Platform::UINode* m_LevelUpEffect = nullptr;
    Platform::Text* m_EnhanceValueTxt = nullptr;
    Platform::UINode* m_EnhanceBtnObj = nullptr;
    Platform::UINode* m_EnhancePageObj = nullptr;
    Platform::Text* m_CurLevelTxt = nullptr;
    Platform::Text* m_NextLevelTxt = nullptr;
    Platform::Text* m_NeedSkillStoneTxt = nullptr;
    int m_ShowSkillID = 0;
};

}  // namespace GameLogic
