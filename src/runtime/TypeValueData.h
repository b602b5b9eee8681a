#pragma once
// A plain serialisable pair, as the engine-editor assets store it (tower waves: wave time and its
// spawns; offline reward entries: prop type and count).
#include "platform/core/Json.h"

namespace GameLogic {

template <class T1, class T2>
struct TypeValueData {
    T1 Type{};
    T2 Value{};

    friend bool operator==(const TypeValueData&, const TypeValueData&) = default;
    EMBERHOLD_JSON_FRIEND(TypeValueData, Type, Value)
};

}  // namespace GameLogic
