/*
 * Moves a battle request from the menu screens to the scene change. StartGame only stores the
 * request in members, and the next OnUpdate copies it into the procedure machine's variables and
 * changes state. The copy must come before ChangeState, because the next procedure takes the
 * request from those variables and not from this object.
 */
#include "src/runtime/ProcedureMenu.h"

#include "platform/framework/UIFormManager.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/ProcedureChangeScene.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/SoundExtension.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

namespace {
constexpr int MenuMusicId = 1000;
}

void ProcedureMenu::OnInit() {
    ProcedureBase::OnInit();
    // Only at the hand-over: later visits of the menu come back from a battle.
    Platform::Forget(ADManager::ADInit(), "ADManager.ADInit");
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRoleSelectForm);
}

void ProcedureMenu::OnEnter() {
    ProcedureBase::OnEnter();
    // Drops a request stored before this entry, so returning to the menu cannot start a battle by
    // itself.
    m_StartGame = false;
    SoundExtension::PlayMusic(MenuMusicId);
}

void ProcedureMenu::StartGame(int levelId, int level, std::string gameMode) {
    m_LevelId = levelId;
    m_Level = level;
    m_GameMode = std::move(gameMode);
    m_StartGame = true;
}

void ProcedureMenu::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_StartGame) return;
    // Cleared before the change of state, so one StartGame leads to one change.
    m_StartGame = false;
    SetData(ProcedureData::IsBattle, true);
    SetData(ProcedureData::BattleConfigID, m_LevelId);
    SetData(ProcedureData::GameLevel, m_Level);
    SetData(ProcedureData::GameMode, m_GameMode);
    ChangeState<ProcedureChangeScene>();
}

void ProcedureMenu::OnLeave(bool isShutdown) {
    UIExtension::CloseUIForm(Platform::UIFormManager::Instance(), UIFormId::UIMenuForm);
    ProcedureBase::OnLeave(isShutdown);
}

}  // namespace GameLogic
