// Every summon row over the real game: shown beside the role on classical level 3 as a summoner's
// skill shows one, it finds enemies, deals damage, ends by its life or its death (the demon, which
// counts no life time, by its caller's end), and the record's change events net to zero.
#include <gtest/gtest.h>

#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Procedure.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/summon/SummonBase.h"
#include "src/battle/summon/SummonData.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/skills/core/HitPipeline.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

struct SummonEvents {
    int Net = 0;
    void OnChange(int, bool present) { Net += present ? 1 : -1; }
};

class SummonGame : public GameFixture {};

TEST_F(SummonGame, EverySummonRowFightsBesideTheRole) {
    std::vector<int> rows;
    for (const auto& row : GameLogic::ConfigSystem::Instance().Tables().DRSummonTable().DataList()) rows.push_back(row->Id);
    ASSERT_FALSE(rows.empty());
    for (int id : rows) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(StartClassical(GameLogic::RoleCareer::Summon, 3));
        ASSERT_TRUE(StepUntil([] { return !Game()->Enemies().empty(); }, 10.0f));
        SummonEvents events;
        auto& bus = Platform::EventBus::Instance();
        bus.Subscribe(GameLogic::Constant::GameEvent::OnSummonChangeEventId, &events, &SummonEvents::OnChange);
        double dealt = 0.0;
        int summonId = -1;
        GameLogic::HitPipeline::LandedObserver = [&](GameLogic::IDamage*, const GameLogic::DamageData& data,
                                                     const Platform::LargeNumber& amount) {
            if (summonId >= 0 && data.OwnerID == summonId) dealt += amount.ToDouble();
        };

        GameLogic::SummonData* data = GameLogic::SummonData::Create(id, 8.0f, true, 1.0f, 1.0f, Player(), 6005);
        const Platform::Vector3 at = Player()->CachedTransform().Position();
        data->SetPosition({at.X + 1.0f, at.Y, 0.0f});
        const GameLogic::DRSummon& row = *data->Config();
        GameLogic::Entity* shown = GameLogic::EntityExtension::ShowSummonEntity(
            Platform::EntityManager::Instance(), row.EntityId, GameLogic::EntityExtension::LogicType(row.Controller),
            data);
        auto* summon = dynamic_cast<GameLogic::SummonBase*>(shown);
        ASSERT_NE(summon, nullptr) << row.Controller;
        summonId = summon->Id();
        const Platform::ShowToken token = summon->Token();
        bool ended = StepUntil([&] { return !token.IsAlive(); }, 12.0f, true);
        // A demon counts no life time: its skill ends it, as the caller here does.
        if (!ended && dynamic_cast<GameLogic::DemonSummon*>(summon) != nullptr) {
            summon->DoDead();
            ended = StepUntil([&] { return !token.IsAlive(); }, 3.0f, true);
        }

        GameLogic::HitPipeline::LandedObserver = nullptr;
        bus.Unsubscribe(GameLogic::Constant::GameEvent::OnSummonChangeEventId, &events, &SummonEvents::OnChange);
        EXPECT_TRUE(ended);
        EXPECT_GT(dealt, 0.0) << row.Controller;
        EXPECT_EQ(events.Net, 0);
        if (auto* battle = dynamic_cast<GameLogic::ProcedureBattle*>(Platform::ProcedureManager::Instance().CurrentProcedure()))
            battle->QuitGame(false);
        ASSERT_TRUE(ReturnToMenu());
    }
}

}  // namespace
}  // namespace Integration
