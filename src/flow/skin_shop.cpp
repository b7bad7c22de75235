/*
 * Runs the skin shop: it loads the catalogues, dresses the level in the worn skins, and handles
 * buying with coins, gems, videos or a random draw. Ownership and choice live in the settings
 * store, and the lastSelected fields mirror part of it. Until LoadCatalogues has run, the lists
 * read as empty. A selection is committed first and applied after, since SetActiveSkin reads the
 * worn index back from the store. Opening the shop sets the time scale to 0, so the draw runs on
 * unscaled time.
 */
#include "flow/skin_shop.h"

#include <algorithm>
#include <array>
#include <string>

#include "flow/game_manager.h"
#include "flow/interface_visibility.h"
#include "flow/reward_video.h"
#include "flow/stored_progress.h"
#include "elements/ball_controller.h"
#include "level/level_controller.h"
#include "level/movable_part_controller.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/haptics/haptic_kind.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/settings_store.h"
#include "platform/tween/tween_scheduler.h"
#include "services/iron_source_controller.h"
#include "skins/skin_catalogue.h"
#include "skins/skin_keys.h"
#include "skins/skin_select_button_controller.h"
#include "skins/tab_container_controller.h"
#include "ui/button_pulse_controller.h"

namespace ballroute {
namespace {

// Tab order and scan order. Catalogue indexes its slots by the enum's value while CatalogueOfTab
// uses this array, so the values have to be 0, 1 and 2 in this same order.
constexpr std::array kTypes{SkinController::SkinType::Floor, SkinController::SkinType::Part,
                            SkinController::SkinType::Ball};
// 24 steps of 0.125 s make a 3 s run of highlights; one more step passes before the winner is
// taken.
constexpr int kRandomHighlightSteps = 24;
constexpr float kRandomHighlightStep = 0.125f;
constexpr int kCheatCoins = 5000;
constexpr int kCheatGems = 50;
constexpr float kDimmedAlpha = 0.6f;

// Catalogue returns a reference, so its empty answer needs an object that stays alive.
const std::vector<SkinController> kNoSkins;

int TypeIndex(SkinController::SkinType type) { return static_cast<int>(type); }

// A missing record reads as not owned. Entry 0 is owned from the start, so the scans that call
// this begin at 1.
bool Owned(const platform::SettingsStore& store, SkinController::SkinType type, int index) {
    return store.GetInt(skin_keys::SkinAcquired(type, index), 0) == 1;
}

// Gives a renderer its own copy of a material now, at the load, so that the elements that colour
// it later in play find their copy made.
platform::Material& Dress(platform::MeshRenderer& renderer, const std::shared_ptr<platform::Material>& material) {
    // Without a material the renderer keeps the one it has, and that one is copied.
    if (material) renderer.sharedMaterial = material;
    return renderer.material();
}

}  // namespace

// The order of refs must match the enum values Catalogue uses as slots. An unset reference is
// skipped, and its kind then reads as having no skins.
void SkinShop::LoadCatalogues() {
    const std::array<const platform::TemplateRef*, 3> refs{&floorSkins, &barrierSkins, &ballSkins};
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (!*refs[i]) continue;
        platform::GameObject& made = refs[i]->Instantiate(engine().scene());
        catalogues_[i] = made.GetComponent<SkinCatalogue>();
    }
}

const std::vector<SkinController>& SkinShop::Catalogue(SkinType type) const {
    const int i = TypeIndex(type);
    if (i < 0 || i >= 3 || !catalogues_[i]) return kNoSkins;
    return catalogues_[i]->skins;
}

const std::vector<SkinController>* SkinShop::CatalogueOfTab(int tab) const {
    if (tab < 0 || tab >= 3) return nullptr;
    return &Catalogue(kTypes[static_cast<std::size_t>(tab)]);
}

// Reads the worn skin and repairs an index that does not fit: with 5 entries, a stored 7 is
// overwritten by 0. Index 0 passes even for an empty catalogue, so callers must still check the
// list's size.
int SkinShop::CurrentSkinIndex(SkinType type) {
    platform::SettingsStore& store = settings();
    const std::string key = skin_keys::CurrentSkinID(type);
    const int stored = store.GetInt(key, 0);
    const int size = static_cast<int>(Catalogue(type).size());
    if (stored >= 0 && stored < std::max(size, 1)) return stored;
    store.SetInt(key, 0);
    return 0;
}

