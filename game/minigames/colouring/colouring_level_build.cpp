// One colouring level from its data: the object with its trim and painted sections and a camera
// per section; TypeB's spinning prop and cones; TypeC's gate, sweeping sign, sticker, turning
// points and the camera that moves once the colour is chosen.
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/scene_render.h"
#include "game/minigames/colouring/colouring_build.h"
#include "game/core/flow_kit.h"
#include "game/core/scene_kit.h"

namespace game::colouring {

using namespace engine;

namespace {

// Names both the resting state and its clip in the cone and camera animators; their transitions
// start from this state, so the names must agree.
constexpr const char* kIdle = "Idle";

// Points of a level are given in its object's frame; the level root stays at the origin.
struct Frame {
  Vec3 at;
  Quat turn;
  // Turns first, then shifts. For an object at (10, 0, 0) with yaw 180, the local point (1, 0, -5)
  // turns to (-1, 0, 5) and lands at (9, 0, 5).
  Vec3 World(Vec3 local) const { return at + turn * local; }
};

BoxFace FaceOf(BoxSide side) {
  // Listed in BoxSide order, since the side is the index: Right is 3 and gives PosX. Front is the
  // -Z face.
  static const BoxFace kFaces[] = {BoxFace::NegZ, BoxFace::PosZ, BoxFace::NegX, BoxFace::PosX, BoxFace::PosY, BoxFace::NegY};
  return kFaces[static_cast<int>(side)];
}

// The parent is the level root, not the turned object, so both points go through the frame here.
Object* Camera(Scene& scene, Object* parent, const std::string& name, const ColouringCamera& c, const Frame& f) {
  Object* cam = flowkit::VirtualCam(scene, name, f.World(c.from), f.World(c.at), c.fieldOfView, parent);
  cam->SetActive(false);  // each section shows its own
  return cam;
}

// The position and yaw are relative to parent: callers that pass the level root must convert the
// point first, while trim under the object is passed as it stands in the data.
Object* Box(Scene& scene, Object* parent, const std::string& name, Vec3 at, Vec3 size, float yaw, Color color) {
  Object* o = kit::Prop(scene, name, kit::Box(), color, at, size, parent);
  o->transform.SetLocalRotation(Quat::Euler(0, yaw, 0));
  return o;
}

// A spinning arrow over a section, pointing down at it: the part that takes paint now.
Object* ActiveMark(Scene& scene, Object* section, Vec3 size) {
  Object* m = scene.CreateObject("ActiveMark", section);
  // Measured from the section's middle: a section 1 high gets its mark 0.9 up, 0.4 above its top.
  // The spin sits on this holder and the flip on the arrow below it, so neither overwrites the
  // other's rotation.
  m->transform.SetLocalPosition({0, size.y / 2 + 0.4f, 0});
  Object* arrow = kit::Prop(scene, "Arrow", kit::Cone(), Color::Hex(0xffd23f), {}, {0.24f, 0.32f, 0.24f}, m, false);
  arrow->transform.SetLocalRotation(Quat::Euler(180, 0, 0));
  auto* spin = m->AddComponent<Rotate>();
  spin->vector = {0, 140, 0};
  spin->speed = 1;
  m->SetActive(false);
  return m;
}

// Builds one section as a child of the object, so its position and yaw are used as given, while
// its camera goes under cams in root space. The returned braces follow the member order of
// ColoringLevelSection.
ColoringLevelSection Section(Scene& scene, Object* object, Object* cams, const ColouringSection& s,
                             const ColouringContent& content, const Frame& f) {
  Object* o = scene.CreateObject(s.name, object);
  o->transform.SetLocalPosition(s.at);
  o->transform.SetLocalRotation(Quat::Euler(0, s.yaw, 0));
  o->AddComponent<MeshRenderer>(nullptr, kit::Paint(Color::White()), true);
  auto* surface = o->AddComponent<PaintableSurface>();
  surface->kind = SurfaceKind::Box;
  surface->size = s.size;
  surface->textureWidth = surface->textureHeight = content.textureSize;
  surface->baseColor = s.primer;
  auto* counter = o->AddComponent<ChangeCounterComponent>();
  counter->surface = surface;
  // The counter looks for texels still matching the primer, so what remains falls as paint covers
  // them. This must be the same colour as the surface's base colour, or an untouched section would
  // not start as unpainted.
  counter->targetColor = s.primer;
  counter->tolerance = content.tolerance;
  counter->remaining = CountedTexels::Matching;  // any colour the player picks counts
  std::vector<BoxFace> faces;
  for (BoxSide side : s.counted) faces.push_back(FaceOf(side));
  // The faces are captured by value because the counter keeps the function after this one returns.
  // With front and top counted, the mask holds the rectangles of NegZ and PosY, and the other four
  // sides can stay unpainted.
  counter->drawMask = [faces](PaintMask& mask) {
    for (BoxFace face : faces) mask.AddRect(DefaultBoxFaceRect(face));
  };
  return {o, Camera(scene, cams, s.name + "Cam", s.camera, f), surface, counter, s.targetRatio, ActiveMark(scene, o, s.size)};
}

std::shared_ptr<AnimationClip> HopClip() {
  auto clip = std::make_shared<AnimationClip>("Hop", 0.9f, false);
  // Up 0.9 by 0.3 s and down again at 0.6 s, with one full turn in that time; then a squash at 0.7
  // s that recovers by 0.9 s. The last keys match the starting pose, so the cone ends as it began.
  clip->Position("Cone", 0, {0, 0, 0}).Position("Cone", 0.3f, {0, 0.9f, 0}).Position("Cone", 0.6f, {0, 0, 0});
  clip->Euler("Cone", 0, {0, 0, 0}).Euler("Cone", 0.6f, {0, 360, 0});
  clip->Scale("Cone", 0.6f, {1, 1, 1}).Scale("Cone", 0.7f, {1.25f, 0.75f, 1.25f}).Scale("Cone", 0.9f, {1, 1, 1});
  return clip;
}

Animator* Cone(Scene& scene, Object* parent, Vec3 at, const std::string& trigger) {
  // Built on the first call and shared by all cones. The clips address their target by the child
  // name "Cone", so they fit every cone spot.
  static const std::shared_ptr<AnimationClip> hop = HopClip();
  static const auto idle = std::make_shared<AnimationClip>(kIdle, 1.0f, true);
  // The spot holds the cone's place and the animated cone is its child at zero. The hop's position
  // keys start from zero, so keyed on the spot itself they would pull all the cones to one point.
  Object* g = scene.CreateObject("ConeSpot", parent);
  g->transform.SetLocalPosition(at);
  Object* cone = kit::Prop(scene, "Cone", kit::Cone(), Color::Hex(0xff7b39), {}, {0.55f, 0.8f, 0.55f}, g);
  kit::Prop(scene, "Stripe", kit::Cylinder(), Color::White(), {0, 0.42f, 0}, {0.5f, 0.12f, 0.5f}, cone);
  auto* anim = g->AddComponent<Animator>();
  anim->AddState(kIdle, idle);
  anim->AddState("Hop", hop);
  anim->SetDefaultState(kIdle);
  anim->AddTrigger(trigger);
  anim->AddTransition(kIdle, "Hop").conditions.push_back({ConditionMode::If, trigger, 0});
  return anim;
}

void Finale(Scene& scene, Object* root, const ColouringFinale& fin, const Frame& f, LevelParts& parts) {
  // The spinner and cones hang from the level root, hence the conversion of their points. The
  // object's yaw moves where they stand but does not turn them.
  Object* spinner = Box(scene, root, "Spinner", f.World(fin.rotatorAt), fin.rotatorSize, 0, fin.rotatorColor);
  parts.rotator = spinner->AddComponent<Rotate>();
  parts.rotator->vector = {0, fin.degreesPerSecond, 0};
  for (Vec3 at : fin.cones) parts.cones.push_back(Cone(scene, root, f.World(at), "Finish"));
}

// A round badge facing -Z with a white rim; its first renderer is the face that takes the colour.
Object* Badge(Scene& scene, Object* parent, const std::string& name, float size, Color color) {
  Object* g = scene.CreateObject(name, parent);
  // Made before the rim so that it is the first renderer. Both discs are equally thick, so the
  // shift towards -Z brings the face out in front; at size 1 it is 0.82 wide and leaves a white
  // ring 0.09 wide.
  Object* face = kit::Prop(scene, "Face", kit::Cylinder(), color, {0, 0, -0.012f}, {size * 0.82f, 0.02f, size * 0.82f}, g, false);
  face->transform.SetLocalRotation(Quat::Euler(90, 0, 0));
  Object* rim = kit::Prop(scene, "Rim", kit::Cylinder(), Color::White(), {}, {size, 0.02f, size}, g, false);
  rim->transform.SetLocalRotation(Quat::Euler(90, 0, 0));
  face->GetComponent<MeshRenderer>()->OwnMaterial();
  return g;
}

// The badge as a sticker: a corner peeling up off its backing and a glint on its gloss. The face
// stays the first renderer, the one the chosen colour goes on.
Object* Sticker(Scene& scene, Object* parent, float size, Color color) {
  Object* g = Badge(scene, parent, "Sticker", size, color);
  // At size 1 the peel's middle is about 0.42 from the centre, just past the face's edge at 0.41,
  // so it overlaps the rim. Peel and glint scale with size across the badge, but their depths are
  // fixed, further towards -Z than the face.
  Object* peel = kit::Prop(scene, "Peel", kit::Box(), Color::Hex(0xf4f1ea), {size * 0.3f, -size * 0.3f, -0.03f},
                           {size * 0.26f, size * 0.26f, 0.006f}, g, false);
  peel->transform.SetLocalRotation(Quat::Euler(0, -25, 45));
  Object* glint = kit::Prop(scene, "Glint", kit::Box(), Color::White(), {-size * 0.16f, size * 0.2f, -0.026f},
                            {size * 0.34f, size * 0.05f, 0.004f}, g, false);
  glint->transform.SetLocalRotation(Quat::Euler(0, 0, 35));
  return g;
}

// The camera that moves from the colour choice to the placing view, and tells the controller
// when it is there.
Object* CameraRig(Scene& scene, Object* parent, const ColouringGate& g, const Frame& f, LevelParts& parts,
                  const std::string& trigger) {
  Object* rig = scene.CreateObject("GateCamRig", parent);
  // Starts at the choice view but with the placing view's field of view, since the clip moves and
  // turns the camera without changing its angle. The name "Cam" is the path the clip's keys use.
  Object* cam = flowkit::VirtualCam(scene, "Cam", f.World(g.choiceCamera.from), f.World(g.choiceCamera.at),
                                    g.placingCamera.fieldOfView, rig);
  cam->SetActive(false);
  // The rig has no offset of its own under the level root, so these points serve directly as the
  // clip's local keys.
  Vec3 a = f.World(g.choiceCamera.from), b = f.World(g.placingCamera.from);
  float t = g.cameraMoveSeconds;
  auto move = std::make_shared<AnimationClip>("MoveToSign", t, false);
  move->Active("Cam", 0, true).Position("Cam", 0, a).Position("Cam", t, b);
  move->Rotation("Cam", 0, LookRotation(f.World(g.choiceCamera.at) - a))
      .Rotation("Cam", t, LookRotation(f.World(g.placingCamera.at) - b));
  parts.relayer = rig->AddComponent<CameraAnimationEventRelayer>();
  // A local copy of the pointer for the event to capture: parts belongs to BuildLevel and is gone
  // by the time the clip plays.
  CameraAnimationEventRelayer* relayer = parts.relayer;
  // Set at the clip's last key, so the controller is told once the camera has arrived and not
  // while it is still moving.
  move->AddEvent(t, "HandleTypeCNextSection", [relayer] { relayer->AnimEvent_HandleTypeCNextSection(); });
  auto* anim = rig->AddComponent<Animator>();
  anim->AddState(kIdle, std::make_shared<AnimationClip>(kIdle, 1.0f, true));
  anim->AddState("MoveToSign", move);
  anim->SetDefaultState(kIdle);
  anim->AddTrigger(trigger);
  auto& go = anim->AddTransition(kIdle, "MoveToSign");
  go.conditions.push_back({ConditionMode::If, trigger, 0});
  // No blend: the move starts straight from its own first key.
  go.duration = 0;
  return rig;
}

void Gate(Scene& scene, Object* root, const ColouringGate& g, ColoringObjectsLevelSettings& s, LevelParts& parts,
          const std::string& trigger) {
  // A gate has no yaw, so its points are shifted and not turned.
  Frame f{g.at, Quat()};
  Object* gate = scene.CreateObject("Gate", root);
  gate->transform.SetLocalPosition(g.at);
  // Posts stand flush against the board's ends: a board 3 wide with posts 0.2 wide puts their
  // middles at 1.6, with inner edges at 1.5.
  float postX = (g.boardSize.x + g.postSize.x) / 2;
  for (float side : {-1.0f, 1.0f})
    Box(scene, gate, "Post", {side * postX, g.postSize.y / 2, 0}, g.postSize, 0, g.postColor);
  Object* board = scene.CreateObject("Board", gate);
  // Lines up the board's top with the tops of the posts: posts 3 high and a board 1 high put its
  // middle at 2.5.
  board->transform.SetLocalPosition({0, g.postSize.y - g.boardSize.y / 2, 0});
  Box(scene, board, "Panel", {}, g.boardSize, 0, g.boardColor);
  Object* sticker = Sticker(scene, board, g.signSize, g.signColor);
  sticker->SetActive(false);
  Object* sweep = scene.CreateObject("SignSweep", root);
  // The sweep hangs from the level root, not the gate, so the gate's and the board's positions are
  // added up here. The sign is its child, and moving the sweep carries it along.
  sweep->transform.SetLocalPosition(g.at + board->transform.LocalPosition() + Vec3{0, 0, -g.boardSize.z / 2 - kSignGap});
  s.gateSignObject = Badge(scene, sweep, "Sign", g.signSize, g.signColor);
  s.gateSignMovableObject = sweep;
  s.gateStickerObject = sticker;
  for (auto [marker, x] : {std::pair{&parts.sweep.left, g.sweepLeft}, std::pair{&parts.sweep.right, g.sweepRight}}) {
    *marker = scene.CreateObject(x < 0 ? "LeftTurn" : "RightTurn", root);
    (*marker)->transform.SetLocalPosition({g.at.x + x, sweep->transform.LocalPosition().y, sweep->transform.LocalPosition().z});
  }
  s.virtualCamObject = CameraRig(scene, root, g, f, parts, trigger);
  // The sticker level has one section, for the colour choice. Its surface, counter and mark are
  // null and its target is 0, so code that walks the sections must check before using them.
  s.sections.push_back({gate, Camera(scene, root, "ChoiceCam", g.choiceCamera, f), nullptr, nullptr, 0, nullptr});
}

}  // namespace

LevelParts BuildLevel(Scene& scene, Object* parent, const ColouringLevel& level, const ColouringContent& content,
                      int index) {
  // Which parts get filled depends on the variation: settings in each case, the rotator and cones
  // for TypeB, the sweep markers and relayer for TypeC. The rest stay null or empty.
  LevelParts parts;
  Object* root = scene.CreateObject("Level" + std::to_string(index) + "_" + level.name, parent);
  auto* s = parts.settings = root->AddComponent<ColoringObjectsLevelSettings>();
  s->levelObj = root;
  s->color = level.color;
  s->levelVar = level.variation;
  // TypeC returns before the object is built, because its place comes from the gate and its level
  // has no object position, trim or painted sections.
  if (level.variation == LevelVariation::TypeC) {
    Gate(scene, root, level.gate, *s, parts, "ColorChosen");
    return parts;
  }
  Frame f{level.at, Quat::Euler(0, level.yaw, 0)};
  Object* object = scene.CreateObject(level.name, root);
  object->transform.SetLocalPosition(level.at);
  object->transform.SetLocalRotation(f.turn);
  for (const ColouringTrim& t : level.trim) Box(scene, object, t.name, t.at, t.size, t.yaw, t.color);
  // Sections keep the order of the data. The object is their parent, while the root is passed
  // separately for the cameras, whose points are converted with f.
  for (const ColouringSection& sec : level.sections) s->sections.push_back(Section(scene, object, root, sec, content, f));
  if (level.variation == LevelVariation::TypeB) Finale(scene, root, level.finale, f, parts);
  return parts;
}

}  // namespace game::colouring
