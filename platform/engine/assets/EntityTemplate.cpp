/*
 * Reads an entity description from JSON into a tree of nodes and builds game objects from that
 * tree, as often as asked. Parse checks the form of the nodes and keeps the components as raw
 * JSON; their fields are checked when Instantiate hands each component to the builder registered
 * for its type. The typed readers take a missing or null field as its fallback and throw on a
 * wrong one, naming the bare field. ParseNode and Build put the path in front, so that an error
 * ends up as Root.Children[1].Components[0].Mass.
 */
#include "platform/engine/assets/EntityTemplate.h"

#include <cstdint>
#include <limits>

#include <map>

#include "platform/engine/Assets.h"
#include "platform/engine/physics/Layers.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/EditorComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/LineRenderer.h"
#include "platform/engine/scene/ParticleSystem.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/TextRenderer.h"

namespace Platform {

namespace {

using json = nlohmann::json;

// For errors whose member is already the full path. Being noreturn, it lets callers go on below it
// as if the check had passed.
[[noreturn]] void Fail(std::string member, std::string reason) { throw TemplateError{std::move(member), std::move(reason)}; }

// Field errors are raised with the bare field name; the caller prefixes the component's path.
using FieldError = TemplateError;

// "Box" is a second name for Rect. An unknown name throws, with field telling which member held
// it.
RenderShape ShapeFromName(const std::string& name, const char* field) {
    static const std::map<std::string, RenderShape> shapes = {
        {"Rect", RenderShape::Rect}, {"Box", RenderShape::Rect}, {"Circle", RenderShape::Circle},
        {"Capsule", RenderShape::Capsule}, {"Polygon", RenderShape::Polygon}};
    auto it = shapes.find(name);
    if (it == shapes.end()) throw FieldError{field, "unknown shape '" + name + "'"};
    return it->second;
}

// An empty text counts as Center, the default; other unknown names throw.
TextAlign AlignFromName(const std::string& name) {
    if (name == "Left") return TextAlign::Left;
    if (name == "Right") return TextAlign::Right;
    if (name == "Center" || name.empty()) return TextAlign::Center;
    throw FieldError{"Alignment", "unknown alignment '" + name + "'"};
}

std::map<std::string, EntityTemplate::Builder>& Builders();

// The sprite comes either from the fields themselves or by name. With "Shape" present it is made
// here, and "Sprite" merely names it without a lookup. With neither, the renderer's sprite is left
// unset.
void BuildSpriteRenderer(GameObject& o, const json& f) {
    auto* r = o.AddComponent<SpriteRenderer>();
    std::string name = EntityTemplate::ReadString(f, "Sprite", "");
    // contains is true for a null member too, while the readers take null as missing: "Shape":
    // null therefore still makes a sprite, a Rect.
    if (f.contains("Shape")) {
        auto sprite = std::make_shared<Sprite>();
        sprite->Name = name;
        sprite->Shape = ShapeFromName(EntityTemplate::ReadString(f, "Shape", "Rect"), "Shape");
        Vector3 size = EntityTemplate::ReadVector(f, "Size", {1, 1, 0});
        sprite->Size = {size.X, size.Y};
        Vector3 pivot = EntityTemplate::ReadVector(f, "Pivot", {});
        sprite->Pivot = {pivot.X, pivot.Y};
        if (f.contains("Points")) {
            if (!f["Points"].is_array()) throw FieldError{"Points", "not an array"};
            for (const auto& p : f["Points"]) {
                // Tested before reading, because a failed get would throw the JSON library's own
                // exception, which does not say which field was wrong. Values after the second are
                // ignored.
                if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) {
                    throw FieldError{"Points", "a point is not [x, y]"};
                }
                sprite->Points.push_back({p[0].get<float>(), p[1].get<float>()});
            }
        }
        r->SetSprite(std::move(sprite));
    } else if (!name.empty()) {
        r->SetSpriteByName(name);
    }
    r->SetColor(EntityTemplate::ReadColor(f, "Color", {1, 1, 1, 1}));
    r->SetSortingLayer(EntityTemplate::ReadInt(f, "SortingLayer", 0));
    r->SetSortingOrder(EntityTemplate::ReadInt(f, "SortingOrder", 0));
    r->SetFlipX(EntityTemplate::ReadBool(f, "FlipX", false));
    r->SetFlipY(EntityTemplate::ReadBool(f, "FlipY", false));
    // The None case needs no call, and a text that is none of the three throws, so a misspelt
    // value does not pass as None.
    std::string mask = EntityTemplate::ReadString(f, "MaskInteraction", "None");
    if (mask == "VisibleInside") {
        r->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    } else if (mask == "VisibleOutside") {
        r->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    } else if (mask != "None") {
        throw FieldError{"MaskInteraction", "unknown value '" + mask + "'"};
    }
    if (f.contains("Material")) {
        const json& m = f["Material"];
        if (!m.is_object()) throw FieldError{"Material", "not an object"};
        // Made anew at each build, so two objects of one template start with separate materials.
        auto material = std::make_shared<Material>(EntityTemplate::ReadString(m, "Name", "Default"));
        if (m.contains("Floats")) {
            if (!m["Floats"].is_object()) throw FieldError{"Material", "Floats is not an object"};
            for (auto& [k, v] : m["Floats"].items()) {
                if (!v.is_number()) throw FieldError{"Material", "float '" + k + "' is not a number"};
                material->SetFloat(k, v.get<float>());
            }
        }
        if (m.contains("Colors")) {
            if (!m["Colors"].is_object()) throw FieldError{"Material", "Colors is not an object"};
            for (auto& [k, v] : m["Colors"].items()) {
                // ReadColor finds its value by member name, so the bare value is wrapped in an
                // object with one member. A null colour reads as white.
                json holder = {{"c", v}};
                material->SetColor(k, EntityTemplate::ReadColor(holder, "c", {1, 1, 1, 1}));
            }
        }
        r->SetSharedMaterial(std::move(material));
    }
}

// Looks the sprite up at once through the asset cache, so each object built counts as one more
// load of it. An empty name leaves the mask's sprite alone.
void BuildSpriteMask(GameObject& o, const json& f) {
    auto* m = o.AddComponent<SpriteMask>();
    std::string name = EntityTemplate::ReadString(f, "Sprite", "");
    if (!name.empty()) m->Sprite = Assets::LoadSprite(name);
    m->IsCustomRangeActive = EntityTemplate::ReadBool(f, "IsCustomRange", false);
    m->FrontSortingOrder = EntityTemplate::ReadInt(f, "FrontSortingOrder", 0);
    m->BackSortingOrder = EntityTemplate::ReadInt(f, "BackSortingOrder", 0);
}

// Points are flat, with Z at 0, and a line without "Points" gets an empty list.
void BuildLine(GameObject& o, const json& f) {
    auto* l = o.AddComponent<LineRenderer>();
    std::vector<Vector3> points;
    if (f.contains("Points")) {
        if (!f["Points"].is_array()) throw FieldError{"Points", "not an array"};
        for (const auto& p : f["Points"]) {
            if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) {
                throw FieldError{"Points", "a point is not [x, y]"};
            }
            points.push_back({p[0].get<float>(), p[1].get<float>(), 0.0f});
        }
    }
    l->SetPositions(std::move(points));
    l->UseWorldSpace = EntityTemplate::ReadBool(f, "UseWorldSpace", true);
    l->Loop = EntityTemplate::ReadBool(f, "Loop", false);
    l->StartWidth = EntityTemplate::ReadFloat(f, "StartWidth", 0.1f);
    // The end width and end colour fall back to the start ones, so the start values must be read
    // first. With StartWidth 0.3 and no EndWidth the line is 0.3 wide at both ends.
    l->EndWidth = EntityTemplate::ReadFloat(f, "EndWidth", l->StartWidth);
    l->StartColor = EntityTemplate::ReadColor(f, "StartColor", {1, 1, 1, 1});
    l->EndColor = EntityTemplate::ReadColor(f, "EndColor", l->StartColor);
    l->SetSortingOrder(EntityTemplate::ReadInt(f, "SortingOrder", 0));
    l->SetSortingLayer(EntityTemplate::ReadInt(f, "SortingLayer", 0));
}

