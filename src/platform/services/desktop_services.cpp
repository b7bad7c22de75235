/*
 * Fills an engine with the service log and the three desktop services that record into it.
 */
#include "platform/services/desktop_services.h"

#include <memory>

#include "platform/services/desktop_review_service.h"
#include "platform/services/service_log.h"

namespace platform {

void InstallDesktopServices(Engine& engine, const DesktopServicesSettings& settings) {
    // Must go in first: DesktopReviewService, for one, looks the log up in its constructor.
    engine.AddSystem(std::make_unique<ServiceLog>());
    engine.AddSystem(std::make_unique<DesktopPublisherSdk>(engine, settings.publisher));
    engine.AddSystem(std::make_unique<DesktopAdNetwork>(engine, settings.ads));
    engine.AddSystem(std::make_unique<DesktopReviewService>(engine));
}

}  // namespace platform
