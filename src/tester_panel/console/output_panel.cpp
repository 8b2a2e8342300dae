/*
 * Captures the engine's log lines in message lists and shows one of those lists in a list view.
 * HandleLog stores a line in allMessages and, if it passes an active filter, in filteredMessages,
 * then copies it to the recording if one is open. The flags liveFeed and filtersEnabled decide
 * which of four lists GetList returns, so a change to either has to be followed by SetListView.
 * Logging touches no rows itself: it raises flags, and OnUpdate acts on them at most once a frame
 * while the panel is visible.
 */
#include "tester_panel/console/output_panel.h"

#include "base/date_time.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/input/input.h"
#include "engine/storage/folders.h"
#include "engine/ui/document/list_view.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "framework/utility/file_utility.h"
#include "tester_panel/shell/document_handler.h"
#include "tester_panel/shell/tester_gui_service.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr int fewestToHalve = 30;
constexpr int lastRow = -1;

// The two lists must be different ones, since the first step empties `passed`. The order of `all`
// is kept.
void Refill(MessageList& passed, const MessageList& all, const ConsoleMessageFilter& filter) {
    passed.Clear();
    for (const ConsoleMessage& message : all.list) {
        if (filter.ShouldDisplayMessage(message)) passed.Add(message);
    }
}

// The text "a\r\nb\n" splits into "a", "b" and an empty piece after the last newline, which is no
// line of the file and is dropped. At most one piece goes, so "a\n\n" still gives "a" and one
// blank line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines = Split(Replace(text, "\r\n", "\n"), '\n');
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

}  // namespace

OutputPanel::OutputPanel(IElementFactory& factory)
    : lineConfig(Core::GetConfigNode<TesterGUIConfigNode>()->console),
      allMessages(lineConfig.settings.bufferLength, lineConfig.settings.bufferRemoveChunk),
      filteredMessages(lineConfig.settings.bufferLength, lineConfig.settings.bufferRemoveChunk),
      lineHandler(lineConfig, allMessages),
      content(std::make_shared<Doc::Element>(UIStyles::outputFoldout)) {
    content->Add(GetConsoleTop(factory));
    listView = content->AddNew<Doc::ListView>();
    listView->AddClass(UIStyles::outputPanel);
    listView->EditStyle().height = Doc::Length::Percent(100);
    listView->EditStyle().flexGrow = 1;
    SetListView(allMessages);
}

void OutputPanel::Setup() {
    // With the tester GUI disabled, no line is captured through this subscription and no frame
    // refreshes the rows; only the visibility is still followed.
    if (!Core::GetConfigNode<TesterGUIConfigNode>()->generalConfiguration.disableTesterGUI) {
        EngineLog::lineLogged.Subscribe(this, &OutputPanel::HandleLog);
        Core::componentHost->frame.Subscribe(this, &OutputPanel::OnUpdate);
    }
    if (const Ref service = Core::GetService<ITesterGUIService>()) {
        service->onVisibilityChanged.Subscribe(this, &OutputPanel::OnVisibilityChanged);
    }
}

void OutputPanel::Teardown() {
    EngineLog::lineLogged.UnsubscribeAll(this);
    if (Core::componentHost) Core::componentHost->frame.UnsubscribeAll(this);
    if (const Ref service = Core::GetService<ITesterGUIService>()) service->onVisibilityChanged.UnsubscribeAll(this);
    logWriter.close();
}

void OutputPanel::SetIsVisible(bool visible) {
    isVisible = visible;
    if (container) container->SetDisplayed(visible);
}

void OutputPanel::SetAutoScroll(bool value) {
    if (std::exchange(autoScroll, value) != value) autoScrollChanged.Raise(value);
}

void OutputPanel::HandleLog(const LogLine& line) {
    const bool showsTrace = line.kind == LogKind::Exception && !line.stackTrace.empty();
    ConsoleMessage message{showsTrace ? line.text + "\n" + line.stackTrace : line.text, line.kind,
                           ++messageSequenceNumber};
    // Has to come before the move below, which gives the message away. While filters are off this
    // list falls behind, and SetFilterEnabled rebuilds it when they come on.
    if (filtersEnabled && filter.ShouldDisplayMessage(message)) filteredMessages.Add(message);
    allMessages.Add(std::move(message));
    if (liveFeed) {
        refreshRequested = true;
        scrollNeeded |= autoScroll;
    }
    WriteLine(line.text);
}

void OutputPanel::OnUpdate() {
    // A hidden panel leaves both flags raised, so whatever arrived meanwhile is dealt with in the
    // first frame after it shows again.
    if (!isVisible) return;
    if (std::exchange(scrollNeeded, false) && autoScroll && refreshRequested) listView->ScrollToItem(lastRow);
    if (std::exchange(refreshRequested, false)) RefreshItems();
}

void OutputPanel::RefreshItems() {
    listView->RefreshItems();
}

void OutputPanel::Clear() {
    allMessages.Clear();
    filteredMessages.Clear();
    Refresh();
}

bool OutputPanel::ClearHalf() {
    if (allMessages.Count() < fewestToHalve) return false;
    // Integer division rounds down: of 31 messages the oldest 15 go and 16 stay.
    allMessages.list.erase(allMessages.list.begin(), allMessages.list.begin() + allMessages.Count() / 2);
    Refresh();
    return true;
}

void OutputPanel::CopyToClipboard() const {
    std::string text;
    for (const ConsoleMessage& message : allMessages.list) text += message.message + "\n\n";
    // The text is complete before this is logged, so the line about copying is not part of what is
    // copied.
    EngineLog::Info(Format("copied {0}", allMessages.Count()));
    Input::SetClipboardText(text);
}

