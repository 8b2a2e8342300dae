#pragma once

#include <string>

#include "base/ref.h"

namespace sw::Doc {
class Document;
class Job;
class Label;
}  // namespace sw::Doc

namespace sw::Halvex::TesterGUI {

/// Writes to the panel's status bar. A text appears in green and fades to a dim white.
class StatusDisplayer final : public Tracked {
public:
    explicit StatusDisplayer(const Doc::Document& document);

    /// Does nothing in a layout without a status bar.
    void DisplayStatus(std::string text);

private:
    void Fade();

    Ref<Doc::Label> statusLabel;
    float fadePhase = 0;
    /// The running fade.
    Ref<Doc::Job> previousItem;
};

}  // namespace sw::Halvex::TesterGUI
