#include "src/data/EquipData.h"

#include <algorithm>
#include <exception>

#include "src/config/ConfigSystem.h"

namespace GameLogic {

using Item = EquipData::EquipItemData;

const DREquip* Item::Config() const {
    try {
        return ConfigSystem::Instance().Tables().DREquipTable().GetOrDefault(EquipId);
    } catch (const std::exception&) {
        // The table failed to load (already reported by the table loader); items still save.
        return nullptr;
    }
}

EquipType Item::EquipType() const {
    const DREquip* row = Config();
    return row ? row->EquipType : GameLogic::EquipType::Head;
}

bool Item::IsSuit() const {
    const DREquip* row = Config();
    return row && row->Suit > 0;
}

int32_t Item::SkillLevel() const {
    if (IsSuit()) return 1;
    return std::max(static_cast<int32_t>(Quality) - 2, 1);
}

EquipData::EquipData() {
    for (GameLogic::EquipType type : SlotOrder) EquipedData.insert_or_assign(type, nullptr);
    HouseEquip.insert_or_assign(1, std::vector<ItemPtr>{});
}

namespace {

template <class T>
void Member(Platform::Json::Writer& w, std::string_view name, const T& value) {
    w.Key(name);
    Platform::Json::Write(w, value);
}

template <class T>
void ReadMember(const Platform::Json::Node& value, std::string_view name, T& into) {
    try {
        Platform::Json::Read(value, into);
    } catch (const Platform::Json::JsonError& e) {
        Platform::Json::detail::Rethrow(e, name);
    }
}

}  // namespace

void EmberholdJsonWrite(Platform::Json::Writer& w, const Item& item) {
    const DREquip* row = item.Config();
    const bool isSuit = row && row->Suit > 0;
    w.Raw('{');
    Member(w, "EquipId", item.EquipId);
    w.Raw(',');
    Member(w, "EquipLevel", item.EquipLevel);
    w.Raw(',');
    Member(w, "MainPropertyValue", item.MainPropertyValue);
    w.Raw(',');
    Member(w, "PropertyValues", item.PropertyValues);
    w.Raw(',');
    Member(w, "Quality", item.Quality);
    w.Raw(',');
    Member(w, "IsLock", item.IsLock);
    w.Raw(',');
    Member(w, "IsEquiped", item.IsEquiped);
    w.Raw(',');
    Member(w, "IsGold", item.IsGold);
    w.Raw(',');
    Member(w, "IsNew", item.IsNew);
    w.Raw(',');
    Member(w, "RefineIndex", item.RefineIndex);
    w.Raw(',');
    Member(w, "OwerPage", item.OwerPage);
    w.Raw(',');
    Member(w, "CraftLevel", item.CraftLevel);
    w.Raw(',');
    Member(w, "ImmortalTypes", item.ImmortalTypes);
    w.Raw(',');
    Member(w, "CraftTypes", item.CraftTypes);
    w.Raw(',');
    Member(w, "EquipType", row ? row->EquipType : EquipType::Head);
    w.Raw(',');
    Member(w, "IsSuit", isSuit);
    w.Raw(',');
    Member(w, "SkillLevel", isSuit ? 1 : std::max(static_cast<int32_t>(item.Quality) - 2, 1));
    w.Raw(',');
    Member(w, "CanResolve", item.CanResolve());
    w.Raw('}');
}

void EmberholdJsonRead(const Platform::Json::Node& node, Item& into) {
    if (node.is_null()) {
        into = Item{};
        return;
    }
    if (!node.is_object()) Platform::Json::detail::FailKind(node, "an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Platform::Json::Node& value = it.value();
        if (key == "EquipId") ReadMember(value, key, into.EquipId);
        else if (key == "EquipLevel") ReadMember(value, key, into.EquipLevel);
        else if (key == "MainPropertyValue") ReadMember(value, key, into.MainPropertyValue);
        else if (key == "PropertyValues") ReadMember(value, key, into.PropertyValues);
        else if (key == "Quality") ReadMember(value, key, into.Quality);
        else if (key == "IsLock") ReadMember(value, key, into.IsLock);
        else if (key == "IsEquiped") ReadMember(value, key, into.IsEquiped);
        else if (key == "IsGold") ReadMember(value, key, into.IsGold);
        else if (key == "IsNew") ReadMember(value, key, into.IsNew);
        else if (key == "RefineIndex") ReadMember(value, key, into.RefineIndex);
        else if (key == "OwerPage") ReadMember(value, key, into.OwerPage);
        else if (key == "CraftLevel") ReadMember(value, key, into.CraftLevel);
        else if (key == "ImmortalTypes") ReadMember(value, key, into.ImmortalTypes);
        else if (key == "CraftTypes") ReadMember(value, key, into.CraftTypes);
        else if (key == "CanResolve") ReadMember(value, key, into.m_CanResolve);
        // EquipType, IsSuit and SkillLevel follow from the row; unknown members are skipped.
    }
}

}  // namespace GameLogic
