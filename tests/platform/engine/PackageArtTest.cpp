// The packaged art set: the animation description reader, the catalogue's clips, sprites, icons
// and sounds from a small fixture package, the fallbacks to the drawn art, and the real installed
// package (skipped where it is not installed).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/assets/PackageArt.h"
#include "platform/engine/audio/Audio.h"
#include "platform/engine/render/ArtSheets.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "tests/platform/engine/EngineTestAssets.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// ---- the description reader ----

constexpr const char* Skeleton = R"(
image=images/skeleton.png

[stance]
frames=2
duration=533ms
type=back_forth
frame=0,0,0,0,10,20,5,18
frame=1,0,10,0,10,20,5,18
frame=0,4,20,0,12,20,6,19
frame=1,4,32,0,12,20,6,19

[swing]
frames=3
duration=1s
type=play_once
frame=0,0,0,20,10,10,5,9
frame=1,0,10,20,10,10,5,9
frame=2,0,20,20,10,10,5,9
)";

TEST(AnimationDescriptionTest, ReadsSectionsFramesDirectionsAndTimes) {
    AnimationDescription d = AnimationDescription::Parse(Skeleton);
    EXPECT_TRUE(d.Errors.empty());
    EXPECT_EQ(d.Image, "images/skeleton.png");
    ASSERT_EQ(d.Sections.size(), 2u);
    const AnimationSection* stance = d.Find("stance");
    ASSERT_NE(stance, nullptr);
    EXPECT_EQ(stance->FrameCount, 2);
    EXPECT_FLOAT_EQ(stance->Duration, 0.533f);
    EXPECT_EQ(stance->Playback, AnimationPlayback::BackForth);
    auto right = stance->Frame(1, 4);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->X, 32);
    EXPECT_EQ(right->OffsetY, 19);
    // A direction the section lacks takes the lowest one it has.
    EXPECT_EQ(stance->Frame(0, 6)->X, 0);
    EXPECT_FALSE(stance->Frame(2, 0));
    EXPECT_FLOAT_EQ(d.Find("swing")->Duration, 1.0f);
    EXPECT_EQ(d.Find("swing")->Playback, AnimationPlayback::PlayOnce);
}

TEST(AnimationDescriptionTest, GridSectionsPlaceTheirFramesByRenderSize) {
    AnimationDescription d = AnimationDescription::Parse(
        "image=a.png\nrender_size=1,1\n[power]\nposition=2\nframes=3\nrender_size=16,32\nrender_offset=8,30\n");
    ASSERT_TRUE(d.Errors.empty()) << d.Errors.front().Message;
    auto f = d.Find("power")->Frame(1, 3);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->X, 48);  // (position 2 + frame 1) * 16
    EXPECT_EQ(f->Y, 96);  // direction 3 * 32
    EXPECT_EQ(f->OffsetX, 8);
}

