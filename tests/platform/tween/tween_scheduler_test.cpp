// [TweenScheduler] Timing on both clocks, delays, sequences, kills, destroyed targets and
// callbacks that kill or start tweens, run through a real engine frame loop.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../render/allocation_count.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_scheduler.h"

using platform::Ease;
using platform::TweenHandle;

namespace {

// Drives tweens, delayed calls and sequences by stepping an engine a counted number of frames,
// then checks positions, callback counts and the number of tweens still active. Times turn into
// frame counts at 60 a second, so 0.5 s is 30 frames and a delay of 0.2 s is 12. Options are
// chained onto the returned handle before the next frame runs. Callbacks capture the test's locals
// by reference, so no frame may reach them after those locals are gone.
constexpr float kFrame = 1.0f / 60.0f;

class TweenSchedulerTest : public ::testing::Test {
protected:
    // Must stay first: the references below are taken from it in declaration order.
    platform::Engine engine;
    platform::TweenScheduler& tweens = engine.AddSystem(std::make_unique<platform::TweenScheduler>());
    platform::GameObject& object = engine.scene().CreateGameObject("target");
    platform::Transform& transform = object.transform();

    float x() const { return transform.position().x; }
};

struct TimingCase {
    std::string name;
    bool unscaled;
    float delay;
    float timeScale;
    int frames;
    float expectedX;
    int expectedCompletions;
    // The frame loop counts from 1, so -1 matches no frame and means no kill.
    int killAtFrame = -1;  // kill after this many frames
    bool killCompletes = false;
};

// MoveX from 0 to 1 over 0.5 s, linear: 30 frames of 1/60 s.
TEST_F(TweenSchedulerTest, TimingOnBothClocksWithDelaysAndKills) {
    // Expected values follow from the frames spent moving. After a 0.2 s delay, frame 27 is 27 -
    // 12 = 15 frames into 30, so x is 0.5. At time scale 0.5, 30 frames advance the scaled clock
    // by only 0.25 s, again 0.5.
    const std::vector<TimingCase> cases = {
        {"scaled halfway", false, 0.0f, 1.0f, 15, 0.5f, 0},
        {"one frame before the end", false, 0.0f, 1.0f, 29, 29.0f / 30.0f, 0},
        {"at the end, completes", false, 0.0f, 1.0f, 30, 1.0f, 1},
        {"long after the end, completed once", false, 0.0f, 1.0f, 90, 1.0f, 1},
        {"delay holds the start", false, 0.2f, 1.0f, 12, 0.0f, 0},
        {"delay, then halfway", false, 0.2f, 1.0f, 27, 0.5f, 0},
        {"delay, then the end", false, 0.2f, 1.0f, 42, 1.0f, 1},
        {"half time scale, half speed", false, 0.0f, 0.5f, 30, 0.5f, 0},
        {"unscaled ignores the time scale", true, 0.0f, 0.5f, 30, 1.0f, 1},
        {"scaled stands still at time scale 0", false, 0.0f, 0.0f, 120, 0.0f, 0},
        {"scaled delay never ends at time scale 0", false, 0.1f, 0.0f, 120, 0.0f, 0},
        {"unscaled goes on at time scale 0", true, 0.0f, 0.0f, 30, 1.0f, 1},
        {"unscaled delay at time scale 0", true, 0.2f, 0.0f, 27, 0.5f, 0},
        {"killed never completes", false, 0.0f, 1.0f, 60, 0.5f, 0, 15},
        {"killed with complete jumps to the end once", false, 0.0f, 1.0f, 60, 1.0f, 1, 15, true},
        {"killed in its delay", false, 0.2f, 1.0f, 60, 0.0f, 0, 6},
        {"killed with complete in its delay", false, 0.2f, 1.0f, 60, 1.0f, 1, 6, true},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so neither the time scale nor a tween still running
        // carries over to the next row.
        platform::Engine local;
        auto& scheduler = local.AddSystem(std::make_unique<platform::TweenScheduler>());
        platform::Transform& t = local.scene().CreateGameObject("moved").transform();
        local.clock().SetTimeScale(c.timeScale);
        int completions = 0;
        TweenHandle h = scheduler.MoveX(t, 1.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetDelay(c.delay)
                            .SetUnscaled(c.unscaled)
                            .OnComplete([&] { ++completions; });
        for (int frame = 1; frame <= c.frames; ++frame) {
            local.RunFixedFrames(1);
            // The kill comes after the frame has run, so a kill at 15 leaves 15 frames of movement
            // and x at 0.5. A kill at 6 still falls in the 12-frame delay, where x is 0, or 1 when
            // the kill completes the tween.
            if (frame == c.killAtFrame) h.Kill(c.killCompletes);
        }
        EXPECT_NEAR(t.position().x, c.expectedX, 1e-4f);
        EXPECT_EQ(completions, c.expectedCompletions);
        // A tween waiting in its delay or held by time scale 0 still counts as active; completing
        // or killing it ends that.
        EXPECT_EQ(h.IsActive(), c.expectedCompletions == 0 && c.killAtFrame < 0);
    }
}

TEST_F(TweenSchedulerTest, TimeScaleChangeMidwayPausesOnlyScaledTweens) {
    TweenHandle scaled = tweens.MoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear);
    float unscaledValue = 0.0f;
    tweens.Float(0.0f, 1.0f, 0.5f, [&](float v) { unscaledValue = v; }).SetEase(Ease::Linear).SetUnscaled();
    engine.RunFixedFrames(15);
    engine.clock().SetTimeScale(0.0f);
    engine.RunFixedFrames(60);
    // The scaled tween stopped after 15 frames. The unscaled one had 75, well past the 30 it
    // needed.
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
    EXPECT_NEAR(scaled.Elapsed(), 0.25f, 1e-5f);
    EXPECT_EQ(unscaledValue, 1.0f);
    engine.clock().SetTimeScale(1.0f);
    engine.RunFixedFrames(15);
    EXPECT_FLOAT_EQ(x(), 1.0f);
    EXPECT_FALSE(scaled.IsActive());
}

TEST_F(TweenSchedulerTest, HandleReportsStateAndGoesStaleWhenItsSlotIsReused) {
    TweenHandle h = tweens.MoveX(transform, 1.0f, 0.5f).SetDelay(0.25f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // 15 frames use up the 0.25 s delay and 12 more run the tween. Elapsed() counts only those 12,
    // which gives 0.2 s.
    engine.RunFixedFrames(15 + 12);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_NEAR(h.Elapsed(), 0.2f, 1e-5f);
    EXPECT_EQ(h.Duration(), 0.5f);
    engine.RunFixedFrames(30);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(h.Elapsed(), 0.0f);

    // The freed slot goes to the next tween; the old handle must not reach it.
    int fired = 0;
    TweenHandle next = tweens.DelayedCall(0.1f, [&] { ++fired; });
    // Without a shared slot the checks below would prove nothing, so the test stops here if the
    // index differs.
    ASSERT_EQ(next.id().index, h.id().index);
    h.Kill();
    // If the old handle still reached the slot, the new delay would hold the call back beyond the
    // 6 frames run below, and the new callback would add 100 instead of 1.
    h.SetDelay(5.0f).OnComplete([&] { fired += 100; });
    EXPECT_TRUE(next.IsActive());
    engine.RunFixedFrames(6);
    EXPECT_EQ(fired, 1);
}

TEST_F(TweenSchedulerTest, DelayedCallsOnBothClocks) {
    engine.clock().SetTimeScale(0.0f);
    std::vector<std::string> calls;
    tweens.DelayedCall(0.5f, [&] { calls.push_back("scaled"); });
    tweens.DelayedCall(0.5f, [&] { calls.push_back("unscaled"); }).SetUnscaled();
    // A zero delay needs no time to pass, so this call fires on the first frame although the
    // scaled clock stands still.
    tweens.DelayedCall(0.0f, [&] { calls.push_back("now"); });
    engine.RunFixedFrames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"now"});
    // That makes 29 frames, one short of 0.5 s; the next one fires the unscaled call. The scaled
    // call has gained no time yet and needs 30 frames of its own once the time scale is back at 1.
    engine.RunFixedFrames(28);
    EXPECT_EQ(calls.size(), 1u);
    engine.RunFixedFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "unscaled"}));
    engine.clock().SetTimeScale(1.0f);
    engine.RunFixedFrames(29);
    EXPECT_EQ(calls.size(), 2u);
    engine.RunFixedFrames(1);
    EXPECT_EQ(calls.back(), "scaled");
}

