#include "platform/core/engine.h"

#include <chrono>
#include <cstddef>

namespace platform {

namespace {
// More kinds than the game installs, so that the first frames do not grow the look-up list.
constexpr std::size_t kSystemKinds = 32;
}  // namespace

Engine::Engine(std::uint64_t seed) : random_(seed), scene_(std::make_unique<Scene>(*this)) {
    found_.reserve(kSystemKinds);
}

// The scene goes first: components may still talk to systems while they are destroyed.
Engine::~Engine() { scene_.reset(); }

template <class F>
void Engine::Timed(double* into, F&& part) {
    if (!into) {
        part();
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    part();
    *into += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Engine::RunFrame(double realDelta) {
    if (profile_) {
        profile_->systemSeconds.resize(systems_.size());
        ++profile_->frames;
    }
    // Index loops: a hook may add a system.
    auto eachSystem = [this](auto&& hook) {
        for (std::size_t i = 0; i < systems_.size(); ++i) Timed(SystemTime(i), [&] { hook(*systems_[i]); });
    };
    const int steps = clock_.BeginFrame(realDelta);
    eachSystem([this](EngineSystem& s) { s.BeginFrame(*this); });
    Timed(SceneTime(), [this] { scene_->RunPendingStarts(); });
    for (int i = 0; i < steps; ++i) {
        Timed(SceneTime(), [this] { scene_->FixedUpdate(); });
        eachSystem([this](EngineSystem& s) { s.FixedStep(*this, clock_.fixedDeltaTime()); });
    }
    Timed(SceneTime(), [this] {
        scene_->RunPendingStarts();
        scene_->Update();
    });
    eachSystem([this](EngineSystem& s) { s.AfterUpdate(*this); });
    Timed(SceneTime(), [this] { scene_->LateUpdate(); });
    eachSystem([this](EngineSystem& s) { s.Render(*this); });
    Timed(SceneTime(), [this] { scene_->FlushDestroys(); });
}

void Engine::RunFixedFrames(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame(Clock::kDefaultFixedStep);
}

}  // namespace platform
