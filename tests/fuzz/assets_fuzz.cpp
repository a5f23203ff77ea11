// The data-file readers on any bytes: the asset registry (assets/*.json: read, resolve, enable
// against a memory store) and the line-keeping reader of the level files. Broken input gives a
// reason, never a crash; accepted input survives a round trip through a JSON writer.
#include <cstdint>
#include <string>

#include "engine/assets/data_file.h"
#include "engine/assets/registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "tests/fuzz/data_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetPrintToStdout(false);
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::MemoryStore store;
  engine::Engine engine;
  engine.SetStore(&store);
  engine::AssetRegistry registry;
  std::string error;
  if (registry.LoadText("fuzz.json", text, error)) registry.Finish(error);
  fuzz::CheckRoundTrip(text);
  return 0;
}
