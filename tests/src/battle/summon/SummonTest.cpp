// Summoned creatures over the shared battle fixture: the inherited property table, attack timing,
// the variants' attacks, life and death, hits taken and the record's events.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/scene/Animation.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/summon/SummonBase.h"
#include "src/battle/summon/SummonData.h"
#include "src/runtime/ClassRegistry.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/IRoleCareer.h"
#include "src/skills/core/career/Careers.h"
#include "tests/src/battle/BattleFixture.h"

namespace {

using GameLogic::PropertyType;
using namespace BattleTest;

// Apart from Entity these are rows of DRSummonTable. Entity is the entity id the rows share,
// except NoTemplate, which names an id that the entity table lacks.
struct SummonRows {
    static constexpr int Entity = 7001;
    static constexpr int Melee = 1;        // clip 1.2 s, Cd 0.8
    static constexpr int SlowMelee = 2;    // Cd 2
    static constexpr int OneAttack = 3;    // Cd 20
    static constexpr int Knight = 4;
    static constexpr int Shooter = 5;
    static constexpr int Demon = 6;
    static constexpr int Weapon = 7;
    static constexpr int StillWeapon = 8;  // move speed 0
    static constexpr int NoTemplate = 9;   // entity id without a DRGameEntity row
    static constexpr int NoClass = 10;     // controller not registered
};

// Receiver takes a single base class, so this joins the two that an owner needs.
class OwnerBase : public GameLogic::Entity, public GameLogic::IDamage {};

// The role as SummonData.Create reads it: its final properties and the summoner's inherit ratios.
class Summoner : public Receiver<OwnerBase>, public GameLogic::IRoleCareerOwner {
public:
    // Hands out a member, so the controller lives exactly as long as the summoner and must not be
    // deleted by the caller.
    GameLogic::IRoleCareer* RoleController() override { return &Career; }
    GameLogic::SummonCareer Career;
};

struct SummonEvents {
    int Added = 0;
    int Removed = 0;
    int Dead = 0;
    // The flag tells the direction: true when a record appears, false when it goes. Equal counts
    // at the end of a test mean that each record was released.
    void OnChange(int, bool present) { ++(present ? Added : Removed); }
    void OnDead(GameLogic::SummonBase*) { ++Dead; }
};

// Summons live in the base battle but draw their strength from m_Owner, which is not the avatar.
// The avatar is needed too, since summons look at whether the role is alive before they attack.
class SummonFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        m_Assets.Write("entities/T_Summon.json", R"({"Root": {"Layer": "Summon", "Components": [
            {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.3}],
            "Children": [{"Name": "Sprite", "Components": [{"Type": "SpriteRenderer", "Shape": "Circle", "Size": [0.5, 0.5]},
              {"Type": "AnimationPlayer"}]}, {"Name": "Crosshair"}]}})");
        // The names carry the AssetName "S" that the summon rows share. The attack length of 1.2 s
        // and the death length of 0.5 s are the numbers behind the timing tests.
        m_Assets.Write("clips/Summon.json", R"({"Clips": [
            {"Name": "Anim_S_Idle", "Length": 1.0, "Loop": true},
            {"Name": "Anim_S_Walk", "Length": 1.0, "Loop": true},
            {"Name": "Anim_S_Attack", "Length": 1.2, "Loop": false},
            {"Name": "Anim_S_Dead", "Length": 0.5, "Loop": false},
            {"Name": "Anim_Skill_6071", "Length": 0.5, "Loop": false}]})");
        using GameLogic::Testing::FileOf;
        using GameLogic::Testing::TableBytes;
        auto entity = [](int id, const char* asset) { return Row("DRGameEntityTable", {{"EntityId", id}, {"AssetName", asset}}); };
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes(
            "DRGameEntityTable", {entity(Ids::BulletEntity, "T_Bullet"), entity(Ids::EnemyEntity, "T_Enemy"),
                                  entity(Ids::PlayerEntity, "T_Player"), entity(Ids::Effect, "T_Effect"),
                                  entity(SummonRows::Entity, "T_Summon")});
        // Starts from common defaults and then copies extra over them, so a row can add a field,
        // as Shooter does with BulletId, or replace one, as NoTemplate does with EntityId.
        auto summon = [](int id, const char* controller, float moveSpeed, float range, float cd, Json extra = Json::object()) {
            Json fields = {{"Id", id}, {"Controller", controller}, {"AssetName", "S"}, {"EntityId", SummonRows::Entity},
                           {"MoveSpeed", moveSpeed}, {"AttackRange", range}, {"Cd", cd}, {"DamageType", "PhysicalDamage"}};
            for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
            return Row("DRSummonTable", fields);
        };
        // The melee, knight and demon rows have speed 0, so those summons stay where a test places
        // them and the distance to an enemy is fixed.
        m_Tables[FileOf("DRSummonTable")] = TableBytes(
            "DRSummonTable",
            {summon(SummonRows::Melee, "GameLogic.MeleeSummon", 0.0f, 1.5f, 0.8f),
             summon(SummonRows::SlowMelee, "GameLogic.MeleeSummon", 0.0f, 1.5f, 2.0f),
             summon(SummonRows::OneAttack, "GameLogic.MeleeSummon", 0.0f, 1.5f, 20.0f),
             summon(SummonRows::Knight, "GameLogic.KnightSummon", 0.0f, 2.0f, 1.0f),
             summon(SummonRows::Shooter, "GameLogic.RemoteSummon", 4.0f, 6.0f, 1.0f, {{"BulletId", Ids::Straight}}),
             summon(SummonRows::Demon, "GameLogic.DemonSummon", 0.0f, 6.0f, 2.0f),
             summon(SummonRows::Weapon, "GameLogic.WeaponSummon", 10.0f, 0.8f, 1.0f),
             summon(SummonRows::StillWeapon, "GameLogic.WeaponSummon", 0.0f, 0.3f, 1.0f),
             summon(SummonRows::NoTemplate, "GameLogic.MeleeSummon", 0.0f, 1.5f, 1.0f, {{"EntityId", 7999}}),
             summon(SummonRows::NoClass, "GameLogic.NoSuchSummon", 0.0f, 1.5f, 1.0f)});
        GameLogic::ConfigSystem::Instance().Load();
        Platform::CodeModuleBuilder module("SummonTest");
        // Rows name their controller as text, so the classes have to be registered before a summon
        // can be shown. "GameLogic.NoSuchSummon" stays unknown on purpose.
        GameLogic::RegisterSummonClasses(module);
        GameLogic::ClassRegistry::Instance().Register(module.Build());
        auto& bus = Platform::EventBus::Instance();
        // Subscribed before the first record is created, so the counts cover the whole life of
        // each one.
        bus.Subscribe(GameLogic::Constant::GameEvent::OnSummonChangeEventId, &m_Events, &SummonEvents::OnChange);
        bus.Subscribe(GameLogic::Constant::GameEvent::OnSummonDeadEventId, &m_Events, &SummonEvents::OnDead);
        // A living avatar is a condition for attacks. At 40 units from the origin it stays far
        // outside the longest range in the table, 6, and out of the way of the fights.
        SpawnPlayer(-40.0f, 0.0f);
        // With both ratios at 1, as Summon passes them, a summon strikes for 100 and, if it can be
        // hurt, has 1000 health. Most expected numbers below build on these two.
        m_Owner.Properties = {{PropertyType::Attack, 100.0f}, {PropertyType::Health, 1000.0f}};
    }

    void TearDown() override {
        auto& bus = Platform::EventBus::Instance();
        // Removed before the base tears the battle down, so records released there no longer reach
        // m_Events.
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnSummonChangeEventId, &m_Events, &SummonEvents::OnChange);
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnSummonDeadEventId, &m_Events, &SummonEvents::OnDead);
        BattleFixture::TearDown();
    }

    // As a summoner's skill makes one: create, place, show.
    template <class T = GameLogic::SummonBase>
    T* Summon(int row, float x, float y, float duration = 0.0f, bool hurt = false) {
        // Creating the record already raises the change event, before anything is shown. The last
        // argument, 77, is the skill id that the summon's projectiles carry.
        GameLogic::SummonData* data = GameLogic::SummonData::Create(row, duration, hurt, 1.0f, 1.0f, &m_Owner, 77);
        data->SetPosition({x, y, 0.0f});
        const GameLogic::DRSummon& config = *data->Config();
        // The show takes the record over and releases it when it fails, as
        // FailedShowReleasesTheRecord checks. The data pointer must not be used after this call.
        auto* shown = GameLogic::EntityExtension::ShowSummonEntity(
            Manager(), config.EntityId, GameLogic::EntityExtension::LogicType(config.Controller), data);
        // Brings the collider to the place of the new transform at once. Without it an overlap
        // query before the next frame could miss the summon.
        Platform::PhysicsWorld::Instance().SyncTransforms();
        // Null both for a failed show and for a controller that is not a T.
        return dynamic_cast<T*>(shown);
    }

    static float PlaySpeed(GameLogic::SummonBase* summon) {
        return summon->Object().GetComponentInChildren<Platform::AnimationPlayer>(true)->GetLayer(0)->Speed();
    }

    // Frames until the predicate holds (at most `limit`), or -1.
    template <class F>
    static int FramesUntil(F&& done, int limit = 1000) {
        // The test comes before the frame, so a condition that already holds gives 0, and the
        // result times Dt is the time that passed. The state after the last allowed frame is not
        // looked at, and callers for whom -1 would matter assert >= 0.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Run(1);
        }
        return -1;
    }

    // Keeps the order of the blows, so the size tells how many landed and the values tell their
    // sequence. Going by id, it also works after the target has been hidden.
    std::vector<double> DamagesOn(int target) {
        std::vector<double> damages;
        for (const HitRecord& hit : Hits())
            if (hit.Target == target) damages.push_back(hit.Damage);
        return damages;
    }

    Summoner m_Owner;
    SummonEvents m_Events;
};

