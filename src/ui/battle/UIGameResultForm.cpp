/*
 * Fills the end-of-battle screen and runs its timing. OnOpen reads the boxed result, picks the win
 * or the loss view and arms two countdowns that OnUpdate drives: the automatic return, which runs
 * after a win only, and the short delay before the damage page. The views reveal their parts
 * through chained tweens, so later parts appear in completion callbacks. KillTweens has to stop
 * those chains on open and on close, because the widgets are reused by the next opening. The
 * countdown and the buttons all leave through BattleScreens::QuitBattle, and only the restart
 * button passes true.
 */
#include "src/ui/battle/UIGameResultForm.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/LargeNumber.h"
#include "platform/core/Log.h"
#include "platform/engine/tween/Tween.h"
#include "platform/ui/UITweens.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/GameBase.h"
#include "src/config/ConfigRows.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/battle/BattleRole.h"
#include "src/ui/battle/BattleScreens.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

namespace {
constexpr const char* UsedTimeFormat = "通关用时 <color=#B0E534>{0}分{1}秒</color>";
constexpr const char* LoseTimeFormat = "{0}分钟内击败首领";
// The minutes are fixed text, so this fits only a countdown shorter than 60 seconds;
// AutoQuitSeconds is 20.
constexpr const char* BackTimeFormat = "00:{0}";
constexpr const char* BackpackFullTip = "背包已满";
constexpr float ViewFadeSeconds = 0.3f;
constexpr float ScaleSeconds = 0.3f;
constexpr float DamagePageDelay = 1.0f;
// Added per OnUpdate call, not per second. From 0 the seventh call reaches 1 (6 x 0.15 = 0.9, then
// 1.05 cut to 1).
constexpr float DamagePageAlphaStep = 0.15f;

constexpr Platform::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Platform::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float NormalSize = 35.0f;
constexpr float HighlightSize = 40.0f;

// One row of the element table in ShowDamageResult. Line may be null when the page has no such
// text.
struct DamageLine {
    Platform::Text* Line;
    PropertyType Type;
    const char* Label;
};

// Searches at any depth below `root`. A missing text is logged and returned as null, so whoever
// uses the result has to check it, as the write lambda in ShowDamageResult does.
Platform::Text* FindText(Platform::UINode& root, std::string_view name) {
    Platform::UINode* n = root.FindDeep(name);
    Platform::Text* text = n ? n->GetComponent<Platform::Text>() : nullptr;
    if (!text) Platform::Log::Error("The result form has no text '{0}'.", name);
    return text;
}

void Show(Platform::UINode* node, bool shown) {
    if (node) node->SetActive(shown);
}

// The tick image below a loss line.
Platform::UIImage* Tick(Platform::Text* line) {
    // Looks through the line's children in order and takes the first image found. The line's own
    // node is not searched, and null means that there is no tick to switch.
    if (!line) return nullptr;
    for (const auto& child : line->Node().Children()) {
        if (auto* image = child->GetComponentInChildren<Platform::UIImage>(true)) return image;
    }
    return nullptr;
}

// Sets the scale without a tween. The views use 0 to hide a part that a later Scale tween grows
// back to 1, so a part set to 0 here stays invisible until its tween runs.
void ScaleNow(Platform::UINode* node, float scale) {
    if (node) node->LocalScale = {scale, scale};
}

// Without role data the level counts as 0, which keeps the restart button hidden.
int RoleDungeonLevel() { return PlayerData::RoleData ? PlayerData::RoleData->DungeonLevel : 0; }

// Accepts null, so a true result also proves that `game` can be dereferenced.
bool IsClassical(const IGame* game) { return game != nullptr && game->Mode() == GameMode::Classical; }
}  // namespace

UIGameResultForm::UIGameResultForm() = default;
UIGameResultForm::~UIGameResultForm() = default;

// Negative input counts as 0. For example 125 seconds split into 125 / 60 = 2 and 125 % 60 = 5,
// written as 02 and 05.
std::string UIGameResultForm::UsedTimeText(int usedSeconds) {
    int used = std::max(usedSeconds, 0);
    return Platform::Format(UsedTimeFormat, BattleScreens::TwoDigits(used / 60), BattleScreens::TwoDigits(used % 60));
}

void UIGameResultForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // The view code dereferences the widgets bound by reference without a check. The damage lines
    // further down come from FindText and may be null.
    m_ReBattleObj = &BindNode("m_ReBattleObj");
    m_TowerObj = &BindNode("m_TowerObj");
    m_LoseCanvas = &Bind<Platform::CanvasGroup>("m_LoseCanvas");
    m_LoseTimeTxt = &Bind<Platform::Text>("m_LoseTimeTxt");
    m_LoseDeadTxt = &Bind<Platform::Text>("m_LoseDeadTxt");
    m_BackHomeBtn = &BindNode("m_BackHomeBtn");
    m_SuccessCanvas = &Bind<Platform::CanvasGroup>("m_SuccessCanvas");
    m_SuccessInfo = &BindNode("m_SuccessInfo");
    m_BackTimeTxt = &Bind<Platform::Text>("m_BackTimeTxt");
    m_LevelTxt = &Bind<Platform::Text>("m_LevelTxt");
    m_TimeTxt = &Bind<Platform::Text>("m_TimeTxt");
    m_DamageResultObj = &BindNode("m_DamageResultObj");
    // The same node as the line above, bound a second time for its canvas group: the node is
    // switched on and off, the group carries the fade.
    m_DamageResultCanvas = &Bind<Platform::CanvasGroup>("m_DamageResultObj");
    Platform::UINode& page = *m_DamageResultObj;
    m_AllDamageTxt = FindText(page, "m_AllDamageTxt");
    m_RemoteDamageTxt = FindText(page, "m_RemoteDamageTxt");
    m_MeleeDamageTxt = FindText(page, "m_MeleeDamageTxt");
    m_RangeDamageTxt = FindText(page, "m_RangeDamageTxt");
    m_PhysicsDamageTxt = FindText(page, "m_PhysicsDamageTxt");
    m_FireDamageTxt = FindText(page, "m_FireDamageTxt");
    m_IceDamageTxt = FindText(page, "m_IceDamageTxt");
    m_DivineDamageTxt = FindText(page, "m_DivineDamageTxt");
    m_ToxinDamageTxt = FindText(page, "m_ToxinDamageTxt");
    m_LightingDamageTxt = FindText(page, "m_LightingDamageTxt");
    // OnOpen adds no listeners, so opening the kept form again does not make a click fire twice.
    Bind<Platform::Button>("m_BackHomeBtn").OnClick.AddListener([this] { OnClickBackHome(); });
    Bind<Platform::Button>("m_SuccessBackBtn").OnClick.AddListener([this] { OnClickBackHome(); });
    Bind<Platform::Button>("m_ReBattleObj").OnClick.AddListener([this] { OnClickRestart(); });
}

// Fades are started on canvas groups and scales on nodes, so each is killed through the same
// object. The list covers every link of the reveal chains: killing the link that is running also
// keeps its completion callback from starting the next one. A new tween target in either view
// belongs here too.
void UIGameResultForm::KillTweens() {
    Platform::Tweens::Kill(m_SuccessCanvas);
    Platform::Tweens::Kill(m_SuccessInfo);
    Platform::Tweens::Kill(m_LoseCanvas);
    Platform::Tweens::Kill(&m_LoseTimeTxt->Node());
    Platform::Tweens::Kill(&m_LoseDeadTxt->Node());
    Platform::Tweens::Kill(m_BackHomeBtn);
}

void UIGameResultForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Runs before a view sets its start values, or a tween left from the last opening could
    // overwrite them.
    KillTweens();
    if (IGame::Instance == nullptr) {
        Platform::Log::Warning("The result form opened outside a battle; it closes again.");
        Close();
        return;
    }
    bool win = false;
    // The pointer form of any_cast gives null instead of throwing when the box is empty or holds
    // another type. Only an exact bool matches; a boxed int falls through to the loss view.
    if (const bool* flag = std::any_cast<bool>(&userData)) {
        win = *flag;
    } else {
        Platform::Log::Warning("The result form was opened without its result; a loss is shown.");
    }
    // A value of 0 or less means no automatic return. Resetting it before the choice matters
    // because only ShowWinView sets it again, so a loss waits for a button.
    m_AutoQuitTime = -1.0f;
    if (win) {
        ShowWinView();
    } else {
        ShowLoseView();
    }
    // Both start hidden whatever the last opening left behind. The restart button is shown by the
    // last tween callback of a view, the damage page by OnUpdate once its delay is over.
    Show(m_ReBattleObj, false);
    Show(m_DamageResultObj, false);
    m_ShowDamagePageTime = DamagePageDelay;
    Show(m_TowerObj, GameBase::AltarDungeonLevel > 0);
}

void UIGameResultForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    KillTweens();
    m_AutoQuitTime = -1.0f;
    m_ShowDamagePageTime = 0.0f;
}

