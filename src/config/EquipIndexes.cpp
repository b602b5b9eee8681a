/*
 * Sorts the equipment and appearance rows into lookup lists on the first query and answers later
 * queries from those lists. The builders walk the rows from last to first, so each list holds its
 * rows in reverse file order, and GetSuitData walks backwards once more to regain file order. The
 * lists hold pointers to the table's rows, not copies. Equipment queries that find nothing mostly
 * end in MissingCombination, which throws.
 */
#include <algorithm>
#include <unordered_set>

#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "src/config/ConfigTables.h"

namespace GameLogic {

namespace {

constexpr int32_t ExcludedEquipIds[] = {1000, 1100, 1200, 1300, 1400, 1500, 2000, 2300, 3099,
                                        4000, 4001, 4002, 4003, 5000, 5001, 5002, 5003, 6000, 6001, 6002,
                                        6003, 7000, 7001, 7002, 7003, 8000, 8001, 8002, 8003};
// The count has to change together with the list, so an id lost or added by accident stops the
// build.
static_assert(std::size(ExcludedEquipIds) == 29);

// InitData files a row without a career limit under each of these. None is among them, so a query
// for None finds such rows too, and a career absent here would miss them.
constexpr RoleCareer AllCareers[] = {RoleCareer::None,     RoleCareer::Warrior,     RoleCareer::Archer,
                                     RoleCareer::Magic,    RoleCareer::TwoSword,    RoleCareer::SwordShield,
                                     RoleCareer::Assassin, RoleCareer::Summon};

// The slot comes as text so that callers without a slot can pass "any". Because it does not
// return, callers may end on it without a return statement.
[[noreturn]] void MissingCombination(RoleCareer career, EquipQuality quality, const std::string& slot,
                                     const char* what) {
    throw ConfigError(ConfigErrorKind::MissingIndex, DREquipTable::TableName, ConfigError::NoOffset,
                      Platform::Format("{0} for career {1}, quality {2}, slot {3}", what, career, quality, slot));
}

// The first n characters (code points) of a UTF-8 text; the whole text when it is shorter.
std::string FirstCharacters(const std::string& text, size_t n) {
    size_t i = 0;
    for (size_t count = 0; i < text.size() && count < n; ++count) {
        // One step takes a lead byte and then its continuation bytes (10xxxxxx), so a character is
        // not cut in half: two three-byte characters end at i = 6.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

// The named members of an enum list, each once, in the order of their first appearance.
template <class E>
std::vector<E> KnownOnce(const std::vector<E>& values) {
    std::vector<E> out;
    for (E value : values) {
        // A value without an enum name is dropped, so a row whose careers are all unnamed enters
        // no career list.
        if (Platform::EnumToName(value).empty()) continue;
        if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
    }
    return out;
}

}  // namespace

bool DREquipTable::IsExcludedId(int32_t id) {
    return std::find(std::begin(ExcludedEquipIds), std::end(ExcludedEquipIds), id) != std::end(ExcludedEquipIds);
}

// GetRandomListValue turns away an empty list before it calls this, so count is at least 1.
int32_t DREquipTable::RandomIndex(size_t count) { return Platform::Random::Range(0, static_cast<int>(count)); }

void DREquipTable::InitData() const {
    if (m_Built) return;
    const auto& rows = DataList();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const DREquip* row = *it;
        if (IsExcludedId(row->Id)) continue;
        // Only the first quality decides: a row that starts with a lower one stays out even if
        // Epic follows. This comes before the split by suit and career, so suit pieces are
        // included and careers play no part.
        if (!row->Qualitys.empty() && row->Qualitys.front() >= EquipQuality::Epic)
            m_ClothDatas[row->EquipType].push_back(row);

        std::vector<RoleCareer> careers;
        // An empty list or a leading None means that the row is open to every career.
        if (row->Career.empty() || row->Career.front() == RoleCareer::None)
            careers.assign(std::begin(AllCareers), std::end(AllCareers));
        else
            careers = KnownOnce(row->Career);
        // A row stands once in each list it belongs to, so the index grows with the rows, whatever
        // a damaged table repeats in its lists.
        const std::vector<EquipQuality> qualitys = KnownOnce(row->Qualitys);

        for (auto career = careers.rbegin(); career != careers.rend(); ++career) {
            // Suit pieces go to the suit index alone, so the query by slot does not find them. A
            // suit piece with two careers and two qualities stands in 2 x 2 = 4 lists; any other
            // such row stands in 8, four by quality and four by quality and slot.
            if (row->Suit >= 1) {
                QualityLists& byQuality = m_SuitEquips[*career];
                for (auto q = qualitys.rbegin(); q != qualitys.rend(); ++q) byQuality[*q].push_back(row);
            } else {
                QualityLists& byQuality = m_NoSuitEquipDatas[*career];
                QualityTypeLists& byQualityType = m_QualityEquipTypeData[*career];
                for (auto q = qualitys.rbegin(); q != qualitys.rend(); ++q) {
                    byQuality[*q].push_back(row);
                    byQualityType[*q][row->EquipType].push_back(row);
                }
            }
        }
    }
    m_Built = true;
}

const DREquip& DREquipTable::GetRandomQualityEquipTypeEquip(RoleCareer career, EquipQuality quality,
                                                            EquipType type) const {
    InitData();
    // The lookups use find rather than operator[], so a query that misses adds no empty entry to
    // the index.
    auto byCareer = m_QualityEquipTypeData.find(career);
    if (byCareer != m_QualityEquipTypeData.end()) {
        auto byQuality = byCareer->second.find(quality);
        if (byQuality != byCareer->second.end()) {
            auto list = byQuality->second.find(type);
            if (list != byQuality->second.end() && !list->second.empty()) return *GetRandomListValue(list->second);
        }
    }
    MissingCombination(career, quality, ToText(type), "no equipment");
}

// The reference points into the index itself and stays valid, since the index does not change once
// built.
const DREquipTable::EquipList& DREquipTable::PickList(RoleCareer career, EquipQuality quality, bool isSuit) const {
    InitData();
    const CareerQualityLists& index = isSuit ? m_SuitEquips : m_NoSuitEquipDatas;
    auto byCareer = index.find(career);
    if (byCareer != index.end()) {
        auto list = byCareer->second.find(quality);
        if (list != byCareer->second.end() && !list->second.empty()) return list->second;
    }
    MissingCombination(career, quality, "any", isSuit ? "no suit piece" : "no equipment outside suits");
}

const DREquip& DREquipTable::GetRandomQualityEquip(RoleCareer career, EquipQuality quality, bool isSuit) const {
    return *GetRandomListValue(PickList(career, quality, isSuit));
}

// Makes the same pick as GetRandomQualityEquip.
const DREquip& DREquipTable::GetRandomEquip(RoleCareer career, EquipQuality quality, bool isSuit) const {
    return *GetRandomListValue(PickList(career, quality, isSuit));
}

// Returns six non-null pointers or throws; a career without any Mythic suit piece already throws
// in PickList.
std::array<const DREquip*, 6> DREquipTable::GetSuitEquips(RoleCareer career, int32_t suitId) const {
    const EquipList& mythic = PickList(career, EquipQuality::Mythic, true);
    std::array<const DREquip*, 6> pieces{};
    size_t count = 0;
    for (const DREquip* row : mythic) {
        if (row->Suit != suitId) continue;
        // The test comes before the write, so a seventh piece throws instead of running past the
        // array.
        if (count == pieces.size())
            MissingCombination(career, EquipQuality::Mythic, "any",
                               Platform::Format("suit {0} has more than six pieces", suitId).c_str());
        pieces[count++] = row;
    }
    if (count != pieces.size())
        MissingCombination(career, EquipQuality::Mythic, "any",
                           Platform::Format("suit {0} has {1} of six pieces", suitId, static_cast<uint64_t>(count)).c_str());
    return pieces;
}

std::vector<std::pair<std::string, int32_t>> DREquipTable::GetSuitData(RoleCareer career) const {
    InitData();
    std::vector<std::pair<std::string, int32_t>> result;
    // A career without suit pieces gives an empty result, but one that has suit pieces and no
    // Mythic among them throws in PickList.
    if (m_SuitEquips.find(career) == m_SuitEquips.end()) return result;
    const EquipList& mythic = PickList(career, EquipQuality::Mythic, true);
    std::unordered_set<int32_t> seen;
    // The list is in reverse file order, so walking it backwards meets each suit at its first row
    // in the file: suits 1, 2, 2 are stored as 2, 2, 1 and come out as 1, 2.
    for (auto it = mythic.rbegin(); it != mythic.rend(); ++it) {
        const DREquip* row = *it;
        if (!seen.insert(row->Suit).second) continue;
        result.emplace_back(Platform::Format("{0}套装", FirstCharacters(row->Name, 2)), row->Suit);
    }
    return result;
}

const DREquipTable::EquipList& DREquipTable::GetClothDataWithType(EquipType type) const {
    InitData();
    auto it = m_ClothDatas.find(type);
    // The index has no career level and holds rows from Epic upwards, hence None and Epic in the
    // message.
    if (it == m_ClothDatas.end()) MissingCombination(RoleCareer::None, EquipQuality::Epic, ToText(type), "no appearance");
    return it->second;
}

void DRBodyVieTable::InitDatas() const {
    if (m_Built) return;
    const auto& rows = DataList();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) m_DicDatas[(*it)->PartType].push_back(*it);
    m_Built = true;
}

// A list comes into being with its first part, so a non-null result has at least one entry.
const DRBodyVieTable::PartList* DRBodyVieTable::GetPartDatas(BodyPart part) const {
    InitDatas();
    auto it = m_DicDatas.find(part);
    return it == m_DicDatas.end() ? nullptr : &it->second;
}

}  // namespace GameLogic
