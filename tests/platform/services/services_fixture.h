// An engine with input, a canvas and the desktop services, and a record of every service call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas_system.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/desktop_ad_network.h"
#include "platform/services/desktop_publisher_sdk.h"
#include "platform/services/desktop_review_service.h"
#include "platform/services/desktop_services.h"
#include "platform/services/service_log.h"

namespace platform::testing {

class ServicesFixture : public ::testing::Test {
protected:
    explicit ServicesFixture(const DesktopServicesSettings& settings = {})
        : publisher(Install(engine, settings).system<DesktopPublisherSdk>()),
          ads(engine.system<DesktopAdNetwork>()),
          review(engine.system<DesktopReviewService>()) {
        engine.system<ServiceLog>().called.Subscribe([this](const ServiceCall& c) {
            std::string line = std::string(c.service) + " " + std::string(c.call);
            if (c.number) line += " " + std::to_string(*c.number);
            if (!c.name.empty()) line += " " + std::string(c.name);
            calls.push_back(line);
        });
    }

    // Frames a quarter of a second long: their sums are exact, so "after 1 s" is never a
    // rounding question.
    void RunSeconds(double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) engine.RunFrame(kFrame);
    }
    double now() { return engine.clock().realtimeSinceStartup(); }

    // Presses a button of an overlay by its object name, as the driver does; false when there
    // is no such active button.
    bool Press(const char* objectName) {
        GameObject* object = engine.scene().Find(objectName);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        return button && button->Click();
    }

    static constexpr double kFrame = 0.25;

    Engine engine;
    DesktopPublisherSdk& publisher;
    DesktopAdNetwork& ads;
    DesktopReviewService& review;
    std::vector<std::string> calls;

private:
    static Engine& Install(Engine& engine, const DesktopServicesSettings& settings) {
        engine.AddSystem(std::make_unique<Input>());
        engine.AddSystem(std::make_unique<CanvasSystem>());
        InstallDesktopServices(engine, settings);
        return engine;
    }
};

}  // namespace platform::testing
