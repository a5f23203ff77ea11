// Writes the web game's home-screen icon, drawn from the game's own art (its sky-blue rounded
// tile and the happy face of its feedback panel): freshcoat_icon OUT.png SIZE
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/render/bitmap.h"
#include "engine/ui/builtin_art.h"
#include "engine/ui/sprite_painter.h"

int main(int argc, char** argv) {
  int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > 2048) {
    std::fprintf(stderr, "usage: freshcoat_icon OUT.png SIZE (16 to 2048)\n");
    return 2;
  }
  engine::SpritePainter p(size, size);
  p.Fill([](engine::Vec2) { return -1.0f; }, engine::Color::Hex(0x5fb4ec));  // flat: a small file
  engine::art::FaceHappy(p);
  std::vector<uint8_t> rgba = p.Rgba();  // rows bottom-up; a PNG starts at the top row
  engine::Bitmap icon{size, size, std::vector<uint8_t>(rgba.size())};
  size_t row = size_t(size) * 4;
  for (int y = 0; y < size; ++y) std::copy_n(&rgba[(size - 1 - y) * row], row, &icon.rgba[y * row]);
  return engine::SavePng(argv[1], icon) ? 0 : 5;
}
