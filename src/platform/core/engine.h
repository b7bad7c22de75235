// One running game: clocks, the random source, the table of object handles, the scene, and the
// systems (tweens, physics, input, rendering...) that hook into the frame. The frame order is fixed:
// input; fixed steps (FixedUpdate, then each system's fixed step: physics and its callbacks);
// Update; systems after update (tweens and delayed calls); LateUpdate; render; deferred destroys.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace platform {

class Engine;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame(Engine&) {}
    virtual void FixedStep(Engine&, float /*step*/) {}
    virtual void AfterUpdate(Engine&) {}
    virtual void Render(Engine&) {}
};

// Where the frames' time goes, for benchmarks: while one is attached, the engine adds each
// frame's time to it (two clock reads per part; nothing is allocated once the systems are in).
struct FrameProfile {
    double sceneSeconds = 0.0;  // the components: starts, fixed updates, updates, late updates, destroys
    std::vector<double> systemSeconds;  // each system's hooks, in the order the systems were added
    int frames = 0;
};

class Engine {
public:
    explicit Engine(std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    HandleTable& handles() { return handles_; }
    Scene& scene() { return *scene_; }

    // Systems run in the order they were added.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        found_.clear();  // a type that was missing may be here now
        return ref;
    }
    // The first system installed that is a T (a concrete type or an interface), or null. The
    // search runs once per type; later calls read the answer it left.
    template <class T>
    T* FindSystem() const {
        const void* key = &kSystemKey<T>;
        for (const Found& f : found_)
            if (f.key == key) return static_cast<T*>(f.system);
        T* typed = nullptr;
        for (const auto& s : systems_)
            if ((typed = dynamic_cast<T*>(s.get()))) break;
        found_.push_back({key, typed});
        return typed;
    }
    template <class T>
    T& system() const {
        if (T* found = FindSystem<T>()) return *found;
        throw std::logic_error(std::string("engine system not installed: ") + typeid(T).name());
    }

    // Runs one frame that lasted realDelta seconds of real time.
    void RunFrame(double realDelta);
    // The fixed clock of tests, the driver and benchmarks: every frame exactly one step long.
    void RunFixedFrames(int frames);

    // Null detaches it. The profile outlives its attachment.
    void SetProfile(FrameProfile* profile) { profile_ = profile; }
    // The systems in the order they run, for naming a profile's entries.
    const EngineSystem& systemAt(std::size_t index) const { return *systems_.at(index); }
    std::size_t systemCount() const { return systems_.size(); }

private:
    // One address per type, the key of the look-ups: nothing here is ever written.
    template <class T>
    static constexpr char kSystemKey = 0;
    struct Found {
        const void* key;
        void* system;  // already a T*, or null
    };
    // Runs part, adding its time to *into when there is a profile.
    template <class F>
    void Timed(double* into, F&& part);
    double* SceneTime() { return profile_ ? &profile_->sceneSeconds : nullptr; }
    double* SystemTime(std::size_t index) {
        return profile_ && index < profile_->systemSeconds.size() ? &profile_->systemSeconds[index] : nullptr;
    }

    // First, so that it outlives everything that holds a slot in it.
    HandleTable handles_;
    Clock clock_;
    Random random_;
    mutable std::vector<Found> found_;  // before the systems: they may look each other up as they go
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> scene_;
    FrameProfile* profile_ = nullptr;
};

}  // namespace platform