// Reveals in two steps: the canvas fades in, then the details grow from scale 0. Level and time
// are filled for the classical mode only; other modes get empty texts, so nothing from an earlier
// win remains.
void UIGameResultForm::ShowWinView() {
    m_AutoQuitTime = AutoQuitSeconds;
    Show(&m_LoseCanvas->Node(), false);
    Show(&m_SuccessCanvas->Node(), true);
    ScaleNow(m_SuccessInfo, 0.0f);
    m_BackTimeTxt->SetText(Platform::Format(BackTimeFormat, BattleScreens::TwoDigits(static_cast<long>(AutoQuitSeconds))));

    IGame* game = IGame::Instance;
    const DRBattleLevel* row = game ? game->Config() : nullptr;
    bool classical = IsClassical(game);
    if (classical && row) {
        // Time used is the level's duration minus the time left, cut to whole seconds: 300 - 120.5
        // = 179.5 becomes 179, shown as 02 and 59.
        m_TimeTxt->SetText(UsedTimeText(static_cast<int>(static_cast<float>(row->Duration) - game->GameLeftTime())));
        m_LevelTxt->SetText(BattleScreens::LevelName(*row, game->GameLevel()));
    } else {
        if (classical) Platform::Log::Warning("The classical win has no level row; no level or time is shown.");
        m_TimeTxt->SetText("");
        m_LevelTxt->SetText("");
    }

    m_SuccessCanvas->Alpha = 0.0f;
    Platform::UINode* info = m_SuccessInfo;
    Platform::UINode* reBattle = m_ReBattleObj;
    // The callback works on copied widget pointers and not on `this`. It runs only if the fade
    // finishes, so closing the form earlier leaves the details and the restart button hidden.
    Platform::UITweens::Fade(*m_SuccessCanvas, 1.0f, ViewFadeSeconds).OnComplete([info, reBattle, classical] {
        Platform::UITweens::Scale(*info, 1.0f, ScaleSeconds);
        // Strictly greater: a role at level 118 gets no button, one at 119 does.
        if (classical && RoleDungeonLevel() > ReBattleDungeonLevel) Show(reBattle, true);
    });
}

// For the classical mode the parts appear one after another: canvas, time line, death line, back
// button, restart button. Each step starts in the completion callback of the one before.
void UIGameResultForm::ShowLoseView() {
    Show(&m_LoseCanvas->Node(), true);
    Show(&m_SuccessCanvas->Node(), false);
    ScaleNow(m_BackHomeBtn, 0.0f);
    ScaleNow(&m_LoseTimeTxt->Node(), 0.0f);
    ScaleNow(&m_LoseDeadTxt->Node(), 0.0f);

    IGame* game = IGame::Instance;
    const DRBattleLevel* row = game ? game->Config() : nullptr;
    // Other modes have no loss conditions to explain. Both lines stay at scale 0 and the back
    // button is shown at once, since no tween chain will reveal it here.
    if (!IsClassical(game)) {
        ScaleNow(m_BackHomeBtn, 1.0f);
        return;
    }
    // The limit is given in minutes: a duration of 300 seconds reads 5.
    m_LoseTimeTxt->SetText(Platform::Format(LoseTimeFormat, row ? row->Duration / 60 : 0));
    if (!row) Platform::Log::Warning("The classical loss has no level row; its time limit reads 0.");

    m_LoseCanvas->Alpha = 0.0f;
    Platform::Text* timeTxt = m_LoseTimeTxt;
    Platform::Text* deadTxt = m_LoseDeadTxt;
    Platform::UINode* back = m_BackHomeBtn;
    Platform::UINode* reBattle = m_ReBattleObj;
    Platform::UITweens::Fade(*m_LoseCanvas, 1.0f, ViewFadeSeconds).OnComplete([timeTxt, deadTxt, back, reBattle] {
        // Read when the view is shown: the avatar may be gone by then.
        bool dead = IGame::Instance != nullptr && BattleRole::IsDead(IGame::Instance->Player());
        // Exactly one of the two conditions is marked: its tick is on and its text is larger and
        // red, while the other is set back to small and grey. Both are written each time because
        // the texts keep their look between openings.
        if (Platform::UIImage* tick = Tick(timeTxt)) tick->SetEnabled(!dead);
        if (Platform::UIImage* tick = Tick(deadTxt)) tick->SetEnabled(dead);
        Platform::Text* highlighted = dead ? deadTxt : timeTxt;
        Platform::Text* plain = dead ? timeTxt : deadTxt;
        highlighted->FontSize = HighlightSize;
        highlighted->Tint = Red;
        plain->FontSize = NormalSize;
        plain->Tint = Grey;
        // With 0.3 seconds per step the back button is fully grown about 1.2 seconds after opening
        // (one fade and three scales), and only then can the restart button appear.
        Platform::UITweens::Scale(timeTxt->Node(), 1.0f, ScaleSeconds).OnComplete([deadTxt, back, reBattle] {
            Platform::UITweens::Scale(deadTxt->Node(), 1.0f, ScaleSeconds).OnComplete([back, reBattle] {
                Platform::UITweens::Scale(*back, 1.0f, ScaleSeconds).OnComplete([reBattle] {
                    if (RoleDungeonLevel() > ReBattleDungeonLevel) Show(reBattle, true);
                });
            });
        });
    });
}

void UIGameResultForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_AutoQuitTime > 0.0f) {
        float before = m_AutoQuitTime;
        m_AutoQuitTime -= elapseSeconds;
        // Comparing the values before and after the step makes this fire once, on the update that
        // passes 15, which is about 5 seconds after the win view opened.
        if (before >= HideInfoSeconds && m_AutoQuitTime < HideInfoSeconds) {
            // The growing tween may still hold the same node; it is stopped so that two scales do
            // not compete.
            Platform::Tweens::Kill(m_SuccessInfo);
            Platform::UITweens::Scale(*m_SuccessInfo, 0.0f, ScaleSeconds);
        }
        if (m_AutoQuitTime <= 0.0f) {
            BattleScreens::QuitBattle(false);
        } else {
            // Rounded up, so 14.2 reads 00:15 and the text does not show 00:00 while time is left.
            m_BackTimeTxt->SetText(Platform::Format(BackTimeFormat, BattleScreens::TwoDigits(static_cast<long>(std::ceil(m_AutoQuitTime)))));
        }
    }
    if (m_ShowDamagePageTime > 0.0f) {
        m_ShowDamagePageTime -= elapseSeconds;
        // At or below zero: a countdown that lands exactly on 0 still opens the page.
        if (m_ShowDamagePageTime <= 0.0f) ShowDamageResult();
    }
    // Runs on every update, even while the page is hidden. That does no harm to the fade-in,
    // because ShowDamageResult sets the alpha back to 0 when it opens the page.
    m_DamageResultCanvas->Alpha = std::min(1.0f, m_DamageResultCanvas->Alpha + DamagePageAlphaStep);
}

// Called by OnUpdate when the delay ends, after a win or a loss alike. Outside the classical mode
// it returns before touching the page, which then stays hidden.
void UIGameResultForm::ShowDamageResult() {
    IGame* game = IGame::Instance;
    if (!IsClassical(game)) return;
    m_DamageResultCanvas->Alpha = 0.0f;
    Show(m_DamageResultObj, true);
    const auto& result = game->DamageResult();
    // A type that dealt no damage may have no entry; it is then written as a default LargeNumber
    // instead of being skipped.
    auto damage = [&result](PropertyType type) {
        auto it = result.find(type);
        return it == result.end() ? Platform::LargeNumber() : it->second;
    };
    auto write = [](Platform::Text* line, const char* label, const Platform::LargeNumber& value) {
        if (!line) return;
        line->SetText(Platform::Format("{0}<color=#FDF5BE>{1}</color>", label,
                                       StaticUtility::LargeNumberToString_C(value, 3, 0)));
    };
    write(m_RemoteDamageTxt, "远程伤害：", damage(PropertyType::RemoteDamage));
    write(m_MeleeDamageTxt, "近战伤害：", damage(PropertyType::MeleeDamage));
    write(m_RangeDamageTxt, "范围伤害：", damage(PropertyType::RangeDamage));
    const DamageLine elements[] = {
        {m_PhysicsDamageTxt, PropertyType::PhysicalDamage, "物理伤害："},
        {m_FireDamageTxt, PropertyType::FireDamage, "火焰伤害："},
        {m_IceDamageTxt, PropertyType::IceDamage, "冰寒伤害："},
        {m_DivineDamageTxt, PropertyType::DivineDamage, "神圣伤害："},
        {m_ToxinDamageTxt, PropertyType::ToxinDamage, "毒素伤害："},
        {m_LightingDamageTxt, PropertyType::LightningDamage, "闪电伤害："},
    };
    // The total is the sum of the element types; the delivery lines (remote, melee, range) overlap them.
    Platform::LargeNumber total;
    for (const DamageLine& line : elements) {
        // The value is added before the line is written, so a missing text widget drops its line
        // but not its share of the total. Example: physical 100 and fire 50 give 150, even if all
        // of it is also listed as remote damage.
        Platform::LargeNumber value = damage(line.Type);
        total = total + value;
        write(line.Line, line.Label, value);
    }
    write(m_AllDamageTxt, "总伤害：", total);
}

void UIGameResultForm::OnClickBackHome() {
    ClickSound();
    BattleScreens::QuitBattle(false);
}

void UIGameResultForm::OnClickRestart() {
    ClickSound();
    // Checked before leaving: with a full backpack only the tip appears and the result screen
    // stays open. Without role data the check is skipped.
    if (PlayerData::RoleData && PlayerData::RoleData->BackpackIsFull()) {
        UITipForm::ShowTip(BackpackFullTip);
        return;
    }
    BattleScreens::QuitBattle(true);
}

}  // namespace GameLogic
