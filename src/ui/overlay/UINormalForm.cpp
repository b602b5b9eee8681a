/*
 * Turns battle events into short-lived widgets and takes them back when they are done. A show call
 * borrows an item from its pool, or copies the layout's template when none is free, puts it on the
 * active list and starts it at a projected world position. Bars count down in the form's update,
 * while tips and fly points are driven by tweens that end by clearing a flag or an alpha; the
 * update polls both and hands finished items to the hide methods. OnInit must have built the pools
 * before a show call has any effect, and OnClose retires what is still active, then trims the
 * pools.
 */
#include "src/ui/overlay/UINormalForm.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/Entity.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/runtime/Constant.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

namespace {

constexpr float HPBarHeight = 2.0f;    // world units above the enemy
constexpr float TipHeight = 1.0f;      // world units above the hit entity
// Trail dot k needs 2(k + 1) points, so 12 points serve six dots; a seventh would need 14 and stay
// hidden.
constexpr size_t MaxTrailPoints = 12;  // positions a fly point's trail keeps

// The camera of the shown avatar: no avatar, nothing can be placed.
Platform::Camera* ProjectionCamera() { return PlayerEntity::MainCame; }

void SetScale(Platform::UINode* node, float s) { node->LocalScale = {s, s}; }

// Reads back only X because SetScale keeps both axes equal. The node is the tween's target, which
// is what lets KillTweens stop it by node.
Platform::Tween ScaleTween(Platform::UINode* node, float end, float seconds) {
    return Platform::Tweens::To<float>(
        node, [node] { return node->LocalScale.X; }, [node](float s) { SetScale(node, s); }, end, seconds);
}

Platform::Tween MoveTween(Platform::UINode* node, Platform::Vector2 end, float seconds) {
    return Platform::Tweens::To<Platform::Vector2>(
        node, [node] { return node->LocalPosition(); }, [node](Platform::Vector2 p) { node->SetLocalPosition(p); },
        end, seconds);
}

void PlaceAt(Platform::UINode* node, Platform::Vector2 point) {
    node->SetLocalPosition(point);
    node->LocalZ = 0.0f;
}

}  // namespace

// Goes from world to screen to the node's local space and gives up at the first step that fails or
// yields a NaN or infinity. The output is written only on success, so a caller's previous value
// survives a failure.
bool UINormalForm::WorldToLocal(Platform::Vector3 world, const Platform::UINode& space, Platform::Vector2& local) {
    Platform::Camera* camera = ProjectionCamera();
    if (camera == nullptr) return false;
    Platform::Vector3 screen = camera->WorldToScreenPoint(world);
    if (!std::isfinite(screen.X) || !std::isfinite(screen.Y)) return false;
    Platform::Vector2 point;
    if (!space.ScreenToLocal({screen.X, screen.Y}, point)) return false;
    if (!std::isfinite(point.X) || !std::isfinite(point.Y)) return false;
    local = point;
    return true;
}

// ---- HPBarItem ----

HPBarItem::HPBarItem(Platform::UINode* node) : m_Node(node) {
    // A null node leaves the parts null as well; the other methods test each part before using it.
    if (m_Node == nullptr) return;
    m_HPBar = m_Node->GetComponentInChildren<Platform::Slider>(true);
    m_CachedCanvasGroup = m_Node->GetComponent<Platform::CanvasGroup>();
    if (Platform::UINode* elite = m_Node->FindDeep("Elite")) m_EliteCanvas = elite->GetComponent<Platform::CanvasGroup>();
}

void HPBarItem::OnCreate() {}

// Without a canvas group the bar reads as invisible, so Refresh reports it finished and the next
// update retires it.
float HPBarItem::Alpha() const { return m_CachedCanvasGroup != nullptr ? m_CachedCanvasGroup->Alpha : 0.0f; }
float HPBarItem::EliteAlpha() const { return m_EliteCanvas != nullptr ? m_EliteCanvas->Alpha : 0.0f; }

