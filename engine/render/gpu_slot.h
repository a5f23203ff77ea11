// A CPU-side object's slot for the GPU copy a renderer makes of it (buffers, texture names).
// The renderer fills it lazily; copying the owner copies the data but never the GPU copy, so
// each copy uploads its own.
#pragma once

#include <memory>

namespace engine {

class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

class GpuSlot {
 public:
  GpuSlot() = default;
  GpuSlot(const GpuSlot&) {}
  GpuSlot& operator=(const GpuSlot&) {
    resource.reset();
    return *this;
  }
  GpuSlot(GpuSlot&&) noexcept = default;
  GpuSlot& operator=(GpuSlot&&) noexcept = default;

  std::unique_ptr<GpuResource> resource;
};

}  // namespace engine
