// The avatar: joystick movement and facing, its two body layers, hits announced then applied, death
// and rebirth, and the camera size of each mode.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/src/battle/player/AvatarFixture.h"

namespace AvatarTest {
namespace {

using GameLogic::PlayerEntity;
using GameLogic::RoleAnimType;
using GameLogic::RoleExpression;

class PlayerEntityTest : public AvatarFixture {};

Platform::Vector2 Velocity(PlayerEntity* avatar) { return avatar->RigidBody()->Velocity(); }

// Takes the avatar through three states: shown, a foreign form opened, the role form opened. Only
// the last may switch on movement and damage.
TEST_F(PlayerEntityTest, NothingRunsBeforeTheRoleFormOpens) {
    PlayerEntity* avatar = ShowAvatar();
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->CareerController(), nullptr);
    EXPECT_FALSE(avatar->CompleteInit());
    Stick(1.0f, 0.0f);
    Run(10);
    // Compared exactly, without a tolerance: a full tilt held for ten frames must not have touched
    // the velocity at all.
    EXPECT_EQ(Velocity(avatar), Platform::Vector2{});
    // A hit now is dropped: the controller has no health to lose yet.
    avatar->DoDamage(PlainHit(50.0, avatar, false));
    // Empty means that the hit was dropped before the announcement, not announced and then
    // ignored.
    EXPECT_TRUE(m_Hits.Seen.empty());
    EXPECT_FALSE(avatar->IsDead());
    // Another form opening does not make it ready.
    Platform::OpenUIFormSuccessEventArgs other;
    // UIForm is left unset here, so the avatar has to check which form opened and not merely that
    // one did.
    const Platform::OpenUIFormSuccessEventArgs* sent = &other;
    Platform::EventBus::Instance().Send(Platform::UIFormManager::OpenUIFormSuccessEventId(), sent);
    EXPECT_FALSE(avatar->CompleteInit());
    MakeReady(avatar);
    EXPECT_EQ(avatar->RoleForm(), &m_RoleForm);
}

TEST_F(PlayerEntityTest, ShowPlaysTheIdleLayersAndTheBattleReadyPose) {
    PlayerEntity* avatar = ShowAvatar();
    EXPECT_EQ(LowerClip(avatar), "Anim_T_Stand");
    EXPECT_EQ(UpperClip(avatar), "Anim_T_WIdle");
    EXPECT_TRUE(avatar->IsFaceRight());
    // MainCame is static and follows the avatar on show; hiding the avatar clears it again.
    EXPECT_EQ(PlayerEntity::MainCame, avatar->Camera());
    MakeReady(avatar);
    Run(1);
    // Standing in a battle: the upper body takes the ready pose.
    EXPECT_EQ(avatar->MoveAnimType(), RoleAnimType::Idle);
    // The same layer played the idle clip before the avatar was ready, so this shows the switch
    // between the two standing poses.
    EXPECT_EQ(UpperClip(avatar), "Anim_T_WReady");
}

TEST_F(PlayerEntityTest, JoystickMovesAtFullSpeedForAnyTiltAndTurnsTheBody) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    // A speed proportional to the tilt would give 0.05 * 5 = 0.25. The expected 5 shows that only
    // the direction counts.
    Stick(0.05f, 0.0f);  // a slight tilt
    // Velocity approaches its target step by step. If each frame keeps 60 % of the gap, 30 frames
    // leave about 5 * 0.6^30, near 0.000001, well inside the tolerance.
    Run(30);
    EXPECT_NEAR(Velocity(avatar).X, 5.0f, 1e-3f);
    EXPECT_EQ(LowerClip(avatar), "Anim_T_Run");
    EXPECT_TRUE(avatar->IsFaceRight());

    Stick(-1.0f, 0.0f);
    Run(30);
    EXPECT_NEAR(Velocity(avatar).X, -5.0f, 1e-3f);
    EXPECT_FALSE(avatar->IsFaceRight());
    Platform::Vector3 euler = avatar->BodyTransform()->LocalEulerAngles();
    // The absolute value accepts both 180 and -180, which are the same rotation.
    EXPECT_NEAR(std::fabs(euler.Y), 180.0f, 1e-2f);

