#pragma once
// One running battle: makes the game mode named in the procedure data, drives it every frame and,
// once QuitGame was called, goes back through the scene change to the menu or into the same
// battle again.
#include <memory>

#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"

namespace GameLogic {

class IGame;
class UINormalForm;

class ProcedureBattle : public Platform::ProcedureBase {
public:
    ProcedureBattle();
    ~ProcedureBattle() override;

    // The open battle overlay (health bars, fly points, damage numbers), read by the battle world;
    // null while none is open.
    static inline UINormalForm* NormalForm = nullptr;

    // Ends the battle: back to the menu (false) or into the same level again (true). The mode gets
    // one more update with its game-over flag set before the procedure changes. However the battle
    // ends, the role in play is saved once the mode has quit (see OnLeave).
    void QuitGame(bool restart);

    IGame* Game() const { return m_Game.get(); }

protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

private:
    void OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e);
    void Unsubscribe();

    bool m_QuitGame = false;
    bool m_Restart = false;
    std::unique_ptr<IGame> m_Game;
    bool m_Subscribed = false;
};

}  // namespace GameLogic
