// One cell of the shop's grid: shows the skin of its index in the active catalogue with its price
// and one of five states, and buys or chooses it when pressed. The state is never stored: it is
// worked out at every refresh from the stored keys, the balances and whether a video is ready.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/resources/enum_names.h"
#include "platform/tween/tween_handle.h"
#include "skins/skin_controller.h"

namespace platform {
class Image;
class SettingsStore;
class Text;
}  // namespace platform

namespace ballroute {

class SkinShopHost;
class SkinStoreChanges;

class SkinSelectButtonController final : public platform::Component {
public:
    enum class ButtonState { Unaquirable = 0, Unaquired = 1, Aquired = 2, Selected = 3, ComingSoon = 4 };
    friend constexpr auto EnumNames(ButtonState) {
        using N = platform::EnumName<ButtonState>;
        return std::array{N{ButtonState::Unaquirable, "Unaquirable"}, N{ButtonState::Unaquired, "Unaquired"},
                          N{ButtonState::Aquired, "Aquired"}, N{ButtonState::Selected, "Selected"},
                          N{ButtonState::ComingSoon, "ComingSoon"}};
    }

    ButtonState buttonState = ButtonState::Unaquirable;
    int skinIndex = 0;
    // The face; the outline on its object shows ownership and choice.
    platform::Ref<platform::Image> mainButton;
    platform::Ref<platform::Text> questionMarkText;
    platform::Ref<platform::Text> requiredLevelText;
    platform::Ref<platform::Text> comingSoonText;
    platform::Ref<platform::Image> AlertImage;
    platform::Ref<platform::Image> skinIcon;
    // Drawn over the icon with the skin's pattern; hidden for skins without one.
    platform::Ref<platform::Image> skinPattern;
    platform::Ref<platform::Image> priceContainerImage;
    platform::Ref<platform::Image> priceCoinImage;
    platform::Ref<platform::Text> priceText;
    // Currency icons: coin, gem, video.
    std::vector<std::string> currencyImagePrefabs{"coin", "gem", "video"};
    bool showingAlert = false;
    bool isSkinSelected = false;
    bool isSkinAcquired = false;
    bool isAvailableForRandomSelection = false;
    bool isComingSoon = false;
    glm::vec4 priceBackgroundPurchasable{0.25f, 0.75f, 0.35f, 1.0f};
    glm::vec4 priceBackgroundUnpurchasable{0.6f, 0.6f, 0.6f, 1.0f};
    glm::vec4 ButtonBackgroundUnacquiredColor{231.0f / 255.0f, 231.0f / 255.0f, 231.0f / 255.0f, 1.0f};
    glm::vec4 ButtonBackgroundAcquiredColor{1.0f};
    glm::vec4 ButtonBorderUnselectedColor{191.0f / 255.0f, 191.0f / 255.0f, 191.0f / 255.0f, 1.0f};
    glm::vec4 ButtonBorderSelectedColor{58.0f / 255.0f, 178.0f / 255.0f, 231.0f / 255.0f, 1.0f};
    float SelectedBorderWidth = 10.0f;
    float UnselectedBorderWidth = 5.0f;

    template <class V>
    void fields(V& v) {
        v("buttonState", buttonState);
        v("skinIndex", skinIndex);
        v("mainButton", mainButton);
        v("questionMarkText", questionMarkText);
        v("requiredLevelText", requiredLevelText);
        v("comingSoonText", comingSoonText);
        v("AlertImage", AlertImage);
        v("skinIcon", skinIcon);
        v("skinPattern", skinPattern);
        v("priceContainerImage", priceContainerImage);
        v("priceCoinImage", priceCoinImage);
        v("priceText", priceText);
        v("currencyImagePrefabs", currencyImagePrefabs);
        v("showingAlert", showingAlert);
        v("isSkinSelected", isSkinSelected);
        v("isSkinAcquired", isSkinAcquired);
        v("isAvailableForRandomSelection", isAvailableForRandomSelection);
        v("isComingSoon", isComingSoon);
        v("priceBackgroundPurchasable", priceBackgroundPurchasable);
        v("priceBackgroundUnpurchasable", priceBackgroundUnpurchasable);
        v("ButtonBackgroundUnacquiredColor", ButtonBackgroundUnacquiredColor);
        v("ButtonBackgroundAcquiredColor", ButtonBackgroundAcquiredColor);
        v("ButtonBorderUnselectedColor", ButtonBorderUnselectedColor);
        v("ButtonBorderSelectedColor", ButtonBorderSelectedColor);
        v("SelectedBorderWidth", SelectedBorderWidth);
        v("UnselectedBorderWidth", UnselectedBorderWidth);
    }

    void Awake() override;

    // Binds the cell to a catalogue entry and draws it.
    void InitButton(SkinShopHost& gameManager, int skinIndex, const SkinController& skin);
    void RefreshButton();
    // The cell's press handler.
    void OnButtonPressed();
    void AquireAndSelectThisSkin();
    void AquireThisSkin();
    void SelectThisSkin();
    // The same, as part of a larger change: SelectThisSkin commits it.
    void AquireThisSkin(SkinStoreChanges& changes);
    void SelectThisSkin(SkinStoreChanges& changes);
    // The paid-out "Shop_Skin" video.
    void CompleteRvSkinPurchase();
    // The random unlock's highlight; only candidates of the unlock show it.
    void SetRandomSelected();
    void ClearRandomSelected();

    const SkinController* skin() const { return skin_; }

private:
    void SetButtonState(ButtonState state);
    void SetOutline(bool enabled, const glm::vec4& color, float width);
    void ShowIcon(float alpha);
    void ShowPrice(const glm::vec4& background);
    platform::SettingsStore& store() const;

    SkinShopHost* gameManager_ = nullptr;
    const SkinController* skin_ = nullptr;
    glm::vec2 restPosition_{0.0f};
    platform::TweenHandle shake_;
};

}  // namespace ballroute
