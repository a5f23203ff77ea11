/*
 * Walks a folder tree, sorts the relative paths and feeds each path, then that file's bytes, into
 * one running hash. The caller owns the hash, starts it at kHashStart and turns it into text last.
 * ListFiles skips what it cannot open or stat, while a listed file that cannot be read makes
 * MixAssetFiles fail.
 */
#include "app/asset_hash.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "engine/core/file_text.h"

namespace app {
namespace {

// Every regular file under dir, as paths relative to it (plain POSIX: the browser's file system too).
void ListFiles(const std::string& dir, const std::string& prefix, std::vector<std::string>& out) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    std::string path = dir + "/" + name;
    if (stat(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) ListFiles(path, prefix + name + "/", out);
    else if (S_ISREG(st.st_mode)) out.push_back(prefix + name);
  }
  closedir(d);
}

}  // namespace

void MixText(uint64_t& h, const std::string& text) {
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
  h = h * 0x100000001b3ull;  // the end: a zero byte
}

bool MixAssetFiles(uint64_t& h, const std::string& assetDir) {
  std::vector<std::string> files;
  ListFiles(assetDir, "", files);
  // readdir promises no order; sorting gives the same files the same hash on each file system.
  std::sort(files.begin(), files.end());
  for (const std::string& f : files) {
    std::string bytes;
    if (!engine::ReadFileText(assetDir + "/" + f, bytes)) return false;
    MixText(h, f);
    MixText(h, bytes);
  }
  return !files.empty();
}

std::string HashText(uint64_t h) {
  // 16 digits and the closing zero need 17 bytes.
  char text[20];
  std::snprintf(text, sizeof text, "%016" PRIx64, h);
  return text;
}

}  // namespace app