void OutputPanel::SetFilters(std::vector<std::string> filters, bool inverted) {
    if (lineConfig.caseInsensitive) {
        std::erase(filters, "");
        for (std::string& text : filters) text = ToLower(text);
    }
    filter.SetFilters(std::move(filters), inverted);
    SetFilterEnabled(!filter.FilterStrings().empty());
}

void OutputPanel::SetFilterEnabled(bool value) {
    filtersEnabled = value;
    filter.ignoreCase = lineConfig.caseInsensitive;
    if (filtersEnabled) {
        // Also while a file is shown, so that the live feed does not come back with an earlier filter's lines.
        FilterIncomingMessages();
        if (!liveFeed) FilterFileMessages();
        // Counted after the refills, so the numbers belong to the new filter: 12 hits among 400
        // messages for "net" read "Filtered 12 vs 400 (net)".
        DisplayStatusViaService(Format("Filtered {0} vs {1} ({2})", GetList().Count(),
                                       (liveFeed ? allMessages : fileMessages).Count(),
                                       Join(filter.FilterStrings(), ", ")));
    } else {
        DisplayStatusViaService("Filters disabled. ");
    }
    SetListView(GetList());
}

void OutputPanel::FilterIncomingMessages() {
    Refill(filteredMessages, allMessages, filter);
}

void OutputPanel::FilterFileMessages() {
    Refill(filteredFileMessages, fileMessages, filter);
}

const MessageList& OutputPanel::GetList() const {
    if (liveFeed) return filtersEnabled ? filteredMessages : allMessages;
    return filtersEnabled ? filteredFileMessages : fileMessages;
}

void OutputPanel::SetListView(const MessageList& list) {
    lineHandler.SetBuffer(list);
    // The view may be in a tree for longer than this console lives.
    const Ref self = this;
    // Once the console is gone the count is 0, which leaves the view no row to bind; that is why
    // bindItem does not check `self` again.
    listView->SetSource({
        .count = [self] { return self ? self->lineHandler.Count() : 0; },
        .makeItem = ConsoleLineHandler::MakeItem,
        .bindItem = [self](Doc::Element& row,
                           int index) { self->lineHandler.BindItem(dynamic_cast<Doc::Label&>(row), index); },
    });
    Refresh();
}

bool OutputPanel::StartRecordingLog(bool previous) {
    if (IsRecording()) DisplayStatusViaService("Already in record");
    const std::string name = (previous ? "Log " : "Partial ") + DateTime::Now().ToString("yy-MM-dd HH-mm-ss") + ".log";
    const std::filesystem::path path = Folders::Persistent() / name;
    // Closes a recording under way before the new file is made, so after a failure below nothing
    // is being recorded.
    logWriter = {};
    // Private, like the log that it copies.
    if (!Guarded([&] { WriteFileAtomically(path, "", FileAccess::OwnerOnly); }, "TesterGUI")) return false;
    // The file exists by now, so opening it only truncates an empty file and keeps the access it
    // was created with. Binary mode writes '\n' as it stands on every platform.
    logWriter.open(path, std::ios::binary);
    if (!IsRecording()) {
        Log::ErrorFormat("[TesterGUI] Could not open {0} for writing.", path);
        return false;
    }

    Event<>& quitting = TesterGUIDocumentHandler::Instance().quitting;
    // However many recordings are started, Finish stays subscribed once.
    quitting.UnsubscribeAll(this);
    quitting.Subscribe(this, &OutputPanel::Finish);
    if (previous) {
        for (const ConsoleMessage& message : allMessages.list) WriteLine(message.message);
    }
    DisplayStatusViaService(
        Format("Wrote {0} messages to {1}, will carry on writing", previous ? allMessages.Count() : 0, name));
    return true;
}

void OutputPanel::WriteLine(std::string_view text) {
    // The flush hands over each line at once, so the lines before a crash of the process are not
    // lost in the stream's buffer. Without a recording this does nothing, and callers need not ask
    // first.
    if (IsRecording()) logWriter << text << '\n' << std::flush;
}

void OutputPanel::StopRecordingLog() {
    // The status has to be chosen before closing, because IsRecording looks at the open stream.
    DisplayStatusViaService(IsRecording() ? "Stopped recording log." : "Was stopped already.");
    logWriter.close();
}

void OutputPanel::Finish() {
    // Written on quitting only. StopRecordingLog and Teardown close the file without this line.
    WriteLine("Log closed normally");
    logWriter.close();
}

void OutputPanel::OpenFile(const std::filesystem::path& path) {
    if (std::error_code error; !std::filesystem::is_regular_file(path, error)) {
        return Log::Error("File not found: " + path.string());
    }
    Log::Info("Opening file: " + path.string());
    fileMessages = MessageList(LinesOf(FileUtility::WithoutByteOrderMark(ReadFile(path))));
    liveFeed = false;
    // Otherwise the filtered list would still hold lines of the file opened before. With filters
    // off it can wait, as SetFilterEnabled refills it while a file is shown.
    if (filtersEnabled) FilterFileMessages();
    SetListView(GetList());
}

void OutputPanel::StartLiveFeed() {
    // Needs no refill: HandleLog kept both live lists going while the file was shown.
    liveFeed = true;
    SetListView(GetList());
    DisplayStatusViaService("Live feed started");
}

}  // namespace sw::Halvex::TesterGUI
