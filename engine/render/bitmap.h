// A captured image (RGBA8, rows top-down as image files store them) and PNG output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, first row is the top of the image
};

// Writes a PNG, creating missing parent folders. Logs and returns false on failure.
bool SavePng(const std::string& path, const Bitmap& bitmap);

}  // namespace engine
