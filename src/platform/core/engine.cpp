#include "platform/core/engine.h"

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

void Engine::RunFrame(double realDelta) {
    const int steps = clock_.BeginFrame(realDelta);
    for (auto& s : systems_) s->BeginFrame(*this);
    scene_->RunPendingStarts();
    for (int i = 0; i < steps; ++i) {
        scene_->FixedUpdate();
        for (auto& s : systems_) s->FixedStep(*this, clock_.fixedDeltaTime());
    }
    scene_->RunPendingStarts();
    scene_->Update();
    for (auto& s : systems_) s->AfterUpdate(*this);
    scene_->LateUpdate();
    for (auto& s : systems_) s->Render(*this);
    scene_->FlushDestroys();
}

void Engine::RunFixedFrames(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame(Clock::kDefaultFixedStep);
}

}  // namespace platform