// Restores the last selection of each kind. Indices outside the catalogue become 0 and are
// committed in one go; the tabs come last, when the lastSelected fields hold checked values.
void SkinShop::InitSkinsUI() {
    platform::SettingsStore& store = settings();
    SkinStoreChanges mended;
    for (SkinType type : kTypes) {
        const std::string_view key = skin_keys::LastSelected(type);
        const int stored = store.GetInt(key, 0);
        const int size = static_cast<int>(Catalogue(type).size());
        const bool valid = stored >= 0 && stored < std::max(size, 1);
        LastSelected(type) = valid ? stored : 0;
        if (!valid) mended.Add(key, 0);
    }
    mended.Commit(store);
    if (skinTabsContainer) skinTabsContainer->InitTabs();
}

int& SkinShop::LastSelected(SkinType type) {
    switch (type) {
    case SkinType::Floor: return lastSelectedFloorSkinID;
    case SkinType::Part: return lastSelectedPartSkinID;
    case SkinType::Ball: return lastSelectedBallSkinID;
    }
    return lastSelectedFloorSkinID;
}

void SkinShop::ApplyDefaultFloor() {
    const std::vector<SkinController>& floors = Catalogue(SkinType::Floor);
    if (game_.floor && !floors.empty() && floors.front().skinMaterial)
        game_.floor->sharedMaterial = floors.front().skinMaterial;
}

// The static null pointer gives the reference something to refer to when the index does not fit
// the catalogue, for example when that is empty.
const std::shared_ptr<platform::Material>& SkinShop::GetActivePartSkin() const {
    static const std::shared_ptr<platform::Material> none;
    const std::vector<SkinController>& parts = Catalogue(SkinType::Part);
    if (lastSelectedPartSkinID < 0 || lastSelectedPartSkinID >= static_cast<int>(parts.size())) return none;
    return parts[static_cast<std::size_t>(lastSelectedPartSkinID)].skinMaterial;
}

// Does nothing before there is a level. ballSkinShown_ is cleared first because the bonus look
// does not set it; ApplyChosenLook turns it back on when a ball skin is worn.
void SkinShop::SetActiveSkin() {
    if (!game_.currentLevel) return;
    ballSkinShown_ = false;
    if (game_.floor) game_.floor->SetEnabled(true);
    if (game_.loading.playingBonusLevel) ApplyBonusLevelLook();
    else ApplyChosenLook();
}

// Ignores the player's choice and uses floor entry 0 with the default part and ball materials.
// Floor and ball colours go on the material Dress returns, so they do not change the shared one.
void SkinShop::ApplyBonusLevelLook() {
    const ColorScheme& scheme = game_.GetCurrentBonusLevelColorScheme();
    const std::vector<SkinController>& floors = Catalogue(SkinType::Floor);
    if (game_.floor && !floors.empty())
        Dress(*game_.floor, floors.front().skinMaterial).SetColor("_Color", scheme.floorColor);
    LevelController& level = *game_.currentLevel;
    for (const auto& part : level.levelParts)
        if (part) part->SetSkinMaterial(game_.partDefaultMaterial);
    level.SetPartMeshColor(scheme.partsColor);
    const glm::vec4 ballColor = scheme.ballColors.empty() ? glm::vec4(1.0f) : scheme.ballColors.front();
    for (const auto& object : game_.pools.ballPool) {
        BallController* ball = object ? object->GetComponent<BallController>() : nullptr;
        if (!ball || !ball->mesh) continue;
        platform::Material& material = Dress(*ball->mesh, ballDefaultMaterial);
        material.SetColor("_Color", ballColor);
        material.renderQueue = platform::Material::kQueueBeforeGeometry;
    }
}