    // At rest the target is zero: one frame of dt 0.02 keeps 60 % of the velocity.
    Stick(0.0f, 0.0f);
    Run(1);
    // One frame from -5 leaves -5 * 0.6 = -3, so the body still slides while the legs already
    // stand.
    EXPECT_NEAR(Velocity(avatar).X, -3.0f, 1e-3f);
    EXPECT_EQ(LowerClip(avatar), "Anim_T_Stand");
    EXPECT_FALSE(avatar->IsFaceRight());  // no input keeps the facing
}

// The property is a percentage on top of the base speed of 5. A bonus of 100 gives 5 * 2 = 10,
// while 500 would give 30 but is held at 15, three times the base.
TEST_F(PlayerEntityTest, MoveSpeedBonusScalesTheSpeed) {
    struct Case {
        float MoveSpeed;
        float Expected;
    };
    for (const Case& c : {Case{0.0f, 5.0f}, Case{100.0f, 10.0f}, Case{500.0f, 15.0f}}) {
        SCOPED_TRACE(c.MoveSpeed);
        PlayerEntity* avatar = ShowAvatar();
        MakeReady(avatar, {{PropertyType::MoveSpeed, c.MoveSpeed}});
        Stick(0.0f, 1.0f);
        Run(40);
        EXPECT_NEAR(Velocity(avatar).Y, c.Expected, 1e-3f);
        // Each case shows an avatar anew. Without the hide and the input reset, the old avatar and
        // the held stick would carry over into the next case.
        Manager().HideEntity(avatar->Id());
        Platform::Input::Instance().Reset();
    }
}

TEST_F(PlayerEntityTest, FacingFollowsTheTargetButNotDuringAnAttack) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    // Out of attack reach but within the search: a target without an attack.
    BattleTest::TestEnemy* enemy = AddEnemy(-5.0f, 0.0f);
    Stick(1.0f, 0.0f);  // the walk points right; the target wins
    Run(2);
    ASSERT_EQ(avatar->TargetEnemy(), enemy);
    EXPECT_FALSE(avatar->IsFaceRight());

    // The same enemy is moved and not replaced, so the target stays and only its side changes.
    enemy->CachedTransform().SetPosition({5.0f, 0.0f, 0.0f});
    Run(1);
    EXPECT_TRUE(avatar->IsFaceRight());

    // Exactly the avatar's x faces left.
    enemy->CachedTransform().SetPosition({0.0f, 5.0f, 0.0f});
    Run(1);
    EXPECT_FALSE(avatar->IsFaceRight());

    // Set by hand, as no real attack runs here. The avatar faces left at this point and the enemy
    // moves to its right, so keeping left shows that an attack locks the facing.
    avatar->CareerController()->IsAttacking = true;
    enemy->CachedTransform().SetPosition({5.0f, 1.0f, 0.0f});
    Run(1);
    EXPECT_FALSE(avatar->IsFaceRight());
}

TEST_F(PlayerEntityTest, AttackPoseSpeedsUpToFitTheAttackInterval) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    // Clip 0.5 s: a longer interval plays it at speed 1, a shorter one fits it in.
    EXPECT_FLOAT_EQ(avatar->PlayAttackAnim(1.0f), 0.5f);
    EXPECT_EQ(UpperClip(avatar), "Anim_T_WAttack");
    // Speed is clip length over interval, 0.5 / 0.25 = 2, and the pose then takes 0.25 s. The
    // return value is the time the pose really lasts, which is why the longer interval above
    // returned 0.5 and not 1.
    EXPECT_FLOAT_EQ(avatar->PlayAttackAnim(0.25f), 0.25f);
    auto* player = avatar->Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
    EXPECT_FLOAT_EQ(player->GetLayer(1)->Speed(), 2.0f);
}

