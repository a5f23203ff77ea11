// The table of kinds: one row per kind's folder, the only place that names them all.
#include "game/core/level_kind.h"
#include "game/minigames/colouring/colouring_kind.h"
#include "game/minigames/graffiti/graffiti_kind.h"
#include "game/minigames/leaf/leaf_kind.h"
#include "game/minigames/line/line_kind.h"
#include "game/minigames/roller/roller_kind.h"
#include "game/minigames/sign/sign_kind.h"
#include "game/minigames/straight_line/straight_line_kind.h"

namespace game {

LevelKindTable& LevelKinds() {
  static LevelKindTable* table = [] {
    auto* t = new LevelKindTable();
    for (LevelKind (*row)() : {LineKind, SignKind, LeafKind, RollerKind, GraffitiKind, ColouringKind, StraightLineKind})
      t->Add(row());
    return t;
  }();
  return *table;
}

}  // namespace game
