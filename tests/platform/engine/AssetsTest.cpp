/*
 * Checks asset loading against small files written to a throw-away folder: lookup by short name or
 * path, load counts, error messages, templates, sprites, clips and curves. A test writes its files
 * first, because each write indexes the folder again, and then asks Assets for them by name.
 * Template tests carry on into the scene, where the built objects are read back through their
 * components and physics queries. The loader, scene, physics world, frame loop and scheduler are
 * shared by the process, so the fixture resets them around each test.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "EngineTestAssets.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/EditorComponent.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/tasks/TaskScheduler.h"

namespace Platform {
namespace {

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        TaskScheduler::Instance().Reset();
    }
    // Runs before m_Folder is destroyed, so scene objects and colliders go while the asset root
    // still stands; the folder's destructor then resets Assets.
    void TearDown() override {
        Scene::Instance().Clear();
        PhysicsWorld::Instance().Clear();
        TaskScheduler::Instance().Reset();
    }
    Testing::TestAssetFolder m_Folder{"assets"};
};

TEST_F(AssetsTest, LoadsByPathOrShortNameAndCountsLoadsUntilUnloaded) {
    // The length is given because the data holds a zero byte; built from the literal alone, the
    // string would stop after the first byte.
    m_Folder.Write("config/drskilltable.bytes", std::string("\x01\x00\x02", 3));
    m_Folder.Write("assets/GameMonoData.json", R"({"m_Count": 3})");
    TextAssetPtr bytes = Assets::LoadText("drskilltable");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->Bytes, std::string("\x01\x00\x02", 3));
    EXPECT_EQ(Assets::LoadText("config/drskilltable"), bytes);  // cached, the same asset
    EXPECT_EQ(Assets::LoadCount("drskilltable"), 2);  // both names count against the one file
    // Takes back one of the two loads, this time named by path with extension, so three spellings
    // reach one counter.
    Assets::Unload("config/drskilltable.bytes");
    EXPECT_EQ(Assets::LoadCount("drskilltable"), 1);

    JsonAssetPtr data = Assets::LoadJson("GameMonoData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Root["m_Count"], 3);
    EXPECT_EQ(Assets::LoadJson("GameMonoData"), data);
    EXPECT_EQ(Assets::LoadCount("GameMonoData"), 2);
    Assets::Unload("GameMonoData");
    EXPECT_EQ(Assets::LoadCount("GameMonoData"), 1);
    Assets::Unload("GameMonoData");
    EXPECT_EQ(Assets::LoadCount("GameMonoData"), 0);
    EXPECT_NE(data->Root["m_Count"], nullptr);  // a holder keeps its asset
}

TEST_F(AssetsTest, MissingAssetsWarnWithTheirNameAndYieldNothing) {
    LogCapture log;
    EXPECT_EQ(Assets::LoadText("NoSuchTable"), nullptr);
    EXPECT_EQ(Assets::LoadTemplate("NoSuchEntity"), nullptr);
    EXPECT_EQ(Assets::LoadClip("Anim_Nothing"), nullptr);
    EXPECT_TRUE(Assets::LoadSubSprites("NoSheet").empty());
    for (const char* name : {"NoSuchTable", "NoSuchEntity", "Anim_Nothing", "NoSheet"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, Format("Can not load asset '{0}'.", name))) << name;
    }
    // A missing asset is a warning, not an error: the caller gets null or an empty list and can
    // carry on.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(AssetsTest, MalformedJsonNamesFileMemberAndLine) {
    struct Case {
        const char* Name;
        const char* Text;
        // Matched as a prefix, as the search text has no closing quote. The syntax case gives the
        // bare key Position, while the others give a path from Root.
        const char* Member;
        int Line;
    };
    const Case cases[] = {
        {"BadSyntax", "{\n  \"Root\": {\n    \"Name\": \"X\",\n    \"Position\": [1, 2,]\n  }\n}", "Position", 4},
        {"BadVector", "{\n  \"Root\": {\n    \"Children\": [\n      { \"Name\": \"A\" },\n      { \"Name\": \"B\",\n        \"Position\": \"left\" }\n    ]\n  }\n}",
         "Root.Children[1].Position", 6},
        {"BadComponent", "{\n  \"Root\": {\n    \"Components\": [\n      { \"Type\": \"SpriteRenderer\",\n        \"Shape\": \"Circle\",\n        \"SortingOrder\": 1.5 }\n    ]\n  }\n}",
         "Root.Components[0].SortingOrder", 6},
        {"BadLayer", "{\n  \"Root\": {\n    \"Layer\": \"Lava\"\n  }\n}", "Root.Layer", 3},
        {"BadColour", "{\n  \"Root\": {\n    \"Components\": [ { \"Type\": \"TextRenderer\",\n      \"Color\": \"#12345Z\" } ]\n  }\n}",
         "Root.Components[0].Color", 4},
        {"NoRoot", "{\n  \"Clips\": []\n}", "Root", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Folder.Write(std::string("entities/") + c.Name + ".json", c.Text);
        LogCapture log;
        EXPECT_EQ(Assets::LoadTemplate(c.Name), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        const std::string& message = log.Records().back().Message;
        EXPECT_NE(message.find(std::string(c.Name) + ".json"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("member '") + c.Member), std::string::npos) << message;
        EXPECT_NE(message.find(Format("line {0},", c.Line)), std::string::npos) << message;
    }
    EXPECT_EQ(Scene::Instance().RootCount(), 0u);  // nothing half-built is left behind
}

TEST_F(AssetsTest, TemplateBuildsComponentsChildPointsCollidersAndEditorData) {
    // The root has no Name, so the instance takes the file's name, Enemy_Test.
    m_Folder.Write("entities/Enemy_Test.json", R"({
  "Root": {
    "Layer": "Enemy",
    "Components": [
      { "Type": "Rigidbody2D", "BodyType": "Dynamic" },
      { "Type": "CircleCollider2D", "Radius": 0.5, "Offset": [0, 0.5] },
      { "Type": "ScaleSpring", "Speed": 6.0, "Period": 90, "RandomPeriod": true }
    ],
    "Children": [
      { "Name": "CrosshairPoint", "Position": [0, 0.5] },
      { "Name": "Body", "Scale": [2, 2], "Components": [
        { "Type": "SpriteRenderer", "Sprite": "Slime", "SortingOrder": 100, "FlipX": true,
          "Material": { "Floats": { "_OutlineSize": 1 }, "Colors": { "_OutlineColor": "#FF0000" } } },
        { "Type": "BoxCollider2D", "Size": [1, 1], "Enabled": false } ],
        "Children": [ { "Name": "ShootPoint", "Position": [1, 0] } ] }
    ]
  },
  "Clips": [ { "Name": "Anim_Test_Idle", "Length": 0.75, "Loop": true } ]
})");
    EntityTemplatePtr t = Assets::LoadTemplate("Enemy_Test");
    ASSERT_NE(t, nullptr);
    GameObject* o = t->Instantiate();
    EXPECT_EQ(o->Name(), "Enemy_Test");
    EXPECT_EQ(o->Layer(), Layers::Enemy);
    Transform* shoot = o->GetTransform().Find("Body/ShootPoint");
    ASSERT_NE(shoot, nullptr);
    EXPECT_EQ(shoot->Position(), (Vector3{2, 0, 0}));  // through the body's scale
    auto* sprite = o->GetComponentInChildren<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteName(), "Slime");
    EXPECT_TRUE(sprite->FlipX());
    EXPECT_EQ(sprite->SharedMaterial()->GetColor("_OutlineColor"), (Color{1, 0, 0, 1}));

    // The root's collider comes before the child's: index 0 is the circle, index 1 the disabled
    // box.
    auto colliders = o->GetComponentsInChildren<ColliderComponent>();
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0]->Collider()->Layer(), Layers::Enemy);
    EXPECT_TRUE(colliders[0]->Enabled());
    EXPECT_FALSE(colliders[1]->Collider()->Enabled());
    EXPECT_EQ(colliders[0]->Body(), colliders[1]->Body());  // the child collider joins the root's body
    EXPECT_EQ(colliders[0]->Body()->Type(), BodyType::Dynamic);

    auto* spring = EditorComponent::Find(*o, "ScaleSpring");
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->Fields["Speed"], 6.0);

    // A clip listed in an entity file can be loaded by the clip's own name, with no file named
    // after it.
    AnimationClipPtr clip = Assets::LoadClip("Anim_Test_Idle");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length, 0.75f);
    EXPECT_TRUE(clip->Loop);

    // Hiding the object takes its body out of the queries.
    Collider2D* found[4];
    // The query sits at the circle's centre, (0, 0.5). Body's box, 1 by 1 under scale 2, covers
    // that point too, so a result of 1 also shows that a disabled collider is skipped.
    EXPECT_EQ(PhysicsWorld::Instance().OverlapCircle({0, 0.5f}, 0.2f, found, Layers::LayerBit(Layers::Enemy)), 1);
    o->SetActive(false);
    EXPECT_EQ(PhysicsWorld::Instance().OverlapCircle({0, 0.5f}, 0.2f, found, Layers::LayerBit(Layers::Enemy)), 0);
}

// The catalog read keeps each entity file's document for its first template load; a file changed
// since then, or loaded again after an unload, is read from disk.
TEST_F(AssetsTest, PreloadedEntityDocumentsGiveWayToAChangedFile) {
    const char* enemy = R"({"Root": {"Layer": "Enemy"}})";
    const char* player = R"({"Root": {"Layer": "Player"}})";
    m_Folder.Write("entities/Thing_A.json", enemy);
    m_Folder.Write("entities/Thing_B.json", enemy);
    Assets::Preload();
    // Does not go through m_Folder.Write, which would call Assets::SetRoot and index again; the
    // catalog has to stay as Preload left it.
    auto overwrite = [&](const char* file, const char* text) {
        std::ofstream(m_Folder.Root() / "entities" / file, std::ios::binary | std::ios::trunc) << text;
    };
    overwrite("Thing_B.json", player);
    // Returns the layer of a fresh instance, or -1 when the template fails to load, and destroys
    // the instance so nothing piles up in the scene.
    auto layerOf = [](const char* name) {
        EntityTemplatePtr t = Assets::LoadTemplate(name);
        if (!t) return -1;
        GameObject* o = t->Instantiate();
        int layer = o->Layer();
        GameObject::Destroy(o);
        return layer;
    };
    EXPECT_EQ(layerOf("Thing_A"), Layers::Enemy);
    EXPECT_EQ(layerOf("Thing_B"), Layers::Player);
    // Thing_A has been loaded once, by layerOf, so this single unload brings its count to zero and
    // the next load goes back to the file.
    Assets::Unload("Thing_A");
    overwrite("Thing_A.json", player);
    EXPECT_EQ(layerOf("Thing_A"), Layers::Player);
}

TEST_F(AssetsTest, AsyncLoadsCompleteOnALaterFrame) {
    m_Folder.Write("clips/Effects.json", R"({"Clips": [{"Name": "Anim_HitEffect", "Length": 0.4}]})");
    Task<AnimationClipPtr> clip = Assets::LoadClipAsync("Anim_HitEffect");
    Task<TextAssetPtr> missing = Assets::LoadTextAsync("Nothing");
    EXPECT_FALSE(clip.IsCompleted());
    // Both tasks finish within this one frame; a missing asset ends its task with a null result
    // instead of leaving it pending.
    FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f);
    ASSERT_TRUE(clip.IsCompleted());
    ASSERT_NE(clip.Result(), nullptr);
    EXPECT_FALSE(clip.Result()->Loop);
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(missing.Result(), nullptr);
}

TEST_F(AssetsTest, SpritesComeFromCatalogsOrAStableColourForTheName) {
    m_Folder.Write("sprites/Icons.json", R"({
  "Sprites": [ { "Name": "Gold", "Shape": "Circle", "Size": [0.5, 0.5], "Color": "#FFD700" } ],
  "Sheets": [ { "Name": "Armor_4000", "Sprites": [ "Torso", { "Name": "Pelvis", "Shape": "Rect" } ] } ]
})");
    SpritePtr gold = Assets::LoadSprite("Gold");
    EXPECT_EQ(gold->Shape, RenderShape::Circle);
    EXPECT_EQ(gold->Tint, (Color{1.0f, 215.0f / 255.0f, 0.0f, 1.0f}));
    // No catalog lists this name, so a sprite is made up with a tint computed from the name; an
    // empty name gives null instead.
    SpritePtr made = Assets::LoadSprite("Hair_Style3");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Tint, Sprite::ColorFromName("Hair_Style3"));
    EXPECT_EQ(Assets::LoadSprite(""), nullptr);
    auto sheet = Assets::LoadSubSprites("Armor_4000");
    ASSERT_EQ(sheet.size(), 2u);
    EXPECT_EQ(sheet[0]->Name, "Torso");
    EXPECT_EQ(sheet[1]->Name, "Pelvis");
}

TEST_F(AssetsTest, CurvesEvaluateHermiteBetweenKeysAndClampOutside) {
    m_Folder.Write("assets/GameMonoData.json", R"({
  "m_DropCurve": { "Keys": [ { "Time": 0, "Value": 1, "OutTangent": 0 }, { "Time": 1, "Value": 3, "InTangent": 0 } ] },
  "m_Linear": [ { "Time": 0, "Value": 0, "OutTangent": 2 }, { "Time": 1, "Value": 2, "InTangent": 2 } ],
  "m_Step": [ { "Time": 0, "Value": 5, "OutTangent": "Infinity" }, { "Time": 1, "Value": 9 } ],
  "m_Bad": { "Keys": [ { "Value": 1 } ] }
})");
    JsonAssetPtr data = Assets::LoadJson("GameMonoData");
    ASSERT_NE(data, nullptr);
    AnimationCurve drop = data->Curve("m_DropCurve");
    EXPECT_FLOAT_EQ(drop.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(drop.Evaluate(0.5f), 2.0f);   // flat tangents: smooth step, midpoint exact
    // At t = 0.25, 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625; twice that plus 1 is 1.3125.
    EXPECT_FLOAT_EQ(drop.Evaluate(0.25f), 1.3125f);  // 1 + 2 * (3t^2 - 2t^3)
    EXPECT_FLOAT_EQ(drop.Evaluate(2.0f), 3.0f);
    AnimationCurve linear = data->Curve("m_Linear");
    // Both tangents equal the slope between the keys, 2, so the cubic is a straight line: 0.3 * 2
    // = 0.6.
    EXPECT_NEAR(linear.Evaluate(0.3f), 0.6f, 1e-6f);
    AnimationCurve step = data->Curve("m_Step");
    // An infinite tangent holds the earlier key's value, 5, until the next key's time is reached.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 5.0f);
    // The file loaded although m_Bad is faulty: a curve is checked when Curve is called, where a
    // key without Time logs an error and yields an empty curve.
    LogCapture log;
    EXPECT_EQ(data->Curve("m_Bad").Length(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Time"));
}

}  // namespace
}  // namespace Platform
