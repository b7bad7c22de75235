/*
 * Registers the service components under their class names.
 */
#include "services/services_components.h"

#include "platform/resources/component_registry.h"
#include "services/android_in_app_review_controller.h"
#include "services/iron_source_controller.h"

namespace ballroute {

// Templates refer to these strings, so renaming one breaks the content that uses it.
void RegisterServicesComponents(platform::ComponentRegistry& registry) {
    registry.Register<AndroidInAppReviewController>("AndroidInAppReviewController");
    registry.Register<IronSourceController>("IronSourceController");
}

}  // namespace ballroute
