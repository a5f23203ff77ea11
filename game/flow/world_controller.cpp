/*
 * Runs a world's scene: it picks one of two level orders, lays out the marks of the levels and
 * then loads the next level, the hand-shake or, in a new world, the arrival. The order must be
 * chosen first, as the later steps read the current mark list and kind list through pointers set
 * there. Level progress lives in saved variables, so each visit picks up from them. Decor unlocks
 * run separately, as a timed sequence round one remembered index.
 */
#include "game/flow/world_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/level_kind.h"
#include "game/services/services_names.h"

namespace game {
namespace {

// An empty reference is simply ignored, so scenes may leave optional objects unset.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (engine::Object* obj = o.Get()) obj->SetActive(shown);
}

}  // namespace

// A kind missing from the table falls back to its first row, so the table must have at least one.
std::string LevelSceneName(int kind, int world) {
  const LevelKindTable& kinds = LevelKinds();
  const LevelKind* row = kinds.Find(kind);
  if (!row) row = &kinds.Rows().front();
  return KindSceneName(row->scenePrefix, world);
}

std::string WorldSceneName(int world) { return "World" + std::to_string(world + 1); }

void ObjectsSwap::Default() {
  Show(objFrom, true);
  Show(objTo, false);
}

void ObjectsSwap::Swap() {
  Show(objFrom, false);
  Show(objTo, true);
}

void WorldController::OnCreate() {
  ChooseOrder();
  // Published in a variable because LoadLevel later sends it with OnWorldLoad.
  intLevelListLength->value = static_cast<int>(currentLevelList->size());
  Show(finalCam, false);
  if (!dontLoadMarks) LayOutMarks();
  Show(arrivalObj, false);
  // A level equal to the list's length means that the world is done. For five levels, 0 to 4 are
  // played and 5 opens the hand-shake.
  if (intLevel->value >= static_cast<int>(currentLevelList->size())) {
    engine::Engine::Get().Scenes().LoadScene(kShakeHandsScene, engine::LoadMode::AdditiveBackground);
    return;
  }
  // The arrival plays only before the first level and only until LoadLevel has saved intVanArrived
  // as 1, so reopening the game during level 0 goes straight to the level.
  if (intLevel->value == 0 && intVanArrived->value == 0) {
    if (engine::Animator* anim = arriveSceneAnim.Get()) anim->speed = animSpeedUp;
    Show(arrivalObj, true);  // the arrival calls LoadLevel when it ends
    return;
  }
  if (!dontLoadScene) LoadLevel();
}

// The mark list and the kind list are switched together, since both are indexed by level. Each
// swap is first put in its default state, so the result does not depend on how the scene was left.
void WorldController::ChooseOrder() {
  currentLevelList = &levelList;
  intListCurrentWorldScenes = intListWorldsScenes;
  for (auto& s : swapList) s.Default();
  if (intColoringObjectsActive->value == 1) {
    currentLevelList = &levelAlternativeList;
    intListCurrentWorldScenes = intListWorldScenesAlternative;
    for (auto& s : swapList) s.Swap();
  }
}

// Done levels show their marks; a leaf level's leaves show only while it is still to come.
void WorldController::LayOutMarks() {
  const std::vector<int>& kinds = intListCurrentWorldScenes->list;
  int length = static_cast<int>(kinds.size());
  if (length == 0) {
    engine::Log::Warning(object()->name + ": the world's level list is empty");
    return;
  }
  // OnCreate lays out the marks before its check for a finished world, so the level may equal the
  // length here and is capped at the last index.
  int done = intLevel->value < length ? intLevel->value : length - 1;
  for (int i = 0; i < static_cast<int>(currentLevelList->size()); ++i) SetMark(i, false);
  for (int i = 0; i < done; ++i) SetMark(i, true);
  // Kinds with markUntilPlayed work the other way round from the loop above. At level 2, such a
  // kind at index 1 or 2 is hidden and one at index 4 is shown.
  for (int c = 0; c < length; ++c) {
    const LevelKind* row = LevelKinds().Find(kinds[c]);
    if (!row || !row->markUntilPlayed) continue;
    SetMark(c, true);
    if (c <= done) SetMark(c, false);
  }
}

// The kind list and the mark list can differ in length, so an index without a mark is dropped
// here.
void WorldController::SetMark(int index, bool shown) {
  if (index >= 0 && index < static_cast<int>(currentLevelList->size())) Show((*currentLevelList)[index], shown);
}

