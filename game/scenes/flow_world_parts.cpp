/*
 * Builds the level marks, the decor items and the van's drive as scene objects, and returns the
 * handles a WorldController needs to drive them. Marks and decor come back in the order of their
 * input, one element per entry, even where an entry has nothing to show. For the arrival, a
 * distance along the route is turned into a point and a direction, which give both the parking
 * pose and the keys of the clip. OnArrived adds its event to that clip, so it needs an Arrival
 * that BuildArrival has filled.
 */
#include "game/flow/flow_data.h"
#include "game/scenes/flow_world_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/render/scene_render.h"
#include "game/game.h"
#include "game/core/flow_kit.h"
#include "game/core/level_choice.h"
#include "game/core/level_kind.h"
#include "game/core/scene_kit.h"

namespace game {

using namespace engine;

namespace {

// Length of the clip and also the time of its arrival event, so the level loads when the drive
// ends.
constexpr float kArrivalSeconds = 4.0f;
constexpr int kArrivalKeys = 16;

float YawOf(Vec3 d) { return std::atan2(d.x, d.z) * kRadToDeg; }

// The point at arc length s along the route, and the direction there.
Vec3 RoutePoint(const std::vector<Vec3>& route, float s, Vec3* direction) {
  // Each segment passed is taken off s. With segments of 10 and 5, s = 12 leaves 2 for the second,
  // which is 2 / 5 = 0.4 of the way along it. The last segment takes whatever is left and clamps
  // at its end; a zero-length one gives its start instead of dividing by zero. The direction is
  // the raw segment, not a unit vector.
  for (size_t i = 1; i < route.size(); ++i) {
    Vec3 d = route[i] - route[i - 1];
    float len = d.Length();
    *direction = d;
    if (s <= len || i + 1 == route.size()) return route[i - 1] + d * (len > 0 ? std::min(s / len, 1.0f) : 0.0f);
    s -= len;
  }
  *direction = Vec3::Forward();
  return route.empty() ? Vec3{} : route.back();
}

}  // namespace

WorldController::Objects BuildMarks(Scene& scene, const std::string& name, const WorldContent& content,
                                    const IntListObject* levels) {
  WorldController::Objects marks;
  Object* parent = scene.CreateObject(name);
  for (int i = 0; levels && i < levels->Length(); ++i) {
    Object* mark = scene.CreateObject("Level" + std::to_string(i), parent);
    mark->SetActive(false);
    // Stored before the kind is looked up, so an entry of unknown kind keeps an empty mark and
    // marks[i] still belongs to level i.
    marks.push_back(mark);
    const LevelKind* kind = LevelKinds().Find(levels->list[i]);
    if (!kind || !kind->buildMark) continue;
    MarkPlace at{content.world, i, LayoutOfEntry(levels, content.levels, i, kind->countsNormalList)};
    kind->buildMark(scene, Game::Get().Context(), at, mark);
  }
  return marks;
}

std::vector<DecorData> BuildDecorItems(places::Builder& b, const WorldContent& content, Vec3 center,
                                       const std::string& where) {
  std::vector<DecorData> out;
  Object* parent = b.Group("Decor");
  for (const DecorItem& item : content.decor) {
    Object* obj = places::BuildDecor(b, item.model, parent);
    // An empty group stands in for an unknown model, so the item keeps its place in the list and
    // its camera.
    if (!obj) {
      Log::Error(where + "decorList: no decor model '" + item.model + "'");
      obj = b.Group(item.model, {}, 0, parent);
    }
    // The item faces the centre and its camera looks back at it from that side. For an item at
    // (10, 0, 0) and a centre at the origin, the yaw is -90 and the eye is at (3, 4.5, 0).
    Vec3 toCenter = Vec3{center.x - item.position.x, 0, center.z - item.position.z}.Normalized();
    obj->transform.SetLocalPosition(item.position);
    obj->transform.SetLocalRotation(Quat::Euler(0, YawOf(toCenter), 0));
    obj->SetActive(false);
    Vec3 eye = item.position + toCenter * 7.0f + Vec3{0, 4.5f, 0};
    Object* cam = flowkit::VirtualCam(b.scene, "DecorCam", eye, item.position + Vec3{0, 1.2f, 0}, 45, parent);
    cam->SetActive(false);
    out.push_back({obj, cam, item.intVar});
  }
  return out;
}

void Arrival::OnArrived(WorldController* world) {
  Response arrived;
  arrived.Add(world, &WorldController::LoadLevel);
  clip->AddEvent(kArrivalSeconds, "Arrived", arrived);
}

Arrival BuildArrival(Scene& scene, const std::vector<Vec3>& route) {
  const FlowContent& flow = Game::Get().Levels().Get<FlowContent>();
  std::vector<Color> colors{flow.vanBody, flow.vanStripe};

  Arrival a;
  a.root = scene.CreateObject("Arrival");
  Vec3 dir;
  // A distance far longer than the route clamps to its end, which gives the parking spot and the
  // heading there.
  Vec3 spot = RoutePoint(route, 1e9f, &dir);
  a.van = flowkit::Prop(scene, "Van", kit::VanMesh(colors[0], colors[1]), Color::White(), spot, {1, 1, 1}, YawOf(dir),
                        a.root);
  auto* cam = scene.CreateObject("ArrivalCam", a.root)->AddComponent<VirtualCamera>();
  cam->follow = a.van;
  cam->followOffset = {7, 9, -15};
  cam->lookAt = a.van;
  cam->fieldOfView = 50;

  float total = 0;
  for (size_t i = 1; i < route.size(); ++i) total += Distance(route[i], route[i - 1]);
  auto clip = a.clip = std::make_shared<AnimationClip>("VanArrival", kArrivalSeconds, false);
  for (int k = 0; k <= kArrivalKeys; ++k) {
    float u = static_cast<float>(k) / kArrivalKeys;
    // Halfway through the time, u = 0.5 gives 1 - 0.25, so the van has already covered 75% of the
    // route.
    float s = total * (1 - (1 - u) * (1 - u));  // eases into the parking spot
    Vec3 p = RoutePoint(route, s, &dir);
    clip->Position("Van", u * kArrivalSeconds, p).Euler("Van", u * kArrivalSeconds, {0, YawOf(dir), 0});
  }
  a.animator = a.root->AddComponent<Animator>();
  a.animator->AddState("Arrive", clip);
  a.animator->SetDefaultState("Arrive");
  return a;
}

}  // namespace game
