#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace sw::KVT {

/// Names one tween or timer for good: its record is not reused while a handle to it exists, so a handle may be read
/// and cancelled long after the end.
template <class Record>
class ScheduleHandle {
public:
    ScheduleHandle() = default;
    explicit ScheduleHandle(std::shared_ptr<Record> itsRecord) : record(std::move(itsRecord)) {}

    /// Does nothing for an empty handle, or after the end.
    void Cancel() const {
        if (record) record->Cancel();
    }

    /// False only for an empty handle.
    explicit operator bool() const { return record != nullptr; }
    Record* operator->() const {
        if (!record) throw AbsentError("The handle names no tween or timer.");
        return record.get();
    }

private:
    std::shared_ptr<Record> record;
};

/// The pool and the lists that the tween and timer hosts share. A record has `tag`, `isCancelled`, `Cancel()` and
/// `Release()`, which drops its callbacks.
template <class Record>
class Schedule {
public:
    explicit Schedule(std::size_t capacity) {
        Grow(capacity);
        running.reserve(capacity);
        toAdd.reserve(capacity);
    }

    /// A record from the pool, holding `value`. It does not run until it is added.
    std::shared_ptr<Record> Take(Record value) {
        for (std::size_t tried = 0; pool[cursor].use_count() > 1; cursor = (cursor + 1) % pool.size()) {
            if (++tried == pool.size()) {
                cursor = pool.size() - 1;
                Grow(pool.size());
            }
        }
        *pool[cursor] = std::move(value);
        return pool[cursor];
    }

    /// The record joins the running ones at the start of the next pass.
    ScheduleHandle<Record> Add(std::shared_ptr<Record> record) {
        toAdd.push_back(record);
        return ScheduleHandle(std::move(record));
    }

    /// Calls `step` on each running record in order, and releases those for which it returns true. It must not throw.
    template <class Step>
    void RunPass(Step step) {
        running.insert(running.end(), toAdd.begin(), toAdd.end());
        toAdd.clear();
        toRemove.reserve(running.capacity());
        for (std::size_t i = 0; i < running.size(); ++i) {
            if (step(*running[i])) toRemove.push_back(i);
        }
        for (const std::size_t i : toRemove) running[i]->Release();
        for (const std::size_t i : toRemove) running[i].reset();
        toRemove.clear();
        std::erase(running, nullptr);
    }

    /// Misses those added since the last pass. An empty tag matches nothing.
    void CancelByTag(std::string_view tag) {
        if (tag.empty()) return;
        for (const auto& record : running) {
            if (record->tag == tag) record->isCancelled = true;
        }
    }

    const std::vector<std::shared_ptr<Record>>& Running() const { return running; }

private:
    void Grow(std::size_t count) {
        for (; count > 0; --count) pool.push_back(std::make_shared<Record>());
    }

    // A record is free when only the pool holds it.
    std::vector<std::shared_ptr<Record>> pool;
    std::size_t cursor = 0;
    std::vector<std::shared_ptr<Record>> running;
    std::vector<std::shared_ptr<Record>> toAdd;
    std::vector<std::size_t> toRemove;
};

}  // namespace sw::KVT
