/*
 * Checks the generated event wrappers from registration to delivery. The helper registers each
 * group's wrapper with an event manager under its interface name; a call on a wrapper then becomes
 * a send of that operation's id, with the arguments, on the wrapper's dispatcher. Registered
 * wrappers use the global bus, while the last test gives its own wrappers a private one.
 */
#include "src/runtime/EventInterface.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/StringId.h"
#include "src/runtime/CodeTypes.h"
#include "src/runtime/GameModule.h"

namespace GameLogic {
namespace {

// Indexes the module list's types and gives each test a manager of its own, so registrations do
// not reach the singleton.
class EventInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        CodeTypes::Instance().Init(GameModuleList());
        manager.Reset();
    }
    EventManager manager;
};

TEST_F(EventInterfaceTest, EachGroupRegistersItsWrapperUnderTheInterfaceName) {
    EventInterfaceHelper::RegisterEventInterface_Logic(manager);
    EXPECT_EQ(manager.Count(), 1u);
    // The manager hands out the wrapper base type; the cast shows that the same object also
    // implements the event interface.
    EXPECT_NE(dynamic_cast<IActorLogicEvent*>(manager.GetWrapInterface("GameLogic.IActorLogicEvent")), nullptr);
    EXPECT_EQ(manager.GetWrapInterface("GameLogic.ILoginUI"), nullptr);

    EventInterfaceHelper::RegisterEventInterface_UI(manager);
    EXPECT_NE(dynamic_cast<ILoginUI*>(manager.GetWrapInterface("GameLogic.ILoginUI")), nullptr);
    EXPECT_EQ(manager.GetWrapInterface("GameLogic.ILoginUI")->Dispatcher(), &Platform::EventBus::Instance());
}

TEST_F(EventInterfaceTest, RegisteringAnInterfaceNameTwiceIsAnErrorAndKeepsTheFirst) {
    EventInterfaceHelper::RegisterEventInterface_Logic(manager);
    // Kept to compare by address: the second registration must not replace the wrapper callers may
    // already hold.
    EventInterfaceGen* first = manager.GetWrapInterface("GameLogic.IActorLogicEvent");
    Platform::LogCapture capture;
    EventInterfaceHelper::RegisterEventInterface_Logic(manager);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "GameLogic.IActorLogicEvent"));
    EXPECT_EQ(manager.GetWrapInterface("GameLogic.IActorLogicEvent"), first);
    EXPECT_EQ(manager.Count(), 1u);
}

TEST_F(EventInterfaceTest, WrappersSendTheirOperationIdsWithTheArguments) {
    EXPECT_EQ(Platform::StringId::Name(IActorLogicEvent_Event::OnMainPlayerGoldChange()),
              "IActorLogicEvent_Event.OnMainPlayerGoldChange");
    // Operation ids form a block in declaration order, so the distance between two of them is
    // fixed.
    EXPECT_EQ(IActorLogicEvent_Event::OnMainPlayerDressChange(), IActorLogicEvent_Event::OnMainPlayerNameChange() + 16);
    EXPECT_EQ(Platform::StringId::Name(ILoginUI_Event::OnRoleLoginOut()), "ILoginUI_Event.OnRoleLoginOut");

    // The handlers capture locals, so they go on a bus that ends with the test.
    Platform::EventBus bus;
    uint32_t seenOld = 0, seenNew = 0;
    int loginOut = 0;
    bus.Subscribe(IActorLogicEvent_Event::OnMainPlayerGoldChange(), Platform::EventKey::Tagged(this, 1),
                  [&](uint32_t o, uint32_t n) { seenOld = o, seenNew = n; });
    bus.Subscribe(ILoginUI_Event::OnRoleLoginOut(), Platform::EventKey::Tagged(this, 2),
                  [&](int value, bool flag) { loginOut = flag ? value : -1; });

    IActorLogicEvent_Gen actor;
    actor.SetDispatcher(&bus);
    actor.OnMainPlayerGoldChange(5, 9);
    ILoginUI_Gen login;
    login.SetDispatcher(&bus);
    login.OnRoleLoginOut(3, true);
    EXPECT_EQ(seenOld, 5u);
    EXPECT_EQ(seenNew, 9u);
    EXPECT_EQ(loginOut, 3);
}

}  // namespace
}  // namespace GameLogic
