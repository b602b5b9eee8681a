#pragma once
// The pet screen (form 15): every pet of the pet table in a grid, the selected pet's details and a
// preview of it, level up, quality (stars) upgrade, follow, the pet skill's details and the pet
// auto-resolve settings. The rules live in PetData; the screen shows their results. Main thread
// only; the preview loads on the frame loop.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/framework/EntityManager.h"
#include "platform/tasks/Task.h"
#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/RoleRecords.h"
#include "src/ui/framework/RedDotDefine.h"
#include "src/ui/framework/UGuiForm.h"

namespace Platform {
class Camera;
}

namespace GameLogic {

class DRPet;
class ToggleView;

// One cell of the pet grid; its toggle belongs to the grid's toggle group.
class PetItemView : public Platform::UIComponent {
public:
    static constexpr const char* Template = "PetItem";
    explicit PetItemView(Platform::UINode& node);
    static PetItemView* Of(Platform::UINode* node);
    const char* TypeName() const override { return "PetItemView"; }

    void UpdateView(const DRPet& config);
    void EnableToggle();
    void UpdateLevelView(const PetData::PetItemData* data);
    void UpdateFollowView(bool value);
    void UpdateStarsViwe(const PetData::PetItemData* data);
    void AddValueChangeCallback(std::function<void(PetItemView*)> call);
    void OnToggleValueChange(bool value);

    Platform::Toggle* m_Toggle = nullptr;
    Platform::UIImage* m_BgImg = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::UINode* m_FollowObj = nullptr;
    std::vector<Platform::UIImage*> m_StarsImg;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::UINode* m_LockObject = nullptr;
    std::function<void(PetItemView*)> m_Callback;
    const DRPet* Config = nullptr;
};

class UIPetForm : public UGuiForm {
public:
    static constexpr int PreviewEntityId = 5004;
    static constexpr int HiddenPetId = 1090;
    static constexpr int SkillSwitchPetId = 1005;
    static constexpr float PreviewPosition = 10000.0f;
    // The preview camera's view: its half height and how far above the pet's feet it looks.
    static constexpr float PreviewCameraSize = 0.8f;
    static constexpr float PreviewCameraLift = 0.3f;

    UIPetForm();
    ~UIPetForm() override;
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnClickLevelUp();
    void OnClickFollow();
    void OnClickOpenUpgrade();
    void OnClickUpgradePet();
    void OnClickOpenSkillInforForm();
    void OnClickOpenResolvePage();
    void OnClickGetCoin();
    void OnClickGetPet();
    void OnToggleValueChange(EquipQuality quality);
    void OnClickChangePetResolveSkillState(bool value);
    void OnRedDotRefresh(const std::string& redDotName, int result, RedDotType redDotType);

    // For drivers and tests.
    const std::vector<const DRPet*>& PetDatas() const { return m_PetDatas; }
    PetItemView* SelectedItem() const { return m_ItemView; }
    PetItemView* FollowMarkedItem() const { return m_LastSelectView; }
    const PetData::PetItemData* SelectedPet() const { return m_PetData; }
    const std::vector<Platform::ShowToken>& Previews() const { return m_PetsEntity; }
    Platform::Camera* PreviewCamera() const { return m_PreviewCamera; }
    Platform::RecycledGrid* ScrollView() const { return m_ScrollView; }
    Platform::Text* Field(std::string_view name) const;
    Platform::UINode* Object(std::string_view name) const;
    Platform::Button* LevelUpBtn() const { return m_LevelUpBtn; }
    // Full stars of a row of stars.
    static int FullStars(const std::vector<Platform::UIImage*>& stars);
    int DetailStars() const { return FullStars(m_StarsImg); }
    int UpgradePageStars() const { return FullStars(m_UpgradePageStarsImg); }
    Platform::Toggle* ResolveToggle(EquipQuality quality) const;

private:
    void BuildPetList();
    void Select(PetItemView* item);
    Platform::Task<> ShowPreview(uint64_t request, int petId, std::weak_ptr<int> life);
    void HidePreviews();
    void CreatePreviewCamera(Platform::UINode& rect);
    void UpdateDetails();
    void UpdateFollowButton();
    void UpdateUpgradePage();
    void WriteGold();
    void BindRedDots();
    void UnbindRedDots();
    Platform::UINode* OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int row, int column);
    const PetData* Pets() const;

    Platform::Text* m_CoinTxt = nullptr;
    Platform::RecycledGrid* m_ScrollView = nullptr;
    Platform::ToggleGroup* m_GridGroup = nullptr;
    Platform::UINode* m_AutoResolvePage = nullptr;
    Platform::Toggle* m_CommonToggle = nullptr;
    Platform::Toggle* m_RareToggle = nullptr;
    Platform::Toggle* m_EpicToggle = nullptr;
    Platform::Toggle* m_ScoreToggle = nullptr;
    Platform::UINode* m_UpgradePageObj = nullptr;
    std::vector<Platform::UIImage*> m_UpgradePageStarsImg;
    Platform::Text* m_UpAttackTxt = nullptr;
    Platform::Text* m_UpHealthTxt = nullptr;
    Platform::Text* m_UpExpTxt = nullptr;
    Platform::Text* m_UpLevelTxt = nullptr;
    Platform::UINode* m_FullQualityObj = nullptr;
    Platform::UINode* m_UpgradeBtn = nullptr;
    Platform::UIImage* m_GemIcon = nullptr;
    Platform::Text* m_HasGemTxt = nullptr;
    Platform::UINode* m_GetPetObj = nullptr;
    Platform::UINode* m_UpgradeObj = nullptr;
    Platform::Button* m_LevelUpBtn = nullptr;
    Platform::Text* m_CostCoinTxt = nullptr;
    Platform::UINode* m_UpgradeTipObj = nullptr;
    Platform::UINode* m_MaxLevelTip = nullptr;
    Platform::UINode* m_FollowObj = nullptr;
    Platform::UIImage* m_FollowBtnImg = nullptr;
    Platform::Text* m_FollowBtnTxt = nullptr;
    Platform::Text* m_NameTxt = nullptr;
    std::vector<Platform::UIImage*> m_StarsImg;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::Text* m_AttackTxt = nullptr;
    Platform::Text* m_HealthTxt = nullptr;
    Platform::Text* m_ExpTxt = nullptr;
    Platform::UIImage* m_SkillIcon = nullptr;
    Platform::UINode* m_LeveUpEffectObj = nullptr;
    ToggleView* m_PetSkillToggle = nullptr;
    Platform::UINode* m_FollowRedPoint = nullptr;
    Platform::UINode* m_EvolutionRedPoint = nullptr;
    Platform::UINode* m_UpgradeRedPoint = nullptr;

    PetData::PetItemData* m_PetData = nullptr;
    int m_SkillId = 0;
    std::vector<const DRPet*> m_PetDatas;
    PetItemView* m_ItemView = nullptr;
    PetItemView* m_LastSelectView = nullptr;
    std::vector<Platform::ShowToken> m_PetsEntity;
    Platform::Camera* m_PreviewCamera = nullptr;
    Platform::UINode* m_PreviewView = nullptr;
    // Each selection takes a new number; a preview that loads after a newer selection is hidden.
    uint64_t m_PreviewRequest = 0;
    // Lives while the screen is open: a preview loading past the close sees it gone.
    std::shared_ptr<int> m_Life;
    int m_SelectedId = 0;
    Platform::Color followingColor;
    Platform::Color followColor;
};

}  // namespace GameLogic