// Alpha 0 is what marks a bar as unused, since Refresh tests it first. Clearing the owner keeps
// GetActiveHPBarItem from matching a bar that has been given back.
void HPBarItem::Reset() {
    if (m_CachedCanvasGroup != nullptr) m_CachedCanvasGroup->Alpha = 0.0f;
    if (m_HPBar != nullptr) m_HPBar->SetValueWithoutNotify(1.0f);
    m_Owner = nullptr;
    m_OwnerId = 0;
}

// Serves both a new bar and a further hit on the same enemy: each call restarts the full 2 seconds
// and sets the slider without raising its change event. A null owner leaves the bar as it was.
void HPBarItem::Init(EnemyEntity* owner, Platform::UINode* parentCanvas, float toHPRatio, bool isElite) {
    if (owner == nullptr) {
        Platform::Log::Error("Owner is invalid.");
        return;
    }
    m_ParentCanvas = parentCanvas;
    m_ShowTime = KeepSeconds;
    if (m_EliteCanvas != nullptr) m_EliteCanvas->Alpha = isElite ? 1.0f : 0.0f;
    if (m_CachedCanvasGroup != nullptr) m_CachedCanvasGroup->Alpha = 1.0f;
    if (m_HPBar != nullptr) m_HPBar->SetValueWithoutNotify(toHPRatio);
    // The id is compared as well as the pointer because one enemy object can come back under a new
    // id; the bar then has to follow the new one.
    if (m_Owner != owner || m_OwnerId != owner->Id()) {
        m_Owner = owner;
        m_OwnerId = owner->Id();
    }
    // A step of zero seconds places the bar in the same frame without using up any of its time.
    Refresh(0.0f);
}

// Returns false when the bar should be retired: it is invisible, its owner is dead or its time has
// run out. With 2.0 s left and frames of 0.5 s, the fourth leaves exactly 0 and the bar stays; the
// fifth goes below 0 and ends it.
bool HPBarItem::Refresh(float deltaTime) {
    if (Alpha() <= 0.0f) return false;
    // The owner counts only while the entity manager still shows it under the bound id: an enemy
    // object that was hidden, or reused for another enemy, is never read through this bar.
    Platform::EntityLogic* shown =
        m_Owner != nullptr ? Platform::EntityManager::Instance().GetEntity(m_OwnerId) : nullptr;
    // Only the addresses are compared here, so the owner is not dereferenced until the entity
    // manager has confirmed it.
    bool bound = shown != nullptr && shown == static_cast<Platform::EntityLogic*>(m_Owner);
    if (bound && m_Owner->IsDead()) return false;
    m_ShowTime -= deltaTime;
    if (m_ShowTime < 0.0f) return false;
    // A bar that lost its owner is not cut short: it stays at its last position until its time is
    // up.
    if (!bound || m_ParentCanvas == nullptr || m_Node == nullptr) return true;
    Platform::Vector3 world = m_Owner->CachedTransform().Position() + Platform::Vector3{0.0f, HPBarHeight, 0.0f};
    Platform::Vector2 point;
    // If the projection fails, the bar keeps its last position and still counts as staying.
    if (UINormalForm::WorldToLocal(world, *m_ParentCanvas, point)) PlaceAt(m_Node, point);
    return true;
}

// ---- DamageTxtItem ----

DamageTxtItem::DamageTxtItem(Platform::UINode* node) : m_Node(node) {
    if (m_Node == nullptr) return;
    if (Platform::UINode* txt = m_Node->FindDeep("Txt")) m_Txt = txt->GetComponent<Platform::Text>();
    if (m_Txt == nullptr) m_Txt = m_Node->GetComponentInChildren<Platform::Text>(true);
    if (Platform::UINode* critical = m_Node->FindDeep("Critical"))
        m_CriticalCanvas = critical->GetComponent<Platform::CanvasGroup>();
}

// The tween callbacks capture this item, so they must not outlive it.
DamageTxtItem::~DamageTxtItem() { KillTweens(); }

// Both the scale and the move tween have the node as target, so one call covers them.
void DamageTxtItem::KillTweens() {
    if (m_Node != nullptr) Platform::Tweens::Kill(m_Node);
}

