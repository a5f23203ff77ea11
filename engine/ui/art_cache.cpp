/*
 * Stores each painted picture as a fixed header followed by its raw RGBA bytes, one file per key
 * in the folder given to SetFolder. Load and Store build the same header from the wanted size and
 * the art version, so a single byte comparison decides whether an entry still fits.
 */
#include "engine/ui/art_cache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "art_version.h"
#include "engine/core/file_text.h"
#include "engine/core/log.h"

namespace engine::art_cache {
namespace {

constexpr char kMagic[8] = {'F', 'C', 'A', 'R', 'T', '1', '\n', '\0'};

// pad fills the gap before the integers, so the struct has no hidden bytes and can be compared
// with memcmp. MakeHeader zeroes it first for the same reason.
struct Header {
  char magic[8];
  char version[33];
  char pad[7];
  int32_t width, height;
};

std::string& FolderRef() {
  static std::string folder;
  return folder;
}
bool warnedWrite = false;  // once per folder

// Replacing other characters keeps separators out of the name: "a/b" becomes a_b.art.
std::string PathOf(const std::string& key) {
  std::string name;
  for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' ? c : '_';
  return FolderRef() + "/" + name + ".art";
}

Header MakeHeader(int width, int height) {
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  static_assert(sizeof FRESHCOAT_ART_VERSION <= sizeof h.version);
  std::memcpy(h.version, FRESHCOAT_ART_VERSION, sizeof FRESHCOAT_ART_VERSION);
  h.width = width, h.height = height;
  return h;
}

}  // namespace

void SetFolder(const std::string& folder) {
  FolderRef() = folder;
  warnedWrite = false;
}

const std::string& Folder() { return FolderRef(); }

const char* Version() { return FRESHCOAT_ART_VERSION; }

bool Load(const std::string& key, int width, int height, uint8_t* rgba) {
  if (FolderRef().empty()) return false;
  FILE* in = std::fopen(PathOf(key).c_str(), "rb");
  if (!in) return false;
  Header want = MakeHeader(width, height), got{};
  bool ok = std::fread(&got, 1, sizeof got, in) == sizeof got && std::memcmp(&want, &got, sizeof got) == 0;
  if (ok) {
    // Widened before multiplying; a 100 x 50 picture takes 20000 bytes after the header.
    size_t bytes = size_t(width) * height * 4;
    ok = std::fread(rgba, 1, bytes, in) == bytes && std::fgetc(in) == EOF;  // a longer file is not ours either
  }
  std::fclose(in);
  return ok;
}

void Store(const std::string& key, int width, int height, const uint8_t* rgba) {
  if (FolderRef().empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(FolderRef(), ec);
  std::string path = PathOf(key), temp = path + ".tmp";
  Header h = MakeHeader(width, height);
  // The finished file is renamed into place, so a write that stops halfway leaves the old entry as
  // it was.
  bool ok = WriteFileBytes(temp, &h, sizeof h) && WriteFileBytes(temp, rgba, size_t(width) * height * 4, true);
  if (ok) std::filesystem::rename(temp, path, ec);
  if (ok && !ec) return;
  std::filesystem::remove(temp, ec);
  if (!warnedWrite) Log::Warning("Art cache: cannot write " + path + "; pictures are painted at every start");
  warnedWrite = true;
}

}  // namespace engine::art_cache