TEST_F(SummonFixture, InheritsTheRoleShareAndRefusesAMissingRow) {
    // Replaces the fixture's default properties, so the expected values below do not rest on 100
    // and 1000.
    m_Owner.Properties = {{PropertyType::Attack, 1000.0f}, {PropertyType::Health, 5000.0f}, {PropertyType::IceDamage, 50.0f},
                          {PropertyType::FireDamage, 10.0f}};
    m_Owner.Career.UpdateInheritRadio(PropertyType::AttackRate, 20.0f);
    m_Owner.Career.UpdateInheritRadio(PropertyType::HealthRate, 10.0f);
    m_Owner.Career.UpdateInheritRadio(PropertyType::ElementDamage, 50.0f);
    m_Owner.Career.UpdateInheritRadio(PropertyType::MoveSpeed, 50.0f);
    GameLogic::SummonData* data = GameLogic::SummonData::Create(SummonRows::Shooter, 0.0f, true, 0.5f, 2.0f, &m_Owner, 5);
    EXPECT_FLOAT_EQ(data->Properties().at(PropertyType::Attack), 1200.0f);
    EXPECT_FLOAT_EQ(data->Properties().at(PropertyType::Health), 3000.0f);
    // The element share of 50 % comes on top: 10 * 1.5 = 15. The owner's IceDamage, though larger,
    // is not passed on.
    EXPECT_FLOAT_EQ(data->Properties().at(PropertyType::FireDamage), 15.0f);
    EXPECT_EQ(data->Properties().count(PropertyType::IceDamage), 0u);
    // The row's own speed of 4 is raised by the inherited 50 %: 4 * 1.5 = 6.
    EXPECT_FLOAT_EQ(data->MoveSpeed(), 6.0f);
    GameLogic::SummonData* noHurt = GameLogic::SummonData::Create(SummonRows::Shooter, 0.0f, false, 0.5f, 2.0f, &m_Owner, 5);
    // A summon that cannot be hurt gets no health entry at all, so reading it with at() would
    // throw.
    EXPECT_EQ(noHurt->Properties().count(PropertyType::Health), 0u);
    EXPECT_EQ(m_Events.Added, 2);

    EXPECT_ANY_THROW(GameLogic::SummonData::Create(424242, 0.0f, true, 1.0f, 1.0f, &m_Owner, 5));
    // Create fails on the unknown id before it announces anything, so no removal is owed for it.
    EXPECT_EQ(m_Events.Added, 2);
    // These records were never shown, so no entity will release them. Returning them to the pool
    // by hand is what raises the two removal events.
    Platform::ReferencePool::Release(data);
    Platform::ReferencePool::Release(noHurt);
    EXPECT_EQ(m_Events.Removed, 2);
}