// Entries run on the sequence's clock: here unscaled while game time stands still.
TEST_F(TweenSchedulerTest, SequenceTimeline) {
    engine.clock().SetTimeScale(0.0f);
    int callbacks = 0, completions = 0, firstMoveDone = 0;
    auto s = tweens.Sequence();
    // Join starts together with the entry appended before it. PrependInterval moves everything
    // already placed, the inserted z move included: 1.0 + 0.25, plus the 0.25 s delay, starts it
    // at 1.5 s, which is frame 90. The delay is not part of Duration().
    s.Append(tweens.MoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++firstMoveDone; }))
        .Join(tweens.Scale(transform, 2.0f, 0.25f).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { ++callbacks; })
        .Append(tweens.MoveX(transform, 3.0f, 0.5f).SetEase(Ease::Linear))
        .Insert(1.0f, tweens.MoveZ(transform, 4.0f, 0.25f).SetEase(Ease::Linear))
        .PrependInterval(0.25f)
        .SetDelay(0.25f)
        .SetUnscaled()
        .OnComplete([&] { ++completions; });
    // Timeline from now: first move 0.5-1.0 with the scale 0.5-0.75, call at 1.25, second move
    // 1.25-1.75 (from where the first one ended), z move 1.5-1.75.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

    struct Sample {
        int frame;
        float x, z, scale;
        int callbacks, completions;
    };
    // Frame 96 is 1.6 s. The second move is then 0.35 s into 0.5 s, so x = 1 + 0.7 * 2 = 2.4, and
    // the z move is 0.1 s into 0.25 s, so z = 0.4 * 4 = 1.6.
    const Sample samples[] = {
        {30, 0.0f, 0.0f, 1.0f, 0, 0},  {45, 0.5f, 0.0f, 2.0f, 0, 0}, {60, 1.0f, 0.0f, 2.0f, 0, 0},
        {75, 1.0f, 0.0f, 2.0f, 1, 0},  {90, 2.0f, 0.0f, 2.0f, 1, 0}, {96, 2.4f, 1.6f, 2.0f, 1, 0},
        {105, 3.0f, 4.0f, 2.0f, 1, 1}, {150, 3.0f, 4.0f, 2.0f, 1, 1},
    };
    int frame = 0;
    for (const Sample& sample : samples) {
        // Samples hold absolute frame numbers, so only the difference is run; the rows must stay
        // in rising order.
        engine.RunFixedFrames(sample.frame - frame);
        frame = sample.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(transform.position().x, sample.x, 1e-4f);
        EXPECT_NEAR(transform.position().z, sample.z, 1e-4f);
        EXPECT_NEAR(transform.localScale().y, sample.scale, 1e-4f);
        EXPECT_EQ(callbacks, sample.callbacks);
        EXPECT_EQ(completions, sample.completions);
    }
    EXPECT_EQ(firstMoveDone, 1);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenSchedulerTest, KilledSequenceStopsItsEntriesAndCompletedOneFinishesThemOnce) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "kill with complete" : "kill");
        // The first pass leaves x at 0.5, and both passes must start from 0.
        transform.SetPosition({0.0f, 0.0f, 0.0f});
        int entryDone = 0, callbacks = 0, done = 0;
        auto s = tweens.Sequence();
        s.Append(tweens.MoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++entryDone; }))
            .AppendCallback([&] { ++callbacks; })
            .Append(tweens.MoveY(transform, 1.0f, 0.5f).OnComplete([&] { ++entryDone; }))
            .OnComplete([&] { ++done; });
        engine.RunFixedFrames(15);
        // At frame 15 the first move is halfway, and neither the callback nor the second move has
        // been reached. Completing must therefore finish both moves, run the callback and report
        // the sequence done, each once.
        s.Kill(complete);
        // These frames run past the sequence's 1 s, so an entry that outlived the kill would show
        // up in the counts.
        engine.RunFixedFrames(90);
        EXPECT_EQ(tweens.activeCount(), 0);
        EXPECT_EQ(entryDone, complete ? 2 : 0);
        EXPECT_EQ(callbacks, complete ? 1 : 0);
        EXPECT_EQ(done, complete ? 1 : 0);
        EXPECT_NEAR(x(), complete ? 1.0f : 0.5f, 1e-4f);
        EXPECT_EQ(transform.position().y, complete ? 1.0f : 0.0f);
    }
}

