// Elite skills on a real enemy: how the enemy makes, runs and clears them, and what each kind does
// (slow on hit, the property draw, cooldown casts, the grab, the death volleys).
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/framework/ReferencePool.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/enemy/EnemySkills.h"
#include "tests/src/battle/enemy/EnemyFixture.h"

namespace EnemyTest {
namespace {

using BattleTest::Ids;
using GameLogic::EnemyEntity;
using GameLogic::PropertyType;
using Platform::Vector2;

// Ids of the rows that SetUp writes. Those from 10001 up are skill rows, while TwoParts and
// NoParts are enemy rows, so the two kinds must not be swapped in ShowWith.
struct Rows {
    static constexpr int Slow = 10001;
    static constexpr int Property = 10003;
    static constexpr int Demon = 10005;
    static constexpr int Meteor = 10006;
    static constexpr int Sword = 10007;
    static constexpr int Grab = 10008;
    static constexpr int Explosion = 10009;
    static constexpr int Laser = 10010;
    static constexpr int Shoot = 10011;
    static constexpr int Zone = 10012;
    // The row exists, but its Handle names no skill class, so the enemy has nothing to make from
    // it.
    static constexpr int Unknown = 10020;
    // The Handle is a real class here; it is the bullet id 999 that has no row.
    static constexpr int NoBullet = 10021;
    static constexpr int TwoParts = 1010;  // enemy row with NumberOne 2
    static constexpr int NoParts = 1011;   // enemy row with NumberOne 0
};

// The player of the grab case that carries an ImmunePullRepel buff.
class ImmunePlayer : public BattleTest::TestPlayer {
public:
    // Answers yes when ImmunePullRepel is among the types asked for, and no to a query about other
    // buffs alone.
    bool HasBuff(std::span<const GameLogic::BuffType> types) override {
        return std::find(types.begin(), types.end(), GameLogic::BuffType::ImmunePullRepel) != types.end();
    }
};

class EliteSkillTest : public EnemyFixture {
protected:
    // The base set-up runs first. Two tables are then replaced by key, which leaves the other
    // entries of m_Tables as they were, and the Load at the end makes the new rows available to
    // SkillRow and EnemyConfig.
    void SetUp() override {
        EnemyFixture::SetUp();
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        // Builds a skill row from shared defaults. The extra fields are written afterwards, so a
        // row may also override a default such as the weight of 10.
        auto skill = [](int id, const char* handle, BattleTest::Json extra) {
            BattleTest::Json fields = {{"Id", id}, {"Handle", handle}, {"Weight", 10}};
            for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
            return BattleTest::Row("DREnemySkillTable", fields);
        };
        // The tests repeat these values as literals: Number sets the expected shot counts, Cd the
        // cooldowns and AddBuffRate the hit rate. A change here has to be carried into the
        // matching checks.
        m_Tables[FileOf("DREnemySkillTable")] = TableBytes(
            "DREnemySkillTable",
            {skill(Rows::Slow, "GameLogic.EnemyAttackReduceMoveSpeed",
                   {{"SkillValue", -30.0}, {"BuffDuration", 2.0}, {"AddBuffRate", 30.0}}),
             skill(Rows::Property, "GameLogic.EnemyPropertySkill", {}),
             skill(Rows::Demon, "GameLogic.EnemyDemonSkill",
                   {{"Number", 3}, {"SkillValue", 1.5}, {"Cd", 4.0}, {"RangeValue", 2.0}, {"BulletId", Ids::Straight}}),
             skill(Rows::Meteor, "GameLogic.EnemyMeteoriteSkill",
                   {{"Number", 3}, {"SkillValue", 0.05}, {"Cd", 6.0}, {"BulletId", Ids::Straight}}),
             skill(Rows::Sword, "GameLogic.EnemyFlySwordSkill",
                   {{"Number", 4}, {"SkillValue", 1.0}, {"Cd", 5.0}, {"BulletId", Ids::RangeFly}}),
             skill(Rows::Grab, "GameLogic.EnemyGrabSkill", {}),
             skill(Rows::Explosion, "GameLogic.EnemyDeadExplosionSkill",
                   {{"Number", 1}, {"SkillValue", 0.1}, {"BulletId", Ids::Straight}}),
             skill(Rows::Laser, "GameLogic.EnemyDeadLaserRaySkill", {{"Number", 2}, {"BulletId", Ids::Straight}}),
             skill(Rows::Shoot, "GameLogic.EnemyDeadShootSkill",
                   {{"Number", 6}, {"SkillValue", 0.5}, {"BulletId", Ids::Straight}}),
             skill(Rows::Zone, "GameLogic.EnemyDeadSpawnZoneSkill",
                   {{"Number", 4}, {"SkillValue", -30.0}, {"Duration", 3.0}, {"RangeValue", 1.0},
                    {"BulletId", Ids::SlowField}}),
             skill(Rows::Unknown, "GameLogic.NoSuchSkill", {}),
             skill(Rows::NoBullet, "GameLogic.EnemyDemonSkill", {{"Number", 2}, {"Cd", 1.0}, {"BulletId", 999}})});
        m_Tables[FileOf("DREnemyTable")] = TableBytes(
            "DREnemyTable", {EnemyRow(EnemyIds::Foe, "Foe", {}), EnemyRow(Rows::TwoParts, "Foe", {{"NumberOne", 2}}),
                             EnemyRow(Rows::NoParts, "Foe", {{"NumberOne", 0}})});
        GameLogic::ConfigSystem::Instance().Load();
    }

