#pragma once

namespace sw {
class TypeRegistry;
}

namespace sw::Halvex::TesterGUI {

/// Before ad mediation's and the framework's, so that the console hears their services start.
void RegisterTypes(TypeRegistry& registry);

}  // namespace sw::Halvex::TesterGUI