TEST_F(TweenSchedulerTest, DestroyedTargetEndsTweensSilentlyInDelayAndWhileRunning) {
    // The delay lasts 30 frames: 10 destroys the target while the move is still waiting, 40 when
    // it is ten frames under way.
    for (int destroyAtFrame : {10, 40}) {
        SCOPED_TRACE("destroyed after frame " + std::to_string(destroyAtFrame));
        platform::GameObject& doomed = engine.scene().CreateGameObject("doomed");
        int starts = 0, updates = 0, completions = 0, calls = 0;
        tweens.Move(doomed.transform(), {1.0f, 2.0f, 3.0f}, 0.5f)
            .SetDelay(0.5f)
            .OnStart([&] { ++starts; })
            .OnUpdate([&] { ++updates; })
            .OnComplete([&] { ++completions; });
        // A delayed call has no transform to watch, so SetTarget ties it to the object. It is due
        // at frame 60, after the destruction in both passes.
        tweens.DelayedCall(1.0f, [&] { ++calls; }).SetTarget(doomed);
        tweens.Sequence().Append(tweens.Scale(doomed.transform(), 3.0f, 1.0f)).OnComplete([&] { ++completions; });
        engine.RunFixedFrames(destroyAtFrame);
        const int updatesBefore = updates;
        engine.scene().Destroy(doomed);
        engine.RunFixedFrames(1);  // destruction happens at the end of this frame
        engine.RunFixedFrames(120);
        // The object still exists while tweens update in the frame that destroys it, so a running
        // move gets one more update. One still in its delay gets none.
        EXPECT_EQ(updates, destroyAtFrame < 30 ? 0 : updatesBefore + 1);
        EXPECT_EQ(starts, destroyAtFrame < 30 ? 0 : 1);
        EXPECT_EQ(completions, 0);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(tweens.activeCount(), 0);
    }
}