void DamageTxtItem::OnCreate() {}

float DamageTxtItem::CriticalAlpha() const { return m_CriticalCanvas != nullptr ? m_CriticalCanvas->Alpha : 0.0f; }

void DamageTxtItem::Reset() {
    KillTweens();
    if (m_Node != nullptr) SetScale(m_Node, 0.0f);
    if (m_Txt != nullptr) m_Txt->SetText("");
    m_IsShow = false;
    m_OwnerId = 0;
    m_Place = 0;
}

// Place 0 or below gives no shift, place 1 gives (24, 40), place 2 gives (-24, 80) and place 3
// gives (24, 120).
Platform::Vector2 DamageTxtItem::StackOffset(int place) {
    // A line is the text's 28 px plus room for the ±5 px of random rise; the side step is about
    // half a three-digit number, more than the ±15 px of random drift.
    constexpr float Line = 40.0f;
    constexpr float Side = 24.0f;
    if (place <= 0) return {};
    return {place % 2 == 1 ? Side : -Side, Line * static_cast<float>(place)};
}

// Marks the text as shown before trying to place it. When SetPos fails, no tween exists to clear
// that mark, so the caller has to hide the item, as ShowTipTxt does.
bool DamageTxtItem::Init(Platform::Vector3 pos, Platform::UINode* parentCanvas, const std::string& txt,
                         bool isCritical, int ownerId, int place) {
    m_ParentCanvas = parentCanvas;
    m_IsShow = true;
    m_OwnerId = ownerId;
    // FreeTipPlace uses the place as an index into an array of StackPlaces entries, so it must
    // stay within 0 to 3.
    m_Place = std::clamp(place, 0, StackPlaces - 1);
    if (m_CriticalCanvas != nullptr) m_CriticalCanvas->Alpha = isCritical ? 1.0f : 0.0f;
    if (m_Txt != nullptr) {
        m_Txt->SetText(Platform::Format(isCritical ? "<color=#FFAF66>{0}</color>" : "<color=#FF4157>{0}</color>", txt));
    }
    return SetPos(pos, isCritical);
}

// Projects first and touches the node only afterwards, so a failure leaves scale, position and
// running tweens alone. On success it replaces any animation still running on the node.
bool DamageTxtItem::SetPos(Platform::Vector3 pos, bool isCritical) {
    if (m_Node == nullptr || m_ParentCanvas == nullptr) return false;
    Platform::Vector2 point;
    if (!UINormalForm::WorldToLocal(pos + Platform::Vector3{0.0f, TipHeight, 0.0f}, *m_ParentCanvas, point))
        return false;
    KillTweens();
    SetScale(m_Node, 1.0f);
    Platform::UINode* node = m_Node;
    // Each stage starts when the one before completes: up to 2.0 or 1.5 in 0.2 s, back to 1.0 in
    // 0.15 s, a hold of 0.2 s, then down to 0 in 0.1 s. Only the last stage clears m_IsShow, and
    // the next form update then returns the item to its pool.
    ScaleTween(node, isCritical ? 2.0f : 1.5f, 0.2f).OnComplete([this, node] {
        ScaleTween(node, 1.0f, 0.15f).OnComplete([this, node] {
            ScaleTween(node, 0.0f, 0.1f).SetDelay(0.2f).OnComplete([this] { m_IsShow = false; });
        });
    });
    // A random value of 0.9 gives a side drift of 12. With a rise of 35 and place 1, the text
    // starts at (24, 40) from the projected point and moves to (36, 75) in 0.2 s.
    m_RandomOffset = {(Platform::Random::Value() - 0.5f) * 30.0f, Platform::Random::Range(30.0f, 40.0f)};
    const Platform::Vector2 stacked = StackOffset(m_Place);
    PlaceAt(node, point + stacked);
    MoveTween(node, point + stacked + m_RandomOffset, 0.2f);
    return true;
}

// ---- FlyPointItem ----

