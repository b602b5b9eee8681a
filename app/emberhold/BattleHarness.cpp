#include "app/emberhold/BattleHarness.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/emberhold/Steering.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Format.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "platform/framework/UIFormManager.h"
#include "platform/tasks/Task.h"
#include "src/base/Singleton.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/enemy/EnemyData.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"
#include "src/runtime/setting/SettingFile.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/skills/core/DamageData.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"

namespace GameMain {

using namespace Platform;
using GameLogic::IGame;

namespace {

constexpr const char* ResultFormAsset = "UIGameResultForm";
constexpr double StressSeconds = 60.0;
// Hits are counted (and, under stress, emptied) first: the harness listens before the battle starts.
// A battle that is still undecided this long after its start is reported as a timeout.
constexpr double SlackSeconds = 120.0;

GameLogic::Tables& ConfigTables() { return GameLogic::Singleton<GameLogic::ConfigSystem>::Instance().Tables(); }

struct Tally {
    int Kills = 0;
    LargeNumber DamageDealt;
    LargeNumber DamageTaken;
    std::optional<bool> Win;
    double StressFrameMsSum = 0.0;
    int64_t StressFrames = 0;
    double StressFrameMsMax = 0.0;
    double StressLiveSum = 0.0;
};

struct HarnessState {
    BattleRequest Request;
    Tally Count;
    int ExitCode = 0;
    Steering Steer;
};

HarnessState& State() {
    static HarnessState state;
    return state;
}

// Every hit: on an enemy it is damage dealt, on the role damage taken (announced before it lands).
void OnHit(GameLogic::IDamage* hurt, GameLogic::DamageData* data) {
    if (hurt == nullptr || data == nullptr) return;
    // Under stress nobody dies: every hit still runs its whole path, but lands as 0 (hits are
    // announced before they are applied, and later listeners see the change).
    if (State().Request.Stress > 0) {
        data->Damage = Platform::LargeNumber();
        return;
    }
    if (dynamic_cast<GameLogic::PlayerEntity*>(hurt) != nullptr) {
        State().Count.DamageTaken += data->Damage;
    } else if (dynamic_cast<GameLogic::EnemyEntity*>(hurt) != nullptr) {
        State().Count.DamageDealt += data->Damage;
    }
}

void OnEnemyDie(GameLogic::EnemyEntity*, int, int) { ++State().Count.Kills; }

void OnOpenForm(const OpenUIFormSuccessEventArgs* e) {
    if (e == nullptr || e->UIFormAssetName != ResultFormAsset || e->UserData == nullptr) return;
    if (const bool* win = std::any_cast<bool>(e->UserData)) State().Count.Win = *win;
}

std::shared_ptr<GameLogic::RoleData> MakeRole(const BattleRequest& request, std::string& error) {
    SettingStore& settings = SettingStore::Instance();
    if (request.RoleId) {
        for (auto& role : GameLogic::SettingExtension::GetRolesData(settings)) {
            if (role->ID == *request.RoleId) return role;
        }
        error = Format("no saved role has the id {0}", *request.RoleId);
        return nullptr;
    }
    auto role = GameLogic::RoleData::CreateRole(request.Career, DateTime::UtcNow());
    if (role == nullptr) {
        error = "the role could not be created (the role list may be full)";
        return nullptr;
    }
    if (!role->ResaveData(true, true)) {
        error = "the new role could not be saved";
        return nullptr;
    }
    return role;
}

// What role select does when it starts a role, without its screens; then it makes way for the battle.
void PutInPlay(const std::shared_ptr<GameLogic::RoleData>& role) {
    GameLogic::UIRoleSelectForm::PutRoleInPlay(role);
    GameLogic::UIExtension::CloseUIForm(UIFormManager::Instance(), GameLogic::UIFormId::UIRoleSelectForm);
}

int LiveEnemies() {
    IGame* game = IGame::Instance;
    int live = 0;
    if (game == nullptr) return 0;
    for (GameLogic::EnemyEntity* enemy : game->Enemies())
        if (enemy != nullptr && !enemy->IsDead()) ++live;
    return live;
}

// Tops the live enemies up to the stress count, each through its spawn marker like the modes do.
void KeepEnemies(int count, int live) {
    IGame* game = IGame::Instance;
    if (game == nullptr || game->Player() == nullptr) return;
    static int pending = 0;
    const auto& rows = ConfigTables().DREnemyTable().DataList();
    if (rows.empty()) return;
    Vector3 me = game->Player()->CachedTransform().Position();
    for (int i = live + pending; i < count; ++i) {
        const GameLogic::DREnemy* row = rows[static_cast<size_t>(Random::Range(0, static_cast<int>(rows.size())))];
        if (row == nullptr || row->EnemyController.find("Boss") != std::string::npos) continue;
        float angle = Random::Range(0.0f, 6.2831853f);
        float radius = Random::Range(3.0f, 9.0f);
        auto* data = GameLogic::EnemySpawnData::Create(
            *row, false, {me.X + std::cos(angle) * radius, me.Y + std::sin(angle) * radius, 0.0f});
        ++pending;
        Forget([](GameLogic::EnemySpawnData* d) -> Task<> {
            co_await GameLogic::EntityExtension::ShowOtherEntityAsync<GameLogic::SpawnEnemyEntity>(
                EntityManager::Instance(), GameLogic::SpawnEnemyEntity::EntityId, d);
            // The marker shows the enemy itself some 0.7 s later.
            co_await Delay(1500);
            --pending;
        }(data),
               "BattleHarness.KeepEnemies");
    }
}

int64_t Gold(const GameLogic::RoleData& role) { return role.GetPropCount(GameLogic::PropType::Gold); }

Task<> Run() {
    HarnessState& s = State();
    const BattleRequest& request = s.Request;
    auto fail = [&](const std::string& why) {
        Log::Error("Battle harness: {0}.", why);
        s.ExitCode = 1;
        FrameLoop::Instance().RequestQuit();
    };

    std::string error;
    auto start = ResolveBattleStart(request, error);
    if (!start) {
        fail(error);
        co_return;
    }
    // The screens start battles from the menu procedure.
    co_await WaitUntil([] {
        return dynamic_cast<GameLogic::ProcedureMenu*>(ProcedureManager::Instance().CurrentProcedure()) != nullptr;
    });
    auto role = MakeRole(request, error);
    if (!role) {
        fail(error);
        co_return;
    }
    PutInPlay(role);
    const int64_t goldBefore = Gold(*role);
    const int levelBefore = role->Level;
    const float expBefore = role->RoleEXP;
    const int64_t dropsBefore = GameLogic::DropEntity::ShownCount;

    EventBus& bus = EventBus::Instance();
    bus.Subscribe(GameLogic::Constant::GameEvent::OnHitEventId, &OnHit);
    bus.Subscribe(GameLogic::Constant::GameEvent::OnEnemyDieEventId, &OnEnemyDie);
    bus.Subscribe(UIFormManager::OpenUIFormSuccessEventId(), &OnOpenForm);

    auto* menu = dynamic_cast<GameLogic::ProcedureMenu*>(ProcedureManager::Instance().CurrentProcedure());
    menu->StartGame(start->LevelId, start->Level, start->ModeClass);
    const auto wallStart = std::chrono::steady_clock::now();
    const double simStart = Time::SinceStart();
    const int64_t frameStart = Time::FrameCount();

    // A mode that fails to start sends the game back to the menu: give it a few seconds.
    const double startBy = simStart + 30.0;
    while (IGame::Instance == nullptr || !IGame::Instance->GameStart()) {
        co_await NextFrame();
        if (Time::SinceStart() > startBy) break;
    }

    std::string result = "timeout";
    if (IGame::Instance == nullptr || !IGame::Instance->GameStart()) {
        Log::Error("Battle harness: the battle '{0}' did not start.", start->ModeClass);
        s.ExitCode = 1;
    } else {
        const GameLogic::DRBattleLevel* level = IGame::Instance->Config();
        double limit = (level != nullptr && level->Duration > 0 ? level->Duration : 600.0) + SlackSeconds;
        const double battleStart = Time::SinceStart();
        if (request.Stress > 0) limit = StressSeconds;
        s.Steer.Begin();
        auto lastFrame = std::chrono::steady_clock::now();
        while (true) {
            co_await NextFrame();
            auto now = std::chrono::steady_clock::now();
            if (request.Stress > 0) {
                double ms = std::chrono::duration<double, std::milli>(now - lastFrame).count();
                s.Count.StressFrameMsSum += ms;
                s.Count.StressFrameMsMax = std::max(s.Count.StressFrameMsMax, ms);
                ++s.Count.StressFrames;
                const int live = LiveEnemies();
                s.Count.StressLiveSum += live;
                KeepEnemies(request.Stress, live);
            }
            lastFrame = now;
            if (s.Count.Win) {
                result = *s.Count.Win ? "win" : "lose";
                break;
            }
            if (Time::SinceStart() - battleStart > limit) break;
            if (request.Stress == 0) s.Steer.Update();
        }
        s.Steer.End();
    }
    const auto wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnHitEventId, &OnHit);
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnEnemyDieEventId, &OnEnemyDie);
    bus.Unsubscribe(UIFormManager::OpenUIFormSuccessEventId(), &OnOpenForm);

