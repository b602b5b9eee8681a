#pragma once
// The two store pages the game sends a player to in the system browser: the one of the pets that
// cannot be bought in the game (from the shop) and the one of the month card. Their addresses are
// settings of the app config, with these shipped defaults.
namespace GameLogic::StorePages {

inline constexpr const char* PetStorePageKey = "Links.PetStorePage";
inline constexpr const char* MonthCardStorePageKey = "Links.MonthCardStorePage";
inline constexpr const char* DefaultPetStorePage = "https://emberhold.example/store/pets";
inline constexpr const char* DefaultMonthCardStorePage = "https://emberhold.example/store/monthcard";

// Whether the browser was started (headless runs and addresses that are not http(s) open nothing).
bool OpenPetStorePage();
bool OpenMonthCardStorePage();

}  // namespace GameLogic::StorePages