TEST_F(PlayerEntityTest, EliteHitIsReducedBeforeItIsAnnouncedThenApplied) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar, {{PropertyType::EliteDamageReduce, 30.0f}});
    avatar->DoDamage(PlainHit(100.0, avatar, true));
    ASSERT_EQ(m_Hits.Seen.size(), 1u);
    // The reduction comes before the event: 100 * (1 - 0.30) = 70 is what listeners see, and the
    // same 70 leaves 930 of 1000 health.
    EXPECT_NEAR(m_Hits.Seen[0], 70.0, 1e-3);
    EXPECT_NEAR(avatar->CareerController()->RoleHealth().ToDouble(), 930.0, 1e-3);

    avatar->DoDamage(PlainHit(100.0, avatar, false));
    ASSERT_EQ(m_Hits.Seen.size(), 2u);
    EXPECT_NEAR(m_Hits.Seen[1], 100.0, 1e-3);
    // The second hit is not from an elite, so it counts in full: 930 - 100 = 830, or 0.83 of the
    // maximum. No frame runs between the hits, so an ordinary hit grants no protection against the
    // next.
    EXPECT_NEAR(avatar->HealthRadio().ToDouble(), 0.83, 1e-4);
}

TEST_F(PlayerEntityTest, TakenHitShowsTheEffectAndTheHurtPoseForAMoment) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    // Brings the upper body into the ready pose first, so that its return after the hurt pose can
    // be checked.
    Run(1);
    avatar->DoDamage(PlainHit(10.0, avatar, false));
    EXPECT_EQ(avatar->Character()->CurrentExpression(), RoleExpression::Hurt);
    EXPECT_EQ(UpperClip(avatar), "Anim_T_Hit");
    // The pose and face change inside DoDamage, but the effect entity is looked for only after two
    // frames.
    Run(2);
    EXPECT_EQ(ShownCount("T_Effect"), 1u);
    // Together with the two frames above this makes 7 * 0.02 = 0.14 s, just beyond the 0.1 s that
    // the hurt pose lasts.
    Run(5);  // past 100 ms
    EXPECT_EQ(avatar->Character()->CurrentExpression(), RoleExpression::Default);
    EXPECT_EQ(UpperClip(avatar), "Anim_T_WReady");
}

TEST_F(PlayerEntityTest, DodgedHitIsAnnouncedButChangesNothing) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    Run(1);
    // The listener clears the damage during the announcement, so the avatar must read the amount
    // again afterwards and skip health, pose and effect when it is zero.
    m_Hits.ZeroIt = true;
    avatar->DoDamage(PlainHit(40.0, avatar, false));
    ASSERT_EQ(m_Hits.Seen.size(), 1u);
    EXPECT_NEAR(avatar->CareerController()->RoleHealth().ToDouble(), 1000.0, 1e-3);
    EXPECT_EQ(avatar->Character()->CurrentExpression(), RoleExpression::Default);
    // One frame more than the hit test needs to see its effect, so a count of zero means none was
    // made, not that it is late.
    Run(3);
    EXPECT_EQ(ShownCount("T_Effect"), 0u);
}

TEST_F(PlayerEntityTest, HitDuringAnAttackKeepsThePoseAndFace) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    avatar->PlayAttackAnim(1.0f);
    // PlayAttackAnim only plays the clip; the flag that guards pose and face belongs to the
    // controller and is set by hand here.
    avatar->CareerController()->IsAttacking = true;
    avatar->DoDamage(PlainHit(10.0, avatar, false));
    EXPECT_EQ(UpperClip(avatar), "Anim_T_WAttack");
    EXPECT_NE(avatar->Character()->CurrentExpression(), RoleExpression::Hurt);
    Run(2);
    // The attack suppresses the hurt pose and face only; the hit effect still appears.
    EXPECT_EQ(ShownCount("T_Effect"), 1u);
}

