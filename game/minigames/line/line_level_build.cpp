// One line level from its layout: the paths with their finish and mark triggers, target strips
// (trigger boxes tagged "tgt") under the parts to paint, scrolling guides over them, a clear
// paint layer on the ground, and the preview, transition and final cameras.
#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/physics/physics_components.h"
#include "game/minigames/line/line_build.h"
#include "game/minigames/line/line_scene_helpers.h"
#include "game/minigames/props/scroll_props.h"
#include "game/core/scene_kit.h"

namespace game::line {

using namespace engine;

namespace {

// A side of 10 units gets 400 texels. The clamp to 2048 in AddPaintLayer is reached at 51.2 units,
// and larger levels get coarser paint.
constexpr float kTexelsPerMetre = 40;
// However long a path a file gives (the reader caps it too), building a level samples it a
// bounded number of times.
constexpr int kMaxSamples = 20000;
constexpr Color kMarkColor = Color::Hex(0xff8a1f);

// Percent along the path of each control point, found in order so a path that crosses itself
// (a full circle) still gives rising values.
std::vector<double> ControlPercents(SplinePath& path, const std::vector<Vec3>& points) {
  float length = path.Length();
  // About one sample per 0.02 units: a path of 10 gives some 500, a very short one still 200, and
  // the cap is reached at 400. The inner min keeps the float within int range before the cast.
  int samples = std::clamp(static_cast<int>(std::min(length / 0.02f, 1e6f)), 200, kMaxSamples);
  std::vector<double> out;
  int cursor = 0;
  for (Vec3 p : points) {
    // The search resumes at the previous point's sample, so percents cannot go backwards. A point
    // repeated straight after itself gets the same percent.
    int best = cursor;
    float bestDist = Distance(path.EvaluatePosition(double(cursor) / samples), p);
    for (int k = cursor + 1; k <= samples; ++k) {
      float d = Distance(path.EvaluatePosition(double(k) / samples), p);
      if (d < bestDist) {
        bestDist = d;
        // Once a sample came within 0.05 and the path has moved over 0.1 further off than that,
        // later passes are ignored. On a closed circle this keeps the first point at the start
        // instead of matching the end, which lies at the same place.
        best = k;
      } else if (bestDist < 0.05f && d > bestDist + 0.1f) {
        break;  // past the nearest pass of this point
      }
    }
    cursor = best;
    out.push_back(double(best) / samples);
  }
  return out;
}

// Returns evenly spaced points including both ends. A stretch of 3.2 at step 0.5 needs ceil(6.4) =
// 7 pieces, so 8 points. Even an empty stretch gives two points, which AddStripBoxes then drops as
// too short. Clamping happens in double, before the cast to int.
std::vector<Vec3> Sample(SplinePath& path, double from, double to, float step) {
  double wanted = std::ceil((to - from) * path.Length() / step);
  int n = static_cast<int>(std::clamp(wanted, 1.0, double(kMaxSamples)));
  std::vector<Vec3> out;
  for (int k = 0; k <= n; ++k) out.push_back(path.EvaluatePosition(from + (to - from) * k / n));
  return out;
}

// Lays one trigger box along each segment, centred on its midpoint and turned to its direction.
// The points are used as local positions, so the parents must carry no offset or rotation of their
// own for the boxes to lie on the path.
void AddStripBoxes(Scene& scene, Object* parent, const std::vector<Vec3>& points) {
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    Vec3 a = points[k], b = points[k + 1];
    float length = Distance(a, b);
    // Coinciding points give no direction for LookRotation to turn the box to.
    if (length < 1e-4f) continue;
    Object* o = scene.CreateObject("Strip", parent);
    // ProbeAt accepts a hit only with this tag, so a box without it would not count as a place to
    // paint.
    o->tag = LinePaintController::kTargetTag;
    o->transform.SetLocalPosition((a + b) * 0.5f);
    o->transform.SetLocalRotation(LookRotation(b - a));
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {kStripWidth, 0.2f, length + 0.04f};  // overlap: no crack between boxes
    box->isTrigger = true;
    box->isStatic = true;
  }
}

void AddGuide(Scene& scene, Object* parent, std::vector<Vec3> points, Color paint) {
  auto dashes = std::make_shared<Material>(Color::White(), Shading::Unlit);  // its own: each guide scrolls its way
  dashes->mainTexture = DashTexture();
  // Narrower than the painted line, so paint covers it.
  LineRenderer* guide = GroundLine(scene, parent, "Guide", std::move(points), kLineWidth * 0.7f,
                                   Tint(paint, Color::White(), 0.2f, 0.75f), 0.01f);
  guide->material = dashes;
  auto* scroll = guide->object()->AddComponent<LinePath>();
  scroll->rend = guide;
  scroll->speed = 1;
}

void AddMarkSign(Scene& scene, Object* parent, const SplineSample& at) {
  // Sideways is taken level with the ground and at right angles to the travel direction. The tick
  // reaches 0.45 to both sides, and the cone stands at 0.75, clear of its end.
  Vec3 side = Cross(Vec3::Up(), at.direction).Normalized();
  GroundLine(scene, parent, "MarkTick", {at.position - side * 0.45f, at.position + side * 0.45f}, 0.1f, kMarkColor, 0.015f);
  kit::Prop(scene, "MarkCone", kit::Cone(), kMarkColor, at.position + side * 0.75f + Vec3{0, 0.15f, 0}, {0.2f, 0.3f, 0.2f},
            parent);
}

// Builds one path with its triggers, target boxes, guides and signs. It appends samples to bounds,
// which BuildLevel needs for the paint layer and cameras. The from and to of a strip index the
// control percents directly, so they must be valid indices into layout.points.
SplineComputer* BuildPath(Scene& scene, Object* level, const LinePathLayout& layout, int index,
                          LinePaintController& controller, Color paint, std::vector<Vec3>& bounds) {
  Object* o = scene.CreateObject("Path" + std::to_string(index), level);
  auto* spline = o->AddComponent<SplineComputer>();
  spline->SetPoints(layout.points);
  SplinePath& path = spline->Path();
  float length = path.Length();
  if (length < 2 * kFinishBefore) Log::Warning("line level path " + std::to_string(index) + " is too short to play");
  for (Vec3 p : Sample(path, 0, 1, 0.5f)) bounds.push_back(p);
  // The finish lies kFinishBefore ahead of the path's end, but not before halfway. That limit
  // takes over below twice kFinishBefore, the same length that triggers the warning above. The
  // inner max avoids dividing by zero on an empty path.
  double finish = std::max(0.5, 1.0 - kFinishBefore / std::max(length, 1e-3f));
  Response finishResponse;
  finishResponse.Add(&controller, &LinePaintController::FinishLineTrigger);
  SplineComputer::AddTrigger(spline->AddTriggerGroup("finish"), finish, finishResponse, TriggerDirection::Forward, "finish");
  SplineTriggerGroup& marks = spline->AddTriggerGroup("marks");
  std::vector<double> at = ControlPercents(path, layout.points);
  Object* strips = scene.CreateObject(CurrentPathStrips::kHolder, o);
  for (const LineStrip& s : layout.strips) {
    AddStripBoxes(scene, strips, Sample(path, at[s.from], at[s.to], 0.5f));
    AddGuide(scene, o, Sample(path, at[s.from], at[s.to], 0.25f), paint);
    if (!s.graded) continue;
    // The mark is held at least 0.1 units ahead of the finish, so a strip running to the end is
    // still graded first. On a path of 20 units that is 0.005: with the finish at 0.95, the mark
    // comes no later than 0.945.
    double mark = std::min(at[s.to] + kMarkAfter / length, finish - 0.1 / length);
    Response markResponse;
    markResponse.Add(&controller, &LinePaintController::OnMark);
    SplineComputer::AddTrigger(marks, mark, markResponse, TriggerDirection::Forward, "mark");
    AddMarkSign(scene, o, path.Evaluate(mark));
  }
  return spline;
}

void BoundsOf(const std::vector<Vec3>& points, Vec3& lo, Vec3& hi) {
  // Starting from the first point keeps the origin out of the box when the level lies elsewhere.
  // With no points both corners are zero.
  lo = hi = points.empty() ? Vec3{} : points[0];
  for (Vec3 p : points) {
    lo = Min(lo, p);
    hi = Max(hi, p);
  }
}

// A clear layer just above the ground that only shows where paint landed.
void AddPaintLayer(Scene& scene, Object* level, Vec3 lo, Vec3 hi) {
  // The margin leaves 1.2 units on each side, so spray at the edge of the outermost strip still
  // lands on the layer.
  Vec3 size = hi - lo + Vec3{2.4f, 0, 2.4f};
  Object* o = scene.CreateObject("PaintLayer", level);
  o->transform.SetLocalPosition({(lo.x + hi.x) * 0.5f, 0.012f, (lo.z + hi.z) * 0.5f});
  auto material = std::make_shared<Material>(Color::White(), Shading::Unlit);
  material->transparent = true;
  o->AddComponent<MeshRenderer>(nullptr, material, false);
  auto* surface = o->AddComponent<PaintableSurface>();
  surface->kind = SurfaceKind::Plane;
  surface->size = {size.x, 1, size.z};
  // Texture size follows the level's size: a side of 10 units gives 400 texels. The lower limit
  // keeps a thin level from getting an empty texture.
  surface->textureWidth = std::clamp(static_cast<int>(size.x * kTexelsPerMetre), 16, 2048);
  surface->textureHeight = std::clamp(static_cast<int>(size.z * kTexelsPerMetre), 16, 2048);
  surface->baseColor = Color(1, 1, 1, 0);
}

// A camera above the level, far enough back for its whole width to fit a portrait screen.
Object* LevelCamera(Scene& scene, Object* level, const std::string& name, Vec3 lo, Vec3 hi, float distance) {
  Vec3 centre = (lo + hi) * 0.5f;
  // Depth counts for 0.7 of its size. A level 10 wide and 20 deep has an extent of 14, so the
  // preview at 1.2 stands 14 * 1.2 + 6 = 22.8 from the centre and the final camera at 1.45 stands
  // 26.3.
  float extent = std::max(hi.x - lo.x, (hi.z - lo.z) * 0.7f);
  Vec3 eye = centre + Vec3{0, 1.25f, -1}.Normalized() * (extent * distance + 6);
  Object* o = scene.CreateObject(name, level);
  o->transform.SetLocalPosition(eye);
  o->transform.SetLocalRotation(LookRotation(centre - eye));
  o->AddComponent<VirtualCamera>()->fieldOfView = 50;
  return o;
}

}  // namespace

