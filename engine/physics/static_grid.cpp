/*
 * Sorts boxes into a uniform grid and walks rays through its cells in order of distance. Build
 * picks a cell size from the items, sets oversized ones aside in a separate list and stores the
 * rest as one flat array with a start offset per cell. StartWalk clips a ray to the grid and finds
 * its first cell, then StepWalk moves on one cell at a time. Build replaces all earlier contents,
 * and its arrays are indexed by item id, so ids should stay small and dense.
 */
#include "engine/physics/static_grid.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr int kMaxCellsPerAxis = 64;
constexpr int kMaxCells = 32768;
constexpr float kLargeFactor = 8.0f;  // items wider than this many cells are kept aside

float MaxExtent(const Aabb& b) {
  Vec3 e = b.Extent();
  return std::max({e.x, e.y, e.z});
}

}  // namespace

void StaticGrid::Build(const std::vector<Item>& items) {
  uint32_t maxId = 0;
  for (const Item& it : items) maxId = std::max(maxId, it.id);
  bounds_.assign(items.empty() ? 0 : maxId + 1, Aabb{});
  stamp_.assign(bounds_.size(), 0);
  lastStamp_ = 0;
  large_.clear();
  cellStart_.clear();
  cellItems_.clear();
  dims_[0] = dims_[1] = dims_[2] = 0;
  if (items.empty()) return;

  std::vector<float> sizes;
  sizes.reserve(items.size());
  for (const Item& it : items) {
    bounds_[it.id] = it.bounds;
    sizes.push_back(MaxExtent(it.bounds));
  }
  // The median extent sets the cell size, so a few huge items do not make the cells coarse. Only
  // the middle element is needed, hence no full sort.
  std::nth_element(sizes.begin(), sizes.begin() + sizes.size() / 2, sizes.end());
  float cell = std::max(sizes[sizes.size() / 2], 1e-3f);

  std::vector<const Item*> gridded;
  for (const Item& it : items) {
    // A very wide item would be listed in a great many cells. With a median of 2, anything over 16
    // goes to the large list and does not stretch the grid bounds either.
    if (MaxExtent(it.bounds) > cell * kLargeFactor) {
      large_.push_back(it.id);
      continue;
    }
    gridBounds_ = gridded.empty() ? it.bounds : gridBounds_.Merged(it.bounds);
    gridded.push_back(&it);
  }
  if (gridded.empty()) return;

  ChooseCells(cell);
  Fill(gridded);
}

// Cells at least `cell` wide, with no more than kMaxCells of them.
void StaticGrid::ChooseCells(float cell) {
  Vec3 ext = gridBounds_.Extent();
  // Caps the longest axis at about 64 cells: an extent of 640 with a cell of 2 raises the cell to
  // 10.
  cell = std::max(cell, std::max({ext.x, ext.y, ext.z}) / kMaxCellsPerAxis);
  while (true) {
    for (int i = 0; i < 3; ++i) dims_[i] = std::max(1, static_cast<int>(std::ceil(ext[i] / cell)));
    if (dims_[0] * dims_[1] * dims_[2] <= kMaxCells) break;
    // The total can still be too high. A 640 cube at cell 10 needs 64 * 64 * 64 = 262144 cells,
    // and four enlargements bring it to 27 per axis, or 19683.
    cell *= 1.25f;
  }
  cellSize_ = cell;
  invCell_ = 1.0f / cell;
}

// Two passes: count per cell, then fill.
void StaticGrid::Fill(const std::vector<const Item*>& gridded) {
  size_t cells = static_cast<size_t>(dims_[0]) * dims_[1] * dims_[2];
  cellStart_.assign(cells + 1, 0);
  auto forEachCell = [&](const Item* it, auto&& f) {
    int lo[3], hi[3];
    // The result can be ignored because gridBounds_ encloses every gridded item, so lo and hi are
    // filled in.
    CellRange(it->bounds, lo, hi);
    for (int z = lo[2]; z <= hi[2]; ++z)
      for (int y = lo[1]; y <= hi[1]; ++y)
        for (int x = lo[0]; x <= hi[0]; ++x) f(CellIndex(x, y, z));
  };
  for (const Item* it : gridded) forEachCell(it, [&](uint32_t c) { ++cellStart_[c + 1]; });
  // Counts were stored one place up, so the running sum turns them into start offsets: counts 2,
  // 0, 1 become 0, 2, 2, 3. Cell c then owns the items from cellStart_[c] up to cellStart_[c + 1].
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellItems_.resize(cellStart_[cells]);
  // A copy of the offsets serves as write positions, leaving cellStart_ intact.
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (const Item* it : gridded) forEachCell(it, [&](uint32_t c) { cellItems_[fill[c]++] = it->id; });
}

