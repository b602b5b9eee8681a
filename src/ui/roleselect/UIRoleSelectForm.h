#pragma once
// Role select (form 10), the first game screen. The select page lists the saved roles as RoleItem
// rows (the last played first) and starts the game with the chosen one; the create page picks the
// career of a new role. Start runs the start sequence: the role is loaded or created, made the role
// in play and either sent straight into the first classical level (a role that has cleared none) or
// taken to the main menu with the menu map and its avatar behind the scene-change screen.
//
// Ownership: the form manager owns the form and its node tree; the rows are made on first need and
// kept while the form instance lives. The start sequence runs on the frame loop after the press and
// holds its own role and show record; it reaches the form only while the form is still valid and
// never after closing it. Main thread only.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class RoleData;
class UIRoleSelectForm;

// One row of the select page: career icon, level, creation date, power, a selecting toggle and the
// delete button. Lives on the row's node; `Owner` is the form that made it.
class RoleItem : public Platform::UIComponent {
public:
    RoleItem(Platform::UINode& node, UIRoleSelectForm* owner);

    void InitView(const RoleData& data);
    // Takes the id and shows the delete button while deletions are left.
    void UpdateDeleteView(int id);
    // Asks for confirmation, then deletes the row's role for good.
    void OnClickDeleteRole();

    int ID() const { return m_ID; }
    Platform::Toggle* Toggle() const { return m_Toggle; }
    Platform::Text* LevelText() const { return m_Level; }
    Platform::Text* CreateTimeText() const { return m_CreateTimeTxt; }
    Platform::Text* PowerText() const { return m_PowerTxt; }
    Platform::UIImage* Icon() const { return m_Icon; }
    Platform::UINode* DeleteObject() const { return m_DeletObj; }
    const char* TypeName() const override { return "RoleItem"; }

    // The power shown for a role: the sum of the parts its records can compute.
    static int64_t RolePower(const RoleData& data);

private:
    void ConfirmDelete();

    UIRoleSelectForm* m_Owner = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::Text* m_Level = nullptr;
    Platform::Text* m_CreateTimeTxt = nullptr;
    Platform::Text* m_PowerTxt = nullptr;
    Platform::Toggle* m_Toggle = nullptr;
    Platform::UINode* m_DeletObj = nullptr;
    int m_ID = 0;
};

class UIRoleSelectForm : public UGuiForm {
public:
    static constexpr const char* SelectTitle = "选择英雄";
    static constexpr const char* CreateTitle = "职业选择";
    static constexpr const char* CountFormat = "当前本地角色：<color=white>{0}/{1}</color>";
    static constexpr const char* CountFullFormat = "当前本地角色：<color=red>{0}/{1}</color>";
    static constexpr const char* DeleteConfirmFormat = "确认永久删除当前角色？当前剩余可用次数<color=red>{0}</color>";
    static constexpr const char* StartFailedTip = "进入游戏失败，请重试";
    static constexpr int MenuMapEntityId = 3000;
    static constexpr int SharedPetId = 1005;
    static constexpr int OfflineRewardSeconds = 180;
    // How long a start waits (wall clock) for a daily reset in flight before it reads the roles.
    static constexpr double DailyResetWaitSeconds = 15.0;

    // The hit-effect clip of a career's strikes (IGame::HitEffectAssetName is set to it at every start).
    static const char* HitEffectFor(RoleCareer career);
    // What every start of a role does before its world loads: the values a previous play may have
    // left are reset, the role becomes the last played and the role in play with a fresh property
    // table, and its career's hit effect is chosen.
    static void PutRoleInPlay(const std::shared_ptr<RoleData>& role);

    // Deletions of roles left on this installation (the settings store, default 3).
    static int DeletionsLeft();

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnClickSelectCareer(std::string_view careerName);
    void OnClickOpenCreatePage();
    void OnClickClose();
    void OnClickStartGame();
    void OnRoleToggleValueChange(int index);
    void InitRoleView(std::vector<std::shared_ptr<RoleData>> datas);
    void OnCompleteDeleteRole(RoleItem* item);

    // Read access for the screens around it and for tests.
    bool IsCreate() const { return m_IsCreate; }
    RoleCareer SelectCareer() const { return m_SelectCareer; }
    RoleItem* SelectItem() const { return m_SelectItem; }
    const std::vector<RoleItem*>& Items() const { return m_Items; }
    bool Starting() const { return m_Starting; }

private:
    void ShowCreatePage();
    void ShowSelectPage();
    void UpdateCountText(int count);
    // Points the selection at the first row (its toggle on), or at none.
    void SelectFirstRow();
    void NameRows();
    static Platform::Task<> StartGameSequence(UIRoleSelectForm* form, bool isCreate, RoleCareer career, int selectedId);
    static Platform::Task<> RunStartGame(UIRoleSelectForm* form, bool isCreate, RoleCareer career, int selectedId);

    Platform::UINode* m_SelectPage = nullptr;
    Platform::UINode* m_CreatePage = nullptr;
    Platform::Text* m_TitleTxt = nullptr;
    Platform::Text* m_RoleCountTxt = nullptr;
    Platform::UINode* m_ItemParent = nullptr;
    Platform::UINode* m_ItemTemplate = nullptr;
    Platform::Button* m_CreateBtn = nullptr;
    Platform::Toggle* m_ArcherToggle = nullptr;
    Platform::Text* m_RoleDecTxt = nullptr;
    Platform::UIImage* m_RoleIcon = nullptr;
    Platform::UINode* m_LockObj = nullptr;

    RoleItem* m_SelectItem = nullptr;
    std::vector<RoleItem*> m_Items;
    bool m_IsCreate = false;
    RoleCareer m_SelectCareer = RoleCareer::None;
    bool m_Starting = false;
};

}  // namespace GameLogic
