#pragma once
// The battle overlay (form 21): health bars above enemies just hit, floating damage texts and the
// fly points that rise from a killed enemy. Every item is a copy of a template from the form's
// layout, kept in a per-kind pool and in an active list while visible; the per-frame update
// retires the items whose time is over. The battle world reaches it through the battle
// procedure's static; it never looks for enemies itself. World positions are projected with the
// player's main camera. Main thread only.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/ui/UIWidgets.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class Entity;
class EnemyEntity;

// A health bar that follows its enemy for 2 seconds after the latest hit.
class HPBarItem {
public:
    static constexpr float KeepSeconds = 2.0f;
    // The node holds a canvas group, a slider (on it or below it) and an "Elite" canvas group child.
    explicit HPBarItem(Platform::UINode* node);

    void OnCreate();
    void Reset();
    void Init(EnemyEntity* owner, Platform::UINode* parentCanvas, float toHPRatio, bool isElite);
    // Whether the bar stays; places it above its owner.
    bool Refresh(float deltaTime);

    EnemyEntity* Owner() const { return m_Owner; }
    int OwnerId() const { return m_OwnerId; }
    float ShowTime() const { return m_ShowTime; }
    Platform::UINode* Node() const { return m_Node; }
    Platform::Slider* HPBar() const { return m_HPBar; }
    float Alpha() const;
    float EliteAlpha() const;

private:
    Platform::UINode* m_Node = nullptr;
    Platform::Slider* m_HPBar = nullptr;
    Platform::CanvasGroup* m_CachedCanvasGroup = nullptr;
    Platform::CanvasGroup* m_EliteCanvas = nullptr;
    Platform::UINode* m_ParentCanvas = nullptr;
    EnemyEntity* m_Owner = nullptr;
    int m_OwnerId = 0;
    float m_ShowTime = 0.0f;
};

// A damage number that pops, settles and shrinks away (about 0.65 s). The numbers of one target
// shown at the same time each take a place of their own above it (see StackOffset), so a burst of
// hits reads as a column of numbers instead of one smudge.
class DamageTxtItem {
public:
    static constexpr int StackPlaces = 4;
    // The shift of the k-th place from the first: each place one line higher, alternately right and
    // left, so neighbours keep clear of each other whatever their random drift.
    static Platform::Vector2 StackOffset(int place);

    // The node holds a "Txt" text and a "Critical" canvas group child.
    explicit DamageTxtItem(Platform::UINode* node);
    ~DamageTxtItem();

    void OnCreate();
    void Reset();
    // False when the position could not be projected: nothing animates and the text stays hidden.
    bool Init(Platform::Vector3 pos, Platform::UINode* parentCanvas, const std::string& txt, bool isCritical,
              int ownerId = 0, int place = 0);
    bool SetPos(Platform::Vector3 pos, bool isCritical);
    bool Check() const { return m_IsShow; }

    Platform::UINode* Node() const { return m_Node; }
    Platform::Text* Txt() const { return m_Txt; }
    float CriticalAlpha() const;
    Platform::Vector2 RandomOffset() const { return m_RandomOffset; }
    int OwnerId() const { return m_OwnerId; }
    int Place() const { return m_Place; }

private:
    void KillTweens();

    Platform::UINode* m_Node = nullptr;
    Platform::Text* m_Txt = nullptr;
    Platform::CanvasGroup* m_CriticalCanvas = nullptr;
    Platform::UINode* m_ParentCanvas = nullptr;
    bool m_IsShow = false;
    Platform::Vector2 m_RandomOffset;
    int m_OwnerId = 0;  // the entity's show id, 0 for none
    int m_Place = 0;
};

// A glowing dot that flies from a kill up to the HUD in 0.6 s.
class FlyPointItem {
public:
    static constexpr float FlySeconds = 0.6f;
    static constexpr float TargetHeight = 630.0f;
    // The node holds a canvas group; its trail is the positions it passed since the last clear,
    // drawn by its "Trail" children (nearest first), if it has any.
    explicit FlyPointItem(Platform::UINode* node);
    ~FlyPointItem();

    void OnCreate();
    void Reset();
    void Show(Platform::Vector3 worldPosition, Platform::UINode* parentCanvas);
    bool IsShow() const;

    Platform::UINode* Node() const { return m_Node; }
    float Alpha() const;
    const std::vector<Platform::Vector2>& Trail() const { return m_Trail; }
    void ClearTrail();

private:
    void KillTweens();

    Platform::UINode* m_Node = nullptr;
    Platform::CanvasGroup* m_Canvas = nullptr;
    void LayoutTrail();

    std::vector<Platform::Vector2> m_Trail;
    std::vector<Platform::UINode*> m_TrailDots;
};

