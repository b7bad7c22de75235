#include "platform/tween/tween_scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

namespace platform {
namespace {

// A frame that lands this close to a tween's end (or the end of its delay) counts as reaching
// it, so that thirty frames of 1/60 s finish a 0.5 s tween instead of leaving a sliver for a 31st.
constexpr double kTimeTolerance = 1e-6;
// Past every end: jumping here completes a tween and all of a sequence's entries.
constexpr double kEnd = std::numeric_limits<double>::infinity();

// The punch's shape over eased progress t: half swings of a sine, alternately towards the punch
// and (scaled by elasticity) back past the start, each lower than the last, the last one ending
// at zero. Computed per half swing so that the final value is exactly zero.
float PunchCurve(float t, float halfSwings, float elasticity) {
    const float x = std::clamp(t, 0.0f, 1.0f) * halfSwings;
    const float swing = std::floor(x);
    if (swing >= halfSwings) return 0.0f;
    const float lobe = std::sin(std::numbers::pi_v<float> * (x - swing)) * (1.0f - swing / halfSwings);
    return std::fmod(swing, 2.0f) == 0.0f ? lobe : -elasticity * lobe;
}

glm::quat AsQuat(const glm::vec4& v) { return UnpackTweenValue<glm::quat>(v); }

}  // namespace

TweenScheduler::DispatchScope::~DispatchScope() {
    if (--scheduler_.dispatchDepth_ > 0) return;
    // Releasing clears callbacks, whose captures may end tweens again: drain until empty.
    while (!scheduler_.pending_.empty()) {
        const TweenId id = scheduler_.pending_.back();
        scheduler_.pending_.pop_back();
        scheduler_.pool_.Release(id);
    }
}

void TweenScheduler::AfterUpdate(Engine& engine) {
    Update(engine.clock().deltaTime(), engine.clock().unscaledDeltaTime());
}

void TweenScheduler::Update(float scaledDelta, float unscaledDelta) {
    const std::uint64_t madeBefore = nextSerial_;
    DispatchScope scope(*this);
    // Indices, not references: callbacks may add blocks. New slots sit past the end or carry a
    // newer serial, so a tween made during this update waits for the next one.
    const std::uint32_t count = pool_.size();
    for (std::uint32_t i = 0; i < count; ++i) {
        const TweenSlot& slot = pool_.at(i);
        if (slot.state != TweenState::Active || slot.parent.generation != 0 || slot.serial >= madeBefore) continue;
        Advance(TweenId{i, slot.generation}, slot.position + (slot.unscaled ? unscaledDelta : scaledDelta));
    }
}

TweenId TweenScheduler::Make(TweenKind kind, Handle target, PackedGetter get, PackedSetter set, float duration) {
    const TweenId id = pool_.Acquire();
    // pending_ can never hold more than every slot; reserving here keeps ending tweens free of
    // allocation.
    if (pending_.capacity() < pool_.size()) pending_.reserve(pool_.size());
    TweenSlot& slot = pool_.at(id.index);
    slot.kind = kind;
    slot.ease = kind == TweenKind::Punch ? Ease::Linear : kDefaultEase;
    slot.serial = nextSerial_++;
    slot.target = target;
    slot.duration = std::max(duration, 0.0f);
    slot.get = std::move(get);
    slot.set = std::move(set);
    return id;
}

TweenHandle TweenScheduler::MakeLerp(Handle target, PackedGetter get, PackedSetter set, const glm::vec4& end,
                                     float duration) {
    const TweenId id = Make(TweenKind::Lerp, target, std::move(get), std::move(set), duration);
    pool_.at(id.index).to = end;
    return TweenHandle(this, id);
}

TweenHandle TweenScheduler::MakeRotation(TweenKind kind, Handle target, PackedGetter get, PackedSetter set,
                                         const glm::vec4& to, Space space, float duration) {
    const TweenId id = Make(kind, target, std::move(get), std::move(set), duration);
    TweenSlot& slot = pool_.at(id.index);
    slot.to = to;
    if (kind == TweenKind::Turn) {
        const glm::vec3 axis(to);
        // A zero axis turns nothing rather than poisoning the orientation with NaN.
        if (glm::dot(axis, axis) > 0.0f) slot.to = glm::vec4(glm::normalize(axis), to.w);
    }
    slot.turnSpace = space;
    return TweenHandle(this, id);
}

TweenHandle TweenScheduler::MakePunch(Handle target, PackedGetter get, PackedSetter set, const glm::vec4& punch,
                                      float duration, int vibrato, float elasticity) {
    const TweenId id = Make(TweenKind::Punch, target, std::move(get), std::move(set), duration);
    TweenSlot& slot = pool_.at(id.index);
    slot.to = punch;
    slot.punchSwings = std::max(1.0f, std::round(2.0f * static_cast<float>(std::max(vibrato, 0)) * slot.duration));
    slot.punchElasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return TweenHandle(this, id);
}

SequenceHandle TweenScheduler::Sequence() {
    return SequenceHandle(this, Make(TweenKind::Sequence, Handle{}, nullptr, nullptr, 0.0f));
}

TweenHandle TweenScheduler::DelayedCall(float seconds, std::function<void()> call) {
    const TweenId id = Make(TweenKind::Call, Handle{}, nullptr, nullptr, seconds);
    pool_.at(id.index).onComplete = std::move(call);
    return TweenHandle(this, id);
}

TweenSlot* TweenScheduler::Active(TweenId id) {
    TweenSlot* slot = pool_.Find(id);
    return slot && slot->state == TweenState::Active ? slot : nullptr;
}

const TweenSlot* TweenScheduler::Active(TweenId id) const {
    const TweenSlot* slot = pool_.Find(id);
    return slot && slot->state == TweenState::Active ? slot : nullptr;
}

// Every callback may kill this tween (or anything else), so the slot is checked again after
// each one. Slots stay put and are not released while callbacks run, so the pointer stays valid.
void TweenScheduler::Advance(TweenId id, double position, bool targetsChecked) {
    TweenSlot* slot = Active(id);
    if (!slot) return;
    if (!targetsChecked) {
        // A lost target ends the whole top-level sequence: its callbacks likely reach for the same
        // objects.
        TweenId root = id;
        while (pool_.at(root.index).parent.generation != 0) root = pool_.at(root.index).parent;
        if (!TargetsAlive(pool_.at(root.index))) {
            End(root);
            return;
        }
    }
    if (slot->started && position <= slot->position) return;
    slot->position = std::max(position, slot->position);
    if (position + kTimeTolerance < slot->delay) return;

    if (!slot->started) {
        slot->started = true;
        if (slot->get) slot->from = slot->get();
        if (slot->onStart) {
            Fire(*slot, &TweenSlot::onStart);
            if (!Active(id)) return;
        }
    }

    const double played = std::clamp(position - slot->delay, 0.0, static_cast<double>(slot->duration));
    const bool done = played + kTimeTolerance >= slot->duration;
    if (slot->kind == TweenKind::Sequence) {
        AdvanceEntries(id, played, done);
        if (!Active(id)) return;
    } else if (slot->set) {
        slot->set(Evaluate(*slot, done ? 1.0f : static_cast<float>(played / slot->duration)));
    }
    if (slot->onUpdate) {
        Fire(*slot, &TweenSlot::onUpdate);
        if (!Active(id)) return;
    }
    if (done) Finish(id);
}

bool TweenScheduler::TargetsAlive(const TweenSlot& slot) const {
    if (slot.target != Handle{} && !handles::IsAlive(slot.target)) return false;
    if (slot.kind != TweenKind::Sequence) return true;
    for (const SequenceEntry& entry : slot.entries)
        if (const TweenSlot* inner = Active(entry.tween); inner && !TargetsAlive(*inner)) return false;
    return true;
}

// The callback runs from a local copy, so that it may replace (or clear) itself from inside
// without destroying the function that is running. Moving it allocates nothing.
void TweenScheduler::Fire(TweenSlot& slot, std::function<void()> TweenSlot::*callback) {
    std::function<void()> run = std::move(slot.*callback);
    slot.*callback = nullptr;
    const std::uint8_t edits = slot.callbackEdits;
    run();
    if (slot.callbackEdits == edits) slot.*callback = std::move(run);
}

void TweenScheduler::AdvanceEntries(TweenId sequence, double local, bool finishing) {
    // Entries cannot be added once the sequence plays, so indexing stays valid; entries are
    // sorted by start, so the first one not yet due ends the walk.
    const std::size_t count = Active(sequence)->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenSlot* seq = Active(sequence);
        if (!seq) return;
        const SequenceEntry entry = seq->entries[i];
        if (!finishing && local + kTimeTolerance < entry.start) return;
        Advance(entry.tween, finishing ? kEnd : local - entry.start, true);
    }
}

