// Runs every tween, sequence and delayed call of one engine, after Update in each frame.
//
//   auto& tweens = engine.system<platform::TweenScheduler>();
//   tweens.Move(transform, {0, 2, 0}, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.2f).OnComplete(fn);
//
// Timing rules, from what bites users of tween libraries:
// - A tween reads its start value when its delay is over, not when it is made.
// - A tween made during the scheduler's update (inside a callback) first moves on the next
//   update, by that update's whole delta; one made elsewhere moves in the coming update.
// - Scaled tweens follow the time scale (standing still at 0); unscaled ones follow real time.
// - A killed tween never completes, unless killed with complete, which jumps to its end and fires
//   OnComplete once. A tween whose target is destroyed ends silently, in its delay too, and takes
//   the sequence that holds it along.
// - Killing anything (itself included) and starting tweens from inside callbacks is safe: slots
//   are released only once no callback is running, and blocks of slots never move.
// Values travel as four floats (tween_value.h); accessors are std::function, which may allocate
// when a tween is made. Updating allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_pool.h"
#include "platform/tween/tween_value.h"

namespace platform {

class TweenScheduler final : public EngineSystem {
public:
    // Ease of tweens that do not set one; punches default to Linear.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    void AfterUpdate(Engine& engine) override;
    // One update: scaled tweens advance by scaledDelta, unscaled ones by unscaledDelta.
    void Update(float scaledDelta, float unscaledDelta);

    // Any value through a getter and a setter, from its value at start to end. target (may be
    // empty) ties the tween to an object's life.
    template <TweenValue T, class Get, class Set>
    TweenHandle To(Handle target, Get get, Set set, T end, float duration) {
        return MakeLerp(
            target, [get = std::move(get)] { return PackTweenValue(static_cast<T>(get())); },
            [set = std::move(set)](const glm::vec4& v) { set(UnpackTweenValue<T>(v)); }, PackTweenValue(end),
            duration);
    }
    // A float from one value to another, handed to onValue on every update. onValue is kept as
    // given (not wrapped in a std::function first), so that a small one needs no heap.
    template <class OnValue>
    TweenHandle Float(float from, float to, float duration, OnValue onValue) {
        return To(Handle{}, [from] { return from; }, std::move(onValue), to, duration);
    }
    // RGBA colour; Fade moves only the alpha and leaves the colour's other channels as they are.
    template <class Get, class Set>
    TweenHandle Color(Handle target, Get get, Set set, const glm::vec4& end, float duration) {
        return To(target, std::move(get), std::move(set), end, duration);
    }
    template <class Get, class Set>
    TweenHandle Fade(Handle target, Get get, Set set, float alpha, float duration) {
        auto getAlpha = [get] { return static_cast<glm::vec4>(get()).a; };
        auto setAlpha = [get = std::move(get), set = std::move(set)](float a) {
            glm::vec4 c = get();
            c.a = a;
            set(c);
        };
        return To(target, std::move(getAlpha), std::move(setAlpha), alpha, duration);
    }
    // An orientation to end, the shortest way.
    template <class Get, class Set>
    TweenHandle Rotation(Handle target, Get get, Set set, const glm::quat& end, float duration) {
        return MakeRotation(TweenKind::Slerp, target, PackRotationGetter(std::move(get)),
                            PackRotationSetter(std::move(set)), PackTweenValue(end), Space::World, duration);
    }
    // Adds a turn of degrees about axis to the orientation at start, however many full turns it
    // holds. Space::World applies the turn before the orientation (a fixed axis), Space::Self after
    // it (the object's own axis).
    template <class Get, class Set>
    TweenHandle Turn(Handle target, Get get, Set set, const glm::vec3& axis, float degrees, Space space,
                     float duration) {
        return MakeRotation(TweenKind::Turn, target, PackRotationGetter(std::move(get)),
                            PackRotationSetter(std::move(set)), glm::vec4(axis, degrees), space, duration);
    }
    // An oscillation around the value at start that decays to zero and ends exactly there.
    // vibrato: oscillations per second; elasticity 0..1: how far each swing overshoots back past
    // the start (0: it only swings between the start and the punch).
    template <TweenValue T, class Get, class Set>
    TweenHandle Punch(Handle target, Get get, Set set, T punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f) {
        return MakePunch(
            target, [get = std::move(get)] { return PackTweenValue(static_cast<T>(get())); },
            [set = std::move(set)](const glm::vec4& v) { set(UnpackTweenValue<T>(v)); }, PackTweenValue(punch),
            duration, vibrato, elasticity);
    }