void WorldController::LoadLevel() {
  int level = intLevel->value;
  // This test has to come before intVanArrived is set below: when the arrival itself calls in, the
  // variable is still 0 and the van keeps its parent.
  if ((level == 0 && intVanArrived->value == 1) || level >= 1)
    if (engine::Object* v = van.Get()) v->SetParent(nullptr, true);  // stays while the arrival set-up is hidden
  intVanArrived->value = 1;
  intVanArrived->Save();
  const std::vector<int>& kinds = intListCurrentWorldScenes->list;
  if (level < 0 || level >= static_cast<int>(kinds.size())) {
    engine::Log::Warning(object()->name + ": no level " + std::to_string(level) + " in the world's level list");
    return;
  }
  // This may move intLevel on, so the kind below is read from the variable again and not from
  // level.
  if (!SkipLevelsWithoutScene()) return;
  int kind = kinds[intLevel->value];
  engine::Engine::Get().Scenes().LoadScene(LevelSceneName(kind, intWorld->value), engine::LoadMode::Additive);
  // Listeners get the level's kind first, then the number of levels in the world.
  OnLevelLoad->Raise(engine::Payload{kind});
  OnWorldLoad->Raise(engine::Payload{intLevelListLength->value});
}

// A level whose kind has no scene in this build counts as done, so the player goes on to the next
// level, or to the hand-shake after the last. False when no level is left to load.
bool WorldController::SkipLevelsWithoutScene() {
  const std::vector<int>& kinds = intListCurrentWorldScenes->list;
  engine::SceneManager& scenes = engine::Engine::Get().Scenes();
  int level = intLevel->value;
  while (level < static_cast<int>(kinds.size()) && !scenes.IsRegistered(LevelSceneName(kinds[level], intWorld->value))) {
    engine::Log::Error(object()->name + ": level " + std::to_string(level) + " has no scene '" +
                       LevelSceneName(kinds[level], intWorld->value) + "'; counted as done");
    // Saved at each step, so a restart does not go through the same levels again. In a list of
    // five with no scenes for 3 and 4, level 3 moves to 5, the hand-shake is loaded and the caller
    // stops.
    intLevel->value = ++level;
    intLevel->Save();
  }
  if (level < static_cast<int>(kinds.size())) return true;
  scenes.LoadScene(kShakeHandsScene, engine::LoadMode::AdditiveBackground);
  return false;
}

// Winning and losing lead to the same final camera, 0.1 s later.
void WorldController::OnLevelComplete() { Invoke(&WorldController::LateEnableFinalCamera, 0.1f); }

void WorldController::OnLevelFailed() { Invoke(&WorldController::LateEnableFinalCamera, 0.1f); }

void WorldController::LateEnableFinalCamera() { Show(finalCam, true); }

void WorldController::UnlockDecor(const engine::Payload* o) {
  int index = engine::PayloadInt(o, 0);
  if (index < 0 || index >= static_cast<int>(decorList.size())) {
    engine::Log::Warning(object()->name + ": no decor item " + std::to_string(index));
    return;
  }
  // The delayed calls take no argument, so the index is remembered here. The camera comes on at
  // once, the item appears after 1 s and the camera goes off after 3 s, leaving 2 s to see the
  // item.
  decorIndex = index;
  Show(decorList[index].camera, true);
  Invoke(&WorldController::ShowDecor, 1.0f);
  Invoke(&WorldController::DeactivateCamera, 3.0f);
}

// Gives null when decorIndex is outside the list, which both delayed steps check before showing or
// hiding anything.
DecorData* WorldController::CurrentDecor() {
  return decorIndex >= 0 && decorIndex < static_cast<int>(decorList.size()) ? &decorList[decorIndex] : nullptr;
}

void WorldController::ShowDecor() {
  if (DecorData* d = CurrentDecor()) Show(d->obj, true);
}

void WorldController::DeactivateCamera() {
  if (DecorData* d = CurrentDecor()) Show(d->camera, false);
}

// Single mode replaces the world scene, whereas levels are loaded additively on top of it.
void WorldController::LoadOffice() { engine::Engine::Get().Scenes().LoadScene(kOfficeScene, engine::LoadMode::Single); }

}  // namespace game
