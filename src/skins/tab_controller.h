// One tab of the shop's row: active or not, drawn in the colours of its state.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace ballroute {

class TabContainerController;

class TabController final : public platform::Component {
public:
    // The background; the shadow on its object is the tab's outline.
    platform::Ref<platform::Image> tabButton;
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Image> buttonImage;
    glm::vec4 buttonActiveColor{1.0f};
    glm::vec4 textActiveColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 outlineActiveColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec4 buttonInactiveColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 textInactiveColor{0.4f, 0.4f, 0.4f, 1.0f};
    glm::vec4 outlineInactiveColor{0.0f, 0.0f, 0.0f, 0.25f};
    platform::Ref<TabContainerController> container;
    bool buttonSelected = false;

    template <class V>
    void fields(V& v) {
        v("tabButton", tabButton);
        v("text", text);
        v("buttonImage", buttonImage);
        v("buttonActiveColor", buttonActiveColor);
        v("textActiveColor", textActiveColor);
        v("outlineActiveColor", outlineActiveColor);
        v("buttonInactiveColor", buttonInactiveColor);
        v("textInactiveColor", textInactiveColor);
        v("outlineInactiveColor", outlineInactiveColor);
        v("container", container);
        v("buttonSelected", buttonSelected);
    }

    // The tab's press handler.
    void OnUserSelectedTab();
    void SelectTab(bool isUserInteraction, bool force);
    void UnselectTab(bool force);
    void UpdateButtonUI();

private:
    float inactiveAlpha = 0.5f;
};

}  // namespace ballroute
