// One fully filled row of every table, encoded here byte by byte from the layouts below (written
// independently of the row types), must decode through the game's reader to the same values, and
// the compiler must produce the same bytes from the source form. A field out of order, of the wrong
// kind or missing fails both directions.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "src/config/ConfigEnums.h"
#include "src/config/ConfigTables.h"
#include "src/config/TableCodec.h"

namespace GameLogic {
namespace {

using Json = nlohmann::ordered_json;

// Fields stand in file order, which is also the order of the keys in the source form. Kinds nest,
// so m:EquipQuality:a:f is a map from quality to a list of floats.
struct Layout {
    const char* Table;
    std::vector<std::string> Fields;  // "Name:kind"; kinds i f b s v2 crd E:<enum> a:<kind> m:<enum>:<kind>
};

// Names are spelled exactly as the row types spell them, UnlcokLevel included, because the test
// compares them with the codec's default row. A new table needs an entry here, and a changed row
// type needs its entry changed by hand; deriving the entries from the row types would remove the
// independent check.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = {
        {"DRUISoundTable", {"Id:i", "AssetName:s", "Priority:i", "Volume:f"}},
        {"DRMusicTable", {"Id:i", "AssetName:s", "Volume:f"}},
        {"DRSoundTable", {"Id:i", "AssetName:s", "Priority:i", "Loop:b", "Volume:f", "SpatialBlend:f", "MaxDistance:f"}},
        {"DRUIFormTable", {"Id:E:UIFormId", "AssetName:s", "UiGroupName:s", "AllowMultiInstance:b", "PauseCoveredUiForm:b"}},
        {"DRGameEntityTable", {"EntityId:i", "AssetName:s"}},
        {"DRADConfigTable", {"AdTyp:E:ADType", "AdPos:s", "AdController:s"}},
        {"DRSignInTable", {"Day:i", "ItemIcon:a:s"}},
        {"DRCareerTable", {"Career:E:RoleCareer", "EntityId:i", "Icon:s", "AttackCd:f", "Range:f", "AttackRadio:f",
                           "HealthRadio:f", "Dec:s", "DamageTypes:a:E:PropertyType", "ElementDamage:a:E:PropertyType"}},
        {"DRBattleLevelTable", {"Id:i", "DungeonName:s", "DungeonQuality:i", "EnemyAttackMultiply:f",
                                "EnemyHealthMultiply:f", "RewardQuality:E:EquipQuality", "Duration:i", "MaxEnemy:i",
                                "ExpUp:i", "GoldUp:i", "Rebirth:b", "ChangeEquip:b", "SystemIcon:s", "LevelTip:s",
                                "EquipDropRate:m:EquipQuality:f", "IsSuit:f"}},
        {"DRPropDataTable", {"Type:E:PropType", "Name:s", "Dec:s", "Icon:s", "Sprite:s", "Quality:E:EquipQuality", "SourceDec:s"}},
        {"DRShopDataTable", {"Id:i", "Name:s", "RewardType:E:PropType", "Reward:i", "BuyType:E:BuyType", "Cost:i",
                             "DailyLimit:i", "RewardAdd:i", "ItemIcon:s"}},
        {"DRSkillTable", {"Id:i", "SkillName:s", "SkillValues:a:f", "BaseRadio:f", "CareerLimit:E:RoleCareer",
                          "SkillGroup:i", "AoeAngle:f", "SkillIcon:s", "Cd:f", "NeedPower:i", "Range:f", "Duration:f",
                          "PreSkills:i", "UnlockSkillNeed:i", "SkillEntity:s", "SkillNumber:i", "SkillHandle:s",
                          "SkillType:i", "AddBuffRate:f", "BuffFloor:i", "BuffState:E:BuffType",
                          "BuffProperty:E:PropertyType", "EffectSkillId:i", "PropertyData:a:E:PropertyType",
                          "DamageType:E:PropertyType", "SkillDec:s", "SkillUpDec:s"}},
        {"DREquipTable", {"Id:i", "Name:s", "Icon:s", "Sprite:s", "DropSprite:s", "EquipType:E:EquipType",
                          "Qualitys:a:E:EquipQuality", "Career:a:E:RoleCareer", "Suit:i", "SkillIds:a:i"}},
        {"DREnemyTable", {"Id:i", "Entity:i", "EnemyController:s", "BulletId:i", "AssetName:s", "Range:f",
                          "BaseHealth:f", "BaseAttack:f", "AttackCd:f", "ExpAdd:i", "CoinDropRate:i", "CoinDrop:i",
                          "EquipDropRate:i", "HealthballDropRate:i", "EnergyballDropRate:i", "AttackSoundId:i",
                          "IsEliteRadio:f", "Weight:i", "NumberOne:i"}},
        {"DRGameEffectTable", {"Id:E:GameEffect", "Value:f", "Dec:s", "UnlcokLevel:i"}},
        {"DRPropertyTable", {"Property:E:PropertyType", "RandomMinMax:m:EquipQuality:a:f", "LevelQualityPara:m:EquipQuality:f"}},
        {"DREquipPropertyTable", {"Equip:E:EquipType", "BaseProperty:E:PropertyType", "BasePropertyRadio:f",
                                  "RandomProperty:m:PropertyType:i"}},
        {"DRBulletTable", {"Id:i", "BulletEntity:i", "Controller:s", "BulletAsset:s", "SpriteType:i", "IsRatate:b",
                           "IsFollow:b", "Speed:f", "DamageType:E:PropertyType", "ExplosionRange:v2",
                           "ExplosionOffset:v2", "SoundId:i", "SpecialData:f"}},
        {"DREnemySkillTable", {"Id:i", "Handle:s", "Number:i", "SkillValue:f", "Duration:f", "Cd:f", "RangeType:i",
                               "RangeValue:f", "BulletId:i", "Weight:i", "BuffDuration:f", "AddBuffRate:f"}},
        {"DRBodyVieTable", {"Id:i", "SpriteAsset:s", "IconAsset:s", "PartType:E:BodyPart", "IsPaint:b",
                            "UnlockType:E:PropType", "UnlockNeed:i"}},
        {"DRPetTable", {"Id:i", "Name:s", "Quality:E:EquipQuality", "UnlockPropType:E:PropType", "UnlockNeed:i",
                        "AssetName:s", "SkillId:i", "UpgradeProp:E:PropType"}},
        {"DRPetUpgradeTable", {"Level:i", "Attack:i", "Health:i", "Cost:i"}},
        {"DRGemPropertyTable", {"PropertyType:E:PropertyType", "GemType:E:GemType", "LevelValues:a:f"}},
        {"DREquipTypGemTable", {"EquipType:E:EquipType", "UnlockLevel:i", "Properties:a:E:PropertyType"}},
        {"DRPropertyDataTable", {"PropertyType:E:PropertyType", "Name:s", "IsPercent:b"}},
        {"DRForgeTable", {"Level:i", "Health:i", "Attack:i", "CostGold:i", "CostPropType:E:PropType", "CostPropNumber:i"}},
        {"DRChallengeRewardTable", {"DungeonLevel:i", "FreeReward:crd", "AdReward:crd"}},
        {"DRSummonTable", {"Id:i", "Controller:s", "AssetName:s", "EntityId:i", "MoveSpeed:f", "AttackRange:f", "Cd:f",
                           "BulletId:i", "DamageType:E:PropertyType"}},
    };
    return layouts;
}