FlyPointItem::FlyPointItem(Platform::UINode* node) : m_Node(node) {
    if (m_Node == nullptr) return;
    m_Canvas = m_Node->GetComponent<Platform::CanvasGroup>();
    // Only direct children count, and their order in the layout decides which dot is nearest to
    // the point.
    for (const auto& child : m_Node->Children())
        if (child->Name().starts_with("Trail")) m_TrailDots.push_back(child.get());
}

void FlyPointItem::ClearTrail() {
    m_Trail.clear();
    LayoutTrail();
}

// With a null node there are no dots either, so the loop does not reach the node.
void FlyPointItem::LayoutTrail() {
    // Dot k sits on the trail point 2(k + 1) frames back, relative to the point itself.
    for (size_t k = 0; k < m_TrailDots.size(); ++k) {
        // With 5 stored points, dot 0 takes index 3 and dot 1 takes index 1; dot 2 would need 6
        // points and is hidden.
        const size_t back = 2 * (k + 1);
        Platform::UINode* dot = m_TrailDots[k];
        if (back > m_Trail.size()) {
            dot->SetActive(false);
            continue;
        }
        dot->SetActive(true);
        // The dots are children of the moving node, so its own position is subtracted to leave
        // them at the places it passed.
        dot->SetLocalPosition(m_Trail[m_Trail.size() - back] - m_Node->LocalPosition());
    }
}

FlyPointItem::~FlyPointItem() { KillTweens(); }

void FlyPointItem::KillTweens() {
    if (m_Node != nullptr) Platform::Tweens::Kill(m_Node);
}

void FlyPointItem::OnCreate() {}

float FlyPointItem::Alpha() const { return m_Canvas != nullptr ? m_Canvas->Alpha : 0.0f; }
// Visibility is read from the alpha alone, so setting it to 0 is enough for the next update to
// retire the point.
bool FlyPointItem::IsShow() const { return Alpha() > 0.0f; }

// The tween goes first because its update callback appends to the trail and lays out the dots.
void FlyPointItem::Reset() {
    KillTweens();
    ClearTrail();
    if (m_Canvas != nullptr) m_Canvas->Alpha = 0.0f;
}

// When the point cannot be placed, it ends with alpha 0 and an empty trail and starts no flight;
// the form's next update takes it back.
void FlyPointItem::Show(Platform::Vector3 worldPosition, Platform::UINode* parentCanvas) {
    if (m_Canvas != nullptr) m_Canvas->Alpha = 1.0f;
    Platform::Vector2 point;
    if (m_Node == nullptr || parentCanvas == nullptr || !UINormalForm::WorldToLocal(worldPosition, *parentCanvas, point)) {
        if (m_Canvas != nullptr) m_Canvas->Alpha = 0.0f;
        ClearTrail();
        return;
    }
    KillTweens();
    PlaceAt(m_Node, point);
    // Positions from an earlier flight would otherwise show as dots far from the new start.
    ClearTrail();
    Platform::UINode* node = m_Node;
    // The target is fixed in the parent's local space, so points from different kills converge on
    // one spot. InBack makes the point pull back a little before it speeds towards the target.
    MoveTween(node, {0.0f, TargetHeight}, FlySeconds)
        .SetEase(Platform::Ease::InBack)
        .OnUpdate([this, node] {
            // Dropping the oldest position before adding the new one holds the trail at
            // MaxTrailPoints.
            if (m_Trail.size() >= MaxTrailPoints) m_Trail.erase(m_Trail.begin());
            m_Trail.push_back(node->LocalPosition());
            LayoutTrail();
        })
        .OnComplete([this] {
            if (m_Canvas != nullptr) m_Canvas->Alpha = 0.0f;
            ClearTrail();
        });
}

// ---- UINormalForm ----

UINormalForm::UINormalForm() = default;

// The pools own the items, so the items are destroyed with them, and the destructors of tips and
// fly points kill their tweens. The active and free lists hold plain pointers only.
UINormalForm::~UINormalForm() = default;

