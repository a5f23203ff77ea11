// The replay journal's reader: any bytes give a journal or one line of error, never a crash; an
// accepted journal has its end, and its frames read back the same when read twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/journal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  app::Journal a, b;
  std::string error;
  bool ok = a.Load(text, error);
  if (!ok) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // one line
    return 0;
  }
  if (a.EndFrame() < 1 || !b.Load(text, error) || b.EndFrame() != a.EndFrame() || b.EndHash() != a.EndHash())
    std::abort();
  return 0;
}