TEST(AnimationDescriptionTest, BadLinesAreReportedWithTheirLineAndLeftOut) {
    struct Case {
        const char* Line;
        const char* Message;
    } cases[] = {
        {"frames=0", "frames"},
        {"frames=many", "frames"},
        {"duration=fast", "duration"},
        {"type=sideways", "type"},
        {"frame=0,0,1,2,3", "frame is not"},
        {"frame=0,0,1,2,3,4,0,0,7", "frame is not"},
        {"frame=0,0,1,2,3,4,0,0,7,8,9,10", "frame is not"},
        {"frame=0,0,1,2,0,5,0,0", "out of range"},
        {"frame=-1,0,1,2,3,4,0,0", "out of range"},
        {"frame=0,99,1,2,3,4,0,0", "out of range"},
        {"frame=0,0,1,2,99999999,4,0,0", "out of range"},
        {"frame=0,0,2147483648,2,3,4,0,0", "frame is not"},  // past an int
        {"frame=0,0,-2147483649,2,3,4,0,0", "frame is not"},
        {"frame=0,0,-2147483648,2,3,4,0,0", "out of range"},  // an int, but no pixel
        {"frame=0,0,+1,2,3,4,0,0", "frame is not"},
        {"frame=0,0,-,2,3,4,0,0", "frame is not"},
        {"frame=0,0,1,2,3,4,0,", "frame is not"},
        {"frame=0,0,1 2,3,4,0,0", "frame is not"},
        {"frame=0,0,1,2,3,4,0,0x", "frame is not"},
        {"render_size=4", "render_size"},
        {"render_size=4,4,4", "render_size"},
        {"just words", "key=value"},
        {"[open", "not closed"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("image=a.png\n[s]\nframes=1\nframe=0,0,0,0,1,1,0,0\n") + c.Line + "\n";
        AnimationDescription d = AnimationDescription::Parse(text);
        ASSERT_EQ(d.Errors.size(), 1u) << c.Line;
        EXPECT_EQ(d.Errors[0].Line, 5) << c.Line;
        EXPECT_NE(d.Errors[0].Message.find(c.Message), std::string::npos) << c.Line << ": " << d.Errors[0].Message;
        // What came before the bad line still serves.
        EXPECT_TRUE(d.Sections.at(0).Frame(0, 0)) << c.Line;
    }
    EXPECT_FALSE(AnimationDescription::Parse("[s]\nframes=1\n").Errors.empty());  // no image
    // Blanks round the numbers are no fault.
    AnimationDescription spaced = AnimationDescription::Parse("image=a.png\n[s]\nframes=1\nframe= 0 ,\t0, 7,2 ,3,4,-1,0\r\n");
    EXPECT_TRUE(spaced.Errors.empty());
    ASSERT_TRUE(spaced.Sections.at(0).Frame(0, 0));
    EXPECT_EQ(spaced.Sections[0].Frame(0, 0)->X, 7);
    EXPECT_EQ(spaced.Sections[0].Frame(0, 0)->OffsetX, -1);
}

TEST(AnimationDescriptionTest, FramesOutsideTheImageAreFoundWithTheirLines) {
    AnimationDescription d = AnimationDescription::Parse(Skeleton);
    std::vector<AnimationDescriptionError> errors;
    EXPECT_TRUE(d.CheckBounds(*d.Find("stance"), 44, 20, errors));
    EXPECT_FALSE(d.CheckBounds(*d.Find("stance"), 40, 20, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Line, 11);  // frame=1,4,32,... reaches x 44
}

TEST(AnimationDescriptionTest, DurationsInMillisecondsOrSeconds) {
    EXPECT_FLOAT_EQ(*ParseAnimationDuration("400ms"), 0.4f);
    EXPECT_FLOAT_EQ(*ParseAnimationDuration("2s"), 2.0f);
    EXPECT_FLOAT_EQ(*ParseAnimationDuration("250"), 0.25f);
    EXPECT_FALSE(ParseAnimationDuration("-5ms"));
    EXPECT_FALSE(ParseAnimationDuration("ms"));
}

TEST(AnimationClipFramesTest, FramesSpreadOverTheClipAsTheirPlaybackSays) {
    AnimationClip clip;
    clip.Length = 1.0f;
    for (int i = 0; i < 4; ++i) {
        auto s = std::make_shared<Sprite>();
        s->Name = std::to_string(i);
        clip.Frames.push_back(s);
    }
    auto at = [&](float t) { return (*clip.FrameAt(t))->Name; };
    clip.Loop = true;
    clip.FramePlayback = AnimationPlayback::Looped;
    EXPECT_EQ(at(0.0f), "0");
    EXPECT_EQ(at(0.6f), "2");
    EXPECT_EQ(at(1.3f), "1");  // the second run
    clip.FramePlayback = AnimationPlayback::BackForth;  // 0 1 2 3 2 1
    EXPECT_EQ(at(0.55f), "3");
    EXPECT_EQ(at(0.70f), "2");
    EXPECT_EQ(at(0.90f), "1");
    clip.Loop = false;
    clip.FramePlayback = AnimationPlayback::PlayOnce;
    EXPECT_EQ(at(5.0f), "3");  // a finished one-shot keeps its last frame
}

// ---- a fixture package ----

// A sheet of four 10x20 columns (red, green, blue, white) over a 10-pixel row of grey.
void WriteSheet(const fs::path& file) {
    Image image;
    image.Width = 44;
    image.Height = 30;
    image.Pixels.resize(44 * 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 44; ++x) {
            Pixel p{128, 128, 128, 255};
            if (y < 20) p = x < 10 ? Pixel{255, 0, 0, 255} : x < 20 ? Pixel{0, 255, 0, 255} : x < 32 ? Pixel{0, 0, 255, 255} : Pixel{255, 255, 255, 255};
            image.Pixels[static_cast<size_t>(y * 44 + x)] = p;
        }
    }
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(Screenshot::SavePng(image, file));
}

class PackageArtFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_Package = m_Assets.Root() / "package";
        WriteSheet(m_Package / "images/skeleton.png");
        WritePackage("animations/skeleton.txt", Skeleton);
        WritePackage("sounds/hit.ogg", "not really a recording");
        nlohmann::json catalogue = {
            {"PixelsPerUnit", 10},
            {"ClipSections", {{"Idle", "stance"}, {"Attack", "swing"}, {"Hit", "swing"}, {"Walk", "hit"}, {"Die", "death"}}},
            {"Creatures", {{"Skeleton", {{"Animation", "animations/skeleton.txt"}, {"Right", 4}, {"Left", 0}}},
                           {"Ghost", {{"Animation", "animations/ghost.txt"}}}}},
            {"Effects", {{"Sprite_Spark", {{"Animation", "animations/skeleton.txt"}, {"Section", "swing"}, {"Size", 2.0}}}}},
            {"Icons", {{"Sheet", "images/skeleton.png"}, {"Cell", 10}, {"Names", {{"Icon_Green", 1}, {"Icon_Far", 40}}}}},
            {"Sounds", {{"Sound_Hit", "sounds/hit.ogg"}, {"Sound_Gone", "sounds/gone.ogg"}}}};
        m_Assets.Write("art/Art.json", catalogue.dump(1));
        m_Assets.Write("clips/Enemy.json", R"({"Clips": [
            {"Name": "Anim_Skeleton_Idle", "Length": 0.8, "Loop": true, "Tint": "#FF0000"},
            {"Name": "Anim_Skeleton_Attack", "Length": 0.6, "Events": [{"Time": 0.5, "Name": "Strike"}]},
            {"Name": "Anim_Skeleton_Die", "Length": 0.5, "Tint": "#FF4040"},
            {"Name": "Anim_Skeleton_Walk", "Length": 0.5},
            {"Name": "Anim_Ghost_Idle", "Length": 1.0, "Loop": true}]})");
        PackageArt::SetRoot(m_Package);
    }
    void TearDown() override {
        PackageArt::SetRoot(std::nullopt);
        Scene::Instance().Clear();
    }
    void WritePackage(const std::string& relative, const std::string& text) {
        fs::create_directories((m_Package / relative).parent_path());
        std::ofstream(m_Package / relative, std::ios::binary) << text;
    }

    Testing::TestAssetFolder m_Assets{"package-art"};
    fs::path m_Package;
};

