#include "platform/framework/ReferencePool.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/framework/IdGenerator.h"

namespace Platform {
namespace {

struct HitRecord : IReference {
    float Damage = 0.0f;
    int Clears = 0;
    void Clear() override {
        Damage = 0.0f;
        ++Clears;
    }
};

struct ShowRecord : IReference {
    int Id = 0;
    void Clear() override { Id = 0; }
};

struct BadRecord : IReference {
    bool Fail = false;
    void Clear() override {
        if (Fail) throw std::runtime_error("cannot clear");
    }
};

struct Local : IReference {
    void Clear() override {}
};

class ReferencePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReferencePool::SetEnableStrictCheck(true);
        ReferencePool::ClearAll();
    }
};

TEST_F(ReferencePoolTest, ReleaseClearsAndTheRecordIsHandedOutAgain) {
    const ReferencePoolInfo before = ReferencePool::GetInfo<HitRecord>();
    HitRecord* hit = ReferencePool::Acquire<HitRecord>();
    hit->Damage = 12.5f;
    ReferencePool::Release(hit);
    EXPECT_EQ(hit->Damage, 0.0f);
    EXPECT_EQ(hit->Clears, 1);
    HitRecord* again = ReferencePool::Acquire<HitRecord>();
    EXPECT_EQ(again, hit);
    HitRecord* second = ReferencePool::Acquire<HitRecord>();
    EXPECT_NE(second, hit);

    const ReferencePoolInfo info = ReferencePool::GetInfo<HitRecord>();
    EXPECT_EQ(info.AcquireReferenceCount - before.AcquireReferenceCount, 3);
    EXPECT_EQ(info.ReleaseReferenceCount - before.ReleaseReferenceCount, 1);
    EXPECT_EQ(info.UsingReferenceCount - before.UsingReferenceCount, 2);
    EXPECT_EQ(info.UnusedReferenceCount, 0);
    EXPECT_EQ(ReferencePool::GetInfo<ShowRecord>().UsingReferenceCount, 0);  // pools are per class
    ReferencePool::Release(again);
    ReferencePool::Release(second);
}

TEST_F(ReferencePoolTest, DoubleReleaseIsRefusedAndNeverPooledTwice) {
    LogCapture capture;
    ShowRecord* show = ReferencePool::Acquire<ShowRecord>();
    ReferencePool::Release(show);
    ReferencePool::Release(show);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "The reference has been released."));
    EXPECT_EQ(ReferencePool::GetInfo<ShowRecord>().UnusedReferenceCount, 1);

    ReferencePool::SetEnableStrictCheck(false);
    capture.Clear();
    ReferencePool::Release(show);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    EXPECT_EQ(ReferencePool::GetInfo<ShowRecord>().UnusedReferenceCount, 1);
    // Two acquires must give two different records.
    ShowRecord* a = ReferencePool::Acquire<ShowRecord>();
    ShowRecord* b = ReferencePool::Acquire<ShowRecord>();
    EXPECT_NE(a, b);
    ReferencePool::Release(a);
    ReferencePool::Release(b);
}

TEST_F(ReferencePoolTest, ForeignNullAndUnclearableRecordsAreRefused) {
    LogCapture capture;
    Local local;
    ReferencePool::Release(&local);
    ReferencePool::Release(nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_EQ(ReferencePool::GetInfo<Local>().UnusedReferenceCount, 0);

    BadRecord* bad = ReferencePool::Acquire<BadRecord>();
    bad->Fail = true;
    ReferencePool::Release(bad);  // dropped, not pooled half-cleared
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot clear"));
    const ReferencePoolInfo info = ReferencePool::GetInfo<BadRecord>();
    EXPECT_EQ(info.UnusedReferenceCount, 0);
    EXPECT_EQ(info.UsingReferenceCount, 0);
    EXPECT_EQ(info.RemoveReferenceCount, 1);
}

TEST_F(ReferencePoolTest, AddMakesRecordsAheadAndRemoveAllDropsOnlyWaitingOnes) {
    ReferencePool::Add<ShowRecord>(3);
    EXPECT_EQ(ReferencePool::GetInfo<ShowRecord>().UnusedReferenceCount, 3);
    ShowRecord* held = ReferencePool::Acquire<ShowRecord>();
    held->Id = 5;
    ReferencePool::RemoveAll<ShowRecord>();
    EXPECT_EQ(ReferencePool::GetInfo<ShowRecord>().UnusedReferenceCount, 0);
    EXPECT_EQ(held->Id, 5);  // still alive
    ReferencePool::Release(held);
    EXPECT_EQ(ReferencePool::GetInfo<ShowRecord>().UnusedReferenceCount, 1);
}

TEST(IdGeneratorTest, SerialIdsFromOnePerGenerator) {
    IdGenerator first, second;
    EXPECT_EQ(first.Next(), 1);
    EXPECT_EQ(first.Next(), 2);
    EXPECT_EQ(second.Next(), 1);
    EXPECT_EQ(first.Last(), 2);
    first.Reset();
    EXPECT_EQ(first.Next(), 1);
}

}  // namespace
}  // namespace Platform
