// The stacking rule by which every amount is added to a property value (StaticUtility).
#include "platform/core/Log.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

bool StaticUtility::IsReduceTypeProperty(PropertyType type) {
    switch (type) {
        case PropertyType::CD:
        case PropertyType::Dodge:
        case PropertyType::DamageReduce:
        case PropertyType::EliteDamageReduce:
        case PropertyType::RangeDamageReduce:
        case PropertyType::RemoteDamageReduce:
        case PropertyType::MeleeDamageReduce:
        case PropertyType::PhysicalDamageReduce:
        case PropertyType::FireDamageReduce:
        case PropertyType::IceDamageReduce:
        case PropertyType::LightningDamageReduce:
        case PropertyType::DivineDamageReduce:
        case PropertyType::ToxinDamageReduce:
            return true;
        default:
            return false;
    }
}

// FireDamageUp is the one type whose answer depends on mapForm: the map overload of PropertyTool
// passes true and stacks it through PropertyMultyUp, while the value overload passes false and
// adds it plainly.
bool StaticUtility::IsUpTypeProperty(PropertyType type, bool mapForm) {
    switch (type) {
        case PropertyType::DamageAdd:
        case PropertyType::MoveSpeed:
        case PropertyType::CostEnergy:
            return true;
        case PropertyType::FireDamageUp:
            return mapForm;
        default:
            return false;
    }
}

// Changes the entry in place. PropertyMultyAdd and PropertyMultyUp return an increment, not a new
// total, which is why cur is added to their result.
void StaticUtility::PropertyTool(Platform::OrderedMap<PropertyType, float>& datas, PropertyType type, float add) {
    auto it = datas.find(type);
    if (it == datas.end()) {
        Platform::Log::Error("PropertyTool: the map has no entry for {0}; it starts from 0.", type);
        // The entry is created so that the iterator is valid for the read and write below.
        it = datas.insert_or_assign(type, 0.0f).first;
    }
    const float cur = it->second;
    if (IsReduceTypeProperty(type)) it->second = cur + PropertyMultyAdd(cur, add);
    else if (IsUpTypeProperty(type, true)) it->second = cur + PropertyMultyUp(cur, add);
    else it->second = cur + add;
}

// Returns only the increment and leaves the sum to the caller. For a plain type with cur 10 and
// add 5 the result is 5, not 15.
float StaticUtility::PropertyTool(PropertyType type, float cur, float add) {
    if (IsReduceTypeProperty(type)) return PropertyMultyAdd(cur, add);
    if (IsUpTypeProperty(type, false)) return PropertyMultyUp(cur, add);
    return add;
}

}  // namespace GameLogic
