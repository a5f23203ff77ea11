// Pictures of each kind of level in every world as the player sees it, from the level's own
// camera: the level started, the pointer held a moment (a line machine drives onto its strips),
// and for signs and colouring one picture per section's camera. The docs' pictures of the views
// come from here: FRESHCOAT_SHOTS=docs build/debug/tests/gl_tests --gtest_filter='SightPictures.*'
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/virtual_camera.h"
#include "game/flow/world_content.h"
#include "game/flow/world_controller.h"
#include "game/minigames/colouring/coloring_objects_controller.h"
#include "game/minigames/sign/sign_paint_controller.h"
#include "tests/gl/game_launch.h"

namespace {

using namespace engine;
using testing_support::Launch;

// Places of the shipped (alternative) order, 0-based: one level of each kind, both colourings.
struct Shot {
  const char* kind;
  int place;
};
const Shot kShots[] = {{"line", 7}, {"sign", 5}, {"leaf", 4}, {"roller", 1}, {"graffiti", 8}, {"colouring", 2}, {"colouring2", 6}};

template <class T>
T* FindLive(Launch& run) {
  for (Scene* s : run.engine.Scenes().LoadedScenes())
    for (const auto& root : s->Roots())
      if (T* t = root->GetComponentInChildren<T>()) return t;
  return nullptr;
}

std::vector<Object*> SectionCameras(Launch& run) {
  std::vector<Object*> out;
  if (auto* sign = FindLive<game::SignPaintController>(run); sign && sign->CurrentLevel())
    for (const game::LevelSection& s : sign->CurrentLevel()->sections) out.push_back(s.cam.Get());
  if (auto* c = FindLive<game::ColoringObjectsController>(run); c && c->CurrentLevel())
    for (const game::ColoringLevelSection& s : c->CurrentLevel()->sections) out.push_back(s.cam.Get());
  return out;
}

TEST(SightPictures, EachKindInEveryWorldFromThePlayersCamera) {
  std::string folder = std::filesystem::temp_directory_path().string() + "/freshcoat-sight-pictures";
  for (int world = 0; world < 4; ++world)
    for (const Shot& shot : kShots) {
      std::string name = "sight_world" + std::to_string(world + 1) + "_" + shot.kind;
      SCOPED_TRACE(name);
      std::filesystem::remove_all(folder);
      Launch run;
      run.width = 360;
      run.height = 640;
      bool gl = run.Start(folder, [&](Store& s) {
        s.SetInt("intWorld", world);
        s.SetInt("intJobAccepted", 1);
        s.SetInt("intVanArrived", 1);
        s.SetInt("intLevel", shot.place);
      });
      if (!gl) GTEST_SKIP() << "no offscreen GL here: " << run.error;
      int kind = run.game->Assets().Find<IntListObject>(game::LevelListId(world, true))->list[shot.place];
      std::string scene = game::LevelSceneName(kind, world);
      for (int i = 0; i < 600 && !run.engine.Scenes().GetScene(scene); ++i) run.Step();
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
      std::vector<Object*> cams = SectionCameras(run);
      for (size_t k = 1; k < cams.size(); ++k) {
        if (!cams[k]) continue;
        cams[k]->SetActive(true);
        cams[k]->GetComponent<VirtualCamera>()->priority = 100 + static_cast<int>(k);
        run.Seconds(2);
        EXPECT_TRUE(run.Picture(name + "_section" + std::to_string(k + 1) + ".png"));
      }
    }
  std::filesystem::remove_all(folder);
}

}  // namespace
