#pragma once
// An assassin controller on the small battle field of the ranged tests: its career row, and a
// handle made from the learned (or worn) skill and refreshed; it does not cast by itself.
#include <vector>

#include "src/battle/BulletVariants.h"
#include "src/skills/core/career/Careers.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::AssassinTest {

using namespace RangedTest;

class AssassinFixture : public RangedFixture {
protected:
    void SetUp() override {
        RangedFixture::SetUp();
        using Testing::Row;
        auto& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDRCareerTable(MakeTable<DRCareerTable>(
            {Row("DRCareerTable", {{"Career", "Assassin"}, {"EntityId", 1}, {"AttackCd", 0.7}, {"Range", 6.0}})}));
        Role->Career = RoleCareer::Assassin;
        View.Row = &tables.DRCareerTable().Get(RoleCareer::Assassin);
    }

    // The equipment runes set in EquipSkillData beforehand are worn: the controller's start empties
    // the map, so they are put back before the refresh.
    template <class H>
    H* MakeAssassin(int skillId, int level = 1) {
        Learn(skillId, level);
        const auto worn = EquipSkillData::Data;
        RoleCareerBase* career = MakeCareer<RoleCareerBase>("Assassin");
        if (career == nullptr) return nullptr;
        EquipSkillData::Data = worn;
        career->CanCast = false;
        career->OnPropertyChange();
        return Handle<H>(skillId);
    }
    AssassinCareer* Assassin() const { return dynamic_cast<AssassinCareer*>(Career.get()); }
    // Puts the career's target on the enemy.
    void Aim(FakeUnit* enemy) {
        Career->ClearTargetEnemy();
        Career->CheckEnemy();
        (void)enemy;
    }
    // The knives shown so far (they always show as returning knives), with their records.
    static std::vector<const BulletData*> Knives() {
        std::vector<const BulletData*> out;
        for (Platform::EntityLogic* e : Platform::EntityManager::Instance().GetEntities("Unit"))
            if (auto* knife = dynamic_cast<FocusBackBullet*>(e); knife != nullptr && knife->Data() != nullptr)
                out.push_back(knife->Data());
        return out;
    }
    static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << "hit " << i;
    }
    // The hits an enemy took with damage, in order.
    static std::vector<double> Taken(FakeUnit* enemy) {
        std::vector<double> out;
        for (double d : enemy->Applied)
            if (d > 0.0) out.push_back(d);
        return out;
    }
};

// A numbered skill of some tier that only casts when told (for the listeners of casts).
class CastProbe : public ActiveSkillHandleBase {};

}  // namespace GameLogic::AssassinTest