TEST_F(PlayerEntityTest, LethalHitKillsWithoutEffectAndRebirthRestoresTheAvatar) {
    GameLogic::DRBattleLevel level;
    level.Id = 1;
    level.Rebirth = true;
    m_AvatarGame.Level = &level;
    // Starts away from the origin and soon turns left, so that the reset of both place and facing
    // by the rebirth can be seen.
    PlayerEntity* avatar = ShowAvatar(3.0f, 2.0f);
    MakeReady(avatar);
    Stick(-1.0f, 0.0f);
    Run(5);
    ASSERT_FALSE(avatar->IsFaceRight());

    avatar->DoDamage(PlainHit(5000.0, avatar, false));
    EXPECT_TRUE(avatar->IsDead());
    EXPECT_EQ(m_Hits.Deaths, 1);
    // With a rebirth on offer the death is announced and the battle goes on.
    // DeathWithoutRebirthLosesTheBattle expects the reverse of both.
    EXPECT_FALSE(m_AvatarGame.Over);
    EXPECT_EQ(avatar->Character()->CurrentExpression(), RoleExpression::Dead);
    EXPECT_EQ(LowerClip(avatar), "Anim_T_Death");
    EXPECT_EQ(UpperClip(avatar), "Anim_T_WIdle");
    EXPECT_FALSE(Platform::Joystick::Get(PlayerEntity::JoystickName).Enabled());
    EXPECT_EQ(Velocity(avatar), Platform::Vector2{});
    auto* collider = avatar->Object().GetComponentInChildren<Platform::ColliderComponent>(true);
    EXPECT_FALSE(collider->Enabled());
    // The stick is still held to the left from before the death, so these frames would move an
    // avatar that still listened to it.
    Run(3);
    EXPECT_EQ(ShownCount("T_Effect"), 0u);
    EXPECT_EQ(Velocity(avatar), Platform::Vector2{});  // the dead avatar does not move

    avatar->PlayerRebirth();
    EXPECT_FALSE(avatar->IsDead());
    EXPECT_TRUE(avatar->IsFaceRight());
    // The rebirth goes to the world origin, not back to (3, 2) where the avatar was shown. No
    // frame has run since, so the still held stick has not moved it yet and the comparison can be
    // exact.
    EXPECT_EQ(avatar->CachedTransform().Position(), Platform::Vector3::Zero());
    EXPECT_EQ(avatar->BodyTransform()->LocalRotation(), Platform::Quaternion::Identity());
    EXPECT_TRUE(collider->Enabled());
    EXPECT_TRUE(Platform::Joystick::Get(PlayerEntity::JoystickName).Enabled());
    EXPECT_NEAR(avatar->HealthRadio().ToDouble(), 1.0, 1e-6);
    EXPECT_EQ(avatar->Character()->CurrentExpression(), RoleExpression::Default);
    // Right after the rebirth the role cannot be hurt for a while.
    avatar->DoDamage(PlainHit(100.0, avatar, false));
    EXPECT_NEAR(avatar->HealthRadio().ToDouble(), 1.0, 1e-6);
}

TEST_F(PlayerEntityTest, DeathWithoutRebirthLosesTheBattle) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    avatar->DoDamage(PlainHit(5000.0, avatar, false));
    EXPECT_TRUE(avatar->IsDead());
    // Level is null in this test, so there is nothing to offer a rebirth: the battle is over and
    // lost, and the death event is not sent.
    EXPECT_EQ(m_Hits.Deaths, 0);
    EXPECT_TRUE(m_AvatarGame.Over);
    EXPECT_FALSE(m_AvatarGame.Won);
}

