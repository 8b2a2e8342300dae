/*
 * Keeps a short, bounded log of events and draws it in the tester panel. Adding can happen on any
 * thread, while drawing is handed to the main thread; the mutex guards the entries and the total
 * between them.
 */
#include "ads/business_logic/event_history.h"

#include "base/format.h"
#include "framework/tester/element_factory_extensions.h"
#include "framework/utility/thread_utility.h"

namespace sw::Halvex::BusinessLogic {

EventHistory::EventHistory(std::string itsName) : name(std::move(itsName)) {
    // A space goes before every capital but the first letter: "IapRevenueTracking" becomes "Iap
    // Revenue Tracking".
    for (const char letter : name) {
        if (letter >= 'A' && letter <= 'Z' && !formattedName.empty()) formattedName += ' ';
        formattedName += letter;
    }
}

void EventHistory::AddToHistory(std::string eventToLog) {
    {
        // The lock is released before the refresh is scheduled. Refresh takes the same mutex,
        // which is not recursive, so running it under this lock would deadlock.
        const std::scoped_lock lock(mutex);
        entries.push_back({DateTime::Now(), std::move(eventToLog)});
        ++totalEvents;
        if (entries.size() > historyLength) entries.pop_front();
    }
    ThreadUtility::ExecuteOnMainThread(WhileAlive(this, [this] { Refresh(); }));
}

std::shared_ptr<Doc::Element> EventHistory::GetVisualElement(IElementFactory& factory) {
    section = &factory.GetSubFactory(name);
    Refresh();
    return section->Content();
}

void EventHistory::Refresh() {
    if (!section) return;
    const std::scoped_lock lock(mutex);
    section->SetText(formattedName + " Event Log" + (totalEvents > 0 ? Format(" ({0})", totalEvents) : ""));
    section->Clear();
    // After 25 events 20 entries remain, so 5 are shown as removed.
    const std::size_t entriesRemoved = totalEvents - entries.size();
    if (entriesRemoved > 0) AddLabel(*section, Format("({0} earlier entries removed)", entriesRemoved));
    if (entries.empty()) AddLabel(*section, "Nothing logged yet.");
    for (const Entry& entry : entries)
        AddValueLabel(*section, entry.time.ToString("yyyy-MM-dd  : HH:mm:ss"), entry.text);
}

}  // namespace sw::Halvex::BusinessLogic
