#include "src/runtime/DateSystem.h"

#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/framework/Settings.h"
#include "src/battle/interfaces/IGame.h"
#include "src/data/GameData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

DateSystem::~DateSystem() { *m_Alive = false; }

void DateSystem::OnStart() {
    BaseLogicSys<DateSystem>::OnStart();
    DailyReset();
}

void DateSystem::OnUpdate() {
    BaseLogicSys<DateSystem>::OnUpdate();
    m_Time += CounterStep;
    // Only battle time counts: menus and screens outside a battle do not.
    if (PlayerData::RoleData && IGame::Instance != nullptr) PlayerData::RoleData->OnLineTime += Platform::Time::DeltaTime();
    if (m_Time > CheckAbove) {
        m_Time = 0.0f;
        DailyReset();
    }
}

void DateSystem::DailyReset() {
    if (m_Checking) {
        Platform::Log::Debug("DateSystem: a daily-reset check still waits for its time; this one is skipped.");
        return;
    }
    m_Checking = true;
    Platform::Forget(Check(), "DateSystem.DailyReset");
}

Platform::Task<> DateSystem::Check() {
    std::shared_ptr<bool> alive = m_Alive;
    // Clears the flag however the check ends, so that a failed check never blocks the later ones.
    struct Done {
        std::shared_ptr<bool> Alive;
        DateSystem* Self;
        ~Done() {
            if (*Alive) Self->m_Checking = false;
        }
    } done{alive, this};
    std::pair<Platform::DateTime, bool> now = co_await StaticUtility::GetNetNowTime();
    if (!*alive) co_return;
    Apply(now.first, now.second);
    ++m_Finished;
}

void DateSystem::Apply(const Platform::DateTime& now, bool fromNetwork) {
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    if (!store.IsStarted()) {
        Platform::Log::Error("DateSystem: the settings store is not started; no daily reset.");
        return;
    }
    const std::shared_ptr<RoleData> inPlay = PlayerData::RoleData;
    std::optional<Platform::DateTime> last;
    bool known = false;
    if (store.HasSetting(Constant::Play::LastLoginTime)) {
        const std::string text = store.GetString(Constant::Play::LastLoginTime);
        last = RoleData::ParseLoginTime(text);
        known = last.has_value();
        if (!known) {
            Platform::Log::Warning("DateSystem: the stored last login time '{0}' cannot be read; this check counts as a first start.",
                                   text);
        }
    }
    // Whole calendar days, by the date parts only: 23:59 to 00:01 is one day.
    const int days = known ? (now.Date() - last->Date()).Days() : 0;
    if (fromNetwork) {
        if (days >= 1) ResetDay(days);
        if (inPlay) inPlay->UpdateLastLoginTime(now);
    } else {
        // The device clock alone may start a new day, but only a day after the last one seen and
        // one a start: setting it back earns nothing, setting it forward one day at most.
        if (known && days < 1) {
            Platform::Log::Info("DateSystem: no network time; the device clock starts no new day.");
            if (inPlay) KeepLoginTimeForward(*inPlay, now);
            return;
        }
        if (known && m_DeviceDayTaken) {
            Platform::Log::Info("DateSystem: no network time; this start has had its new day by the device clock.");
            return;
        }
        if (known) {
            m_DeviceDayTaken = true;
            Platform::Log::Info("DateSystem: no network time; the device clock starts a new day.");
            ResetDay(1);
        }
        if (inPlay) KeepLoginTimeForward(*inPlay, now);
    }
    store.SetString(Constant::Play::LastLoginTime, RoleData::LoginTimeToText(now));
    store.Save();
}

void DateSystem::ResetDay(int days) {
    const std::shared_ptr<RoleData> inPlay = PlayerData::RoleData;
    std::vector<std::shared_ptr<RoleData>> roles = SettingExtension::GetRolesData(Platform::SettingStore::Instance());
    for (auto it = roles.rbegin(); it != roles.rend(); ++it) {
        // The role in play is reset below as the object the game holds, not its file copy.
        if (inPlay && (*it)->ID == inPlay->ID) continue;
        (*it)->DailyReset();
    }
    if (inPlay) inPlay->DailyReset();
    GameData::DailyReset(days);
    Platform::Log::Info("每日刷新");
}

void DateSystem::KeepLoginTimeForward(RoleData& role, const Platform::DateTime& deviceNow) {
    // Offline time then grows from the device clock, from where play stopped; a clock set back
    // moves nothing.
    const std::optional<Platform::DateTime> last = RoleData::ParseLoginTime(role.LastLoginTime);
    if (!last || *last < deviceNow) role.UpdateLastLoginTime(deviceNow);
}

}  // namespace GameLogic
