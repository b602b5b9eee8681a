#pragma once
// The project's named physics layers (numbers 0..31) and masks made from their names.
// The table is fixed with the project; an unknown name is layer -1 and adds nothing to a mask.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Platform {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int32_t AllMask = -1;  // every layer

    // Layer numbers of the named layers (the gaps are unnamed layers).
    static constexpr int Default = 0;
    static constexpr int TransparentFX = 1;
    static constexpr int IgnoreRaycast = 2;  // skipped by ray queries on "every layer"
    static constexpr int Water = 4;
    static constexpr int UI = 5;
    static constexpr int Player = 8;
    static constexpr int Victim = 9;
    static constexpr int PickUp = 10;
    static constexpr int Summon = 11;
    static constexpr int Enemy = 12;
    static constexpr int CharacterMelee = 13;
    static constexpr int CharacterArcher = 14;
    static constexpr int CharacterMagic = 15;
    static constexpr int EnemyMelee = 16;
    static constexpr int PlayerTower = 17;

    // The layer number of a name; -1 when the project has no such layer.
    static constexpr int NameToLayer(std::string_view name) {
        for (int i = 0; i < Count; ++i) {
            if (!Names()[i].empty() && Names()[i] == name) return i;
        }
        return -1;
    }

    // The name of a layer number; "" for an unnamed or out-of-range layer.
    static constexpr std::string_view LayerToName(int layer) {
        if (layer < 0 || layer >= Count) return {};
        return Names()[layer];
    }

    // One bit per named layer; unknown names are ignored.
    static constexpr int32_t GetMask(std::initializer_list<std::string_view> names) {
        uint32_t mask = 0;
        for (std::string_view name : names) {
            int layer = NameToLayer(name);
            if (layer >= 0) mask |= 1u << layer;
        }
        return static_cast<int32_t>(mask);
    }

    static constexpr int32_t LayerBit(int layer) {
        return (layer < 0 || layer >= Count) ? 0 : static_cast<int32_t>(1u << layer);
    }

    // Every layer but the one ray queries skip.
    static constexpr int32_t DefaultRaycastMask() { return static_cast<int32_t>(~(1u << IgnoreRaycast)); }

private:
    static constexpr const std::array<std::string_view, Count>& Names() { return s_Names; }
    static constexpr std::array<std::string_view, Count> s_Names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
        "Player", "Victim", "PickUp", "Summon", "Enemy", "Character_Melee", "Character_Archer", "Character_Magic",
        "Enemy_Melee", "PlayerTower", "", "", "", "", "", "",
        "", "", "", "", "", "", "", ""};
};

}  // namespace Platform
