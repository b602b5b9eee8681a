#include "platform/framework/EventBus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/framework/StringId.h"

namespace Platform {
namespace {

struct Entity {
    virtual ~Entity() = default;
    int Id = 0;
};
struct Enemy : Entity {};
struct Extra {
    virtual ~Extra() = default;
    int Padding = 7;
};
// Multiple inheritance puts the Enemy part at an offset: the delivered pointer must be adjusted.
struct Dummy : Extra, Enemy {};
struct Other : Entity {};
struct Plain {
    int Value = 0;
};
struct PlainChild : Plain {};

class EventBusTest : public ::testing::Test {
protected:
    void SetUp() override { Bus().Clear(); }
    void TearDown() override { Bus().Clear(); }
    static EventBus& Bus() { return EventBus::Instance(); }
    static constexpr int Id = 900001;
};

struct Recorder {
    std::vector<std::string> Calls;
    const Enemy* LastEnemy = nullptr;
    void OnEnemy(Enemy* e) {
        Calls.push_back("enemy");
        LastEnemy = e;
    }
    void OnEntity(Entity*) { Calls.push_back("entity"); }
    void OnDummy(Dummy*) { Calls.push_back("dummy"); }
    void OnFloat(float) { Calls.push_back("float"); }
    void OnInt(int) { Calls.push_back("int"); }
    void OnPair(int, bool) { Calls.push_back("pair"); }
    void OnNone() { Calls.push_back("none"); }
    void OnText(const std::string& s) { Calls.push_back("text " + s); }
    void OnPlain(const Plain* p) { Calls.push_back("plain " + std::to_string(p ? p->Value : -1)); }
};

TEST(StringIdTest, InternsNamesOnceInOrderOfFirstUse) {
    const int before = StringId::Count();
    const int a = StringId::Get("Test.StringId.A");
    const int b = StringId::Get("Test.StringId.B");
    EXPECT_EQ(a, before + 1);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(StringId::Get("Test.StringId.A"), a);
    EXPECT_EQ(StringId::Name(b), "Test.StringId.B");
    EXPECT_EQ(StringId::Find("Test.StringId.Never"), 0);
    EXPECT_EQ(StringId::Name(0), "");
    EXPECT_EQ(StringId::Name(1 << 30), "");
}

TEST_F(EventBusTest, SendReachesOnlyListenersThatTakeItsTypes) {
    Recorder r;
    Bus().Subscribe(Id, &r, &Recorder::OnEnemy);
    Bus().Subscribe(Id, &r, &Recorder::OnEntity);
    Bus().Subscribe(Id, &r, &Recorder::OnDummy);
    Bus().Subscribe(Id, &r, &Recorder::OnFloat);
    Bus().Subscribe(Id, &r, &Recorder::OnInt);
    Bus().Subscribe(Id, &r, &Recorder::OnPair);
    Bus().Subscribe(Id, &r, &Recorder::OnNone);
    Bus().Subscribe(Id, &r, &Recorder::OnText);

    struct Case {
        const char* Name;
        std::function<void()> Send;
        std::vector<std::string> Expected;
    };
    Dummy dummy;
    Enemy enemy;
    Other other;
    const std::vector<Case> cases = {
        {"derived reaches base listeners in add order", [&] { Bus().Send(Id, &dummy); }, {"enemy", "entity", "dummy"}},
        {"base does not reach derived listener", [&] { Bus().Send(Id, &enemy); }, {"enemy", "entity"}},
        {"sibling class reaches only the common base", [&] { Bus().Send(Id, &other); }, {"entity"}},
        {"static type decides", [&] { Bus().Send(Id, static_cast<Entity*>(&dummy)); }, {"entity"}},
        {"float reaches float only", [&] { Bus().Send(Id, 0.5f); }, {"float"}},
        {"int does not reach float", [&] { Bus().Send(Id, 3); }, {"int"}},
        {"double reaches nobody", [&] { Bus().Send(Id, 0.5); }, {}},
        {"count must match", [&] { Bus().Send(Id, 1, true); }, {"pair"}},
        {"no payload", [&] { Bus().Send(Id); }, {"none"}},
        {"string value", [&] { Bus().Send(Id, std::string("hi")); }, {"text hi"}},
        {"null pointer reaches every single-pointer listener",
         [&] { Bus().Send(Id, nullptr); }, {"enemy", "entity", "dummy"}},
    };
    for (const Case& c : cases) {
        r.Calls.clear();
        c.Send();
        EXPECT_EQ(r.Calls, c.Expected) << c.Name;
    }
}

TEST_F(EventBusTest, DerivedPointerIsAdjustedToTheBaseSubobject) {
    Recorder r;
    Bus().Subscribe(Id, &r, &Recorder::OnEnemy);
    Dummy first, second;
    for (Dummy* d : {&first, &second, &first}) {
        Bus().Send(Id, d);  // the second and third sends use the remembered conversion
        EXPECT_EQ(r.LastEnemy, static_cast<Enemy*>(d));
    }
    const Dummy* constDummy = &first;
    r.Calls.clear();
    Bus().Send(Id, constDummy);  // a const object never reaches a non-const parameter
    EXPECT_TRUE(r.Calls.empty());

    Bus().Subscribe(Id, &r, &Recorder::OnPlain);
    PlainChild child;
    child.Value = 4;
    r.Calls.clear();
    Bus().Send(Id, &child);  // non-polymorphic classes convert too
    EXPECT_EQ(r.Calls, (std::vector<std::string>{"plain 4"}));
}

TEST_F(EventBusTest, RepeatedAddIsRefusedWithAFatalLog) {
    LogCapture capture;
    Recorder r, s;
    EXPECT_TRUE(Bus().Subscribe(Id, &r, &Recorder::OnInt));
    EXPECT_FALSE(Bus().Subscribe(Id, &r, &Recorder::OnInt));
    EXPECT_TRUE(capture.Contains(LogLevel::Fatal, "Repeated Add Handler"));
    EXPECT_TRUE(Bus().Subscribe(Id, &s, &Recorder::OnInt));  // another receiver
    EXPECT_TRUE(Bus().Subscribe(Id, &r, &Recorder::OnPair));  // another method
    EXPECT_TRUE(Bus().Subscribe(Id + 1, &r, &Recorder::OnInt));  // another id
    EXPECT_EQ(Bus().ListenerCount(Id), 3u);
    Bus().Send(Id, 1);
    EXPECT_EQ(r.Calls.size(), 1u);

    EXPECT_TRUE(Bus().Unsubscribe(Id, &r, &Recorder::OnInt));
    EXPECT_FALSE(Bus().Unsubscribe(Id, &r, &Recorder::OnInt));
    EXPECT_TRUE(Bus().Subscribe(Id, &r, &Recorder::OnInt));  // may come back after removal
}

TEST_F(EventBusTest, ChangesDuringADeliveryTakeEffectAtItsEnd) {
    std::vector<std::string> calls;
    const EventKey a = EventKey::Tagged(this, 1), b = EventKey::Tagged(this, 2), c = EventKey::Tagged(this, 3);
    Bus().Subscribe(Id, a, [&](int) {
        calls.push_back("a");
        Bus().Unsubscribe(Id, a);  // removes itself
        Bus().Unsubscribe(Id, b);  // and a later listener
        Bus().Subscribe(Id, c, [&](int) { calls.push_back("c"); });
        EXPECT_FALSE(Bus().Subscribe(Id, c, [&](int) {}));  // pending add counts as present
    });
    Bus().Subscribe(Id, b, [&](int) { calls.push_back("b"); });
    Bus().Send(Id, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    calls.clear();
    Bus().Send(Id, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(EventBusTest, ReentrantSendsDeliverAndApplyChangesAfterTheOuterDelivery) {
    std::vector<std::string> calls;
    const EventKey outer = EventKey::Tagged(this, 1), inner = EventKey::Tagged(this, 2);
    const EventKey late = EventKey::Tagged(this, 3);
    const int otherId = Id + 5;
    Bus().Subscribe(Id, outer, [&](int depth) {
        calls.push_back("outer " + std::to_string(depth));
        if (depth == 0) {
            Bus().Subscribe(Id, late, [&](int d) { calls.push_back("late " + std::to_string(d)); });
            Bus().Send(Id, 1);           // the same id, nested
            Bus().Send(otherId, 2.0f);   // another id
        }
    });
    Bus().Subscribe(Id, inner, [&](int depth) { calls.push_back("inner " + std::to_string(depth)); });
    Bus().Subscribe(otherId, EventKey::Tagged(this, 9), [&](float) { calls.push_back("other"); });
    Bus().Send(Id, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 0", "outer 1", "inner 1", "other", "inner 0"}));
    calls.clear();
    Bus().Send(Id, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer 2", "inner 2", "late 2"}));
}

TEST_F(EventBusTest, ThrowingListenerIsLoggedAndDeliveryGoesOn) {
    LogCapture capture;
    int reached = 0;
    Bus().Subscribe(Id, EventKey::Tagged(this, 1), [](int) { throw std::runtime_error("listener broke"); });
    Bus().Subscribe(Id, EventKey::Tagged(this, 2), [&](int) { ++reached; });
    Bus().Send(Id, 1);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "listener broke"));
    Bus().Send(Id + 77, 1);  // an id without listeners does nothing
}

TEST_F(EventBusTest, PayloadChangedInPlaceIsSeenByLaterListeners) {
    struct Damage {
        float Amount = 10.0f;
    };
    Damage damage;
    float seen = 0.0f;
    Bus().Subscribe(Id, EventKey::Tagged(this, 1), [](Damage* d) { d->Amount *= 2.0f; });
    Bus().Subscribe(Id, EventKey::Tagged(this, 2), [&](Damage* d) { seen = d->Amount; });
    Bus().Send(Id, &damage);
    EXPECT_FLOAT_EQ(seen, 20.0f);
}

}  // namespace
}  // namespace Platform