    // Transforms (transform_tweens.cpp). Positions and rotations are in world space unless Local;
    // scales are local. Each tween is tied to its transform.
    TweenHandle Move(Transform& transform, const glm::vec3& end, float duration);
    TweenHandle LocalMove(Transform& transform, const glm::vec3& end, float duration);
    TweenHandle MoveX(Transform& transform, float end, float duration);
    TweenHandle MoveY(Transform& transform, float end, float duration);
    TweenHandle MoveZ(Transform& transform, float end, float duration);
    // To Euler angles (degrees, the engine's order), the shortest way.
    TweenHandle Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    TweenHandle LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
    // Additive: degrees about axis, a world axis or the object's own.
    TweenHandle RotateBy(Transform& transform, const glm::vec3& axis, float degrees, float duration,
                         Space relativeTo = Space::World);
    TweenHandle Scale(Transform& transform, const glm::vec3& end, float duration);
    TweenHandle Scale(Transform& transform, float end, float duration);
    TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f);
    TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                           float elasticity = 1.0f);

    SequenceHandle Sequence();
    // Calls call after seconds (0: on the next update).
    TweenHandle DelayedCall(float seconds, std::function<void()> call);

    // Kill every tween tied to target (inside sequences too); returns how many.
    int KillTweensOf(Handle target, bool complete = false);
    int KillTweensOf(const Object& target, bool complete = false) { return KillTweensOf(target.handle(), complete); }
    // Kills every top-level tween and sequence.
    int KillAll(bool complete = false);

    // Tweens not yet ended, sequence entries included.
    int activeCount() const { return static_cast<int>(pool_.liveCount()) - static_cast<int>(pending_.size()); }

private:
    template <class>
    friend class TweenControls;
    friend class TweenHandle;
    friend class SequenceHandle;

    // Holds back slot releases while callbacks may be running.
    class DispatchScope {
    public:
        explicit DispatchScope(TweenScheduler& s) : scheduler_(s) { ++scheduler_.dispatchDepth_; }
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        TweenScheduler& scheduler_;
    };

    template <class Get>
    static PackedGetter PackRotationGetter(Get get) {
        return [get = std::move(get)] { return PackTweenValue(static_cast<glm::quat>(get())); };
    }
    template <class Set>
    static PackedSetter PackRotationSetter(Set set) {
        return [set = std::move(set)](const glm::vec4& v) { set(UnpackTweenValue<glm::quat>(v)); };
    }

    TweenId Make(TweenKind kind, Handle target, PackedGetter get, PackedSetter set, float duration);
    TweenHandle MakeLerp(Handle target, PackedGetter get, PackedSetter set, const glm::vec4& end, float duration);
    TweenHandle MakeRotation(TweenKind kind, Handle target, PackedGetter get, PackedSetter set, const glm::vec4& to,
                             Space space, float duration);
    TweenHandle MakePunch(Handle target, PackedGetter get, PackedSetter set, const glm::vec4& punch, float duration,
                          int vibrato, float elasticity);
    TweenHandle MoveAxis(Transform& transform, int axis, float end, float duration);

    // A tween that has not ended, or null.
    TweenSlot* Active(TweenId id);
    const TweenSlot* Active(TweenId id) const;

    // Moves a tween's timeline to position (seconds, delay included), running its callbacks.
    // targetsChecked: the caller (a sequence) has just checked every target below it.
    void Advance(TweenId id, double position, bool targetsChecked = false);
    // The slot's target and, for a sequence, every target of its entries, are alive.
    bool TargetsAlive(const TweenSlot& slot) const;
    void AdvanceEntries(TweenId sequence, double local, bool finishing);
    static void Fire(TweenSlot& slot, std::function<void()> TweenSlot::*callback);
    glm::vec4 Evaluate(const TweenSlot& slot, float t) const;
    void Kill(TweenId id, bool complete);
    // Ends a tween (and a sequence's entries) without callbacks.
    void End(TweenId id);
    void Finish(TweenId id);

    // Sequence building; each does nothing once the sequence has had its first update.
    TweenSlot* Fillable(TweenId sequence);
    void Insert(TweenId sequence, double at, TweenId tween, bool movesJoinPoint);
    void AppendInterval(TweenId sequence, double seconds);
    void PrependInterval(TweenId sequence, double seconds);

    TweenPool pool_;
    std::vector<TweenId> pending_;  // ended, released when the outermost dispatch returns
    std::uint64_t nextSerial_ = 1;
    int dispatchDepth_ = 0;
};

}  // namespace platform
