// The remote settings on any bytes: as a JSON file and as one tester's KEY=VALUE setting. Only
// integers come out; anything else is skipped or refused with a reason, never a crash. An accepted
// file survives a round trip through a JSON writer, and its settings written out as a file read
// back the same.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdk/remote_config.h"
#include "tests/fuzz/data_round_trip.h"

namespace {

std::string Quoted(const std::string& s) {
  rapidjson::StringBuffer out;
  fuzz::Writer w(out);
  w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
  return std::string(out.GetString(), out.GetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetPrintToStdout(false);
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::RemoteValues values;
  std::vector<std::string> skipped;
  std::string error;
  if (engine::ParseRemoteJson(text, values, skipped, error)) {
    fuzz::CheckRoundTrip(text);
    std::string file = "{";
    for (auto& [key, value] : values) file += (file.size() > 1 ? "," : "") + Quoted(key) + ":" + std::to_string(value);
    engine::RemoteValues again;
    if (!engine::ParseRemoteJson(file + "}", again, skipped, error) || again != values) std::abort();
  }
  size_t eq = text.find('=');
  if (eq != std::string::npos) engine::ParseRemoteSettings({{text.substr(0, eq), text.substr(eq + 1)}});
  return 0;
}
