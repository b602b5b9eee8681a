// The display vocabulary: names, icons, colours, value texts and combat-power weights of the
// config enums, and the property groups resolved against the role's career.
#include <algorithm>

#include "platform/core/Format.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

namespace {

// How GetPropertyValueTxt writes a value: Flat as a bare number, Percent with the sign, None not
// at all.
enum class ValueForm { None, Flat, Percent };

struct PropertyWords {
    const char* Name;  // null: the property has no name
    ValueForm Form;
    // Combat power per point, which GetPropertyPowerParameter hands out: 10 points of Attack at 50
    // add 500.
    float Weight;
};

// Indexed by PropertyType value, 0 to 40; everything above weighs 10 and has neither name nor form.
constexpr std::array<PropertyWords, 41> PropertyTable = {{
    {nullptr, ValueForm::None, 10.0f},                  // None
    {"攻击", ValueForm::Flat, 50.0f},                   // Attack
    {"攻击百分比", ValueForm::Percent, 500.0f},         // AttackRate
    {"护甲", ValueForm::Flat, 30.0f},                   // Armor
    {nullptr, ValueForm::None, 10.0f},                  // ArmorRate
    {"生命", ValueForm::Flat, 8.0f},                    // Health
    {"生命百分比", ValueForm::Percent, 280.0f},         // HealthRate
    {"攻速", ValueForm::Percent, 60.0f},                // AttackSpeed
    {"冷却缩减", ValueForm::Percent, 50.0f},            // CD
    {"暴击率", ValueForm::Percent, 90.0f},              // Critical
    {"暴击伤害", ValueForm::Percent, 300.0f},           // CriticalDamage
    {"闪避", ValueForm::Percent, 30.0f},                // Dodge
    {"伤害加成", ValueForm::Percent, 100.0f},           // DamageAdd
    {"伤害减免", ValueForm::Percent, 50.0f},            // DamageReduce
    {"能量上限", ValueForm::Flat, 80.0f},               // EnergyMaxAdd
    {"移速", ValueForm::Percent, 60.0f},                // MoveSpeed
    {"每秒生命回复", ValueForm::Flat, 10.0f},           // HealthRecover
    {"生命瓶回复", ValueForm::Percent, 10.0f},          // HealthBallRecover
    {"每秒能量回复", ValueForm::Flat, 10.0f},           // EnergyRecover
    {"精英伤害加成", ValueForm::Percent, 30.0f},        // EliteDamageAdd
    {"精英伤害减免", ValueForm::Percent, 30.0f},        // EliteDamageReduce
    {"范围伤害", ValueForm::Percent, 150.0f},           // RangeDamage
    {"远程伤害", ValueForm::Percent, 150.0f},           // RemoteDamage
    {"近战伤害", ValueForm::Percent, 150.0f},           // MeleeDamage
    {"范围伤害减免", ValueForm::Percent, 50.0f},        // RangeDamageReduce
    {"远程伤害减免", ValueForm::Percent, 50.0f},        // RemoteDamageReduce
    {"近战伤害减免", ValueForm::Percent, 50.0f},        // MeleeDamageReduce
    {"元素伤害", ValueForm::Percent, 10.0f},            // ElementDamage
    {"物理伤害", ValueForm::Percent, 150.0f},           // PhysicalDamage
    {"火焰伤害", ValueForm::Percent, 150.0f},           // FireDamage
    {"冰寒伤害", ValueForm::Percent, 150.0f},           // IceDamage
    {"闪电伤害", ValueForm::Percent, 150.0f},           // LightningDamage
    {"神圣伤害", ValueForm::Percent, 150.0f},           // DivineDamage
    {"毒素伤害", ValueForm::Percent, 150.0f},           // ToxinDamage
    {"物理伤害减免", ValueForm::Percent, 50.0f},        // PhysicalDamageReduce
    {"火焰伤害减免", ValueForm::Percent, 50.0f},        // FireDamageReduce
    {"冰寒伤害减免", ValueForm::Percent, 50.0f},        // IceDamageReduce
    {"闪电伤害减免", ValueForm::Percent, 50.0f},        // LightningDamageReduce
    {"神圣伤害减免", ValueForm::Percent, 50.0f},        // DivineDamageReduce
    {"毒素伤害减免", ValueForm::Percent, 50.0f},        // ToxinDamageReduce
    {"远|近|范围伤害", ValueForm::Percent, 10.0f},      // AllDamageAdd
}};

// The one way into PropertyTable, so names, value forms and weights agree on what an unlisted
// property gets. The reference is to static data and stays valid.
const PropertyWords& WordsOf(PropertyType property) {
    static constexpr PropertyWords rest{nullptr, ValueForm::None, 10.0f};
    int32_t index = static_cast<int32_t>(property);
    // The table covers 0 to 40, so 41 and above, and negative values, get the shared row with
    // weight 10. The index is signed so that a negative value is seen as such before the cast to
    // size_t.
    if (index < 0 || index >= static_cast<int32_t>(PropertyTable.size())) return rest;
    return PropertyTable[static_cast<size_t>(index)];
}

// A linear search, enough for the short property lists it is given; an empty list holds nothing.
template <class C>
bool Holds(const C& list, PropertyType property) {
    return std::find(std::begin(list), std::end(list), property) != std::end(list);
}

// Looks the row up in the loaded config tables on each call, so those must be loaded before a
// career-dependent property is resolved.
const DRCareer& CareerRow(RoleCareer career) {
    return Singleton<ConfigSystem>::Instance().Tables().DRCareerTable().Get(career);
}

}  // namespace

