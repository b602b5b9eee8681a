#pragma once
// The game-wide constants: the game event ids, the physics layer masks, the tuning values and play
// keys, and the user-setting keys.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/OrderedMap.h"
#include "platform/engine/physics/Layers.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic::Constant {

// One game event id. The ids are interned from their names, all 36 in table order, the first time any
// of them is read, so an id is never read uninitialised; it converts to int where an id is expected.
class EventId {
public:
    explicit constexpr EventId(int index) : m_Index(index) {}
    operator int() const { return Value(); }
    int Value() const;
    int Index() const { return m_Index; }
    const char* Name() const;

private:
    int m_Index;
};

std::string ToText(const EventId& id);

// Event ids with their payload (argument types in order). A send reaches only the listeners of the id
// whose callback takes exactly these types (an object argument may be of a derived class).
struct GameEvent {
    static constexpr int Count = 36;
    static const std::array<const char*, Count>& Names();  // in interning order

    static constexpr EventId RewardADLoadCompleteEventId{0};  // none
    static constexpr EventId OnEnterBattleEventId{1};         // none
    static constexpr EventId OnExitBattleEventId{2};          // none
    static constexpr EventId CrossProgressEventId{3};         // int: load progress in percent
    static constexpr EventId RolePropertyChangeEventId{4};    // none
    static constexpr EventId BackpackEquipChangeEventId{5};   // none
    static constexpr EventId ShopItemViewChangeEventId{6};    // RewardViewData[]: what a purchase gave
    static constexpr EventId ExpChangeEventId{7};             // float: experience over that of the next level
    static constexpr EventId SkillHandleChangeEventId{8};     // (bool added, int skill id, int level); named "GameEvent.SkillChangeEventId"
    static constexpr EventId OnSkillLevelChangedEventId{9};   // (int skill id, int new level)
    static constexpr EventId OnHouseEquipChangeEventid{10};   // none; named "GameEvent,OnHouseEquipChangeEventid"
    static constexpr EventId RoleHealthChangeEventId{11};     // float: current over maximum health of the role
    static constexpr EventId RoleEnergyChangeEventId{12};     // float: energy left over maximum energy
    static constexpr EventId RoleEquipChangeEventId{13};      // (DREquip row or null when taken off, EquipType slot)
    static constexpr EventId RolePeakPointChangeEventId{14};  // none
    static constexpr EventId OnRoleBodyViewChangeEventId{15}; // DRBodyView row
    static constexpr EventId OnCloseClothPageEventId{16};     // none
    static constexpr EventId OnBodyColorChangeEventId{17};    // (BodyPart, colour)
    static constexpr EventId OnEnemyStateChangeEventId{18};   // (EnemyEntity, bool): false on becoming active, true at death
    static constexpr EventId OnPickupShowTipEventId{19};      // string: the text to show
    static constexpr EventId OnPlayerDeadEventId{20};         // none
    static constexpr EventId OnPetEquipStateChangeEventId{21};  // none
    static constexpr EventId OnBossHealthChangeEventId{22};   // float: current over maximum boss health, 0 at death
    static constexpr EventId OnAltarHealthChangeEventId{23};  // float: health ratio of the altar
    static constexpr EventId OnShowEnemyHitEffectEventId{24}; // EnemyEntity
    static constexpr EventId OnBasicAttackEventId{25};        // none
    static constexpr EventId OnHitEventId{26};                // (IDamage hit entity, DamageData)
    static constexpr EventId OnEnemyDieEventId{27};           // (EnemyEntity, int skill id, int killer id)
    static constexpr EventId OnPickupHealthBallEventId{28};   // none
    static constexpr EventId OnSkillCastEventId{29};          // ActiveSkillHandleBase: the casting handle
    static constexpr EventId OnCostEnergyEventId{30};         // float: energy spent
    static constexpr EventId OnRecoverEnergyEventId{31};      // float: energy regained (listeners use its absolute value)
    static constexpr EventId OnResolveEquipEventId{32};       // none
    static constexpr EventId OnSkillUpdateEffectEventId{33};  // ActiveSkillHandleBase
    static constexpr EventId OnSummonDeadEventId{34};         // SummonBase
    static constexpr EventId OnSummonChangeEventId{35};       // (int summon id, bool present)
};

// Physics layer masks, one bit per named engine layer.
struct Layer {
    static constexpr int DoorLayerMask = Platform::Layers::GetMask({"Player", "Victim"});
    static constexpr int RadarAllLayerMask = ~Platform::Layers::GetMask({"Victim"});
    static constexpr int DropItemLayerMask = Platform::Layers::GetMask({"PickUp"});
    static constexpr int RoleLayerMask = Platform::Layers::GetMask({"Player", "Summon"});
    static constexpr int EnemyLayerMask = Platform::Layers::GetMask({"Enemy"});
    static constexpr int BasicGamePlayerLayer =
        Platform::Layers::GetMask({"Character_Melee", "Character_Archer", "Character_Magic"});
    static constexpr int WarEnemyLayer = Platform::Layers::GetMask({"Enemy_Melee"});
    static constexpr int WarPlayerLayer = Platform::Layers::GetMask({"Character_Melee", "PlayerTower"});
};

