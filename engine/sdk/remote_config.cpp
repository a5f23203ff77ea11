/*
 * Turns remote settings into 64-bit integers from two sources: a JSON file through LoadRemoteFile
 * and ParseRemoteJson, and key/text pairs through ParseRemoteSettings. A single unusable value is
 * skipped and named in a warning, while a file that fails as a whole yields an empty result.
 */
#include "engine/sdk/remote_config.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/json_text.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr size_t kMaxFileBytes = 64 * 1024;  // a settings file is a few lines; more is not one

bool ToInt64(const Json& v, int64_t& out) {
  // The JSON library also reports unsigned numbers as integers, so they are left to the next
  // branch, where values above INT64_MAX are clamped instead of wrapping negative.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    out = v.get<int64_t>();
    return true;
  }
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    out = u > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(u);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 20.0 or 1e12 are whole numbers written as floats; 2.5 is not a setting we can use.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.2e18) return false;
    // The 9.2e18 limit lies just under 2^63, about 9.223e18, so this cast cannot overflow.
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

bool ParseDecimal(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // The whole text must be consumed: "-3" passes, "7x" stops at the x and fails, and an
  // out-of-range number sets errno. That is why errno is cleared before the call.
  if (*end || errno) return false;
  out = v;
  return true;
}

}  // namespace

bool ParseRemoteJson(const std::string& text, RemoteValues& out, std::vector<std::string>& skipped,
                     std::string& error) {
  Json doc;
  if (!ParseJsonText(text, doc, error)) return false;
  if (!doc.is_object()) {
    error = "expected an object of integer settings";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    int64_t v = 0;
    if (ToInt64(it.value(), v))
      out[it.key()] = v;
    else
      skipped.push_back(it.key());
  }
  return true;
}

RemoteValues ParseRemoteSettings(const RemoteTexts& settings) {
  RemoteValues out;
  for (auto& [key, text] : settings) {
    int64_t v = 0;
    if (!key.empty() && ParseDecimal(text, v))
      out[key] = v;
    else
      Log::Warning("Remote setting " + key + "=" + text + ": not an integer, ignored");
  }
  return out;
}

RemoteValues LoadRemoteFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  if (in.is_open()) ss << in.rdbuf();
  std::string text = ss.str();
  std::string error;
  RemoteValues values;
  std::vector<std::string> skipped;
  if (!in.is_open() || in.bad())
    error = "cannot be read";
  else if (text.size() > kMaxFileBytes)
    error = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
  else
    ParseRemoteJson(text, values, skipped, error);
  // Failure is judged by error alone, since the result of ParseRemoteJson is not used; a failing
  // path there has to fill it in.
  if (!error.empty()) {
    Log::Warning("Remote config " + path + ": " + error + "; using the defaults");
    return {};
  }
  if (!skipped.empty()) {
    std::string names;
    for (auto& k : skipped) names += (names.empty() ? "" : ", ") + k;
    Log::Warning("Remote config " + path + ": not integers, ignored: " + names);
  }
  return values;
}

}  // namespace engine
