// The level file of each kind of level; each kind's folder holds its reader.
#include "game/core/level_files.h"
#include "game/core/sound_data.h"
#include "game/flow/flow_data.h"
#include "game/flow/world_controller.h"
#include "game/minigames/colouring/colouring_data.h"
#include "game/minigames/graffiti/graffiti_data.h"
#include "game/minigames/leaf/leaf_data.h"
#include "game/minigames/line/line_data.h"
#include "game/minigames/roller/roller_data.h"
#include "game/minigames/sign/sign_data.h"
#include "game/minigames/straight_line/straight_line_data.h"
#include "game/shop/shop_data.h"

namespace game {

void RegisterLevelFiles(LevelFiles& files) {
  files.Add<FlowContent>("flow", ReadFlowContent);  // the customers, their messages, the van, the hand-shake
  files.Add<LineContent>("line", ReadLineContent);
  files.Add<StraightLineContent>("straight_line", ReadStraightLineContent);
  files.Add<ShopContent>("shop", ReadShopContent);  // the shop's prices
  files.Add<RollerContent>("roller", ReadRollerContent);
  files.Add<LeafContent>("leaf", ReadLeafContent);
  files.Add<SignContent>("sign", ReadSignContent);
  files.Add<GraffitiContent>("graffiti", ReadGraffitiContent);
  files.Add<ColouringContent>("colouring", ReadColouringContent);
  files.Add<SoundContent>("sound", ReadSoundContent);  // the sounds' volumes and the worlds' music
}

namespace {

template <class Worlds>
int LevelsIn(const Worlds& worlds, int world) {
  return world >= 0 && world < static_cast<int>(worlds.size()) ? static_cast<int>(worlds[world].levels.size()) : 0;
}

}  // namespace

KindLayouts LayoutsOf(const LevelFiles& files, int kind, int world) {
  switch (kind) {
    case kLinePainting: {
      const auto& worlds = files.Get<LineContent>().worlds;
      int n = world >= 0 && world < static_cast<int>(worlds.size()) ? static_cast<int>(worlds[world].size()) : 0;
      return {n, files.PathOf("line"), false};
    }
    case kSignPainting: return {LevelsIn(files.Get<SignContent>().worlds, world), files.PathOf("sign"), false};
    case kLeafBlowing: return {LevelsIn(files.Get<LeafContent>().worlds, world), files.PathOf("leaf"), false};
    case kRollPainting: return {LevelsIn(files.Get<RollerContent>().worlds, world), files.PathOf("roller"), true};
    case kGraffiti: return {LevelsIn(files.Get<GraffitiContent>().worlds, world), files.PathOf("graffiti"), true};
    case kColoringObjects:
      return {LevelsIn(files.Get<ColouringContent>().worlds, world), files.PathOf("colouring"), false};
  }
  return {0, "", false};
}

}  // namespace game
