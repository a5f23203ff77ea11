// The remote settings on any bytes: as a JSON file and as one tester's KEY=VALUE setting. Only
// integers come out; anything else is skipped or refused with a reason, never a crash.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdk/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetPrintToStdout(false);
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::RemoteValues values;
  std::vector<std::string> skipped;
  std::string error;
  engine::ParseRemoteJson(text, values, skipped, error);
  size_t eq = text.find('=');
  if (eq != std::string::npos) engine::ParseRemoteSettings({{text.substr(0, eq), text.substr(eq + 1)}});
  return 0;
}