// Entry 0 means no skin for parts and balls: they get the default material and the scheme's
// colours, while a skin from entry 1 up is not recoloured. The floor differs, since the scheme
// tints whichever entry is worn. With 6 part skins, index 2 takes entry 2's material and index 0
// the default with partsColor.
void SkinShop::ApplyChosenLook() {
    const ColorScheme& scheme = game_.GetCurrentColorScheme();
    const int floorIndex = CurrentSkinIndex(SkinType::Floor);
    const int partIndex = CurrentSkinIndex(SkinType::Part);
    const int ballIndex = CurrentSkinIndex(SkinType::Ball);

    const std::vector<SkinController>& floors = Catalogue(SkinType::Floor);
    if (game_.floor && floorIndex < static_cast<int>(floors.size()))
        Dress(*game_.floor, floors[static_cast<std::size_t>(floorIndex)].skinMaterial)
            .SetColor("_Color", scheme.floorColor);

    LevelController& level = *game_.currentLevel;
    const std::vector<SkinController>& parts = Catalogue(SkinType::Part);
    if (partIndex >= 1 && partIndex < static_cast<int>(parts.size())) {
        for (const auto& part : level.levelParts)
            if (part) part->SetSkinMaterial(parts[static_cast<std::size_t>(partIndex)].skinMaterial);
    } else {
        for (const auto& part : level.levelParts)
            if (part) part->SetSkinMaterial(game_.partDefaultMaterial);
        level.SetPartMeshColor(scheme.partsColor);
    }

    const std::vector<SkinController>& balls = Catalogue(SkinType::Ball);
    // An entry without a material counts as no skin, so the balls fall back to the default
    // material and are coloured.
    const bool ballSkin = ballIndex >= 1 && ballIndex < static_cast<int>(balls.size()) &&
                          balls[static_cast<std::size_t>(ballIndex)].skinMaterial;
    ballSkinShown_ = ballSkin;
    const glm::vec4 ballColor = scheme.ballColors.empty() ? glm::vec4(1.0f) : scheme.ballColors.front();
    for (const auto& object : game_.pools.ballPool) {
        BallController* ball = object ? object->GetComponent<BallController>() : nullptr;
        if (!ball || !ball->mesh) continue;
        platform::Material& material =
            Dress(*ball->mesh, ballSkin ? balls[static_cast<std::size_t>(ballIndex)].skinMaterial : ballDefaultMaterial);
        if (!ballSkin) material.SetColor("_Color", ballColor);
        material.renderQueue = platform::Material::kQueueBeforeGeometry;
    }
}

// Shares popupOpen with the settings panel: a video's reply reads it and leaves the clock at 0
// when the player comes back to the shop.
void SkinShop::OnSkinButtonPressed() {
    game_.settingsPanel.popupOpen = true;
    randomSkinSelectionInProgress = false;
    SetShown(skinsUiPanel, true);
    ShowCoinCount(game_.coins.currentCoinCount);
    ShowGemCount(game_.coins.currentGemCount);
    game_.PlaySound(SoundType::UiButtonPressed);
    engine().clock().SetTimeScale(0.0f);
    // A button dimmed by the last unlock is lit again for this visit.
    EnableButtonState(skinsUiUnlockRandomButtonImages, true);
    StartRandomButtonPulse();
}

// Refused while a random draw runs, since its callbacks still have to grant the skin and take the
// coins.
void SkinShop::OnCloseSkinButtonPressed() {
    if (preventSkinsUiFromClosing) return;
    game_.PlaySound(SoundType::UiButtonPressed);
    game_.settingsPanel.popupOpen = false;
    ShowCoinCount(game_.coins.currentCoinCount);
    RefreshSkinsUI(false);
    StopRandomButtonPulse();
    SetShown(skinsUiPanel, false);
    SetActiveSkin();
    engine().clock().SetTimeScale(1.0f);
}

// Binds the button grid to the active tab's catalogue. Cell i shows entry i, which is why a button
// index can also serve as a skin index.
void SkinShop::OnSkinTabSelected() {
    if (!skinTabsContainer) return;
    const std::vector<SkinController>* catalogue = CatalogueOfTab(skinTabsContainer->GetActiveSkinTabIndex());
    if (!catalogue) return;
    for (std::size_t i = 0; i < skinSelectButtons.size(); ++i) {
        SkinSelectButtonController* button = skinSelectButtons[i].get();
        if (!button) continue;
        // A catalogue shorter than the grid leaves the rest of the cells empty.
        const bool bound = i < catalogue->size();
        button->gameObject().SetActive(bound);
        if (bound) button->InitButton(game_, static_cast<int>(i), (*catalogue)[i]);
    }
}

// Changes the caller has already added are committed together with the selection. The commit comes
// before SetActiveSkin because ApplyChosenLook reads the worn skin from the store; the buttons are
// then bound again to show the new state.
void SkinShop::OnSkinSelected(int skinIndex, SkinStoreChanges& changes) {
    game_.PlaySound(SoundType::UiButtonPressed);
    const int tab = skinTabsContainer ? skinTabsContainer->GetActiveSkinTabIndex() : 0;
    if (tab >= 0 && tab < 3) {
        const SkinType type = kTypes[static_cast<std::size_t>(tab)];
        LastSelected(type) = skinIndex;
        changes.Add(skin_keys::LastSelected(type), skinIndex);
    }
    changes.Commit(settings());
    SetActiveSkin();
    OnSkinTabSelected();
}