TEST_F(SummonFixture, AttackClipFitsTheCooldown) {
    struct Case {
        int Row;
        // Seconds from the start of the attack to the blow, which falls at half the clip. Melee
        // squeezes 1.2 s into a cooldown of 0.8 s, so speed 1.5 and 0.6 / 1.5 = 0.4. SlowMelee has
        // 2 s to spare and keeps speed 1 and 0.6.
        float Speed, HitAt;
    };
    for (const Case& c : {Case{SummonRows::Melee, 1.5f, 0.4f}, Case{SummonRows::SlowMelee, 1.0f, 0.6f}}) {
        SCOPED_TRACE(c.Row);
        Hits().clear();
        TestEnemy* enemy = SpawnEnemy(1.0f, 0.0f);
        auto* summon = Summon(c.Row, 0.0f, 0.0f);
        ASSERT_NE(summon, nullptr);
        ASSERT_GE(FramesUntil([&] { return summon->IsAttacking(); }), 0);
        EXPECT_FLOAT_EQ(PlaySpeed(summon), c.Speed);
        // The remaining time starts at the clip's full length in both cases, even when the clip
        // plays faster.
        EXPECT_FLOAT_EQ(summon->OverAttackTime(), 1.2f);
        const int hitFrames = FramesUntil([&] { return !Hits().empty(); });
        // Time advances in whole frames, so the result may be off by one; the tolerance allows for
        // one and a half.
        EXPECT_NEAR(hitFrames * Dt, c.HitAt, Dt * 1.5f);
        ASSERT_EQ(Hits().size(), 1u);
        EXPECT_EQ(Hits()[0].OwnerId, summon->Id());
        EXPECT_DOUBLE_EQ(Hits()[0].Damage, 100.0);
        // The attack ends after the clip's own length, sped up or not (a short cooldown starts the
        // next one in that frame).
        const int endFrames = FramesUntil([&] { return !summon->IsAttacking() || summon->OverAttackTime() > 1.0f; });
        EXPECT_NEAR((hitFrames + endFrames) * Dt, 1.2f, Dt * 1.5f);
        Manager().HideEntity(summon->Id());
        Manager().HideEntity(enemy->Id());
        // Emptied together with the hidden enemy, so that the next case finds only its own.
        m_Game.EnemyList.clear();
    }
    EXPECT_EQ(m_Events.Added, m_Events.Removed);
}