TEST_F(PackageArtFixture, CreatureClipsGetTheirFramesAndKeepTheirOwnTimingAndEvents) {
    AnimationClipPtr idle = Assets::LoadClip("Anim_Skeleton_Idle");
    ASSERT_TRUE(idle);
    ASSERT_EQ(idle->Frames.size(), 2u);
    EXPECT_FLOAT_EQ(idle->Length, 0.8f);
    EXPECT_TRUE(idle->Loop);
    EXPECT_EQ(idle->FramePlayback, AnimationPlayback::BackForth);
    EXPECT_FALSE(idle->HasTint);  // a tint for a plain shape would stain the drawing
    const Sprite& first = *idle->Frames[0];
    EXPECT_TRUE(first.IsSheetArt());
    EXPECT_FLOAT_EQ(first.Cell.X, 20.0f);  // direction 4 faces right
    EXPECT_FLOAT_EQ(first.Mirrored.X, 0.0f);
    EXPECT_FLOAT_EQ(first.Size.X, 1.2f);   // 12 pixels at 10 a unit
    // The anchor (6, 19) stands on the object: the centre sits half a width left of it and up.
    EXPECT_FLOAT_EQ(first.Cell.Pivot.X, 0.0f);
    EXPECT_FLOAT_EQ(first.Cell.Pivot.Y, 0.9f);

    AnimationClipPtr attack = Assets::LoadClip("Anim_Skeleton_Attack");
    ASSERT_EQ(attack->Frames.size(), 3u);
    ASSERT_EQ(attack->Events.size(), 1u);
    EXPECT_FLOAT_EQ(attack->Events[0].NormalizedTime, 0.5f);
    // A kind the game's catalogs lack takes the package's own length.
    AnimationClipPtr hit = Assets::LoadClip("Anim_Skeleton_Hit");
    ASSERT_TRUE(hit);
    EXPECT_FLOAT_EQ(hit->Length, 1.0f);
}

TEST_F(PackageArtFixture, AClipLoadedAgainAfterItsUnloadIsItsOwnAndFollowsTheCurrentPackage) {
    AnimationClipPtr first = Assets::LoadClip("Anim_Skeleton_Attack");
    ASSERT_TRUE(first);
    Assets::Unload("Anim_Skeleton_Attack");
    AnimationClipPtr again = Assets::LoadClip("Anim_Skeleton_Attack");
    ASSERT_TRUE(again);
    EXPECT_NE(again.get(), first.get());  // forgotten at its last unload: a clip of its own
    ASSERT_EQ(again->Frames.size(), 3u);
    EXPECT_FLOAT_EQ(again->Frames[1]->Cell.X, 10.0f);
    EXPECT_FLOAT_EQ(again->Length, 0.6f);
    ASSERT_EQ(again->Events.size(), 1u);
    Assets::Unload("Anim_Skeleton_Attack");

    // Another package cuts the swing elsewhere: the clip shows its frames, not the old ones.
    fs::path other = m_Assets.Root() / "other";
    WriteSheet(other / "images/skeleton.png");
    fs::create_directories(other / "animations");
    std::ofstream(other / "animations/skeleton.txt", std::ios::binary)
        << "image=images/skeleton.png\n[swing]\nframes=2\nframe=0,0,30,20,10,10,5,9\nframe=1,0,0,0,10,10,5,9\n";
    PackageArt::SetRoot(other);
    AnimationClipPtr moved = Assets::LoadClip("Anim_Skeleton_Attack");
    ASSERT_TRUE(moved);
    ASSERT_EQ(moved->Frames.size(), 2u);
    EXPECT_FLOAT_EQ(moved->Frames[0]->Cell.X, 30.0f);
    Assets::Unload("Anim_Skeleton_Attack");

    // Without a package the clip is the game's own again, as its catalog gives it.
    PackageArt::SetRoot(m_Assets.Root() / "no-such-package");
    AnimationClipPtr drawn = Assets::LoadClip("Anim_Skeleton_Idle");
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->Frames.empty());
    EXPECT_TRUE(drawn->HasTint);
    AnimationClipPtr plain = Assets::LoadClip("Anim_Skeleton_Attack");
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->Frames.empty());
}

