// What the player must see of the level being played, kind by kind: for each play camera the
// lines from the camera to points sampled over the surface the level asks to paint (a sign's
// stencil cuts, a colouring section, the graffiti wall, the line's strips, the roller's floor, the
// leaf area), and the level's own parts, which never count as in the way. Moving cameras stand
// where play takes them. Each kind's folder adds its views in its own `<kind>_sight.cpp`, under
// the kind's id; the helpers here are what they share. The sight files are a library of their own
// (`sight` in CMakeLists.txt) that only the tests checking sight link, so the game ships none.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/paint/paint_components.h"
#include "engine/render/mesh.h"

namespace game {

struct SightLine {
  engine::Vec3 eye, point;
};

struct SightView {
  std::string camera;
  std::vector<const engine::Object*> own;  // the level's and the tool's parts
  // Each puts the level's rig where play may have it and gives the lines looked along from there.
  std::vector<std::function<std::vector<SightLine>()>> stands;
  bool movesMeshes = false;  // a stand moves drawn parts (the machine): what is in the way changes
};

struct PlayedViews {
  std::string level;  // the kind and layout: "sign level 1"; empty when no level is found
  std::vector<SightView> views;
  std::function<void()> restore;  // puts the rig back where it was
};

using KindViews = std::function<PlayedViews(const engine::SceneManager&)>;

// Adds a kind's views under its id (a second call for the id replaces them); true, so a sight file
// adds its own at start-up: `const bool kAdded = AddSightViews(kKind, Views);`.
bool AddSightViews(int kind, KindViews views);

// The views of the level being played in the loaded scenes, from the first row of the table of
// kinds whose views find one (a kind that added none is not sight-checked).
PlayedViews PlayedLevelViews(const engine::SceneManager& scenes);

namespace sight {

constexpr int kPointsPerView = 240;

struct SurfacePoint {
  engine::Vec3 position, normal;
  engine::Vec2 uv;
};

template <class T>
T* FindLive(const engine::SceneManager& scenes) {
  for (engine::Scene* s : scenes.LoadedScenes())
    for (const auto& root : s->Roots())
      if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

// Points spread evenly over a mesh's triangles in world space, about `wanted` of them in all.
std::vector<SurfacePoint> MeshPoints(const engine::Mesh& mesh, const engine::Mat4& world, int wanted);
// The points of a surface its counter counts (all of it without a counter).
std::vector<SurfacePoint> PaintPoints(engine::PaintableSurface* surface, engine::ChangeCounterComponent* counter);
// The points of an object's drawn mesh.
std::vector<SurfacePoint> RendererPoints(const engine::Object* o);
// A still camera looking at the points that face it.
SightView StillView(const std::string& camera, engine::Vec3 eye, const std::vector<SurfacePoint>& points,
                    std::vector<const engine::Object*> own);
std::string SectionName(size_t i, const engine::Object* cam);  // "section 2 (Cam2)"

}  // namespace sight
}  // namespace game
