/*
 * Turns the fluent calls on a handle into writes to the tween's slot or into calls on the
 * scheduler that owns it. The setters look the slot up through slot() first and skip the write
 * when the tween has ended, yet still return the handle, so a chain never breaks. Sequence calls
 * work out a start time from the slot's duration or last insert and leave the checks and the
 * placing to the scheduler's Insert.
 */
#include "platform/tween/tween_handle.h"

#include <algorithm>
#include <utility>

#include "platform/tween/tween_scheduler.h"

namespace platform {

// Active also refuses a slot that has ended but awaits release, so calls from inside OnComplete
// already find null.
template <class Self>
TweenSlot* TweenControls<Self>::slot() const {
    return scheduler_ ? scheduler_->Active(id_) : nullptr;
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    if (TweenSlot* s = slot()) s->delay = std::max(seconds, 0.0f);
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetUnscaled(bool unscaled) {
    if (TweenSlot* s = slot()) s->unscaled = unscaled;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(Handle target) {
    if (TweenSlot* s = slot()) s->target = target;
    return self();
}

template <class Self>
Self& TweenControls<Self>::SetCallback(std::function<void()> TweenSlot::*member, std::function<void()> callback) {
    if (TweenSlot* s = slot()) {
        s->*member = std::move(callback);
        // Fire moves the callback out while it runs and puts it back only if this count is
        // unchanged; without the step, a callback that replaces itself would be overwritten by the
        // old one.
        ++s->callbackEdits;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
    return SetCallback(&TweenSlot::onStart, std::move(callback));
}

template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    return SetCallback(&TweenSlot::onUpdate, std::move(callback));
}

template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    return SetCallback(&TweenSlot::onComplete, std::move(callback));
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) const {
    if (scheduler_) scheduler_->Kill(id_, complete);
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
    return slot() != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    const TweenSlot* s = slot();
    return s && s->started;
}

template <class Self>
float TweenControls<Self>::Elapsed() const {
    const TweenSlot* s = slot();
    // position counts the delay too: with a delay of 0.2 and a duration of 0.5, position 0.1 gives
    // 0 and 0.4 gives 0.2. The upper bound matters when a frame overshoots or a completing kill
    // jumps to infinity.
    return s ? static_cast<float>(std::clamp(s->position - s->delay, 0.0, static_cast<double>(s->duration))) : 0.0f;
}

template <class Self>
float TweenControls<Self>::Duration() const {
    const TweenSlot* s = slot();
    return s ? s->duration : 0.0f;
}

// The member templates are defined only in this file, so another Self type needs its own
// instantiation here.
template class TweenControls<TweenHandle>;
template class TweenControls<SequenceHandle>;

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenSlot* s = slot()) s->ease = ease;
    return *this;
}

// duration is the latest end so far, not the end of the last tween: after a 0.5 s tween joined by
// one of 0.8 s, the next starts at 0.8.
SequenceHandle& SequenceHandle::Append(TweenHandle tween) {
    if (const TweenSlot* seq = slot())
        scheduler_->Insert(id_, seq->duration, tween.id(), true);
    return *this;
}

SequenceHandle& SequenceHandle::Join(TweenHandle tween) {
    if (const TweenSlot* seq = slot())
        scheduler_->Insert(id_, seq->lastInsert, tween.id(), true);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atTime, TweenHandle tween) {
    if (scheduler_) scheduler_->Insert(id_, atTime, tween.id(), true);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (scheduler_) scheduler_->AppendInterval(id_, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (scheduler_) scheduler_->PrependInterval(id_, seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (const TweenSlot* seq = slot()) InsertCallback(seq->duration, std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atTime, std::function<void()> callback) {
    // Checked before the call is made: a call that Insert then refused would stay a top-level
    // tween and fire by itself on the next update.
    if (!scheduler_ || !scheduler_->Fillable(id_)) return *this;
    const TweenHandle call = scheduler_->DelayedCall(0.0f, std::move(callback));
    // false leaves the join point alone, so a later Join still lines up with the last tween.
    scheduler_->Insert(id_, atTime, call.id(), false);
    return *this;
}

}  // namespace platform
