// Broad phase for colliders that do not move: a uniform grid of cells, each listing the items
// whose bounds touch it. The cell size follows the median item size; items much larger than a
// cell (a ground box) go to a short list that every query visits. Queries visit each item at
// most once. Rebuilt as a whole whenever a static collider changes, which is rare.
// Not thread-safe: queries stamp items to skip repeats.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/shapes.h"

namespace engine {

class StaticGrid {
 public:
  struct Item {
    uint32_t id;  // caller's id, below 2^31
    Aabb bounds;
  };

  void Build(const std::vector<Item>& items);
  size_t CellCount() const { return cellStart_.empty() ? 0 : cellStart_.size() - 1; }

  // Calls visit(id) for every item whose bounds overlap box.
  template <class F>
  void ForEachOverlapping(const Aabb& box, F&& visit) const {
    uint32_t stamp = NextStamp();
    for (uint32_t id : large_)
      if (bounds_[id].Overlaps(box)) visit(id);
    int lo[3], hi[3];
    if (!CellRange(box, lo, hi)) return;
    for (int z = lo[2]; z <= hi[2]; ++z)
      for (int y = lo[1]; y <= hi[1]; ++y)
        for (int x = lo[0]; x <= hi[0]; ++x) VisitCell(CellIndex(x, y, z), stamp, box, visit);
  }

  // Calls visit(id) for items along the ray origin + dir * t, t in [0, maxT], cell by cell from
  // the origin. visit returns the nearest hit distance found so far, which ends the walk early.
  template <class F>
  void ForEachAlongRay(Vec3 origin, Vec3 dir, float maxT, F&& visit) const {
    float best = maxT;
    for (uint32_t id : large_) best = std::min(best, visit(id));
    if (CellCount() == 0) return;
    RayWalk walk;
    if (!StartWalk(origin, dir, best, walk)) return;
    uint32_t stamp = NextStamp();
    while (true) {
      for (uint32_t k = cellStart_[walk.cellIndex]; k < cellStart_[walk.cellIndex + 1]; ++k) {
        uint32_t id = cellItems_[k];
        if (stamp_[id] == stamp) continue;
        stamp_[id] = stamp;
        best = std::min(best, visit(id));
      }
      if (!StepWalk(walk, best)) return;
    }
  }

 private:
  struct RayWalk {
    int cell[3];
    int step[3];
    float tNext[3], tDelta[3];
    float tEnd;
    uint32_t cellIndex;
  };

  uint32_t CellIndex(int x, int y, int z) const {
    return static_cast<uint32_t>((z * dims_[1] + y) * dims_[0] + x);
  }
  void ChooseCells(float cell);
  void Fill(const std::vector<const Item*>& gridded);
  bool CellRange(const Aabb& box, int lo[3], int hi[3]) const;
  bool StartWalk(Vec3 origin, Vec3 dir, float maxT, RayWalk& walk) const;
  bool StepWalk(RayWalk& walk, float best) const;
  uint32_t NextStamp() const;

  template <class F>
  void VisitCell(uint32_t cell, uint32_t stamp, const Aabb& box, F& visit) const {
    for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
      uint32_t id = cellItems_[k];
      if (stamp_[id] == stamp) continue;
      stamp_[id] = stamp;
      if (bounds_[id].Overlaps(box)) visit(id);
    }
  }

  Aabb gridBounds_;
  float cellSize_ = 1, invCell_ = 1;
  int dims_[3] = {0, 0, 0};
  std::vector<uint32_t> cellStart_;  // per cell, offsets into cellItems_ (one extra at the end)
  std::vector<uint32_t> cellItems_;
  std::vector<uint32_t> large_;
  std::vector<Aabb> bounds_;  // by id
  mutable std::vector<uint32_t> stamp_;
  mutable uint32_t lastStamp_ = 0;
};

}  // namespace engine