glm::vec4 TweenScheduler::Evaluate(const TweenSlot& slot, float t) const {
    const float e = ApplyEase(slot.ease, t);
    switch (slot.kind) {
        case TweenKind::Lerp:
            // This form gives exactly from at 0 and exactly to at 1.
            return slot.from * (1.0f - e) + slot.to * e;
        case TweenKind::Slerp:
            // glm's slerp takes the shorter arc (it flips the end quaternion when needed).
            return t >= 1.0f ? slot.to : PackTweenValue(glm::slerp(AsQuat(slot.from), AsQuat(slot.to), e));
        case TweenKind::Turn: {
            const glm::quat turn = glm::angleAxis(glm::radians(slot.to.w * e), glm::vec3(slot.to));
            const glm::quat from = AsQuat(slot.from);
            return PackTweenValue(slot.turnSpace == Space::World ? turn * from : from * turn);
        }
        case TweenKind::Punch:
            return slot.from + slot.to * PunchCurve(e, slot.punchSwings, slot.punchElasticity);
        default:
            return slot.from;
    }
}

void TweenScheduler::Kill(TweenId id, bool complete) {
    if (!Active(id)) return;
    if (!complete) {
        End(id);
        return;
    }
    DispatchScope scope(*this);
    Advance(id, kEnd);
}

