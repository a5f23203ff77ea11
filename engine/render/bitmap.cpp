#include "engine/render/bitmap.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

// The web toolchain only sees Debian's headers when the build adds a path for stb; without
// it the game still builds, just without PNG output.
#if __has_include(<stb/stb_image_write.h>)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define FRESHCOAT_HAS_PNG 1
#endif

namespace engine {

bool SavePng(const std::string& path, const Bitmap& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.rgba.size() != size_t(bitmap.width) * bitmap.height * 4) {
    Log::Warning("Screenshot: nothing to save to " + path);
    return false;
  }
#ifndef FRESHCOAT_HAS_PNG
  Log::Warning("Screenshot: PNG output is not built into this version");
  return false;
#else
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), bitmap.width, bitmap.height, 4, bitmap.rgba.data(), bitmap.width * 4)) {
    Log::Warning("Screenshot: could not write " + path);
    return false;
  }
  return true;
#endif
}

}  // namespace engine
