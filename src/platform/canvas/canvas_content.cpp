/*
 * Tells the component registry about each interface type under a string equal to its class name,
 * all in one call that keeps no state, so a type added to the interface needs its own line here to
 * be known by name.
 */
#include "platform/canvas/canvas_content.h"

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/canvas/outline.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/shadow.h"
#include "platform/canvas/text.h"
#include "platform/resources/component_registry.h"

namespace platform {

void RegisterCanvasContent(ComponentRegistry& components) {
    components.Register<Canvas>("Canvas");
    components.Register<RectTransform>("RectTransform");
    components.Register<CanvasGroup>("CanvasGroup");
    components.Register<Image>("Image");
    components.Register<Text>("Text");
    components.Register<Shadow>("Shadow");
    components.Register<Outline>("Outline");
    components.Register<Button>("Button");
}

}  // namespace platform
