/*
 * Makes a key from the running program's path, size and modification time and the asset hash, and
 * keeps it as the first line of a small file in the data folder. The caller makes the key,
 * compares it with the stored one, and stores it after a passed check. An empty key never matches
 * and is never written.
 */
#include "app/content_stamp.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "app/asset_hash.h"
#include "engine/core/file_text.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStampFile = "content-checked";

// The program file's size and time: a rebuild changes them without reading megabytes.
bool MixProgram(uint64_t& h) {
  std::error_code ec;
  // Linux's link to the running executable; where it cannot be read, the key stays empty.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return false;
  auto size = fs::file_size(exe, ec);
  if (ec) return false;
  auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
  if (ec) return false;
  MixText(h, exe.string() + ":" + std::to_string(static_cast<unsigned long long>(size)) + ":" +
             std::to_string(static_cast<long long>(time)));
  return true;
}

std::string StampPath(const std::string& dataDir) { return dataDir + "/" + kStampFile; }

}  // namespace

std::string ContentKey(const std::string& assetDir) {
  uint64_t h = kHashStart;
  if (!MixProgram(h) || !MixAssetFiles(h, assetDir)) return "";
  return HashText(h);
}

bool ContentCheckedBefore(const std::string& dataDir, const std::string& key) {
  if (key.empty()) return false;
  std::string stored;
  // With no newline, find gives npos and substr takes the whole text.
  return engine::ReadFileText(StampPath(dataDir), stored) && stored.substr(0, stored.find('\n')) == key;
}

void RememberContentCheck(const std::string& dataDir, const std::string& key) {
  if (key.empty()) return;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  engine::WriteFileText(StampPath(dataDir), key + "\n");
}

}  // namespace app
