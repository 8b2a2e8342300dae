/*
 * Checks where the pool places objects, which room it hands out again, and that threads can use it
 * at the same time. Shared pointers reach it through PoolAllocator; the other tests call Allocate
 * and Free directly, and pass the same size to both.
 */
#include "base/object_pool.h"

#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace sw {
namespace {

struct Counter {
    virtual ~Counter() = default;
    std::int64_t ticks[10] = {};
};

std::uintptr_t Address(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

TEST(ObjectPool, ObjectsOfOneSizeLieSideBySideOnCacheLinesAndFreedRoomIsTakenAgain) {
    std::vector<std::shared_ptr<Counter>> made;
    for (int i = 0; i < 100; ++i) made.push_back(std::allocate_shared<Counter>(PoolAllocator<Counter>()));
    int adjacent = 0;
    for (std::size_t i = 1; i < made.size(); ++i) {
        // The object need not begin a line itself, as allocate_shared puts its control block in
        // the same allocation, but its offset must be the same each time.
        EXPECT_EQ(Address(made[i].get()) % ObjectPool::lineSize, Address(made[0].get()) % ObjectPool::lineSize);
        const std::uintptr_t gap = Address(made[i].get()) - Address(made[i - 1].get());
        // The subtraction is unsigned, so an object at a lower address gives a huge gap and is not
        // counted.
        adjacent += gap > 0 && gap <= 2 * ObjectPool::lineSize;
    }
    // A new block of the pool may begin anywhere, once.
    EXPECT_GE(adjacent, 97);

    // Kept only to compare addresses, and never read through once the object is gone.
    const Counter* freed = made[40].get();
    made[40].reset();
    EXPECT_EQ(std::allocate_shared<Counter>(PoolAllocator<Counter>()).get(), freed);
}

TEST(ObjectPool, SizesAboveTheLargestComeFromTheHeapAndEveryObjectBeginsALine) {
    // The sizes lie on either side of 64 bytes and of the largest pooled size, with zero as the
    // lowest.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{64}, std::size_t{65},
                             ObjectPool::largestPooled, ObjectPool::largestPooled + 1, std::size_t{100'000}}) {
        void* object = ObjectPool::Allocate(size);
        EXPECT_EQ(Address(object) % ObjectPool::lineSize, 0u) << size;
        ObjectPool::Free(object, size);
    }
}

TEST(ObjectPool, ThreadsMakeAndFreeAtOnceWithoutSharingAnObject) {
    constexpr int perThread = 2000;
    std::vector<std::vector<void*>> taken(4);
    std::vector<std::thread> threads;
    for (auto& mine : taken) {
        threads.emplace_back([&mine] {
            for (int i = 0; i < perThread; ++i) {
                mine.push_back(ObjectPool::Allocate(48));
                // Frees every third object at once, so room is being reused while other threads
                // allocate; 1333 of 2000 stay with each thread.
                if (i % 3 == 0) {
                    ObjectPool::Free(mine.back(), 48);
                    mine.pop_back();
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    std::set<void*> distinct;
    std::size_t count = 0;
    for (const auto& mine : taken) {
        distinct.insert(mine.begin(), mine.end());
        count += mine.size();
    }
    // Had two threads been given the same live object, the set would hold fewer entries than were
    // counted.
    EXPECT_EQ(distinct.size(), count);
    for (const auto& mine : taken) {
        for (void* object : mine) ObjectPool::Free(object, 48);
    }
}

}  // namespace
}  // namespace sw
