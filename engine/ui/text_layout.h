// Text layout: breaks text into lines that fit a rect (at spaces; a word wider than the rect
// is broken between characters), honours '\n', and places each line by the horizontal and
// vertical alignment. Positions are pixels from the rect's bottom-left corner, so a moving
// label keeps its layout and only a change of text, size or rect lays it out again.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/font.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  float size = 40;  // pixels per em
  HAlign horizontal = HAlign::Center;
  VAlign vertical = VAlign::Middle;
  bool wrap = true;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  const Glyph* glyph = nullptr;
  Vec2 pen;  // the glyph's origin on its baseline
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // visible glyphs only (no spaces)
  int lines = 0;
  float width = 0, height = 0;  // the text block: widest line, first ascent to last descent
  bool fits = true;  // the block lies within the rect
};

TextLayout LayoutText(const Font& font, const std::u32string& text, Vec2 rectSize, const TextStyle& style);

}  // namespace engine
