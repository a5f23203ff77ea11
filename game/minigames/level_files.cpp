// The level files: the flow's, the shop's and the sounds', and each kind's from its row in the
// table of kinds.
#include "game/core/level_files.h"
#include "game/core/level_kind.h"
#include "game/core/sound_data.h"
#include "game/flow/flow_data.h"
#include "game/shop/shop_data.h"

namespace game {

void RegisterLevelFiles(LevelFiles& files) {
  files.Add<FlowContent>("flow", ReadFlowContent);  // the customers, their messages, the van, the hand-shake
  files.Add<ShopContent>("shop", ReadShopContent);  // the shop's prices
  for (const LevelKind& kind : LevelKinds().Rows())
    if (kind.addLevelFile) kind.addLevelFile(files);
  files.Add<SoundContent>("sound", ReadSoundContent);  // the sounds' volumes and the worlds' music
}

KindLayouts LayoutsOf(const LevelFiles& files, int kind, int world) {
  const LevelKind* row = LevelKinds().Find(kind);
  return row && row->layouts ? row->layouts(files, world) : KindLayouts{0, ""};
}

}  // namespace game
