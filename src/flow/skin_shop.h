// Skins and the shop: the three catalogues (floor, parts, balls) and the player's choice in each,
// dressing a level in the chosen skins, the shop panel over a stopped clock with its tabs, grid
// and purchases, the random unlock, the HUD badge that announces an affordable skin, the HUD
// progress bar towards the cheapest coin skin, and the currency cheat on the shop's title.
//
// Ownership and choice live in the stored settings; every purchase spends and grants in one
// commit. A stored index that names no skin of its catalogue reads as the default, and the store
// is mended.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "flow/game_concern.h"
#include "platform/core/handle.h"
#include "platform/resources/field_range.h"
#include "platform/resources/template_ref.h"
#include "platform/tween/tween_handle.h"
#include "skins/skin_controller.h"
#include "skins/skin_select_button_controller.h"
#include "skins/tab_container_controller.h"

namespace platform {
class GameObject;
class Image;
class Material;
class Text;
}  // namespace platform

namespace ballroute {

class SkinCatalogue;
class SkinStoreChanges;

class SkinShop final : public GameConcern {
public:
    using GameConcern::GameConcern;
    using SkinType = SkinController::SkinType;

    // The catalogues: templates under skins/ whose root carries a SkinCatalogue.
    platform::TemplateRef floorSkins;
    platform::TemplateRef barrierSkins;
    platform::TemplateRef ballSkins;
    std::shared_ptr<platform::Material> ballDefaultMaterial;
    platform::Ref<platform::GameObject> skinsButton;
    platform::Ref<platform::GameObject> HudAlertImage;
    platform::Ref<platform::GameObject> skinsUiPanel;
    platform::Ref<platform::Text> skinsUiCoinCountText;
    platform::Ref<platform::Text> skinsUiGemCountText;
    platform::Ref<TabContainerController> skinTabsContainer;
    std::vector<platform::Ref<SkinSelectButtonController>> skinSelectButtons;
    platform::Ref<platform::GameObject> skinProgressControls;
    platform::Ref<platform::Image> skinProgressBackgroundImage;
    platform::Ref<platform::Image> skinProgressFillImage;
    platform::Ref<platform::Image> skinProgressLockImage;
    platform::Ref<platform::Image> skinProgressUnlockImage;
    glm::vec4 skinProgressBackgroundColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 skinProgressFillColor{0.2f, 0.8f, 0.3f, 1.0f};
    bool enableSkinsCheat = true;
    float skinPanelTitleTouchStartDuration = 8.0f;
    platform::Ref<platform::Image> skinsUiUnlockRandomButton;
    std::vector<platform::Ref<platform::Image>> skinsUiUnlockRandomButtonImages;
    platform::Ref<platform::Text> skinsUnlockRandomButtonCoinCountText;
    int StartingRandomPurchaseAmount = 300;
    int RandomPurchaseIncrementAmount = 50;
    int nextRandomUnlockAmount = 300;

    // Run-time state, not content.
    int lastSelectedFloorSkinID = 0;
    int lastSelectedPartSkinID = 0;
    int lastSelectedBallSkinID = 0;
    int purchasingSkinButtonIndex = 0;
    int skinProgressTarget = 0;
    float skinPanelTitleTouchStartTime = 0.0f;
    bool preventSkinsUiFromClosing = false;
    bool randomSkinSelectionInProgress = false;
    std::vector<platform::Ref<SkinSelectButtonController>> randomCandidates;
    int RandomPurchaseCount = 0;