    const GameLogic::DREnemySkill& SkillRow(int id) {
        return GameLogic::ConfigSystem::Instance().Tables().DREnemySkillTable().Get(id);
    }

    // Shows an enemy of the row carrying exactly these elite effects, in picking order.
    EnemyEntity* ShowWith(std::vector<int> skills, float x, float y, int row = EnemyIds::Foe) {
        // Creates the record first and edits it before the show, because the enemy makes its
        // skills from the record while it is being shown. Clearing the list removes whatever
        // Create may have put there, so an empty argument gives an enemy without elite skills.
        GameLogic::EnemyData* record =
            GameLogic::EnemyData::Create(EnemyConfig(row), Platform::Quaternion::Identity(), false);
        record->Skills().clear();
        // The record stores pointers to the table rows, not copies, so the rows must outlive the
        // enemy.
        for (int id : skills) record->Skills().push_back(&SkillRow(id));
        record->SetPosition({x, y, 0.0f});
        auto* enemy = dynamic_cast<EnemyEntity*>(GameLogic::EntityExtension::ShowEntitySync(
            Manager(), EnemyIds::FoeEntity, "Enemy", GameLogic::EntityExtension::LogicType("GameLogic.EnemyEntity"),
            record));
        // Passes the new position to the physics world at once, so that queries made before the
        // next frame find the enemy there.
        Platform::PhysicsWorld::Instance().SyncTransforms();
        return enemy;
    }

    // Returns the first skill of the type, or null. The enemy still owns it, so the pointer must
    // not be used after the enemy is hidden and its skills are cleared.
    template <class T>
    T* Skill(EnemyEntity& enemy) {
        for (const auto& skill : enemy.Skills())
            if (auto* typed = dynamic_cast<T*>(skill.get())) return typed;
        return nullptr;
    }

    // The records of the projectiles shown now.
    std::vector<const GameLogic::BulletData*> Shots() {
        // Entities of the group whose record is not a BulletData are passed over. The pointers
        // belong to the shown projectiles, so take a fresh list after running more frames.
        std::vector<const GameLogic::BulletData*> shots;
        for (Platform::EntityLogic* logic : Manager().GetEntities("T_Bullet"))
            if (auto* entity = dynamic_cast<GameLogic::Entity*>(logic))
                if (auto* data = dynamic_cast<const GameLogic::BulletData*>(entity->GetEntityData())) shots.push_back(data);
        return shots;
    }

