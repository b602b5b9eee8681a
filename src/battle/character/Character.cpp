/*
 * Turns saved role data into sprites, colours and materials on renderers that Bind looks up from
 * the template fields. Initialize and RecoverView share one path, ApplySavedView: body parts, then
 * the expression, then the equipment slots, then materials. Single sprites are set at once, while
 * armour and bow sheets load in a coroutine, so those pieces may change after Equip has returned.
 * The coroutine and the component share a Life record that tells a finished load whether its doll
 * is still there to be dressed. Loaded sheets stay in m_LoadedAsset until Clear unloads them.
 */
#include "src/battle/character/Character.h"

#include <algorithm>
#include <array>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/assets/EntityTemplate.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"
#include "src/battle/character/RoleView.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"

namespace GameLogic {

namespace {

using Platform::SpriteRenderer;
using json = nlohmann::json;

// The slots ApplySavedView walks, in this order. Ring and Necklace take part too, although Equip
// draws nothing for them.
constexpr std::array<EquipType, 10> AllSlots = {
    EquipType::Head,  EquipType::Shoulder, EquipType::Hand,      EquipType::Shoes, EquipType::Armor,
    EquipType::Belt,  EquipType::Weapon,   EquipType::SubWeapon, EquipType::Ring,  EquipType::Necklace,
};

// Returns a borrowed pointer that PlayerData goes on owning. Null means no role, so callers skip
// the role's part of their work.
RoleData* RoleInPlay() {
    RoleData* role = PlayerData::RoleData.get();
    if (!role) Platform::Log::Error("Character: there is no role in play.");
    return role;
}

// Turns both a missing row and an exception from reading the table into a log line and null, so
// callers have one case to test and no exception reaches the avatar code.
const DRBodyView* BodyViewRow(int32_t id) {
    try {
        const DRBodyView* row = ConfigSystem::Instance().Tables().DRBodyVieTable().GetOrDefault(id);
        if (!row) Platform::Log::Error("Character: the appearance row {0} does not exist.", id);
        return row;
    } catch (const std::exception& e) {
        Platform::Log::Error("Character: the appearance table cannot be read ({0}).", std::string(e.what()));
        return nullptr;
    }
}

const DREquip* EquipRow(int32_t id) {
    try {
        const DREquip* row = ConfigSystem::Instance().Tables().DREquipTable().GetOrDefault(id);
        if (!row) Platform::Log::Error("Character: the equipment row {0} does not exist.", id);
        return row;
    } catch (const std::exception& e) {
        Platform::Log::Error("Character: the equipment table cannot be read ({0}).", std::string(e.what()));
        return nullptr;
    }
}

// Template references are paths below the Character's object; an empty or unknown path is no renderer.
template <class T>
T* Resolve(Platform::GameObject& root, const json& fields, const char* name) {
    // An absent, non-string or empty field returns null without a log, since a template may leave
    // a renderer out. A path that is given but leads to no object, or to an object without the
    // component, is logged as well.
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
    Platform::Transform* t = root.GetTransform().Find(it->get<std::string>());
    T* component = t ? t->Owner().GetComponent<T>() : nullptr;
    if (!component) Platform::Log::Error("Character: '{0}' names no renderer at '{1}'.", std::string(name), it->get<std::string>());
    return component;
}

std::vector<SpriteRenderer*> ResolveList(Platform::GameObject& root, const json& fields, const char* name) {
    std::vector<SpriteRenderer*> out;
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array()) return out;
    for (const json& path : *it) {
        if (!path.is_string()) continue;
        Platform::Transform* t = root.GetTransform().Find(path.get<std::string>());
        SpriteRenderer* r = t ? t->Owner().GetComponent<SpriteRenderer>() : nullptr;
        // Only paths that resolve are added, so list positions match the template's when each path
        // resolves. ArrowRender reads BowRenderers by position and depends on that.
        if (r) out.push_back(r);
        else Platform::Log::Error("Character: '{0}' names no renderer at '{1}'.", std::string(name), path.get<std::string>());
    }
    return out;
}

// Accepts two forms: a plain string, which names the material, or an object with "Name", "Floats"
// and "Colors". Anything else gives null. Each successful call makes a new material, which the
// renderers then share through the pointer.
Platform::MaterialPtr ReadMaterial(const json& fields, const char* name) {
    auto it = fields.find(name);
    if (it == fields.end()) return nullptr;
    if (it->is_string()) return std::make_shared<Platform::Material>(it->get<std::string>());
    if (!it->is_object()) return nullptr;
    auto material = std::make_shared<Platform::Material>(Platform::EntityTemplate::ReadString(*it, "Name", "Default"));
    if (auto floats = it->find("Floats"); floats != it->end() && floats->is_object()) {
        for (auto& [k, v] : floats->items())
            if (v.is_number()) material->SetFloat(k, v.get<float>());
    }
    if (auto colors = it->find("Colors"); colors != it->end() && colors->is_object()) {
        for (auto& [k, v] : colors->items()) {
            // ReadColor looks a colour up by key inside an object, so the bare value is wrapped
            // under a temporary key. White is the fallback.
            json holder = {{"c", v}};
            material->SetColor(k, Platform::EntityTemplate::ReadColor(holder, "c", {1, 1, 1, 1}));
        }
    }
    return material;
}

// Null stands for "not given"; SetExpression relies on it to leave that part of the face
// unchanged.
Platform::SpritePtr ReadSprite(const json& fields, const char* name) {
    std::string sprite = Platform::EntityTemplate::ReadString(fields, name, "");
    return sprite.empty() ? nullptr : Platform::Assets::LoadSprite(sprite);
}

std::vector<Expression> ReadExpressions(const json& fields) {
    std::vector<Expression> out;
    auto it = fields.find("Expressions");
    if (it == fields.end() || !it->is_array()) return out;
    for (const json& e : *it) {
        if (!e.is_object()) continue;
        RoleExpression name = RoleExpression::None;
        std::string text = Platform::EntityTemplate::ReadString(e, "Name", "None");
        // An entry whose name matches no RoleExpression is logged and skipped, and the remaining
        // presets are still read.
        if (!Platform::EnumFromText(text, name)) {
            Platform::Log::Error("Character: unknown expression '{0}'.", text);
            continue;
        }
        out.emplace_back(name, ReadSprite(e, "Eyebrows"), ReadSprite(e, "Eyes"),
                         Platform::EntityTemplate::ReadColor(e, "EyesColor", {1, 1, 1, 1}), ReadSprite(e, "Mouth"));
    }
    return out;
}

}  // namespace