TEST_F(SummonFixture, ACooldownFarPastItsClipMakesAOneAttackSummon) {
    TestEnemy* enemy = SpawnEnemy(1.0f, 0.0f);
    auto* summon = Summon(SummonRows::OneAttack, 0.0f, 0.0f);
    ASSERT_NE(summon, nullptr);
    // Read now, because the summon is gone after the run and must not be asked for its id.
    const int id = summon->Id();
    // With frames of 0.02 s this is 3 s: room for the 1.2 s attack and the death clip, but far
    // less than the cooldown of 20 s. The summon therefore leaves because its attack is done, not
    // because another one falls due.
    Run(150);
    EXPECT_EQ(DamagesOn(enemy->Id()).size(), 1u);
    EXPECT_FALSE(Manager().HasEntity(id));
    EXPECT_EQ(m_Events.Dead, 1);
    EXPECT_EQ(m_Events.Added, 1);
    EXPECT_EQ(m_Events.Removed, 1);
}

TEST_F(SummonFixture, KnightLandsAHeavyThirdBlow) {
    TestEnemy* enemy = SpawnEnemy(1.5f, 0.0f);
    auto* knight = Summon<GameLogic::KnightSummon>(SummonRows::Knight, 0.0f, 0.0f);
    ASSERT_NE(knight, nullptr);
    // Adds half to each third blow: 100 * 1.5 = 150. The fourth is back at 100, so the count
    // starts over.
    knight->SetThreeDamageUp(0.5f);
    // Per attack, the most "Anim_Skill_6071" effects seen while it ran.
    std::vector<int> effectsAtAttack;
    float lastOver = 0.0f;
    // Stops when the fifth attack begins, which means that the first four were watched from start
    // to end.
    for (int i = 0; i < 300 && effectsAtAttack.size() < 5; ++i) {
        Run(1);
        // The remaining time falls during an attack, so a rise from one frame to the next marks a
        // new one.
        if (knight->OverAttackTime() > lastOver) effectsAtAttack.push_back(0);  // a new attack this frame
        lastOver = knight->OverAttackTime();
        int effects = 0;
        // Other effects may use the same template, so the asset name in the record picks out the
        // heavy blow's own.
        for (Platform::EntityLogic* logic : Manager().GetEntities("T_Effect"))
            if (auto* vfx = dynamic_cast<GameLogic::ChildVFXData*>(static_cast<GameLogic::Entity*>(logic)->GetEntityData()))
                effects += vfx->AssetName() == "Anim_Skill_6071" ? 1 : 0;
        // Keeps the highest count seen, since the effect may be over before the attack is.
        if (!effectsAtAttack.empty()) effectsAtAttack.back() = std::max(effectsAtAttack.back(), effects);
    }
    Run(30);
    std::vector<double> damages = DamagesOn(enemy->Id());
    // Drops later blows and pads with zeros when too few landed, so a shortfall shows in the
    // comparison below.
    damages.resize(4);
    EXPECT_EQ(damages, (std::vector<double>{100.0, 100.0, 150.0, 100.0}));
    ASSERT_EQ(effectsAtAttack.size(), 5u);
    EXPECT_EQ(effectsAtAttack[0], 0);
    EXPECT_EQ(effectsAtAttack[1], 0);
    EXPECT_EQ(effectsAtAttack[2], 1);
}

