#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/tester/element_factory.h"
#include "tester_panel/console/console_line_handler.h"

namespace sw::Doc {
class ListView;
}

namespace sw::Halvex::TesterGUI {

class ConsoleFoldout;

/// The console. It captures the engine's log whether the panel shows or not, and its element moves from one showing
/// of the panel to the next.
class OutputPanel final : public Tracked, public IGetVisualElement {
public:
    explicit OutputPanel(IElementFactory& factory);
    OutputPanel(const OutputPanel&) = delete;

    void Setup();
    /// Also closes a recording.
    void Teardown();

    std::shared_ptr<Doc::Element> GetVisualElement() override { return content; }
    void SetConsoleContainer(Ref<Doc::Element> element) { container = element; }
    bool IsVisible() const { return !container || container->IsDisplayed(); }
    void SetIsVisible(bool visible);
    bool AutoScroll() const { return autoScroll; }
    void SetAutoScroll(bool value);
    /// The red frame that marks an active filter.
    void SetFrameVisible(bool visible);

    void HandleLog(const LogLine& line);
    /// Binds the rows again in the next frame, once however often it is asked for.
    void Refresh() { refreshRequested = true; }
    void RefreshItems();
    void Clear();
    /// Drops the older half of all messages, but none from the filtered list. False when there are only a few.
    bool ClearHalf();
    void CopyToClipboard() const;

    /// No filters turn filtering off.
    void SetFilters(std::vector<std::string> filters, bool inverted);
    void SetFilterEnabled(bool value);
    /// What is shown: the live feed or the file, filtered or not.
    const MessageList& GetList() const;

    /// Into a new file in the persistent folder; with `previous`, the messages held so far go first. It replaces a
    /// recording under way. False, after an error line, when the file cannot be made.
    bool StartRecordingLog(bool previous);
    void StopRecordingLog();
    bool IsRecording() const { return logWriter.is_open(); }
    /// Shows the file's lines in place of the live feed, which is still captured.
    void OpenFile(const std::filesystem::path& path);
    void StartLiveFeed();
    bool IsLive() const { return liveFeed; }

    ConsoleLineHandlerConfiguration lineConfig;
    /// What "More" leads to.
    Ref<ConsoleFoldout> consoleFoldout;
    Event<bool> autoScrollChanged;

private:
    void OnUpdate();
    void OnVisibilityChanged(bool visible) { isVisible = visible; }
    void FilterIncomingMessages();
    void FilterFileMessages();
    /// `list` is one of the four members.
    void SetListView(const MessageList& list);
    void WriteLine(std::string_view text);
    void Finish();

    std::shared_ptr<Doc::Element> GetConsoleTop(IElementFactory& factory);
    void ToggleConsoleSection();

    MessageList allMessages;
    MessageList filteredMessages;
    MessageList fileMessages;
    MessageList filteredFileMessages;
    ConsoleLineHandler lineHandler;
    ConsoleMessageFilter filter;
    std::shared_ptr<Doc::Element> content;
    std::shared_ptr<Doc::ListView> listView;
    Ref<Doc::Element> container;
    std::ofstream logWriter;
    int messageSequenceNumber = 0;
    bool liveFeed = true;
    bool filtersEnabled = false;
    bool refreshRequested = false;
    bool scrollNeeded = false;
    bool autoScroll = true;
    bool isVisible = true;
};

/// For the console's two switches of that setting, which follow each other.
std::shared_ptr<Doc::Toggle> GetAutoScrollToggle(IElementFactory& factory, const std::string& label,
                                                 OutputPanel& console);

}  // namespace sw::Halvex::TesterGUI
