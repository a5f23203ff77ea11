// Finds the point of a path nearest to a position. Holds no path until given one; the path must
// outlive the projector's use of it.
#pragma once

#include <optional>

#include "engine/spline/spline_path.h"

namespace engine {

class SplineProjector {
 public:
  void SetPath(const SplinePath* path) { path_ = path; }
  const SplinePath* Path() const { return path_; }
  bool HasPath() const { return path_ != nullptr; }

  // Nothing without a path.
  std::optional<SplineProjection> Project(Vec3 position) const {
    if (!path_) return std::nullopt;
    return path_->Project(position);
  }

 private:
  const SplinePath* path_ = nullptr;
};

}  // namespace engine
