/*
 * Keeps an image as RGBA8 bytes together with a single dirty rectangle that grows around each
 * reported change until it is cleared. SetPixel, Fill and CopyRect write the bytes and then report
 * through UpdateSubRect, which does the clipping and merging; code that writes through Pixels()
 * has to report for itself. HalfSize stands apart from the class and works on raw bytes, leaving
 * its source untouched.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Scales and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The negated test matters,
// since v <= 0 would be false for NaN and let it reach the cast.
uint8_t ColorByte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  return v >= 1 ? 255 : static_cast<uint8_t>(v * 255.0f + 0.5f);
}

void PackColor(Color c, uint8_t* rgba) {
  rgba[0] = ColorByte(c.r);
  rgba[1] = ColorByte(c.g);
  rgba[2] = ColorByte(c.b);
  rgba[3] = ColorByte(c.a);
}

Color UnpackColor(const uint8_t* rgba) {
  return {rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

Texture::Texture(int width, int height, Color fill) : width_(width), height_(height) {
  if (width_ <= 0 || height_ <= 0) {
    Log::Warning("Texture: size " + std::to_string(width) + "x" + std::to_string(height) +
                 " is empty, using 1x1");
    width_ = height_ = 1;
  }
  pixels_.resize(size_t(width_) * height_ * 4);  // zeros: a clear texture needs no second pass
  uint8_t rgba[4];
  PackColor(fill, rgba);
  // Either branch leaves the whole texture dirty, so the first upload covers all of it.
  if (rgba[0] | rgba[1] | rgba[2] | rgba[3]) Fill(fill);
  else MarkAllDirty();
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  PackColor(c, &pixels_[(size_t(y) * width_ + x) * 4]);
  UpdateSubRect(x, y, 1, 1);
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  return UnpackColor(&pixels_[(size_t(y) * width_ + x) * 4]);
}

void Texture::Fill(Color c) {
  uint8_t rgba[4];
  PackColor(c, rgba);
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(rgba, rgba + 4, &pixels_[i]);
  MarkAllDirty();
}

void Texture::CopyRect(const uint8_t* source, int sourceWidth, int sourceHeight, PixelRect rect) {
  if (!source) return;
  // The same x and y index both images, so the end is limited by the smaller one. A rect at x = -2
  // with width 5 copies at most columns 0 to 2.
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = int(std::min<long long>((long long)rect.x + rect.width, std::min(width_, sourceWidth)));
  int y1 = int(std::min<long long>((long long)rect.y + rect.height, std::min(height_, sourceHeight)));
  if (x1 <= x0 || y1 <= y0) return;
  for (int y = y0; y < y1; ++y) {
    // Each image is stepped by its own width, as their rows may differ in length.
    const uint8_t* from = source + (size_t(y) * sourceWidth + x0) * 4;
    std::copy(from, from + size_t(x1 - x0) * 4, &pixels_[(size_t(y) * width_ + x0) * 4]);
  }
  UpdateSubRect(x0, y0, x1 - x0, y1 - y0);
}

void Texture::UpdateSubRect(int x, int y, int width, int height) {
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // Wide arithmetic: a huge width must not wrap around.
  int x1 = int(std::min<long long>((long long)x + width, width_));
  int y1 = int(std::min<long long>((long long)y + height, height_));
  // Empty areas must leave before the merge, or their corner would still stretch the dirty
  // rectangle.
  if (x1 <= x0 || y1 <= y0) return;
  // The result is the bounding box, not the exact area: a dirty 2x2 at (0, 0) plus one pixel at
  // (10, 10) becomes 11x11.
  if (!dirty_.IsEmpty()) {
    x0 = std::min(x0, dirty_.x);
    y0 = std::min(y0, dirty_.y);
    x1 = std::max(x1, dirty_.x + dirty_.width);
    y1 = std::max(y1, dirty_.y + dirty_.height);
  }
  dirty_ = {x0, y0, x1 - x0, y1 - y0};
}

// Width and height must be at least 1. A width of 5 gives two columns: the first averages source
// columns 0 and 1, the second 2 to 4.
std::vector<uint8_t> HalfSize(const uint8_t* rgba, int width, int height, int* halfWidth, int* halfHeight) {
  int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
  std::vector<uint8_t> out(size_t(w) * h * 4);
  // The source texels of output column (or row) i: 2i and 2i + 1, and the odd last one too.
  auto span = [](int i, int half, int full, int* from, int* to) {
    *from = std::min(2 * i, full - 1);
    *to = i == half - 1 ? full - 1 : std::min(2 * i + 1, full - 1);
  };
  for (int y = 0; y < h; ++y) {
    int y0, y1;
    span(y, h, height, &y0, &y1);
    for (int x = 0; x < w; ++x) {
      int x0, x1;
      span(x, w, width, &x0, &x1);
      for (int c = 0; c < 4; ++c) {
        int sum = 0, n = 0;
        for (int sy = y0; sy <= y1; ++sy)
          for (int sx = x0; sx <= x1; ++sx, ++n) sum += rgba[(size_t(sy) * width + sx) * 4 + c];
        // n is the number of texels actually summed, from 1 to 9, and adding n / 2 rounds to
        // nearest: bytes 0, 0, 1, 1 give (2 + 2) / 4 = 1.
        out[(size_t(y) * w + x) * 4 + c] = uint8_t((sum + n / 2) / n);
      }
    }
  }
  *halfWidth = w;
  *halfHeight = h;
  return out;
}

}  // namespace engine
