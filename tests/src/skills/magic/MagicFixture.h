#pragma once
// A magic role on the ranged skill tests' small battle field: the magic career row, its projectile
// rows as probes, and helpers to learn runes, wear equipment runes and read what was shown.
#include <string>
#include <vector>

#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::MagicTest {

using namespace RangedTest;
using Testing::Json;

class MagicFixture : public RangedFixture {
protected:
    void SetUp() override {
        RangedFixture::SetUp();
        using Testing::Row;
        auto& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDRCareerTable(MakeTable<DRCareerTable>(
            {Row("DRCareerTable", {{"Career", "Magic"}, {"EntityId", 1}, {"AttackCd", 1.0}, {"Range", 7.0}})}));
        Role->Career = RoleCareer::Magic;
        View.Row = &tables.DRCareerTable().Get(RoleCareer::Magic);
        View.Unit->Base[P::Attack] = 100;
    }
    std::vector<int> BulletIds() const override { return {5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008}; }

    template <class H>
    H* MakeMagic(int skillId, int level = 1) {
        return Make<H>(skillId, level, "Magic");
    }
    void Refresh() { Career->OnPropertyChange(); }
    static int ShotsOf(int row) {
        int n = 0;
        for (const auto& s : Shots()) n += s.Row == row ? 1 : 0;
        return n;
    }
    // A skill row of the magic career.
    static Json Magic(int id, const Json& extra) {
        Json fields = {{"CareerLimit", "Magic"}};
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return SkillRow(id, fields);
    }
    static Json Rune(int id, const Json& extra) { return Magic(id, extra); }

};

}  // namespace GameLogic::MagicTest
