/*
 * Keeps a log of limited length inside a foldout. Each line is added at the end, the oldest ones
 * beyond the capacity are dropped, and then the title is updated and the log flashes if its branch
 * is expanded.
 */
#include "tester_panel/sections/log_foldout.h"

#include "base/format.h"
#include "tester_panel/sections/log_look.h"
#include "tester_panel/shell/ui_styles.h"

namespace sw::Halvex::TesterGUI {
namespace {

constexpr float statusFontSize = 9;

std::shared_ptr<Doc::Label> MakeStatusLabel() {
    auto label = std::make_shared<Doc::Label>();
    Doc::Style& style = label->EditStyle();
    style.margin.top = style.margin.bottom = 0.0f;
    style.fontSize = statusFontSize;
    style.italic = true;
    return label;
}

}  // namespace

// The order of the members matters: the title names the sub-factory, which in turn supplies the
// root.
LogFoldout::LogFoldout(IElementFactory& parent, const std::string& name, bool startOpen)
    : title(name.empty() ? "Logs" : name), factory(&parent.GetSubFactory(title)), root(factory->Foldout()) {
    root->AddClass(UIStyles::logContent);
    root->SetValue(startOpen);
    StyleAsLog(*factory, WhileAlive(this, [this] { Clear(); }));
    UpdateTitle();
}

void LogFoldout::Log(const std::string& message) {
    ++logCount;
    const auto label = std::make_shared<Doc::Label>(message);
    if (logTimes) {
        root->Add(MakeTimedRow("F2", label));
    } else {
        label->AddClass(UIStyles::logLabel);
        label->AddClass(UIStyles::logRow);
        root->Add(label);
    }
    Trim();
    UpdateTitle();
    // Two flashes at once would both write the opacity, so the earlier one ends first.
    fade.Stop();
    if (factory && factory->IsBranchExpanded()) fade = Flash(root);
}

void LogFoldout::Trim() {
    // The status label, once there, is child 0, and the oldest entry is child 1.
    const int oldest = statusLabel ? 1 : 0;
    for (; root->ChildCount() - oldest > capacity; ++removedCount) root->RemoveAt(oldest);
    if (removedCount == 0) return;
    if (!statusLabel) root->Insert(0, statusLabel = MakeStatusLabel());
    statusLabel->SetText(Format("<color=#888888>{0} lines removed</color>", removedCount));
}

void LogFoldout::Clear() {
    root->Clear();
    // The label has just left the tree, and Trim would otherwise still count it as child 0.
    statusLabel = nullptr;
    logCount = removedCount = 0;
    UpdateTitle();
}

void LogFoldout::LogIncoming(const std::string& message) {
    Log(leftArrow + message);
}

void LogFoldout::LogSent(const std::string& message) {
    Log(rightArrow + message);
}

void LogFoldout::UpdateTitle() {
    // Counts dropped lines too: 15 lines at a capacity of 10 show "(15)" above 5 removed.
    root->SetText(Format("{0} ({1})", title, logCount));
}

}  // namespace sw::Halvex::TesterGUI
