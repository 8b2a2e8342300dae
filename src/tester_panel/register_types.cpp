/*
 * Adds the tester panel's services, document handler, buttons and sections to the registry it is
 * given, in one function that keeps no state of its own.
 */
#include "tester_panel/register_types.h"

#include "base/type_registry.h"
#include "tester_panel/console/console_foldout.h"
#include "tester_panel/console/console_log_replay_foldout.h"
#include "tester_panel/sections/advertisements_foldout.h"
#include "tester_panel/sections/basic_inspector_foldout.h"
#include "tester_panel/sections/demo_wheel.h"
#include "tester_panel/sections/fps_counter_foldout.h"
#include "tester_panel/sections/fps_counter_service.h"
#include "tester_panel/sections/info_foldouts.h"
#include "tester_panel/sections/tool_foldouts.h"
#include "tester_panel/shell/document_handler.h"
#include "tester_panel/shell/launcher_service.h"
#include "tester_panel/shell/open_tester_gui_button.h"
#include "tester_panel/shell/tester_gui_service.h"

namespace sw::Halvex::TesterGUI {

// A new type needs its header among the includes and its name in one of these calls; declaring it
// elsewhere does not make this function add it. The groups run in the order written, with the
// services first.
void RegisterTypes(TypeRegistry& registry) {
    registry.Add<TesterGUIService, FpsCounterService, TesterGUILauncherService>();
    registry.Add<TesterGUIDocumentHandler, OpenTesterGUIButton, DemoWheel>();
    registry.Add<ConsoleFoldout, ConsoleLogReplayFoldout, FpsCounterFoldout>();
    registry.Add<ModuleInfoFoldout, BasicAppInfoFoldout, BasicInspectorFoldout, CleanupFoldout, CustomParameters,
                 TimeFoldout>();
    registry.Add<AdvertisementsFoldout, ApplovinMaxFoldout, UserJourneyFoldout>();
}

}  // namespace sw::Halvex::TesterGUI
