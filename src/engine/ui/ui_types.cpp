/*
 * Adds the canvas UI components to the registry that the caller passes in: rectangles, canvases,
 * the event system and layout groups first, then images, text and shadows, then controls. A
 * component missing from these lists is not registered here.
 */
#include "engine/ui/ui_types.h"

#include "base/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace sw {

void RegisterCanvasTypes(TypeRegistry& registry) {
    registry.Add<UiRect, Canvas, CanvasGroup, Mask, EventSystem, Row, Column, Grid>();
    registry.Add<Image, RawImage, Text, Shadow>();
    registry.Add<Button, Toggle, ToggleGroup, Slider, TextInput, Dropdown, ScrollView>();
}

}  // namespace sw
