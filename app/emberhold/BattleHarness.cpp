#include "app/emberhold/BattleHarness.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/emberhold/RoleBuild.h"
#include "app/emberhold/Steering.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Format.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/FrameLoop.h"
#include "platform/ui/UIDriver.h"
#include "src/battle/MapGround.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "platform/framework/UIFormManager.h"
#include "platform/tasks/Task.h"
#include "src/base/Singleton.h"
#include "src/battle/BulletData.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/enemy/EnemyData.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/enemy/WoodenPile.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/BossGame.h"
#include "src/battle/mode/TowerGame.h"
#include "src/battle/mode/WoodenPileGame.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/HitPipeline.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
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
// A battle that is still undecided this long after its start is reported as a timeout.
constexpr double SlackSeconds = 120.0;

GameLogic::Tables& ConfigTables() { return GameLogic::Singleton<GameLogic::ConfigSystem>::Instance().Tables(); }

// What one skill id did: its announced casts and the damage its hits took from enemies.
struct SkillTally {
    int Casts = 0;
    LargeNumber Damage;
};

struct Tally {
    int Kills = 0;
    std::map<int, SkillTally> Skills;  // by skill id; -1 holds damage over time and other secondary hits
    LargeNumber DamageDealt;
    LargeNumber DamageTaken;
    std::optional<bool> Win;
    std::vector<double> StressFrameMs;
    int EdgeFrames = 0;    // battle frames with a map edge kept
    int OffMapFrames = 0;  // of those, frames with a creature off the walk or the view off the ground
    double StressLiveSum = 0.0;
    int StressLiveMin = 0;
    double StressShotsSum = 0.0;
    int StressShotsMin = 0;
    int LiveCreatures = 0;  // summoned creatures shown now
    double StressCreaturesSum = 0.0;
    int StressCreaturesMin = 0;
    // Wall-clock frame times while the tower's largest wave runs with enemies alive, and the
    // enemies alive over those frames.
    std::vector<double> LargestWaveFrameMs;
    // Elites that entered the field, and how many of them carried each elite-skill row.
    int Elites = 0;
    std::map<int, int> EliteSkills;
    double LargestWaveLiveSum = 0.0;
    int LargestWaveLiveMost = 0;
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

// Under stress the role never dies: hits on it land as 0. The harness listens first (before the
// battle starts), so every later listener sees the change. Hits on enemies keep their damage, so
// that the skills' hit listeners run as in play; the enemies are healed once a hit has landed.
void OnHit(GameLogic::IDamage* hurt, GameLogic::DamageData* data) {
    if (hurt == nullptr || data == nullptr) return;
    if (State().Request.Stress > 0 && dynamic_cast<GameLogic::PlayerEntity*>(hurt) != nullptr)
        data->Damage = Platform::LargeNumber();
}

// Every hit as it lands, after every listener and the receiver's own factors: on an enemy (boss,
// dummy) damage dealt, by skill id too; on the role damage taken.
void OnLanded(GameLogic::IDamage* hurt, const GameLogic::DamageData& data, const LargeNumber& amount) {
    if (dynamic_cast<GameLogic::PlayerEntity*>(hurt) != nullptr) {
        State().Count.DamageTaken += amount;
    } else if (auto* enemy = dynamic_cast<GameLogic::EnemyEntity*>(hurt)) {
        State().Count.DamageDealt += amount;
        State().Count.Skills[data.SkillId].Damage += amount;
        // Landed comes before the death test: healed here, a stress enemy survives every hit.
        if (State().Request.Stress > 0) enemy->RestoreHealth();
    }
}

void OnSkillCast(GameLogic::ActiveSkillHandleBase* handle) {
    if (handle != nullptr) ++State().Count.Skills[handle->SkillId()].Casts;
}

void OnEnemyDie(GameLogic::EnemyEntity*, int, int) { ++State().Count.Kills; }

// An enemy becomes active once per show: the elites are counted there.
void OnEnemyState(GameLogic::EnemyEntity* enemy, bool dead) {
    if (dead || enemy == nullptr || !enemy->IsElite() || enemy->GetEnemyData() == nullptr) return;
    Tally& count = State().Count;
    ++count.Elites;
    for (const GameLogic::DREnemySkill* row : enemy->GetEnemyData()->Skills())
        if (row != nullptr) ++count.EliteSkills[row->Id];
}
// Each summon record announces its creature's creation and its release.
void OnSummonChange(int, bool add) { State().Count.LiveCreatures += add ? 1 : -1; }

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
    std::optional<RoleBuild> build;
    if (!request.BuildFile.empty()) {
        build = RoleBuild::Load(request.BuildFile, error);
        if (!build) return nullptr;
    }
    const int level = request.RoleLevel.value_or(1);
    if (build) {
        std::string rule = build->Check(ConfigTables(), request.Career, level);
        if (!rule.empty()) {
            error = "the build is refused: " + rule;
            return nullptr;
        }
    }
    const int failedBefore = GameLogic::SettingFile::FailedSaves();
    auto role = GameLogic::RoleData::CreateRole(request.Career, DateTime::UtcNow());
    if (role == nullptr) {
        // A role is only made once its file is written, so a failed save is the likelier cause.
        error = GameLogic::SettingFile::FailedSaves() > failedBefore ? "the new role could not be saved"
                                                                      : "the role could not be created (the role list may be full)";
        return nullptr;
    }
    if (build) build->ApplyToRole(*role, level);
    else role->Level = level;
    if (!role->ResaveData(true, true)) {
        error = "the new role could not be saved";
        return nullptr;
    }
    return role;
}

