#pragma once
// An archer controller on the small battle field of the career tests, with projectile rows whose
// shows only note what they were shown with (the shows complete on a later frame, as in play).
// A test names its skill rows by overriding SkillRows and its projectile ids by BulletIds.
#include <string>
#include <vector>

#include "src/battle/BulletData.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/ranged/RangedFrame.h"
#include "tests/src/skills/core/CareerFixture.h"

namespace GameLogic::RangedTest {

using namespace CareerTest;

// What a shown projectile was made with.
struct ShownShot {
    int Row = 0;
    Platform::Vector2 Start;
    Platform::Vector2 Dir;
    IDamage* Target = nullptr;
    PropertyType Type = PropertyType::None;
    int SkillId = 0;
    double Damage = 0.0;
    float Duration = 0.0f;
    bool Penetrate = false;
    int Frame = 0;
    bool Orbit = false;
    float Angle = 0.0f;
    float Size = 0.0f;
    float Radius = 0.0f;
    bool Falling = false;
    float ExplosionRadio = 0.0f;
    float ExplosionDamageAdd = 0.0f;
    float ExplosionRangeAdd = 1.0f;
};

class ShotProbe : public Entity {
public:
    void OnShow(Platform::ShowRecord* userData) override;
    static inline std::vector<ShownShot> Shown;
    static inline int Frame = 0;
};

class RangedFixture : public CareerFixtureBase {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual std::vector<int> BulletIds() const { return {2000}; }

    // The career (the archer unless named) with the learned skill's handle, refreshed; it does not
    // cast by itself.
    template <class H>
    H* Make(int skillId, int level = 1, const char* careerName = "Archer") {
        Learn(skillId, level);
        // The career recomputes the worn skills from the equipment it sees: keep the test's.
        const auto worn = EquipSkillData::Data;
        RoleCareerBase* career = MakeCareer<RoleCareerBase>(careerName);
        EquipSkillData::Data = worn;
        if (career == nullptr) return nullptr;
        career->CanCast = false;
        career->OnPropertyChange();
        return Handle<H>(skillId);
    }
    // An equipment rune, as a worn item grants it (kept when the career is made).
    static void Wear(int id, int level = 1) { EquipSkillData::Data.insert_or_assign(id, level); }
    template <class H>
    H* Handle(int id) const {
        SkillHandleBase* handle = nullptr;
        return Career && Career->TryGetSkillHandle(id, handle) ? dynamic_cast<H*>(handle) : nullptr;
    }
    // A hit of the role on the target with this damage and skill id, announced as in play.
    void Hit(FakeUnit* target, double damage, int skillId, bool critical = false,
             std::vector<PropertyType> types = {}) const;
    // An enemy that survives anything.
    FakeUnit* Sturdy(float x, float y = 0.0f);
    static const std::vector<ShownShot>& Shots() { return ShotProbe::Shown; }
    // The enemy the mode hands out as the random close one: the first living one unless set.
    FakeUnit* CloseEnemy = nullptr;
};

}  // namespace GameLogic::RangedTest
