#pragma once

#include <string>

#include "base/geometry.h"
#include "framework/core/service.h"

namespace sw::Doc {
class Document;
}

namespace sw::Halvex {

/// The tester panel, as its sections reach it through `Core::GetService`.
class ITesterGUIService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<ITesterGUIService>& type);

    /// Builds the panel on a document that has a root.
    virtual void AttachToDocument(Doc::Document& uiDocument) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;

    virtual void ShowFPSCounter() = 0;
    virtual void HideFPSCounter() = 0;
    virtual void PlaceFPSMarker(const std::string& description) = 0;
    /// In fractions of the screen, from its top left corner.
    virtual void SetFPSPosition(const Rect& normalizedRect) = 0;

    Event<bool> onVisibilityChanged;
    Event<> hidden;
};

}  // namespace sw::Halvex