// Only adds the new balance to changes; committing them is left to the caller. The result is not
// clamped, so the balance must cover the price before the call.
void SkinShop::MakeCoinPurchase(int purchaseAmount, SkinStoreChanges& changes) {
    const int balance = game_.coins.currentCoinCount - purchaseAmount;
    changes.Add(stored::kCoinCount.name, balance);
    game_.coins.SetCoinCount(balance);
    skinProgressTarget = GetCurrentSkinProgressTarget();
}

void SkinShop::MakeGemPurchase(int purchaseAmount, SkinStoreChanges& changes) {
    const int balance = game_.coins.currentGemCount - purchaseAmount;
    changes.Add(stored::kGemCount.name, balance);
    game_.coins.SetGemCount(balance);
}

// Remembers the button and the reward type before the video starts: the reply comes later through
// RewardVideos, which uses the type to reach OnRvSkinRewarded, and that method finds the button by
// the index.
void SkinShop::MakeRvSkinPurchase(int buttonIndex) {
    if (!game_.ironSource) return;
    purchasingSkinButtonIndex = buttonIndex;
    game_.rewards.rewardedVideoType = reward_video::kShopSkin;
    engine().clock().SetTimeScale(0.0f);
    game_.ironSource->showRewardedVideo(game_.rewards.rewardedVideoType);
}

// Without a ready video nothing is changed, so no reward type is left waiting for a reply.
void SkinShop::OnAddCoinsRV() {
    if (!game_.ironSource || !game_.ironSource->isRewardedVideoAvailable()) return;
    game_.rewards.rewardedVideoType = reward_video::kShopMoney;
    engine().clock().SetTimeScale(0.0f);
    game_.ironSource->showRewardedVideo(game_.rewards.rewardedVideoType);
}

void SkinShop::OnRvSkinRewarded() {
    // Entry 0 is owned from the start: a reply for it grants nothing.
    if (purchasingSkinButtonIndex < 1 || purchasingSkinButtonIndex >= static_cast<int>(skinSelectButtons.size())) return;
    if (SkinSelectButtonController* button = skinSelectButtons[static_cast<std::size_t>(purchasingSkinButtonIndex)].get())
        button->CompleteRvSkinPurchase();
}

// Starts from the stored balance, not the counter, and writes the result to both. The alert is
// refreshed because fewer coins may leave nothing affordable.
void SkinShop::DeductCoinsForPurchase(int purchaseAmount) {
    platform::SettingsStore& store = settings();
    const int balance = stored::Read(store, stored::kCoinCount) - purchaseAmount;
    game_.coins.currentCoinCount = balance;
    stored::Write(store, stored::kCoinCount, balance);
    game_.coins.SetCoinCount(balance);
    RefreshSkinsUI(false);
}

// Finds the first skin the player could buy now, in the order floor, part, ball, then shows the
// HUD alert, switches to that tab and stops. With 300 coins a coin skin at 300 counts; one priced
// in neither coins nor gems raises no alert.
void SkinShop::RefreshSkinsUI(bool) {
    SetShown(HudAlertImage, false);
    const platform::SettingsStore& store = settings();
    for (SkinType type : kTypes) {
        const std::vector<SkinController>& skins = Catalogue(type);
        for (std::size_t i = 1; i < skins.size(); ++i) {
            const SkinController& skin = skins[i];
            if (skin.ComingSoon || Owned(store, type, static_cast<int>(i))) continue;
            const bool affordable = (skin.currency == SkinController::Currency::Coin && game_.coins.currentCoinCount >= skin.price) ||
                                    (skin.currency == SkinController::Currency::Gem && game_.coins.currentGemCount >= skin.price);
            if (!affordable) continue;
            SetShown(HudAlertImage, true);
            if (skinTabsContainer) skinTabsContainer->SelectTab(TypeIndex(type));
            return;
        }
    }
}

void SkinShop::RefreshTabs() {
    if (skinTabsContainer) skinTabsContainer->Refresh();
}

