#include "engine/sdk/remote_config.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/assets/data_file.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;  // a settings file is a few lines; more is not one

// 20, 20.0 or 1e12 are whole numbers; 2.5, a text or beyond 64 bits is not a setting we can use.
bool ToInt64(const DataValue& v, int64_t& out) {
  if (v.kind != DataValue::Kind::Number) return false;
  double d = v.number;
  if (d != std::floor(d) || std::fabs(d) > 9.2e18) return false;
  out = static_cast<int64_t>(d);
  return true;
}

bool ParseDecimal(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end || errno) return false;
  out = v;
  return true;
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
    if (!key.empty() && ParseDecimal(text, v))
      out[key] = v;
    else
      Log::Warning("Remote setting " + key + "=" + text + ": not an integer, ignored");
  }
  return out;
}

RemoteValues LoadRemoteFile(const std::string& path) {
  std::string text, error;
  RemoteValues values;
  std::vector<std::string> skipped;
  if (!ReadFileText(path, text))
    error = "cannot be read";
  else if (text.size() > kMaxFileBytes)
    error = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
  else
    ParseRemoteJson(text, values, skipped, error);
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