TEST_F(PackageArtFixture, ThePlayerShowsTheFramesAndTheStrikeStillFiresOnTime) {
    GameObject* o = GameObject::Create("Skeleton");
    auto* renderer = o->AddComponent<SpriteRenderer>();
    auto drawn = std::make_shared<Sprite>();
    drawn->Shape = RenderShape::Capsule;
    renderer->SetSprite(drawn);
    auto* player = o->AddComponent<AnimationPlayer>();
    std::vector<float> strikes;
    float clock = 0.0f;
    player->OnEvent = [&](int, const std::string& name) {
        if (name == "Strike") strikes.push_back(clock);
    };
    player->Play(Assets::LoadClip("Anim_Skeleton_Attack"));
    std::vector<float> shown;
    // Mid-frame sample times (0.05, 0.15, ... 0.55 of a 0.6 s clip of three frames).
    for (int i = 0; i < 6; ++i) {
        float step = i == 0 ? 0.05f : 0.1f;
        clock += step;
        player->Tick(step);
        shown.push_back(renderer->GetSprite()->Cell.X);
    }
    EXPECT_EQ(shown, (std::vector<float>{0, 0, 10, 10, 20, 20}));
    ASSERT_EQ(strikes.size(), 1u);  // at half the clip, 0.3 s: the first tick past it
    EXPECT_NEAR(strikes[0], 0.35f, 1e-4f);

    // Facing left (turned about the vertical axis) draws the left-facing cell, not a mirror image.
    player->Play(Assets::LoadClip("Anim_Skeleton_Idle"));
    o->GetTransform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
    RenderList list;
    renderer->AppendRecords(list);
    ASSERT_EQ(list.Records().size(), 1u);
    const RenderRecord& r = list.Records()[0];
    EXPECT_EQ(r.Shape, RenderShape::Image);
    EXPECT_FLOAT_EQ(r.SourceX, 0.0f);
    EXPECT_GT(r.Transform.AxisX.X, 0.0f);
}