    template <class V>
    void fields(V& v) {
        v("floorSkins", floorSkins);
        v("barrierSkins", barrierSkins);
        v("ballSkins", ballSkins);
        v("ballDefaultMaterial", ballDefaultMaterial);
        v("skinsButton", skinsButton);
        v("HudAlertImage", HudAlertImage);
        v("skinsUiPanel", skinsUiPanel);
        v("skinsUiCoinCountText", skinsUiCoinCountText);
        v("skinsUiGemCountText", skinsUiGemCountText);
        v("skinTabsContainer", skinTabsContainer);
        v("skinSelectButtons", skinSelectButtons);
        v("skinProgressControls", skinProgressControls);
        v("skinProgressBackgroundImage", skinProgressBackgroundImage);
        v("skinProgressFillImage", skinProgressFillImage);
        v("skinProgressLockImage", skinProgressLockImage);
        v("skinProgressUnlockImage", skinProgressUnlockImage);
        v("skinProgressBackgroundColor", skinProgressBackgroundColor);
        v("skinProgressFillColor", skinProgressFillColor);
        v("enableSkinsCheat", enableSkinsCheat);
        v("skinPanelTitleTouchStartDuration", skinPanelTitleTouchStartDuration, platform::Range(0.0f, 3600.0f));
        v("skinsUiUnlockRandomButton", skinsUiUnlockRandomButton);
        v("skinsUiUnlockRandomButtonImages", skinsUiUnlockRandomButtonImages);
        v("skinsUnlockRandomButtonCoinCountText", skinsUnlockRandomButtonCoinCountText);
        v("StartingRandomPurchaseAmount", StartingRandomPurchaseAmount, platform::Range(0, 1000000));
        v("RandomPurchaseIncrementAmount", RandomPurchaseIncrementAmount, platform::Range(0, 1000000));
        v("nextRandomUnlockAmount", nextRandomUnlockAmount, platform::Range(0, 1000000));
    }

    // Start-up: makes the three catalogues (before anything asks for a skin).
    void LoadCatalogues();
    // The catalogue of a kind; empty when its template holds none.
    const std::vector<SkinController>& Catalogue(SkinType type) const;
    // The catalogue of a shop tab (0 floor, 1 parts, 2 balls); null for another index.
    const std::vector<SkinController>* CatalogueOfTab(int tab) const;

    void InitSkinsUI();
    // Dresses the level in the chosen skins (the default looks on a bonus level).
    void SetActiveSkin();
    // The floor's default skin, before any level is there.
    void ApplyDefaultFloor();
    bool IsPartUsingSkin() const { return lastSelectedPartSkinID > 0; }
    const std::shared_ptr<platform::Material>& GetActivePartSkin() const;
    // Whether the balls wear a ball skin on this level; asked for every ball a turret releases.
    bool IsBallUsingSkin() const { return ballSkinShown_; }
    // The chosen index of a catalogue; one that names no skin there reads as 0 and is mended.
    int CurrentSkinIndex(SkinType type);

    // The HUD skins button and the shop's close button.
    void OnSkinButtonPressed();
    void OnCloseSkinButtonPressed();
    void OnSkinTabSelected();
    void OnSkinSelected(int skinIndex, SkinStoreChanges& changes);
    void MakeCoinPurchase(int purchaseAmount, SkinStoreChanges& changes);
    void MakeGemPurchase(int purchaseAmount, SkinStoreChanges& changes);
    void MakeRvSkinPurchase(int buttonIndex);
    // The shop's watch-a-video-for-coins button.
    void OnAddCoinsRV();
    void OnWatchRVForCoinsSelected() {}
    // The paid-out "Shop_Skin" video: the skin of the button it was for.
    void OnRvSkinRewarded();
    void DeductCoinsForPurchase(int purchaseAmount);
    void RefreshSkinsUI(bool updateUI);
    // Rebinds the grid to the active tab (after a balance changed).
    void RefreshTabs();
    int GetCurrentSkinProgressTarget() const;
    void InitSkinProgressControls();
    void UpdateSkinProgressControls();
    // The balances shown in the shop.
    void ShowCoinCount(int coins);
    void ShowGemCount(int gems);
    // The shop title, held: the currency cheat.
    void OnSkinPanelTitleTouchStart();
    void OnSkinPanelTitleTouchStop();

    // The random unlock.
    void OnSelectRandomSkinSelected();
    void SetRandomSelectedSkinButton(int index);
    void DoFinalRandomSelectedSkinButton(int index);
    void CompleteRandomSelectionProcess();
    static void EnableButtonState(const std::vector<platform::Ref<platform::Image>>& images, bool enabled);
    static bool GetButtonState(const platform::Image& image);

private:
    int& LastSelected(SkinType type);
    void ApplyBonusLevelLook();
    void ApplyChosenLook();
    void StartRandomButtonPulse();
    void StopRandomButtonPulse();

    platform::Ref<SkinCatalogue> catalogues_[3];
    platform::SequenceHandle randomSequence_;
    bool ballSkinShown_ = false;
};

}  // namespace ballroute
