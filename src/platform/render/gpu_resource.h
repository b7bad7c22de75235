// The GPU copy of a CPU asset (mesh, texture), parked on the asset by the renderer. Headless,
// nothing is ever parked and assets are plain data.
#pragma once

#include <memory>

namespace platform {

class GpuResource {
public:
    virtual ~GpuResource() = default;
};

// What an asset carries: the resource and the asset version it was made from, so that the
// renderer re-uploads after an edit.
struct GpuSlot {
    std::unique_ptr<GpuResource> resource;
    unsigned version = 0;
};

}  // namespace platform
