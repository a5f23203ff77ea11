/*
 * Turns a string into glyph quads through two caches. Populate reuses the kept quads while the
 * text and the drawing inputs are unchanged; otherwise MakeQuads rebuilds them. That goes through
 * Layout, which has its own narrower key: a moved or recoloured label gets new quads but keeps its
 * line breaks. AddGlyphs reads layout_ and usedPixels_, so Layout has to run before it.
 */
#include "engine/ui/text.h"

#include <cmath>

namespace engine {

Font& Text::UsedFont() const { return font ? *font : *Font::Default(); }

const TextLayout& Text::Layout(const UiFrame& frame, float* fontPixels) {
  Font& f = UsedFont();
  float unit = frame.unit.y;
  Key key{&f,
          fontSize * unit,
          minFontSize * unit,
          frame.rect.width,
          frame.rect.height,
          lineSpacing,
          horizontalAlign,
          verticalAlign,
          wordWrap,
          bestFit};
  if (!cached_ || !(key == key_) || text != keyText_) {
    TextStyle style{key.size, horizontalAlign, verticalAlign, wordWrap, lineSpacing};
    std::u32string chars = DecodeUtf8(text);
    Vec2 size{frame.rect.width, frame.rect.height};
    layout_ = LayoutText(f, chars, size, style);
    usedPixels_ = key.size;
    if (bestFit && !layout_.fits) {
      // Largest size that fits, to a tenth of a canvas unit.
      float lo = std::min(key.minSize, key.size), hi = key.size;
      style.size = lo;
      TextLayout best = LayoutText(f, chars, size, style);
      for (int step = 0; step < 12 && hi - lo > 0.1f * unit; ++step) {
        style.size = (lo + hi) * 0.5f;
        TextLayout tryLayout = LayoutText(f, chars, size, style);
        if (tryLayout.fits)
          lo = style.size, best = std::move(tryLayout);
        else
          hi = style.size;
      }
      layout_ = std::move(best);
      usedPixels_ = lo;
    }
    key_ = key;
    keyText_ = text;
    cached_ = true;
  }
  if (fontPixels) *fontPixels = usedPixels_;
  return layout_;
}

void Text::AddGlyphs(std::vector<Quad2D>& out, const Rect2D& rect, Vec2 offset, bool outlined, Color c) const {
  const Texture* atlas = UsedFont().Atlas();
  float s = usedPixels_;
  for (const PlacedGlyph& p : layout_.glyphs) {
    const Rect2D& box = outlined ? p.glyph->outlineBox : p.glyph->box;
    Rect2D r{rect.x + offset.x + p.pen.x + box.x * s, rect.y + offset.y + p.pen.y + box.y * s, box.width * s,
             box.height * s};
    AddQuad(out, r, outlined ? p.glyph->outlineUv : p.glyph->uv, atlas, c);
  }
}

void Text::MakeQuads(const UiFrame& frame, std::vector<Quad2D>& out) {
  Layout(frame);
  Color tint = Tint();
  // The label's own alpha is included, so shadow and outline fade along with the text.
  auto tinted = [&](Color c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * color.a}; };
  if (shadow) {
    Vec2 offset{shadowOffset.x * frame.unit.x, shadowOffset.y * frame.unit.y};
    // With an outline the shadow uses the outline shapes as well, to match the silhouette drawn
    // over it.
    AddGlyphs(out, frame.rect, offset, outline, tinted(shadowColor));
  }
  if (outline) AddGlyphs(out, frame.rect, {}, true, tinted(outlineColor));
  AddGlyphs(out, frame.rect, {}, false, DrawColor());
}

void Text::Populate(const UiFrame& frame, std::vector<Quad2D>& out) {
  if (text.empty()) return;
  Font& f = UsedFont();
  // A new field that affects the quads must be added here too, or a change to it would leave the
  // old quads on screen.
  DrawInputs in{&f,         f.Atlas(),   frame,        fontSize,     minFontSize,     lineSpacing, color,
                Tint(),     shadowColor, outlineColor, shadowOffset, horizontalAlign, verticalAlign,
                wordWrap,   bestFit,     outline,      shadow};
  if (!kept_.MadeFrom(in) || text != keptText_) {
    MakeQuads(frame, kept_.Remake(in));
    keptText_ = text;
  }
  kept_.AppendTo(out);
}

}  // namespace engine