template <class E>
std::vector<std::pair<std::string, int>> MembersOf() {
    // The null pointer passed below carries only the enum type, which selects the right
    // EmberholdEnumNames overload.
    std::vector<std::pair<std::string, int>> out;
    for (const auto& item : EmberholdEnumNames(static_cast<const E*>(nullptr)))
        out.emplace_back(std::string(item.Name), static_cast<int>(item.Value));
    return out;
}

// Maps an enum name used in a layout to its names and numbers. An enum that appears in Layouts for
// the first time needs a line here.
std::vector<std::pair<std::string, int>> Members(const std::string& name) {
    if (name == "PropertyType") return MembersOf<PropertyType>();
    if (name == "PropType") return MembersOf<PropType>();
    if (name == "EquipType") return MembersOf<EquipType>();
    if (name == "EquipQuality") return MembersOf<EquipQuality>();
    if (name == "RoleCareer") return MembersOf<RoleCareer>();
    if (name == "BuffType") return MembersOf<BuffType>();
    if (name == "BuyType") return MembersOf<BuyType>();
    if (name == "ADType") return MembersOf<ADType>();
    if (name == "BodyPart") return MembersOf<BodyPart>();
    if (name == "GemType") return MembersOf<GemType>();
    if (name == "GameEffect") return MembersOf<GameEffect>();
    if (name == "UIFormId") return MembersOf<UIFormId>();
    ADD_FAILURE() << "no enum " << name;
    return {{"None", 0}};
}