// The price of the cheapest unowned coin skin, or 0 when none is left. With prices 500, 300 and
// 800 and the 300 one owned, it is 500. Prices of 0 are skipped because 0 marks that nothing has
// been found yet.
int SkinShop::GetCurrentSkinProgressTarget() const {
    const platform::SettingsStore& store = settings();
    int target = 0;
    for (SkinType type : kTypes) {
        const std::vector<SkinController>& skins = Catalogue(type);
        for (std::size_t i = 1; i < skins.size(); ++i) {
            const SkinController& skin = skins[i];
            if (skin.ComingSoon || skin.currency != SkinController::Currency::Coin || skin.price <= 0) continue;
            if (Owned(store, type, static_cast<int>(i))) continue;
            if (target == 0 || skin.price < target) target = skin.price;
        }
    }
    return target;
}

void SkinShop::InitSkinProgressControls() {
    if (game_.loading.enableBonusLevels) return;
    if (skinProgressFillImage) {
        skinProgressFillImage->fillAmount = 0.0f;
        skinProgressFillImage->color = skinProgressFillColor;
    }
    for (const auto* image : {&skinProgressBackgroundImage, &skinProgressLockImage, &skinProgressUnlockImage})
        if (*image) (*image)->color = skinProgressBackgroundColor;
}

// Fills the bar towards the target: 150 coins of 200 give 0.75. On reaching the target the bar is
// set full and the unlock image lit. A target of 0 with a balance of 0 or more also goes there,
// which avoids a division by 0.
void SkinShop::UpdateSkinProgressControls() {
    if (!skinProgressFillImage) return;
    const int balance = game_.coins.currentCoinCount;
    if (balance < skinProgressTarget) {
        skinProgressFillImage->fillAmount = static_cast<float>(balance) / static_cast<float>(skinProgressTarget);
        if (skinProgressUnlockImage) skinProgressUnlockImage->color = skinProgressBackgroundColor;
    } else if (skinProgressFillImage->fillAmount < 1.0f) {
        skinProgressFillImage->fillAmount = 1.0f;
        if (skinProgressUnlockImage) skinProgressUnlockImage->color = skinProgressFillColor;
    }
}

void SkinShop::ShowCoinCount(int coins) {
    if (skinsUiCoinCountText) skinsUiCoinCountText->text = std::to_string(coins);
}

void SkinShop::ShowGemCount(int gems) {
    if (skinsUiGemCountText) skinsUiGemCountText->text = std::to_string(gems);
}

void SkinShop::OnSkinPanelTitleTouchStart() {
    if (enableSkinsCheat) skinPanelTitleTouchStartTime = static_cast<float>(engine().clock().realtimeSinceStartup());
}

// Pays 5000 coins and 50 gems for a hold longer than the set duration. It measures real time,
// because the game clock stands still in the shop, and clears the start time so that one hold pays
// once.
void SkinShop::OnSkinPanelTitleTouchStop() {
    if (!enableSkinsCheat || skinPanelTitleTouchStartTime <= 0.0f) return;
    const float now = static_cast<float>(engine().clock().realtimeSinceStartup());
    if (now - skinPanelTitleTouchStartTime <= skinPanelTitleTouchStartDuration) return;
    skinPanelTitleTouchStartTime = 0.0f;
    CoinCounters& coins = game_.coins;
    coins.SetCoinCount(coins.currentCoinCount + kCheatCoins);
    coins.SetGemCount(coins.currentGemCount + kCheatGems);
    stored::Changes changes;
    stored::Add(changes, stored::kCoinCount, coins.currentCoinCount);
    stored::Add(changes, stored::kGemCount, coins.currentGemCount);
    stored::WriteTogether(settings(), changes);
    RefreshSkinsUI(false);
    RefreshTabs();
    game_.DoHapticForce(platform::HapticKind::HeavyImpact);
}

