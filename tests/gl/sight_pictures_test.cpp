// Pictures of each kind of level in every world as the player sees it, from the level's own
// camera: the level started, the pointer held a moment (a line machine drives onto its strips),
// and for signs and colouring one picture per section's camera. The docs' pictures of the views
// come from here: FRESHCOAT_SHOTS=docs build/debug/tests/gl_tests --gtest_filter='SightPictures.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <unistd.h>  // getpid: parallel runs get their own folders

#include "game/flow/world_content.h"
#include "game/flow/world_controller.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "tests/gl/game_launch.h"

namespace {

using namespace engine;
using testing_support::Launch;

// A level of each kind in the shipped (alternative) order: the kind's `nth` place in it (from 0).
struct Shot {
  const char* name;
  int kind, nth;
};
// Kinds by their number in the level lists.
const Shot kShots[] = {{"line", 0, 2},     {"sign", 1, 0},      {"leaf", 2, 0},       {"roller", 3, 0},
                       {"graffiti", 4, 0}, {"colouring", 5, 0}, {"colouring2", 5, 1}};

// The place of a shot in a world's shipped order, or -1.
int PlaceOf(const Launch& run, int world, const Shot& shot) {
  const auto* list = run.game->Assets().Find<IntListObject>(game::LevelListId(world, true));
  for (int i = 0, seen = 0; list && i < list->Length(); ++i)
    if (list->list[i] == shot.kind && seen++ == shot.nth) return i;
  return -1;
}

template <class T>
T* FindLive(Launch& run) {
  for (Scene* s : run.engine.Scenes().LoadedScenes())
    for (const auto& root : s->Roots())
      if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

// The sections after the first: how many, and a step on to the next (painted or not).
struct Sections {
  int count = 1;
  std::function<void()> next;
};
Sections SectionsOf(Launch& run) {
  if (auto* sign = FindLive<game::SignPaintController>(run); sign && sign->CurrentLevel())
    return {static_cast<int>(sign->CurrentLevel()->sections.size()), [sign] { sign->NextSection(); }};
  if (auto* c = FindLive<game::ColoringObjectsController>(run); c && c->CurrentLevel())
    return {static_cast<int>(c->CurrentLevel()->sections.size()), [c] { c->NextSection(); }};
  return {};
}

// A place of a world reached through the save (the place chosen once the data is read, before the
// world scene reads it), the world scene and its level scene loaded.
bool LaunchAt(Launch& run, const std::string& folder, int world, const std::function<int(const Launch&)>& placeOf,
              std::string& scene) {
  if (!run.Start(folder, [&](Store& s) {
        s.SetInt("intWorld", world);
        s.SetInt("intJobAccepted", 1);
        s.SetInt("intVanArrived", 1);
      }))
    return false;
  int place = std::max(0, placeOf(run));
  run.game->Assets().Find<IntVariableObject>("intLevel")->value = place;
  int kind = run.game->Assets().Find<IntListObject>(game::LevelListId(world, true))->list[place];
  scene = game::LevelSceneName(kind, world);
  for (int i = 0; i < 600 && !run.engine.Scenes().GetScene(scene); ++i) run.Step();
  return true;
}

TEST(SightPictures, EachKindInEveryWorldFromThePlayersCamera) {
  std::string folder = std::filesystem::temp_directory_path().string() + "/freshcoat-sight-pictures-" + std::to_string(getpid());
  for (int world = 0; world < 4; ++world)
    for (const Shot& shot : kShots) {
      std::string name = "sight_world" + std::to_string(world + 1) + "_" + shot.name;
      SCOPED_TRACE(name);
      std::filesystem::remove_all(folder);
      Launch run;
      run.width = 360;
      run.height = 640;
      std::string scene;
      if (!LaunchAt(run, folder, world, [&](const Launch& r) { return PlaceOf(r, world, shot); }, scene)) GTEST_SKIP() << "no offscreen GL here: " << run.error;
      ASSERT_NE(run.engine.Scenes().GetScene(scene), nullptr) << scene;
      run.Seconds(1.5f);
      Vec2 middle{180, 380};
      run.engine.GetInput().QueuePointerDown(middle);
      run.Step();
      run.engine.GetInput().QueuePointerUp(middle);
      run.Seconds(1);
      run.engine.GetInput().QueuePointerDown(middle);
      run.Seconds(1.5f);
      EXPECT_TRUE(run.Picture(name + ".png"));
      run.engine.GetInput().QueuePointerUp(middle);
      Sections sections = SectionsOf(run);
      for (int k = 1; k < sections.count; ++k) {
        sections.next();
        run.Seconds(2.5f);
        EXPECT_TRUE(run.Picture(name + "_section" + std::to_string(k + 1) + ".png"));
      }
    }
  std::filesystem::remove_all(folder);
}

// A narrow phone (360 x 780): the colouring object and the shop's figure fit the view.
TEST(SightPictures, ANarrowPhoneSeesTheWholeColouredObjectAndShopFigure) {
  std::string folder = std::filesystem::temp_directory_path().string() + "/freshcoat-sight-narrow-" + std::to_string(getpid());
  for (const char* picture : {"narrow_colouring.png", "narrow_shop_skins.png"}) {
    std::filesystem::remove_all(folder);
    Launch run;
    run.width = 360;
    run.height = 780;
    std::string scene;
    bool shop = std::string(picture) == "narrow_shop_skins.png";
    if (!LaunchAt(run, folder, 0, [&](const Launch& r) { return shop ? 0 : PlaceOf(r, 0, kShots[5]); }, scene)) GTEST_SKIP() << "no offscreen GL here: " << run.error;
    run.Seconds(1.5f);
    if (shop) {
      run.TapOn("BtnShop");
      run.TapOn("TabSkins");
      run.Seconds(1);
    }
    EXPECT_TRUE(run.Picture(picture));
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
