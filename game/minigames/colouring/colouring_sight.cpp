// What the sight check looks at in a colouring level being played, added under the kind's id.

#include "engine/anim/animator.h"
#include "game/core/sight_views.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/spray/spray_sight.h"

namespace game {

using namespace engine;
using namespace sight;

namespace {

// A sticker level: the sign to colour from the choice camera, then the gate's board where the
// sticker goes from the camera at the end of its move.
std::vector<SightView> StickerViews(ColoringObjectsLevelSettings& level, const Object* spray) {
  const Object* root = level.levelObj.Get();
  // The sign's "Face" child is what gets coloured, and the first section's camera looks at it.
  // These parts, the moving "Cam" and the board's "Panel" are all needed: if one is missing the
  // level gets no views at all, not half of them.
  Object* sign = level.gateSignObject ? level.gateSignObject->FindChild("Face") : nullptr;
  Object* choice = level.sections.empty() ? nullptr : level.sections[0].cam.Get();
  Object* rig = level.virtualCamObject.Get();
  Object* cam = rig ? rig->FindChild("Cam") : nullptr;
  Object* panel = level.gateStickerObject && level.gateStickerObject->Parent() ? level.gateStickerObject->Parent()->FindChild("Panel") : nullptr;
  if (!sign || !choice || !cam || !panel) return {};
  std::vector<SightView> out{StillView(choice->name, choice->transform.Position(), RendererPoints(sign), {root, spray})};
  Animator* move = level.VirtualCamAnimator();
  SightView placing{cam->name + " (placing)", {root, spray}, {}};
  // The closure holds plain pointers and poses the camera each time it runs, so the level's
  // objects must outlive the view.
  placing.stands.push_back([move, cam, panel] {
    if (move) {
      // The move is set almost to its end before the eye is read below; read earlier, the eye
      // would be wherever the camera stood.
      move->Play("MoveToSign", 0, 0.999f);
      move->Step(0);
    }
    std::vector<SightLine> lines;
    Vec3 eye = cam->transform.Position();
    // Only points facing the eye count. With the normal (0,0,1) and the eye 2 m in front the
    // product is 2 and the point stays; a back face gives -2 and is dropped.
    for (const SurfacePoint& p : RendererPoints(panel))
      if (Dot(p.normal, eye - p.position) > 0) lines.push_back({eye, p.position});
    return lines;
  });
  out.push_back(std::move(placing));
  return out;
}

PlayedViews ColouringViews(const SceneManager& scenes) {
  ColoringObjectsController* c = FindLive<ColoringObjectsController>(scenes);
  ColoringObjectsLevelSettings* level = c ? c->CurrentLevel() : nullptr;
  if (!level) return {};
  PlayedViews out{"colouring level " + std::to_string(c->LevelIndex() + 1), {}, {}};
  if (level->levelVar == LevelVariation::TypeC) {
    out.views = StickerViews(*level, SprayRoot(scenes));
    return out;
  }
  for (size_t i = 0; i < level->sections.size(); ++i) {
    const ColoringLevelSection& s = level->sections[i];
    // A section lacking a camera or stencil is passed over, but i still counts it, so later
    // sections keep their own numbers in the names.
    if (!s.cam || !s.stencil) continue;
    out.views.push_back(StillView(SectionName(i, s.cam.Get()), s.cam->transform.Position(),
                                  PaintPoints(s.stencil.Get(), s.paintCounter.Get()),
                                  {level->levelObj.Get(), SprayRoot(scenes)}));
  }
  return out;
}

// Initialising this constant is what registers ColouringViews, before any code here is called.
const bool kAdded = AddSightViews(ColoringObjectsController::kKind, ColouringViews);

}  // namespace

}  // namespace game