TEST_F(SummonFixture, ShooterAimsAtTheFirstFoundAndShootsTheLastFirst) {
    std::vector<TestEnemy*> enemies;
    // All five are in reach: the farthest stands at (5, 2), about 5.39 away against a range of 6.
    // Being limited to three targets is thus the attack number's doing, not the distance's.
    for (int i = 0; i < 5; ++i) enemies.push_back(SpawnEnemy(5.0f, 0.5f * static_cast<float>(i)));
    auto* shooter = Summon<GameLogic::RemoteSummon>(SummonRows::Shooter, 0.0f, 0.0f);
    ASSERT_NE(shooter, nullptr);
    shooter->SetAttackNumber(3);
    // Every projectile's record as it appears, by show order.
    std::map<int, std::pair<Platform::Vector2, int>> shots;
    for (int i = 0; i < 100 && shots.size() < 3; ++i) {
        Run(1);
        // Projectiles stay alive for several frames and are met again in this loop; try_emplace
        // keeps the first sighting. The map sorts by entity id, which is what gives the show
        // order.
        for (Platform::EntityLogic* logic : Manager().GetEntities("T_Bullet"))
            if (auto* data = dynamic_cast<GameLogic::BulletData*>(static_cast<GameLogic::Entity*>(logic)->GetEntityData()))
                shots.try_emplace(logic->Id(), data->Dir(), data->SkillId());
    }
    Run(3);
    ASSERT_EQ(shots.size(), 3u);
    int order = 0;
    for (const auto& [id, shot] : shots) {
        const auto& [dir, skillId] = shot;
        // The shots run backwards through the three chosen enemies, whose y values are 0, 0.5 and
        // 1. The first goes to y = 0.5 * (2 - 0) = 1, in direction (5, 1) / 5.099, about (0.981,
        // 0.196), and the last to y = 0.
        const float x = 5.0f, y = 0.5f * static_cast<float>(2 - order);
        const float length = std::sqrt(x * x + y * y);
        EXPECT_NEAR(dir.X, x / length, 1e-4f) << order;
        EXPECT_NEAR(dir.Y, y / length, 1e-4f) << order;
        EXPECT_EQ(skillId, 77);
        ++order;
    }
    // The enemy at (5, 1), the one that the first shot was fired at.
    EXPECT_EQ(shooter->TargetEnemy(), enemies[2]);
}

TEST_F(SummonFixture, ShooterWithoutEnemyInRangeWalksTowardOne) {
    SpawnEnemy(20.0f, 0.0f);
    auto* shooter = Summon<GameLogic::RemoteSummon>(SummonRows::Shooter, 0.0f, 0.0f);
    ASSERT_NE(shooter, nullptr);
    // In 0.6 s at speed 4 it covers at most 2.4 units and is still more than 17 from the enemy, so
    // with a range of 6 no projectile may appear. The bound of 0.5 below leaves room for a slow
    // start.
    Run(30);
    EXPECT_GT(shooter->CachedTransform().Position().X, 0.5f);
    EXPECT_TRUE(Manager().GetEntities("T_Bullet").empty());
}