TEST_F(PackageArtFixture, ASheetThatDoesNotDecodeFallsBackToTheDrawnShape) {
    // Tear the sheet after its header: registration reads only the header, the draw finds out.
    std::string bytes;
    {
        std::ifstream in(m_Package / "images/skeleton.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    WritePackage("images/skeleton.png", bytes.substr(0, 40));
    GameObject* o = GameObject::Create("Skeleton");
    auto* renderer = o->AddComponent<SpriteRenderer>();
    auto drawn = std::make_shared<Sprite>();
    drawn->Shape = RenderShape::Capsule;
    renderer->SetSprite(drawn);
    o->AddComponent<AnimationPlayer>()->Play(Assets::LoadClip("Anim_Skeleton_Idle"));

    LogCapture log;
    RenderList list;
    renderer->AppendRecords(list);
    Image first = Screenshot::Render(list);  // the backend tries, and marks the sheet
    EXPECT_TRUE(log.Contains(LogLevel::Error, "skeleton.png"));
    list.Clear();
    renderer->AppendRecords(list);
    ASSERT_EQ(list.Records().size(), 1u);
    EXPECT_EQ(list.Records()[0].Shape, RenderShape::Capsule);
}

TEST_F(PackageArtFixture, SheetCellsAreDrawnFromTheirRectangle) {
    RenderList list;
    list.Width = 40;
    list.Height = 40;
    list.View.OrthographicSize = 2.0f;  // 10 pixels a unit
    list.View.Background = {0, 0, 0, 1};
    RenderRecord r;
    r.Shape = RenderShape::Image;
    r.Size = {2.0f, 2.0f};
    r.Sheet = *ArtSheets::Register(m_Package / "images/skeleton.png");
    r.SourceX = 10;  // the green column
    r.SourceW = 10;
    r.SourceH = 20;
    list.Add(r);
    Image image = Screenshot::Render(list);
    Pixel centre = image.At(20, 20);
    EXPECT_GT(centre.G, 200);
    EXPECT_LT(centre.R, 40);
}

TEST_F(PackageArtFixture, AComposedSheetIsItsCellsTintedOnItsBackgroundAndItsNewestComposition) {
    const int sheet = *ArtSheets::Register(m_Package / "images/skeleton.png");
    // At its own size and scaled to twice it, as the ground is drawn on a larger screen.
    for (int px : {20, 40}) {
        SCOPED_TRACE(px);
        ArtComposition composition;
        composition.Background = {0, 0, 1, 1};
        composition.Blits.push_back({sheet, 10, 0, 10, 20, 10, 0, {1, 1, 1, 1}});    // the green column, right half
        composition.Blits.push_back({sheet, 10, 0, 10, 20, 0, 10, {0.5f, 0.5f, 0.5f, 1}});  // again, darker, lower left
        const std::string name = "Ground:test" + std::to_string(px);
        auto id = ArtSheets::Compose(name, 20, 20, composition);
        ASSERT_TRUE(id);
        RenderList list;
        list.Width = px;
        list.Height = px;
        list.View.OrthographicSize = 1.0f;  // the 2 x 2 picture fills the list
        RenderRecord r;
        r.Shape = RenderShape::Image;
        r.Size = {2.0f, 2.0f};
        r.Sheet = *id;
        r.SourceW = 20;
        r.SourceH = 20;
        list.Add(r);
        const int k = px / 20;
        Image image = Screenshot::Render(list);
        EXPECT_GT(image.At(15 * k, 5 * k).G, 200);   // the cell as it is
        EXPECT_GT(image.At(5 * k, 5 * k).B, 200);    // the background where no cell lies
        EXPECT_GT(image.At(5 * k, 15 * k).G, 100);   // the tinted cell
        EXPECT_LT(image.At(5 * k, 15 * k).G, 160);
        EXPECT_GT(image.At(px - 1, px - 1).G, 100);  // the picture reaches the last pixel
        // Composed again under the same name: the same id, drawn anew.
        composition.Blits.clear();
        EXPECT_EQ(ArtSheets::Compose(name, 20, 20, composition), id);
        EXPECT_GT(Screenshot::Render(list).At(15 * k, 5 * k).B, 200);
    }
    EXPECT_FALSE(ArtSheets::Compose("Ground:huge", 0, 20, ArtComposition{}));

    ArtComposition composition;  // blue, no cells
    composition.Background = {0, 0, 1, 1};
    RenderRecord r;
    r.Shape = RenderShape::Image;
    r.Size = {2.0f, 2.0f};
    r.SourceW = 20;
    r.SourceH = 20;

    // A ground per level: long play keeps only the latest few, each under its own id and picture,
    // and an id taken over is drawn anew.
    const int sheetsBefore = ArtSheets::Count();
    std::vector<int> ids;
    for (int level = 1; level <= 40; ++level) {
        ArtComposition ground;
        ground.Blits.resize(static_cast<size_t>(level));
        auto made = ArtSheets::Compose("Ground:level" + std::to_string(level), 20, 20, ground);
        ASSERT_TRUE(made);
        ids.push_back(*made);
    }
    EXPECT_LE(ArtSheets::Count(), sheetsBefore + static_cast<int>(ArtSheets::MaxCompositions));
    for (size_t i = ids.size() - ArtSheets::MaxCompositions; i < ids.size(); ++i) {
        const ArtSheet* kept = ArtSheets::Get(ids[i]);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->Path.string(), "Ground:level" + std::to_string(i + 1));
        EXPECT_EQ(kept->Composition->Blits.size(), i + 1);
    }
    const int version = ArtSheets::CompositionVersion(ids.back());
    EXPECT_EQ(ArtSheets::Compose("Ground:level40", 20, 20, composition), ids.back());
    EXPECT_EQ(ArtSheets::CompositionVersion(ids.back()), version + 1);
    RenderList again;
    again.Width = 20;
    again.Height = 20;
    again.View.OrthographicSize = 1.0f;
    r.Sheet = ids.back();
    again.Add(r);
    EXPECT_GT(Screenshot::Render(again).At(15, 5).B, 200);
}

TEST_F(PackageArtFixture, BrokenPartsOfThePackageAreLoggedWithFileAndLineAndFallBack) {
    LogCapture log;
    // A description missing from the package, and a section its creature's kind names but the file lacks.
    AnimationClipPtr ghost = Assets::LoadClip("Anim_Ghost_Idle");
    ASSERT_TRUE(ghost);
    EXPECT_TRUE(ghost->Frames.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ghost.txt', line 1: missing"));
    AnimationClipPtr die = Assets::LoadClip("Anim_Skeleton_Die");
    ASSERT_TRUE(die);
    EXPECT_TRUE(die->Frames.empty());
    EXPECT_TRUE(die->HasTint);  // still the drawn clip
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[death]"));
    // An icon cell below the sheet's last row, a missing OGG.
    EXPECT_FALSE(PackageArt::Icon("Icon_Far"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Icon_Far"));
    EXPECT_TRUE(PackageArt::SoundFile("Sound_Gone").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone.ogg"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line "));
    // A frame outside its image (the sheet is 44 pixels wide): that clip is drawn, the rest serves.
    WritePackage("animations/skeleton.txt", std::string(Skeleton) + "[hit]\nframes=1\nframe=0,0,40,0,10,10,0,0\n");
    PackageArt::Reset();
    log.Clear();
    EXPECT_TRUE(Assets::LoadClip("Anim_Skeleton_Walk")->Frames.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "skeleton.txt', line 22: frame 0 of direction 0 lies outside the image"));
    EXPECT_FALSE(Assets::LoadClip("Anim_Skeleton_Attack")->Frames.empty());
}

TEST_F(PackageArtFixture, MembersOfTheWrongKindAreLoggedAndTakeTheirDefaults) {
    // Each of these threw out of the catalogue reader, or wrapped round, before.
    m_Assets.Write("art/Art.json", R"({"PixelsPerUnit": 10,
        "ClipSections": {"Idle": "stance"},
        "Creatures": {"Skeleton": {"Animation": "animations/skeleton.txt", "Scale": "big", "Right": 1e20, "Left": 0.5}},
        "Effects": {"Sprite_Spark": {"Animation": "animations/skeleton.txt", "Section": 3, "Size": "2", "Direction": []}},
        "Icons": {"Sheet": 7, "Cell": "10", "Names": {"Icon_Huge": 2147483647}}})");
    PackageArt::Reset();
    LogCapture log;
    EXPECT_EQ(PackageArt::CreatureNames(), (std::vector<std::string>{"Skeleton"}));
    EXPECT_EQ(PackageArt::EffectNames(), (std::vector<std::string>{"Sprite_Spark"}));
    for (const char* member : {"Creatures.Skeleton.Scale' is not a number", "Creatures.Skeleton.Right' is not a whole number",
                               "Creatures.Skeleton.Left' is not a whole number", "Effects.Sprite_Spark.Section' is not a text",
                               "Effects.Sprite_Spark.Direction' is not a whole number", "Icons.Sheet' is not a text",
                               "Icons.Cell' is not a whole number"}) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, member)) << member;
    }
    // The defaults serve: the creature's idle clip gets the frames of its default facing.
    AnimationClipPtr idle = Assets::LoadClip("Anim_Skeleton_Idle");
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->Frames.size(), 2u);
    EXPECT_FALSE(PackageArt::Icon("Icon_Huge")) << "no sheet is named";

    // A number no type holds leaves the whole catalogue out, as a syntax error does.
    m_Assets.Write("art/Art.json", R"({"Creatures": {"Skeleton": {"Animation": "animations/skeleton.txt", "Right": 5e3648}}})");
    PackageArt::Reset();
    EXPECT_TRUE(PackageArt::CreatureNames().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "number overflow"));

    // A cell number far below the sheet's last row is outside it, not wrapped round into it.
    m_Assets.Write("art/Art.json", R"({"Icons": {"Sheet": "images/skeleton.png", "Cell": 10, "Names": {"Icon_Huge": 2147483647}}})");
    PackageArt::Reset();
    EXPECT_FALSE(PackageArt::Icon("Icon_Huge"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "icon cell 2147483647 of 'Icon_Huge' lies outside the sheet"));
}

