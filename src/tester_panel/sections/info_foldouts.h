/*
 * Declares four sections without any state of their own: Name() gives the title, and FillContent
 * adds the rows each time a panel is built.
 */
#pragma once

#include "framework/tester/tester_gui_foldout.h"
// The sections that show facts.

namespace sw::Halvex::TesterGUI {

// The visibility configuration finds a section by its class name, so renaming the class detaches
// its entry there.
class ModuleInfoFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<ModuleInfoFoldout>& type);

    // The panel also stores this title to reopen the section that was expanded last, so a new
    // title loses that memory.
    std::string Name() const override { return "Core Module Versions"; }
    void FillContent(IElementFactory& factory) override;
};

class BasicAppInfoFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<BasicAppInfoFoldout>& type);

    std::string Name() const override { return "Basic App Info"; }
    void FillContent(IElementFactory& factory) override;
};

class ApplovinMaxFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<ApplovinMaxFoldout>& type);

    std::string Name() const override { return "Applovin MAX"; }
    void FillContent(IElementFactory& factory) override;
};

/// The user id that ad mediation runs under.
class UserJourneyFoldout final : public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<UserJourneyFoldout>& type);

    std::string Name() const override { return "User Journey"; }
    void FillContent(IElementFactory& factory) override;
};

}  // namespace sw::Halvex::TesterGUI
