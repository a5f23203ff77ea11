// Image: a sprite (or a plain colour) drawn in its rect. Simple stretches the sprite (or fits
// it when preserveAspect is set); Sliced keeps the sprite's 9-slice corners at a fixed size
// (sliceScale canvas units per sprite pixel) and stretches the edges and centre, for rounded
// panels and pills; Filled draws only fillAmount (0..1) of the picture, cut horizontally,
// vertically or as a clock sweep (radial 360), as progress bars and timers do.
#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 any of the four.
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  float sliceScale = 1;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  float fillAmount = 1;

  void Populate(const UiFrame& frame, std::vector<Quad2D>& out) override;

 private:
  // What the quads are made from (the sprite's fields by value: a sprite may be changed in place).
  struct DrawInputs {
    const Texture* texture;
    Rect2D uv;
    Vec2 size;
    Vec4 border;
    UiFrame frame;
    Color color, tint;
    float sliceScale, fillAmount;
    ImageType type;
    FillMethod fillMethod;
    FillOrigin fillOrigin;
    bool hasSprite, preserveAspect, fillCenter, fillClockwise;
  };
  void MakeQuads(const UiFrame& frame, std::vector<Quad2D>& out) const;

  KeptQuads<DrawInputs> kept_;
};

// The geometry behind Image, for any rect and uv rect.
void AddSlicedQuads(std::vector<Quad2D>& out, const Rect2D& rect, const Sprite& sprite, Vec4 borderPixels,
                    bool fillCenter, Color color);
void AddFilledQuads(std::vector<Quad2D>& out, const Rect2D& rect, const Rect2D& uv, const Texture* texture, Color color,
                    FillMethod method, FillOrigin origin, bool clockwise, float amount);

}  // namespace engine
