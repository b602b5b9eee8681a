/*
 * Checks how ObjectPool hands out, takes back and clears recyclable objects, each stored under its
 * own class. Node writes its OnCreate and OnDispose calls with its number to g_Calls, so a test
 * can compare whole call sequences and tell a reused object from a new one. Popping runs OnCreate,
 * while pushing, filling and clearing run OnDispose, and an entry goes away once its last object
 * leaves. The same rules are checked through typed calls, class-info values and pushAsObj, with
 * refusals read from a log capture.
 */
#include "src/base/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace GameLogic {
namespace {

std::vector<std::string> g_Calls;

class Node : public IRecycle {
public:
    // LeafNode shares this counter, so Id gives the order of construction across both classes. A
    // reused object keeps its Id, and SetUp restarts the count, so the first object of a test is
    // 1.
    Node() : Id(++s_Made) {}
    void OnCreate() override { g_Calls.push_back("create " + std::to_string(Id)); }
    void OnDispose() override { g_Calls.push_back("dispose " + std::to_string(Id)); }
    int Id;
    static inline int s_Made = 0;
};

class LeafNode : public Node {};

// Does not derive from IRecycle, so the pool has to refuse it. The virtual destructor makes it
// polymorphic, so typeid on a reference yields the real class of the object.
class NotRecyclable {
public:
    virtual ~NotRecyclable() = default;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Calls.clear();
        Node::s_Made = 0;
    }
    ObjectPool pool;
};

TEST_F(ObjectPoolTest, EmptyPoolMakesANewObjectAndStillCallsOnCreate) {
    auto node = pool.pop<Node>();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Id, 1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"create 1"}));
}

TEST_F(ObjectPoolTest, PushThenPopReturnsTheSameObjectAndDropsTheEmptiedEntry) {
    auto node = pool.pop<Node>();
    // The address is kept because push empties node, and it is needed below to show that the same
    // object comes back.
    Node* raw = node.get();
    pool.push(std::move(node));
    EXPECT_TRUE(pool.HasEntry(typeid(Node)));

    auto again = pool.pop<Node>();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"create 1", "dispose 1", "create 1"}));
    EXPECT_FALSE(pool.HasEntry(typeid(Node)));
    EXPECT_FALSE(pool.clear<Node>());  // nothing left to clear
}

TEST_F(ObjectPoolTest, ObjectsArePooledUnderTheirOwnClass) {
    std::unique_ptr<Node> leaf = std::make_unique<LeafNode>();
    Node* raw = leaf.get();
    pool.push<Node>(std::move(leaf));
    EXPECT_EQ(pool.Count(typeid(Node)), 0u);
    EXPECT_EQ(pool.Count(typeid(LeafNode)), 1u);

    auto base = pool.pop<Node>();
    EXPECT_NE(base.get(), raw);  // a new Node, not the pooled leaf
    auto own = pool.pop<LeafNode>();
    EXPECT_EQ(own.get(), raw);
}

TEST_F(ObjectPoolTest, ClearDisposesEachPooledObjectAgainTopFirst) {
    // Filling constructs three objects and runs OnDispose on each without any OnCreate, so they
    // wait in the same state as pushed ones.
    pool.initialize<Node>(3);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"dispose 1", "dispose 2", "dispose 3"}));
    g_Calls.clear();

    EXPECT_TRUE(pool.clear<Node>());
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"dispose 3", "dispose 2", "dispose 1"}));
    EXPECT_FALSE(pool.HasEntry(typeid(Node)));
}

TEST_F(ObjectPoolTest, PopTakesTheLastPushedFirst) {
    pool.initialize<Node>(2);
    // Each popped object is a temporary destroyed at the end of its statement, not pushed back, so
    // the pool runs down from 2 to 1 and the third pop constructs Id 3.
    EXPECT_EQ(pool.pop<Node>()->Id, 2);
    EXPECT_EQ(pool.pop<Node>()->Id, 1);
    EXPECT_EQ(pool.pop<Node>()->Id, 3);  // empty again: a new one
}

