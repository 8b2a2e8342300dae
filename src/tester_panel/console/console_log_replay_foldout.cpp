/*
 * Offers buttons that record the console to a file, and a list of the log files under the
 * persistent folder that can be opened in it. The `OutputPanel` does the recording and loading and
 * holds the state; this section only asks it and sets its buttons to match. After a start or stop,
 * `UpdateButtons` reads that state again. The file list is built once per `FillContent`, so files
 * made later are not in it until the section is filled again.
 */
#include "tester_panel/console/console_log_replay_foldout.h"

#include <algorithm>
#include <filesystem>

#include "base/date_time.h"
#include "base/format.h"
#include "base/text.h"
#include "base/type_builder.h"
#include "engine/storage/folders.h"
#include "framework/core/core.h"
#include "framework/tester/element_factory_extensions.h"
#include "tester_panel/console/output_panel.h"
#include "tester_panel/shell/tester_gui_service.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t longestLargeName = 20;
constexpr float smallFontSize = 9;
constexpr float largeFontSize = 11;
constexpr float fileButtonMargin = -30;
constexpr std::size_t fewestToStartClosed = 10;

/// Sorted. A folder that cannot be read has none.
std::vector<fs::path> FindLogFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry :
         fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error)) {
        // The extension must match exactly, so "a.LOG" is passed over. With the error code, an
        // entry whose status cannot be read counts as no regular file and does not throw.
        if (entry.path().extension() == ".log" && entry.is_regular_file(error)) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting keeps the list steady.
    std::ranges::sort(files);
    return files;
}

}  // namespace

void ConsoleLogReplayFoldout::Describe(TypeBuilder<ConsoleLogReplayFoldout>& type) {
    type.Base<ITesterGUIFoldout>();
    DefaultVisibilityAttribute(false).ApplyTo(type);
}

void ConsoleLogReplayFoldout::FillContent(IElementFactory& factory) {
    // Without a foldout nothing is built, and the disk is not searched.
    if (!factory.Foldout()) return;
    console = &Core::GetService<TesterGUIService>()->Console();
    const Ref self = this;

    AddLabel(factory, "Record control");
    saveAndRecord = AddButton(factory, "Save current and record", [self] { self->StartRecording(true); });
    record = AddButton(factory, "Record from now on", [self] { self->StartRecording(false); });
    stop = AddButton(factory, "Stop and back to live", [self] { self->StopRecording(); });
    marker = AddButton(factory, "Log a marker",
                       [] { EngineLog::Info(Format("[Manual log marker placed] {0}", DateTime::Now())); });
    switchToLive = AddButton(factory, "Switch to live console", [panel = console] { panel->StartLiveFeed(); });
    saveAndRecord->AddClass(UIStyles::confirmButton);
    record->AddClass(UIStyles::confirmButton);
    switchToLive->AddClass(UIStyles::cancelButton);
    // The panel may already be showing a file when this section is built.
    switchToLive->SetEnabled(!console->IsLive());
    // Needs all four recording buttons, so it cannot run earlier.
    UpdateButtons();
    AddFileList(AddSubFactory(factory, "Log files"));
}

void ConsoleLogReplayFoldout::AddFileList(IElementFactory& list) {
    list.Content()->AddClass(UIStyles::logFiles);
    const std::vector<fs::path> files = FindLogFiles(Folders::Persistent());
    for (const fs::path& path : files) {
        const std::string name = path.filename();
        // The path is captured by copy, because `files` is gone by the time the button is pressed.
        const auto button = AddButton(list, name, [self = Ref(this), path] {
            DisplayStatusViaService(Format("Loading {0}", path));
            self->console->OpenFile(path);
            self->switchToLive->SetEnabled(true);
        });
        // A name of 20 characters still gets the large font, one of 21 the small.
        button->EditStyle().fontSize = Utf8Length(name) > longestLargeName ? smallFontSize : largeFontSize;
        button->EditStyle().margin.left = fileButtonMargin;
    }
    AddLabel(list, Format("Found {0} *.log files in {1}", files.size(), Folders::Persistent()));
    // Nine files start open, ten start closed.
    list.SetIsExpanded(files.size() < fewestToStartClosed);
}

void ConsoleLogReplayFoldout::StartRecording(bool previous) {
    if (console->StartRecordingLog(previous)) EngineLog::Info("Started writing log");
    // Runs whether or not the start succeeded, so after a failure the buttons still show the
    // panel's real state.
    UpdateButtons();
}

void ConsoleLogReplayFoldout::StopRecording() {
    console->StopRecordingLog();
    // Stopping also leaves any opened file, as the button's text promises.
    console->StartLiveFeed();
    UpdateButtons();
}

void ConsoleLogReplayFoldout::UpdateButtons() {
    // Asked of the panel and not remembered here, since a recording may have begun before this
    // section was built.
    const bool isRecording = console->IsRecording();
    saveAndRecord->SetEnabled(!isRecording);
    record->SetEnabled(!isRecording);
    stop->SetEnabled(isRecording);
    marker->SetEnabled(isRecording);
}

}  // namespace sw::Halvex::TesterGUI