namespace {
// A store that has not started yet (start-up, tools) reads as the default.
bool SettingOn(const char* name) {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    return !store.IsStarted() || store.GetBool(name, true);
}
}  // namespace

bool UINormalForm::FloatTextOn() { return SettingOn(Constant::Setting::FloatText); }

bool UINormalForm::HPBarOn() { return SettingOn(Constant::Setting::HPBar); }

// Gives null both when no form is set and when the form set there is of another type.
UINormalForm* UINormalForm::Current() { return dynamic_cast<UINormalForm*>(ProcedureBattle::NormalForm); }

void UINormalForm::ShowDamageText(Entity* entity, const Platform::LargeNumber& damage, bool isCritical) {
    if (!FloatTextOn()) return;
    if (UINormalForm* form = Current()) form->ShowTipNumber(entity, damage, isCritical);
}

void UINormalForm::ShowText(Entity* entity, const std::string& text, bool isCritical) {
    if (UINormalForm* form = Current()) form->ShowTipTxt(entity, text, isCritical);
}

// If the bar root is missing, it returns before m_HasPools is set, and the show methods then do
// nothing. A missing template disables only its own kind, because Spawn has nothing to copy.
void UINormalForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Platform::UINode& root = CachedTransform();
    m_HPBarInstanceRoot = root.FindDeep("m_HPBarInstanceRoot");
    if (m_HPBarInstanceRoot == nullptr) {
        Platform::Log::Error("You must set HP bar instance root first.");
        return;
    }
    m_HPBarItemTemplate = root.FindDeep("m_HPBarItemTemplate");
    m_TxtTipTemplate = root.FindDeep("m_TxtTipTemplate");
    m_FlyPointTip = root.FindDeep("m_FlyPointTip");
    // Copies start hidden: each template is reset (and kept out of the way) before any copy is made.
    if (m_HPBarItemTemplate != nullptr) {
        // The temporary wrapper applies the hidden state to the template's own node, and later
        // copies take that state over.
        HPBarItem(m_HPBarItemTemplate).Reset();
        m_HPBarItemTemplate->SetActive(false);
    }
    if (m_TxtTipTemplate != nullptr) {
        DamageTxtItem(m_TxtTipTemplate).Reset();
        m_TxtTipTemplate->SetActive(false);
    }
    if (m_FlyPointTip != nullptr) {
        FlyPointItem(m_FlyPointTip).Reset();
        m_FlyPointTip->SetActive(false);
    }
    // The capacities are read here, so changing them later has no effect until the next OnInit.
    // Replacing the pools destroys the items of earlier ones, which is why the active lists,
    // holding plain pointers to them, are emptied as well.
    m_HPBars = {"HPBarItem", m_InstancePoolCapacity, {}, {}};
    m_Tips = {"TxtTipItem", m_InstanceTipPoolCapacity, {}, {}};
    m_Points = {"GameFlyPoints", m_InstanceFlyPointCapacity, {}, {}};
    m_ActiveHPBarItems.clear();
    m_ActiveTipItems.clear();
    m_ActivePoints.clear();
    m_HasPools = true;
}

// Prefers the item freed last and copies the template only when none is free. The capacity is not
// consulted, so a pool grows as far as the battle demands. A reused item comes back in its reset
// state, and the caller must initialise it.
template <class T>
T* UINormalForm::Spawn(Pool<T>& pool, Platform::UINode* templ, Platform::UINode* parent) {
    if (!pool.Free.empty()) {
        T* item = pool.Free.back();
        pool.Free.pop_back();
        return item;
    }
    if (templ == nullptr || parent == nullptr) return nullptr;
    Platform::UINode* copy = templ->Instantiate(parent);
    // The template was switched off in OnInit, so a copy has to be switched on.
    copy->SetActive(true);
    copy->LocalScale = {1.0f, 1.0f};
    auto item = std::make_unique<T>(copy);
    item->OnCreate();
    T* raw = item.get();
    pool.All.push_back(std::move(item));
    return raw;
}