TEST_F(PlayerEntityTest, RecordPutsTheRoleInPlayAndSaysWhereTheAvatarStands) {
    // A second role, distinct from the fixture's, so that the change of the global can be told
    // apart from the state SetUp left.
    auto other = std::make_shared<GameLogic::RoleData>();
    other->Career = GameLogic::RoleCareer::Warrior;
    const GameLogic::DRCareer* row = &GameLogic::ConfigSystem::Instance().Tables().DRCareerTable().Get(other->Career);
    // Holding the old manager keeps its memory in use, so the new one cannot land at the same
    // address and make the inequality below fail by chance.
    auto previousTable = GameLogic::PlayerData::PropertyManager;
    std::unique_ptr<GameLogic::PlayerEntityData> record = GameLogic::PlayerEntityData::Create(other, row, false);
    EXPECT_EQ(GameLogic::PlayerData::RoleData, other);
    ASSERT_NE(GameLogic::PlayerData::PropertyManager, nullptr);
    EXPECT_NE(GameLogic::PlayerData::PropertyManager, previousTable);
    EXPECT_FLOAT_EQ(GameLogic::PlayerEntityData::GetProperty(PropertyType::Health), 1000.0f);
    EXPECT_EQ(record->Position(), Platform::Vector3::Zero());

    // A menu record while a mode still runs: the record decides, so the upper body stands idle.
    auto* avatar = dynamic_cast<PlayerEntity*>(GameLogic::EntityExtension::ShowEntitySync(
        Manager(), AvatarIds::Avatar, "Role", GameLogic::EntityExtension::LogicType<PlayerEntity>(), record.get()));
    ASSERT_NE(avatar, nullptr);
    // The entity refers to the record itself, which the test still owns. The avatar must therefore
    // be hidden, and let go of the record, before the unique_ptr frees it.
    EXPECT_EQ(avatar->Infor(), record.get());
    EXPECT_FALSE(avatar->IsBattle());
    EXPECT_EQ(avatar->CareerConfig(), row);
    OpenRoleForm();
    Run(1);
    EXPECT_EQ(UpperClip(avatar), "Anim_T_WIdle");
    Manager().HideEntity(avatar->Id());
    EXPECT_EQ(avatar->Infor(), nullptr);
}

TEST_F(PlayerEntityTest, CameraSizeFollowsTheModeOnEveryShow) {
    // The order of the cases matters: Classical directly after Tower shows that the template's
    // size is restored and the 15 does not stick to the pooled avatar.
    struct Case {
        GameLogic::GameMode Mode;
        int Width;
        float Expected;
    };
    // The same pooled avatar serves every show: tower 15, others the template's 8; a screen twice
    // as wide as the design ratio halves the size.
    for (const Case& c : {Case{GameLogic::GameMode::Tower, 1280, 15.0f}, Case{GameLogic::GameMode::Classical, 1280, 8.0f},
                          Case{GameLogic::GameMode::Tower, 2560, 7.5f}, Case{GameLogic::GameMode::Training, 2560, 4.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        m_AvatarGame.ModeValue = c.Mode;
        // Must come before the show, because the size is worked out at that moment and no frame
        // runs afterwards.
        Platform::Screen::SetSize(c.Width, 720);
        PlayerEntity* avatar = ShowAvatar();
        ASSERT_NE(avatar->Camera(), nullptr);
        EXPECT_FLOAT_EQ(avatar->Camera()->OrthographicSize, c.Expected);
        Manager().HideEntity(avatar->Id());
        EXPECT_EQ(PlayerEntity::MainCame, nullptr);
    }
}

TEST_F(PlayerEntityTest, HideDropsTheControllerAndFormAndStopsTheJoystick) {
    PlayerEntity* avatar = ShowAvatar();
    MakeReady(avatar);
    Manager().HideEntity(avatar->Id());
    EXPECT_EQ(avatar->CareerController(), nullptr);
    EXPECT_EQ(avatar->RoleForm(), nullptr);
    // With its controller gone, a hidden avatar counts as dead, so code that still holds the
    // pointer does not take it for a living role.
    EXPECT_TRUE(avatar->IsDead());
    EXPECT_FALSE(Platform::Joystick::Get(PlayerEntity::JoystickName).Enabled());
    // Hidden, the avatar no longer listens: a pet change reaches nobody.
    EquipPet(AvatarIds::Fox);
    // EquipPet has already changed the data, so a listener left behind would find a pet to show.
    // The frames that follow give a late one time to appear.
    Platform::EventBus::Instance().Send(GameLogic::Constant::GameEvent::OnPetEquipStateChangeEventId);
    Run(3);
    EXPECT_EQ(ShownCount("T_Pet"), 0u);
}

}  // namespace
}  // namespace AvatarTest
