#pragma once
// The red-dot model: the 20 names with their callbacks, the 17 units with their calculators and the
// names each lights, and the map from a name to its units. Filled once by Init; reached through
// RedDotModel::Singleton(). Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/OrderedMap.h"
#include "src/base/Singleton.h"
#include "src/ui/framework/RedDotInfo.h"
#include "src/ui/framework/RedDotTrie.h"

namespace GameLogic {

class RedDotModel : public SingletonTemplate<RedDotModel> {
public:
    using InfoMap = Platform::OrderedMap<std::string, std::unique_ptr<RedDotInfo>>;
    using UnitInfoMap = Platform::OrderedMap<GameLogic::RedDotUnit, std::unique_ptr<RedDotUnitInfo>>;
    using NameUnitMap = Platform::OrderedMap<std::string, std::vector<GameLogic::RedDotUnit>>;

    // Registers the names, files them in the trie, registers the units with their names and builds
    // the name -> units map. A second call is refused (logged).
    void Init();

    // False (logged) for a name registered already.
    bool AddRedDotInfo(std::string_view redDotName, std::string_view redDotDes);
    // The new record, or the existing one (logged) for a unit registered already.
    RedDotUnitInfo* AddRedDotUnitInfo(GameLogic::RedDotUnit unit, std::string_view des,
                                      RedDotUnitInfo::CalculateFunc calculateFunc, RedDotType type);

    // Each null (logged) when there is none.
    RedDotInfo* GetRedDotInfoByName(std::string_view redDotName);
    const std::vector<GameLogic::RedDotUnit>* GetRedDotUnitsByName(std::string_view redDotName);
    RedDotUnitInfo* GetRedDotUnitInfo(GameLogic::RedDotUnit unit);
    // NONE (logged) for an unregistered unit.
    RedDotType GetRedDotUnitRedType(GameLogic::RedDotUnit unit);
    const std::vector<std::string>* GetRedDotUnitNames(GameLogic::RedDotUnit unit);
    // Empty for an unregistered unit.
    RedDotUnitInfo::CalculateFunc GetRedDotUnitFunc(GameLogic::RedDotUnit unit);

    const InfoMap& GetRedDotInfoMap() const { return mRedDotInfoMap; }
    const UnitInfoMap& GetRedDotUnitInfoMap() const { return mRedDotUnitInfoMap; }
    const NameUnitMap& GetRedDotNameUnitMap() const { return mRedDotNameUnitMap; }

    // Filed at Init; nothing reads it afterwards.
    Trie RedDotTrie;
    bool IsInitCompelte = false;

protected:
    friend class SingletonTemplate<RedDotModel>;
    RedDotModel() = default;

private:
    void InitRedDotInfo();
    void InitRedDotTrie();
    void InitRedDotUnitInfo();
    void InitRedDotNameUnitMap();

    InfoMap mRedDotInfoMap;
    UnitInfoMap mRedDotUnitInfoMap;
    NameUnitMap mRedDotNameUnitMap;
};

}  // namespace GameLogic