// Unlike a line, a trail narrows to 0 by default, and its end colour is the start colour with
// alpha 0, so it fades out unless the fields say otherwise.
void BuildTrail(GameObject& o, const json& f) {
    auto* t = o.AddComponent<TrailRenderer>();
    t->Time = EntityTemplate::ReadFloat(f, "Time", 0.3f);
    t->StartWidth = EntityTemplate::ReadFloat(f, "StartWidth", 0.2f);
    t->EndWidth = EntityTemplate::ReadFloat(f, "EndWidth", 0.0f);
    t->StartColor = EntityTemplate::ReadColor(f, "StartColor", {1, 1, 1, 1});
    t->EndColor = EntityTemplate::ReadColor(f, "EndColor", {t->StartColor.r, t->StartColor.g, t->StartColor.b, 0.0f});
    t->SetSortingOrder(EntityTemplate::ReadInt(f, "SortingOrder", 0));
    t->SetSortingLayer(EntityTemplate::ReadInt(f, "SortingLayer", 0));
}

void BuildParticles(GameObject& o, const json& f) {
    auto* p = o.AddComponent<ParticleSystem>();
    p->EmissionRate = EntityTemplate::ReadFloat(f, "EmissionRate", 20.0f);
    p->StartLifetime = EntityTemplate::ReadFloat(f, "StartLifetime", 0.5f);
    p->StartSpeed = EntityTemplate::ReadFloat(f, "StartSpeed", 2.0f);
    p->StartSize = EntityTemplate::ReadFloat(f, "StartSize", 0.1f);
    p->StartColor = EntityTemplate::ReadColor(f, "StartColor", {1, 1, 1, 1});
    // Same fallback as for a trail: the start colour at alpha 0, hence read after StartColor.
    p->EndColor = EntityTemplate::ReadColor(f, "EndColor", {p->StartColor.r, p->StartColor.g, p->StartColor.b, 0.0f});
    p->Loop = EntityTemplate::ReadBool(f, "Loop", true);
    p->Duration = EntityTemplate::ReadFloat(f, "Duration", 1.0f);
    p->MaxParticles = EntityTemplate::ReadInt(f, "MaxParticles", 200);
    p->SetSortingOrder(EntityTemplate::ReadInt(f, "SortingOrder", 0));
    // Kept last, so that the system starts with its settings already in place.
    if (EntityTemplate::ReadBool(f, "PlayOnAwake", false)) p->Play();
}