    // Experience gained: whole levels at their needs, then the progress of the level reached.
    double exp = 0.0;
    {
        const auto& rows = ConfigTables().DRBattleLevelTable().DataList();
        (void)rows;
        const int levelAfter = role->Level;
        if (levelAfter == levelBefore) {
            exp = role->RoleEXP - expBefore;
        } else {
            exp = role->RoleEXP;
            const int keep = role->Level;
            for (int l = levelBefore; l < levelAfter; ++l) {
                role->Level = l;
                exp += role->GetNextExp();
            }
            role->Level = keep;
            exp -= expBefore;
        }
    }

    nlohmann::ordered_json report;
    report["career"] = ToText(role->Career);
    report["mode"] = request.Mode;
    report["level"] = request.Level;
    report["seed"] = request.Seed;
    report["result"] = result;
    report["simulatedSeconds"] = std::round((Time::SinceStart() - simStart) * 1000.0) / 1000.0;
    report["frames"] = Time::FrameCount() - frameStart;
    report["kills"] = s.Count.Kills;
    report["damageDealt"] = s.Count.DamageDealt.ToString();
    report["damageTaken"] = s.Count.DamageTaken.ToString();
    report["gold"] = Gold(*role) - goldBefore;
    report["experience"] = std::round(exp * 100.0) / 100.0;
    report["roleLevel"] = role->Level;
    report["drops"] = GameLogic::DropEntity::ShownCount - dropsBefore;
    if (request.Stress > 0) {
        report["stressEnemies"] = request.Stress;
        report["stressFrameMsMean"] =
            s.Count.StressFrames > 0 ? s.Count.StressFrameMsSum / static_cast<double>(s.Count.StressFrames) : 0.0;
        report["stressFrameMsMax"] = s.Count.StressFrameMsMax;
        report["stressLiveEnemiesMean"] =
            s.Count.StressFrames > 0 ? s.Count.StressLiveSum / static_cast<double>(s.Count.StressFrames) : 0.0;
    }
    report["wallClockMs"] = std::round(wallMs * 10.0) / 10.0;
    // Writes of this run that failed: what they carried is not in the files.
    report["saveFailures"] = GameLogic::SettingFile::FailedSaves();
    const std::string text = report.dump(2);
    std::fputs((text + "\n").c_str(), stdout);
    if (!request.ReportFile.empty()) {
        std::ofstream out(request.ReportFile, std::ios::binary | std::ios::trunc);
        out << text << "\n";
        if (!out) {
            Log::Error("Battle harness: the report '{0}' could not be written.", request.ReportFile.string());
            s.ExitCode = 1;
        }
    }
    FrameLoop::Instance().RequestQuit();
}

}  // namespace