// Tuning values fixed at build time ("Radio" values are fractions) and two play keys of the settings.
struct Play {
    static constexpr const char* LastLoginTime = "Play.LastLoginTime";
    static constexpr const char* MaxDeleteRoleNumberKey = "Play.MaxDeleteRoleNumberKey";
    static constexpr int MaxDeleteRoleNumber = 3;
    static constexpr int BloodVialInterval = 30;
    static constexpr float GodEquipRadio = 0.1f;
    static constexpr float GodPropertyMulty = 2.0f;
    static constexpr float DropImmortalBlessingRadio = 0.01f;
    static constexpr float CastImmortalBlessingRadio = 0.005f;
    static constexpr int CastNeedNumber = 50;
    static constexpr int CastNeedGold = 100000;
    static constexpr int64_t ResolveGetGodStoneNumber = 1;
    static constexpr int64_t DungeonCoinReward = 500000;
    static constexpr int64_t DungeonGemDebrisReward = 3000;
    static constexpr int AttackSpeed = 100;
    static constexpr int CriticalDamage = 100;
    static constexpr int HealthRecover = 2;
    static constexpr int MustDropCoinNumber = 5;
    static constexpr int CommonMatToRare = 5;
    static constexpr int RareMatToEpic = 10;
    static constexpr int EpicMatToLegend = 30;
    static constexpr int MaxBossLevelNumber = 300;
    static constexpr int BossRewardNumber = 5;
    static constexpr float EliteEnemyMulty = 2.5f;
    static constexpr float EnemyCriticalDamage = 2.0f;
    static constexpr float EliteDropMultiple = 1.5f;
    static constexpr float BossDropMultiple = 3.0f;
    static constexpr int BaseDropGemDebrisCount = 100;
    static constexpr int SourceStoneDropNumber = 20;
    static constexpr int EffectOpenLevel = 5;
    static constexpr float EffectCD = 35.0f;
    static constexpr int EffectEnergy = 20;
    static constexpr float EffectMoveSpeed = 50.0f;
    static constexpr float EffectAttackSpeed = 45.0f;
    static constexpr float EffectDamage = 50.0f;
    static constexpr int EffectDropEquipNumber = 5;
    static constexpr float EffectDropGemRadio = 0.5f;
    static constexpr float EffectCritical = 25.0f;
    static constexpr float EffectCriticalDamage = 50.0f;
    static constexpr int GemSystemOpenLevel = 20;
    static constexpr int PetSystemOpenLevel = 10;
    // Extra battle experience in percent of the following pet, indexed by pet quality minus 1.
    static constexpr std::array<int, 6> PetExpAdd = {10, 20, 30, 45, 60, 75};
    // Weights of the quality a soul-stone box draws, in this order.
    static inline const Platform::OrderedMap<EquipQuality, float> SoulStoneBox = {
        {EquipQuality::Legend, 95.0f},
        {EquipQuality::Inherit, 4.0f},
        {EquipQuality::Mythic, 1.0f},
    };
    // The monthly reward, in this order.
    static inline const Platform::OrderedMap<PropType, int64_t> MonthRewardData = {
        {PropType::Diamond, 100},   {PropType::Gold, 200000},    {PropType::CommonMat, 1000},
        {PropType::RareMat, 800},   {PropType::EpicMat, 600},    {PropType::LegendMat, 400},
        {PropType::GemDebris, 1000}, {PropType::SoulStone, 250}, {PropType::MagicStone, 100},
        {PropType::SkillStone, 10},
    };
};

// Keys of the user settings in the settings store.
struct Setting {
    static constexpr const char* Language = "Setting.Language";
    static constexpr const char* SoundGroupMuted = "Setting.{0}Muted";    // {0}: the sound group name
    static constexpr const char* SoundGroupVolume = "Setting.{0}Volume";  // {0}: the sound group name
    static constexpr const char* SoundMuted = "Setting.SoundMuted";
    static constexpr const char* SoundVolume = "Setting.SoundVolume";
    static constexpr const char* UISoundMuted = "Setting.UISoundMuted";
    static constexpr const char* UISoundVolume = "Setting.UISoundVolume";
    static constexpr const char* GraphicsLevel = "Setting.GraphicsLevel";
    static constexpr const char* Vibration = "Setting.Vibration";
    static constexpr const char* FloatText = "Setting.FloatText";
    static constexpr const char* HPBar = "Setting.HPBar";
};

}  // namespace GameLogic::Constant