void BuildCamera(GameObject& o, const json& f) {
    auto* c = o.AddComponent<Camera>();
    c->OrthographicSize = EntityTemplate::ReadFloat(f, "OrthographicSize", 5.0f);
    // Falls back to the colour the new camera already has, so the default lives in Camera and not
    // here.
    c->BackgroundColor = EntityTemplate::ReadColor(f, "BackgroundColor", c->BackgroundColor);
}

void BuildText(GameObject& o, const json& f) {
    auto* t = o.AddComponent<TextRenderer>();
    t->Text = EntityTemplate::ReadString(f, "Text", "");
    t->TextColor = EntityTemplate::ReadColor(f, "Color", {1, 1, 1, 1});
    t->CharacterSize = EntityTemplate::ReadFloat(f, "CharacterSize", 0.5f);
    t->Alignment = AlignFromName(EntityTemplate::ReadString(f, "Alignment", "Center"));
    t->SetSortingOrder(EntityTemplate::ReadInt(f, "SortingOrder", 0));
    t->SetSortingLayer(EntityTemplate::ReadInt(f, "SortingLayer", 0));
}

void BuildBody(GameObject& o, const json& f) {
    std::string type = EntityTemplate::ReadString(f, "BodyType", "Dynamic");
    // An unknown type falls through to Dynamic here, and the next line refuses it before the value
    // is used.
    BodyType bodyType = type == "Static" ? BodyType::Static : type == "Kinematic" ? BodyType::Kinematic : BodyType::Dynamic;
    if (type != "Static" && type != "Kinematic" && type != "Dynamic") throw FieldError{"BodyType", "unknown body type '" + type + "'"};
    // An object that already has a body keeps it: a second Rigidbody2D entry changes the type,
    // mass and drag of the first instead of adding another.
    auto* body = o.GetComponent<PhysicsBody>();
    if (body) {
        body->SetType(bodyType);
    } else {
        body = o.AddComponent<PhysicsBody>(bodyType);
    }
    float mass = EntityTemplate::ReadFloat(f, "Mass", 1.0f);
    // Refuses 0 and negative masses. Written as a negation so that a value which is not a number
    // would fail as well.
    if (!(mass > 0.0f)) throw FieldError{"Mass", "not above 0"};
    body->Body().SetMass(mass);
    body->Body().SetLinearDrag(EntityTemplate::ReadFloat(f, "LinearDrag", 0.0f));
}

