/*
 * Small records that sit inside config rows. Each names its fields once in Fields, and the table
 * codec walks that list, so the order of the calls there is the order of the values in the table
 * file.
 */
#pragma once
// The two value types stored inline in config rows.
#include <string>

#include "src/config/ConfigEnums.h"
#include "src/config/ConfigFields.h"

namespace GameLogic {

struct vector2 {
    float X = 0.0f;
    float Y = 0.0f;

    // R is deduced as const when a row is written and as mutable when it is filled, so one list
    // serves both directions.
    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("X"), r.X);
        v(Field("Y"), r.Y);
    }
    static vector2 Deserializevector2(ConfigReader& reader) {
        vector2 value;
        ReadConfigValue(reader, value);
        return value;
    }
    void ResolveRef(Tables&) {}
    std::string ToString() const { return ConfigToText(*this); }
    friend bool operator==(const vector2&, const vector2&) = default;
};

struct ChallengeRewardData {
    PropType Type = PropType::None;
    int32_t Value = 0;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        // The table name makes Type a key into DRPropDataTable, while Value passes nullptr and
        // refers to nothing.
        v(FieldInfo{"Type", "DRPropDataTable", false, true}, r.Type);
        v(FieldInfo{"Value", nullptr, false, true}, r.Value);
    }
    static ChallengeRewardData DeserializeChallengeRewardData(ConfigReader& reader) {
        ChallengeRewardData value;
        ReadConfigValue(reader, value);
        return value;
    }
    void ResolveRef(Tables&) {}
    std::string ToString() const { return ConfigToText(*this); }
    friend bool operator==(const ChallengeRewardData&, const ChallengeRewardData&) = default;
};

}  // namespace GameLogic