// ---- Qualities ----

Platform::Color StaticUtility::GetQualityColor(EquipQuality quality) {
    // Qualities outside the listed cases share the default, here and in the name and frame lookups
    // below. The name there is the word for an item set, so green is the set colour.
    switch (quality) {
        case EquipQuality::Common: return {1.0f, 1.0f, 1.0f, 1.0f};
        case EquipQuality::Rare: return BlueColor;
        case EquipQuality::Epic: return PurpleColor;
        // Channels run from 0 to 1, so the 255-based parts are divided: 235 / 255 is about 0.92.
        case EquipQuality::Legend: return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
        case EquipQuality::Inherit: return {0.0f, 1.0f, 1.0f, 1.0f};
        case EquipQuality::Mythic: return RedColor;
        default: return GreenColor;
    }
}

// A quality added to the enum reads as a set until it has a case here; the colour and the frame
// need one as well.
std::string StaticUtility::GetQualityName(EquipQuality quality) {
    switch (quality) {
        case EquipQuality::Common: return "普通";
        case EquipQuality::Rare: return "稀有";
        case EquipQuality::Epic: return "史诗";
        case EquipQuality::Legend: return "传说";
        case EquipQuality::Inherit: return "超凡";
        case EquipQuality::Mythic: return "神话";
        default: return "套装";
    }
}

std::string StaticUtility::GetQualityBg(EquipQuality quality) {
    switch (quality) {
        case EquipQuality::Common: return "Frame_Type1_01";
        case EquipQuality::Rare: return "Frame_Type1_03";
        case EquipQuality::Epic: return "Frame_Type1_04";
        // The three highest tiers share one frame, so only colour and name tell them apart.
        case EquipQuality::Legend:
        case EquipQuality::Inherit:
        case EquipQuality::Mythic: return "Frame_Type1_05";
        default: return "Frame_Type1_02";
    }
}

std::string StaticUtility::GetQualityMatIcon(EquipQuality quality) {
    switch (quality) {
        case EquipQuality::Common: return "Tex_Res_Common_Mat";
        case EquipQuality::Rare: return "Tex_Res_Rare_Mat";
        case EquipQuality::Epic: return "Tex_Res_Epic_Mat";
        // Legend, the tiers beyond it and sets all use the Legend material, the last one in the
        // merge chain.
        default: return "Tex_Res_Legend_Mat";
    }
}

// The counts come from the play constants, so a change of the merge rate there reaches this lookup
// as well.
int StaticUtility::GetQualityMatCount(EquipQuality quality) {
    switch (quality) {
        case EquipQuality::Common: return Constant::Play::CommonMatToRare;
        case EquipQuality::Rare: return Constant::Play::RareMatToEpic;
        case EquipQuality::Epic: return Constant::Play::EpicMatToLegend;
        // These are the qualities that GetQualityMatIcon shows with the Legend material, which
        // merges into nothing further.
        default: return 1;
    }
}

// ---- Slots, careers, gems ----

std::string StaticUtility::GetEquipName(EquipType type) {
    // There is no default case, so a slot missing from the list falls through to the empty text.
    // GetEquipIcon is built the same way, and a new slot needs a line in both.
    switch (type) {
        case EquipType::Head: return "头盔";
        case EquipType::Shoulder: return "肩甲";
        case EquipType::Hand: return "手套";
        case EquipType::Shoes: return "鞋子";
        case EquipType::Armor: return "胸甲";
        case EquipType::Belt: return "腰带";
        case EquipType::Weapon: return "武器";
        case EquipType::SubWeapon: return "副武器";
        case EquipType::Ring: return "戒指";
        case EquipType::Necklace: return "项链";
    }
    return {};
}

