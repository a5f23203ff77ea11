#include "app/content_stamp.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/file_text.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStampFile = "content-checked";

void Mix(uint64_t& h, const char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 0x100000001b3ull;
}

void Mix(uint64_t& h, const std::string& s) { Mix(h, s.data(), s.size() + 1); }  // with its end

// The program file's size and time: a rebuild changes them without reading megabytes.
bool MixProgram(uint64_t& h) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  auto size = fs::file_size(exe, ec);
  if (ec) return false;
  auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
  if (ec) return false;
  Mix(h, exe.string() + ":" + std::to_string(static_cast<unsigned long long>(size)) + ":" +
             std::to_string(static_cast<long long>(time)));
  return true;
}

bool MixAssets(uint64_t& h, const std::string& assetDir) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(assetDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  if (ec || files.empty()) return false;
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::string bytes;
    if (!engine::ReadFileText(f.string(), bytes)) return false;
    Mix(h, fs::relative(f, assetDir, ec).generic_string());
    Mix(h, bytes);
  }
  return true;
}

std::string StampPath(const std::string& dataDir) { return dataDir + "/" + kStampFile; }

}  // namespace

std::string ContentKey(const std::string& assetDir) {
  uint64_t h = 0xcbf29ce484222325ull;
  if (!MixProgram(h) || !MixAssets(h, assetDir)) return "";
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool ContentCheckedBefore(const std::string& dataDir, const std::string& key) {
  if (key.empty()) return false;
  std::string stored;
  return engine::ReadFileText(StampPath(dataDir), stored) && stored.substr(0, stored.find('\n')) == key;
}

void RememberContentCheck(const std::string& dataDir, const std::string& key) {
  if (key.empty()) return;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  engine::WriteFileText(StampPath(dataDir), key + "\n");
}

}  // namespace app