// Mixes only the colour; alpha is set outright, so the inputs' own alpha has no effect on the
// result.
Color Tint(Color c, Color towards, float t, float alpha) {
  Color out = Lerp(c, towards, t);
  out.a = alpha;
  return out;
}

std::shared_ptr<Texture> DashTexture() {
  // Built once and shared by the guides: 16 white columns, then 16 clear ones, which repeat as
  // dashes and gaps of equal length. Changing its pixels would change every guide.
  static std::shared_ptr<Texture> texture = [] {
    auto t = std::make_shared<Texture>(32, 4, Color::Clear());
    for (int x = 0; x < 16; ++x)
      for (int y = 0; y < 4; ++y) t->SetPixel(x, y, Color::White());
    t->wrap = TextureWrap::Repeat;
    return t;
  }();
  return texture;
}

// Gives one polyline per strip, in layout order. It finds the ends with the same search as
// BuildPath, so the lines match the strips of the playable level.
std::vector<std::vector<Vec3>> StripPolylines(SplinePath& path, const LinePathLayout& layout, float step) {
  std::vector<double> at = ControlPercents(path, layout.points);
  std::vector<std::vector<Vec3>> out;
  for (const LineStrip& s : layout.strips) out.push_back(Sample(path, at[s.from], at[s.to], step));
  return out;
}