// On false, lo and hi are not written. Clamping keeps boxes that stick out in range and puts a box
// on the grid's upper face into the last cell.
bool StaticGrid::CellRange(const Aabb& box, int lo[3], int hi[3]) const {
  if (CellCount() == 0 || !box.Overlaps(gridBounds_)) return false;
  for (int i = 0; i < 3; ++i) {
    lo[i] = std::clamp(static_cast<int>(std::floor((box.min[i] - gridBounds_.min[i]) * invCell_)), 0,
                       dims_[i] - 1);
    hi[i] = std::clamp(static_cast<int>(std::floor((box.max[i] - gridBounds_.min[i]) * invCell_)), 0,
                       dims_[i] - 1);
  }
  return true;
}

bool StaticGrid::StartWalk(Vec3 o, Vec3 d, float maxT, RayWalk& w) const {
  float t0 = 0, t1 = maxT;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this axis never crosses its faces, so it must already lie between them.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < gridBounds_.min[i] || o[i] > gridBounds_.max[i]) return false;
      continue;
    }
    float a = (gridBounds_.min[i] - o[i]) / d[i], b = (gridBounds_.max[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    float p = o[i] + d[i] * t0;
    w.cell[i] = std::clamp(static_cast<int>(std::floor((p - gridBounds_.min[i]) * invCell_)), 0, dims_[i] - 1);
    w.step[i] = d[i] > 1e-12f ? 1 : (d[i] < -1e-12f ? -1 : 0);
    if (w.step[i] == 0) {
      w.tNext[i] = w.tDelta[i] = kInf;
      continue;
    }
    // The next face is the upper one when moving up the axis, the lower one otherwise. tNext is
    // measured from the ray's origin, not from the entry point: with cells 2 wide from 0, a ray
    // from -1 along +x enters at 1, and gets tNext 3 and tDelta 2.
    float boundary = gridBounds_.min[i] + (w.cell[i] + (w.step[i] > 0 ? 1 : 0)) * cellSize_;
    w.tNext[i] = (boundary - o[i]) / d[i];
    w.tDelta[i] = cellSize_ / std::fabs(d[i]);
  }
  w.tEnd = t1;
  w.cellIndex = CellIndex(w.cell[0], w.cell[1], w.cell[2]);
  return true;
}

// Crosses whichever cell face comes first along the ray. The current cell's items must be tested
// before this call, since best decides whether to go on.
bool StaticGrid::StepWalk(RayWalk& w, float best) const {
  int axis = w.tNext[0] < w.tNext[1] ? (w.tNext[0] < w.tNext[2] ? 0 : 2) : (w.tNext[1] < w.tNext[2] ? 1 : 2);
  float exitT = w.tNext[axis];
  // A hit inside this cell cannot be beaten by anything further on.
  if (best <= exitT || exitT > w.tEnd) return false;
  w.cell[axis] += w.step[axis];
  if (w.cell[axis] < 0 || w.cell[axis] >= dims_[axis]) return false;
  w.tNext[axis] += w.tDelta[axis];
  w.cellIndex = CellIndex(w.cell[0], w.cell[1], w.cell[2]);
  return true;
}

uint32_t StaticGrid::NextStamp() const {
  // Gives a number that no entry of stamp_ holds yet, so marks from earlier queries need no
  // clearing. When the counter wraps to 0, old marks could match again, so they are wiped and
  // counting restarts at 1.
  if (++lastStamp_ == 0) {
    std::fill(stamp_.begin(), stamp_.end(), 0);
    lastStamp_ = 1;
  }
  return lastStamp_;
}

}  // namespace engine
