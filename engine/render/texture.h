// RGBA8 images in CPU memory that a renderer mirrors on the GPU. Pixel (0, 0) is the
// bottom-left corner, where uv (0, 0) samples. Writers change Pixels() and then call
// UpdateSubRect for the changed area: the renderer uploads only that rectangle (the union of
// all rectangles reported since its last upload) at the next draw.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gpu_slot.h"

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

class Texture {
 public:
  // Zero or negative sizes make a 1x1 texture, with a warning.
  Texture(int width, int height, Color fill = Color::White());

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t* Pixels() { return pixels_.data(); }  // width * height * 4 bytes, rows bottom-up
  const uint8_t* Pixels() const { return pixels_.data(); }

  // Bounds-checked helpers; SetPixel reports its own 1x1 change.
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void Fill(Color c);

  // Copies a rectangle from another RGBA8 image of the same layout (a paint surface's texels)
  // into the same place here, and reports it changed. Clipped to both images.
  void CopyRect(const uint8_t* sourceRgba, int sourceWidth, int sourceHeight, PixelRect rect);

  // Pixels inside this rectangle changed; it is clipped to the texture, empty ones are ignored.
  void UpdateSubRect(int x, int y, int width, int height);
  void MarkAllDirty() { UpdateSubRect(0, 0, width_, height_); }
  bool IsDirty() const { return !dirty_.IsEmpty(); }
  PixelRect DirtyRect() const { return dirty_; }
  void ClearDirty() const { dirty_ = {}; }  // the renderer calls this after uploading

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mipmaps = false;  // for static art; regenerated on every upload, so not for paint surfaces

  mutable GpuSlot gpu;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  mutable PixelRect dirty_;  // upload bookkeeping, so renderers may clear it on const textures
};

// 0..1 colour to bytes and back (rounded, clamped).
uint8_t ColorByte(float v);
void PackColor(Color c, uint8_t* rgba);
Color UnpackColor(const uint8_t* rgba);

// The next mipmap level of an RGBA8 image: half the size (at least 1), each texel the mean of the
// two by two it covers (an odd last row or column joins the one before it). Made on the CPU, so
// no driver has to set up its own pass for it at the first upload.
std::vector<uint8_t> HalfSize(const uint8_t* rgba, int width, int height, int* halfWidth, int* halfHeight);

}  // namespace engine