// Fills what the collider shapes have in common. The layer comes from the object, so the object
// must have its layer before its colliders are built.
ColliderDesc ColliderBase(const GameObject& o, const json& f) {
    ColliderDesc d;
    Vector3 offset = EntityTemplate::ReadVector(f, "Offset", {});
    d.Offset = {offset.X, offset.Y};
    d.IsTrigger = EntityTemplate::ReadBool(f, "IsTrigger", false);
    d.Layer = o.Layer();
    return d;
}

// As with the other colliders, the description is complete before the component is added, since
// the component is constructed from it.
void BuildCircleCollider(GameObject& o, const json& f) {
    ColliderDesc d = ColliderBase(o, f);
    d.Shape = ColliderShape::Circle;
    d.Radius = EntityTemplate::ReadFloat(f, "Radius", 0.5f);
    o.AddComponent<ColliderComponent>(d);
}

void BuildBoxCollider(GameObject& o, const json& f) {
    ColliderDesc d = ColliderBase(o, f);
    d.Shape = ColliderShape::Box;
    Vector3 size = EntityTemplate::ReadVector(f, "Size", {1, 1, 0});
    d.Size = {size.X, size.Y};
    d.Angle = EntityTemplate::ReadFloat(f, "Angle", 0.0f);
    o.AddComponent<ColliderComponent>(d);
}

void BuildCapsuleCollider(GameObject& o, const json& f) {
    ColliderDesc d = ColliderBase(o, f);
    d.Shape = ColliderShape::Capsule;
    Vector3 size = EntityTemplate::ReadVector(f, "Size", {0.5f, 1, 0});
    d.Size = {size.X, size.Y};
    std::string dir = EntityTemplate::ReadString(f, "Direction", "");
    if (dir.empty()) {
        // Without a direction, it is worked out from the size. A given one must be exactly
        // Vertical or Horizontal.
        d.Direction = CapsuleDirectionFor(d.Size);
    } else if (dir == "Vertical" || dir == "Horizontal") {
        d.Direction = dir == "Vertical" ? CapsuleDirection2D::Vertical : CapsuleDirection2D::Horizontal;
    } else {
        throw FieldError{"Direction", "not Vertical or Horizontal"};
    }
    o.AddComponent<ColliderComponent>(d);
}

// Fewer than three points enclose no area, so they are refused along with a missing list.
void BuildPolygonCollider(GameObject& o, const json& f) {
    ColliderDesc d = ColliderBase(o, f);
    d.Shape = ColliderShape::Polygon;
    if (!f.contains("Points") || !f["Points"].is_array() || f["Points"].size() < 3) {
        throw FieldError{"Points", "needs at least three [x, y] points"};
    }
    for (const auto& p : f["Points"]) {
        if (!p.is_array() || p.size() < 2 || !p[0].is_number() || !p[1].is_number()) {
            throw FieldError{"Points", "a point is not [x, y]"};
        }
        d.Points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    o.AddComponent<ColliderComponent>(d);
}

void BuildAnimation(GameObject& o, const json& f) { o.AddComponent<AnimationPlayer>(EntityTemplate::ReadInt(f, "Layers", 1)); }

// The table is made at the first call, so RegisterBuilder works even from the initialisation of a
// static in another source file. The keys are the "Type" texts of the components.
std::map<std::string, EntityTemplate::Builder>& Builders() {
    static std::map<std::string, EntityTemplate::Builder> builders = {
        {"SpriteRenderer", BuildSpriteRenderer}, {"SpriteMask", BuildSpriteMask}, {"LineRenderer", BuildLine},
        {"TrailRenderer", BuildTrail},           {"ParticleSystem", BuildParticles}, {"Camera", BuildCamera},
        {"TextRenderer", BuildText},             {"AnimationPlayer", BuildAnimation},
        {"Rigidbody2D", BuildBody},              {"CircleCollider2D", BuildCircleCollider},
        {"BoxCollider2D", BuildBoxCollider},     {"CapsuleCollider2D", BuildCapsuleCollider},
        {"PolygonCollider2D", BuildPolygonCollider}};
    return builders;
}

// Makes "not there" one case for the readers: null for a missing member, a null one, or fields
// that is no object. The pointer leads into fields and lives no longer than it.
const json* Field(const json& fields, const char* name) {
    if (!fields.is_object()) return nullptr;
    auto it = fields.find(name);
    return it == fields.end() || it->is_null() ? nullptr : &*it;
}

// Takes two or three numbers; a missing Z is 0.
Vector3 ReadVectorValue(const json& v, const char* name) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) throw FieldError{name, "not [x, y] or [x, y, z]"};
    for (const auto& n : v) {
        if (!n.is_number()) throw FieldError{name, "not a number"};
    }
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
}