constexpr int RoleSelectWaitFrames = 300;
constexpr double BattleShotSeconds = 8.0;  // far enough in for a field of enemies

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
void KeepEnemies(int count, int live, bool elite) {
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
            *row, elite, {me.X + std::cos(angle) * radius, me.Y + std::sin(angle) * radius, 0.0f});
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

// The training panel's steps: five dummies on the field and the test switch on.
void PrepareTraining() {
    auto* training = dynamic_cast<GameLogic::WoodenPileGame*>(IGame::Instance);
    if (training == nullptr) return;
    for (int i = 1; i < GameLogic::WoodenPileGame::MaxWoodenPiles; ++i) training->SpawnWoodenPile();
    training->SetOpenTest(true);
}

// The index of the wave with the most enemies.
int LargestWave(const GameLogic::TowerWaveData& data) {
    int best = 0, most = -1;
    for (size_t w = 0; w < data.WaveDatas.size(); ++w) {
        int count = 0;
        for (const auto& item : data.WaveDatas[w].Value) count += item.Number;
        if (count > most) {
            most = count;
            best = static_cast<int>(w);
        }
    }
    return best;
}

// What each mode adds to the report.
void AddModeReport(nlohmann::ordered_json& report, double seconds) {
    IGame* game = IGame::Instance;
    if (auto* boss = dynamic_cast<GameLogic::BossGame*>(game)) report["bossesKilled"] = boss->BossesKilled();
    if (auto* tower = dynamic_cast<GameLogic::TowerGame*>(game)) {
        const int waves = static_cast<int>(tower->WaveData().WaveDatas.size());
        report["wave"] = std::min(tower->Wave() + 1, waves);
        report["waves"] = waves;
        report["altar"] = ToText(tower->AltarKind());
        GameLogic::AltarEntity* altar = tower->Altar();
        report["altarHealth"] = altar ? altar->CurHealth().ToFloat() : 0.0f;
        std::vector<double> frames = State().Count.LargestWaveFrameMs;
        if (!frames.empty()) {
            std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2), frames.end());
            report["largestWaveFrameMsMedian"] = frames[frames.size() / 2];
            report["largestWaveFrames"] = frames.size();
            report["largestWaveLiveMean"] =
                std::round(State().Count.LargestWaveLiveSum / static_cast<double>(frames.size()) * 10.0) / 10.0;
            report["largestWaveLiveMost"] = State().Count.LargestWaveLiveMost;
        }
    }
    if (game != nullptr && game->Mode() == GameLogic::GameMode::Training) {
        nlohmann::ordered_json dummies = nlohmann::ordered_json::array();
        for (GameLogic::EnemyEntity* enemy : game->Enemies()) {
            auto* dummy = dynamic_cast<GameLogic::WoodenPile*>(enemy);
            if (dummy == nullptr) continue;
            dummies.push_back({{"readouts", dummy->Readouts()}, {"total", dummy->AllDamage().ToString()}});
        }
        report["dummies"] = dummies;
        const double dealt = State().Count.DamageDealt.ToDouble();
        report["damagePerSecond"] = seconds > 0.0 ? std::round(dealt / seconds * 100.0) / 100.0 : 0.0;
    }
}