void TweenScheduler::End(TweenId id) {
    TweenSlot* slot = Active(id);
    if (!slot) return;
    slot->state = TweenState::Ended;
    for (const SequenceEntry& entry : slot->entries) End(entry.tween);
    if (dispatchDepth_ > 0)
        pending_.push_back(id);
    else
        pool_.Release(id);
}

void TweenScheduler::Finish(TweenId id) {
    TweenSlot* slot = Active(id);
    // Ended before its completion fires: a kill from inside OnComplete finds nothing to do.
    slot->state = TweenState::Ended;
    for (const SequenceEntry& entry : slot->entries) End(entry.tween);
    if (slot->onComplete) Fire(*slot, &TweenSlot::onComplete);
    pending_.push_back(id);  // Finish only runs inside a dispatch
}

int TweenScheduler::KillTweensOf(Handle target, bool complete) {
    if (target == Handle{}) return 0;
    const std::uint64_t madeBefore = nextSerial_;
    DispatchScope scope(*this);
    int killed = 0;
    for (std::uint32_t i = 0, count = pool_.size(); i < count; ++i) {
        const TweenSlot& slot = pool_.at(i);
        if (slot.state != TweenState::Active || slot.target != target || slot.serial >= madeBefore) continue;
        Kill(TweenId{i, slot.generation}, complete);
        ++killed;
    }
    return killed;
}

int TweenScheduler::KillAll(bool complete) {
    const std::uint64_t madeBefore = nextSerial_;
    DispatchScope scope(*this);
    int killed = 0;
    for (std::uint32_t i = 0, count = pool_.size(); i < count; ++i) {
        const TweenSlot& slot = pool_.at(i);
        if (slot.state != TweenState::Active || slot.parent.generation != 0 || slot.serial >= madeBefore) continue;
        Kill(TweenId{i, slot.generation}, complete);
        ++killed;
    }
    return killed;
}

TweenSlot* TweenScheduler::Fillable(TweenId sequence) {
    TweenSlot* seq = Active(sequence);
    return seq && seq->kind == TweenKind::Sequence && !seq->started && seq->position == 0.0 ? seq : nullptr;
}

void TweenScheduler::Insert(TweenId sequence, double at, TweenId tween, bool movesJoinPoint) {
    TweenSlot* seq = Fillable(sequence);
    TweenSlot* item = Active(tween);
    if (!seq || !item || item->parent.generation != 0 || item->started || item->position > 0.0) return;
    // A sequence cannot hold itself or one of the sequences that hold it.
    for (TweenId outer = sequence; outer.generation != 0;) {
        if (outer == tween) return;
        const TweenSlot* holder = pool_.Find(outer);
        outer = holder ? holder->parent : TweenId{};
    }

    at = std::max(at, 0.0);
    item->parent = sequence;
    const auto place = std::upper_bound(seq->entries.begin(), seq->entries.end(), at,
                                        [](double t, const SequenceEntry& e) { return t < e.start; });
    seq->entries.insert(place, SequenceEntry{tween, at});
    seq->duration = std::max(seq->duration, static_cast<float>(at + item->delay + item->duration));
    if (movesJoinPoint) seq->lastInsert = at;
}

void TweenScheduler::AppendInterval(TweenId sequence, double seconds) {
    TweenSlot* seq = Fillable(sequence);
    if (!seq) return;
    seq->duration += static_cast<float>(std::max(seconds, 0.0));
}

void TweenScheduler::PrependInterval(TweenId sequence, double seconds) {
    TweenSlot* seq = Fillable(sequence);
    if (!seq) return;
    seconds = std::max(seconds, 0.0);
    for (SequenceEntry& entry : seq->entries) entry.start += seconds;
    seq->duration += static_cast<float>(seconds);
    seq->lastInsert += seconds;
}

}  // namespace platform
