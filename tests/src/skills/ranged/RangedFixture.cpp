/*
 * Notes every projectile shown with bullet data in a static list and sets up the battle in which
 * ranged skills are tried. The bullet rows name the probe as their controller, so a fired shot
 * ends in OnShow, which copies the bullet's data into Shown. Shown and Frame outlive a single
 * test, so SetUp resets both before the battle starts. The mode's enemy queries are answered from
 * the fixture's own members until TearDown removes them.
 */
#include "tests/src/skills/ranged/RangedFixture.h"

#include "src/runtime/ClassRegistry.h"

namespace GameLogic::RangedTest {

void ShotProbe::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    auto* data = dynamic_cast<BulletData*>(userData);
    if (data == nullptr) return;
    ShownShot shot;
    shot.Row = data->Config() == nullptr ? 0 : data->Config()->Id;
    shot.Start = {CachedTransform().Position().X, CachedTransform().Position().Y};
    shot.Dir = data->Dir();
    shot.Target = data->Target();
    shot.Type = data->DamageType();
    shot.SkillId = data->SkillId();
    shot.Damage = data->Damage().ToDouble();
    shot.Duration = data->Duration();
    shot.Penetrate = data->Penetrate();
    shot.Frame = Frame;
    shot.ExplosionRangeAdd = data->ExplosionRangeAdd();
    // The orbit and falling fields keep their defaults unless the data is of that kind, so a plain
    // arrow leaves Orbit and Falling false.
    if (auto* orbit = dynamic_cast<AroundBulletData*>(data)) {
        shot.Orbit = true;
        shot.Angle = orbit->Angle();
        shot.Size = orbit->Size();
        shot.Radius = orbit->Radius();
    }
    if (auto* fall = dynamic_cast<TargetPosBulletData*>(data)) {
        shot.Falling = true;
        shot.ExplosionRadio = fall->ExplosionRadio();
        shot.ExplosionDamageAdd = fall->ExplosionDamageAdd();
    }
    Shown.push_back(shot);
}

void RangedFixture::SetUp() {
    CareerFixtureBase::SetUp();
    Platform::CodeModuleBuilder module("RangedTest");
    module.Add<ShotProbe>("GameLogic.ShotProbe").Derives<Entity>();
    ClassRegistry::Instance().Register(module.Build());
    using Testing::Row;
    auto& tables = Singleton<ConfigSystem>::Instance().Tables();
    std::vector<Testing::Json> bullets;
    for (int id : BulletIds())
        bullets.push_back(Row("DRBulletTable", {{"Id", id}, {"BulletEntity", 1}, {"Controller", "GameLogic.ShotProbe"}}));
    tables.SetDRBulletTable(MakeTable<DRBulletTable>(bullets));
    tables.SetDRCareerTable(MakeTable<DRCareerTable>(
        {Row("DRCareerTable", {{"Career", "Archer"}, {"EntityId", 1}, {"AttackCd", 0.8}, {"Range", 6.0}})}));
    Role->Career = RoleCareer::Archer;
    // Points into the career table, so it is taken only after that table has been set.
    View.Row = &tables.DRCareerTable().Get(RoleCareer::Archer);
    View.Unit->Base[P::CriticalDamage] = 0;
    ShotProbe::Shown.clear();
    ShotProbe::Frame = 0;
    Platform::FrameLoop::Instance().AddUpdate([] { ++ShotProbe::Frame; });
    // Both sources capture this fixture; TearDown has to take them out before it is destroyed.
    ModeEnemies::SetSource(
        [this](std::vector<IDamage*>& out) {
            for (FakeUnit* enemy : Enemies) out.push_back(enemy);
        },
        [this]() -> IDamage* {
            // A chosen enemy that has died yields null; the search does not fall back to the list.
            if (CloseEnemy != nullptr) return CloseEnemy->IsDead() ? nullptr : CloseEnemy;
            for (FakeUnit* enemy : Enemies)
                if (!enemy->IsDead()) return enemy;
            return nullptr;
        });
    StartBattle();
}

void RangedFixture::TearDown() {
    ModeEnemies::SetSource(nullptr, nullptr);
    CareerFixtureBase::TearDown();
}

void RangedFixture::Hit(FakeUnit* target, double damage, int skillId, bool critical,
                        std::vector<PropertyType> types) const {
    DamageData* data = DamageData::Create(Platform::LargeNumber(damage), Avatar->Id(), target, false,
                                          {0.0f, 0.0f}, critical, skillId, false);
    // The types must be on the data before DoDamage, which handles the hit.
    for (PropertyType type : types) data->DamageTypes.push_back(type);
    target->DoDamage(data);
}

FakeUnit* RangedFixture::Sturdy(float x, float y) {
    FakeUnit* enemy = AddEnemy(x, y);
    // Health and maximum are raised together, so the enemy still counts as being at full health.
    enemy->Health = enemy->MaxHp = Platform::LargeNumber(1.0e9);
    return enemy;
}

}  // namespace GameLogic::RangedTest
