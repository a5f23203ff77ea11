#include "game/minigames/colouring/colouring_autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/render/scene_render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/colouring/color_panel_controller.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/spray/spray_controller.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kRetargetSeconds = 0.12f;
constexpr float kAimSpeed = 0.9f;  // screen widths per second
constexpr float kSettleSeconds = 1.3f;  // the camera's blend to a new section
constexpr float kPlaceWindow = 0.08f;   // metres either side of where the bot means to tap
constexpr float kPerfectSeconds = 20;   // a careful bot gives up on a perfect section after this

PointerCommand Command(PointerCommand::Kind kind, Vec2 at) { return {kind, at}; }

Vec2 CentreOf(const engine::Object* o) {
  engine::Rect2D r = engine::FrameOf(o).rect;
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Where a finger may drag without touching the panel, the slider or the continue button.
bool InSafeBand(Vec2 p, Vec2 screen) {
  return p.x > 0.08f * screen.x && p.x < 0.92f * screen.x && p.y > 0.34f * screen.y && p.y < 0.78f * screen.y;
}

// As the change counter sees it: further than its tolerance from the primer on some channel.
bool Painted(engine::Texel now, engine::Texel primer) {
  auto far = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 26; };
  return far(now.r, primer.r) || far(now.g, primer.g) || far(now.b, primer.b);
}

}  // namespace

ColouringAutoplay::ColouringAutoplay(float rate, uint64_t seed) : errorRate(rate), random_(engine::RandomStream::Lcg(seed * 0x9E3779B97F4A7C15ull + 7)) {}

ColoringObjectsController* ColouringAutoplay::FindLevel() { return engine::FirstLive<ColoringObjectsController>(); }

void ColouringAutoplay::Reset(const ColoringObjectsController& level) {
  level_ = const_cast<ColoringObjectsController*>(&level);
  step_ = Step::PickColour;
  section_ = level.SectionIndex();
  wait_ = kSettleSeconds;
  sweep_ = 0;
  inSection_ = 0;
  mistake_ = 0;
  holding_ = tapDown_ = false;
  picks_ = 0;
}

// A tap lasts two frames: down, then up where it went down.
PointerCommand ColouringAutoplay::Tap(Vec2 at) {
  if (!tapDown_) {
    tapDown_ = true;
    pointer_ = at;
    return Command(PointerCommand::Kind::Press, at);
  }
  tapDown_ = false;
  return Command(PointerCommand::Kind::Release, pointer_);
}

PointerCommand ColouringAutoplay::Decide(const ColoringObjectsController& level, Vec2 screen, float dt) {
  if (level_.Get() != &level) Reset(level);  // a handle: a new level may reuse a gone one's memory
  if (tapDown_) return Tap(pointer_);
  ColoringObjectsLevelSettings* l = level.CurrentLevel();
  const SprayController* spray = SprayController::Instance();
  if (!l || level.Completed() || level.StickerPlaced()) return {};
  if ((wait_ -= dt) > 0) return {};
  bool sticker = l->levelVar == LevelVariation::TypeC;
  switch (step_) {
    case Step::PickColour: {
      auto* panel = level.colorPickerPanel ? level.colorPickerPanel->GetComponent<ColorPanelController>() : nullptr;
      if (!panel || panel->Buttons().empty()) return {};
      // A sloppy player changes its mind now and then.
      if (++picks_ >= 2 || random_.NextUnit() >= errorRate) step_ = sticker ? Step::Continue : Step::Spray;
      wait_ = 0.3f;
      size_t pick = static_cast<size_t>(random_.NextUnit() * panel->Buttons().size()) % panel->Buttons().size();
      return Tap(CentreOf(panel->Buttons()[pick]->object()));
    }
    case Step::Spray:
      if (!spray || !spray->Live() || !level.Working()) return {};
      return SprayStep(level, *spray, screen, dt);
    case Step::Continue:
      if (holding_) {
        holding_ = false;
        return Command(PointerCommand::Kind::Release, pointer_);
      }
      if (!level.continueBtn || !level.continueBtn->ActiveInHierarchy()) return {};
      step_ = sticker ? Step::Place : Step::Wait;
      placeMiss_ = errorRate * 1.5f * (random_.NextUnit() * 2 - 1);  // metres off the board's middle
      wait_ = 0.2f;
      return Tap(CentreOf(level.continueBtn.Get()));
    case Step::Wait:
      if (level.SectionIndex() == section_ || !level.Working()) return {};
      section_ = level.SectionIndex();
      inSection_ = 0;
      step_ = Step::Spray;
      wait_ = kSettleSeconds;
      return {};
    case Step::Place:
      return PlaceStep(level, screen);
    case Step::Done:
      return {};
  }
  return {};
}

