/*
 * Checks the limits of a map, the ground picture composed for it and the keeper that enforces the
 * limits while a battle runs. MapBounds holds two rectangles: the inner one limits where creatures
 * walk, the outer one what the camera may show. The same bounds feed all three parts, first as
 * plain arithmetic, then as pixels, then on live entities. The map templates are read from the
 * source tree, so a change to their content can fail a test here.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "BattleFixture.h"
#include "platform/engine/scene/Camera.h"
#include "src/battle/MapGround.h"
#include "src/battle/SpawnZone.h"

namespace BattleTest {
namespace {

using GameLogic::MapBounds;
using GameLogic::MapGround;
using GameLogic::MapKeeper;
using Platform::Vector2;
namespace fs = std::filesystem;

// The walk is 40 x 24 units and the ground 48 x 30, which leaves a margin of 4 units at the sides
// and 3 above and below. The expected numbers in the tests below come from these sizes.
MapBounds Bounds() {
    MapBounds b;
    b.WalkMin = {-20, -12};
    b.WalkMax = {20, 12};
    b.GroundMin = {-24, -15};
    b.GroundMax = {24, 15};
    return b;
}

// A template that cannot be opened makes the parse throw, which fails the test with an exception
// instead of giving empty data.
nlohmann::json Template(const std::string& name) {
    std::ifstream in(fs::path(EMBERHOLD_SOURCE_DIR) / "content/entities" / (name + ".json"));
    return nlohmann::json::parse(in);
}

// Returns the first component of the type, or null when there is none. The pointer leads into
// root, so root must outlive it; do not pass a temporary.
const nlohmann::json* Component(const nlohmann::json& root, const std::string& type) {
    for (const auto& c : root["Root"]["Components"]) {
        if (c.value("Type", "") == type) return &c;
    }
    return nullptr;
}

TEST(MapBoundsTest, ReadsBothRectanglesAndRefusesAGroundThatDoesNotHoldTheWalk) {
    struct Case {
        const char* Json;
        bool Valid;
    };
    // The refused cases in turn: no ground at all, a ground starting at -10 while the walk starts
    // at -20, a walk whose minimum X of 20 exceeds its maximum of -20, and a corner with one
    // number.
    const Case cases[] = {
        {R"({"Walk": [[-20, -12], [20, 12]], "Ground": [[-24, -15], [24, 15]]})", true},
        {R"({"Walk": [[-20, -12], [20, 12]]})", false},
        {R"({"Walk": [[-20, -12], [20, 12]], "Ground": [[-10, -15], [24, 15]]})", false},  // walk sticks out
        {R"({"Walk": [[20, -12], [-20, 12]], "Ground": [[-24, -15], [24, 15]]})", false},  // empty rectangle
        {R"({"Walk": [[-20, -12], [20]], "Ground": [[-24, -15], [24, 15]]})", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MapBounds::FromFields(nlohmann::json::parse(c.Json), "T").has_value(), c.Valid) << c.Json;
}

TEST(MapBoundsTest, TheViewStaysOnTheGroundAndIsCentredWhereTheGroundIsSmaller) {
    const MapBounds b = Bounds();
    const Vector2 half{14.2f, 8.0f};
    EXPECT_EQ(b.ClampView({0, 0}, half), (Vector2{0, 0}));
    // The view's centre may go no further than the ground's edge less half the view: 24 - 14.2 =
    // 9.8 across and 15 - 8 = 7 up.
    Vector2 edge = b.ClampView({20, 12}, half);  // the role at the walk's corner
    EXPECT_FLOAT_EQ(edge.X, 24.0f - 14.2f);
    EXPECT_FLOAT_EQ(edge.Y, 15.0f - 8.0f);
    // The axes are handled apart. Across, 60 units of view do not fit 48 of ground, so X goes to
    // the ground's middle, 0; Y is still clamped, to -15 + 8 = -7.
    Vector2 wide = b.ClampView({20, -12}, {30.0f, 8.0f});  // a view wider than the ground
    EXPECT_FLOAT_EQ(wide.X, 0.0f);
    EXPECT_FLOAT_EQ(wide.Y, -15.0f + 8.0f);
    EXPECT_EQ(b.ClampWalk({25, -30}), (Vector2{20, -12}));
}

// Every map the game shows has an edge; its enemies spawn inside the edge and the ground reaches
// beyond any view of its camera at 16:9 and 4:3 (the battle camera's half height 8, the tower's 15).
TEST(MapBoundsTest, EveryMapTemplateSpawnsInsideItsEdgeAndIsLargerThanItsView) {
    struct Map {
        const char* Name;
        float HalfHeight;
    };
    for (const Map& m : {Map{"Map_Battle_1", 8.0f}, Map{"Map_Battle_2", 8.0f}, Map{"Map_Tower", 15.0f}, Map{"Map_Menu", 8.0f}}) {
        const nlohmann::json root = Template(m.Name);
        const nlohmann::json* fields = Component(root, "MapBounds");
        ASSERT_NE(fields, nullptr) << m.Name;
        auto bounds = MapBounds::FromFields(*fields, m.Name);
        ASSERT_TRUE(bounds) << m.Name;
        // For a half height of 8 the half width is 14.22. At 4:3 the half height becomes 10.67, so
        // the ground must be at least 28.4 x 21.3 units. The tower's 15 gives 53.3 x 40.
        for (float aspect : {16.0f / 9.0f, 4.0f / 3.0f}) {
            // The width the player sees stays that of 16:9; the height grows on a squarer screen.
            const float halfWidth = m.HalfHeight * 16.0f / 9.0f, halfHeight = halfWidth / aspect;
            EXPECT_GE(bounds->GroundMax.X - bounds->GroundMin.X, 2.0f * halfWidth) << m.Name;
            EXPECT_GE(bounds->GroundMax.Y - bounds->GroundMin.Y, 2.0f * halfHeight) << m.Name;
        }
        // The zone is optional; a template without one is checked for its size alone.
        if (const nlohmann::json* zone = Component(root, "SpawnZone")) {
            const GameLogic::SpawnZone spawns = GameLogic::SpawnZone::FromFields(*zone);
            for (const auto& rect : spawns.ZonePoints()) {
                for (Vector2 corner : {rect.LeftDownPoints, rect.RightUpPoints}) {
                    // ClampWalk returns a point unchanged exactly when it lies within the walk.
                    // Two opposite corners inside mean that the whole rectangle is inside.
                    EXPECT_EQ(bounds->ClampWalk(corner), corner) << m.Name;
                }
            }
        }
    }
}

TEST(MapGroundTest, TheGroundCoversThePictureKeepsPropsInsideAndIsTheSameForTheSameSeed) {
    Platform::PackageArt::GroundArt art;
    art.PixelsPerUnit = 30.0f;
    // The pieces have different widths, 64 for the floor, 20 for scattered props and 30 for the
    // border, so that the loop below can tell them apart by SourceW.
    art.Floor = {{0, 0, 0, 64, 32, 32, 16}, {0, 64, 0, 64, 32, 32, 16}};
    art.FloorWeights = {5, 1};
    art.Scatter = {{0, 0, 32, 20, 20, 10, 18}};
    art.Border = {{0, 20, 32, 30, 60, 15, 55}};
    art.Density = 0.05f;
    const MapBounds b = Bounds();
    int width = 0, height = 0;
    Platform::ArtComposition a = MapGround::Compose(art, b, 7, width, height);
    // The picture covers the ground and not just the walk: 48 x 30 units at 30 pixels each are
    // 1440 x 900.
    EXPECT_EQ(width, 48 * 30);
    EXPECT_EQ(height, 30 * 30);
    int scattered = 0, floor = 0;
    for (const auto& blit : a.Blits) {
        // A blit's position is its top left corner. Adding the prop's foot point, 10 across and 18
        // down, gives the spot it stands on, and that spot is what has to be on the walk.
        const int footX = blit.X + (blit.SourceW == 20 ? 10 : 0), footY = blit.Y + (blit.SourceW == 20 ? 18 : 0);
        if (blit.SourceW == 64) ++floor;
        if (blit.SourceW != 20) continue;
        ++scattered;
        // Scattered props stand on the walkable ground (the walk is 4 and 3 units in from the ground).
        EXPECT_GE(footX, 4 * 30);
        EXPECT_LE(footX, 44 * 30);
        EXPECT_GE(footY, 3 * 30);
        EXPECT_LE(footY, 27 * 30);
    }
    // The density counts props per square unit of the walk: 40 x 24 x 0.05 = 48. The floor needs
    // at least 23 x 57 = 1311 tiles.
    EXPECT_EQ(scattered, static_cast<int>(40 * 24 * 0.05f));
    // Staggered rows of 64 x 32 diamonds, one row every 16 pixels, cover the whole picture.
    EXPECT_GE(floor, (width / 64 + 1) * (height / 16 + 1));
    int w2 = 0, h2 = 0;
    Platform::ArtComposition same = MapGround::Compose(art, b, 7, w2, h2);
    Platform::ArtComposition different = MapGround::Compose(art, b, 8, w2, h2);
    // Equal sizes are required first because the loop indexes both lists by the same number. The
    // list of the other seed may be shorter and is checked for its length on each step.
    ASSERT_EQ(same.Blits.size(), a.Blits.size());
    bool equal = true, differs = false;
    for (size_t i = 0; i < a.Blits.size(); ++i) {
        equal = equal && same.Blits[i].X == a.Blits[i].X && same.Blits[i].Y == a.Blits[i].Y && same.Blits[i].SourceX == a.Blits[i].SourceX;
        if (i < different.Blits.size()) differs = differs || different.Blits[i].SourceX != a.Blits[i].SourceX || different.Blits[i].X != a.Blits[i].X;
    }
    EXPECT_TRUE(equal);
    EXPECT_TRUE(differs);
}

class MapKeeperTest : public BattleFixture {};

TEST_F(MapKeeperTest, CreaturesStopAtTheEdgeAndTheCameraNeverShowsBeyondTheGround) {
    // Sets a 16:9 screen, as the width of the camera's view follows from the screen's shape and is
    // worked out again below.
    Platform::Screen::SetSize(1280, 720);
    TestEnemy* far = SpawnEnemy(30.0f, -14.0f);
    TestEnemy* near = SpawnEnemy(3.0f, 2.0f);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(near, nullptr);
    // The role is within the walk but close to its corner. A camera of half width 14.22 centred on
    // it would reach X = 33.2, far beyond the ground's 24.
    auto* player = SpawnPlayer(19.0f, 11.5f);
    ASSERT_NE(player, nullptr);
    // The same creature shown in the summons' group is kept too; in another group it is not.
    auto showIn = [this](const char* group, float x, float y) {
        // The raw pointer is handed to m_Plain on the next line, which owns it from then on; the
        // local name is kept for the show.
        auto* record = new GameLogic::EntityData({x, y, 0.0f}, Platform::Quaternion::Identity());
        m_Plain.emplace_back(record);
        return GameLogic::EntityExtension::ShowEntitySync(Manager(), Ids::EnemyEntity, group,
                                                          Platform::EntityLogicType::Of<TestEnemy>("Test.TestEnemy"), record);
    };
    // Both stand at the same place outside the walk and differ in their group alone, so the group
    // must decide which one is moved.
    GameLogic::Entity* summon = showIn("Summon", -30.0f, 20.0f);
    GameLogic::Entity* effect = showIn("VFX", -30.0f, 20.0f);
    ASSERT_NE(summon, nullptr);
    ASSERT_NE(effect, nullptr);
    Platform::GameObject* cameraObject = Platform::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    camera->OrthographicSize = 8.0f;
    camera->Depth = 100;
    // With false the camera keeps its local position, so it sits on the role and follows it.
    cameraObject->GetTransform().SetParent(&player->CachedTransform(), false);

    MapKeeper keeper;
    keeper.Start(Bounds());
    ASSERT_EQ(MapKeeper::Current() != nullptr, true);
    Run(1);
    // One frame is enough to bring the creature from (30, -14) to the nearest point of the walk,
    // (20, -12).
    Platform::Vector3 kept = far->CachedTransform().Position();
    EXPECT_FLOAT_EQ(kept.X, 20.0f);
    EXPECT_FLOAT_EQ(kept.Y, -12.0f);
    EXPECT_FLOAT_EQ(near->CachedTransform().Position().X, 3.0f);
    EXPECT_FLOAT_EQ(summon->CachedTransform().Position().X, -20.0f);
    EXPECT_FLOAT_EQ(summon->CachedTransform().Position().Y, 12.0f);
    EXPECT_FLOAT_EQ(effect->CachedTransform().Position().X, -30.0f);
    // The camera rides on the role but its view stays inside the ground.
    ASSERT_EQ(Platform::Camera::Main(), camera);
    const Platform::CameraView view = camera->View();
    // The half width is 8 x 1280 / 720 = 14.22, so the centre can lie at most at X = 9.78 and Y =
    // 7. The small margin is for float rounding.
    const float halfWidth = view.OrthographicSize * 1280.0f / 720.0f;
    EXPECT_LE(view.Center.X + halfWidth, 24.0f + 1e-4f);
    EXPECT_LE(view.Center.Y + view.OrthographicSize, 15.0f + 1e-4f);
    // Back in the middle the camera is centred on the role again.
    player->CachedTransform().SetPosition({1.0f, -1.0f, 0.0f});
    // At (1, -1) the view ends at 15.22 across and -9 down, well within the ground, so nothing may
    // shift it from the role.
    Run(1);
    EXPECT_FLOAT_EQ(camera->View().Center.X, 1.0f);
    EXPECT_FLOAT_EQ(camera->View().Center.Y, -1.0f);
    keeper.Stop();
    EXPECT_EQ(MapKeeper::Current(), nullptr);
    // After Stop a creature beyond the edge must stay where it is put; a keeper still at work
    // would bring it back to X = 20.
    far->CachedTransform().SetPosition({40.0f, 0.0f, 0.0f});
    Run(1);
    EXPECT_FLOAT_EQ(far->CachedTransform().Position().X, 40.0f);
}

}  // namespace
}  // namespace BattleTest
