#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace sw::ZBD {

/// Carries the page's messages from the plug-in's thread onto the main thread.
class ZBDMainThreadDispatcher final : public Component {
public:
    static Ref<ZBDMainThreadDispatcher> Instance() { return instance; }

    /// Safe on any thread. The queue outlives the dispatchers: an action waits until there is one.
    static void Enqueue(std::function<void()> action);

protected:
    void OnCreated() override;

private:
    void OnFrame() override;

    static inline Ref<ZBDMainThreadDispatcher> instance;
};

}  // namespace sw::ZBD
