// The shop's row of tabs, one per skin catalogue (0 floor, 1 parts, 2 balls). Exactly one is
// active; whenever the active tab is set, by the player or by the game, the game rebinds the grid.
// Only the player's press of a tab clicks: the game sets tabs at start-up, at level loads and
// after every win, where a click with no press behind it would be noise.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace ballroute {

class SkinShopHost;
class TabController;

class TabContainerController final : public platform::Component {
public:
    std::vector<platform::Ref<TabController>> tabs;

    template <class V>
    void fields(V& v) {
        v("tabs", tabs);
    }

    // Once, at start-up: finds the game and activates the floor tab.
    void InitTabs();
    void ResetTabs() { SelectTab(0); }
    // Makes tab `index` the only active one and tells the game; an index outside the row leaves
    // every tab inactive.
    void SelectTab(int index);
    // Sets the active tab again, so the grid is rebound and redrawn.
    void Refresh() { SelectTab(GetActiveSkinTabIndex()); }
    // The highest active index; 0 when none is.
    int GetActiveSkinTabIndex() const;
    // A tab the player pressed.
    void OnTabSelected(TabController& tab);

private:
    void DoSelectedTabAction();

    SkinShopHost* gameManager = nullptr;
};

}  // namespace ballroute
