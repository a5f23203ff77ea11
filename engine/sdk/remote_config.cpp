#include "engine/sdk/remote_config.h"

#include <cmath>

#include "engine/assets/data_file.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"
#include "engine/core/short_text.h"

namespace engine {
namespace {

constexpr size_t kMaxFileBytes = 256 * 1024;  // a settings file is a few lines; more is not one
constexpr size_t kMaxNamed = 10;               // skipped keys named in the warning

// 20, 20.0 or 1e12 are whole numbers; 2.5, a text or beyond 64 bits is not a setting we can use.
bool ToInt64(const DataValue& v, int64_t& out) {
  if (v.kind != DataValue::Kind::Number) return false;
  double d = v.number;
  if (d != std::floor(d) || std::fabs(d) > 9.2e18) return false;
  out = static_cast<int64_t>(d);
  return true;
}

// A setting given as text reads by the file's rules: 20, 20.0 and 1e12 are whole numbers.
bool ParseWhole(const std::string& s, int64_t& out) {
  DataValue v;
  std::string error;
  return ParseData(s, v, error) && ToInt64(v, out);
}

}  // namespace

bool ParseRemoteJson(const std::string& text, RemoteValues& out, std::vector<std::string>& skipped,
                     std::string& error) {
  DataValue doc;
  if (!ParseData(text, doc, error)) return false;
  if (doc.kind != DataValue::Kind::Object) {
    error = "expected an object of integer settings";
    return false;
  }
  for (auto& [key, value] : doc.fields) {
    int64_t v = 0;
    if (ToInt64(value, v))
      out[key] = v;
    else
      skipped.push_back(key);
  }
  return true;
}

RemoteValues ParseRemoteSettings(const RemoteTexts& settings) {
  RemoteValues out;
  for (auto& [key, text] : settings) {
    int64_t v = 0;
    if (!key.empty() && ParseWhole(text, v))
      out[key] = v;
    else
      Log::Warning("Remote setting " + Shortened(key) + "=" + Shortened(text) + ": not an integer, ignored");
  }
  return out;
}

RemoteValues LoadRemoteFile(const std::string& path) {
  std::string text, error;
  RemoteValues values;
  std::vector<std::string> skipped;
  error = ReadFileLimited(path, text, kMaxFileBytes);
  if (error.empty()) ParseRemoteJson(text, values, skipped, error);
  if (!error.empty()) {
    Log::Warning("Remote config " + path + ": " + error + "; using the defaults");
    return {};
  }
  if (!skipped.empty()) {
    std::string names;
    for (size_t i = 0; i < skipped.size() && i < kMaxNamed; ++i) names += (i ? ", " : "") + Shortened(skipped[i]);
    if (skipped.size() > kMaxNamed) names += " and " + std::to_string(skipped.size() - kMaxNamed) + " more";
    Log::Warning("Remote config " + path + ": not integers, ignored: " + names);
  }
  return values;
}

}  // namespace engine