TEST_F(TweenSchedulerTest, KillTweensOfTarget) {
    platform::GameObject& other = engine.scene().CreateGameObject("other");
    int completions = 0;
    tweens.MoveX(transform, 1.0f, 0.5f).OnComplete([&] { ++completions; });
    tweens.Scale(transform, 2.0f, 0.5f).OnComplete([&] { ++completions; });
    TweenHandle otherMove = tweens.MoveX(other.transform(), 5.0f, 0.5f);
    engine.RunFixedFrames(5);
    EXPECT_EQ(tweens.KillTweensOf(transform), 2);
    // The first call already removed both tweens, so a second finds nothing to count.
    EXPECT_EQ(tweens.KillTweensOf(transform), 0);
    EXPECT_TRUE(otherMove.IsActive());
    // Completing a kill puts the object at its end value at once, with no frame run in between.
    EXPECT_EQ(tweens.KillTweensOf(other.transform(), true), 1);
    EXPECT_EQ(other.transform().position().x, 5.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenSchedulerTest, KillingFromInsideCallbacksIsSafe) {
    int selfUpdates = 0, selfDone = 0;
    TweenHandle self;
    // The lambda captures the handle by reference, and the assignment is done before a frame can
    // run the callback, so it sees the valid handle.
    self = tweens.MoveX(transform, 1.0f, 0.5f).OnUpdate([&] {
        if (++selfUpdates == 5) self.Kill();
    });
    self.OnComplete([&] { ++selfDone; });

    // A kills B from its update; C, finishing, kills every tween of its target, itself included.
    platform::GameObject& other = engine.scene().CreateGameObject("other");
    int bDone = 0, cDone = 0, dDone = 0;
    TweenHandle b = tweens.MoveY(other.transform(), 1.0f, 1.0f).OnComplete([&] { ++bDone; });
    tweens.DelayedCall(0.1f, [] {}).OnUpdate([&] { b.Kill(); });
    // C ends after 12 frames, while the move that counts dDone still has most of its second to go.
    // The first kill removes that move without completing it, so the second, completing kill must
    // find nothing: dDone stays 0, and cDone stays 1 because C must not complete again.
    tweens.Scale(other.transform(), 2.0f, 0.2f).OnComplete([&] {
        ++cDone;
        tweens.KillTweensOf(other.transform());
        tweens.KillTweensOf(other.transform(), true);
    });
    tweens.LocalMove(other.transform(), {0.0f, 0.0f, 9.0f}, 1.0f).OnComplete([&] { ++dDone; });

    // E completes itself from its own update, then again from its completion.
    int eDone = 0;
    TweenHandle e;
    // The kill in the update runs the completion, and the kill in there must do nothing. Otherwise
    // the completion would call itself again and eDone would pass 1.
    e = tweens.Float(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] { e.Kill(true); }).OnComplete([&] {
        ++eDone;
        e.Kill(true);
    });

    // A sequence whose callback kills the sequence: the rest never runs.
    int afterCallback = 0, seqDone = 0;
    platform::SequenceHandle seq = tweens.Sequence();
    // Both callbacks sit at the same point, 0.1 s, so the kill made by the first must stop the
    // second within the same frame.
    seq.AppendInterval(0.1f)
        .AppendCallback([&] { seq.Kill(); })
        .AppendCallback([&] { ++afterCallback; })
        .OnComplete([&] { ++seqDone; });

    engine.RunFixedFrames(120);
    EXPECT_EQ(selfUpdates, 5);
    EXPECT_EQ(selfDone, 0);
    EXPECT_EQ(bDone, 0);
    EXPECT_EQ(cDone, 1);
    EXPECT_EQ(dDone, 0);
    EXPECT_EQ(eDone, 1);
    EXPECT_EQ(afterCallback, 0);
    EXPECT_EQ(seqDone, 0);
    EXPECT_EQ(tweens.activeCount(), 0);

    // KillAll from inside a callback, with complete: every other tween finishes once.
    int finished = 0;
    // The caller counts itself and then finishes the other three, which gives 4. A fifth count
    // would mean that KillAll had completed the running call again. The others are due only after
    // 5 s, so nothing else can finish them in 10 frames.
    tweens.DelayedCall(0.1f, [&] {
        ++finished;
        tweens.KillAll(true);
    });
    for (int i = 0; i < 3; ++i) tweens.DelayedCall(5.0f, [&] { ++finished; });
    engine.RunFixedFrames(10);
    EXPECT_EQ(finished, 4);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenSchedulerTest, CallbackMayReplaceOrClearItself) {
    int first = 0, second = 0, cleared = 0;
    TweenHandle replaced, stopped;
    // The callback replaces itself while it is still running, so the scheduler has to keep the old
    // one valid until it returns. The new one takes over on the next frame: 1 + 29 = 30 updates.
    replaced = tweens.MoveX(transform, 1.0f, 0.5f).OnUpdate([&] {
        ++first;
        replaced.OnUpdate([&] { ++second; });
    });
    stopped = tweens.Float(0.0f, 1.0f, 0.5f, [](float) {}).OnUpdate([&] {
        if (++cleared == 3) stopped.OnUpdate(nullptr);
    });
    engine.RunFixedFrames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 29);
    EXPECT_EQ(cleared, 3);
}