void SkinShop::OnSelectRandomSkinSelected() {
    StopRandomButtonPulse();
    if (randomSkinSelectionInProgress) return;
    // A dimmed button means a draw was already started in this visit; OnSkinButtonPressed lights
    // it again.
    if (!skinsUiUnlockRandomButtonImages.empty() && skinsUiUnlockRandomButtonImages.front() &&
        !GetButtonState(*skinsUiUnlockRandomButtonImages.front()))
        return;
    if (game_.coins.currentCoinCount < nextRandomUnlockAmount) return;

    randomCandidates.clear();
    for (const auto& button : skinSelectButtons)
        if (button && button->gameObject().activeSelf() && button->isAvailableForRandomSelection)
            randomCandidates.push_back(button);
    // Nothing to win in this tab: the price must not be taken.
    if (randomCandidates.empty()) return;

    // Both flags stay set until CompleteRandomSelectionProcess clears them: one blocks a second
    // draw, the other blocks closing the shop.
    randomSkinSelectionInProgress = true;
    preventSkinsUiFromClosing = true;
    EnableButtonState(skinsUiUnlockRandomButtonImages, false);

    platform::TweenScheduler& tweens = engine().system<platform::TweenScheduler>();
    platform::Random& random = engine().random();
    const int count = static_cast<int>(randomCandidates.size());
    // The whole draw is decided now and played back by callbacks. After the loop index still holds
    // the last step's value, so the skin highlighted last, at 3 s, is also the winner at 3.125 s.
    randomSequence_ = tweens.Sequence();
    int index = 0;
    for (int step = 0; step < kRandomHighlightSteps; ++step) {
        index = random.Range(0, count);
        randomSequence_.AppendInterval(kRandomHighlightStep);
        randomSequence_.AppendCallback([this, index] { SetRandomSelectedSkinButton(index); });
    }
    randomSequence_.AppendInterval(kRandomHighlightStep);
    randomSequence_.AppendCallback([this, index] { DoFinalRandomSelectedSkinButton(index); });
    randomSequence_.AppendCallback([this] { CompleteRandomSelectionProcess(); });
    // Unscaled, or the sequence would stand still at the shop's time scale of 0.
    randomSequence_.SetTarget(game_).SetUnscaled();
}

void SkinShop::SetRandomSelectedSkinButton(int index) {
    for (std::size_t i = 0; i < randomCandidates.size(); ++i) {
        if (!randomCandidates[i]) continue;
        randomCandidates[i]->ClearRandomSelected();
        if (static_cast<int>(i) == index) randomCandidates[i]->SetRandomSelected();
    }
}

// Both steps write into one set of changes, so the unlock and the selection can be committed
// together.
void SkinShop::DoFinalRandomSelectedSkinButton(int index) {
    if (index < 0 || index >= static_cast<int>(randomCandidates.size()) || !randomCandidates[static_cast<std::size_t>(index)])
        return;
    SkinSelectButtonController& winner = *randomCandidates[static_cast<std::size_t>(index)];
    SkinStoreChanges changes;
    winner.AquireThisSkin(changes);
    winner.SelectThisSkin(changes);
}

// Charges the current price first, because nextRandomUnlockAmount is then raised for the next
// draw. After the third purchase the price is the starting amount plus three increments.
void SkinShop::CompleteRandomSelectionProcess() {
    DeductCoinsForPurchase(nextRandomUnlockAmount);
    platform::SettingsStore& store = settings();
    RandomPurchaseCount = store.GetInt(skin_keys::kRandomPurchaseCount, 0) + 1;
    store.SetInt(skin_keys::kRandomPurchaseCount, RandomPurchaseCount);
    nextRandomUnlockAmount = StartingRandomPurchaseAmount + RandomPurchaseCount * RandomPurchaseIncrementAmount;
    if (skinsUnlockRandomButtonCoinCountText)
        skinsUnlockRandomButtonCoinCountText->text = std::to_string(nextRandomUnlockAmount);
    RefreshSkinsUI(false);
    preventSkinsUiFromClosing = false;
    randomSkinSelectionInProgress = false;
}

void SkinShop::EnableButtonState(const std::vector<platform::Ref<platform::Image>>& images, bool enabled) {
    for (const auto& image : images)
        if (image) image->color = glm::vec4(1.0f, 1.0f, 1.0f, enabled ? 1.0f : kDimmedAlpha);
}

// The exact float comparison works because EnableButtonState writes the same constant; any other
// alpha reads as enabled.
bool SkinShop::GetButtonState(const platform::Image& image) { return image.color.a != kDimmedAlpha; }

void SkinShop::StartRandomButtonPulse() {
    if (!skinsUiUnlockRandomButton) return;
    if (auto* pulse = skinsUiUnlockRandomButton->gameObject().GetComponent<ButtonPulseController>()) pulse->InitPulse();
}

void SkinShop::StopRandomButtonPulse() {
    if (!skinsUiUnlockRandomButton) return;
    if (auto* pulse = skinsUiUnlockRandomButton->gameObject().GetComponent<ButtonPulseController>()) pulse->StopPulse();
}

}  // namespace ballroute
