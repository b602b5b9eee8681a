#include "src/runtime/ProcedureBattle.h"

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigRows.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/ProcedureChangeScene.h"
#include "src/runtime/ProcedureData.h"
#include "src/ui/framework/UGuiForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"
#include "src/ui/overlay/UINormalForm.h"

namespace GameLogic {

namespace {
constexpr const char* BattleStartFailedTip = "战斗启动失败，已返回主城";
}

ProcedureBattle::ProcedureBattle() = default;
ProcedureBattle::~ProcedureBattle() = default;

void ProcedureBattle::OnEnter() {
    ProcedureBase::OnEnter();
    if (!m_Subscribed) {
        m_Subscribed = Platform::EventBus::Instance().Subscribe(Platform::UIFormManager::OpenUIFormSuccessEventId(), this,
                                                               &ProcedureBattle::OnOpenUIFormSuccess);
    }
    m_QuitGame = false;
    m_Restart = false;
    std::string mode = GetData<std::string>(ProcedureData::GameMode);
    m_Game = ClassRegistry::Instance().Create<IGame>(mode);
    if (!m_Game) {
        // The registry has logged the cause; the player is taken back to the menu instead of being
        // left in a battle that never starts.
        Platform::Log::Error("The battle of mode '{0}' cannot start; going back to the menu.", mode);
        UITipForm::ShowTip(BattleStartFailedTip);
        m_QuitGame = true;
        return;
    }
    m_Game->StartGame(GetData<int>(ProcedureData::BattleConfigID), GetData<int>(ProcedureData::GameLevel));
    if (IGame::Instance != m_Game.get()) {
        // A mode that could not start (its level has no row) has logged why; like a missing mode,
        // the player goes back to the menu.
        Platform::Log::Error("The battle of mode '{0}' did not start; going back to the menu.", mode);
        UITipForm::ShowTip(BattleStartFailedTip);
        m_Game->QuitGame();
        m_Game.reset();
        m_QuitGame = true;
        return;
    }
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UINormalForm);
}

void ProcedureBattle::OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e) {
    if (e == nullptr || e->UIForm == nullptr) return;
    const DRUIForm* row = UIExtension::FindRow(UIFormId::UINormalForm);
    if (row == nullptr || e->UIFormAssetName != row->AssetName) return;
    auto* form = dynamic_cast<UINormalForm*>(e->UIForm);
    if (form == nullptr) {
        Platform::Log::Error("The battle overlay '{0}' is not a UINormalForm.", e->UIFormAssetName);
        return;
    }
    NormalForm = form;
    Platform::UIFormManager::Instance().SetUIFormInstanceLocked(form, true);
    Unsubscribe();
}

void ProcedureBattle::Unsubscribe() {
    if (!m_Subscribed) return;
    Platform::EventBus::Instance().Unsubscribe(Platform::UIFormManager::OpenUIFormSuccessEventId(), this,
                                               &ProcedureBattle::OnOpenUIFormSuccess);
    m_Subscribed = false;
}

void ProcedureBattle::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Game) m_Game->Update(elapseSeconds);
    if (m_QuitGame) {
        SetData(ProcedureData::IsBattle, m_Restart);
        ChangeState<ProcedureChangeScene>();
    }
}

void ProcedureBattle::QuitGame(bool restart) {
    m_QuitGame = true;
    if (m_Game) m_Game->SetIsGameOver(true);
    m_Restart = restart;
}

void ProcedureBattle::OnLeave(bool isShutdown) {
    // Also when the HUD never opened, so the next battle can subscribe again.
    Unsubscribe();
    if (NormalForm != nullptr) {
        if (Platform::UIFormManager::Instance().IsValidUIForm(NormalForm))
            UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), NormalForm);
        NormalForm = nullptr;
    }
    if (m_Game) {
        m_Game->QuitGame();
        m_Game.reset();
        // Every way out of a battle (won, lost, left from the battle form, restarted) passes here:
        // the role is written now that no battle runs, so no gain of the battle waits for a later
        // save that a crash could prevent.
        if (const std::shared_ptr<RoleData>& role = PlayerData::RoleData) role->ResaveData(true, false);
    }
    ProcedureBase::OnLeave(isShutdown);
}

}  // namespace GameLogic
