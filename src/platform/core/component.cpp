/*
 * Turns changes in the enabled flag, the owner's activity and the destroy mark into lifecycle
 * callbacks, by comparing the wanted state with live_ and acting only on a difference.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->scene().engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_->scene().inBatch()) RefreshActivation();
}

void Component::RefreshActivation() {
    if (owner_->activeInHierarchy() && !awoken_ && !destroyRequested_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have changed the object's activity, so read it again.
    const bool wanted = enabled_ && awoken_ && owner_->activeInHierarchy() && !destroyRequested_;
    if (wanted && !live_) {
        // Set before the callback, so that a refresh from inside OnEnable does not call it again.
        live_ = true;
        OnEnable();
        // OnEnable may have switched the component off again, hence the second look at live_.
        if (!started_ && live_) owner_->scene().QueueStart(*this);
    } else if (!wanted && live_) {
        live_ = false;
        OnDisable();
    }
}

}  // namespace platform
