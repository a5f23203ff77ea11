/*
 * Takes a graffiti level from its choice to its result, reaching the rest of the game through
 * event channels that may each be null. OnCreate has to come first, since it sets the level and
 * final camera that PaintDone uses. PaintDone stores the stars before the delayed completion
 * event, so its listeners find the grade already written.
 */
#include "game/minigames/graffiti/graffiti_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

float RestoredShare(engine::PaintableSurface& surface) {
  const engine::PaintTexture* tex = surface.PaintTex().get();
  if (!tex) return 0;
  int shown = tex->UnpaintedCount();
  // On a 512 by 256 surface, 98304 unpainted texels of 131072 give 0.75.
  return static_cast<float>(shown) / static_cast<float>(std::max(1, tex->Width() * tex->Height()));
}

void GraffitiController::OnCreate() {
  if (OnLoadSpray) {
    engine::Payload load{1, 1, 5.0f};
    OnLoadSpray->Raise(load);
  }
  // Counted in the normal list whatever order is played (countsNormalList in its row): each
  // world's walls are laid out so that every place of both orders has its own.
  std::vector<engine::Object*> roots;
  // A null entry keeps its slot, so the chosen index fits both roots and signPaintList.
  for (auto& l : signPaintList) roots.push_back(l ? l->levelObj.Get() : nullptr);
  levelIndex = ChooseLevelIndex({intLevel, intWorldLevelList}, kKind, roots, dontloadlevel,
                                "GraffitiController '" + object()->name + "'");
  for (auto& level : signPaintList)
    if (level) Show(level->levelObj, false);
  currentLevel = signPaintList.empty() ? nullptr : signPaintList[levelIndex];
  if (!currentLevel) {
    engine::Log::Warning("GraffitiController '" + object()->name + "': no graffiti level to show");
    return;
  }
  // The colour belongs to the chosen level, so it can only go out now; the load event has gone out
  // even if no level was found.
  if (OnChangeSprayColor) {
    engine::Payload colour{currentLevel->sprayColor};
    OnChangeSprayColor->Raise(colour);
  }
  Show(currentLevel->levelObj, true);
  currentFinalCamera = currentLevel->finalCamera;
}

void GraffitiController::OnFirstInput() {
  firstInput = true;
  Invoke(&GraffitiController::RaisePaintDone, kPaintDoneDelay);
}

void GraffitiController::RaisePaintDone() {
  if (OnPaintDone) OnPaintDone->Raise();
}

void GraffitiController::PaintDone() {
  if (levelComplete) return;
  levelComplete = true;
  engine::PaintableSurface* wall = currentLevel ? currentLevel->wall.Get() : nullptr;
  // Without a wall the share counts as 0, and the level still completes.
  if (intStars) intStars->value = StarsFor(wall ? RestoredShare(*wall) : 0, stars);
  Show(currentFinalCamera, true);
  Invoke(&GraffitiController::LeveComplete, kCompleteDelay);
}

void GraffitiController::LeveComplete() {
  if (OnLevelComplete) OnLevelComplete->Raise();
}

}  // namespace game
