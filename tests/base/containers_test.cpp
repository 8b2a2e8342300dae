/*
 * Checks the order in which three containers hand out or list their items: by priority and then
 * arrival, by turns, and by insertion. Each test changes the container midway, since that is where
 * the order could slip.
 */
#include <string>

#include <gmock/gmock.h>

#include "base/ordered_map.h"
#include "base/round_robin_pool.h"
#include "base/simple_priority_queue.h"

namespace sw {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(SimplePriorityQueue, KeepsArrivalOrderAmongEquals) {
    SimplePriorityQueue<char> queue;
    for (const char item : {'a', 'b', 'c'}) queue.Enqueue(item, 2);
    queue.Enqueue('d', -1);
    // The lower number goes first, and an item whose priority changes joins the back of its new
    // equals, so b lands behind d.
    EXPECT_TRUE(queue.UpdatePriority('b', -1));
    EXPECT_FALSE(queue.UpdatePriority('z', 0));
    EXPECT_THAT(queue.Items(), ElementsAre('d', 'b', 'a', 'c'));
    EXPECT_EQ(queue.GetPriority('b'), -1);
    EXPECT_THROW(queue.GetPriority('z'), InvalidOperationError);
    for (const char item : {'d', 'b', 'a', 'c'}) EXPECT_EQ(queue.Dequeue(), item);
    EXPECT_THROW(queue.Dequeue(), InvalidOperationError);
}

TEST(RoundRobinPool, TakesTurnsAndGrowsWhenExhausted) {
    RoundRobinPool<int> pool([made = 0]() mutable { return made++; }, 3);
    // The turn moves on before an item is taken, so the first is 1 and not 0. Once 2, 0 and 1 are
    // out too, the pool makes 3.
    EXPECT_EQ(pool.GetItem(), 1);
    EXPECT_TRUE(pool.ReleaseItem(1));
    EXPECT_FALSE(pool.ReleaseItem(1));
    for (const int item : {2, 0, 1, 3}) EXPECT_EQ(pool.GetItem(), item);

    // Growing did not move the turn, which is still at 1.
    pool.ReleaseItem(0);
    pool.ReleaseItem(2);
    EXPECT_EQ(pool.GetItem(), 2);
    EXPECT_EQ(pool.Count(), 4);
    EXPECT_EQ(pool.CountUsedItems(), 3);
}

TEST(OrderedMap, KeepsInsertionOrderThroughChangesAndCopies) {
    OrderedMap<std::string, int> map = {{"z", 1}, {"m", 2}};
    int& first = map.at("z");
    map["a"] = 3;
    // The reference was taken before another key was added, and must still reach the value of z.
    first = 4;
    EXPECT_FALSE(map.emplace("a", 9).second);
    map.erase("m");
    // An erased key comes back at the end, while assigning to a present one keeps its place.
    map.insert_or_assign("m", 5);
    map.insert_or_assign("a", 6);

    OrderedMap<std::string, int> copy = {{"old", 0}};
    copy = map;
    map.erase(map.begin());
    EXPECT_THAT(copy, ElementsAre(Pair("z", 4), Pair("a", 6), Pair("m", 5)));
    EXPECT_FALSE(map.contains(std::string_view("z")));
    EXPECT_THROW(map.at("z"), std::out_of_range);
}

}  // namespace
}  // namespace sw
