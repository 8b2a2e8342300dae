#pragma once

#include <functional>

namespace sw {

/// The one thread on which all logic runs, and the way onto it.
class MainLoop {
public:
    /// The main thread is the process's first.
    static bool IsCurrentThread();

    /// Runs `action` in the task step of the next frame; what it throws is reported. Safe on any thread.
    static void Post(std::move_only_function<void()> action);

    /// The task step of a frame: runs what was posted, then resumes the tasks whose wait is over.
    static void RunTasks();
    /// At shut-down: drops every posted action and waiting task without running any of it.
    static void DropAll();
};

}  // namespace sw
