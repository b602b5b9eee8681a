/*
 * Checks that the map iterates in insertion order whatever happens to its entries, and that failed
 * lookups by position or key throw, with the bad position also logged.
 */
#include "platform/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"

namespace {

using Platform::OrderedMap;

TEST(OrderedMapTest, KeepsInsertionOrderThroughChanges) {
    OrderedMap<std::string, int> map;
    map["c"] = 1;
    map["a"] = 2;
    EXPECT_TRUE(map.insert({"b", 3}).second);
    EXPECT_FALSE(map.insert({"a", 9}).second);  // an existing entry is kept
    EXPECT_EQ(map["a"], 2);
    map.insert_or_assign("c", 4);                // set in its place
    EXPECT_EQ(map.erase("a"), 1u);
    EXPECT_EQ(map.erase("a"), 0u);
    map.emplace("d", 5);
    std::string order;
    for (const auto& [k, v] : map) order += k + std::to_string(v);
    // Assigning to c keeps it first, erasing a closes the gap, and d joins at the end, giving c4,
    // b3, d5.
    EXPECT_EQ(order, "c4b3d5");
    EXPECT_EQ(map.ElementAt(1).first, "b");
    EXPECT_TRUE(map.contains("d"));
    EXPECT_EQ(map.find("zz"), map.end());
}

TEST(OrderedMapTest, MissingPositionOrKeyIsLoggedAndThrows) {
    OrderedMap<int, int> map{{1, 2}};
    Platform::LogCapture capture;
    // Positions count from zero, so with one entry position 1 is already past the end.
    EXPECT_THROW((void)map.ElementAt(1), std::out_of_range);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "out of range"));
    EXPECT_EQ(map.at(1), 2);
    EXPECT_THROW((void)map.at(7), std::out_of_range);
    EXPECT_EQ(map.size(), 1u);  // at() never adds
}

}  // namespace
