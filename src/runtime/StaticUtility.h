#pragma once
// Small shared functions that every subsystem calls: the short number texts with the ten-thousand
// suffixes, uniform and weighted random picks, a random point on a circle, HTTP date reading and
// the network time, device vibration, and the display vocabulary of qualities, equipment slots,
// careers, gems and properties. Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/DateTime.h"
#include "platform/core/LargeNumber.h"
#include "platform/core/Log.h"
#include "platform/core/OrderedMap.h"
#include "platform/core/Random.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/tasks/Task.h"
#include "src/config/ConfigEnums.h"

namespace Platform {
class GameObject;
}

namespace GameLogic {

class DREquip;

class StaticUtility {
public:
    StaticUtility() = delete;

    // The ten-thousand suffixes by power: none, 10^4, 10^8, 10^12, 10^16, 10^20.
    static constexpr std::array<const char*, 6> symbol_c = {"", "万", "亿", "兆", "京", "垓"};

    static constexpr Platform::Color BlueColor{0.45f, 0.8f, 1.0f, 1.0f};
    static constexpr Platform::Color PurpleColor{0.95f, 0.52f, 0.95f, 1.0f};
    static constexpr Platform::Color GreenColor{0.709f, 1.0f, 0.37f, 1.0f};
    static constexpr Platform::Color RedColor{1.0f, 0.25f, 0.25f, 1.0f};

    static constexpr std::array<PropertyType, 3> DamageReduces = {
        PropertyType::MeleeDamageReduce, PropertyType::RemoteDamageReduce, PropertyType::RangeDamageReduce};
    static constexpr std::array<PropertyType, 6> ElementDamageReduces = {
        PropertyType::FireDamageReduce,     PropertyType::IceDamageReduce,   PropertyType::LightningDamageReduce,
        PropertyType::PhysicalDamageReduce, PropertyType::ToxinDamageReduce, PropertyType::DivineDamageReduce};

    // ---- Number texts ----

    // An integer amount with a ten-thousand suffix, cut (never rounded) to `length` digits
    // (12.3万, 5.67万, 123万). Negative amounts are shown whole.
    static std::string LongToString_C(int64_t number, int length);
    // A decimal as players read it: rounded to at most two places, trailing zeros dropped, so float
    // arithmetic never shows ("6.6", not "6.6000004"; "115", not "115.00"). Every percentage and
    // fraction of a property goes through it; PercentText adds the sign.
    static std::string DecimalText(float value);
    static std::string PercentText(float value) { return DecimalText(value) + "%"; }
    // A big number with a ten-thousand suffix; `floatNumber` extra characters are allowed for decimals.
    // Below 10000 and with floatNumber 0 the value is rounded to an integer first (halves to even).
    static std::string LargeNumberToString_C(const Platform::LargeNumber& number, int length, int floatNumber);
    // The thousands form ("1.23K", "45M").
    static std::string IntToString(int number, int length);
    static std::string LargeNumberToString(const Platform::LargeNumber& number, int length, bool isCeil, bool ori);

    // ---- Random ----

    // An element at a uniform index; an empty array is a caller's error (logged, gives the default).
    template <class C>
    static auto GetArrayRandomValue(const C& array) -> std::remove_cvref_t<decltype(*std::begin(array))> {
        using T = std::remove_cvref_t<decltype(*std::begin(array))>;
        size_t size = std::size(array);
        if (size == 0) {
            Platform::Log::Error("GetArrayRandomValue: the array is empty.");
            return T{};
        }
        return *(std::begin(array) + PickIndex(size));
    }
    // An element at a uniform index; the type's default when the list is missing or empty.
    template <class C>
    static auto GetListRandomValue(const C& list) -> std::remove_cvref_t<decltype(*std::begin(list))> {
        using T = std::remove_cvref_t<decltype(*std::begin(list))>;
        size_t size = std::size(list);
        if (size == 0) return T{};
        return *(std::begin(list) + PickIndex(size));
    }
    template <class C>
    static auto GetListRandomValue(const C* list) -> std::remove_cvref_t<decltype(*std::begin(*list))> {
        using T = std::remove_cvref_t<decltype(*std::begin(*list))>;
        return list ? GetListRandomValue(*list) : T{};
    }
    // A key picked by its float weight, walking the map in its own order; ties go to the earlier
    // entry. The key type's default when nothing matches (an empty map, or rounding at the end).
    template <class M>
    static auto GetRandomItemWeightDic(const M& weights) -> std::remove_cvref_t<decltype(std::begin(weights)->first)> {
        using K = std::remove_cvref_t<decltype(std::begin(weights)->first)>;
        float sum = 0.0f;
        for (const auto& entry : weights) sum += static_cast<float>(entry.second);
        float r = sum * Platform::Random::Value();
        for (const auto& entry : weights) {
            float weight = static_cast<float>(entry.second);
            if (r <= weight) return entry.first;
            r -= weight;
        }
        return K{};
    }
    // min + (max + 0.0001 - min) * r, r in [0, 1) from a generator of its own, so results reach max.
    static float RandomSystem(float min, float max);
    // Restarts that generator from a seed (tests, a fixed-seed run); it is otherwise seeded once from
    // the engine source.
    static void SeedRandomSystem(int32_t seed);
    // (sin a * radius, cos a * radius) with a = engine value * 2 pi.
    static Platform::Vector2 Vector2OnCirclePoint(float radius);
    static Platform::Vector3 Vector3OnCirclePoint(float radius);
    // 1 for value >= 0, else -1.
    static int Sign(double value) { return value >= 0 ? 1 : -1; }