// Checks a node and its children and copies them into a TemplateNode. Path is where the node
// stands in the document, such as Root.Children[0], and goes into each error.
TemplateNode ParseNode(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "not an object");
    TemplateNode node;
    try {
        node.Name = EntityTemplate::ReadString(j, "Name", "");
        node.Active = EntityTemplate::ReadBool(j, "Active", true);
        node.Position = EntityTemplate::ReadVector(j, "Position", {});
        // A single number is a turn about Z, so 90 becomes {0, 0, 90}; an array gives the three
        // angles.
        if (const json* r = Field(j, "Rotation")) {
            if (r->is_number()) {
                node.Euler = {0, 0, r->get<float>()};
            } else {
                node.Euler = ReadVectorValue(*r, "Rotation");
            }
        }
        node.Scale = EntityTemplate::ReadVector(j, "Scale", Vector3::One());
        // A two-value vector has Z 0, which would flatten the object along Z. [2, 3] therefore
        // becomes {2, 3, 1}.
        if (j.contains("Scale") && j["Scale"].size() == 2) node.Scale.Z = 1.0f;
        if (const json* layer = Field(j, "Layer")) {
            if (layer->is_number_integer()) {
                // Read as 64 bits so that the range test sees the number as written. Cut down to
                // an int first, 4294967297 would become 1 and pass as a layer.
                const int64_t number = layer->get<int64_t>();
                if (number < 0 || number > 31) throw FieldError{"Layer", "layer number outside 0..31"};
                node.Layer = static_cast<int>(number);
            } else if (layer->is_string()) {
                // Names are resolved here and not at build time, so a layer must be known before
                // the template is parsed.
                node.Layer = Layers::NameToLayer(layer->get<std::string>());
                if (node.Layer < 0) throw FieldError{"Layer", "unknown layer '" + layer->get<std::string>() + "'"};
            } else {
                throw FieldError{"Layer", "not a layer name or number"};
            }
        }
    } catch (const FieldError& e) {
        // Turns the bare field name into a full path, for instance Root.Layer.
        Fail(path + "." + e.Member, e.Reason);
    }
    // Components and children are read outside the try above, since their errors already carry the
    // full path and would get the prefix twice.
    if (const json* comps = Field(j, "Components")) {
        if (!comps->is_array()) Fail(path + ".Components", "not an array");
        for (size_t i = 0; i < comps->size(); ++i) {
            const json& c = (*comps)[i];
            std::string cpath = path + ".Components[" + std::to_string(i) + "]";
            if (!c.is_object()) Fail(cpath, "not an object");
            if (!c.contains("Type") || !c["Type"].is_string()) Fail(cpath + ".Type", "missing or not a text");
            // Kept as raw JSON. A wrong field inside it comes to light in Build, not here.
            node.Components.push_back(c);
        }
    }
    if (const json* kids = Field(j, "Children")) {
        if (!kids->is_array()) Fail(path + ".Children", "not an array");
        for (size_t i = 0; i < kids->size(); ++i) {
            node.Children.push_back(ParseNode((*kids)[i], path + ".Children[" + std::to_string(i) + "]"));
        }
    }
    return node;
}