// Without template fields Bind does nothing, so the public renderer pointers stay null or as the
// creator sets them.
Character::Character(Platform::GameObject& owner) : Component(owner) {}

// Keeps its own copy of the fields, because Bind reads them later, when the builder's argument may
// no longer exist.
Character::Character(Platform::GameObject& owner, const json& fields)
    : Component(owner), m_Fields(std::make_unique<json>(fields)) {}

// A sheet load still waiting holds its own reference to the Life record, so it can read this flag
// after the component is gone and stop before it touches a member.
Character::~Character() { m_Life->Alive = false; }

Platform::SpriteRenderer* Character::ArrowRender() const {
    return BowRenderers.size() > 6 ? BowRenderers[6] : nullptr;
}

void Character::Bind() {
    // Methods that use the renderers call Bind first. The fields are given up on the first call,
    // which makes later calls return here, so renderers assigned afterwards are not overwritten.
    if (!m_Fields) return;
    const json fields = std::move(*m_Fields);
    m_Fields.reset();
    Platform::GameObject& root = Owner();
    HeadRenderer = Resolve<SpriteRenderer>(root, fields, "HeadRenderer");
    HairMask = Resolve<Platform::SpriteMask>(root, fields, "HairMask");
    HairRenderer = Resolve<SpriteRenderer>(root, fields, "HairRenderer");
    EyesRenderer = Resolve<SpriteRenderer>(root, fields, "EyesRenderer");
    EyebrowsRenderer = Resolve<SpriteRenderer>(root, fields, "EyebrowsRenderer");
    EarsRenderer = Resolve<SpriteRenderer>(root, fields, "EarsRenderer");
    MouthRenderer = Resolve<SpriteRenderer>(root, fields, "MouthRenderer");
    BeardRenderer = Resolve<SpriteRenderer>(root, fields, "BeardRenderer");
    BodyRenderers = ResolveList(root, fields, "BodyRenderers");
    HelmetRenderer = Resolve<SpriteRenderer>(root, fields, "HelmetRenderer");
    PrimaryMeleeWeaponRenderer = Resolve<SpriteRenderer>(root, fields, "PrimaryMeleeWeaponRenderer");
    SecondaryMeleeWeaponRenderer = Resolve<SpriteRenderer>(root, fields, "SecondaryMeleeWeaponRenderer");
    ArmorRenderers = ResolveList(root, fields, "ArmorRenderers");
    CapeRenderer = Resolve<SpriteRenderer>(root, fields, "CapeRenderer");
    ShieldRenderer = Resolve<SpriteRenderer>(root, fields, "ShieldRenderer");
    BowRenderers = ResolveList(root, fields, "BowRenderers");
    FirearmsRenderers = ResolveList(root, fields, "FirearmsRenderers");
    Expressions = ReadExpressions(fields);
    DefaultMaterial = ReadMaterial(fields, "DefaultMaterial");
    EyesPaintMaterial = ReadMaterial(fields, "EyesPaintMaterial");
    EquipmentPaintMaterial = ReadMaterial(fields, "EquipmentPaintMaterial");
}

