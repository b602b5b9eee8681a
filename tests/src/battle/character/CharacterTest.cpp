/*
 * Builds character dolls from the shipped templates and tables and checks which sprites, colours
 * and materials end up on their renderers. The fixture puts a fresh role in play, and Build sets
 * its career, instantiates the template and initializes the doll from the role. Tests then change
 * the role or call the doll, and read the result back by renderer path. Sprite sheets load over
 * later frames, so frames must run between a change of sheet and its check, while single sprites
 * show at once. Role and Root are shared by the helpers, so a test that builds several dolls
 * destroys Root before the next Build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "src/battle/character/Character.h"
#include "src/battle/character/RoleView.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;
using Platform::Color;
using Platform::SpriteRenderer;

const fs::path AssetDir = fs::path(EMBERHOLD_BINARY_DIR) / "assets";

// A doll built from the shipped avatar template of a career, with a fresh role of that career in play.
class CharacterTest : public ::testing::Test {
protected:
    // The asset root and the table source are set before Load, which reads the tables through
    // them. The character builder is registered before any test instantiates a template that needs
    // it.
    void SetUp() override {
        Platform::Assets::SetRoot(AssetDir);
        ConfigSystem::SetFileSource([](const std::string& file) { return ConfigSystem::ReadFile((AssetDir / "tables").string(), file); });
        ConfigSystem::Instance().Load();
        RegisterCharacterBuilder();
        Role = std::make_shared<RoleData>();
        // The fixture and PlayerData share one object, so a change a test makes to Role is what
        // the doll reads.
        PlayerData::RoleData = Role;
    }
    // Scene, frame loop, role, tables source and assets are shared by the whole process, so each
    // is put back for the next test. The scene goes first, while the assets its dolls hold are
    // still loaded.
    void TearDown() override {
        Platform::Scene::Instance().Clear();
        Platform::FrameLoop::Instance().Reset();
        PlayerData::RoleData.reset();
        ConfigSystem::SetFileSource(nullptr);
        Platform::Assets::Reset();
    }

    // The career is set before the template is instantiated, because Initialize picks the default
    // clothes and weapon by it. Returns null if the template is missing or holds no Character.
    // Each successful load points Root at the new doll, and the path helpers then read from that
    // one.
    Character* Build(RoleCareer career, bool initialize = true) {
        Role->Career = career;
        auto tpl = Platform::Assets::LoadTemplate("Role_" + ToText(career));
        if (!tpl) return nullptr;
        Root = tpl->Instantiate();
        Character* doll = Root->GetComponentInChildren<Character>();
        if (doll && initialize) {
            doll->Initialize();
            Frames();
        }
        return doll;
    }
    // Sprite sheets arrive on a later frame.
    static void Frames(int n = 2) { Platform::FrameLoop::Instance().RunFrames(n, 0.02f); }

    // Paths are relative to the "Body" node. Returns null both for an unknown path and for a node
    // without a renderer, so tests that use the result directly rely on the path being right.
    SpriteRenderer* Part(const std::string& path) const {
        Platform::Transform* t = Root->GetTransform().Find("Body/" + path);
        return t ? t->Owner().GetComponent<SpriteRenderer>() : nullptr;
    }
    std::string SpriteOf(const std::string& path) const {
        SpriteRenderer* r = Part(path);
        // "<missing>" keeps a wrong path apart from a renderer that is there but shows nothing,
        // which gives "".
        return r ? r->SpriteName() : "<missing>";
    }
    // The sub-sprite of a sheet shown on a renderer, as "<sheet>/<part>" (the first listed sheet
    // drawing that part alike), or the plain sprite name.
    std::string SheetOf(const std::string& path) const {
        SpriteRenderer* r = Part(path);
        // Unlike SpriteOf, this gives "" for a missing renderer as well as for an empty one.
        if (!r || !r->GetSprite()) return "";
        for (const char* sheet : {"Cloth_Default_0", "Cloth_Default_1", "Cloth_Default_2", "Cloth_Default_3", "Gloves_Warrior_2",
                                  "Bow_Default", "Bow_Archer_4"}) {
            // Read and released again, so the load counts stay the doll's own.
            auto sprites = Platform::Assets::LoadSubSprites(sheet);
            Platform::Assets::Unload(sheet);
            for (const auto& s : sprites) {
                // Sheets use the same part names, such as "Torso", so the name alone does not tell
                // which sheet is shown. The tint is compared too.
                if (s->Name == r->GetSprite()->Name && s->Tint == r->GetSprite()->Tint) return std::string(sheet) + "/" + s->Name;
            }
        }
        return r->SpriteName();
    }
    const DREquip& Equip(int32_t id) const { return ConfigSystem::Instance().Tables().DREquipTable().Get(id); }
    const DRBodyView& View(int32_t id) const { return ConfigSystem::Instance().Tables().DRBodyVieTable().Get(id); }
    // Puts an item that carries just its id into the slot and replaces one already there. It
    // changes the role, not a doll, so call it before Build or have the doll apply the role again.
    void Wear(EquipType slot, int32_t id) {
        auto item = std::make_shared<EquipData::EquipItemData>();
        item->EquipId = id;
        Role->EquipData->EquipedData.insert_or_assign(slot, item);
    }

    std::shared_ptr<RoleData> Role;
    Platform::GameObject* Root = nullptr;
};

TEST_F(CharacterTest, InitializeShowsTheSavedLookAndSavesWhatTheTemplateShows) {
    const Color red{0.8f, 0.1f, 0.1f, 1.0f};
    // Saved before Build, since Initialize reads the look from the role. Row 203 gives "Hair_03",
    // and the cape's row 802 gives "Cape_02".
    Role->BodyViewData.insert_or_assign(BodyPart::Hair, RoleViewData{203, red});
    Role->BodyViewData.insert_or_assign(BodyPart::Cape, RoleViewData{802, Color{0.1f, 0.2f, 0.9f, 1.0f}});
    Character* doll = Build(RoleCareer::Warrior);
    ASSERT_NE(doll, nullptr);

    EXPECT_EQ(SpriteOf("Head"), "Head_01");
    EXPECT_EQ(SpriteOf("Hair"), "Hair_03");
    EXPECT_EQ(Part("Hair")->GetColor(), red);
    EXPECT_EQ(Part("Hair")->MaskInteraction(), Platform::SpriteMaskInteraction::None);
    EXPECT_EQ(SpriteOf("Cape"), "Cape_02");
    EXPECT_EQ(SpriteOf("Eyes"), "Eyes_01");
    EXPECT_EQ(SpriteOf("Beard"), "Beard_01");
    // A warrior has no default helmet, so without a worn one the renderer stays empty.
    EXPECT_EQ(SpriteOf("Helmet"), "");
    EXPECT_EQ(doll->CurrentExpression(), RoleExpression::Default);

    // Parts never chosen take the template's sprite and colour as the role's choice.
    ASSERT_TRUE(Role->BodyViewData.contains(BodyPart::Eyes));
    // Initialize writes back to the role here: the template shows "Eyes_01", and its row 401
    // becomes the saved choice. Hair and cape were already chosen and keep their saved values.
    EXPECT_EQ(Role->BodyViewData.at(BodyPart::Eyes).Id, 401);
    EXPECT_EQ(Role->BodyViewData.at(BodyPart::Eyes).Color, Part("Eyes")->GetColor());
    EXPECT_EQ(Role->BodyViewData.at(BodyPart::Beard).Id, 601);
    EXPECT_EQ(Role->BodyViewData.at(BodyPart::Mouth).Id, 501);

    // The career's plain clothes on every armour piece, "Leg[R]" and "Leg[L]" both from "Leg".
    EXPECT_EQ(SheetOf("Torso"), "Cloth_Default_0/Torso");
    EXPECT_EQ(SheetOf("Pelvis"), "Cloth_Default_0/Pelvis");
    EXPECT_EQ(SheetOf("Leg[R]"), "Cloth_Default_0/Leg");
    EXPECT_EQ(SheetOf("Leg[L]"), "Cloth_Default_0/Leg");
    EXPECT_EQ(SheetOf("Finger"), "Cloth_Default_0/Finger");
    EXPECT_EQ(SpriteOf("PrimaryMeleeWeapon"), "Axe_Default");
    EXPECT_EQ(doll->LoadedAssetCount(), 5u);  // one sheet per armour slot

    // Every equipment renderer and the hair share the default material.
    ASSERT_NE(doll->DefaultMaterial, nullptr);
    for (const char* p : {"Helmet", "Torso", "Shield", "PrimaryMeleeWeapon", "SecondaryMeleeWeapon", "Arrow", "Hair"}) {
        // This compares pointers: the renderers must share one material object, not hold equal
        // copies.
        EXPECT_EQ(Part(p)->SharedMaterial(), doll->DefaultMaterial) << p;
    }
}

TEST_F(CharacterTest, EachCareerShowsItsDefaultsInItsOwnSlots) {
    struct Case {
        RoleCareer Career;
        std::string Helmet, Weapon, Second, Shield, Torso, Bow;
    };
    // An empty string means that the renderer must show nothing. The archer has no melee weapon
    // but a bow, and the summoner is the only career here with a default helmet.
    const std::vector<Case> cases = {
        {RoleCareer::Warrior, "", "Axe_Default", "", "", "Cloth_Default_0/Torso", ""},
        {RoleCareer::Archer, "", "", "", "", "Cloth_Default_2/Torso", "Bow_Default/Arrow"},
        {RoleCareer::Magic, "", "Staff_Default", "", "", "Cloth_Default_3/Torso", ""},
        {RoleCareer::TwoSword, "", "Sword_Default", "OffSword_Default", "", "Cloth_Default_0/Torso", ""},
        {RoleCareer::SwordShield, "", "Sword_Default", "", "Shield_Default", "Cloth_Default_1/Torso", ""},
        {RoleCareer::Assassin, "", "Dagger_Default", "", "", "Cloth_Default_1/Torso", ""},
        {RoleCareer::Summon, "Hood_Default", "Book_Default", "", "", "Cloth_Default_0/Torso", ""},
    };
    for (const Case& c : cases) {
        // The checks below carry no label of their own, so the trace names the career when one
        // fails.
        SCOPED_TRACE(ToText(c.Career));
        Character* doll = Build(c.Career);
        ASSERT_NE(doll, nullptr);
        EXPECT_EQ(SpriteOf("Helmet"), c.Helmet);
        EXPECT_EQ(SpriteOf("PrimaryMeleeWeapon"), c.Weapon);
        EXPECT_EQ(SpriteOf("SecondaryMeleeWeapon"), c.Second);
        EXPECT_EQ(SpriteOf("Shield"), c.Shield);
        EXPECT_EQ(SheetOf("Torso"), c.Torso);
        // The arrow stands for the whole bow: its sheet tells which bow is worn, and it is empty
        // for the other careers.
        EXPECT_EQ(SheetOf("Arrow"), c.Bow);
        if (c.Career == RoleCareer::Archer) {
            EXPECT_EQ(doll->ArrowRender(), Part("Arrow"));
            EXPECT_EQ(SheetOf("BowLimbU"), "Bow_Default/BowLimbU");
        }
        // Root points to a destroyed object after this until the next Build sets it again.
        Platform::GameObject::Destroy(Root);
    }
}

TEST_F(CharacterTest, AnEquipmentChangeTouchesOnlyItsSlotAndTakingOffShowsTheDefault) {
    Character* doll = Build(RoleCareer::Warrior);
    ASSERT_NE(doll, nullptr);

    doll->Equip(&Equip(10202), EquipType::Hand);  // "Gloves_Warrior_2"
    Frames();
    for (const char* p : {"HandR", "HandL", "SleeveR", "Finger"}) {
        // PartName turns the name of a renderer into the name of its part in the sheet, as several
        // renderers may draw the same part.
        EXPECT_EQ(SheetOf(p), "Gloves_Warrior_2/" + Character::PartName(p)) << p;
    }
    for (const char* p : {"ArmR", "ForearmL", "Torso", "Pelvis", "Leg[L]", "Shin[R]"}) {
        // rfind with position 0 tests whether the text starts with the sheet's name. These pieces
        // belong to other slots and must still come from the plain clothes.
        EXPECT_EQ(SheetOf(p).rfind("Cloth_Default_0/", 0), 0u) << p;
    }

    doll->Equip(&Equip(10601), EquipType::Weapon);
    // No frames run before this check, because a weapon of this kind is a single sprite and not a
    // sheet.
    EXPECT_EQ(SpriteOf("PrimaryMeleeWeapon"), Equip(10601).Sprite);

    // Taken off: the career's defaults come back.
    doll->Equip(nullptr, EquipType::Hand);
    doll->Equip(nullptr, EquipType::Weapon);
    Frames();
    EXPECT_EQ(SheetOf("HandR"), "Cloth_Default_0/HandR");
    EXPECT_EQ(SpriteOf("PrimaryMeleeWeapon"), "Axe_Default");

    // Rings, necklaces and a warrior's off-hand never change the doll.
    std::map<std::string, std::string> before;
    // Takes the sprite names of all renderers, so a change anywhere on the doll is noticed and not
    // just in the slots a test would think of.
    for (auto* r : Root->GetComponentsInChildren<SpriteRenderer>()) before[r->Owner().Name()] = r->SpriteName();
    doll->Equip(&Equip(10801), EquipType::Ring);
    doll->Equip(&Equip(10901), EquipType::Necklace);
    doll->Equip(&Equip(10701), EquipType::SubWeapon);
    Frames();
    for (auto* r : Root->GetComponentsInChildren<SpriteRenderer>()) EXPECT_EQ(before[r->Owner().Name()], r->SpriteName());
}

TEST_F(CharacterTest, TheArcherAndTheSummonerTakeTheirOwnDefaults) {
    Character* archer = Build(RoleCareer::Archer);
    ASSERT_NE(archer, nullptr);
    archer->Equip(&Equip(20604), EquipType::Weapon);  // "Bow_Archer_4": every bow piece changes
    Frames();
    for (const char* p : {"BowLimbU", "BowLimbD", "BowRiser", "BowGrip", "BowStringU", "BowStringD", "Arrow"}) {
        // All seven pieces are checked, because a bow is spread over several renderers that must
        // change together.
        EXPECT_EQ(SheetOf(p), std::string("Bow_Archer_4/") + p);
    }
    archer->Equip(nullptr, EquipType::Weapon);
    Frames();
    EXPECT_EQ(SheetOf("Arrow"), "Bow_Default/Arrow");
    // With the bow taken off, the default bow returns and the melee renderer stays empty.
    EXPECT_EQ(SpriteOf("PrimaryMeleeWeapon"), "");
    Platform::GameObject::Destroy(Root);

    Character* summoner = Build(RoleCareer::Summon);
    summoner->Equip(&Equip(70002), EquipType::Head);
    EXPECT_EQ(SpriteOf("Helmet"), Equip(70002).Sprite);
    // An empty head slot shows the hood again here, whereas other careers have an empty helmet
    // renderer.
    summoner->Equip(nullptr, EquipType::Head);
    EXPECT_EQ(SpriteOf("Helmet"), "Hood_Default");
}

TEST_F(CharacterTest, ACostumeOverridesTheWornItemAndRecoverViewDropsPreviews) {
    Wear(EquipType::Head, 10001);
    Wear(EquipType::Weapon, 10602);
    // The head has both a worn item, 10001, and a costume, 10003. The weapon has a worn item only,
    // so the two slots cover both ways of choosing a look.
    Role->ClothViewData.insert_or_assign(EquipType::Head, 10003);
    // The costume wins if there is one. The last argument decides whether the worn item may stand
    // in for it: the weapon gives 10602 with true and -1 with false. A slot with neither gives -1
    // either way it is asked here.
    EXPECT_EQ(RoleView::GetClothViewId(*Role, EquipType::Head, true), 10003);
    EXPECT_EQ(RoleView::GetClothViewId(*Role, EquipType::Weapon, true), 10602);
    EXPECT_EQ(RoleView::GetClothViewId(*Role, EquipType::Weapon, false), -1);
    EXPECT_EQ(RoleView::GetClothViewId(*Role, EquipType::Belt, true), -1);

    Character* doll = Build(RoleCareer::Warrior);
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(SpriteOf("Helmet"), "Helmet_Warrior_3");
    EXPECT_EQ(SpriteOf("PrimaryMeleeWeapon"), "Axe_Warrior_2");

    // Previews from the appearance page, then the page closes.
    doll->SetBody(View(204));
    doll->SetBodyColor(BodyPart::Hair, Color{0, 1, 0, 1});
    // This preview goes straight to the doll and leaves the role alone, so RecoverView can bring
    // back helmet 10003.
    doll->Equip(&Equip(10005), EquipType::Head);
    doll->SetExpression(RoleExpression::Angry, false);
    doll->RecoverView();
    Frames();
    // No hair was saved before Build, so Initialize stored the template's own, and this is what
    // comes back in place of the previewed "Hair_04".
    EXPECT_EQ(SpriteOf("Hair"), "Hair_01");
    EXPECT_EQ(Part("Hair")->GetColor(), Role->BodyViewData.at(BodyPart::Hair).Color);
    EXPECT_EQ(SpriteOf("Helmet"), "Helmet_Warrior_3");
    EXPECT_EQ(SpriteOf("Eyes"), "Eyes_01");
    EXPECT_EQ(doll->CurrentExpression(), RoleExpression::Default);
}

TEST_F(CharacterTest, SetBodyAndSetBodyColorFollowEachPartsRules) {
    Character* doll = Build(RoleCareer::Warrior);
    ASSERT_NE(doll, nullptr);
    const Color blue{0.1f, 0.2f, 0.9f, 1.0f};
    // Kept to show later that neither SetBody nor SetBodyColor paints the head.
    const Color headColor = Part("Head")->GetColor();

    doll->SetBody(View(204), blue);
    EXPECT_EQ(SpriteOf("Hair"), "Hair_04");
    EXPECT_EQ(Part("Hair")->GetColor(), blue);

    // A hair that may not be painted is always drawn white.
    DRBodyView plainHair;
    // This row is made by hand and is in no table. The sprite name is built from the part and
    // SpriteAsset, so "02" on a hair gives "Hair_02".
    plainHair.Id = 299;
    plainHair.SpriteAsset = "02";
    plainHair.PartType = BodyPart::Hair;
    plainHair.IsPaint = false;
    doll->SetBody(plainHair, blue);
    EXPECT_EQ(SpriteOf("Hair"), "Hair_02");
    EXPECT_EQ(Part("Hair")->GetColor(), (Color{1, 1, 1, 1}));

    // Beard and cape take the colour whatever IsPaint says; their empty rows clear them.
    DRBodyView plainBeard = View(602);
    // Changed on a copy, so the row in the table stays as it is for the other tests.
    plainBeard.IsPaint = false;
    doll->SetBody(plainBeard, blue);
    EXPECT_EQ(SpriteOf("Beard"), "Beard_02");
    EXPECT_EQ(Part("Beard")->GetColor(), blue);
    // Row 600 stands for no beard: the renderer is emptied and not left with the old sprite. Row
    // 800 does the same for the cape.
    doll->SetBody(View(600), blue);
    EXPECT_EQ(SpriteOf("Beard"), "");
    doll->SetBody(View(803), blue);
    EXPECT_EQ(SpriteOf("Cape"), "Cape_03");
    EXPECT_EQ(Part("Cape")->GetColor(), blue);
    doll->SetBody(View(800));
    EXPECT_EQ(SpriteOf("Cape"), "");

    // Head, eyebrows and mouth change sprite only; eyes take a given colour; ears and body nothing.
    doll->SetBody(View(101), blue);
    EXPECT_EQ(Part("Head")->GetColor(), headColor);
    doll->SetBody(View(303), blue);
    EXPECT_EQ(SpriteOf("Eyebrows"), "Eyebrows_03");
    doll->SetBody(View(403), blue);
    EXPECT_EQ(SpriteOf("Eyes"), "Eyes_03");
    EXPECT_EQ(Part("Eyes")->GetColor(), blue);
    doll->SetBody(View(502));
    EXPECT_EQ(SpriteOf("Mouth"), "Mouth_02");
    DRBodyView ears = View(701);
    // Row 701 with another sprite would show "Ears_09" if SetBody handled ears. The old sprite
    // staying proves that the call is ignored.
    ears.SpriteAsset = "09";
    doll->SetBody(ears, blue);
    EXPECT_EQ(SpriteOf("Ears"), "Ears_01");

    // Colours reach hair, eyes, beard and cape only.
    const Color green{0.1f, 0.8f, 0.2f, 1.0f};
    // Head and mouth are in the list to show that the call leaves them alone.
    for (BodyPart part : {BodyPart::Hair, BodyPart::Eyes, BodyPart::Beard, BodyPart::Cape, BodyPart::Head, BodyPart::Mouth}) {
        doll->SetBodyColor(part, green);
    }
    EXPECT_EQ(Part("Hair")->GetColor(), green);
    EXPECT_EQ(Part("Eyes")->GetColor(), green);
    EXPECT_EQ(Part("Beard")->GetColor(), green);
    EXPECT_EQ(Part("Cape")->GetColor(), green);
    EXPECT_EQ(Part("Head")->GetColor(), headColor);
    EXPECT_NE(Part("Mouth")->GetColor(), green);
    // Previews are not saved.
    EXPECT_EQ(Role->BodyViewData.at(BodyPart::Hair).Id, 201);
}

TEST_F(CharacterTest, ExpressionsSwapTheFaceAndDefaultRestoresTheSavedOne) {
    const Color eyeColor{0.2f, 0.6f, 0.3f, 1.0f};
    // A saved eye row and colour that differ from the template's show that Default goes back to
    // the role's choice, not to the template.
    Role->BodyViewData.insert_or_assign(BodyPart::Eyes, RoleViewData{404, eyeColor});
    Character* doll = Build(RoleCareer::Warrior);
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(SpriteOf("Eyes"), "Eyes_04");
    EXPECT_EQ(Part("Eyes")->GetColor(), eyeColor);

    doll->SetExpression(RoleExpression::Angry, false);
    EXPECT_EQ(SpriteOf("Eyebrows"), "Eyebrows_Angry");
    EXPECT_EQ(SpriteOf("Eyes"), "Eyes_Angry");
    EXPECT_EQ(SpriteOf("Mouth"), "Mouth_Angry");
    // The preset brings its own eye colour, so restoring the face must restore the colour along
    // with the sprite.
    EXPECT_NE(Part("Eyes")->GetColor(), eyeColor);

    // The same expression again is not re-applied unless forced.
    Part("Mouth")->SetSpriteByName("Mouth_03");
    // The mouth set by hand serves as a marker. Had the call applied the preset again,
    // "Mouth_Angry" would have replaced it.
    doll->SetExpression(RoleExpression::Angry, false);
    EXPECT_EQ(SpriteOf("Mouth"), "Mouth_03");

    // A preset without eyebrows leaves them as they are.
    doll->SetExpression(RoleExpression::Dead, false);
    EXPECT_EQ(SpriteOf("Eyes"), "Eyes_Dead");
    EXPECT_EQ(SpriteOf("Mouth"), "Mouth_Dead");
    // These eyebrows come from the expression before, so the look of a face can depend on the
    // order of the calls.
    EXPECT_EQ(SpriteOf("Eyebrows"), "Eyebrows_Angry");

    doll->SetExpression(RoleExpression::Default, false);
    EXPECT_EQ(SpriteOf("Eyes"), "Eyes_04");
    EXPECT_EQ(Part("Eyes")->GetColor(), eyeColor);
    EXPECT_EQ(SpriteOf("Eyebrows"), "Eyebrows_01");
    EXPECT_EQ(SpriteOf("Mouth"), "Mouth_01");
    Part("Mouth")->SetSpriteByName("Mouth_03");
    // The doll already shows Default, so without the force flag this call would leave "Mouth_03"
    // in place.
    doll->SetExpression(RoleExpression::Default, true);
    EXPECT_EQ(SpriteOf("Mouth"), "Mouth_01");
    EXPECT_EQ(Part("Eyes")->SharedMaterial(), doll->DefaultMaterial);

    // A template with no preset, or two, of the name: logged, the face stays.
    doll->Expressions.push_back(doll->Expressions.front());  // a second "Angry"
    // Now "Angry" has two presets and "Hurt" has none, the two ways in which a name fails to give
    // exactly one.
    std::erase_if(doll->Expressions, [](const Expression& e) { return e.Name == RoleExpression::Hurt; });
    for (RoleExpression e : {RoleExpression::Angry, RoleExpression::Hurt}) {
        Platform::LogCapture log;
        // Forced, so that the check for an unchanged expression cannot end the call before the
        // presets are searched.
        doll->SetExpression(e, true);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "presets of the expression")) << ToText(e);
        EXPECT_EQ(SpriteOf("Eyes"), "Eyes_04");
    }
}

TEST_F(CharacterTest, FaultsOfDataOrSheetsAreLoggedAndLeaveTheDoll) {
    Character* doll = Build(RoleCareer::Warrior);
    ASSERT_NE(doll, nullptr);
    // Remembered so that the failed load can be compared with what the hand showed before it.
    const std::string hand = SheetOf("HandR");

    DREquip broken;
    broken.Id = 99999;
    // The name matches no sheet. The error comes up only when the load ends, which is why frames
    // run before the log is read.
    broken.Sprite = "NoSuchSheet";
    broken.EquipType = EquipType::Hand;
    {
        // Each capture lives in its own block, so a message from one fault cannot satisfy the
        // check of the next.
        Platform::LogCapture log;
        doll->Equip(&broken, EquipType::Hand);
        Frames();
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "资源加载失败"));
    }
    EXPECT_EQ(SheetOf("HandR"), hand);

    // A costume or saved look whose row is gone: logged, that part keeps its look.
    Role->ClothViewData.insert_or_assign(EquipType::Head, 424242);
    Role->BodyViewData.insert_or_assign(BodyPart::Hair, RoleViewData{9999, Color{}});
    // The helmet renderer is empty by default, so a sprite is set by hand. Otherwise a part that
    // kept its look could not be told from one that was cleared.
    Part("Helmet")->SetSpriteByName("Helmet_Warrior_1");
    {
        Platform::LogCapture log;
        doll->RecoverView();
        Frames();
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "424242"));
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "9999"));
    }
    EXPECT_EQ(SpriteOf("Helmet"), "Helmet_Warrior_1");
    // The broken row 9999 is skipped, and the hair shown since Build stays.
    EXPECT_EQ(SpriteOf("Hair"), "Hair_01");

    // No role in play: nothing to apply, nothing breaks.
    PlayerData::RoleData.reset();
    Platform::LogCapture log;
    doll->RecoverView();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no role in play"));
}

TEST_F(CharacterTest, ClearReleasesTheSheetsAndLateLoadsAreDropped) {
    Character* doll = Build(RoleCareer::Warrior);
    ASSERT_NE(doll, nullptr);
    // The doll holds the sheet for as long as it wears it. SheetOf loads and unloads in pairs, so
    // its calls do not disturb this count.
    EXPECT_GT(Platform::Assets::LoadCount("Cloth_Default_0"), 0);
    doll->Clear();
    EXPECT_EQ(doll->LoadedAssetCount(), 0u);
    // The count falls to 0 although several armour slots loaded the same sheet, so each load must
    // be matched by its own release.
    EXPECT_EQ(Platform::Assets::LoadCount("Cloth_Default_0"), 0);
    EXPECT_EQ(SheetOf("Torso"), "Cloth_Default_0/Torso");  // the renderers keep their sprites

    // A sheet still loading when the doll hides, or is destroyed, is released and not applied.
    doll->Equip(&Equip(10202), EquipType::Hand);
    // No frame has run since Equip, so the load is still under way when the doll is cleared.
    doll->Clear();
    Frames();
    EXPECT_EQ(doll->LoadedAssetCount(), 0u);
    EXPECT_EQ(Platform::Assets::LoadCount("Gloves_Warrior_2"), 0);
    EXPECT_EQ(SheetOf("HandR"), "Cloth_Default_0/HandR");

    // A cleared doll can start a new load, so the case can be repeated on the same one, this time
    // with the doll destroyed.
    doll->Equip(&Equip(10202), EquipType::Hand);
    Platform::GameObject::Destroy(Root);
    Frames();
    // Only the load count is checked, since the doll and Root no longer exist. The load that ends
    // late must release its sheet without touching the doll.
    EXPECT_EQ(Platform::Assets::LoadCount("Gloves_Warrior_2"), 0);
}

TEST_F(CharacterTest, TheDollDrawsAsASmallFigure) {
    Role->BodyViewData.insert_or_assign(BodyPart::Cape, RoleViewData{801, Color{0.7f, 0.15f, 0.15f, 1.0f}});
    // An orthographic size of 1 shows 2 units of height, and 200 pixels over 2 units give 100
    // pixels per unit. With the camera at y = 0.8 the image covers x from -0.8 to 0.8 and y from
    // -0.2 to 1.8.
    Platform::Screen::SetSize(160, 200);
    Platform::GameObject* cam = Platform::GameObject::Create("ShotCamera");
    cam->GetTransform().SetPosition({0, 0.8f, -10});
    auto* camera = cam->AddComponent<Platform::Camera>();
    camera->OrthographicSize = 1.0f;  // 100 pixels per unit
    camera->BackgroundColor = {0, 0, 0, 1};

    for (RoleCareer career : {RoleCareer::Warrior, RoleCareer::SwordShield, RoleCareer::Archer, RoleCareer::Summon}) {
        SCOPED_TRACE(ToText(career));
        // Build has already run the frames that bring in the sheets, so the picture shows the
        // finished doll.
        ASSERT_NE(Build(career), nullptr);
        Platform::RenderList list;
        Platform::RenderBuilder::Build(list, camera);
        Platform::Image image = Platform::Screenshot::Render(list);
        ASSERT_EQ(image.Width, 160);
        auto file = fs::path(EMBERHOLD_BINARY_DIR) / "test-output" / ("paperdoll-" + ToText(career) + ".png");
        // The pictures stay in the output folder, one per career, so they can be looked at when a
        // check below fails.
        EXPECT_TRUE(Platform::Screenshot::SavePng(image, file));

        // Head, torso and shins are drawn where the skeleton puts them; the space beside it is empty.
        auto lit = [&](float x, float y) {
            // World x = 0 is column 80 and y = 0.8 is row 100, with rows counted downwards. The
            // head point (-0.05, 1.3) is column 75, row 50.
            Platform::Pixel p = image.At(static_cast<int>(80 + x * 100), static_cast<int>(100 - (y - 0.8f) * 100));
            // The background is black and adds up to 0, so a sum above 60 means that something was
            // drawn there.
            return p.R + p.G + p.B > 60;
        };
        EXPECT_TRUE(lit(-0.05f, 1.3f));   // head
        EXPECT_TRUE(lit(0.0f, 0.85f));    // torso
        EXPECT_TRUE(lit(-0.08f, 0.12f));  // a shin
        if (career == RoleCareer::SwordShield) {
            EXPECT_TRUE(lit(0.38f, 0.85f));  // the shield
        }
        // Comparing with the career checks both sides: the pixel must be lit for the archer and
        // dark for the other three. The hood check below works the same way.
        EXPECT_EQ(lit(0.4f, 0.45f), career == RoleCareer::Archer);            // the bow's lower limb
        EXPECT_EQ(lit(0.0f, 1.6f), career == RoleCareer::Summon);            // the hood above the hair
        EXPECT_FALSE(lit(-0.7f, 1.4f));
        EXPECT_FALSE(lit(0.7f, 0.1f));
        Platform::GameObject::Destroy(Root);
    }
    // TearDown does not reset the screen size, so it is put back here for the tests that follow.
    Platform::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace GameLogic
