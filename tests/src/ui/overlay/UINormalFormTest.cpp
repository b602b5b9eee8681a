/*
 * Drives the battle overlay with hand-made enemies and follows its health bars, damage texts and
 * fly points from being shown to being returned to their pools. The fixture opens the form over a
 * stub game, a camera of known scale and a settings file of its own, so expected positions can be
 * worked out by hand. A test spawns enemies, asks the form for items and steps time with Frames or
 * Seconds, reading the active lists and created counts in between. Camera, game and form are
 * published through static pointers, which SetUp fills and TearDown clears before the objects
 * behind them go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/runtime/Constant.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/setting/DefaultSettingHelper.h"
#include "src/ui/overlay/UINormalForm.h"
#include "tests/src/ui/framework/FormFixture.h"
#include "tests/support/StubGame.h"

namespace GameLogic::FormTest {
namespace {

// An enemy shown with a plain record: no stats, clips or colliders; it can be killed by hand.
class OverlayEnemy : public EnemyEntity {
public:
    // Naming Entity:: here and in the other overrides skips EnemyEntity's own versions, so a plain
    // EntityData record is enough to show one.
    void OnInit(Platform::ShowRecord* userData) override { Entity::OnInit(userData); }
    void OnShow(Platform::ShowRecord* userData) override {
        Entity::OnShow(userData);
        // Entity objects are reused, so a flag left true by Kill would otherwise make the next
        // enemy in this object appear dead from the start.
        m_IsDead = false;
    }
    void OnUpdate(float, float) override {}
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override { Entity::OnHide(isShutdown, userData); }
    // Sets the flag and nothing else; the form notices the death when its next frame runs.
    void Kill() { m_IsDead = true; }
};

class UINormalFormTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // A fixed seed makes the random drift of the damage texts the same on each run.
        Platform::Random::InitState(7);
        // The folder carries the test's name, so tests run in separate processes at the same time
        // do not write to one another's settings. Whatever an earlier run left there is deleted
        // first.
        m_Folder = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "test-assets" /
                   (std::string("overlay-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        // The store is a singleton that may already be running, so it is stopped before it starts
        // again on this test's file.
        Settings().Stop();
        Settings().Start(std::make_unique<DefaultSettingHelper>(m_Folder / "EmberholdSettings.dat"));
        // 600 px high over 10 world units: 60 px a unit, the world origin at the screen centre.
        Platform::GameObject* camera = Platform::GameObject::Create("MainCamera");
        PlayerEntity::MainCame = camera->AddComponent<Platform::Camera>();
        PlayerEntity::MainCame->OrthographicSize = 5.0f;
        // The pointer refers to a member of this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        IGame::Instance = &Game;
        UIExtension::OpenUIForm(Ui(), UIFormId::UINormalForm);
        Frames(1);
        form = Form<UINormalForm>(UIFormId::UINormalForm);
        ProcedureBattle::NormalForm = form;
    }
    void TearDown() override {
        ProcedureBattle::NormalForm = nullptr;
        PlayerEntity::MainCame = nullptr;
        IGame::Instance = nullptr;
        // Entities are reset while m_Records still exists, because they were shown with raw
        // pointers to those records.
        Platform::EntityManager::Instance().Reset();
        FormFixture::TearDown();
        Platform::Scene::Instance().Clear();
        // The store is stopped before its folder is removed. The error_code overload reports a
        // failed removal without throwing, so leftovers do not fail the test.
        Settings().Stop();
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }
    static Platform::SettingStore& Settings() { return Platform::SettingStore::Instance(); }

    // The record is passed as a raw pointer and stays owned by m_Records. Holding each one in a
    // unique_ptr keeps its address fixed when the vector grows. Each call uses a new serial id,
    // even when the manager hands back an object it showed before.
    OverlayEnemy* Spawn(float x, float y) {
        m_Records.push_back(std::make_unique<EntityData>(Platform::Vector3{x, y, 0.0f}, Platform::Quaternion::Identity()));
        auto& manager = Platform::EntityManager::Instance();
        return dynamic_cast<OverlayEnemy*>(manager.ShowEntity(
            manager.GenerateSerialId(), Platform::EntityLogicType::Of<OverlayEnemy>("Test.OverlayEnemy"),
            "entities/Effect_BuffMarker", "Enemy", m_Records.back().get()));
    }
    static void Hide(Platform::EntityLogic* entity) { Platform::EntityManager::Instance().HideEntity(*entity); }

    UINormalForm* form = nullptr;
    TestSupport::StubGame Game;
    std::filesystem::path m_Folder;
    std::vector<std::unique_ptr<EntityData>> m_Records;
};

TEST_F(UINormalFormTest, AHealthBarFollowsItsEnemyAndHidesTwoSecondsAfterTheLastHit) {
    ASSERT_NE(form, nullptr);
    OverlayEnemy* enemy = Spawn(1.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    form->ShowHPBar(enemy, 0.4f, true);
    ASSERT_EQ(form->ActiveHPBarItems().size(), 1u);
    HPBarItem* bar = form->ActiveHPBarItems()[0];
    EXPECT_FLOAT_EQ(bar->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(bar->EliteAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(bar->HPBar()->Value(), 0.4f);
    // Two units above the enemy, through the camera, into the overlay's space.
    EXPECT_NEAR(bar->Node()->LocalPosition().X, 60.0f, 1e-3f);
    // At 60 px a unit, an enemy at (1, 0) puts the bar at (1 * 60, (0 + 2) * 60) = (60, 120).
    // After the move to (-2, 1) it is (-120, 180).
    EXPECT_NEAR(bar->Node()->LocalPosition().Y, 120.0f, 1e-3f);

    enemy->CachedTransform().SetPosition({-2.0f, 1.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(bar->Node()->LocalPosition().X, -120.0f, 1e-3f);
    EXPECT_NEAR(bar->Node()->LocalPosition().Y, 180.0f, 1e-3f);

    // A hit every frame keeps it up; the same enemy keeps its one bar.
    for (int i = 0; i < 180; ++i) {
        form->ShowHPBar(enemy, 0.3f, false);
        Frames(1);
    }
    EXPECT_EQ(form->ActiveHPBarItems(), (std::vector<HPBarItem*>{bar}));
    EXPECT_FLOAT_EQ(bar->EliteAlpha(), 0.0f);
    // The time counts from the last hit: just under two seconds keep the bar, and the next 0.2
    // pass the limit.
    Seconds(1.9f);
    EXPECT_EQ(form->ActiveHPBarItems().size(), 1u);
    Seconds(0.2f);
    EXPECT_TRUE(form->ActiveHPBarItems().empty());
    // The pointer can still be read after the bar is retired because the item stays in the pool,
    // cleared of its owner and invisible.
    EXPECT_FLOAT_EQ(bar->Alpha(), 0.0f);
    EXPECT_EQ(bar->Owner(), nullptr);

    // The pooled bar serves the next enemy.
    form->ShowHPBar(Spawn(0.0f, 0.0f), 1.0f, false);
    EXPECT_EQ(form->ActiveHPBarItems(), (std::vector<HPBarItem*>{bar}));
    EXPECT_EQ(form->CreatedHPBars(), 1u);
}

TEST_F(UINormalFormTest, ABarEndsWithItsEnemysDeathAndStaysPutWhenTheObjectServesAnotherEnemy) {
    ASSERT_NE(form, nullptr);
    OverlayEnemy* dying = Spawn(0.0f, 0.0f);
    OverlayEnemy* reused = Spawn(2.0f, 0.0f);
    form->ShowHPBar(dying, 0.5f, false);
    form->ShowHPBar(reused, 0.5f, false);
    // Items are listed in the order they were shown, so index 1 is the bar of the enemy called
    // reused.
    HPBarItem* moved = form->ActiveHPBarItems()[1];
    dying->Kill();
    Frames(1);
    EXPECT_EQ(form->ActiveHPBarItems(), (std::vector<HPBarItem*>{moved}));

    // The same entity object comes back under a new id: the bar neither moves nor reads it.
    const Platform::Vector2 before = moved->Node()->LocalPosition();
    Hide(reused);
    OverlayEnemy* again = Spawn(-3.0f, 0.0f);
    // This is the precondition of the checks below: unless the manager returned the same object,
    // they would prove nothing. A bar that still followed it would jump from x = 120 to x = -180.
    ASSERT_EQ(again, reused);
    Frames(10);
    EXPECT_EQ(moved->Node()->LocalPosition(), before);
    Seconds(2.0f);
    EXPECT_TRUE(form->ActiveHPBarItems().empty());
}

TEST_F(UINormalFormTest, BarsAreCappedAndSwitchedOffByTheSetting) {
    ASSERT_NE(form, nullptr);
    std::vector<OverlayEnemy*> enemies;
    // Two more enemies than the 50 that get bars first: index 50 tries the last free place and
    // index 51 the full list.
    for (int i = 0; i < 52; ++i) enemies.push_back(Spawn(0.1f * i, 0.0f));
    for (int i = 0; i < 50; ++i) form->ShowHPBar(enemies[i], 1.0f, false);
    // With 50 active a new enemy still gets one; with 51 nothing is shown or refreshed.
    form->ShowHPBar(enemies[50], 1.0f, false);
    EXPECT_EQ(form->ActiveHPBarItems().size(), 51u);
    form->ShowHPBar(enemies[51], 1.0f, false);
    EXPECT_EQ(form->ActiveHPBarItems().size(), 51u);
    Seconds(1.0f);
    form->ShowHPBar(enemies[0], 0.2f, false);
    // The call with 0.2 changed nothing: the bar still reads 1.0. Its time was not renewed either,
    // since 1.0 + 1.1 seconds after the first showing it is gone with the others.
    EXPECT_FLOAT_EQ(form->GetActiveHPBarItem(enemies[0])->HPBar()->Value(), 1.0f);
    Seconds(1.1f);
    EXPECT_TRUE(form->ActiveHPBarItems().empty());

    // Off: no new bars and no refresh of a shown one, which runs out its time.
    form->ShowHPBar(enemies[0], 0.5f, false);
    Settings().SetBool(Constant::Setting::HPBar, false);
    Seconds(1.0f);
    form->ShowHPBar(enemies[0], 0.4f, false);
    form->ShowHPBar(enemies[1], 0.4f, false);
    ASSERT_EQ(form->ActiveHPBarItems().size(), 1u);
    // The value stays at 0.5 and the second enemy has no bar. The setting stops new calls but does
    // not remove what is already shown.
    EXPECT_FLOAT_EQ(form->ActiveHPBarItems()[0]->HPBar()->Value(), 0.5f);
    Seconds(1.1f);
    EXPECT_TRUE(form->ActiveHPBarItems().empty());
}

TEST_F(UINormalFormTest, ADamageTextPopsDriftsAndIsRetiredWhenItsAnimationEnds) {
    ASSERT_NE(form, nullptr);
    OverlayEnemy* enemy = Spawn(0.0f, 0.0f);
    struct Case {
        bool Critical;
        const char* Label;
        float Peak;
    };
    // 12345 is 1.2345 times 万 (ten thousand) and is shown as 1.23万. A critical hit differs in
    // colour, in its extra mark and in a pop to scale 2 instead of 1.5.
    for (const Case& c : {Case{true, "<color=#FFAF66>1.23万</color>", 2.0f}, Case{false, "<color=#FF4157>1.23万</color>", 1.5f}}) {
        UINormalForm::ShowDamageText(enemy, Platform::LargeNumber(12345.0), c.Critical);
        ASSERT_EQ(form->ActiveTipItems().size(), 1u);
        DamageTxtItem* tip = form->ActiveTipItems()[0];
        EXPECT_EQ(tip->Txt()->GetText(), c.Label);
        EXPECT_FLOAT_EQ(tip->CriticalAlpha(), c.Critical ? 1.0f : 0.0f);
        // The drift is drawn at random for each text, so the test checks its range and then uses
        // the drawn value to work out the position. A drift of (5, 35) would give (5, 95).
        const Platform::Vector2 drift = tip->RandomOffset();
        EXPECT_GE(drift.X, -15.0f);
        EXPECT_LE(drift.X, 15.0f);
        EXPECT_GE(drift.Y, 30.0f);
        EXPECT_LE(drift.Y, 40.0f);
        Seconds(0.2f);
        // One unit above the entity plus the drift, at the peak of the pop.
        EXPECT_NEAR(tip->Node()->LocalScale.X, c.Peak, 1e-3f);
        EXPECT_NEAR(tip->Node()->LocalPosition().Y, 60.0f + drift.Y, 1e-3f);
        EXPECT_NEAR(tip->Node()->LocalPosition().X, drift.X, 1e-3f);
        // At 0.6 seconds the text is still listed and at 0.7 it has been retired with scale 0, so
        // the animation ends between the two.
        Seconds(0.4f);
        EXPECT_EQ(form->ActiveTipItems().size(), 1u);
        Seconds(0.1f);
        EXPECT_TRUE(form->ActiveTipItems().empty()) << c.Label;
        EXPECT_FLOAT_EQ(tip->Node()->LocalScale.X, 0.0f);
    }
    // The second case reused the item of the first, which had been returned to the pool.
    EXPECT_EQ(form->CreatedTips(), 1u);
}

TEST_F(UINormalFormTest, ABurstOfHitsOnOneTargetShowsEveryNumberClearOfTheOthers) {
    ASSERT_NE(form, nullptr);
    OverlayEnemy* enemy = Spawn(0.0f, 0.0f);
    OverlayEnemy* other = Spawn(0.0f, 0.0f);
    // Four hits in one frame on one target (a multi-hit skill), one on another target at the same spot.
    for (int i = 0; i < DamageTxtItem::StackPlaces; ++i) UINormalForm::ShowDamageText(enemy, Platform::LargeNumber(245.0), false);
    UINormalForm::ShowDamageText(other, Platform::LargeNumber(245.0), false);
    // Measured after the pop, because the larger scale at its peak would make the texts wider than
    // the sizes used below.
    Seconds(0.35f);  // settled at their places, back at scale 1
    const std::vector<DamageTxtItem*> tips = form->ActiveTipItems();
    ASSERT_EQ(tips.size(), 5u);
    // Places are counted per target, so the burst on the first enemy does not push this text
    // upwards even though both stand at the same spot.
    EXPECT_EQ(tips[4]->Place(), 0) << "another target's numbers start at its own first place";
    // "245" at 28 px is about 45 x 28 px: two numbers overlap unless they stand a line apart or
    // side by side.
    for (size_t a = 0; a < 4; ++a) {
        EXPECT_EQ(tips[a]->Place(), static_cast<int>(a));
        for (size_t b = a + 1; b < 4; ++b) {
            // Six pairs are compared. Being far enough apart on one axis is enough, which allows
            // both stacked and side-by-side places.
            const Platform::Vector2 d = tips[a]->Node()->LocalPosition() - tips[b]->Node()->LocalPosition();
            EXPECT_TRUE(std::abs(d.Y) >= 28.0f || std::abs(d.X) >= 45.0f) << a << " and " << b << " overlap";
        }
    }
    // Once they are gone the next number takes the first place again; a fifth one at once takes the
    // oldest's place rather than a place off above the others.
    Seconds(0.4f);
    // The texts have now run for 0.75 seconds in all, which is past their animation, so the places
    // are free again.
    ASSERT_TRUE(form->ActiveTipItems().empty());
    // The <= makes five texts for four places. The last one has index 4 and wraps round to place
    // 0.
    for (int i = 0; i <= DamageTxtItem::StackPlaces; ++i) UINormalForm::ShowDamageText(enemy, Platform::LargeNumber(7.0), false);
    ASSERT_EQ(form->ActiveTipItems().size(), 5u);
    EXPECT_EQ(form->ActiveTipItems()[0]->Place(), 0);
    EXPECT_EQ(form->ActiveTipItems()[4]->Place(), 0);
}

TEST_F(UINormalFormTest, DamageTextsAreCappedAtAHundredAndSwitchedOffByTheSetting) {
    ASSERT_NE(form, nullptr);
    OverlayEnemy* enemy = Spawn(0.0f, 0.0f);
    // The cap for texts is exact: the 101st call is dropped, whereas bars let one more in at 50.
    for (int i = 0; i < 101; ++i) UINormalForm::ShowDamageText(enemy, Platform::LargeNumber(5.0), false);
    EXPECT_EQ(form->ActiveTipItems().size(), 100u);
    Seconds(0.8f);
    EXPECT_TRUE(form->ActiveTipItems().empty());

    Settings().SetBool(Constant::Setting::FloatText, false);
    UINormalForm::ShowDamageText(enemy, Platform::LargeNumber(5.0), false);
    EXPECT_TRUE(form->ActiveTipItems().empty());
    // A boss's "MISS" is sent without the setting's test.
    UINormalForm::ShowText(enemy, "MISS", false);
    ASSERT_EQ(form->ActiveTipItems().size(), 1u);
    EXPECT_EQ(form->ActiveTipItems()[0]->Txt()->ShownText(), "MISS");
}

TEST_F(UINormalFormTest, MissingEntitiesAreRefusedWithAWarning) {
    ASSERT_NE(form, nullptr);
    Platform::LogCapture log;
    form->ShowHPBar(nullptr, 1.0f, false);
    form->ShowTipTxt(nullptr, "5", false);
    // The pointer is not null here, but the entity is no longer shown, so a null test alone would
    // let it through.
    OverlayEnemy* hidden = Spawn(0.0f, 0.0f);
    Hide(hidden);
    form->ShowTipTxt(hidden, "5", false);
    EXPECT_TRUE(form->ActiveHPBarItems().empty());
    EXPECT_TRUE(form->ActiveTipItems().empty());
    int warnings = 0;
    for (const auto& r : log.Records())
        if (r.Level == Platform::LogLevel::Warning && r.Message == "Entity is invalid.") ++warnings;
    // One warning for each refused call: the bar without an entity, the text without one and the
    // text on the hidden enemy.
    EXPECT_EQ(warnings, 3);
}

TEST_F(UINormalFormTest, WithoutTheAvatarsCameraTextsAreReleasedAtOnceAndPointsRetiredNextFrame) {
    ASSERT_NE(form, nullptr);
    PlayerEntity::MainCame = nullptr;  // no avatar shown
    OverlayEnemy* other = Spawn(1.0f, 0.0f);
    // Unplaceable texts never hold the cap: far more than a hundred calls, none kept.
    for (int i = 0; i < 150; ++i) form->ShowTipTxt(other, "9", false);
    EXPECT_TRUE(form->ActiveTipItems().empty());
    // Each text goes back to the pool before the next call, so 150 calls share a single item.
    EXPECT_EQ(form->CreatedTips(), 1u);

    FlyPointItem* point = form->ShowFlyPoint(1.0f, 1.0f);
    ASSERT_NE(point, nullptr);
    // A point is handled differently from a text: the caller still receives it, hidden, and it
    // stays in the active list until the next frame removes it.
    EXPECT_FALSE(point->IsShow());
    EXPECT_EQ(form->ActivePoints().size(), 1u);
    Frames(1);
    EXPECT_TRUE(form->ActivePoints().empty());
}

TEST_F(UINormalFormTest, AFlyPointRisesToTheHudWithItsTrailAndIsRetiredOnArrival) {
    ASSERT_NE(form, nullptr);
    FlyPointItem* point = form->ShowFlyPoint(2.0f, -1.0f);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->IsShow());
    // A fly point starts exactly at the given world position, without the offset upwards that bars
    // and texts have: (2, -1) becomes (120, -60).
    EXPECT_NEAR(point->Node()->LocalPosition().X, 120.0f, 1e-3f);
    EXPECT_NEAR(point->Node()->LocalPosition().Y, -60.0f, 1e-3f);
    Platform::UINode* nearest = point->Node()->FindDeep("Trail0");
    ASSERT_NE(nearest, nullptr);
    Seconds(0.3f);
    ASSERT_GE(point->Trail().size(), 2u);
    // The nearest dot trails two frames behind the point.
    EXPECT_TRUE(nearest->ActiveSelf());
    // The dot is a child of the point, so its local position is the trail position minus the
    // point's own. The last entry of the trail is the newest, and size() - 2 steps back from it.
    const Platform::Vector2 behind = point->Trail()[point->Trail().size() - 2] - point->Node()->LocalPosition();
    EXPECT_NEAR(nearest->LocalPosition().X, behind.X, 1e-3f);
    EXPECT_NEAR(nearest->LocalPosition().Y, behind.Y, 1e-3f);
    Seconds(0.3f);
    // The flight is over within 0.6 seconds. The point hides itself and clears its trail at once,
    // but leaves the active list one frame later.
    EXPECT_FALSE(point->IsShow());
    EXPECT_TRUE(point->Trail().empty());
    EXPECT_FALSE(nearest->ActiveSelf());
    EXPECT_NEAR(point->Node()->LocalPosition().Y, FlyPointItem::TargetHeight, 1e-3f);
    Frames(1);
    EXPECT_TRUE(form->ActivePoints().empty());
}

TEST_F(UINormalFormTest, AtGameOverBarsAndTextsGoAtTheNextFrameWhilePointsFinishTheirFlight) {
    ASSERT_NE(form, nullptr);
    OverlayEnemy* enemy = Spawn(0.0f, 0.0f);
    form->ShowHPBar(enemy, 1.0f, false);
    form->ShowTipTxt(enemy, "5", false);
    form->ShowFlyPoint(0.0f, 0.0f);
    // Set after the items are shown, so the test covers items already on screen when the game
    // ends.
    Game.Over = true;
    Frames(1);
    EXPECT_TRUE(form->ActiveHPBarItems().empty());
    EXPECT_TRUE(form->ActiveTipItems().empty());
    EXPECT_EQ(form->ActivePoints().size(), 1u);
    // Long enough for the rest of the flight, which the previous test shows to be over within 0.6
    // seconds.
    Seconds(0.65f);
    EXPECT_TRUE(form->ActivePoints().empty());
}

TEST_F(UINormalFormTest, ClosingRetiresEveryItemAndKeepsNoMoreThanEachPoolsCapacity) {
    ASSERT_NE(form, nullptr);
    OverlayEnemy* enemy = Spawn(0.0f, 0.0f);
    form->ShowHPBar(enemy, 1.0f, false);
    for (int i = 0; i < 40; ++i) form->ShowTipTxt(enemy, "5", true);
    FlyPointItem* point = form->ShowFlyPoint(0.0f, 0.0f);
    UIExtension::CloseUIForm(Ui(), UIFormId::UINormalForm);
    EXPECT_TRUE(form->ActiveHPBarItems().empty());
    EXPECT_TRUE(form->ActiveTipItems().empty());
    EXPECT_TRUE(form->ActivePoints().empty());
    EXPECT_FALSE(point->IsShow());
    EXPECT_EQ(form->CreatedHPBars(), 1u);
    // The pool drops what exceeds its capacity when the texts come back, and the created count
    // falls with it. The 40 texts above must be no fewer than that capacity for the equality to
    // hold.
    EXPECT_EQ(form->CreatedTips(), static_cast<size_t>(form->m_InstanceTipPoolCapacity));
    EXPECT_EQ(form->CreatedPoints(), 1u);
}

}  // namespace
}  // namespace GameLogic::FormTest