PointerCommand ColouringAutoplay::SprayStep(const ColoringObjectsController& level, const SprayController& spray,
                                            Vec2 screen, float dt) {
  inSection_ += dt;
  if (level.continueBtn && level.continueBtn->ActiveInHierarchy() && SectionFinished(level)) {
    step_ = Step::Continue;
    return {};
  }
  if (!spray.imgTarget) return {};
  engine::Canvas* canvas = engine::CanvasOf(spray.imgTarget->object());
  float scale = canvas ? canvas->ScaleFactor() : 1;
  Vec2 centre = screen * 0.5f;
  Vec2 wanted = centre + spray.TargetTargetPos() * scale;
  if ((sweep_ -= dt) <= 0 || !target_) {
    target_ = UnpaintedSpot(level, spray, screen, wanted);
    sweep_ = kRetargetSeconds;
  }
  if (!target_) return {};
  Vec2 want = *target_;

  if (mistake_ > 0) {
    mistake_ -= dt;
    want.y += 0.2f * screen.y;  // well above the object
  } else if (random_.NextUnit() < errorRate * dt * 2) {
    mistake_ = 0.6f;
  }
  if (!holding_) {
    holding_ = true;
    pointer_ = {centre.x, 0.56f * screen.y};
    return Command(PointerCommand::Kind::Press, pointer_);
  }
  Vec2 step = want - wanted;
  float most = kAimSpeed * screen.x * dt;  // a steady hand: the stamps join up on the way
  if (step.Length() > most) step = step * (most / step.Length());
  float pixelsPerPixel = std::max(0.05f, spray.tuning.aimMoveDelta * scale);
  Vec2 next = pointer_ + step * (1 / pixelsPerPixel);
  if (!InSafeBand(next, screen)) {  // lift and put the finger down again in the middle
    holding_ = false;
    return Command(PointerCommand::Kind::Release, pointer_);
  }
  pointer_ = next;
  return Command(PointerCommand::Kind::Move, pointer_);
}

PointerCommand ColouringAutoplay::PlaceStep(const ColoringObjectsController& level, Vec2 screen) {
  ColoringObjectsLevelSettings* l = level.CurrentLevel();
  if (!level.IsPlacingSticker() || !l->gateSignMovableObject || !l->gateStickerObject) return {};
  const engine::Object* board = l->gateStickerObject->Parent();
  float centre = board ? board->transform.Position().x : 0;
  if (std::fabs(l->gateSignMovableObject->transform.Position().x - (centre + placeMiss_)) > kPlaceWindow) return {};
  step_ = Step::Done;
  return Tap({screen.x * 0.5f, screen.y * 0.6f});
}

// Paint goes along the line from the can to the aim point, which lies targetDistance from the
// camera: to paint a spot, aim at where that line through the spot reaches that distance.
Vec3 ColouringAutoplay::AimPointFor(Vec3 spot, const SprayController& spray, Vec3 camera) {
  if (!spray.tool) return spot;
  Vec3 can = spray.tool->object()->transform.Position(), along = spot - can;
  float t = 1;
  for (int i = 0; i < 4; ++i) {  // the can is near the camera: a few steps settle it
    float reach = (can + along * t - camera).Length();
    if (reach < 1e-4f) break;
    t *= spray.targetDistance / reach;
  }
  return can + along * t;
}

// The spot of the current section still in primer nearest to the aim, on a side the camera sees.
// A careful bot sprays on until the section is perfect; a sloppy one continues once it may.
bool ColouringAutoplay::SectionFinished(const ColoringObjectsController& level) const {
  const engine::ChangeCounterComponent* counter = level.CurrentCounter();
  if (errorRate > 0 || inSection_ > kPerfectSeconds || !counter) return true;
  return counter->Ratio() < level.perfectRatio * 0.8f;
}

std::optional<Vec2> ColouringAutoplay::UnpaintedSpot(const ColoringObjectsController& level,
                                                     const SprayController& spray, Vec2 screen, Vec2 from) const {
  ColoringObjectsLevelSettings* l = level.CurrentLevel();
  engine::SceneCamera* camera = engine::SceneCamera::Main();
  int k = level.SectionIndex();
  if (!l || !camera || k < 0 || k >= static_cast<int>(l->sections.size()) || !l->sections[k].stencil) return {};
  engine::PaintableSurface& s = *l->sections[k].stencil;
  const engine::PaintTexture& t = *s.PaintTex();
  engine::Camera view = camera->View();
  const engine::Transform& tr = s.object()->transform;
  std::optional<Vec2> best;
  float bestDistance = 0;
  for (int face = 0; face < s.Surface().FaceCount(); ++face) {
    engine::FaceFrame f = engine::BoxFaceFrame(static_cast<engine::BoxFace>(face));
    Vec3 size = s.size;
    Vec3 normal = tr.TransformDirection(f.normal);
    Vec3 middle = tr.TransformPoint(Vec3{f.normal.x * size.x, f.normal.y * size.y, f.normal.z * size.z} * 0.5f);
    if (engine::Dot(normal, view.position - middle) <= 0) continue;  // turned away
    Vec3 u{f.u.x * size.x, f.u.y * size.y, f.u.z * size.z}, v{f.v.x * size.x, f.v.y * size.y, f.v.z * size.z};
    engine::UvRect r = s.Surface().FaceRect(face);
    for (float a = 0.06f; a < 1; a += 0.11f)
      for (float b = 0.06f; b < 1; b += 0.11f) {
        int x = static_cast<int>((r.min.x + a * (r.max.x - r.min.x)) * t.Width());
        int y = static_cast<int>((r.min.y + b * (r.max.y - r.min.y)) * t.Height());
        if (Painted(t.At(x, y), t.UnpaintedAt(x, y))) continue;
        Vec3 world = middle + tr.TransformDirection(u * (a - 0.5f) + v * (b - 0.5f));
        Vec3 p = view.WorldToScreenPoint(AimPointFor(world, spray, view.position), screen);
        float d = (Vec2{p.x, p.y} - from).Length();
        if (!best || d < bestDistance) {
          best = Vec2{p.x, p.y};
          bestDistance = d;
        }
      }
  }
  return best;
}

}  // namespace game
