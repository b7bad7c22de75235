// What the shop's skin buttons and tabs need of the game: the balances, whether a video can be
// shown, the purchases and the choice of a skin, and the rebinding of the grid. The game manager
// implements it; shop components find it with FindGameHost.
#pragma once

#include "shared/sound_type.h"

namespace ballroute {

class SkinStoreChanges;

class SkinShopHost {
public:
    virtual int CoinBalance() const = 0;
    virtual int GemBalance() const = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    // Spend from the balance; the new balance joins `changes`, which the caller commits.
    virtual void MakeCoinPurchase(int purchaseAmount, SkinStoreChanges& changes) = 0;
    virtual void MakeGemPurchase(int purchaseAmount, SkinStoreChanges& changes) = 0;
    // Plays the "Shop_Skin" video for the button at buttonIndex.
    virtual void MakeRvSkinPurchase(int buttonIndex) = 0;
    // Records the choice in the active tab's catalogue, commits it with `changes` in one write,
    // applies it and redraws the grid.
    virtual void OnSkinSelected(int skinIndex, SkinStoreChanges& changes) = 0;
    // The active tab changed or was set again: rebind the grid (silently: the sound belongs to
    // the press that caused it).
    virtual void OnSkinTabSelected() = 0;
    virtual void PlaySound(SoundType soundType) = 0;

protected:
    ~SkinShopHost() = default;
};

}  // namespace ballroute