std::string Character::PartName(const std::string& objectName) {
    // When there is no "[", find gives npos and substr returns the whole name, so "Torso" stays
    // "Torso".
    return objectName.substr(0, objectName.find('['));
}

std::string Character::BodySpriteName(BodyPart part, const std::string& spriteAsset) {
    return ToText(part) + "_" + spriteAsset;
}

// The lists are static, so the returned reference outlives the call and StartMapSprites can take
// its address. No name appears in two lists, which lets each armour slot load its own sheet
// without overwriting the pieces of another slot.
const std::vector<std::string>& Character::ArmorPartNames(EquipType type) {
    static const std::vector<std::string> shoulder = {"ArmR", "ArmL", "ForearmR", "ForearmL"};
    static const std::vector<std::string> hand = {"HandR", "HandL", "SleeveR", "Finger"};
    static const std::vector<std::string> shoes = {"Leg", "Shin"};
    static const std::vector<std::string> armor = {"Torso"};
    static const std::vector<std::string> belt = {"Pelvis"};
    static const std::vector<std::string> none;
    switch (type) {
        case EquipType::Shoulder: return shoulder;
        case EquipType::Hand: return hand;
        case EquipType::Shoes: return shoes;
        case EquipType::Armor: return armor;
        case EquipType::Belt: return belt;
        default: return none;
    }
}

int32_t Character::CareerDefaultEquipId(RoleCareer career, EquipType type) {
    int c = static_cast<int>(career);
    // Rejects values outside the seven columns before c - 1 is used as an index. Career value 5
    // gives i = 4: weapon 1200, sub-weapon 2000 and 4001 for each of the five cloth slots. Career
    // value 7 is the one column with a default head piece, 3099.
    if (c < 1 || c > 7) return 0;
    // Columns: Warrior, Archer, Magic, TwoSword, SwordShield, Assassin, Summon.
    static constexpr std::array<int32_t, 7> head = {0, 0, 0, 0, 0, 0, 3099};
    static constexpr std::array<int32_t, 7> cloth = {4000, 4002, 4003, 4000, 4001, 4001, 4000};
    static constexpr std::array<int32_t, 7> weapon = {1100, 1000, 1400, 1200, 1200, 1300, 1500};
    static constexpr std::array<int32_t, 7> subWeapon = {0, 0, 0, 2300, 2000, 0, 0};
    size_t i = static_cast<size_t>(c - 1);
    switch (type) {
        case EquipType::Head: return head[i];
        case EquipType::Shoulder:
        case EquipType::Hand:
        case EquipType::Shoes:
        case EquipType::Armor:
        case EquipType::Belt: return cloth[i];
        case EquipType::Weapon: return weapon[i];
        case EquipType::SubWeapon: return subWeapon[i];
        default: return 0;
    }
}

