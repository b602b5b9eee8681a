#pragma once
// The loading screen between the menu and a battle, both ways: shows the loading form, loads the
// battle map and pools the enemies, or loads the menu map with the role's avatar, then moves on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"
#include "platform/tasks/Task.h"
#include "src/battle/Entity.h"

namespace GameLogic {

class UICrossForm;

class ProcedureChangeScene : public Platform::ProcedureBase {
public:
    static constexpr int MenuMapEntityId = 3000;
    static constexpr int TowerMapEntityId = 3100;
    static constexpr int BattleMapEntityIds[2] = {3001, 3002};
    static constexpr int LoadDelayMs = 100;
    static constexpr int MapShownProgress = 75;
    static constexpr int LoadedProgress = 100;

    UICrossForm* CrossForm() const { return m_CrossForm; }
    bool CompleteLoad() const { return m_CompleteLoad; }
    bool IsEnterBattle() const { return m_IsEnterBattle; }
    // The progress last given to the loading form this visit (0 before the first).
    int Progress() const { return m_Progress; }

protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

private:
    void OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e);
    // Each load carries the visit it belongs to, so one that completes after the procedure has been
    // left (or re-entered) changes nothing.
    // The token also tells whether the procedure itself still exists (the machine may be destroyed
    // while a load waits).
    using Life = std::weak_ptr<const int>;
    static bool IsCurrentLoad(const Life& life, const ProcedureChangeScene* self, uint64_t visit);
    void SetProgress(int value);
    Platform::Task<> RunLoad(Life life, uint64_t visit, bool battle);
    Platform::Task<bool> LoadBattle(Life life, uint64_t visit);
    Platform::Task<bool> LoadMenu(Life life, uint64_t visit);

    UICrossForm* m_CrossForm = nullptr;
    bool m_CompleteLoad = false;
    bool m_IsEnterBattle = false;
    std::string m_GameMode;

    bool m_Subscribed = false;
    int m_Progress = 0;
    uint64_t m_Visit = 0;
    std::shared_ptr<const int> m_Life = std::make_shared<const int>(0);
    // The show records of this visit's entities; the entity manager leaves them to the caller.
    std::vector<std::unique_ptr<EntityData>> m_Records;
};

}  // namespace GameLogic
