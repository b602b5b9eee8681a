#pragma once
// The calculators of the 17 red-dot units over the role in play (PlayerData::RoleData): each gives
// 1 when its condition holds and 0 when not or when no role is in play.
#include <string>

#include "src/ui/framework/RedDotDefine.h"

namespace GameLogic {

class RedDotUtilities {
public:
    // The dungeon levels at which the main menu opens the pet and the costume screens.
    static constexpr int PetUnlockDungeonLevel = 10;
    static constexpr int ClothUnlockDungeonLevel = 15;
    static constexpr int SignInDays = 10;
    static constexpr int OfflineRewardSeconds = 180;
    static constexpr int PeakPointsForDot = 10;

    static int HaveDailyBonus();
    static int PassReward();
    static int MonthReward();
    static int OfflineReward();
    static int ShopCanBuy();
    static int StudySkill();
    static int PeakLevel();
    static int HavePowerUpEquip();
    static int PetFollow();
    static int PetUpgrade();
    static int PetEvolution();
    static int ClothHead();
    static int ClothShoulder();
    static int ClothHand();
    static int ClothShoes();
    static int ClothArmor();
    static int ClothBelt();

    // "" for a result of 0 or less, "新" for a NEW type, the number for a NUMBER type, else "".
    static std::string GetRedDotResultText(int result, RedDotType redDotType);
};

}  // namespace GameLogic
