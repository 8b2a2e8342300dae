#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

namespace sw::Sandbox {

/// What a phone would show over the game: a copy of a template, on screen across scene loads while this object lives.
class Overlay final : public Tracked {
public:
    explicit Overlay(const std::string& templateName);
    Overlay(const Overlay&) = delete;
    ~Overlay() override;

    /// Throws `ArgumentError` when no object in it has that name.
    SceneObject& Find(std::string_view name) const;
    template <class T>
    T& Find(std::string_view name) const {
        return *Find(name).GetComponentInChildren<T>(Inactive::Include);
    }
    /// The handler may destroy the overlay.
    void OnClick(std::string_view button, std::function<void()> handler) const;

private:
    Ref<SceneObject> root;
};

/// Puts "Sandbox: no real sats" at the top edge for the rest of the run.
void ShowMark();

}  // namespace sw::Sandbox