// The projectiles the stress run keeps flying: shown ones by serial id, and those still loading.
struct StressShots {
    std::vector<int> Shown;
    int Pending = 0;
};

StressShots& Shots() {
    static StressShots shots;
    return shots;
}

// The live projectiles the stress run launched (those that hit or ran out are dropped).
int LiveProjectiles() {
    auto& shown = Shots().Shown;
    EntityManager& manager = EntityManager::Instance();
    std::erase_if(shown, [&](int id) { return !manager.HasEntity(id); });
    return static_cast<int>(shown.size());
}

// Tops the live projectiles up to the count with real plain-projectile rows, half each way: the
// avatar's piercing shots out through the crowd, and enemies' shots at the avatar.
void KeepProjectiles(int count, int live) {
    IGame* game = IGame::Instance;
    if (game == nullptr || game->Player() == nullptr) return;
    static std::vector<const GameLogic::DRBullet*> rows;
    if (rows.empty()) {
        for (const GameLogic::DRBullet* row : ConfigTables().DRBulletTable().DataList())
            if (row->Controller == "GameLogic.BulletEntityBase" && !row->IsFollow && row->Speed > 0.0f) rows.push_back(row);
        if (rows.empty()) return;
    }
    std::vector<GameLogic::EnemyEntity*> shooters;
    for (GameLogic::EnemyEntity* enemy : game->Enemies())
        if (enemy != nullptr && !enemy->IsDead()) shooters.push_back(enemy);
    GameLogic::IDamage* avatar = game->Player();
    Vector3 me = game->Player()->CachedTransform().Position();
    StressShots& shots = Shots();
    for (int i = live + shots.Pending; i < count; ++i) {
        const GameLogic::DRBullet& row = *rows[static_cast<size_t>(Random::Range(0, static_cast<int>(rows.size())))];
        GameLogic::BulletData* data = nullptr;
        if (i % 2 == 0 || shooters.empty()) {
            float angle = Random::Range(0.0f, 6.2831853f);
            data = GameLogic::BulletData::Create(row, {me.X, me.Y}, LargeNumber(1.0), {std::cos(angle), std::sin(angle)},
                                                 GameLogic::Constant::Layer::EnemyLayerMask, avatar, nullptr,
                                                 GameLogic::PropertyType::RemoteDamage);
            data->SetPenetrate(true);
        } else {
            GameLogic::EnemyEntity* enemy = shooters[static_cast<size_t>(Random::Range(0, static_cast<int>(shooters.size())))];
            Vector3 from = enemy->CachedTransform().Position();
            data = GameLogic::BulletData::Create(row, {from.X, from.Y}, LargeNumber(1.0), {me.X - from.X, me.Y - from.Y},
                                                 GameLogic::Constant::Layer::RoleLayerMask, enemy, avatar,
                                                 GameLogic::PropertyType::RemoteDamage);
        }
        ++shots.Pending;
        Forget([](const GameLogic::DRBullet* bullet, GameLogic::BulletData* d) -> Task<> {
            GameLogic::Entity* shown = co_await GameLogic::EntityExtension::ShowBulletEntityAsync(
                EntityManager::Instance(), bullet->BulletEntity, GameLogic::EntityExtension::LogicType(bullet->Controller), d);
            --Shots().Pending;
            if (shown != nullptr && shown->IsShown()) Shots().Shown.push_back(shown->Id());
        }(&row, data),
               "BattleHarness.KeepProjectiles");
    }
}

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0.0;
    std::sort(sorted.begin(), sorted.end());
    const size_t at = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size()))) - (p > 0.0 ? 1 : 0);
    return sorted[std::min(at, sorted.size() - 1)];
}