// An item that is already free is not added again; a second entry would let Spawn hand one item to
// two users.
template <class T>
void UINormalForm::Unspawn(Pool<T>& pool, T* item) {
    if (item == nullptr) return;
    if (std::find(pool.Free.begin(), pool.Free.end(), item) == pool.Free.end()) pool.Free.push_back(item);
}

// With 20 free items and a capacity of 16, the last four are dropped. Active items are not
// touched, and a negative capacity counts as 0.
template <class T>
void UINormalForm::Trim(Pool<T>& pool) {
    while (static_cast<int>(pool.Free.size()) > std::max(pool.Capacity, 0)) {
        T* item = pool.Free.back();
        // Erasing from All deletes the item, so its free entry must be gone and its node fetched
        // before that.
        pool.Free.pop_back();
        if (Platform::UINode* node = item->Node()) node->Destroy();
        std::erase_if(pool.All, [item](const std::unique_ptr<T>& p) { return p.get() == item; });
    }
}

HPBarItem* UINormalForm::CreateHPBarItem() { return Spawn(m_HPBars, m_HPBarItemTemplate, m_HPBarInstanceRoot); }

DamageTxtItem* UINormalForm::CreateTxtTipItem() { return Spawn(m_Tips, m_TxtTipTemplate, &CachedTransform()); }

// With no game present, the battle counts as still running.
bool UINormalForm::GameOver() const { return IGame::Instance != nullptr && IGame::Instance->IsGameOver(); }

// Matches by object address, not by id. A bar left from an earlier use of the same enemy object is
// therefore found too, and Init binds it to the new id.
HPBarItem* UINormalForm::GetActiveHPBarItem(const Entity* entity) const {
    for (size_t i = m_ActiveHPBarItems.size(); i-- > 0;) {
        HPBarItem* bar = m_ActiveHPBarItems[i];
        if (bar->Owner() != nullptr && static_cast<const Entity*>(bar->Owner()) == entity) return bar;
    }
    return nullptr;
}

void UINormalForm::ShowHPBar(EnemyEntity* entity, float toHPRatio, bool isElite) {
    if (!m_HasPools) return;
    // With 50 bars active a 51st is still made; with 51 the call returns, also for an enemy that
    // already has a bar.
    if (static_cast<int>(m_ActiveHPBarItems.size()) > MaxHPBars || !HPBarOn()) return;
    if (entity == nullptr || !entity->IsShown()) {
        Platform::Log::Warning("Entity is invalid.");
        return;
    }
    // Reusing the enemy's active bar keeps it to one bar however often it is hit.
    HPBarItem* bar = GetActiveHPBarItem(entity);
    if (bar == nullptr) {
        bar = CreateHPBarItem();
        if (bar == nullptr) return;
        m_ActiveHPBarItems.push_back(bar);
    }
    bar->Init(entity, &CachedTransform(), toHPRatio, isElite);
}

// The cap is tested before the entity, so a full screen of texts turns calls away without logging.
bool UINormalForm::CanShowTip(Entity* entity) const {
    if (!m_HasPools) return false;
    if (static_cast<int>(m_ActiveTipItems.size()) >= MaxTipTexts) return false;
    if (entity == nullptr || !entity->IsShown()) {
        Platform::Log::Warning("Entity is invalid.");
        return false;
    }
    return true;
}

// Counts only texts of this owner that are still animating. With places 0, 1 and 3 held it returns
// 2.
int UINormalForm::FreeTipPlace(int ownerId) const {
    std::array<bool, DamageTxtItem::StackPlaces> held{};
    const DamageTxtItem* oldest = nullptr;
    for (const DamageTxtItem* tip : m_ActiveTipItems) {
        if (tip->OwnerId() != ownerId || !tip->Check()) continue;
        held[static_cast<size_t>(tip->Place())] = true;
        // New texts are appended and removal keeps the order, so the first match in the list is
        // the oldest.
        if (oldest == nullptr) oldest = tip;
    }
    for (int k = 0; k < DamageTxtItem::StackPlaces; ++k)
        if (!held[static_cast<size_t>(k)]) return k;
    return oldest != nullptr ? oldest->Place() : 0;
}