// Shows a saved body part. Without view data the renderer keeps its sprite unless nullsetNull is
// true; ApplySavedView passes true for the cape, so a role without one shows none, and false for
// the other parts.
void Character::SetBodyRenderSprite(SpriteRenderer* renderer, const std::optional<RoleViewData>& viewData,
                                    bool nullsetNull) {
    if (!renderer) return;
    if (!viewData) {
        if (nullsetNull) renderer->ClearSprite();
        return;
    }
    const DRBodyView* row = BodyViewRow(viewData->Id);
    // A missing row leaves the renderer untouched, while a row with an empty SpriteAsset is a
    // deliberate "nothing here" and clears it.
    if (!row) return;
    if (row->SpriteAsset.empty()) {
        renderer->ClearSprite();
        return;
    }
    renderer->SetSpriteByName(BodySpriteName(row->PartType, row->SpriteAsset));
    renderer->SetColor(viewData->Color);
    renderer->SetSharedMaterial(DefaultMaterial);
}

void Character::Initialize() {
    Bind();
    // Reset before ApplySavedView, which asks for Default without force: if m_Expression already
    // held Default, SetExpression would return early and the face would not be loaded.
    m_Expression = RoleExpression::None;
    m_LoadedAsset.clear();
    if (HelmetRenderer) HelmetRenderer->ClearSprite();
    if (EarsRenderer) EarsRenderer->SetEnabled(true);
    if (HairRenderer) HairRenderer->SetMaskInteraction(Platform::SpriteMaskInteraction::None);
    if (HairMask) {
        // Limits the hair mask to a range of sorting orders bounded by the helmet in front and the
        // hair behind. Both bounds are read from the renderers, so this has to follow Bind.
        HairMask->IsCustomRangeActive = true;
        if (HelmetRenderer) HairMask->FrontSortingOrder = HelmetRenderer->SortingOrder();
        if (HairRenderer) HairMask->BackSortingOrder = HairRenderer->SortingOrder();
    }
    ApplySavedView(false);
}

void Character::RecoverView() {
    Bind();
    // Forces the expression, because SetBody and SetBodyColor previews change the face without
    // changing m_Expression. An unforced Default would be taken as already shown and the previewed
    // eyes, brows or mouth would stay.
    ApplySavedView(true);
}

// Without a role, the body parts and equipment are skipped, but the expression and the materials
// are still handled.
void Character::ApplySavedView(bool forceDefaultExpression) {
    RoleData* role = RoleInPlay();
    if (role) {
        SetBodyRenderSprite(HeadRenderer, RoleView::GetBodyViewData(*role, BodyPart::Head, HeadRenderer), false);
        SetBodyRenderSprite(HairRenderer, RoleView::GetBodyViewData(*role, BodyPart::Hair, HairRenderer), false);
        SetBodyRenderSprite(BeardRenderer, RoleView::GetBodyViewData(*role, BodyPart::Beard, BeardRenderer), false);
        SetBodyRenderSprite(CapeRenderer, RoleView::GetBodyViewData(*role, BodyPart::Cape, nullptr), true);
    }
    SetExpression(RoleExpression::Default, forceDefaultExpression);
    if (role) {
        for (EquipType type : AllSlots) {
            int32_t id = RoleView::GetClothViewId(*role, type, true);
            // A positive id is a piece to show. Zero or less means the slot is empty, and Equip
            // with null then picks the career's default.
            if (id > 0) {
                // A worn or chosen piece without its row is a data fault: that slot keeps its look.
                if (const DREquip* row = EquipRow(id)) Equip(row, type);
            } else {
                Equip(nullptr, type);
            }
        }
    }
    // Does not wait for the sheets that Equip started. That is enough, because ApplySheet changes
    // sprites and leaves materials alone.
    ApplyMaterials();
}