class UINormalForm : public UGuiForm {
public:
    static constexpr int FormId = 21;
    static constexpr const char* AssetName = "UINormalForm";
    // A bar is refused only when more than this many are active.
    static constexpr int MaxHPBars = 50;
    static constexpr int MaxTipTexts = 100;

    UINormalForm();
    ~UINormalForm() override;

    void OnInit(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Shows or refreshes the bar of an enemy hit this frame (off with "Setting.HPBar").
    void ShowHPBar(EnemyEntity* entity, float toHPRatio, bool isElite);
    // Floats a text above an entity. Callers test "Setting.FloatText" (see FloatTextOn).
    void ShowTipTxt(Entity* entity, const std::string& txt, bool isCritical);
    // A damage number: formatted only once a text slot is free to show it.
    void ShowTipNumber(Entity* entity, const Platform::LargeNumber& damage, bool isCritical);
    // Starts a fly point at a world position (z 0).
    FlyPointItem* ShowFlyPoint(float x, float y);
    FlyPointItem* ShowFlyPoint(Platform::Vector2 pos) { return ShowFlyPoint(pos.X, pos.Y); }

    void HideHPBar(HPBarItem* item);
    void HideTipTxt(DamageTxtItem* item);
    void HidePointItem(FlyPointItem* item);

    HPBarItem* GetActiveHPBarItem(const Entity* entity) const;

    // The two settings, default on.
    static bool FloatTextOn();
    static bool HPBarOn();

    // The open overlay of the battle (the battle procedure's), or null.
    static UINormalForm* Current();
    // What a damage handler calls for a hit it took: the amount as a short number ("12.3万") above
    // the entity, while "Setting.FloatText" is on and an overlay is open.
    static void ShowDamageText(Entity* entity, const Platform::LargeNumber& damage, bool isCritical);
    // A text without the setting's test ("MISS" of a hit a boss ignores).
    static void ShowText(Entity* entity, const std::string& text, bool isCritical);
    // World point to the local space of a node's rect through the battle's main camera; false when
    // there is no camera or the point cannot be mapped.
    static bool WorldToLocal(Platform::Vector3 world, const Platform::UINode& space, Platform::Vector2& local);

    const std::vector<HPBarItem*>& ActiveHPBarItems() const { return m_ActiveHPBarItems; }
    const std::vector<DamageTxtItem*>& ActiveTipItems() const { return m_ActiveTipItems; }
    const std::vector<FlyPointItem*>& ActivePoints() const { return m_ActivePoints; }
    // Items made so far per kind (pooled or active).
    size_t CreatedHPBars() const { return m_HPBars.All.size(); }
    size_t CreatedTips() const { return m_Tips.All.size(); }
    size_t CreatedPoints() const { return m_Points.All.size(); }
    bool HasPools() const { return m_HasPools; }

    int m_InstancePoolCapacity = 16;
    int m_InstanceTipPoolCapacity = 16;
    int m_InstanceFlyPointCapacity = 20;

private:
    // One kind's pool: every item made, the free ones; an item is with one user at a time. The
    // capacity bounds what is kept between battles, not what may exist during one.
    template <class T>
    struct Pool {
        std::string Name;
        int Capacity = 0;
        std::vector<std::unique_ptr<T>> All;
        std::vector<T*> Free;
    };
    template <class T>
    T* Spawn(Pool<T>& pool, Platform::UINode* templ, Platform::UINode* parent);
    template <class T>
    void Unspawn(Pool<T>& pool, T* item);
    // Drops the free items beyond the pool's capacity (their nodes with them).
    template <class T>
    void Trim(Pool<T>& pool);

    HPBarItem* CreateHPBarItem();
    DamageTxtItem* CreateTxtTipItem();
    bool CanShowTip(Entity* entity) const;
    // The first place above an entity that none of its shown numbers holds; when all are held, the
    // place of its oldest one (about to go).
    int FreeTipPlace(int ownerId) const;
    std::string m_NumberText;  // reused for every damage number
    bool GameOver() const;

    Platform::UINode* m_HPBarItemTemplate = nullptr;
    Platform::UINode* m_HPBarInstanceRoot = nullptr;
    Platform::UINode* m_TxtTipTemplate = nullptr;
    Platform::UINode* m_FlyPointTip = nullptr;
    Pool<HPBarItem> m_HPBars;
    Pool<DamageTxtItem> m_Tips;
    Pool<FlyPointItem> m_Points;
    std::vector<HPBarItem*> m_ActiveHPBarItems;
    std::vector<DamageTxtItem*> m_ActiveTipItems;
    std::vector<FlyPointItem*> m_ActivePoints;
    bool m_HasPools = false;
};

}  // namespace GameLogic
