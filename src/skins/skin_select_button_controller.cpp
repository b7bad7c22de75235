/*
 * Drives one button of the skin shop: it derives a state from the stored settings, the player's
 * balances and the skin's data, draws that state, and acts on a press according to it. InitButton
 * must come first, since it supplies the game manager and the skin. RefreshButton works out the
 * state and SetButtonState draws it. Purchases gather their writes in one SkinStoreChanges that
 * travels through the game manager, so the spending, the ownership and the choice stay together.
 */
#include "skins/skin_select_button_controller.h"

#include <string>

#include "platform/canvas/image.h"
#include "platform/canvas/outline.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_scheduler.h"
#include "skins/skin_keys.h"
#include "skins/skin_shop_host.h"

namespace ballroute {
namespace {

constexpr float kShakeDistance = 50.0f;
constexpr float kShakeDuration = 0.35f;
constexpr int kShakeVibrato = 1;
constexpr float kShakeElasticity = 0.5f;
constexpr float kGemIconScale = 1.5f;
// Multiplies the icon's own alpha instead of replacing it.
constexpr float kDimmedIconAlpha = 0.5f;

// Parts that are not set are skipped, so a button may lack any of them.
template <class T>
void Show(const platform::Ref<T>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}

}  // namespace

// Read once, before any shake has moved the button; OnButtonPressed puts the button back here
// before it starts a new shake.
void SkinSelectButtonController::Awake() {
    if (auto* rect = gameObject().GetComponent<platform::RectTransform>()) restPosition_ = rect->anchoredPosition();
}

platform::SettingsStore& SkinSelectButtonController::store() const {
    return engine().system<platform::SettingsStore>();
}

// Keeps pointers, not copies: the game manager and the skin must outlive their use here. If the
// list that holds the skin reallocates, InitButton must run again.
void SkinSelectButtonController::InitButton(SkinShopHost& gameManager, int index, const SkinController& skin) {
    gameManager_ = &gameManager;
    skinIndex = index;
    skin_ = &skin;
    RefreshButton();
}

void SkinSelectButtonController::RefreshButton() {
    if (!skin_ || !gameManager_) return;
    const SkinController& skin = *skin_;

    const int currency = static_cast<int>(skin.currency);
    if (priceCoinImage) {
        // A currency with no sprite in the list leaves the present sprite as it is.
        if (currency < static_cast<int>(currencyImagePrefabs.size()))
            priceCoinImage->sprite = currencyImagePrefabs[static_cast<std::size_t>(currency)];
        const float scale = skin.currency == SkinController::Currency::Gem ? kGemIconScale : 1.0f;
        priceCoinImage->transform().SetLocalScale(glm::vec3(scale));
    }

    showingAlert = false;
    const platform::SettingsStore& settings = store();
    // The default of 0 makes entry 0 the selected skin while nothing has been stored.
    isSkinSelected = settings.GetInt(skin_keys::CurrentSkinID(skin.skinType), 0) == skinIndex;
    isSkinAcquired = settings.GetInt(skin_keys::SkinAcquired(skin.skinType, skinIndex), 0) == 1;

    // Entry 0 counts as owned without a stored key. Ownership is tested before ComingSoon, so a
    // skin already owned stays selectable even when it carries that flag.
    if (skinIndex == 0 || isSkinSelected || isSkinAcquired) {
        SetButtonState(isSkinSelected ? ButtonState::Selected : ButtonState::Aquired);
    } else if (skin.ComingSoon) {
        SetButtonState(ButtonState::ComingSoon);
    } else {
        // A balance equal to the price is enough: at price 50, 50 coins give Unaquired and 49 give
        // Unaquirable. Reward-video skins depend on a video being ready, not on the price.
        bool obtainable = false;
        switch (skin.currency) {
        case SkinController::Currency::Coin: obtainable = gameManager_->CoinBalance() >= skin.price; break;
        case SkinController::Currency::Gem: obtainable = gameManager_->GemBalance() >= skin.price; break;
        case SkinController::Currency::RewardVideo: obtainable = gameManager_->IsRewardedVideoAvailable(); break;
        }
        SetButtonState(obtainable ? ButtonState::Unaquired : ButtonState::Unaquirable);
    }
}

// Switching off returns before the colour and width are touched, so the values passed with false
// have no effect.
void SkinSelectButtonController::SetOutline(bool enabled, const glm::vec4& color, float width) {
    if (!mainButton) return;
    auto* outline = mainButton->gameObject().GetComponent<platform::Outline>();
    if (!outline) return;
    outline->SetEnabled(enabled);
    if (!enabled) return;
    outline->effectColor = color;
    outline->effectDistance = {width, width};
}

// Needs skin_ to be set, which RefreshButton checks before it gets here. The alpha scales each
// colour's own: a pattern at 0.6 drawn dimmed at 0.5 ends at 0.3.
void SkinSelectButtonController::ShowIcon(float alpha) {
    if (skinIcon) {
        Show(skinIcon, true);
        skinIcon->sprite = skin_->skinImage;
        skinIcon->color = glm::vec4(glm::vec3(skin_->iconColor), skin_->iconColor.a * alpha);
    }
    if (skinPattern) {
        // An empty pattern name means the skin has none, so the part is hidden.
        Show(skinPattern, !skin_->iconPattern.empty());
        skinPattern->sprite = skin_->iconPattern;
        skinPattern->color = glm::vec4(glm::vec3(skin_->iconPatternColor), skin_->iconPatternColor.a * alpha);
    }
}

void SkinSelectButtonController::ShowPrice(const glm::vec4& background) {
    Show(priceContainerImage, true);
    if (priceContainerImage) priceContainerImage->color = background;
    if (priceText)
        priceText->text = skin_->currency == SkinController::Currency::RewardVideo ? "FREE" : std::to_string(skin_->price);
}

// Hides the optional parts and the outline first, so that nothing of the former state remains,
// then each case shows what it needs. The price container is not part of that reset; every case
// has to show or hide it.
void SkinSelectButtonController::SetButtonState(ButtonState state) {
    buttonState = state;
    Show(skinIcon, false);
    Show(skinPattern, false);
    Show(questionMarkText, false);
    Show(requiredLevelText, false);
    Show(comingSoonText, false);
    Show(AlertImage, false);
    SetOutline(false, {}, 0.0f);

    const bool owned = state == ButtonState::Aquired || state == ButtonState::Selected;
    if (mainButton) mainButton->color = owned ? ButtonBackgroundAcquiredColor : ButtonBackgroundUnacquiredColor;
    // Only skins obtainable right now qualify, which includes a reward-video skin while a video is
    // ready.
    isAvailableForRandomSelection = state == ButtonState::Unaquired;
    isComingSoon = state == ButtonState::ComingSoon;

    switch (state) {
    case ButtonState::Unaquirable:
        ShowIcon(kDimmedIconAlpha);
        ShowPrice(priceBackgroundUnpurchasable);
        break;
    case ButtonState::Unaquired:
        ShowIcon(1.0f);
        ShowPrice(priceBackgroundPurchasable);
        break;
    case ButtonState::Aquired:
        ShowIcon(1.0f);
        Show(priceContainerImage, false);
        SetOutline(true, ButtonBorderUnselectedColor, UnselectedBorderWidth);
        break;
    case ButtonState::Selected:
        ShowIcon(1.0f);
        Show(priceContainerImage, false);
        SetOutline(true, ButtonBorderSelectedColor, SelectedBorderWidth);
        break;
    case ButtonState::ComingSoon:
        Show(priceContainerImage, false);
        Show(comingSoonText, true);
        break;
    }
}

void SkinSelectButtonController::OnButtonPressed() {
    switch (buttonState) {
    // Nothing can be bought, so the press only shakes the button sideways, in unscaled time.
    case ButtonState::Unaquirable: {
        auto* rect = gameObject().GetComponent<platform::RectTransform>();
        if (!rect) return;
        // A shake still running would be taken for the rest position by the next one.
        shake_.Kill();
        rect->SetAnchoredPosition(restPosition_);
        shake_ = engine()
                     .system<platform::TweenScheduler>()
                     .Punch(
                         handle(), [rect] { return rect->anchoredPosition(); },
                         [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, glm::vec2(kShakeDistance, 0.0f),
                         kShakeDuration, kShakeVibrato, kShakeElasticity)
                     .SetUnscaled();
        break;
    }
    // The state dates from the last refresh, so the purchase checks the balance again.
    case ButtonState::Unaquired: AquireAndSelectThisSkin(); break;
    case ButtonState::Aquired: SelectThisSkin(); break;
    case ButtonState::Selected:
    case ButtonState::ComingSoon: break;
    }
}

void SkinSelectButtonController::AquireAndSelectThisSkin() {
    if (!skin_ || !gameManager_) return;
    // One list carries the spending, the ownership and the choice. A balance that is too low
    // returns before anything is added to it.
    SkinStoreChanges changes;
    switch (skin_->currency) {
    case SkinController::Currency::Gem:
        if (gameManager_->GemBalance() < skin_->price) return;
        gameManager_->MakeGemPurchase(skin_->price, changes);
        break;
    case SkinController::Currency::Coin:
        if (gameManager_->CoinBalance() < skin_->price) return;
        gameManager_->MakeCoinPurchase(skin_->price, changes);
        break;
    case SkinController::Currency::RewardVideo:
        // The skin comes later, with the video's reward.
        if (gameManager_->IsRewardedVideoAvailable()) gameManager_->MakeRvSkinPurchase(skinIndex);
        // Leaves before the grant below; CompleteRvSkinPurchase does the granting for these skins.
        return;
    }
    AquireThisSkin(changes);
    SelectThisSkin(changes);
}

// Grants without selecting. No game manager call follows to take the list, so it is committed
// here.
void SkinSelectButtonController::AquireThisSkin() {
    SkinStoreChanges changes;
    AquireThisSkin(changes);
    changes.Commit(store());
}

// Records ownership without redrawing; the button keeps its look until the next RefreshButton.
void SkinSelectButtonController::AquireThisSkin(SkinStoreChanges& changes) {
    if (!skin_) return;
    isSkinAcquired = true;
    changes.Add(skin_keys::SkinAcquired(skin_->skinType, skinIndex), 1);
}

// The list is not committed here; it goes to the game manager's OnSkinSelected.
void SkinSelectButtonController::SelectThisSkin() {
    SkinStoreChanges changes;
    SelectThisSkin(changes);
}

void SkinSelectButtonController::SelectThisSkin(SkinStoreChanges& changes) {
    if (!skin_ || !gameManager_) return;
    // Added before the call, so the game manager receives the list with the choice already in it,
    // after any spending and ownership writes.
    changes.Add(skin_keys::CurrentSkinID(skin_->skinType), skinIndex);
    gameManager_->OnSkinSelected(skinIndex, changes);
}

// The second half of a reward-video purchase. It checks neither balance nor availability, so call
// it only once the reward has been earned.
void SkinSelectButtonController::CompleteRvSkinPurchase() {
    SkinStoreChanges changes;
    AquireThisSkin(changes);
    SelectThisSkin(changes);
}

// Borrows the selected outline as a highlight; the button's state and the store stay unchanged.
void SkinSelectButtonController::SetRandomSelected() {
    if (isAvailableForRandomSelection) SetOutline(true, ButtonBorderSelectedColor, SelectedBorderWidth);
}

void SkinSelectButtonController::ClearRandomSelected() {
    // An Unaquired button has no outline of its own, so switching it off restores its normal look.
    // The check keeps the outlines of owned buttons.
    if (isAvailableForRandomSelection) SetOutline(false, {}, 0.0f);
}

}  // namespace ballroute
