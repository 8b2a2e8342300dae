#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "base/task.h"
#include "framework/tester/element_factory.h"

namespace sw::Halvex::TesterGUI {

class LogFoldout final : public Tracked, public ILogFoldout {
public:
    /// Without a name it is called "Logs". It stays safe to use after the panel has hidden.
    LogFoldout(IElementFactory& parent, const std::string& name, bool startOpen);

    bool LogTimes() const override { return logTimes; }
    void SetLogTimes(bool value) override { logTimes = value; }
    int Capacity() const override { return capacity; }
    /// Applies from the next line on. Less than 0 counts as 0.
    void SetCapacity(int value) override { capacity = std::max(value, 0); }

    void Log(const std::string& message) override;
    void Clear() override;
    void LogIncoming(const std::string& message) override;
    void LogSent(const std::string& message) override;
    std::shared_ptr<Doc::Element> GetVisualElement() override { return root; }

private:
    void Trim();
    void UpdateTitle();

    std::string title;
    Ref<IElementFactory> factory;
    std::shared_ptr<Doc::Foldout> root;
    /// Above the entries, once some have been dropped.
    std::shared_ptr<Doc::Label> statusLabel;
    Task<> fade;
    int logCount = 0;
    int removedCount = 0;
    int capacity = 10;
    bool logTimes = true;
};

}  // namespace sw::Halvex::TesterGUI
