// Handles to tweens and sequences, with the fluent set-up calls:
//   auto h = tweens.Move(t, target, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete(fn);
//
// A handle is a small value (scheduler, slot index, generation); copy and store it freely. Once
// its tween has ended (completed, killed, or its target destroyed) the slot's generation moves
// on and every call through an old handle does nothing, even after the slot is reused.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/handle.h"
#include "platform/tween/ease.h"

namespace platform {

class TweenScheduler;
struct TweenSlot;

struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never issued: a default id names nothing

    friend bool operator==(TweenId, TweenId) = default;
};

// The calls that tweens and sequences share; Self keeps the chain typed.
template <class Self>
class TweenControls {
public:
    // Set-up: meant for before the tween starts (or is put into a sequence).
    Self& SetDelay(float seconds);
    // Runs on real time, ignoring the time scale. Inside a sequence only the sequence's clock counts.
    Self& SetUnscaled(bool unscaled = true);
    // Ties the tween to an object: it ends silently when the object is destroyed, and
    // KillTweensOf finds it. Transform tweens are tied to their transform already.
    Self& SetTarget(Handle target);
    Self& SetTarget(const Object& target) { return SetTarget(target.handle()); }
    // When the start delay is over (the start value has just been read).
    Self& OnStart(std::function<void()> callback);
    // After every update that moved it, the last one included.
    Self& OnUpdate(std::function<void()> callback);
    // Once, when it reaches its end; never for a tween that is killed or loses its target.
    Self& OnComplete(std::function<void()> callback);

    // Ends the tween where it stands; with complete, jumps to the end and fires OnComplete once.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    // Not yet ended.
    bool IsActive() const;
    // Active and past its start delay.
    bool IsPlaying() const;
    // Seconds played past the delay, and the length without the delay (0 once ended).
    float Elapsed() const;
    float Duration() const;

    TweenId id() const { return id_; }

protected:
    TweenControls() = default;
    TweenControls(TweenScheduler* scheduler, TweenId id) : scheduler_(scheduler), id_(id) {}

    Self& self() { return static_cast<Self&>(*this); }
    // The live slot, or null: an empty handle, or a tween that has ended.
    TweenSlot* slot() const;
    Self& SetCallback(std::function<void()> TweenSlot::*member, std::function<void()> callback);

    TweenScheduler* scheduler_ = nullptr;
    TweenId id_;
};

class TweenHandle final : public TweenControls<TweenHandle> {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);

private:
    friend class TweenScheduler;
    friend class SequenceHandle;
    TweenHandle(TweenScheduler* scheduler, TweenId id) : TweenControls(scheduler, id) {}
};

// A timeline of tweens, intervals and calls that plays as one tween. It can be filled until its
// first update; tweens given to it must not have started, are placed by their delay plus
// duration as they are then (fill a nested sequence first), and belong to it from then on.
class SequenceHandle final : public TweenControls<SequenceHandle> {
public:
    SequenceHandle() = default;

    // After everything added so far.
    SequenceHandle& Append(TweenHandle tween);
    // At the same time as the tween added last.
    SequenceHandle& Join(TweenHandle tween);
    // At a given time from the sequence's start.
    SequenceHandle& Insert(float atTime, TweenHandle tween);
    SequenceHandle& AppendInterval(float seconds);
    // Pushes everything added so far later by seconds.
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atTime, std::function<void()> callback);

    // A sequence nests in another, and stores wherever a tween handle does (easing is ignored).
    operator TweenHandle() const { return TweenHandle(scheduler_, id_); }

private:
    friend class TweenScheduler;
    SequenceHandle(TweenScheduler* scheduler, TweenId id) : TweenControls(scheduler, id) {}
};

extern template class TweenControls<TweenHandle>;
extern template class TweenControls<SequenceHandle>;

}  // namespace platform
