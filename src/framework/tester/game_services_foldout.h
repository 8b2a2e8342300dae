/*
 * Declares the section that shows the state of the game services and lets a tester drive them.
 */
#pragma once

#include <memory>

#include "base/ref.h"
#include "framework/tester/tester_gui_foldout.h"

namespace sw::Halvex {

class GameServicesConfigNode;
class IGameServicesService;

// `Tracked` lets the button callbacks hold the section through `Ref(this)`.
class GameServicesFoldout final : public Tracked, public ITesterGUIFoldout {
public:
    static void Describe(TypeBuilder<GameServicesFoldout>& type);
    std::string Name() const override { return "Game Services"; }
    void FillContent(IElementFactory& factory) override;

private:
    void RefreshLogin();
    void RefreshAchievements();
    void AddAchievement(const std::string& name, const std::string& id);

    std::shared_ptr<GameServicesConfigNode> configNode;
    Ref<IGameServicesService> service;
    // Set anew by each `FillContent`; empty once the panel has dropped its factories.
    Ref<IElementFactory> login;
    Ref<IElementFactory> achievements;
};

}  // namespace sw::Halvex