// Tests for a slot before formatting, and ShowTipTxt tests again because it is also called
// directly with plain text.
void UINormalForm::ShowTipNumber(Entity* entity, const Platform::LargeNumber& damage, bool isCritical) {
    if (!CanShowTip(entity)) return;
    m_NumberText = StaticUtility::LargeNumberToString_C(damage, 3, 0);
    ShowTipTxt(entity, m_NumberText, isCritical);
}

void UINormalForm::ShowTipTxt(Entity* entity, const std::string& txt, bool isCritical) {
    if (!CanShowTip(entity)) return;
    DamageTxtItem* tip = CreateTxtTipItem();
    if (tip == nullptr) return;
    const int place = FreeTipPlace(entity->Id());
    m_ActiveTipItems.push_back(tip);
    // A text that cannot be placed would never finish its animation and so would hold a slot of
    // the cap until the battle ends: it goes back at once.
    if (!tip->Init(entity->CachedTransform().Position(), &CachedTransform(), txt, isCritical, entity->Id(), place))
        HideTipTxt(tip);
}

// The pool keeps ownership of the returned point, and the pointer is good for this flight only,
// since the item is reused later. A point that could not be placed is returned too, with alpha 0.
FlyPointItem* UINormalForm::ShowFlyPoint(float x, float y) {
    if (!m_HasPools) return nullptr;
    FlyPointItem* point = Spawn(m_Points, m_FlyPointTip, &CachedTransform());
    if (point == nullptr) return nullptr;
    m_ActivePoints.push_back(point);
    point->Show({x, y, 0.0f}, &CachedTransform());
    return point;
}

// Resets the item before it enters the free list, because Spawn hands out free items as they are.
// The hide methods for tips and fly points keep the same order.
void UINormalForm::HideHPBar(HPBarItem* item) {
    if (item == nullptr) return;
    item->Reset();
    std::erase(m_ActiveHPBarItems, item);
    Unspawn(m_HPBars, item);
}

void UINormalForm::HideTipTxt(DamageTxtItem* item) {
    if (item == nullptr) return;
    item->Reset();
    std::erase(m_ActiveTipItems, item);
    Unspawn(m_Tips, item);
}

void UINormalForm::HidePointItem(FlyPointItem* item) {
    if (item == nullptr) return;
    item->Reset();
    std::erase(m_ActivePoints, item);
    Unspawn(m_Points, item);
}

// Each list is walked from the end because hiding erases the current entry; a forward walk would
// skip the one that moves into its place. Once the game is over, bars and texts go at once, while
// fly points finish their flight.
void UINormalForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    const bool over = GameOver();
    for (size_t i = m_ActiveHPBarItems.size(); i-- > 0;) {
        HPBarItem* bar = m_ActiveHPBarItems[i];
        if (!bar->Refresh(elapseSeconds) || over) HideHPBar(bar);
    }
    for (size_t i = m_ActiveTipItems.size(); i-- > 0;) {
        DamageTxtItem* tip = m_ActiveTipItems[i];
        // The tweens keep the time of a text, so only its flag is polled here.
        if (!tip->Check() || over) HideTipTxt(tip);
    }
    for (size_t i = m_ActivePoints.size(); i-- > 0;) {
        FlyPointItem* point = m_ActivePoints[i];
        if (!point->IsShow()) HidePointItem(point);
    }
}

// Everything active is hidden first, because Trim looks only at free items. Afterwards each pool
// keeps at most its capacity for the next opening.
void UINormalForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    for (size_t i = m_ActiveHPBarItems.size(); i-- > 0;) HideHPBar(m_ActiveHPBarItems[i]);
    for (size_t i = m_ActiveTipItems.size(); i-- > 0;) HideTipTxt(m_ActiveTipItems[i]);
    for (size_t i = m_ActivePoints.size(); i-- > 0;) HidePointItem(m_ActivePoints[i]);
    Trim(m_HPBars);
    Trim(m_Tips);
    Trim(m_Points);
}

}  // namespace GameLogic
