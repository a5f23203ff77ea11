// The journal's ties to the files of a run: the build and data it names, and reading one back.
#include <string>

#include "app/asset_hash.h"
#include "app/journal.h"
#include "build_id.h"
#include "engine/core/file_text.h"

namespace app {
namespace {
constexpr size_t kMaxJournalBytes = 64u << 20;
}  // namespace

std::string BuildId() { return FRESHCOAT_BUILD_ID; }

// The same in the window and the browser: the browser's data folder holds the same files.
std::string DataHash(const std::string& assetDir) {
  uint64_t h = kHashStart;
  MixAssetFiles(h, assetDir);  // a folder that cannot be read whole: the hash of what could be
  return HashText(h);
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