    // ---- Objects, device, time ----

    // Changes the object's own active flag only when it differs. Null is logged and ignored.
    static void GameObjectSetActive(Platform::GameObject* object, bool value);
    // One short vibration when the setting "Setting.Vibration" is on (off by default).
    static void DoVibration();
    // An HTTP date ("Sat, 26 Dec 2026 10:49:35 GMT", or with an offset "+08:00") as local time;
    // a text that does not read is logged and gives the local current time.
    static Platform::DateTime FormattingGMT(std::string_view gmt);
    // As FormattingGMT; nullopt (logged) when the text does not read.
    static std::optional<Platform::DateTime> TryFormattingGMT(std::string_view gmt);
    // The time from the "Date" header of a GET of the time server (setting NetTimeUrlKey), as
    // (local time, true); (local current time, false) when there is no usable reply.
    static Platform::Task<std::pair<Platform::DateTime, bool>> GetNetNowTime();
    static constexpr std::string_view NetTimeUrlKey = "NetTime.Url";

    // ---- Small maths and texts ----

    // Degrees of atan2(start.z - end.z, start.x - end.x).
    static float GetAngle(const Platform::Vector3& start, const Platform::Vector3& end);
    // Sum of param[i] * x^(n-1-i); param[0] belongs to the highest power.
    static Platform::LargeNumber Equation(int x, const std::vector<float>& param);
    static float LinearEquation(int x, float a, float b) { return static_cast<float>(x) * a + b; }
    static Platform::LargeNumber ExponentialEquation(int x, float a, float b);
    // The first min(length, characters of value) characters (code points of the UTF-8 text).
    static std::string SubString(std::string_view value, int length);
    // Appends value to the key's list, creating the list on first use.
    template <class M, class K, class V>
    static void AddOrNewDictionaryList(M& map, const K& key, V&& value) {
        map[key].push_back(std::forward<V>(value));
    }

    // ---- Display vocabulary ----

    static Platform::Color GetQualityColor(EquipQuality quality);
    static std::string GetQualityName(EquipQuality quality);
    static std::string GetQualityBg(EquipQuality quality);        // the item frame sprite
    static std::string GetQualityMatIcon(EquipQuality quality);   // the upgrade-material icon of the tier
    static int GetQualityMatCount(EquipQuality quality);          // materials of a tier that merge into one
    // Slot names and default icons; empty for a value that is no slot.
    static std::string GetEquipName(EquipType type);
    static std::string GetEquipIcon(EquipType type);
    static std::string GetCareerName(RoleCareer career);
    static std::string GetCareerIcon(RoleCareer career);
    static std::string GetGemName(GemType type);  // empty for a value that is no gem
    // What one point of the property adds to a combat power.
    static float GetPropertyPowerParameter(PropertyType property);
    // "<color=#FDF5BE>+12.5%</color>" or "<color=#FDF5BE>+12.5</color>". A property without a value
    // form is logged ("Format is invalid.") and gives an empty text.
    static std::string GetPropertyValueTxt(PropertyType property, float value);
    // The property line: the name (coloured when `color`, a hex colour without "#", is given), after
    // the value text when value > 0. Armor gives its bare name.
    static std::string GetPropertyTxt(PropertyType property, float value, std::string_view color);

    // A concrete property of the role in play's career for a group property; others unchanged.
    static PropertyType GetRandomProperty(PropertyType property);
    static PropertyType GetRandomProperty(PropertyType property, RoleCareer career);
    // The group of a concrete property for the role in play's career; others unchanged.
    static PropertyType GetProperty(PropertyType property);
    static PropertyType GetProperty(PropertyType property, RoleCareer career);
    // The skill the equipment row grants to the role in play's career (the last qualifying entry of
    // its SkillIds), 0 for none.
    static int GetEquipSkillId(const DREquip& config);
    static int GetEquipSkillId(const DREquip& config, RoleCareer career);

    // ---- Property stacking ----

    // The share a reduce-type addition keeps when cur is present: add * (1 - cur * 0.01).
    static float PropertyMultyAdd(float cur, float add) { return add * (1.0f - cur * 0.01f); }
    // The share an up-type addition gets: add * (1 + cur * 0.01).
    static float PropertyMultyUp(float cur, float add) { return add * (1.0f + cur * 0.01f); }
    // Adds into a property map by the stacking rule of the type (FireDamageUp stacks as up-type here).
    // A missing entry is logged and starts from 0.
    static void PropertyTool(Platform::OrderedMap<PropertyType, float>& datas, PropertyType type, float add);
    // The increment the stacking rule gives for add on top of cur; the caller adds it to its store.
    static float PropertyTool(PropertyType type, float cur, float add);
    static bool IsReduceTypeProperty(PropertyType type);
    // Up-type in a map (with FireDamageUp) or in the increment form (without it).
    static bool IsUpTypeProperty(PropertyType type, bool mapForm);

private:
    // The career of PlayerData's role in play; nullopt (logged) while there is none.
    static std::optional<RoleCareer> RoleInPlayCareer();
    static size_t PickIndex(size_t size);
    static std::string GetPropertyName(PropertyType property);  // empty when it has none
};

}  // namespace GameLogic