bool ParseCareer(std::string_view text, GameLogic::RoleCareer& out, std::string& error) {
    if (!EnumFromText(text, out) || out == GameLogic::RoleCareer::None ||
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        error = "unknown career '" + std::string(text) + "' (" EMBERHOLD_CAREER_NAMES ")";
        return false;
    }
    return true;
}

bool ParseBattleSpec(std::string_view text, BattleRequest& out, std::string& error) {
    const size_t a = text.find(':');
    const size_t b = a == std::string_view::npos ? a : text.find(':', a + 1);
    if (b == std::string_view::npos) {
        error = "--battle needs CAREER:MODE:LEVEL, such as Warrior:classical:1";
        return false;
    }
    std::string_view career = text.substr(0, a), mode = text.substr(a + 1, b - a - 1), level = text.substr(b + 1);
    if (!ParseCareer(career, out.Career, error)) return false;
    if (mode != "classical" && mode != "boss" && mode != "tower" && mode != "training") {
        error = "unknown mode '" + std::string(mode) + "' (classical, boss, tower or training)";
        return false;
    }
    out.Mode = std::string(mode);
    int n = 0;
    for (char c : level) {
        if (c < '0' || c > '9' || n > 100000) {
            n = -1;
            break;
        }
        n = n * 10 + (c - '0');
    }
    if (level.empty() || n < 0 || (n == 0 && out.Mode != "training")) {
        error = "the level must be a whole number from 1, not '" + std::string(level) + "'";
        return false;
    }
    out.Level = n;
    return true;
}

std::optional<BattleStart> ResolveBattleStart(const BattleRequest& request, std::string& error) {
    const auto& levels = ConfigTables().DRBattleLevelTable().DataList();
    const int rows = static_cast<int>(levels.size());
    if (request.Mode == "classical") {
        if (request.Level > rows) {
            error = Format("there are {0} classical levels, not {1}", rows, request.Level);
            return std::nullopt;
        }
        return BattleStart{"GameLogic.GameBase", request.Level, request.Level};
    }
    if (request.Mode == "boss") return BattleStart{"GameLogic.BossGame", 180, request.Level + 179};
    if (request.Mode == "tower") return BattleStart{"GameLogic.TowerGame", std::min(request.Level, rows), request.Level};
    return BattleStart{"GameLogic.WoodenPileGame", 0, 0};
}

void StartBattleHarness(const BattleRequest& request) {
    State().Request = request;
    Forget(Run(), "BattleHarness.Run");
}

int BattleHarnessExitCode() { return State().ExitCode; }

}  // namespace GameMain
