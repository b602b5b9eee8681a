/*
 * Fills the slots of the config tables on demand and links their rows to each other. A getter
 * returns the stored table, or has the loader supply a reader, builds the table, stores it and
 * resolves its references. Resolving calls further getters, so one first access can load a chain
 * of tables: careers pull in game entities, and equipment and pets pull in skills.
 */
#include "src/config/Tables.h"

namespace GameLogic {

Tables::Tables(Loader loader) : m_DefaultLoader(std::move(loader)) {}

template <class T>
const T& Tables::Get(std::unique_ptr<T>& slot) {
    if (slot) return *slot;
    if (!m_DefaultLoader)
        throw ConfigError(ConfigErrorKind::MissingFile, T::TableName, "LoadByteBuf failed: " + T::FileName());
    ConfigReader reader = m_DefaultLoader(T::FileName());
    auto table = std::make_unique<T>(reader);
    T* stored = table.get();
    slot = std::move(table);
    // Stored before resolving: rows of a table may refer to rows of the same table.
    stored->ResolveRef(*this);
    return *stored;
}

template <class T>
void Tables::Set(std::unique_ptr<T>& slot, std::unique_ptr<T> table) {
    // Stored before resolving, as in Get. A null table empties the slot, and the next getter call
    // then goes to the loader again.
    slot = std::move(table);
    if (slot) slot->ResolveRef(*this);
}

// The getters bear the names of their table classes, so inside Tables the bare name means the
// function; the types are therefore written with ::GameLogic::.
#define EMBERHOLD_TABLE_ACCESS(TableClass, RowType)                                                        \
    const ::GameLogic::TableClass& Tables::TableClass() { return Get(m_##TableClass); }                  \
    void Tables::Set##TableClass(std::unique_ptr<::GameLogic::TableClass> table) {                        \
        Set(m_##TableClass, std::move(table));                                                            \
    }
EMBERHOLD_CONFIG_TABLES(EMBERHOLD_TABLE_ACCESS)
#undef EMBERHOLD_TABLE_ACCESS

bool Tables::IsLoaded(std::string_view tableClass) const {
#define EMBERHOLD_TABLE_LOADED(TableClass, RowType) \
    if (tableClass == #TableClass) return m_##TableClass != nullptr;
    EMBERHOLD_CONFIG_TABLES(EMBERHOLD_TABLE_LOADED)
#undef EMBERHOLD_TABLE_LOADED
    return false;
}

// ---- Reference fields of the rows -----------------------------------------------------------------

void DRCareer::ResolveRef(Tables& tables) { EntityId_Ref = tables.DRGameEntityTable().GetOrDefault(EntityId); }

void DREnemy::ResolveRef(Tables& tables) { Entity_Ref = tables.DRGameEntityTable().GetOrDefault(Entity); }

void DREquip::ResolveRef(Tables& tables) {
    SkillIds_Ref.assign(SkillIds.size(), nullptr);
    for (size_t i = 0; i < SkillIds.size(); ++i) SkillIds_Ref[i] = tables.DRSkillTable().GetOrDefault(SkillIds[i]);
}

void DRPet::ResolveRef(Tables& tables) { SkillId_Ref = tables.DRSkillTable().GetOrDefault(SkillId); }

void DRSkill::ResolveRef(Tables& tables) { PreSkills_Ref = tables.DRSkillTable().GetOrDefault(PreSkills); }

// Built on the first call and kept, so later calls return the same map. Types with weight 0 are
// left out and cannot be drawn.
const ConfigMap<PropertyType, int32_t>& DREquipProperty::GetEquipWeights() const {
    if (!m_EquipWeightsDic) {
        auto weights = std::make_unique<ConfigMap<PropertyType, int32_t>>();
        for (const auto& [type, weight] : RandomProperty)
            if (weight != 0) weights->insert({type, weight});
        m_EquipWeightsDic = std::move(weights);
    }
    return *m_EquipWeightsDic;
}

}  // namespace GameLogic
