// Sprites: named rectangles of a texture, with an optional 9-slice border, and the atlas
// that packs many small images into one texture so a whole HUD draws in a few batches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_frame.h"
#include "engine/render/texture.h"

namespace engine {

struct Sprite {
  std::string name;
  const Texture* texture = nullptr;  // null: plain white
  Rect2D uv{0, 0, 1, 1};
  Vec2 size{1, 1};  // pixels
  Vec4 border;  // 9-slice insets in pixels: left (x), bottom (y), right (z), top (w)
};

// Shelf packing: tallest first, left to right, rows bottom-up. Returns false when it
// does not fit in the given width (or nothing to pack).
struct PackBox {
  int width = 0, height = 0;
  int x = 0, y = 0;  // filled in
};
bool PackShelves(std::vector<PackBox>& boxes, int atlasWidth, int gutter, int* usedHeight);

// Collects RGBA images (rows bottom-up, straight alpha), then packs them into one texture.
class SpriteAtlas {
 public:
  void Add(std::string name, int width, int height, std::vector<uint8_t> rgba, Vec4 border = {});
  // An image painted only if the atlas is not read from the art cache.
  using PaintRgba = std::function<std::vector<uint8_t>()>;
  void Add(std::string name, int width, int height, PaintRgba paint, Vec4 border = {});
  // Packs everything added; sprites are valid from here on for the atlas's lifetime. With a
  // cache key the finished texture comes from the art cache when it holds it, and goes there.
  void Build(int atlasWidth = 1024, const std::string& cacheKey = "");
  const Sprite* Find(const std::string& name) const;  // null when unknown
  const std::vector<std::unique_ptr<Sprite>>& Sprites() const { return sprites_; }
  const Texture* GetTexture() const { return texture_.get(); }

 private:
  struct Pending {
    int width, height;
    std::vector<uint8_t> rgba;
    PaintRgba paint;
  };
  void Compose(const std::vector<PackBox>& boxes, int atlasWidth);
  std::vector<Pending> pending_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
  std::unique_ptr<Texture> texture_;
};

// Gives fully transparent texels the colour of a nearby visible one, so bilinear filtering
// and mipmaps never pull a dark fringe into antialiased edges.
void BleedColour(uint8_t* rgba, int width, int height, int passes);

}  // namespace engine
