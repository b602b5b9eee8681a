/*
 * Runs a battle as a list of timed waves. StartGame parses the wave asset and launches LoadAsset,
 * which shows the player and the altar and opens the tower form; the form's opened event leads to
 * BeginWaves, and from then on Update drives spawning, wave changes and the win. m_LiveEnemyCount
 * ties these together: SpawnItem raises it by a whole item and OnEnemyStateChange lowers it by one
 * for a death. The coroutines can outlast the battle, so they test the shared alive flag after a
 * wait before they touch a member.
 */
#include "src/runtime/setting/SettingFile.h"
#include "src/battle/mode/TowerGame.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/SoundExtension.h"
#include "src/ui/battle/UITowerBattleForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

// ---- the wave asset ----

std::optional<TowerWaveData> TowerWaveData::FromJson(const nlohmann::json& root, std::string& error) {
    // Reads a required whole number; a missing member or a fraction such as 1.5 gives false and
    // leaves the output as it was.
    auto whole = [](const nlohmann::json& j, const char* name, int& out) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_number_integer()) return false;
        out = it->get<int>();
        return true;
    };
    if (!root.is_object() || !root.contains("WaveDatas") || !root["WaveDatas"].is_array()) {
        error = "it has no 'WaveDatas' list";
        return std::nullopt;
    }
    TowerWaveData data;
    const nlohmann::json& waves = root["WaveDatas"];
    for (size_t w = 0; w < waves.size(); ++w) {
        const nlohmann::json& wave = waves[w];
        TowerWave parsed;
        // A duration of 0 is refused because Update would leave such a wave on its first frame.
        if (!wave.is_object() || !whole(wave, "Type", parsed.Type) || parsed.Type <= 0 || !wave.contains("Value") ||
            !wave["Value"].is_array()) {
            error = "wave " + std::to_string(w) + " needs a duration 'Type' above 0 and a 'Value' list";
            return std::nullopt;
        }
        for (size_t i = 0; i < wave["Value"].size(); ++i) {
            const nlohmann::json& item = wave["Value"][i];
            WaveItemData it;
            // The order matters: the range checks at the end read values that the calls before
            // them have just filled in.
            if (!item.is_object() || !whole(item, "Time", it.Time) || !whole(item, "EnemyId", it.EnemyId) ||
                !whole(item, "Number", it.Number) || it.Time < 0 || it.Number < 0) {
                error = "item " + std::to_string(i) + " of wave " + std::to_string(w) +
                        " needs whole 'Time', 'EnemyId' and 'Number' (not negative)";
                return std::nullopt;
            }
            parsed.Value.push_back(it);
        }
        data.WaveDatas.push_back(std::move(parsed));
    }
    if (data.WaveDatas.empty()) {
        error = "it holds no wave";
        return std::nullopt;
    }
    return data;
}

int TowerWaveData::TotalSeconds() const {
    int total = 0;
    for (const TowerWave& wave : WaveDatas) total += wave.Type;
    return total;
}

// ---- start ----

void TowerGame::StartGame(int levelId, int level) {
    // The waves are read first: without them there is no tower battle to start.
    Platform::JsonAssetPtr asset = Platform::Assets::LoadJson(TowerWaveData::AssetName);
    // The reason logged when there is no asset at all; FromJson replaces it with its own when the
    // content is bad.
    std::string error = "it did not load";
    std::optional<TowerWaveData> waves = asset ? TowerWaveData::FromJson(asset->Root, error) : std::nullopt;
    if (!waves) {
        if (asset) Platform::Assets::Unload(TowerWaveData::AssetName);
        Platform::Log::Error("The tower battle cannot start: '{0}' is unusable: {1}.", TowerWaveData::AssetName, error);
        return;
    }
    // When the battle is refused the asset is given back here, since this start has not yet set
    // the flag that makes QuitGame do it.
    if (!BeginBattle(levelId, level, GameMode::Tower, 0.0f)) {
        Platform::Assets::Unload(TowerWaveData::AssetName);
        return;
    }
    SoundExtension::PlayMusic(Platform::Random::Range(1005, 1007));
    m_TowerData = std::move(*waves);
    m_TowerDataLoaded = true;
    m_GameLeftTime = 0.0f;  // no clock besides the wave timers
    m_Altar = static_cast<GameLogic::Altar>(Platform::Random::Range(0, 4));
    // One before the first wave, because EnterNextWave counts up before it reads the list.
    m_Wave = -1;
    m_WaveTime = 0.0f;
    m_SpawnIndex = 0;
    m_SpawnTime = 0.0f;
    m_LiveEnemyCount = 0;
    m_WaveData.clear();
    m_AltarEntity = nullptr;
    Platform::Forget(LoadAsset(), "TowerGame.LoadAsset");
}