// Makes the object, its components and then its children. The path is put together the same way as
// in ParseNode, so that an error raised here can be found in the document's text.
GameObject* Build(const TemplateNode& node, Transform* parent, const std::string& path, GameObject** made = nullptr) {
    GameObject* o = GameObject::Create(node.Name, parent);
    // Handed out before anything below can throw, so that Instantiate has something to destroy.
    // Children are made without it, as they hang under the root.
    if (made) *made = o;
    Transform& t = o->GetTransform();
    t.SetLocalPosition(node.Position);
    t.SetLocalRotation(Quaternion::Euler(node.Euler));
    t.SetLocalScale(node.Scale);
    // Must come before the components, because ColliderBase copies the object's layer into each
    // collider.
    o->SetLayer(node.Layer);
    for (size_t i = 0; i < node.Components.size(); ++i) {
        const json& c = node.Components[i];
        std::string type = c["Type"].get<std::string>();
        std::string cpath = path + ".Components[" + std::to_string(i) + "]";
        try {
            // Looked up at each build, so a builder registered after parsing is used from the next
            // build on.
            auto it = Builders().find(type);
            size_t before = o->Components().size();
            if (it != Builders().end()) {
                it->second(*o, c);
            } else {
                // A type without a builder is no error: its fields are kept in an EditorComponent,
                // with the type passed separately and therefore erased from them.
                json fields = c;
                fields.erase("Type");
                o->AddComponent<EditorComponent>(type, std::move(fields));
            }
            // A builder may add nothing, as BuildBody does when a body exists. The last component
            // would then be some other one, and "Enabled" must not switch that. When a builder
            // adds several, the last one gets the flag.
            if (o->Components().size() > before && c.contains("Enabled")) {
                o->Components().back()->SetEnabled(EntityTemplate::ReadBool(c, "Enabled", true));
            }
        } catch (const FieldError& e) {
            Fail(cpath + "." + e.Member, e.Reason);
        }
    }
    for (size_t i = 0; i < node.Children.size(); ++i) {
        // Outside the try, since a child's error comes with its full path.
        Build(node.Children[i], &t, path + ".Children[" + std::to_string(i) + "]");
    }
    // Set at the end, when the components and children are in place.
    o->SetActive(node.Active);
    return o;
}

}  // namespace

// Throws TemplateError with the path of the wrong member, so a template that is returned has a
// root that is an object and clips with a name and a length.
std::shared_ptr<EntityTemplate> EntityTemplate::Parse(std::string name, const json& j) {
    if (!j.is_object()) Fail("", "the template is not an object");
    auto t = std::make_shared<EntityTemplate>();
    t->m_Name = std::move(name);
    if (!j.contains("Root")) Fail("Root", "missing");
    t->m_Root = ParseNode(j["Root"], "Root");
    // The root alone gets the template's name when it has none; a child without a name keeps the
    // empty one.
    if (t->m_Root.Name.empty()) t->m_Root.Name = t->m_Name;
    // Clips are checked for name and length and kept as raw JSON. Length is required here,
    // although the clip reader in Assets would take 1 for a missing one.
    if (const json* clips = Field(j, "Clips")) {
        if (!clips->is_array()) Fail("Clips", "not an array");
        for (size_t i = 0; i < clips->size(); ++i) {
            const json& c = (*clips)[i];
            std::string cpath = "Clips[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("Name") || !c["Name"].is_string()) Fail(cpath + ".Name", "missing");
            if (!c.contains("Length") || !c["Length"].is_number()) Fail(cpath + ".Length", "missing or not a number");
            t->m_Clips.push_back(c);
        }
    }
    return t;
}

// The tree is read and not changed, so one template can build many objects. When a build fails,
// the part already made is destroyed and the error goes on to the caller.
GameObject* EntityTemplate::Instantiate(Transform* parent) const {
    GameObject* root = nullptr;
    try {
        return Build(m_Root, parent, "Root", &root);
    } catch (...) {
        GameObject::Destroy(root);  // no half-built object stays in the scene
        // Rethrown as it is, so the caller still sees a TemplateError with its member and reason.
        throw;
    }
}

