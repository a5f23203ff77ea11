/*
 * Finds the running engine's store for data assets, and logs its absence once however many assets
 * ask for it.
 */
#include "engine/assets/data_asset.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

Store* DataAsset::GetStore() {
  Engine* e = Engine::Current();
  Store* s = e ? e->GetStore() : nullptr;
  static bool warned = false;
  if (!s && !warned) {
    warned = true;
    Log::Error("Data assets: no store is open; values are kept in memory only");
  }
  return s;
}

}  // namespace engine