Platform::Task<> TowerGame::LoadAsset() {
    // A copy of the shared flag, readable after a wait even if this object is gone by then.
    std::shared_ptr<bool> alive = m_Alive;
    co_await LoadMonoData();
    if (!*alive) co_return;
    co_await ShowBattlePlayer();
    if (!*alive) co_return;
    co_await Platform::Delay(LoadPauseMs);
    if (!*alive) co_return;
    delete s_AltarRecord;  // the altar of the previous battle was hidden by the scene change
    s_AltarRecord = new EntityData();
    AltarEntity* altar = co_await EntityExtension::ShowOtherEntityAsync<AltarEntity>(Platform::EntityManager::Instance(),
                                                                                     AltarEntityId, s_AltarRecord);
    if (!*alive) co_return;
    m_AltarEntity = altar;
    if (altar == nullptr) Platform::Log::Error("The tower battle runs without its altar: it could not be shown.");
    // Subscribed before the form is opened, so its opened event cannot slip past.
    SubscribeFormOpened();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UITowerBattleForm);
}

void TowerGame::OnOpenUIFormSuccess(const Platform::OpenUIFormSuccessEventArgs* e) {
    if (e == nullptr) return;
    // The event comes for other forms too; the cast lets only the tower form start the waves.
    if (auto* form = dynamic_cast<UITowerBattleForm*>(e->UIForm)) BeginWaves(form);
}

void TowerGame::BeginWaves(UITowerBattleForm* form) {
    // A second report of the form must not skip a wave.
    if (m_GameStart) return;
    m_TowerForm = form;
    UnsubscribeFormOpened();
    EnterNextWave();
    m_GameStart = true;
}

// The stored pointer alone does not prove that the form is still open, so the form manager is
// asked as well.
bool TowerGame::TowerFormOpen() const {
    return m_TowerForm != nullptr && Platform::UIFormManager::Instance().IsValidUIForm(m_TowerForm);
}

// ---- waves ----

void TowerGame::EnterNextWave() {
    // Past the last wave the number still grows to the list's size, which is how Update knows that
    // no wave is left. Items and timer are then kept, so what the last wave still has to spawn
    // goes on spawning. Entering a real wave replaces m_WaveData, and items of the old wave that
    // have not spawned are dropped.
    m_Wave += 1;
    float told = 0.0f;
    if (m_Wave >= 0 && m_Wave < static_cast<int>(m_TowerData.WaveDatas.size())) {
        const TowerWave& wave = m_TowerData.WaveDatas[static_cast<size_t>(m_Wave)];
        m_SpawnTime = 0.0f;
        m_SpawnIndex = 0;
        m_WaveData = wave.Value;
        m_WaveTime = static_cast<float>(wave.Type);
        if (m_AltarEntity != nullptr && m_AltarEntity->IsShown()) m_AltarEntity->EnterNextWave();
        told = m_WaveTime;
    }
    if (TowerFormOpen()) m_TowerForm->EnterNextWave(told);
}

