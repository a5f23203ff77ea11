// The save file's reader on any bytes: it must answer (values or a reason), never crash, and what
// it accepts must write back to a text it reads the same.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/store/file_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetPrintToStdout(false);
  std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, engine::Store::Value> values;
  std::string error;
  if (!engine::FileStore::Parse(text, values, error)) return 0;
  std::map<std::string, engine::Store::Value> again;
  if (!engine::FileStore::Parse(engine::FileStore::Serialise(values), again, error) || again != values) std::abort();
  return 0;
}
