/*
 * Declares the section that starts and stops recording through the `OutputPanel` and lists log
 * files to open in it.
 */
#pragma once

#include "framework/tester/element_factory.h"
#include "framework/tester/tester_gui_foldout.h"

namespace sw::Halvex::TesterGUI {

class OutputPanel;

/// Records the console to files, and shows them in it again.
class ConsoleLogReplayFoldout final : public Tracked, public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<ConsoleLogReplayFoldout>& type);

    std::string Name() const override { return "Console Log Files"; }
    void FillContent(IElementFactory& factory) override;

private:
    void AddFileList(IElementFactory& list);
    // With `previous`, what the console already holds is saved too.
    void StartRecording(bool previous);
    void StopRecording();
    void UpdateButtons();

    // Set in `FillContent` with the buttons below; the other methods rely on them.
    Ref<OutputPanel> console;
    Ref<Doc::Button> saveAndRecord;
    Ref<Doc::Button> record;
    Ref<Doc::Button> stop;
    Ref<Doc::Button> marker;
    // Left out of `UpdateButtons`, as it depends on what the console shows and not on whether it
    // records.
    Ref<Doc::Button> switchToLive;
};

}  // namespace sw::Halvex::TesterGUI
