// The data of one tween, as the pool keeps it. Everything a tween can be (a value tween, a
// call, a sequence) shares this one record: a few unused bytes per slot buy storage that is
// reused without allocating.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace platform {

enum class TweenKind : std::uint8_t {
    Call,      // no value: delayed calls, sequence callbacks
    Lerp,      // from -> to, component-wise
    Slerp,     // quaternion from -> to, the shortest way
    Turn,      // from composed with a growing turn about an axis (to = axis, degrees)
    Punch,     // from + to * a decaying oscillation that ends at zero
    Sequence,  // plays its entries on its own timeline
};

enum class TweenState : std::uint8_t { Free, Active, Ended };

struct SequenceEntry {
    TweenId tween;
    double start = 0.0;
};

using PackedGetter = std::function<glm::vec4()>;
using PackedSetter = std::function<void(const glm::vec4&)>;

struct TweenSlot {
    // Read on every update (kept together, first).
    std::uint32_t generation = 1;
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Call;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    Space turnSpace = Space::World;
    std::uint8_t callbackEdits = 0;  // bumped by every OnStart/OnUpdate/OnComplete set-up call
    Handle target;
    TweenId parent;  // the sequence that plays it; empty for a top-level tween
    // Creation order: an update or a kill leaves alone what was made while it ran.
    std::uint64_t serial = 0;
    // Seconds of its own timeline played so far, start delay included.
    double position = 0.0;
    float delay = 0.0f;
    float duration = 0.0f;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    PackedSetter set;
    std::function<void()> onUpdate;

    // Read at the start, at the end, or only by some kinds.
    float punchSwings = 0.0f;
    float punchElasticity = 0.0f;
    PackedGetter get;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    // Sequences: entries sorted by start time, and where the last tween went (for Join).
    std::vector<SequenceEntry> entries;
    double lastInsert = 0.0;

    // Back to a free slot; keeps the generation and the entries' capacity for reuse.
    void Clear() {
        state = TweenState::Free;
        kind = TweenKind::Call;
        ease = Ease::OutQuad;
        unscaled = started = false;
        turnSpace = Space::World;
        callbackEdits = 0;
        target = {};
        parent = {};
        position = 0.0;
        delay = duration = punchSwings = punchElasticity = 0.0f;
        from = to = glm::vec4(0.0f);
        get = nullptr;
        set = nullptr;
        onStart = onUpdate = onComplete = nullptr;
        entries.clear();
        lastInsert = 0.0;
    }
};

}  // namespace platform
