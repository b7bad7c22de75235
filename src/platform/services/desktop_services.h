// Installs the service log and our desktop publisher SDK, ad network and review service into an
// engine. A phone host installs its own systems implementing the same interfaces instead; the
// game finds them by interface (engine.FindSystem<platform::AdNetwork>()).
#pragma once

#include "platform/core/engine.h"
#include "platform/services/desktop_ad_network.h"
#include "platform/services/desktop_publisher_sdk.h"

namespace platform {

struct DesktopServicesSettings {
    DesktopPublisherSdk::Settings publisher;
    DesktopAdNetwork::Settings ads;
};

void InstallDesktopServices(Engine& engine, const DesktopServicesSettings& settings = {});

}  // namespace platform
