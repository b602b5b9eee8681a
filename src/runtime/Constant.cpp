/*
 * Gives each game event its runtime id by interning a fixed name table. An EventId holds only an
 * index; reading its value interns the whole table on first use and then picks the entry at that
 * index.
 */
#include "src/runtime/Constant.h"

#include "platform/framework/StringId.h"

namespace GameLogic::Constant {

// The position is the link to the EventId constants: index 8, SkillHandleChangeEventId, reads the
// ninth name, "GameEvent.SkillChangeEventId". Inserting or moving a name means renumbering the
// constants and adjusting Count; too few names would leave null pointers at the end.
const std::array<const char*, GameEvent::Count>& GameEvent::Names() {
    // Two names differ from their fields; both are kept as they are, ids are only ever made from them.
    static const std::array<const char*, Count> names = {
        "GameEvent.RewardADLoadCompleteEventId",
        "GameEvent.OnEnterBattleEventId",
        "GameEvent.OnExitBattleEventId",
        "GameEvent.CrossProgressEventId",
        "GameEvent.RolePropertyChangeEventId",
        "GameEvent.BackpackEquipChangeEventId",
        "GameEvent.ShopItemViewChangeEventId",
        "GameEvent.ExpChangeEventId",
        "GameEvent.SkillChangeEventId",
        "GameEvent.OnSkillLevelChangedEventId",
        "GameEvent,OnHouseEquipChangeEventid",
        "GameEvent.RoleHealthChangeEventId",
        "GameEvent.RoleEnergyChangeEventId",
        "GameEvent.RoleEquipChangeEventId",
        "GameEvent.RolePeakPointChangeEventId",
        "GameEvent.OnRoleBodyViewChangeEventId",
        "GameEvent.OnCloseClothPageEventId",
        "GameEvent.OnBodyColorChangeEventId",
        "GameEvent.OnEnemyStateChangeEventId",
        "GameEvent.OnPickupShowTipEventId",
        "GameEvent.OnPlayerDeadEventId",
        "GameEvent.OnPetEquipStateChangeEventId",
        "GameEvent.OnBossHealthChangeEventId",
        "GameEvent.OnAltarHealthChangeEventId",
        "GameEvent.OnShowEnemyHitEffectEventId",
        "GameEvent.OnBasicAttackEventId",
        "GameEvent.OnHitEventId",
        "GameEvent.OnEnemyDieEventId",
        "GameEvent.OnPickupHealthBallEventId",
        "GameEvent.OnSkillCastEventId",
        "GameEvent.OnCostEnergyEventId",
        "GameEvent.OnRecoverEnergyEventId",
        "GameEvent.OnResolveEquipEventId",
        "GameEvent.OnSkillUpdateEffectEventId",
        "GameEvent.OnSummonDeadEventId",
        "GameEvent.OnSummonChangeEventId",
    };
    return names;
}

namespace {
const std::array<int, GameEvent::Count>& InternedIds() {
    // A function-local static, so the interning waits for the first read and works even when that
    // read comes from another static's initialiser.
    static const std::array<int, GameEvent::Count> ids = [] {
        std::array<int, GameEvent::Count> made{};
        // Runs over the full table in order, so the sequence of Get calls does not depend on which
        // event is read first.
        for (int i = 0; i < GameEvent::Count; ++i) made[i] = Platform::StringId::Get(GameEvent::Names()[i]);
        return made;
    }();
    return ids;
}
}  // namespace

int EventId::Value() const {
    // The constructor accepts any int, so the range is checked here: 35 is the last valid index,
    // while -1 or 36 gives 0.
    if (m_Index < 0 || m_Index >= GameEvent::Count) return 0;
    return InternedIds()[m_Index];
}

const char* EventId::Name() const {
    if (m_Index < 0 || m_Index >= GameEvent::Count) return "";
    return GameEvent::Names()[m_Index];
}

// Yields the interned number as text, not the event name; Name() gives that.
std::string ToText(const EventId& id) { return std::to_string(id.Value()); }

}  // namespace GameLogic::Constant