int64_t Gold(const GameLogic::RoleData& role) { return role.GetPropCount(GameLogic::PropType::Gold); }

// The materials resolving yields, summed.
int64_t Materials(const GameLogic::RoleData& role) {
    int64_t sum = 0;
    for (GameLogic::PropType type : {GameLogic::PropType::CommonMat, GameLogic::PropType::RareMat,
                                     GameLogic::PropType::EpicMat, GameLogic::PropType::LegendMat,
                                     GameLogic::PropType::GodStone})
        sum += role.GetPropCount(type);
    return sum;
}

int64_t BackpackItems(const GameLogic::RoleData& role) {
    return role.EquipData ? static_cast<int64_t>(role.EquipData->BackpackItems.size()) : 0;
}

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
    // Role select is closed once it has opened: closed before that, it would open later over the
    // battle. A game that never shows it goes on after a few seconds.
    int framesLeft = RoleSelectWaitFrames;
    co_await WaitUntil([&framesLeft] {
        return GameLogic::UIExtension::HasUIForm(UIFormManager::Instance(), GameLogic::UIFormId::UIRoleSelectForm) ||
               --framesLeft <= 0;
    });
    auto role = MakeRole(request, error);
    if (!role) {
        fail(error);
        co_return;
    }
    PutInPlay(role);
    if (!request.BuildFile.empty()) {
        // Worn as the role screen would wear them: on the role in play.
        std::string ignored;
        if (auto build = RoleBuild::Load(request.BuildFile, ignored)) {
            build->GrantItemSkills(ConfigTables());
            build->WearItems(*role);
        }
        if (GameLogic::PlayerData::PropertyManager) GameLogic::PlayerData::PropertyManager->InitProperty();
        role->ResaveData(true, true);
    }
    const int64_t goldBefore = Gold(*role);
    const int64_t materialsBefore = Materials(*role);
    const int64_t backpackBefore = BackpackItems(*role);
    const int levelBefore = role->Level;
    const float expBefore = role->RoleEXP;
    const int64_t dropsBefore = GameLogic::DropEntity::ShownCount;

    EventBus& bus = EventBus::Instance();
    bus.Subscribe(GameLogic::Constant::GameEvent::OnHitEventId, &OnHit);
    GameLogic::HitPipeline::LandedObserver = &OnLanded;
    bus.Subscribe(GameLogic::Constant::GameEvent::OnEnemyDieEventId, &OnEnemyDie);
    bus.Subscribe(GameLogic::Constant::GameEvent::OnEnemyStateChangeEventId, &OnEnemyState);
    bus.Subscribe(GameLogic::Constant::GameEvent::OnSkillCastEventId, &OnSkillCast);
    bus.Subscribe(GameLogic::Constant::GameEvent::OnSummonChangeEventId, &OnSummonChange);
    bus.Subscribe(UIFormManager::OpenUIFormSuccessEventId(), &OnOpenForm);

    auto* menu = dynamic_cast<GameLogic::ProcedureMenu*>(ProcedureManager::Instance().CurrentProcedure());
    menu->StartGame(start->LevelId, start->Level, start->ModeClass);
    // The mode is made once the battle procedure has loaded its scene, and it draws its altar at its
    // start: the requested kind replaces the draw on every frame until the altar is shown.
    auto chooseAltar = [&request] {
        auto* tower = dynamic_cast<GameLogic::TowerGame*>(IGame::Instance);
        GameLogic::Altar kind{};
        if (tower != nullptr && tower->Altar() == nullptr && !request.Altar.empty() && EnumFromText(request.Altar, kind))
            tower->SetAltarKind(kind);
    };
    const auto wallStart = std::chrono::steady_clock::now();
    const double simStart = Time::SinceStart();
    const int64_t frameStart = Time::FrameCount();

    // A mode that fails to start sends the game back to the menu: give it a few seconds.
    const double startBy = simStart + 30.0;
    while (IGame::Instance == nullptr || !IGame::Instance->GameStart()) {
        chooseAltar();
        co_await NextFrame();
        if (Time::SinceStart() > startBy) break;
    }

    std::string result = "timeout";
    if (IGame::Instance == nullptr || !IGame::Instance->GameStart()) {
        Log::Error("Battle harness: the battle '{0}' did not start.", start->ModeClass);
        s.ExitCode = 1;
    } else {
        // Role select may finish opening after the role was put in play; the battle has the screen.
        GameLogic::UIExtension::CloseUIForm(UIFormManager::Instance(), GameLogic::UIFormId::UIRoleSelectForm);
        const GameLogic::DRBattleLevel* level = IGame::Instance->Config();
        double limit = (level != nullptr && level->Duration > 0 ? level->Duration : 600.0) + SlackSeconds;
        // The tower has no clock: its waves' timers make the time limit.
        if (auto* tower = dynamic_cast<GameLogic::TowerGame*>(IGame::Instance))
            limit = tower->WaveData().TotalSeconds() + SlackSeconds;
        const bool training = dynamic_cast<GameLogic::WoodenPileGame*>(IGame::Instance) != nullptr;
        if (training) {
            limit = request.Seconds;
            PrepareTraining();
        }
        const double battleStart = Time::SinceStart();
        if (request.Stress > 0) limit = StressSeconds;
        s.Steer.Begin();
        auto lastFrame = std::chrono::steady_clock::now();
        bool shot = false;
        while (true) {
            co_await NextFrame();
            auto now = std::chrono::steady_clock::now();
            if (!request.ScreenshotFolder.empty() && !shot && Time::SinceStart() - battleStart > BattleShotSeconds) {
                shot = true;
                std::error_code ec;
                std::filesystem::create_directories(request.ScreenshotFolder, ec);
                if (!UIDriver::Screenshot(request.ScreenshotFolder / "battle.png"))
                    Log::Warning("Battle harness: the screenshot of the battle could not be taken.");
            }
            // The battlefield's edge holds every creature and the camera, every frame.
            if (const GameLogic::MapBounds* bounds = GameLogic::MapKeeper::Current()) {
                ++s.Count.EdgeFrames;
                if (!GameLogic::MapKeeper::AllOnMap(*bounds)) ++s.Count.OffMapFrames;
            }
            if (request.Stress > 0) {
                // The first second fills the field: the counts held and the frame times are taken after it.
                const bool filled = Time::SinceStart() - battleStart > 1.0;
                const int live = LiveEnemies();
                const int shots = LiveProjectiles();
                if (filled) {
                    const bool first = s.Count.StressFrameMs.empty();
                    s.Count.StressFrameMs.push_back(std::chrono::duration<double, std::milli>(now - lastFrame).count());
                    s.Count.StressLiveSum += live;
                    s.Count.StressShotsSum += shots;
                    s.Count.StressLiveMin = first ? live : std::min(s.Count.StressLiveMin, live);
                    s.Count.StressShotsMin = first ? shots : std::min(s.Count.StressShotsMin, shots);
                    const int creatures = s.Count.LiveCreatures;
                    s.Count.StressCreaturesSum += creatures;
                    s.Count.StressCreaturesMin = first ? creatures : std::min(s.Count.StressCreaturesMin, creatures);
                }
                KeepEnemies(request.Stress, live, request.AllElite);
                if (request.Projectiles > 0) KeepProjectiles(request.Projectiles, shots);
            }
            if (auto* tower = dynamic_cast<GameLogic::TowerGame*>(IGame::Instance); tower != nullptr && tower->GameStart()) {
                const int live = LiveEnemies();
                if (tower->Wave() == LargestWave(tower->WaveData()) && live > 0) {
                    s.Count.LargestWaveFrameMs.push_back(std::chrono::duration<double, std::milli>(now - lastFrame).count());
                    s.Count.LargestWaveLiveSum += live;
                    s.Count.LargestWaveLiveMost = std::max(s.Count.LargestWaveLiveMost, live);
                }
            }
            lastFrame = now;
            if (s.Count.Win) {
                result = *s.Count.Win ? "win" : "lose";
                break;
            }
            if (Time::SinceStart() - battleStart > limit) {
                if (training) result = "none";
                break;
            }
            if (request.Stress == 0) s.Steer.Update();
        }
        s.Steer.End();
    }
    const auto wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnHitEventId, &OnHit);
    GameLogic::HitPipeline::LandedObserver = nullptr;
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnEnemyDieEventId, &OnEnemyDie);
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnEnemyStateChangeEventId, &OnEnemyState);
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnSkillCastEventId, &OnSkillCast);
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnSummonChangeEventId, &OnSummonChange);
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
    report["mapEdgeFrames"] = s.Count.EdgeFrames;
    report["offMapFrames"] = s.Count.OffMapFrames;
    report["kills"] = s.Count.Kills;
    report["damageDealt"] = s.Count.DamageDealt.ToString();
    report["damageTaken"] = s.Count.DamageTaken.ToString();
    report["gold"] = Gold(*role) - goldBefore;
    report["experience"] = std::round(exp * 100.0) / 100.0;
    report["roleLevel"] = role->Level;
    report["drops"] = GameLogic::DropEntity::ShownCount - dropsBefore;
    // Picked-up items land in the backpack, or are resolved into materials at once.
    report["backpackItems"] = BackpackItems(*role) - backpackBefore;
    report["materials"] = Materials(*role) - materialsBefore;
    report["elites"] = s.Count.Elites;
    nlohmann::json eliteSkills = nlohmann::json::object();
    for (const auto& [id, carried] : s.Count.EliteSkills) eliteSkills[std::to_string(id)] = carried;
    report["eliteSkills"] = eliteSkills;
    // By skill id: announced casts and damage dealt ("-1": damage over time and other secondary hits).
    nlohmann::ordered_json skills = nlohmann::ordered_json::object();
    for (const auto& [id, tally] : s.Count.Skills)
        skills[std::to_string(id)] = {{"casts", tally.Casts}, {"damage", tally.Damage.ToString()}};
    report["skills"] = skills;
    AddModeReport(report, Time::SinceStart() - simStart);
    if (request.Stress > 0) {
        const auto& ms = s.Count.StressFrameMs;
        const double frames = static_cast<double>(std::max<size_t>(ms.size(), 1));
        double sum = 0.0;
        for (double m : ms) sum += m;
        report["stressEnemies"] = request.Stress;
        report["stressProjectiles"] = request.Projectiles;
        report["stressElite"] = request.AllElite;
        report["stressFrameMsMean"] = sum / frames;
        report["stressFrameMsMedian"] = Percentile(ms, 0.5);
        report["stressFrameMsP99"] = Percentile(ms, 0.99);
        report["stressFrameMsMax"] = ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
        report["stressLiveEnemiesMean"] = s.Count.StressLiveSum / frames;
        report["stressLiveEnemiesMin"] = s.Count.StressLiveMin;
        report["stressLiveProjectilesMean"] = s.Count.StressShotsSum / frames;
        report["stressLiveProjectilesMin"] = s.Count.StressShotsMin;
        report["stressLiveCreaturesMean"] = s.Count.StressCreaturesSum / frames;
        report["stressLiveCreaturesMin"] = s.Count.StressCreaturesMin;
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