TEST_F(TweenSchedulerTest, TweenStartedInsideCallbackBeginsOnTheNextUpdate) {
    TweenHandle follow;
    int calls = 0;
    // The completion runs in frame 30. Both tweens made there must wait for the next update, even
    // the call with zero delay.
    tweens.MoveX(transform, 1.0f, 0.5f).OnComplete([&] {
        follow = tweens.MoveY(transform, 1.0f, 0.5f).SetEase(Ease::Linear);
        tweens.DelayedCall(0.0f, [&] { ++calls; });
    });
    engine.RunFixedFrames(30);
    EXPECT_TRUE(follow.IsActive());
    EXPECT_FALSE(follow.IsPlaying());
    EXPECT_EQ(transform.position().y, 0.0f);
    EXPECT_EQ(calls, 0);

    engine.RunFixedFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(follow.Elapsed(), kFrame, 1e-7f);
    // One frame of a 0.5 s move covers (1/60) / 0.5 = 1/30 of the way.
    EXPECT_NEAR(transform.position().y, kFrame / 0.5f, 1e-6f);
    engine.RunFixedFrames(29);
    EXPECT_FALSE(follow.IsActive());
    EXPECT_EQ(transform.position().y, 1.0f);
}

TEST_F(TweenSchedulerTest, StartValueIsReadWhenTheDelayEnds) {
    tweens.MoveX(transform, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    engine.RunFixedFrames(10);
    // Moved at frame 10, inside the 30-frame delay. The 35 frames below end 15 frames into the
    // move, halfway from -1 to 1, so x is 0. A start value read at creation would give 0.5.
    transform.SetPosition({-1.0f, 0.0f, 0.0f});
    engine.RunFixedFrames(20 + 15);
    EXPECT_NEAR(x(), 0.0f, 1e-4f);
}

TEST_F(TweenSchedulerTest, ColourFadeAndFloatTweens) {
    glm::vec4 colour{1.0f, 0.0f, 0.0f, 1.0f};
    auto get = [&] { return colour; };
    auto set = [&](const glm::vec4& c) { colour = c; };
    // An empty handle names no target object, and the tween still runs. The fade must read the
    // current colour through get and change only alpha, or it would undo the red and green written
    // by the other tween.
    tweens.Fade(platform::Handle{}, get, set, 0.0f, 0.5f).SetEase(Ease::Linear);
    // A colour tween on the same value in parallel: the fade leaves its channels alone.
    tweens.Color(platform::Handle{}, get, [&](const glm::vec4& c) { colour = glm::vec4(glm::vec3(c), colour.a); },
                 glm::vec4(0.0f, 1.0f, 0.0f, 1.0f), 0.5f)
        .SetEase(Ease::Linear);
    std::vector<float> values;
    tweens.Float(10.0f, 20.0f, 0.1f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    engine.RunFixedFrames(15);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-4f);
    engine.RunFixedFrames(15);
    EXPECT_EQ(colour, glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));
    // 0.1 s is 6 frames with one value each. The start value is not reported: the first value is
    // already a sixth of the way, about 11.67.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_NEAR(values.front(), 10.0f + 10.0f / 6.0f, 1e-4f);
    EXPECT_EQ(values.back(), 20.0f);
}

// A dial that swings back and forth starts a float tween every cycle; once the pool has grown, a
// float tween whose callback holds a pointer or two is made and run without a heap allocation.
TEST_F(TweenSchedulerTest, FloatTweensWithSmallCallbacksAllocateNothingOnceThePoolHasGrown) {
    float value = 0.0f;
    float* target = &value;
    auto start = [&] { tweens.Float(0.0f, 1.0f, 0.1f, [target](float v) { *target = v; }).SetEase(Ease::Linear); };
    // The first run lets the pool grow. Its 6 frames are over before the count is taken, so the
    // second run can reuse the freed slot.
    start();
    engine.RunFixedFrames(10);
    const std::size_t before = AllocationCount();
    start();
    engine.RunFixedFrames(10);
    const std::size_t during = AllocationCount() - before;
    EXPECT_EQ(value, 1.0f);
    // The value is checked in every build, the count only where allocations are counted.
    if (kCountsAllocations) {
        EXPECT_EQ(during, 0u);
    }
}

}  // namespace