void Character::SetExpression(RoleExpression expression, bool isForce) {
    // Repeating the current expression costs nothing unless forced.
    if (expression == m_Expression && !isForce) return;
    Bind();
    m_Expression = expression;
    // Default is the player's own face, rebuilt from the saved role; other expressions come from
    // the template's presets.
    if (expression == RoleExpression::Default) {
        if (RoleData* role = RoleInPlay()) {
            SetBodyRenderSprite(EyebrowsRenderer, RoleView::GetBodyViewData(*role, BodyPart::Eyebrows, EyebrowsRenderer), false);
            SetBodyRenderSprite(EyesRenderer, RoleView::GetBodyViewData(*role, BodyPart::Eyes, EyesRenderer), false);
            SetBodyRenderSprite(MouthRenderer, RoleView::GetBodyViewData(*role, BodyPart::Mouth, MouthRenderer), false);
        }
    } else {
        const Expression* preset = nullptr;
        int found = 0;
        // Goes through the whole list instead of stopping at the first match, so that a preset
        // given twice is noticed. With two Angry entries found is 2 and neither is used.
        for (const Expression& e : Expressions) {
            if (e.Name != expression) continue;
            if (!preset) preset = &e;
            ++found;
        }
        if (found != 1) {
            Platform::Log::Error("Character: the template has {0} presets of the expression {1}.", found, expression);
            return;
        }
        if (preset->Eyebrows && EyebrowsRenderer) EyebrowsRenderer->SetSprite(preset->Eyebrows);
        // The preset's eye colour is applied together with its eye sprite. A preset without eyes
        // keeps the current colour too.
        if (preset->Eyes && EyesRenderer) {
            EyesRenderer->SetSprite(preset->Eyes);
            EyesRenderer->SetColor(preset->EyesColor);
        }
        if (preset->Mouth && MouthRenderer) MouthRenderer->SetSprite(preset->Mouth);
    }
    if (EyesRenderer) EyesRenderer->SetSharedMaterial(DefaultMaterial);
}

void Character::SetBody(const DRBodyView& config) { SetBody(config, std::nullopt); }

void Character::SetBody(const DRBodyView& config, std::optional<Platform::Color> color) {
    Bind();
    const std::string sprite = BodySpriteName(config.PartType, config.SpriteAsset);
    // Returns true when a sprite was set. emptyClears makes an empty SpriteAsset remove the part,
    // as hair, beard and cape can be absent; tint allows the caller's colour, which head, eyebrows
    // and mouth ignore.
    auto show = [&](SpriteRenderer* renderer, bool emptyClears, bool tint) {
        if (!renderer) return false;
        if (emptyClears && config.SpriteAsset.empty()) {
            renderer->ClearSprite();
            return false;
        }
        renderer->SetSpriteByName(sprite);
        if (tint && color) renderer->SetColor(*color);
        return true;
    };
    switch (config.PartType) {
        case BodyPart::Head: show(HeadRenderer, false, false); break;
        case BodyPart::Eyebrows: show(EyebrowsRenderer, false, false); break;
        case BodyPart::Mouth: show(MouthRenderer, false, false); break;
        case BodyPart::Hair:
            // Hair whose row is not paintable is drawn in white, its sprite's own colours. This
            // runs after show, so it also overrides a colour passed by the caller.
            if (show(HairRenderer, true, true) && !config.IsPaint) HairRenderer->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            break;
        case BodyPart::Eyes: show(EyesRenderer, false, true); break;
        case BodyPart::Beard: show(BeardRenderer, true, true); break;
        case BodyPart::Cape: show(CapeRenderer, true, true); break;
        case BodyPart::Body:
        case BodyPart::Ears: break;
    }
}

