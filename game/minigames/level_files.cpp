// The level file of each kind of level; each kind's folder holds its reader.
#include "game/core/level_files.h"
#include "game/core/sound_data.h"
#include "game/flow/flow_data.h"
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

}  // namespace game