LinePaintLevelSettings* BuildLevel(Scene& scene, Object* parent, const LineLevelLayout& layout, int index,
                                   LinePaintController& controller) {
  Object* level = scene.CreateObject("Level" + std::to_string(index), parent);
  auto* settings = level->AddComponent<LinePaintLevelSettings>();
  settings->levelObj = level;
  settings->paintColor = layout.paintColor;
  settings->fxColor = Tint(layout.paintColor, Color::White(), 0.35f, 0.5f);
  settings->topLiquidColor = Tint(layout.paintColor, Color::Black(), 0.12f);
  settings->speed = layout.speed;
  settings->breakLerp = layout.brakeLerp;
  // Overrides are copied as they are, zeros included, because the controller replaces its own
  // tuning only with values above 0.
  settings->overrideBadScore = layout.overrideBadScore;
  settings->overrideGoodScore = layout.overrideGoodScore;
  settings->overridePerfectScore = layout.overridePerfectScore;
  settings->overrideDecreaseScoreSpeed = layout.scoreDrain;
  settings->handHint = layout.handHint;
  std::vector<Vec3> bounds;
  for (size_t p = 0; p < layout.paths.size(); ++p)
    settings->splineComputer.push_back(
        BuildPath(scene, level, layout.paths[p], static_cast<int>(p), controller, layout.paintColor, bounds));
  // The alternative is one of the paths already built; the controller narrows its list to it when
  // the level is shown. An index out of range leaves it unset, and the level keeps all its paths.
  if (layout.alternativePath >= 0 && layout.alternativePath < static_cast<int>(settings->splineComputer.size()))
    settings->splineAlternative = settings->splineComputer[layout.alternativePath];
  Vec3 lo, hi;
  BoundsOf(bounds, lo, hi);
  AddPaintLayer(scene, level, lo, hi);
  settings->previewCam = LevelCamera(scene, level, "PreviewCam", lo, hi, 1.2f);
  settings->finalCam = LevelCamera(scene, level, "FinalCam", lo, hi, 1.45f);
  // With a single path there is no change between paths to film, so the camera stays unset.
  if (settings->splineComputer.size() > 1) settings->transitionCam = LevelCamera(scene, level, "TransitionCam", lo, hi, 1.3f);
  return settings;
}

// Draws the strips as finished lines straight from the layout, without target boxes, triggers or a
// controller.
void AddFinishedMarks(Scene& scene, Object* parent, const LineLevelLayout& layout) {
  for (const LinePathLayout& p : layout.paths) {
    SplinePath path(p.points);
    for (auto& polyline : StripPolylines(path, p, 0.25f))
      GroundLine(scene, parent, "Marking", std::move(polyline), kLineWidth, layout.paintColor, 0.014f);
  }
}

}  // namespace game::line