TEST_F(PackageArtFixture, IconsAndSoundsResolveThroughTheCatalogue) {
    auto icon = PackageArt::Icon("Icon_Green");
    ASSERT_TRUE(icon);
    EXPECT_FLOAT_EQ(icon->X, 10.0f);
    EXPECT_FLOAT_EQ(icon->W, 10.0f);
    EXPECT_FALSE(PackageArt::Icon("Icon_Unmapped"));
    EXPECT_EQ(PackageArt::SoundFile("Sound_Hit"), m_Package / "sounds/hit.ogg");

    NullAudioBackend audio;
    audio.Play("Sound_Hit", 1.0f, 1.0f, false);
    audio.Play("Sound_Unmapped", 1.0f, 1.0f, false);
    EXPECT_EQ(audio.History()[0].File, (m_Package / "sounds/hit.ogg").string());
    EXPECT_TRUE(audio.History()[1].File.empty());

    // A recording that will not decode is reported once and plays its tone from then on.
    LogCapture log;
    PackageArt::ReportBrokenSound("Sound_Hit", "it does not decode");
    PackageArt::ReportBrokenSound("Sound_Hit", "it does not decode");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("line "));
    EXPECT_TRUE(PackageArt::SoundFile("Sound_Hit").empty());
}

TEST_F(PackageArtFixture, WithoutThePackageEverythingIsDrawnAfterOneLogLine) {
    PackageArt::SetRoot(m_Assets.Root() / "no-such-package");
    Assets::Reset();
    LogCapture log;
    AnimationClipPtr idle = Assets::LoadClip("Anim_Skeleton_Idle");
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->Frames.empty());
    EXPECT_TRUE(idle->HasTint);
    EXPECT_FALSE(Assets::LoadClip("Anim_Skeleton_Hit"));
    EXPECT_FALSE(PackageArt::Icon("Icon_Green"));
    EXPECT_TRUE(PackageArt::SoundFile("Sound_Hit").empty());
    EXPECT_FALSE(Assets::LoadSprite("Sprite_Spark")->IsSheetArt());
    size_t said = 0;
    for (const auto& r : log.Records()) said += r.Message.find("no-such-package") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

