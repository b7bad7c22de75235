// Showing and hiding what the game manager's fields hold: an object, or the object a component
// sits on. A field the scene leaves empty is skipped.
#pragma once

#include <type_traits>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace ballroute {

template <class T>
void SetShown(const platform::Ref<T>& target, bool shown) {
    if (!target) return;
    if constexpr (std::is_same_v<T, platform::GameObject>) target->SetActive(shown);
    else target->gameObject().SetActive(shown);
}

}  // namespace ballroute
