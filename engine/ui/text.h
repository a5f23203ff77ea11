// Text: a label drawn with a baked font inside its rect. fontSize is in canvas units (it
// scales with the canvas); wrapping, alignment and best fit (shrink down to minFontSize
// until the text fits) are laid out again only when the text, size or rect change. An
// outline and a drop shadow keep white labels readable over the bright 3D scene.
#pragma once

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  Font* font = nullptr;  // null: Font::Default()
  float fontSize = 48;
  HAlign horizontalAlign = HAlign::Center;
  VAlign verticalAlign = VAlign::Middle;
  bool wordWrap = true;
  float lineSpacing = 1;
  bool bestFit = false;
  float minFontSize = 12;
  bool outline = false;
  Color outlineColor = Color::Hex(0x1d2b4a);
  bool shadow = false;
  Color shadowColor = Color(0, 0, 0, 0.3f);
  Vec2 shadowOffset{0, -5};  // canvas units

  void Populate(const UiFrame& frame, std::vector<Quad2D>& out) override;

  // The layout for a frame (cached); fontPixels is the size actually used after best fit.
  const TextLayout& Layout(const UiFrame& frame, float* fontPixels = nullptr);

 private:
  // What the layout depends on besides the text (kept apart, so a frame compares the text
  // without copying it).
  struct Key {
    const Font* font = nullptr;
    float size = 0, minSize = 0, width = 0, height = 0, spacing = 0;
    HAlign h = HAlign::Center;
    VAlign v = VAlign::Middle;
    bool wrap = false, bestFit = false;
    bool operator==(const Key&) const = default;
  };
  // What the quads are made from besides the text.
  struct DrawInputs {
    const Font* font;
    const Texture* atlas;
    UiFrame frame;
    float size, minSize, spacing;
    Color color, tint, shadowColor, outlineColor;
    Vec2 shadowOffset;
    HAlign h;
    VAlign v;
    bool wrap, bestFit, outline, shadow;
  };
  Font& UsedFont() const;
  void MakeQuads(const UiFrame& frame, std::vector<Quad2D>& out);
  void AddGlyphs(std::vector<Quad2D>& out, const Rect2D& rect, Vec2 offset, bool outlined, Color c) const;

  Key key_;
  std::string keyText_;
  bool cached_ = false;
  TextLayout layout_;
  float usedPixels_ = 0;
  KeptQuads<DrawInputs> kept_;
  std::string keptText_;
};

}  // namespace engine
