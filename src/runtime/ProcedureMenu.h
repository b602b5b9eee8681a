#pragma once
// The menu screens' procedure: the screens ask it for a battle with StartGame, and on its next
// update it hands the request to the scene change.
#include <string>

#include "platform/framework/Procedure.h"

namespace GameLogic {

class ProcedureMenu : public Platform::ProcedureBase {
public:
    // Records a battle request; the change happens on the next update.
    void StartGame(int levelId, int level, std::string gameMode);
    bool StartRequested() const { return m_StartGame; }

protected:
    void OnInit() override;
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

private:
    bool m_StartGame = false;
    int m_LevelId = 0;
    int m_Level = 0;
    std::string m_GameMode;
};

}  // namespace GameLogic
