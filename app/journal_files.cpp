// The journal's ties to the files of a run: the build and data it names, and reading one back.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "app/journal.h"
#include "build_id.h"
#include "engine/core/file_text.h"

namespace app {
namespace {

constexpr size_t kMaxJournalBytes = 64u << 20;

// Every regular file under dir, as paths relative to it.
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

std::string BuildId() { return FRESHCOAT_BUILD_ID; }

// The same in the window and the browser: the browser's data folder holds the same files.
std::string DataHash(const std::string& assetDir) {
  std::vector<std::string> files;
  ListFiles(assetDir, "", files);
  std::sort(files.begin(), files.end());
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const std::string& s) {
    for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
    h = (h ^ 0xff) * 0x100000001b3ull;
  };
  for (const std::string& f : files) {
    std::string bytes;
    if (!engine::ReadFileText(assetDir + "/" + f, bytes)) bytes = "(unreadable)";
    mix(f);
    mix(bytes);
  }
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
  return buf;
}

bool ReadJournal(const std::string& path, Journal& journal, std::string& error) {
  std::string text;
  if (std::string why = engine::ReadFileLimited(path, text, kMaxJournalBytes); !why.empty()) {
    error = why;
    return false;
  }
  return journal.Load(text, error);
}

}  // namespace app