// Replaces an existing builder of that type, the built-in ones included. Templates already parsed
// use the new one too, because they hold JSON and not builders.
void EntityTemplate::RegisterBuilder(const std::string& type, Builder builder) { Builders()[type] = std::move(builder); }

// A type for which this is false is still built, as an EditorComponent.
bool EntityTemplate::HasBuilder(const std::string& type) { return Builders().count(type) != 0; }

// Whole numbers are accepted as well. A text such as "1.5" is not converted but refused.
float EntityTemplate::ReadFloat(const json& fields, const char* name, float fallback) {
    const json* v = Field(fields, name);
    if (!v) return fallback;
    if (!v->is_number()) throw FieldError{name, "not a number"};
    return v->get<float>();
}

int EntityTemplate::ReadInt(const json& fields, const char* name, int fallback) {
    const json* v = Field(fields, name);
    if (!v) return fallback;
    // Goes by how the number is written: 3 passes, while 3.0 is a floating-point value in JSON and
    // is refused.
    if (!v->is_number_integer()) throw FieldError{name, "not a whole number"};
    // The parser stores numbers without a minus sign as unsigned and negative ones as signed, so
    // each is compared in its own type before being narrowed. 3000000000 is above 2147483647 and
    // is refused instead of wrapping to a negative value.
    if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                : (v->get<int64_t>() < std::numeric_limits<int>::min() || v->get<int64_t>() > std::numeric_limits<int>::max())) {
        throw FieldError{name, "out of range"};
    }
    return v->get<int>();
}

bool EntityTemplate::ReadBool(const json& fields, const char* name, bool fallback) {
    const json* v = Field(fields, name);
    if (!v) return fallback;
    // 0, 1 and the text "true" are refused; the JSON values true and false alone count.
    if (!v->is_boolean()) throw FieldError{name, "not true or false"};
    return v->get<bool>();
}

std::string EntityTemplate::ReadString(const json& fields, const char* name, const std::string& fallback) {
    const json* v = Field(fields, name);
    if (!v) return fallback;
    if (!v->is_string()) throw FieldError{name, "not a text"};
    return v->get<std::string>();
}

// The fallback is used whole or not at all: a given [x, y] gets Z 0, not the fallback's Z.
Vector3 EntityTemplate::ReadVector(const json& fields, const char* name, Vector3 fallback) {
    const json* v = Field(fields, name);
    if (!v) return fallback;
    return ReadVectorValue(*v, name);
}

// Takes "#RRGGBB", "#RRGGBBAA" or an array of three or four numbers. Without an alpha the colour
// is opaque.
Color EntityTemplate::ReadColor(const json& fields, const char* name, Color fallback) {
    const json* v = Field(fields, name);
    if (!v) return fallback;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        // The sizes count the '#' with 6 or 8 digits. A text that fails here, at the '#' or in the
        // conversion ends at the one error below.
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                try {
                    size_t used = 0;
                    unsigned long bits = std::stoul(s.substr(1), &used, 16);
                    // stoul stops quietly at the first character that is no hex digit. For
                    // "#12G456" it uses 2 of 6, and the comparison catches that.
                    if (used != s.size() - 1) throw std::invalid_argument(s);
                    // Puts a full alpha behind six digits so that both forms are split alike:
                    // "#FF8000" becomes FF8000FF, which gives 1, about 0.5, 0 and 1.
                    if (s.size() == 7) bits = (bits << 8) | 0xFFu;
                    return {((bits >> 24) & 0xFF) / 255.0f, ((bits >> 16) & 0xFF) / 255.0f, ((bits >> 8) & 0xFF) / 255.0f,
                            (bits & 0xFF) / 255.0f};
                } catch (...) {
                }
            }
        }
        throw FieldError{name, "not a colour \"#RRGGBB\" or \"#RRGGBBAA\""};
    }
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        // Alpha starts at 1 for arrays of three. The numbers are taken as they stand, neither
        // divided by 255 nor clamped, so full red is [1, 0, 0].
        float c[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_number()) throw FieldError{name, "not a number"};
            c[i] = (*v)[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    throw FieldError{name, "not a colour"};
}

}  // namespace Platform