void Character::SetBodyColor(BodyPart part, Platform::Color color) {
    Bind();
    SpriteRenderer* renderer = nullptr;
    switch (part) {
        case BodyPart::Hair: renderer = HairRenderer; break;
        case BodyPart::Eyes: renderer = EyesRenderer; break;
        case BodyPart::Beard: renderer = BeardRenderer; break;
        case BodyPart::Cape: renderer = CapeRenderer; break;
        // Parts other than these four take no colour, and the call is ignored.
        default: return;
    }
    if (!renderer) return;
    renderer->SetColor(color);
    renderer->SetSharedMaterial(DefaultMaterial);
}

// Resolves what to show, then routes it to the slot's renderers. With a null config the career's
// default row is looked up: for a Warrior's Armor slot that is 4000. If the default id is 0,
// config stays null and the slot's pieces are cleared.
void Character::Equip(const DREquip* config, EquipType type) {
    Bind();
    RoleCareer career = PlayerData::RoleData ? PlayerData::RoleData->Career : RoleCareer::None;
    if (!config) {
        int32_t id = CareerDefaultEquipId(career, type);
        if (id != 0) {
            config = EquipRow(id);
            // The default row is missing and already logged; returning here keeps the current look
            // instead of clearing the slot.
            if (!config) return;
        }
    }
    switch (type) {
        case EquipType::Head: SetEquipRenderSprite(HelmetRenderer, config); break;
        case EquipType::Shoulder:
        case EquipType::Hand:
        case EquipType::Shoes:
        case EquipType::Armor:
        case EquipType::Belt:
            if (config) {
                StartMapSprites(ArmorRenderers, *config, &ArmorPartNames(type));
            } else {
                // Nothing to show (a role without a career): the slot's pieces are bare.
                for (SpriteRenderer* r : ArmorRenderers) {
                    const auto& names = ArmorPartNames(type);
                    // Compares by part name, so just this slot's pieces are cleared and the other
                    // armour slots keep theirs.
                    if (r && std::find(names.begin(), names.end(), PartName(r->Owner().Name())) != names.end()) r->ClearSprite();
                }
            }
            break;
        case EquipType::Weapon:
            // An archer's weapon is a sheet spread over the bow renderers, and null part names
            // mean all of them. Other careers show a single sprite in the main hand.
            if (career == RoleCareer::Archer) {
                if (config) StartMapSprites(BowRenderers, *config, nullptr);
                else for (SpriteRenderer* r : BowRenderers) if (r) r->ClearSprite();
            } else {
                SetEquipRenderSprite(PrimaryMeleeWeaponRenderer, config);
            }
            break;
        case EquipType::SubWeapon:
            // The career decides where the piece goes: a shield for SwordShield, a second melee
            // weapon for TwoSword. For other careers the slot draws nothing.
            if (career == RoleCareer::SwordShield) SetEquipRenderSprite(ShieldRenderer, config);
            else if (career == RoleCareer::TwoSword) SetEquipRenderSprite(SecondaryMeleeWeaponRenderer, config);
            break;
        case EquipType::Ring:
        case EquipType::Necklace: break;
    }
}

void Character::SetEquipRenderSprite(SpriteRenderer* renderer, const DREquip* config) {
    if (!renderer) return;
    if (config) renderer->SetSpriteByName(config->Sprite);
    else renderer->ClearSprite();
}

void Character::StartMapSprites(const std::vector<SpriteRenderer*>& renderers, const DREquip& config,
                                const std::vector<std::string>* partNames) {
    // Starts the load and returns without waiting. A null partNames becomes an empty list plus
    // allParts = true, so an empty list on its own does not mean "all".
    Platform::Forget(MapSprites(renderers, config.Sprite, partNames ? *partNames : std::vector<std::string>{}, partNames == nullptr),
                     "Character.MapSprites");
}