    // Projectile records made so far (a shown projectile may already have hit and gone).
    static int Made() {
        // Adds up two pools, since range projectiles have a record type of their own. The counts
        // are static running totals that earlier tests also raise, so callers compare them with a
        // value taken beforehand.
        return Platform::ReferencePool::GetInfo<GameLogic::BulletData>().AcquireReferenceCount +
               Platform::ReferencePool::GetInfo<GameLogic::RangeBulletData>().AcquireReferenceCount;
    }

    // Raises the hit event directly, without a projectile or an attack. The record returns to the
    // pool right after Send, so listeners must be done with it by then and may not keep it.
    void SendHit(GameLogic::IDamage* hurt, int ownerId, double damage) {
        GameLogic::DamageData* data =
            GameLogic::DamageData::Create(damage, ownerId, hurt, false, {}, false, -1, false);
        Platform::EventBus::Instance().Send(GameLogic::Constant::GameEvent::OnHitEventId, hurt, data);
        Platform::ReferencePool::Release(data);
    }
};

// Skills are made from the back of the picked list: Slow, Unknown, Demon gives Demon at index 0
// and Slow at index 1, with nothing in between for Unknown.
TEST_F(EliteSkillTest, TheEnemyMakesItsSkillsLastPickedFirstSkipsUnknownClassesAndClearsThemAtHide) {
    BattleTest::TestPlayer* player = SpawnPlayer(20.0f, 0.0f);
    EnemyEntity* enemy = ShowWith({Rows::Slow, Rows::Unknown, Rows::Demon}, 0.0f, 0.0f);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(enemy->Skills().size(), 2u);
    EXPECT_NE(dynamic_cast<GameLogic::EnemyDemonSkill*>(enemy->Skills()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<GameLogic::EnemyAttackReduceMoveSpeed*>(enemy->Skills()[1].get()), nullptr);
    EXPECT_EQ(enemy->BasicAttackSkillId, Rows::Slow);
    // Saved before the hide, because the hits sent afterwards must still name this owner.
    const int ownerId = enemy->Id();

    Manager().HideEntity(ownerId);
    EXPECT_TRUE(enemy->Skills().empty());
    // The cleared slow no longer listens.
    for (int i = 0; i < 50; ++i) SendHit(player, ownerId, 10.0);
    EXPECT_EQ(player->Buffs, 0);
}

// Zero damage stands for a dodged hit. Had either group of 200 hits counted, about 60 buffs would
// show up before the real run begins.
TEST_F(EliteSkillTest, SlowOnHitTakesAboutItsRateOfTheOwnersLandedHitsOnly) {
    BattleTest::TestPlayer* player = SpawnPlayer(20.0f, 0.0f);
    EnemyEntity* elite = ShowWith({Rows::Slow}, 0.0f, 0.0f);
    EnemyEntity* other = ShowWith({}, 0.0f, 5.0f);
    for (int i = 0; i < 200; ++i) SendHit(player, elite->Id(), 0.0);  // dodged
    for (int i = 0; i < 200; ++i) SendHit(player, other->Id(), 10.0);
    EXPECT_EQ(player->Buffs, 0);
    for (int i = 0; i < 1000; ++i) SendHit(player, elite->Id(), 10.0);
    // 1000 hits at 30 percent average 300 with a standard deviation of about 14.5, so the margin
    // of 60 is some four deviations and a random failure is very unlikely.
    EXPECT_NEAR(player->Buffs, 300, 60);
}

TEST_F(EliteSkillTest, ThePropertyDrawAddsOneTableValueAndKeepsAValueAlreadyThere) {
    EnemyEntity* enemy = ShowWith({}, 0.0f, 0.0f);
    const auto& table = GameLogic::EnemyPropertySkill::RandomPropertyDatas();
    ASSERT_EQ(table.size(), 12u);
    // Fills all twelve properties with a marker. A draw that overwrote an existing value would
    // replace the -1 with a table value, and 30 draws over twelve entries give it ample chance to
    // do so.
    for (const auto& [type, value] : table) enemy->SetPropertyData(type, -1.0f);
    for (int i = 0; i < 30; ++i) {
        GameLogic::EnemyPropertySkill skill;
        skill.InitSkill(enemy, &SkillRow(Rows::Property));
    }
    for (const auto& [type, value] : table) EXPECT_EQ(enemy->PropertyDatas().at(type), -1.0f);

    EnemyEntity* fresh = ShowWith({Rows::Property}, 0.0f, 3.0f);
    int added = 0;
    for (const auto& [type, value] : table) {
        auto it = fresh->PropertyDatas().find(type);
        // Compares the value as well as the key, because an enemy may already hold a property from
        // another source.
        if (it != fresh->PropertyDatas().end() && it->second == value) ++added;
    }
    EXPECT_EQ(added, 1);
}

// The skill is a local one on an enemy without skills, so it advances only through the Update
// calls here. The two distances lie just either side of the limit of five.
TEST_F(EliteSkillTest, ACooldownSkillCastsOnlyWithinFiveOfALivingTargetAndThenWaitsItsCooldown) {
    struct Case {
        float distance;
        int casts;
    };
    for (Case c : {Case{4.9f, 2}, Case{5.1f, 0}}) {
        SCOPED_TRACE(c.distance);
        BattleTest::TestPlayer* player = SpawnPlayer(c.distance, 0.0f);
        EnemyEntity* enemy = ShowWith({}, 0.0f, 0.0f);
        GameLogic::EnemyDemonSkill demon;
        demon.InitSkill(enemy, &SkillRow(Rows::Demon));
        int casts = 0;
        float last = demon.Cooldown();
        // 9 s of frames: the first cast once the initial 4 s are out, the second 4 s later.
        for (int frame = 0; frame < 450; ++frame) {
            demon.Update(Dt);
            // Between casts the cooldown does not rise, so a rise marks a restart and thus a cast.
            // With Cd 4.0 these come at about 4 s and 8 s, which makes two within 9 s.
            if (demon.Cooldown() > last) ++casts;
            last = demon.Cooldown();
        }
        EXPECT_EQ(casts, c.casts);
        // The skill is cleared while its owner is still shown, and both entities are then hidden
        // so that the next case starts with a fresh pair.
        demon.Clear();
        Manager().HideEntity(enemy->Id());
        Manager().HideEntity(player->Id());
    }
}

TEST_F(EliteSkillTest, TheDemonScattersItsShotsAroundThePlayerAndAMissingBulletRowFiresNothing) {
    SpawnPlayer(2.0f, 0.0f);
    EnemyEntity* enemy = ShowWith({}, 0.0f, 0.0f);
    enemy->SetPropertyData(PropertyType::Attack, 10.0f);
    GameLogic::EnemyDemonSkill demon;
    demon.InitSkill(enemy, &SkillRow(Rows::Demon));
    demon.CastSkill();
    // The shots may come out over several frames; four frames are enough for all three.
    Run(4);
    std::vector<const GameLogic::BulletData*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (const GameLogic::BulletData* shot : shots) {
        EXPECT_EQ(shot->DamageType(), PropertyType::RangeDamage);
        // Without a target the shots are not tied to the player, although they are scattered
        // around the player's position.
        EXPECT_EQ(shot->Target(), nullptr);
    }

    GameLogic::EnemyDemonSkill broken;
    broken.InitSkill(enemy, &SkillRow(Rows::NoBullet));
    broken.CastSkill();
    // The cooldown starts even though nothing was fired, so a skill with a missing bullet row
    // still waits its 1 s.
    EXPECT_FLOAT_EQ(broken.Cooldown(), 1.0f);
    Run(4);
    // These are still the three shots of the first skill; a working cast would have added two
    // more.
    EXPECT_EQ(Shots().size(), 3u);
    demon.Clear();
    broken.Clear();
}

TEST_F(EliteSkillTest, TheMeteorCooldownRestartsOnlyAfterTheLastMeteor) {
    SpawnPlayer(2.0f, 0.0f);
    EnemyEntity* enemy = ShowWith({}, 0.0f, 0.0f);
    GameLogic::EnemyMeteoriteSkill meteor;
    meteor.InitSkill(enemy, &SkillRow(Rows::Meteor));
    // The update that runs the cooldown out casts at once.
    for (int i = 0; i < 400 && meteor.Cooldown() > 0.0f; ++i) meteor.Update(Dt);
    EXPECT_LE(meteor.Cooldown(), 0.0f);
    Run(5);
    // Run brings out the remaining meteors but does not update this local skill, so the restarted
    // cooldown still reads exactly 6.
    EXPECT_FLOAT_EQ(meteor.Cooldown(), 6.0f);
    std::vector<const GameLogic::BulletData*> shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (const GameLogic::BulletData* shot : shots) {
        EXPECT_TRUE(shot->TrueDamage());
        EXPECT_EQ(shot->HitExplosionId(), GameLogic::EnemyMeteoriteSkill::HitExplosionId);
    }
    meteor.Clear();
}

TEST_F(EliteSkillTest, AHorizontalFlySwordSendsEverySwordAlongXFromTenUnitsOut) {
    BattleTest::TestPlayer* player = SpawnPlayer(3.0f, 1.0f);
    EnemyEntity* enemy = ShowWith({}, 0.0f, 0.0f);
    std::unique_ptr<GameLogic::EnemyFlySwordSkill> sword;
    // The orientation is settled by chance in InitSkill, so new skills are made until a horizontal
    // one turns up. The previous one is cleared before it is replaced, and the assert below ends
    // the test if 50 tries were not enough.
    for (int i = 0; i < 50 && !(sword && sword->IsHorizontal()); ++i) {
        if (sword) sword->Clear();
        sword = std::make_unique<GameLogic::EnemyFlySwordSkill>();
        sword->InitSkill(enemy, &SkillRow(Rows::Sword));
    }
    ASSERT_TRUE(sword->IsHorizontal());
    sword->CastSkill();
    Run(1);  // the first sword is in, at most a frame into its flight
    for (Platform::EntityLogic* logic : Manager().GetEntities("T_Bullet")) {
        const Platform::Vector3 p = logic->CachedTransform().Position();
        // A sword may start on either side of the player, hence the absolute value. The margin of
        // 0.5 covers one frame of flight, and Y must match the player's 1.0 exactly, as the path
        // is horizontal.
        EXPECT_NEAR(std::abs(p.X - player->CachedTransform().Position().X), 10.0f, 0.5f);
        EXPECT_FLOAT_EQ(p.Y, 1.0f);
    }
    Run(5);
    int swords = 0;
    for (Platform::EntityLogic* logic : Manager().GetEntities("T_Bullet")) {
        auto* bullet = dynamic_cast<GameLogic::BulletEntityBase*>(logic);
        ASSERT_NE(bullet, nullptr);
        const Vector2 d = bullet->Data()->Dir();
        EXPECT_FLOAT_EQ(std::abs(d.X), 1.0f);
        EXPECT_FLOAT_EQ(d.Y, 0.0f);
        EXPECT_EQ(bullet->Data()->DamageType(), PropertyType::MeleeDamage);
        ++swords;
    }
    EXPECT_EQ(swords, 4);
    sword->Clear();
}

// The distance of 1.7 is beyond the plain range of 1.5 but inside the check: 1.7 squared is 2.89,
// below 1.5 x 2.25 = 3.375. The refused cases therefore fail on the immunity or the number of
// parts, not on the distance.
TEST_F(EliteSkillTest, TheGrabPullsOnceAndNeverAnImmunePlayerOrForAManyPartEnemy) {
    struct Case {
        const char* name;
        bool immune;
        int enemyRow;
        bool pulled;
    };
    for (Case c : {Case{"plain", false, EnemyIds::Foe, true}, Case{"immune", true, EnemyIds::Foe, false},
                   Case{"two parts", false, Rows::TwoParts, false}}) {
        SCOPED_TRACE(c.name);
        auto* record = new GameLogic::EntityData({1.7f, 0.0f, 0.0f}, Platform::Quaternion::Identity());
        // m_Plain takes the record over, so it stays alive for as long as the fixture holds it.
        m_Plain.emplace_back(record);
        Platform::EntityLogicType type = c.immune ? Platform::EntityLogicType::Of<ImmunePlayer>("Test.ImmunePlayer")
                                                  : Platform::EntityLogicType::Of<BattleTest::TestPlayer>("Test.TestPlayer");
        auto* player = dynamic_cast<BattleTest::TestPlayer*>(
            GameLogic::EntityExtension::ShowEntitySync(Manager(), Ids::PlayerEntity, "Role", type, record));
        ASSERT_NE(player, nullptr);
        // This player is shown by hand to allow the other class, so it also has to be registered
        // as the avatar by hand.
        m_Game.Avatar = player;
        EnemyEntity* enemy = ShowWith({}, 0.0f, 0.0f, c.enemyRow);
        GameLogic::EnemyGrabSkill grab;
        grab.InitSkill(enemy, &SkillRow(Rows::Grab));
        // Range 1.5: 1.7 is within 1.5 x 1.5^2 squared.
        for (int i = 0; i < 20; ++i) grab.Update(Dt);
        const float x = player->CachedTransform().Position().X;
        if (c.pulled) {
            EXPECT_LT(x, 1.0f);  // well on its way to the enemy at 0
            // Puts the player back where the first pull began, so that a second pull would be in
            // range and would show.
            player->CachedTransform().SetPosition({1.7f, 0.0f, 0.0f});
            for (int i = 0; i < 20; ++i) grab.Update(Dt);
            EXPECT_FLOAT_EQ(player->CachedTransform().Position().X, 1.7f);  // once only
        } else {
            EXPECT_FLOAT_EQ(x, 1.7f);
        }
        grab.Clear();
        Manager().HideEntity(enemy->Id());
        Manager().HideEntity(player->Id());
    }
}

// The Number of 6 is divided by the enemy's parts: the plain foe keeps 6 and two parts give 3. A
// row with zero parts gives 0 shots and must not lead to a division by zero.
TEST_F(EliteSkillTest, DeathShotsAreShareOfTheEnemysParts) {
    struct Case {
        int enemyRow;
        int shots;
    };
    for (Case c : {Case{EnemyIds::Foe, 6}, Case{Rows::TwoParts, 3}, Case{Rows::NoParts, 0}}) {
        SCOPED_TRACE(c.enemyRow);
        EnemyEntity* enemy = ShowWith({Rows::Shoot}, 0.0f, 0.0f, c.enemyRow);
        auto* shoot = Skill<GameLogic::EnemyDeadShootSkill>(*enemy);
        ASSERT_NE(shoot, nullptr);
        EXPECT_EQ(shoot->Number(), c.shots);
        Manager().HideEntity(enemy->Id());
    }
}

// RangeValue works as a mode here: 1 picks the player, 0 the dead enemy and other values the
// origin. The 0.5 case shows that values in between are not rounded to either mode.
TEST_F(EliteSkillTest, SpawnZonesGatherAtThePlayerTheDeadEnemyOrTheOrigin) {
    const Vector2 player(3.0f, 4.0f), owner(-2.0f, 1.0f);
    struct Case {
        float rangeValue;
        Vector2 centre;
    };
    for (Case c : {Case{1.0f, player}, Case{0.0f, owner}, Case{2.5f, Vector2()}, Case{0.5f, Vector2()}}) {
        const Vector2 got = GameLogic::EnemyDeadSpawnZoneSkill::ZoneCentre(c.rangeValue, player, owner);
        EXPECT_FLOAT_EQ(got.X, c.centre.X) << c.rangeValue;
        EXPECT_FLOAT_EQ(got.Y, c.centre.Y) << c.rangeValue;
    }
}

// DirectionOf keeps X and Y and drops Z. The pole has nothing left in that plane, so it falls back
// to (1, 0). The slanted vector keeps its 0.6 and is not stretched to length 1.
TEST_F(EliteSkillTest, ALaserTurnedToThePoleStillHasADirection) {
    const Vector2 pole = GameLogic::EnemyDeadLaserRaySkill::DirectionOf({0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(pole.X, 1.0f);
    EXPECT_FLOAT_EQ(pole.Y, 0.0f);
    const Vector2 slant = GameLogic::EnemyDeadLaserRaySkill::DirectionOf({0.6f, 0.0f, 0.8f});
    EXPECT_FLOAT_EQ(slant.X, 0.6f);
    for (int i = 0; i < 200; ++i) EXPECT_GT(GameLogic::EnemyDeadLaserRaySkill::RandomDirection().SqrMagnitude(), 0.0f);
}

TEST_F(EliteSkillTest, DeathSkillsStaySilentWithoutAKillAndAVolleyEndsOnceTheOwnerIsHidden) {
    SpawnPlayer(3.0f, 0.0f);
    const int before = Made();
    EnemyEntity* cleared = ShowWith({Rows::Shoot, Rows::Explosion, Rows::Laser, Rows::Zone}, 0.0f, 0.0f);
    // The first argument tells whether the enemy was killed. With false, none of the four death
    // skills may make a projectile.
    cleared->Dead(false, -1, 0);
    Run(10);
    EXPECT_EQ(Made(), before);

    EnemyEntity* killed = ShowWith({Rows::Shoot}, 0.0f, 2.0f);
    killed->Dead(true, -1, 0);
    Run(2);
    // The first call made no records, so the same starting count still serves. After two frames
    // the volley must have begun but not yet reached its six shots.
    const int early = Made() - before;
    EXPECT_GE(early, 1);
    EXPECT_LT(early, 6);
    // The volley went on after the death; the hide ends it.
    Manager().HideEntity(killed->Id());
    Run(10);
    // Allows one more shot that was already due at the hide; the rest of the six must not follow.
    EXPECT_LE(Made() - before, early + 1);
}

TEST_F(EliteSkillTest, EveryDeathSkillFiresAtTheKilling) {
    SpawnPlayer(3.0f, 0.0f);
    // Counts records made rather than projectiles shown, because the explosion or a ray may hit
    // and vanish within the eight frames.
    const int before = Made();
    EnemyEntity* enemy = ShowWith({Rows::Explosion, Rows::Laser, Rows::Zone}, 0.0f, 0.0f);
    enemy->Dead(true, -1, 0);
    Run(8);
    EXPECT_EQ(Made() - before, 1 + 2 + 4);  // one explosion, two laser rays, four zones
    int zones = 0;
    for (const GameLogic::BulletData* shot : Shots())
        if (shot->SkillId() == Rows::Zone) {
            ++zones;
            EXPECT_FLOAT_EQ(shot->Duration(), 3.0f);
            EXPECT_EQ(shot->DamageType(), PropertyType::RangeDamage);
        }
    EXPECT_EQ(zones, 4);
}

}  // namespace
}  // namespace EnemyTest