TEST_F(ObjectPoolTest, ClassesGivenAsValuesWorkLikeTheTypedCalls) {
    auto info = Platform::CodeModuleBuilder::MakeClassInfo<LeafNode>("Test.LeafNode");
    // The cast function receives a void*, so it must return to LeafNode* before converting to
    // IRecycle*, because a base may sit at a different address inside the object.
    info->Ancestors.push_back({typeid(IRecycle), "GameLogic.IRecycle",
                               [](void* o) -> void* { return static_cast<IRecycle*>(static_cast<LeafNode*>(o)); }, nullptr});
    pool.initialize(*info, 2);
    EXPECT_EQ(pool.Count(typeid(LeafNode)), 2u);

    std::unique_ptr<IRecycle> popped = pool.popWithType(*info);
    ASSERT_NE(popped, nullptr);
    EXPECT_EQ(static_cast<LeafNode*>(popped.get())->Id, 2);

    // One object, Id 1, is left after the pop, so clearing by identity code returns true. That
    // removes the entry, and the next clear finds nothing.
    EXPECT_TRUE(pool.clear(ObjectPool::IdentityCode(typeid(LeafNode))));
    EXPECT_FALSE(pool.clearWithType(*info));
}

TEST_F(ObjectPoolTest, ClassesThatAreNotRecyclableAreRefusedWithTheirMessages) {
    auto info = Platform::CodeModuleBuilder::MakeClassInfo<NotRecyclable>("Test.NotRecyclable");
    struct Case {
        std::function<void()> Call;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {[&] { EXPECT_EQ(pool.popWithType(*info), nullptr); },
         "传入的类型:Test.NotRecyclable不符合类型T:IRecycle要求，出对象池失败!"},
        {[&] { pool.initialize(*info, 2); }, "传入的类型:Test.NotRecyclable不符合类型where T:IRecycle要求，初始化池对象失败!"},
        {[&] { EXPECT_FALSE(pool.clearWithType(*info)); },
         "传入的类型:Test.NotRecyclable不符合类型T:IRecycle要求，清理对象池失败!"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the count of exactly one record covers this call alone.
        Platform::LogCapture capture;
        c.Call();
        ASSERT_EQ(capture.Records().size(), 1u) << c.Message;
        EXPECT_EQ(capture.Records()[0].Channel, Platform::LogChannel::Console);
        EXPECT_EQ(capture.Records()[0].Level, Platform::LogLevel::Error);
        EXPECT_EQ(capture.Records()[0].Message, c.Message);
    }
    EXPECT_FALSE(pool.HasEntry(typeid(NotRecyclable)));
}

TEST_F(ObjectPoolTest, PushAsObjRefusesAnObjectThatIsNotRecyclableAndLeavesItWithTheCaller) {
    Platform::LogCapture capture;
    auto plain = std::make_unique<NotRecyclable>();
    // std::move is only a cast, so a refused push can leave plain still owning its object, as the
    // next check requires.
    pool.pushAsObj(std::move(plain));
    EXPECT_NE(plain, nullptr);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error,
                                 "不符合类型T:IRecycle要求，初始化池对象失败!"));

    std::unique_ptr<Node> node = std::make_unique<LeafNode>();
    // Accepted this time, so node is emptied, and the object is counted under LeafNode although
    // the pointer type is Node.
    pool.pushAsObj(std::move(node));
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(pool.Count(typeid(LeafNode)), 1u);
}

TEST_F(ObjectPoolTest, ClearAllDisposesEveryClassAndEmptiesThePool) {
    pool.initialize<Node>(1);
    pool.initialize<LeafNode>(1);
    g_Calls.clear();
    pool.clearAll();
    // Only the number of calls is compared, which leaves the order between the two classes open.
    EXPECT_EQ(g_Calls.size(), 2u);
    EXPECT_FALSE(pool.HasEntry(typeid(Node)));
    EXPECT_FALSE(pool.HasEntry(typeid(LeafNode)));
}

}  // namespace
}  // namespace GameLogic