// The parameters are taken by value on purpose: the coroutine goes on after its caller has
// returned, and references to the caller's data could dangle across the wait.
Platform::Task<> Character::MapSprites(std::vector<SpriteRenderer*> renderers, std::string sheet,
                                       std::vector<std::string> partNames, bool allParts) {
    // Both are copied before the wait. Afterwards the component may be gone, so the local pointer
    // has to be used for the check, not m_Life.
    std::shared_ptr<Life> life = m_Life;
    uint64_t generation = life->Generation;
    std::vector<Platform::SpritePtr> sprites = co_await Platform::Assets::LoadSubSpritesAsync(sheet);
    if (sprites.empty()) {
        Platform::Log::Error("资源加载失败");
        co_return;
    }
    // The doll was hidden or destroyed while the sheet loaded: release it and leave the renderers.
    if (!life->Alive || life->Generation != generation) {
        // This sheet was not entered in m_LoadedAsset, so no later Clear would release it.
        Platform::Assets::Unload(sheet);
        co_return;
    }
    // One entry per finished load, even when the same sheet was loaded before, so Clear makes one
    // Unload for each load.
    m_LoadedAsset.emplace_back(sheet, sprites);
    ApplySheet(renderers, sheet, sprites, partNames, allParts);
}

void Character::ApplySheet(const std::vector<SpriteRenderer*>& renderers, const std::string& sheet,
                           const std::vector<Platform::SpritePtr>& sprites, const std::vector<std::string>& partNames,
                           bool allParts) {
    for (SpriteRenderer* renderer : renderers) {
        if (!renderer) continue;
        // Sprites are matched by part name, so renderers "Leg[R]" and "Leg[L]" both look for the
        // sprite "Leg" and share it.
        std::string part = PartName(renderer->Owner().Name());
        if (!allParts && std::find(partNames.begin(), partNames.end(), part) == partNames.end()) continue;
        Platform::SpritePtr match;
        int found = 0;
        for (const Platform::SpritePtr& s : sprites) {
            if (s && s->Name == part) {
                if (!match) match = s;
                ++found;
            }
        }
        // An ambiguous name leaves this renderer as it was, and the others are still filled.
        if (found > 1) {
            Platform::Log::Error("Character: the sprite sheet '{0}' holds {1} sprites named '{2}'.", sheet, found, part);
            continue;
        }
        // A part the sheet lacks is cleared, so a piece of the previously worn item does not
        // remain among the new ones.
        if (match) renderer->SetSprite(match);
        else renderer->ClearSprite();
    }
}

// Covers the equipment renderers and the hair. The other body parts get the same material in
// SetBodyRenderSprite and SetExpression.
void Character::ApplyMaterials() {
    auto apply = [this](SpriteRenderer* r) {
        if (r) r->SetSharedMaterial(DefaultMaterial);
    };
    apply(HelmetRenderer);
    for (SpriteRenderer* r : ArmorRenderers) apply(r);
    apply(ShieldRenderer);
    apply(PrimaryMeleeWeaponRenderer);
    apply(SecondaryMeleeWeaponRenderer);
    for (SpriteRenderer* r : BowRenderers) apply(r);
    apply(HairRenderer);
}

void Character::Clear() {
    for (const auto& loaded : m_LoadedAsset) Platform::Assets::Unload(loaded.first);
    m_LoadedAsset.clear();
    // Makes loads still waiting drop their sheets when they resume, instead of adding them to the
    // list just emptied. The counter moves on and is not reset, so an older load cannot match a
    // later generation.
    ++m_Life->Generation;
}

void RegisterCharacterBuilder() {
    // Only hands the fields over. The renderer paths cannot be resolved here, because the child
    // objects do not exist yet.
    Platform::EntityTemplate::RegisterBuilder("Character", [](Platform::GameObject& object, const json& fields) {
        object.AddComponent<Character>(fields);
    });
}

}  // namespace GameLogic
