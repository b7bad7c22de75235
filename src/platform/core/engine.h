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

private:
    // One address per type, the key of the look-ups: nothing here is ever written.
    template <class T>
    static constexpr char kSystemKey = 0;
    struct Found {
        const void* key;
        void* system;  // already a T*, or null
    };

    // First, so that it outlives everything that holds a slot in it.
    HandleTable handles_;
    Clock clock_;
    Random random_;
    mutable std::vector<Found> found_;  // before the systems: they may look each other up as they go
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> scene_;
};

}  // namespace platform
