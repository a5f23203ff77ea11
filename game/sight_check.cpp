/*
 * Tests whether a level's surface to paint can be seen from its cameras, by casting segments from
 * the eye to sampled points. CheckLevelSight gets the views and hands each to Judge, which gathers
 * the blocking meshes, asks every stand for its lines and counts the nearest blocker of each line.
 * Only the object that hides the most points of a view is weighed against the allowed share.
 * Blockers hold transforms copied when they were gathered, so they go stale once meshes move.
 */
#include "game/sight_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/render/scene_render.h"
#include "game/core/sight_views.h"

namespace game {

using namespace engine;

namespace {

constexpr float kLift = 0.03f;  // a point is seen when nothing lies between the camera and just above it

// The root counts as under itself, so listing an object as the view's own leaves out its mesh and
// those of its descendants.
bool IsUnder(const Object* o, const Object* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

std::string PathOf(const Object* o) {
  std::string path = o->name;
  for (const Object* p = o->Parent(); p; p = p->Parent()) path = p->name + "/" + path;
  return path;
}

// What can be in the way: every drawn, opaque mesh but the view's own.
struct Blocker {
  const Object* obj;
  const Mesh* mesh;
  Mat4 toLocal;
  MeshBounds bounds;  // world
};

std::vector<Blocker> Blockers(const SightView& view) {
  std::vector<Blocker> out;
  for (MeshRenderer* r : MeshRenderer::Live()) {
    if (!r->IsActiveAndEnabled() || !r->mesh || r->mesh->TriangleCount() == 0) continue;
    // A renderer without a material still counts as opaque.
    if (r->material && r->material->transparent) continue;
    const Object* o = r->object();
    if (std::any_of(view.own.begin(), view.own.end(), [o](const Object* own) { return own && IsUnder(o, own); }))
      continue;
    out.push_back({o, r->mesh.get(), r->transform().WorldToLocal(), r->mesh->Bounds().Transformed(r->transform().LocalToWorld())});
  }
  return out;
}

// Clips the segment's 0..1 range against the box one axis at a time; an empty range means a miss.
// This cheap test spares most meshes the triangle loop.
bool SegmentMeetsBox(Vec3 a, Vec3 b, const MeshBounds& box) {
  float lo = 0, hi = 1;
  for (int k = 0; k < 3; ++k) {
    float d = b[k] - a[k];
    // Parallel to this pair of faces: dividing by d would be meaningless, so the start alone
    // decides.
    if (std::fabs(d) < 1e-9f) {
      if (a[k] < box.min[k] || a[k] > box.max[k]) return false;
      continue;
    }
    float t0 = (box.min[k] - a[k]) / d, t1 = (box.max[k] - a[k]) / d;
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  return true;
}

// Where along a-b (0..1) the segment first crosses a triangle of the mesh, either side; 2 if not.
float SegmentMeetsMesh(Vec3 a, Vec3 b, const Mesh& mesh) {
  // The Möller–Trumbore test. d keeps its full length, so the result is a fraction of a-b and not
  // a distance.
  Vec3 d = b - a;
  float best = 2;
  for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
    Vec3 p0 = mesh.positions[mesh.indices[t * 3]];
    Vec3 e1 = mesh.positions[mesh.indices[t * 3 + 1]] - p0, e2 = mesh.positions[mesh.indices[t * 3 + 2]] - p0;
    Vec3 h = Cross(d, e2);
    float det = Dot(e1, h);
    // The segment is parallel to the triangle, or the triangle has no area. Taking fabs lets hits
    // from behind count as well.
    if (std::fabs(det) < 1e-12f) continue;
    Vec3 s = a - p0;
    float u = Dot(s, h) / det;
    if (u < 0 || u > 1) continue;
    Vec3 q = Cross(s, e1);
    float v = Dot(d, q) / det;
    if (v < 0 || u + v > 1) continue;
    float at = Dot(e2, q) / det;
    if (at > 0 && at < best) best = at;
  }
  return best;
}

// The nearest blocker between the eye and the point, or null.
const Object* FirstInTheWay(const SightLine& line, const std::vector<Blocker>& blockers) {
  Vec3 toEye = line.eye - line.point;
  float length = toEye.Length();
  if (length <= kLift) return nullptr;
  // Stopping short of the point keeps the painted surface from blocking itself. With a length of
  // 3, the end moves 1% of the way to the eye.
  Vec3 end = line.point + toEye * (kLift / length);
  const Object* nearest = nullptr;
  // Starting at 1 drops crossings beyond the end of the segment as well as the 2 that means no
  // hit.
  float nearestAt = 1;
  for (const Blocker& b : blockers) {
    if (!SegmentMeetsBox(line.eye, end, b.bounds)) continue;
    // The ends go into the mesh's own space, which saves transforming its vertices. An affine
    // transform keeps fractions along a segment, so results from differently scaled objects
    // compare directly.
    float at = SegmentMeetsMesh(b.toLocal.MultiplyPoint(line.eye), b.toLocal.MultiplyPoint(end), *b.mesh);
    if (at < nearestAt) {
      nearestAt = at;
      nearest = b.obj;
    }
  }
  return nearest;
}

std::string Percent(float share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f %%", share * 100);
  return text;
}

// The worst blocker of a view, as a line, when it hides more than the allowed share.
void Judge(const SightView& view, const std::string& level, std::vector<std::string>& problems) {
  std::map<std::string, int> hidden;  // by the path of the nearest object in the way
  int looked = 0;
  std::vector<Blocker> blockers = Blockers(view);
  for (const auto& stand : view.stands) {
    std::vector<SightLine> lines = stand();
    // Gathered after stand() has run, since that call may have moved the meshes and the copied
    // matrices must match the new pose.
    if (view.movesMeshes && !lines.empty()) blockers = Blockers(view);
    for (const SightLine& line : lines) {
      ++looked;
      if (const Object* o = FirstInTheWay(line, blockers)) ++hidden[PathOf(o)];
    }
  }
  if (looked == 0) {
    problems.push_back(level + ", camera " + view.camera + ": no point of the surface to paint faces the camera");
    return;
  }
  // On a tie the path that sorts first wins, as the map is ordered and max_element keeps the first
  // maximum.
  auto worst = std::max_element(hidden.begin(), hidden.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  if (worst == hidden.end()) return;
  float share = static_cast<float>(worst->second) / static_cast<float>(looked);
  // Shares are not added up: two objects hiding 2% each pass, while one hiding 4 of 100 points is
  // reported.
  if (share > kMaxHiddenShare)
    problems.push_back(level + ", camera " + view.camera + ": '" + worst->first + "' hides " + Percent(share) +
                       " of what is painted");
}

}  // namespace

std::vector<std::string> CheckLevelSight(const SceneManager& scenes, const std::string& level) {
  PlayedViews played = PlayedLevelViews(scenes);
  if (played.level.empty()) return {level + ": no level of a known kind is being played"};
  std::vector<std::string> problems;
  if (played.views.empty()) problems.push_back(level + " (" + played.level + "): no play camera to check");
  for (const SightView& v : played.views) Judge(v, level + " (" + played.level + ")", problems);
  // Runs after the last Judge, because the stands are called in there; restore may be unset.
  if (played.restore) played.restore();
  return problems;
}

}  // namespace game