TEST_F(PackageArtFixture, APropIsItsTileSizedByThePixelsPerUnitAndAMissingTileStaysDrawn) {
    WritePackage("tilesetdefs/tiles.txt", "img=images/skeleton.png\ntile=7,10,0,10,20,5,18\n");
    nlohmann::json catalogue = {
        {"PixelsPerUnit", 10},
        {"Props", {{"Tex_Dais", {{"Tiles", "tilesetdefs/tiles.txt"}, {"Tile", 7}, {"Scale", 2.0}, {"Pivot", {0.0, 0.5}}, {"Tint", {1.0, 0.5, 0.5}}}},
                   {"Tex_Gone", {{"Tiles", "tilesetdefs/tiles.txt"}, {"Tile", 99}}}}}};
    m_Assets.Write("art/Art.json", catalogue.dump(1));
    PackageArt::SetRoot(m_Package);
    LogCapture log;
    SpritePtr dais = Assets::LoadSprite("Tex_Dais");
    ASSERT_TRUE(dais->IsSheetArt());
    EXPECT_EQ(dais->Cell.X, 10.0f);  // the green column
    EXPECT_EQ(dais->Cell.W, 10.0f);
    EXPECT_EQ(dais->Cell.H, 20.0f);
    EXPECT_FLOAT_EQ(dais->Size.X, 2.0f);  // 10 px over 10 px a unit, twice
    EXPECT_FLOAT_EQ(dais->Size.Y, 4.0f);
    EXPECT_FLOAT_EQ(dais->Pivot.Y, 0.5f);
    EXPECT_FLOAT_EQ(dais->Tint.g, 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    SpritePtr gone = Assets::LoadSprite("Tex_Gone");
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->IsSheetArt());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(PackageArtFixture, EffectSpritesAreCentredAndSizedByTheirLongerSide) {
    SpritePtr spark = Assets::LoadSprite("Sprite_Spark");
    ASSERT_TRUE(spark->IsSheetArt());
    EXPECT_FLOAT_EQ(spark->Size.X, 2.0f);
    EXPECT_FLOAT_EQ(spark->Pivot.X, 0.0f);
    EXPECT_FLOAT_EQ(spark->Pivot.Y, 0.0f);
}

// ---- the installed package and the game's catalogue ----

class InstalledPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(PackageArt::DefaultRoot)) GTEST_SKIP() << "the art package is not installed";
        Assets::SetRoot(fs::path(EMBERHOLD_BINARY_DIR) / "assets");
        PackageArt::SetRoot(fs::path(PackageArt::DefaultRoot));
    }
    void TearDown() override {
        PackageArt::SetRoot(std::nullopt);
        Assets::Reset();
    }
    static nlohmann::json Table(const std::string& name) {
        std::ifstream in(fs::path(EMBERHOLD_SOURCE_DIR) / "content/tables" / (name + ".json"));
        return nlohmann::json::parse(in);
    }
};