std::string StaticUtility::GetEquipIcon(EquipType type) {
    switch (type) {
        case EquipType::Head: return "ItemIcon_Helmet";
        case EquipType::Shoulder: return "ItemIcon_Pauldrons";
        case EquipType::Hand: return "ItemIcon_Gloves";
        case EquipType::Shoes: return "ItemIcon_Boots";
        case EquipType::Armor: return "ItemIcon_Armor";
        case EquipType::Belt: return "ItemIcon_Belt";
        case EquipType::Weapon: return "ItemIcon_Sword1H";
        case EquipType::SubWeapon: return "ItemIcon_Back";
        case EquipType::Ring: return "ItemIcon_Ring";
        case EquipType::Necklace: return "ItemIcon_Necklace";
    }
    return {};
}

std::string StaticUtility::GetCareerName(RoleCareer career) {
    switch (career) {
        case RoleCareer::Warrior: return "狂战士";
        case RoleCareer::Archer: return "弓箭手";
        case RoleCareer::Magic: return "魔法师";
        case RoleCareer::TwoSword: return "双手剑";
        case RoleCareer::SwordShield: return "剑盾士";
        case RoleCareer::Assassin: return "刺客";
        case RoleCareer::Summon: return "召唤师";
        // None lands here and reads as "no restriction", which suits a career limit on an item or
        // skill. An unknown career value reads the same.
        default: return "无限制";
    }
}

std::string StaticUtility::GetCareerIcon(RoleCareer career) {
    // The two-sword and assassin icons are crossed on purpose: the art was named before the careers.
    switch (career) {
        case RoleCareer::Warrior: return "set_icon_role_warrior";
        case RoleCareer::Archer: return "set_icon_role_archer";
        case RoleCareer::Magic: return "set_icon_role_sorcerer";
        case RoleCareer::TwoSword: return "set_icon_role_assassin";
        case RoleCareer::SwordShield: return "set_icon_role_gladiator";
        case RoleCareer::Assassin: return "set_icon_role_ranger";
        case RoleCareer::Summon: return "set_icon_role_darkmage";
        // Unlike GetCareerName there is nothing to show for None, so a caller must be ready for an
        // empty sprite name.
        default: return "";
    }
}

std::string StaticUtility::GetGemName(GemType type) {
    switch (type) {
        case GemType::RedGem: return "红宝石";
        case GemType::YellowGem: return "黄宝石";
        case GemType::BlueGem: return "蓝宝石";
        case GemType::PurpleGem: return "紫宝石";
        case GemType::OrangeGem: return "橙宝石";
        case GemType::CyanGem: return "青宝石";
        case GemType::GreenGem: return "绿宝石";
        case GemType::BrownGem: return "棕宝石";
    }
    return {};
}

// ---- Properties ----

float StaticUtility::GetPropertyPowerParameter(PropertyType property) { return WordsOf(property).Weight; }

std::string StaticUtility::GetPropertyName(PropertyType property) {
    const char* name = WordsOf(property).Name;
    // A std::string must not be built from a null pointer, so a nameless property becomes an empty
    // text here.
    return name ? name : "";
}

std::string StaticUtility::GetPropertyValueTxt(PropertyType property, float value) {
    // The value of a Percent property is already in percent: 12.5 reads "+12.5%", while the same
    // number for a Flat one reads "+12.5".
    switch (WordsOf(property).Form) {
        // The plus is part of the format and does not follow the sign of value, so this text is
        // meant for gains. GetPropertyTxt calls it only above 0.
        case ValueForm::Percent: return Platform::Format("<color=#FDF5BE>+{0}</color>", PercentText(value));
        case ValueForm::Flat: return Platform::Format("<color=#FDF5BE>+{0}</color>", DecimalText(value));
        case ValueForm::None: break;
    }
    Platform::Log::Error("GetPropertyValueTxt: {0} has no value text. Format is invalid.", property);
    return {};
}

