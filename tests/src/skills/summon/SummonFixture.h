/*
 * Puts a summoner on the field who can raise creatures without casting a skill, and gives tests
 * two ways to look at them. SetUp swaps in the career and creature tables after the base set-up,
 * then hooks Log to the creature-change event; TearDown unhooks it before the base is torn down.
 * Raise shows a creature directly through SummonSpawn, and Shown finds the living ones in the
 * entity manager. RaisedOf reads the running total in Log instead, so the two differ once a
 * creature has died.
 */
#pragma once
// A summoner on the ranged skill tests' small battle field: the summoner career row, creature rows
// shown on the plain test template, and a count of the creatures raised per row.
#include <map>
#include <string>
#include <vector>

#include "platform/framework/EntityManager.h"
#include "src/battle/summon/SummonBase.h"
#include "src/battle/summon/SummonData.h"
#include "src/skills/summon/SummonSpawn.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::SummonTest {

using namespace RangedTest;
using Testing::Json;

struct SummonRows {
    static constexpr int Shade = 1000;
    static constexpr int Wisp = 1001;
    static constexpr int Hound = 1002;
    static constexpr int Ghost = 1003;
    static constexpr int Skeleton = 1004;
    static constexpr int Knight = 1006;
    static constexpr int Demon = 1007;
    static constexpr int General = 1010;
    static constexpr int NoTemplate = 1090;  // its entity has no template row: the show fails
    static constexpr int MeleeGhost = 1091;  // a ghost row of the wrong class
};

// The total never falls: a release arrives with present false and is ignored, so two raised and
// one released still give 2. A creation event sent by hand counts as well.
struct RaisedLog {
    std::map<int, int> Raised;
    void OnChange(int id, bool present) {
        if (present) ++Raised[id];
    }
};

class SummonFixture : public RangedFixture {
protected:
    void SetUp() override {
        RangedFixture::SetUp();
        using Testing::Row;
        auto& tables = Singleton<ConfigSystem>::Instance().Tables();
        tables.SetDRCareerTable(MakeTable<DRCareerTable>(
            {Row("DRCareerTable", {{"Career", "Summon"}, {"EntityId", 1}, {"AttackCd", 1.0}, {"Range", 7.0}})}));
        Role->Career = RoleCareer::Summon;
        // Points into the table set just above, so that table has to be in place first and must
        // stay while View uses the row.
        View.Row = &tables.DRCareerTable().Get(RoleCareer::Summon);
        auto summon = [](int id, const char* controller, int entity = 1) {
            return Row("DRSummonTable", {{"Id", id}, {"Controller", controller}, {"AssetName", "S"}, {"EntityId", entity},
                                         {"MoveSpeed", 0.0}, {"AttackRange", 1.5}, {"Cd", 50.0},
                                         {"BulletId", 5010}, {"DamageType", "PhysicalDamage"}});
        };
        tables.SetDRSummonTable(MakeTable<DRSummonTable>(
            {summon(SummonRows::Shade, "GameLogic.RemoteSummon"), summon(SummonRows::Wisp, "GameLogic.RemoteSummon"),
             summon(SummonRows::Hound, "GameLogic.MeleeSummon"), summon(SummonRows::Ghost, "GameLogic.RemoteSummon"),
             summon(SummonRows::Skeleton, "GameLogic.MeleeSummon"), summon(SummonRows::General, "GameLogic.MeleeSummon"),
             summon(SummonRows::Demon, "GameLogic.DemonSummon"), summon(SummonRows::Knight, "GameLogic.KnightSummon"),
             summon(SummonRows::NoTemplate, "GameLogic.MeleeSummon", 7999),
             summon(SummonRows::MeleeGhost, "GameLogic.MeleeSummon")}));
        // The bus is given the address of Log, so TearDown must unsubscribe the same pair before
        // the fixture is destroyed.
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnSummonChangeEventId, &Log, &RaisedLog::OnChange);
    }
    void TearDown() override {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnSummonChangeEventId, &Log,
                                                   &RaisedLog::OnChange);
        RangedFixture::TearDown();
    }
    std::vector<int> BulletIds() const override { return {5010, 5011, 5012, 5013}; }

    template <class H>
    H* MakeSummoner(int skillId, int level = 1) {
        return Make<H>(skillId, level, "Summon");
    }
    static Json Summon(int id, const Json& extra) {
        Json fields = {{"CareerLimit", "Summon"}};
        // Runs after the default is set, so an extra CareerLimit would replace "Summon".
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return SkillRow(id, fields);
    }
    // A creature of another handle, shown now at the point.
    SummonBase* Raise(int row, float x, float y, bool hurt = true) {
        SpawnSpec spec;
        spec.SummonId = row;
        spec.EnableHurt = hurt;
        spec.Radio = 1.0f;
        // None of the skill rows defined in these suites has this id, so the creature does not
        // pass for one of theirs.
        spec.SkillId = 1;
        spec.Position = {x, y};
        return SummonSpawn::Show(spec, Avatar, 1);
    }
    // The shown creatures of a row.
    static std::vector<SummonBase*> Shown(int row) {
        std::vector<SummonBase*> out;
        // An entity that is no SummonBase gives null from the cast and is skipped, as is a dead
        // creature still in the group.
        for (Platform::EntityLogic* logic : Platform::EntityManager::Instance().GetEntities("Unit"))
            if (auto* s = dynamic_cast<SummonBase*>(logic); s != nullptr && SummonSpawn::RowOf(s) == row && !s->IsDead())
                out.push_back(s);
        return out;
    }
    // A row never raised is inserted with 0 by operator[], which is why the method is not const.
    int RaisedOf(int row) { return Log.Raised[row]; }
    // Whether the handle would cast now, were the career casting by itself (it does not in these tests).
    bool Ready(ActiveSkillHandleBase* handle) {
        Career->CanCast = true;
        const bool ready = handle->SkillReady();
        // Ends at false whatever the value was before the call.
        Career->CanCast = false;
        return ready;
    }

    RaisedLog Log;
};

}  // namespace GameLogic::SummonTest
