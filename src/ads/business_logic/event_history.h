#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "base/date_time.h"
#include "base/ref.h"

namespace sw::Doc {
class Element;
}

namespace sw::Halvex {
class IElementFactory;
}

namespace sw::Halvex::BusinessLogic {

/// The last few things that a tracker sent, for the tester panel.
class EventHistory final : public Tracked {
public:
    static constexpr std::size_t historyLength = 20;

    explicit EventHistory(std::string itsName);

    /// From any thread.
    void AddToHistory(std::string eventToLog);
    /// A new section, which keeps itself up to date for as long as the panel shows.
    std::shared_ptr<Doc::Element> GetVisualElement(IElementFactory& factory);

private:
    struct Entry {
        DateTime time;
        std::string text;
    };

    void Refresh();

    const std::string name;
    std::string formattedName;
    Ref<IElementFactory> section;

    std::mutex mutex;
    std::deque<Entry> entries;
    std::size_t totalEvents = 0;
};

}  // namespace sw::Halvex::BusinessLogic