std::string StaticUtility::GetPropertyTxt(PropertyType property, float value, std::string_view color) {
    std::string name = GetPropertyName(property);
    // Returns before colour and value are looked at, so both are ignored for Armor.
    if (property == PropertyType::Armor) return name;
    // Only the name takes this colour; the value text brings its own. AttackRate with 12.5 and
    // "FF0000" gives "<color=#FDF5BE>+12.5%</color> <color=#FF0000>攻击百分比</color>".
    if (!color.empty()) name = Platform::Format("<color=#{0}>{1}</color>", color, name);
    // Zero and negative values leave the name alone, which lets a caller ask for a plain label by
    // passing 0.
    if (value > 0.0f) return Platform::Format("{0} {1}", GetPropertyValueTxt(property, value), name);
    return name;
}

// Only these two groups depend on the career, so only they ask for the role in play; the rest also
// work, and log nothing about a role, while there is none. A new career-dependent group needs a
// case here as well as in the overload.
PropertyType StaticUtility::GetRandomProperty(PropertyType property) {
    switch (property) {
        case PropertyType::ElementDamage:
        case PropertyType::AllDamageAdd: {
            std::optional<RoleCareer> career = RoleInPlayCareer();
            // Without a role the group itself comes back, so a caller may still hold a group and
            // not a concrete property.
            return career ? GetRandomProperty(property, *career) : property;
        }
        // None is only a filler: the overload does not read the career for the properties that
        // reach this line.
        default: return GetRandomProperty(property, RoleCareer::None);
    }
}

// Draws anew on each call, so a caller that shows and stores the result must keep the first one. A
// property that is no group passes through, which makes a second call on a concrete result
// harmless.
PropertyType StaticUtility::GetRandomProperty(PropertyType property, RoleCareer career) {
    switch (property) {
        // An empty element list quietly gives the enum's zero value, while the array picks below
        // log an error first.
        case PropertyType::ElementDamage: return GetListRandomValue(CareerRow(career).ElementDamage);
        case PropertyType::AllDamageAdd: return GetArrayRandomValue(CareerRow(career).DamageTypes);
        case PropertyType::AllDamageReduce: return GetArrayRandomValue(DamageReduces);
        case PropertyType::AllElementDamageReduce: return GetArrayRandomValue(ElementDamageReduces);
        default: return property;
    }
}

// The way back from GetRandomProperty. The reduce groups are the same for every career, so they
// are answered first and need no role: FireDamageReduce gives AllElementDamageReduce at once.
PropertyType StaticUtility::GetProperty(PropertyType property) {
    if (Holds(ElementDamageReduces, property)) return PropertyType::AllElementDamageReduce;
    if (Holds(DamageReduces, property)) return PropertyType::AllDamageReduce;
    // Reached for every other property, Attack included, so the missing-role log can appear even
    // for one that belongs to no group.
    std::optional<RoleCareer> career = RoleInPlayCareer();
    return career ? GetProperty(property, *career) : property;
}

// Repeats the two reduce tests because it can be called directly with a career; they also spare
// the row lookup.
PropertyType StaticUtility::GetProperty(PropertyType property, RoleCareer career) {
    if (Holds(ElementDamageReduces, property)) return PropertyType::AllElementDamageReduce;
    if (Holds(DamageReduces, property)) return PropertyType::AllDamageReduce;
    const DRCareer& row = CareerRow(career);
    // The element list is asked first, so a property that a career row holds in both lists counts
    // as ElementDamage. The answer depends on the career: damage outside the row's lists stays
    // concrete.
    if (Holds(row.ElementDamage, property)) return PropertyType::ElementDamage;
    if (Holds(row.DamageTypes, property)) return PropertyType::AllDamageAdd;
    return property;
}

int StaticUtility::GetEquipSkillId(const DREquip& config) {
    std::optional<RoleCareer> career = RoleInPlayCareer();
    // 0 therefore means either no role in play or no skill that fits.
    return career ? GetEquipSkillId(config, *career) : 0;
}

int StaticUtility::GetEquipSkillId(const DREquip& config, RoleCareer career) {
    const DRSkillTable& skills = Singleton<ConfigSystem>::Instance().Tables().DRSkillTable();
    // Walks from the back so that the last fitting entry wins. With skills 1 (no limit), 2
    // (Archer) and 3 (Warrior) in that order, an Archer skips 3 and gets 2, and a Magic role falls
    // back to 1. An unlimited skill placed last would hide the ones before it.
    for (auto it = config.SkillIds.rbegin(); it != config.SkillIds.rend(); ++it) {
        const DRSkill& skill = skills.Get(*it);
        if (skill.CareerLimit == RoleCareer::None || skill.CareerLimit == career) return skill.Id;
    }
    return 0;
}

}  // namespace GameLogic