TEST_F(SummonFixture, DemonShotIntervalAndCappedHeal) {
    auto* demon = Summon<GameLogic::DemonSummon>(SummonRows::Demon, 0.0f, 0.0f, 0.0f, true);
    ASSERT_NE(demon, nullptr);
    demon->SetDamageInterval(0.5f);
    EXPECT_FLOAT_EQ(demon->ShotInterval(), 0.19f);
    TestEnemy* enemy = SpawnEnemy(3.0f, 0.0f);
    // Armour and dodge do not interfere with this hit, so exactly 300 of the 1000 health go.
    demon->DoDamage(GameLogic::DamageData::Create(300.0, enemy->Id(), demon, false, {}, false, -1, true));
    EXPECT_DOUBLE_EQ(demon->CurHealth().ToDouble(), 700.0);
    // The argument is a share of the full health, not of what is left or lost: 700 + 0.2 * 1000 =
    // 900.
    demon->HealthRecover(0.2f);
    EXPECT_NEAR(demon->CurHealth().ToDouble(), 900.0, 1e-3);
    // Another 500 would make 1400; the heal stops at the full 1000.
    demon->HealthRecover(0.5f);
    EXPECT_DOUBLE_EQ(demon->CurHealth().ToDouble(), 1000.0);
    EXPECT_FLOAT_EQ(demon->HealthBar(), 1.0f);
}

TEST_F(SummonFixture, WeaponStrikesEachEnemyOncePerPass) {
    TestEnemy* target = SpawnEnemy(0.0f, 0.0f);
    TestEnemy* inPath = SpawnEnemy(-2.5f, 0.0f);
    auto* weapon = Summon<GameLogic::WeaponSummon>(SummonRows::Weapon, -5.0f, 0.0f);
    ASSERT_NE(weapon, nullptr);
    // The time to reach the target, 5 units at speed 10.
    EXPECT_FLOAT_EQ(weapon->DelayTime(), 0.5f);
    // Interval rises above 0.2 once the pass is over and the pause has begun. The ten frames run
    // below take 0.2 s and so fall inside that pause.
    ASSERT_GE(FramesUntil([&] { return weapon->Interval() > 0.2f; }, 200), 0);
    // This enemy is not the target but stands on the way to it, and is struck once even though the
    // weapon overlaps it for several frames.
    EXPECT_EQ(DamagesOn(inPath->Id()).size(), 1u);
    EXPECT_EQ(DamagesOn(target->Id()).size(), 1u);
    // The pause: it drifts and strikes nothing new, whatever the role's state.
    const size_t struck = Hits().size();
    Run(10);
    EXPECT_EQ(Hits().size(), struck);

    auto* still = Summon<GameLogic::WeaponSummon>(SummonRows::StillWeapon, 5.0f, 5.0f);
    ASSERT_NE(still, nullptr);
    // Here the fixed value of 0.5 applies, which equals the result above only by the choice of
    // numbers.
    EXPECT_FLOAT_EQ(still->DelayTime(), 0.5f);  // no division by a zero speed

    // Struck down, a weapon hides at once and announces its death once.
    auto* frail = Summon<GameLogic::WeaponSummon>(SummonRows::Weapon, 8.0f, 8.0f, 5.0f, true);
    ASSERT_NE(frail, nullptr);
    const int frailId = frail->Id();
    frail->DoDamage(GameLogic::DamageData::Create(1e6, 0, frail, false, {}, false, -1, true));
    // Checked without running a frame, so no death clip comes in between.
    EXPECT_FALSE(Manager().HasEntity(frailId));
    // Six seconds, past the 5 s this weapon was given, so the end of its time must not announce
    // the death again. The other two were made with duration 0, which sets no end, and add nothing
    // to the count.
    Run(300);
    EXPECT_EQ(m_Events.Dead, 1);
}

TEST_F(SummonFixture, NoAttackStartsWhileTheRoleIsDeadOrTheGameIsOver) {
    // The order is fixed, because the second case hides the avatar for good. Over is false again
    // by then, so only the dead role can hold the attack back.
    for (bool gameOver : {true, false}) {
        SCOPED_TRACE(gameOver);
        m_Game.Over = gameOver;
        if (!gameOver) Manager().HideEntity(m_Game.Avatar->Id());  // the role is dead
        Hits().clear();
        TestEnemy* enemy = SpawnEnemy(1.0f, 0.0f);
        auto* summon = Summon(SummonRows::Melee, 0.0f, 0.0f);
        ASSERT_NE(summon, nullptr);
        // Two seconds, more than twice the cooldown of 0.8 s, with the enemy in reach. A summon
        // free to attack would have struck by now.
        Run(100);
        EXPECT_FALSE(summon->IsAttacking());
        EXPECT_TRUE(DamagesOn(enemy->Id()).empty());
        Manager().HideEntity(summon->Id());
    }
}

