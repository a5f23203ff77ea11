// The save file on any bytes, both ways. As a file: the reader must answer (values or a reason),
// never crash, and what it accepts must write back to a text it reads the same. As a store: any
// keys and values the game could hold (built from the bytes) must write to a file that reads back
// equal, so no value can make a save unreadable.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/store/file_store.h"

namespace {

using Values = std::map<std::string, engine::Store::Value>;

void FileReadsBackTheSame(const std::string& text) {
  Values values, again;
  std::string error;
  if (!engine::FileStore::Parse(text, values, error)) return;
  if (!engine::FileStore::Parse(engine::FileStore::Serialise(values), again, error) || again != values) std::abort();
}

void StoreReadsBackEqual(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Values values;
  while (in.remaining_bytes() > 0) {
    std::string key = in.ConsumeRandomLengthString(64);
    if (in.ConsumeBool())
      values[key] = in.ConsumeIntegral<int>();
    else
      values[key] = in.ConsumeRandomLengthString(256);
  }
  Values again;
  std::string error;
  if (!engine::FileStore::Parse(engine::FileStore::Serialise(values), again, error) || again != values) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetPrintToStdout(false);
  FileReadsBackTheSame(std::string(reinterpret_cast<const char*>(data), size));
  StoreReadsBackEqual(data, size);
  return 0;
}