TEST_F(InstalledPackageTest, EveryCreatureAndEffectOfTheCatalogueHasItsFrames) {
    LogCapture log;
    for (const std::string& creature : PackageArt::CreatureNames()) {
        for (const char* kind : {"Idle", "Walk", "Attack", "Die", "Hit"}) {
            std::string name = "Anim_" + creature + "_" + kind;
            AnimationClip clip;
            clip.Name = name;
            EXPECT_TRUE(PackageArt::DecorateClip(clip)) << name;
            EXPECT_FALSE(clip.Frames.empty()) << name;
        }
    }
    for (const std::string& effect : PackageArt::EffectNames()) {
        EXPECT_TRUE(PackageArt::EffectSprite(effect)) << effect;
    }
    // The tower's altar of every kind stands on a picture, not on a flat square.
    for (const char* altar : {"Tex_totem_rage", "Tex_totem_guardian", "Tex_totem_heal", "Tex_totem_lightening"}) {
        SpritePtr sprite = PackageArt::PropSprite(altar);
        ASSERT_TRUE(sprite) << altar;
        EXPECT_TRUE(sprite->IsSheetArt() && ArtSheets::IsDrawable(sprite->Cell.Sheet)) << altar;
    }
    for (const std::string& prop : PackageArt::PropNames()) EXPECT_TRUE(PackageArt::PropSprite(prop)) << prop;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(InstalledPackageTest, EveryEnemyAndBossRowHasACreature) {
    auto creatures = PackageArt::CreatureNames();
    for (const auto& row : Table("DREnemyTable")) {
        std::string asset = row["AssetName"];
        if (asset == "WoodenPile") continue;  // the training dummy stays a drawn post
        for (const char* kind : {"Idle", "Walk", "Attack", "Die"}) {
            AnimationClipPtr clip = Assets::LoadClip("Anim_" + asset + "_" + kind);
            if (!clip) continue;  // a kind this enemy does not have
            EXPECT_FALSE(clip->Frames.empty()) << asset << " " << kind;
        }
    }
    // The bosses another change adds are mapped already.
    for (const char* boss : {"TentacleBoss", "WarriorManBoss", "SpearBoss"}) {
        EXPECT_NE(std::find(creatures.begin(), creatures.end(), boss), creatures.end()) << boss;
    }
}

TEST_F(InstalledPackageTest, EveryItemPropPetAndFunctionIconIsAPictureOfThePackageAndNoneWithoutIt) {
    auto names = PackageArt::IconNames();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        auto cell = PackageArt::Icon(name);
        ASSERT_TRUE(cell) << name;
        EXPECT_GE(cell->W, 32.0f) << name;
    }
    // What the tables and the menu show: every item, prop, shop good, pet, skill, level system, career
    // and menu function has its picture (the drawn letter is only the fallback without the package).
    std::vector<std::string> shown;
    for (const auto& row : Table("DREquipTable")) shown.push_back(row["Icon"]);
    for (const auto& row : Table("DRPropDataTable")) shown.push_back(row["Icon"]);
    for (const auto& row : Table("DRShopDataTable")) shown.push_back(row["ItemIcon"]);
    for (const auto& row : Table("DRPetTable")) shown.push_back("Pet_" + row["AssetName"].get<std::string>() + "_Icon");
    for (const auto& row : Table("DRCareerTable")) shown.push_back(row["Icon"]);
    // The skill bar shows the learned skill's picture.
    for (const auto& row : Table("DRSkillTable")) shown.push_back(row["SkillIcon"]);
    for (const auto& row : Table("DRBattleLevelTable")) {
        if (!row["SystemIcon"].get<std::string>().empty()) shown.push_back(row["SystemIcon"]);
    }
    for (const char* function : {"Menu_Pet", "Menu_Cloth", "Menu_Gem", "Menu_Extract", "Menu_Refine", "Menu_Forge", "Menu_Cast",
                                 "Menu_Enhance", "Menu_Suit", "Menu_Craft", "Menu_EquipBook", "Menu_Altar", "Menu_SignIn",
                                 "Menu_Offline", "Menu_Challenge", "Menu_Month", "Menu_Setting", "Tex_Potion_Health"})
        shown.push_back(function);
    for (const std::string& icon : shown) EXPECT_TRUE(PackageArt::Icon(icon)) << icon;
    // Each weapon shows its own kind, not the sword every weapon once shared.
    EXPECT_NE(PackageArt::Icon("ItemIcon_Axe_1")->Y, PackageArt::Icon("ItemIcon_Dagger_1")->Y);
    EXPECT_NE(PackageArt::Icon("ItemIcon_Bow_1")->Y, PackageArt::Icon("ItemIcon_Sword_1")->Y);
    // A career shows a portrait, a whole picture of its own.
    EXPECT_GT(PackageArt::Icon("set_icon_role_warrior")->W, 32.0f);
    PackageArt::SetRoot(fs::path("/nonexistent/art"));
    for (const std::string& name : names) EXPECT_FALSE(PackageArt::Icon(name)) << name;
}

TEST_F(InstalledPackageTest, EveryGroundThemeHasFloorPropsAndEdgeAndEveryPlaceNamesOne) {
    LogCapture log;
    auto grounds = PackageArt::GroundNames();
    ASSERT_GE(grounds.size(), 3u);
    for (const std::string& name : grounds) {
        auto art = PackageArt::Ground(name);
        ASSERT_TRUE(art) << name;
        EXPECT_FALSE(art->Floor.empty()) << name;
        EXPECT_EQ(art->Floor.size(), art->FloorWeights.size()) << name;
        EXPECT_FALSE(art->Scatter.empty()) << name;
        EXPECT_FALSE(art->Border.empty()) << name;
        for (const auto& cell : art->Floor) EXPECT_TRUE(ArtSheets::IsDrawable(cell.Sheet)) << name;
    }
    // Levels of different regions stand on different grounds; every place has one.
    std::set<std::string> themes;
    for (int level : {1, 15, 100}) themes.insert(PackageArt::GroundTheme("Classical", level));
    EXPECT_EQ(themes.size(), 3u);
    for (int level = 1; level <= 180; ++level) EXPECT_TRUE(PackageArt::Ground(PackageArt::GroundTheme("Classical", level))) << level;
    for (const char* place : {"Boss", "Tower", "Training", "Menu"}) EXPECT_TRUE(PackageArt::Ground(PackageArt::GroundTheme(place))) << place;
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(InstalledPackageTest, EverySoundRowResolvesToAnOggOfThePackage) {
    for (const char* table : {"DRSoundTable", "DRUISoundTable", "DRMusicTable"}) {
        for (const auto& row : Table(table)) {
            std::string asset = row["AssetName"];
            fs::path file = PackageArt::SoundFile(asset);
            EXPECT_FALSE(file.empty()) << table << " " << asset;
            EXPECT_EQ(file.extension(), ".ogg") << asset;
        }
    }
}

}  // namespace
}  // namespace Platform