TEST_F(SummonFixture, LifeEndsByDeathClipOrAtOnce) {
    struct Case {
        bool Hurt;
        // Seconds since the summon appeared, both with a duration of 5. One that can be hurt plays
        // its death clip first and hides at 5 + 0.5 = 5.5; the other hides as it dies.
        float DeadAt, HiddenAt;
    };
    for (const Case& c : {Case{true, 5.0f, 5.5f}, Case{false, 5.0f, 5.0f}}) {
        SCOPED_TRACE(c.Hurt);
        // Cleared so that the counts of 1 below belong to this case alone.
        m_Events = {};
        auto* summon = Summon(SummonRows::Melee, 0.0f, 0.0f, 5.0f, c.Hurt);
        ASSERT_NE(summon, nullptr);
        const int id = summon->Id();
        const int deadFrames = FramesUntil([&] { return m_Events.Dead > 0; });
        EXPECT_NEAR(deadFrames * Dt, c.DeadAt, Dt * 1.5f);
        const int hiddenFrames = FramesUntil([&] { return !Manager().HasEntity(id); });
        // Adds up two frame counts, so the rounding of both goes into the tolerance, one frame
        // more than above.
        EXPECT_NEAR((deadFrames + hiddenFrames) * Dt, c.HiddenAt, Dt * 2.5f);
        EXPECT_EQ(m_Events.Dead, 1);
        EXPECT_EQ(m_Events.Removed, 1);
    }
}

TEST_F(SummonFixture, HitsTakenThroughTheRoleLayers) {
    auto* hurt = Summon(SummonRows::Melee, 0.0f, 0.0f, 0.0f, true);
    auto* sturdy = Summon(SummonRows::Melee, 10.0f, 0.0f, 0.0f, false);
    ASSERT_NE(hurt, nullptr);
    ASSERT_NE(sturdy, nullptr);
    // Enemies find summons on the role's layer mask.
    Platform::Collider2D* found = Platform::PhysicsWorld::Instance().OverlapCircle(
        {0.0f, 0.0f}, 0.5f, GameLogic::Constant::Layer::RoleLayerMask);
    // The hit collider leads back to the summon that owns it. The second summon stands 10 away,
    // outside the circle, so only one can be found.
    EXPECT_EQ(GameLogic::BulletEntityBase::DamageOf(found), hurt);

    auto strike = [&](GameLogic::SummonBase* summon, double damage) {
        summon->DoDamage(GameLogic::DamageData::Create(damage, 0, summon, false, {}, false, -1, true));
    };
    strike(hurt, 400.0);
    // 1000 - 400 = 600, or 0.6 of the full health. The next blow of 700 is more than what is left.
    EXPECT_NEAR(hurt->HealthRadio().ToDouble(), 0.6, 1e-6);
    EXPECT_NEAR(hurt->HealthBar(), 0.6f, 1e-6f);
    strike(hurt, 700.0);
    EXPECT_TRUE(hurt->IsDead());
    EXPECT_EQ(m_Events.Dead, 1);
    // No frame has run since the death, so the summon has not been hidden and the pointer may
    // still be used.
    strike(hurt, 100.0);  // on a dead summon: nothing more
    EXPECT_EQ(m_Events.Dead, 1);

    // Without the hurt flag a summon cannot be hurt: it keeps fighting, its ratio reads 1.
    for (int i = 0; i < 5; ++i) strike(sturdy, 1e6);
    EXPECT_FALSE(sturdy->IsDead());
    // With no health entry there is nothing to divide, so the ratio is reported as full and code
    // that looks for wounded targets sees a healthy one.
    EXPECT_DOUBLE_EQ(sturdy->HealthRadio().ToDouble(), 1.0);
    EXPECT_EQ(m_Events.Dead, 1);
}

TEST_F(SummonFixture, FailedShowReleasesTheRecord) {
    // The two rows fail for different reasons: the first has no template for its entity id, the
    // second no registered class for its controller. Both must end the same way.
    for (int row : {SummonRows::NoTemplate, SummonRows::NoClass}) {
        SCOPED_TRACE(row);
        m_Events = {};
        EXPECT_EQ(Summon(row, 0.0f, 0.0f), nullptr);
        // The record was created and announced before the show failed, so exactly one removal must
        // follow. None would be a leak, and two a double release.
        EXPECT_EQ(m_Events.Added, 1);
        EXPECT_EQ(m_Events.Removed, 1);
    }
}

}  // namespace