void TowerGame::Update(float deltaTime) {
    if (!m_GameStart || m_IsGameOver) return;
    m_BattleTime += deltaTime;
    m_WaveTime -= deltaTime;
    m_SpawnTime += deltaTime;
    const int live = m_LiveEnemyCount;
    if (m_SpawnIndex < static_cast<int>(m_WaveData.size())) {
        const WaveItemData& item = m_WaveData[static_cast<size_t>(m_SpawnIndex)];
        // Times count from the start of the wave, not from the previous item, and an empty field
        // brings the next item early. With items at 0, 5 and 10 seconds, killing the first group
        // at second 3 releases the second at once; the third still waits for second 10 or another
        // empty field.
        if (live <= 0 || m_SpawnTime > static_cast<float>(item.Time)) {
            m_SpawnIndex += 1;
            Platform::Forget(SpawnItem(item), "TowerGame.SpawnItem");
        }
    } else if (live <= 0) {
        // With three waves, clearing the last one (m_Wave 2) first moves m_Wave to 3 and tells the
        // form 0; the next update finds 3 outside the list and declares the win.
        if (m_Wave < static_cast<int>(m_TowerData.WaveDatas.size())) EnterNextWave();
        else GameOver(true);
        m_EnemyHitEffectCache.clear();
        return;
    }
    // The timer ran out with work left: the next wave comes on top of the enemies still alive, and
    // they stay in the live count.
    if (m_WaveTime < 0.0f) EnterNextWave();
    UpdateCloseEnemies(deltaTime);
    ServeHitEffects();
}

// Takes the item by value, since m_WaveData may be replaced while this waits between markers.
Platform::Task<> TowerGame::SpawnItem(WaveItemData item) {
    const DREnemy* row = ConfigSystem::Instance().Tables().DREnemyTable().GetOrDefault(item.EnemyId);
    if (row == nullptr) {
        Platform::Log::Error("Tower wave {0}: the enemy {1} has no DREnemy row; the item is skipped.", m_Wave,
                             item.EnemyId);
        co_return;
    }
    std::shared_ptr<bool> alive = m_Alive;
    // The whole item counts as alive before its first marker is shown. Counted one by one, the gap
    // between two markers could look like a cleared field and bring the next item or wave too
    // soon.
    m_LiveEnemyCount += item.Number;
    for (int i = 0; i < item.Number; ++i) {
        co_await ShowSpawnMarker(*row, false, SpawnPoint(0.0f));
        if (!*alive || m_IsGameOver) co_return;
    }
}

void TowerGame::OnEnemyStateChange(EnemyEntity* enemy, bool isDead) {
    if (enemy == nullptr) return;
    // An enemy that appears is only listed; SpawnItem has counted it already.
    if (!isDead) {
        ListEnemy(enemy);
        return;
    }
    UnlistEnemy(enemy);
    m_LiveEnemyCount -= 1;
}

// ---- end ----

void TowerGame::GameOver(bool win) {
    // The first result stands: a loss reported after the win, or the reverse, changes nothing.
    if (m_IsGameOver) return;
    m_IsGameOver = true;
    // No score, but the gains of the battle are kept even if the result screen never closes.
    if (const std::shared_ptr<RoleData>& role = PlayerData::RoleData) role->ResaveData(true, false);
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIGameResultForm, std::any(win));
    // The battle is decided: its gains go to disk now, not at the end of the coalescing second.
    SettingFile::HandOverAll();
}

void TowerGame::CloseBattleForm() {
    Platform::UIFormManager& ui = Platform::UIFormManager::Instance();
    if (TowerFormOpen()) UIExtension::CloseUIForm(ui, m_TowerForm);
    else UIExtension::CloseUIForm(ui, UIFormId::UITowerBattleForm);  // opened but not yet reported
    m_TowerForm = nullptr;
}

void TowerGame::QuitGame() {
    GameBase::QuitGame();
    // The flag keeps a repeated quit, or one after a refused start, from unloading the asset
    // again.
    if (m_TowerDataLoaded) {
        Platform::Assets::Unload(TowerWaveData::AssetName);
        m_TowerDataLoaded = false;
    }
    m_WaveData.clear();
    m_AltarEntity = nullptr;
}

}  // namespace GameLogic