// Writes values in the file encoding and their source form side by side.
struct Encoder {
    // Grows in the order of the calls, so a field's position in the file is simply when it was
    // encoded.
    std::vector<uint8_t> Bytes;

    // The leading bits of the first byte tell the length: 0 for one byte, 10 for two, 110 for
    // three, 1110 for four, and 0xF0 for five. The remaining bits hold the value with the highest
    // part first, 7, 14, 21 or 28 bits of it. For example, 300 is 0x12C, which is above 0x7F, so
    // it becomes 0x81 0x2C.
    void Compact(uint32_t v) {
        if (v < 0x80) {
            Bytes.push_back(static_cast<uint8_t>(v));
        } else if (v < 0x4000) {
            Bytes.insert(Bytes.end(), {static_cast<uint8_t>(0x80 | (v >> 8)), static_cast<uint8_t>(v)});
        } else if (v < 0x200000) {
            Bytes.insert(Bytes.end(), {static_cast<uint8_t>(0xC0 | (v >> 16)), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
        } else if (v < 0x10000000) {
            Bytes.insert(Bytes.end(), {static_cast<uint8_t>(0xE0 | (v >> 24)), static_cast<uint8_t>(v >> 16),
                                       static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
        } else {
            // The first byte carries no part of the value here. Negative integers end up in this
            // branch, because their unsigned form has the top bit set: -2 becomes F0 FF FF FF FE.
            Bytes.insert(Bytes.end(), {0xF0, static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                       static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
        }
    }
    // Writes the lowest byte first, the opposite of Compact. 1.25 has the bits 0x3FA00000 and is
    // written 00 00 A0 3F.
    void Float(float f) {
        uint32_t bits = std::bit_cast<uint32_t>(f);
        for (int i = 0; i < 4; ++i) Bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }

    // A value of the kind, distinct per seed.
    Json Value(const std::string& kind, int seed) {
        if (kind == "i") {
            // Odd seeds give negative numbers and even seeds positive ones, so different encoded
            // lengths are covered: seed 1 gives -2 in five bytes, seed 8 gives 8116 in two, and
            // seed 22 gives 21794 in three.
            int v = seed % 2 == 0 ? 300 + seed * 977 : -(seed + 1);
            Compact(static_cast<uint32_t>(v));
            return v;
        }
        if (kind == "f") {
            // A quarter is exact in binary, so the float survives the trip through JSON unchanged
            // and can be compared for equality.
            float f = static_cast<float>(seed) + 0.25f;
            Float(f);
            return f;
        }
        if (kind == "b") {
            bool b = seed % 2 == 0;
            Bytes.push_back(b ? 1 : 0);
            return b;
        }
        if (kind == "s") {
            std::string s = "字段" + std::to_string(seed);
            // The length counts bytes, not characters: 字段8 is 3 + 3 + 1 = 7 bytes.
            Compact(static_cast<uint32_t>(s.size()));
            Bytes.insert(Bytes.end(), s.begin(), s.end());
            return s;
        }
        if (kind == "v2") {
            Json v = Json::object();
            // X and Y follow each other with no count or marker before them.
            v["X"] = Value("f", seed);
            v["Y"] = Value("f", seed + 1);
            return v;
        }
        if (kind == "crd") {
            Json v = Json::object();
            // The type is stored as a compact enum number and the amount as a compact integer,
            // again with nothing in front.
            v["Type"] = Value("E:PropType", seed);
            v["Value"] = Value("i", seed + 1);
            return v;
        }
        if (kind.rfind("E:", 0) == 0) {
            auto members = Members(kind.substr(2));
            // Skips the first listed member, so a reader that left the field at that member would
            // be noticed. With five members, seed 8 gives 1 + 8 % 4 = 1.
            const auto& m = members[1 + static_cast<size_t>(seed) % (members.size() - 1)];
            Compact(static_cast<uint32_t>(m.second));
            // The source form holds the member's name while the bytes hold its number.
            return m.first;
        }
        if (kind.rfind("a:", 0) == 0) {
            // The element count comes before the elements. Seeds three apart differ in parity, so
            // an integer list gets both signs: seed 8 gives 8116 and -12.
            Compact(2);
            Json array = Json::array();
            array.push_back(Value(kind.substr(2), seed));
            array.push_back(Value(kind.substr(2), seed + 3));
            return array;
        }
        if (kind.rfind("m:", 0) == 0) {
            // The search starts behind the m: prefix and stops at the next colon, so the value
            // kind may contain colons itself. In m:EquipQuality:a:f the colon is at 14, which
            // leaves EquipQuality as the key enum and a:f as the value kind.
            size_t colon = kind.find(':', 2);
            auto members = Members(kind.substr(2, colon - 2));
            std::string valueKind = kind.substr(colon + 1);
            Compact(2);
            Json object = Json::object();
            for (int k = 0; k < 2; ++k) {
                // The two keys lie two members apart, wrapping at the end of the list; seed 1
                // picks members 2 and 4. They must differ, since the count already written is 2
                // and a repeated key would leave a single entry in the JSON object.
                const auto& m = members[(static_cast<size_t>(seed) + 2 * static_cast<size_t>(k) + 1) % members.size()];
                Compact(static_cast<uint32_t>(m.second));
                object[m.first] = Value(valueKind, seed + k);
            }
            return object;
        }
        ADD_FAILURE() << "unknown kind " << kind;
        return nullptr;
    }
};

TEST(RowLayoutTest, EveryTableReadsAFullyFilledRowInItsFileLayout) {
    // A table added to the codecs without a layout stops the test here instead of going unchecked.
    ASSERT_EQ(Layouts().size(), AllTableCodecs().size());
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.Table);
        const TableCodecInfo* codec = FindTableCodec(layout.Table);
        ASSERT_NE(codec, nullptr);

        Encoder encoder;
        // A table file starts with its row count, here one row.
        encoder.Compact(1);
        Json row = Json::object();
        int seed = 1;
        for (const std::string& field : layout.Fields) {
            // Only the first colon separates the name from the kind; later ones belong to the
            // kind.
            size_t colon = field.find(':');
            row[field.substr(0, colon)] = encoder.Value(field.substr(colon + 1), seed);
            // An odd step flips the parity from field to field, so neighbouring booleans differ
            // and neighbouring integers change sign. It is also larger than the offsets of up to 3
            // used inside compound values, so those do not run into the next field's seed.
            seed += 7;
        }
        Json rows = Json::array({row});

        // The game's reader over the hand-made bytes gives the row back in the source form.
        ConfigReader reader(encoder.Bytes, codec->FileName);
        EXPECT_EQ(codec->Dump(reader), rows);
        // The compiler writes exactly those bytes from the source form.
        std::vector<SourceProblem> problems;
        CompiledTable compiled = codec->Compile(rows, "row.json", problems);
        // Each problem becomes its own failure and the test goes on, so the byte comparison is
        // reported too.
        for (const auto& p : problems) ADD_FAILURE() << p.ToText();
        EXPECT_EQ(compiled.Bytes, encoder.Bytes);

        // And the row's field names are those of the layout, in order.
        Json defaults = codec->DefaultRow();
        std::vector<std::string> names;
        // The ordered JSON type keeps insertion order, so this compares the order of the fields as
        // well as their names; a sorting JSON type would hide a swap.
        for (auto it = defaults.begin(); it != defaults.end(); ++it) names.push_back(it.key());
        std::vector<std::string> expected;
        for (const std::string& field : layout.Fields) expected.push_back(field.substr(0, field.find(':')));
        EXPECT_EQ(names, expected);
    }
}

TEST(RowLayoutTest, ValueTypesAreStoredInline) {
    // DRBullet: ExplosionRange and ExplosionOffset are four consecutive floats X, Y, X, Y.
    // DRChallengeReward: FreeReward and AdReward are four compact integers: type, amount, type, amount.
    Json reward = Json::array({{{"DungeonLevel", 5},
                                {"FreeReward", {{"Type", "Gold"}, {"Value", 300}}},
                                {"AdReward", {{"Type", "Diamond"}, {"Value", 2}}}}});
    std::vector<uint8_t> bytes = CompileRowsOrThrow("DRChallengeRewardTable", reward);
    // Read in order: one row, level 5, Gold as 12, 300 as 0x81 0x2C, Diamond as 13, amount 2.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0x05, 0x0C, 0x81, 0x2C, 0x0D, 0x02}));
}

TEST(RowLayoutTest, TextFormListsFieldsWithLowerCaseNames) {
    ConfigReader reader(CompileRowsOrThrow("DRChallengeRewardTable",
                                           Json::array({{{"DungeonLevel", 5},
                                                         {"FreeReward", {{"Type", "Gold"}, {"Value", 300}}},
                                                         {"AdReward", {{"Type", "Diamond"}, {"Value", 2}}}}})),
                        "drchallengerewardtable");
    DRChallengeRewardTable rewards(reader);
    // Only the row's own fields start in lower case; Type and Value inside a reward keep their
    // capitals. A comma follows each field, the last one included.
    EXPECT_EQ(rewards.Get(5).ToString(),
              "{ dungeonLevel:5,freeReward:{ Type:Gold,Value:300,},adReward:{ Type:Diamond,Value:2,},}");
    vector2 v{1.5f, -2.0f};
    // Whole floats print without a decimal part, so -2.0 becomes -2.
    EXPECT_EQ(v.ToString(), "{ x:1.5,y:-2,}");

    DRPropertyData data;
    data.PropertyType = PropertyType::Attack;
    data.Name = "攻击";
    data.IsPercent = true;
    // The field PropertyType keeps its capital while Name and IsPercent are lowered, and booleans
    // print as True with a capital.
    EXPECT_EQ(data.ToString(), "{ PropertyType:Attack,name:攻击,isPercent:True,}");

    DRProperty property;
    property.Property = PropertyType::Health;
    property.RandomMinMax.insert({EquipQuality::Rare, {1.0f, 2.5f}});
    property.LevelQualityPara.insert({EquipQuality::Epic, 0.5f});
    // Map entries each end with a comma, but list elements have commas only between them, as in
    // [1,2.5].
    EXPECT_EQ(property.ToString(), "{ property:Health,randomMinMax:{Rare:[1,2.5],},levelQualityPara:{Epic:0.5,},}");
    // A value outside the members prints as its number.
    property.Property = static_cast<PropertyType>(47);
    // Fourteen characters reach through the comma after 47, so a longer number starting with 47
    // would not match.
    EXPECT_EQ(property.ToString().substr(0, 14), "{ property:47,");
}

}  // namespace
}  // namespace GameLogic
