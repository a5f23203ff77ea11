/*
 * Breaks text into lines, then places their glyphs in the rect. Breaker splits at newlines and
 * hands each paragraph to a greedy word wrapper, which asks Measure for widths. LayoutText uses
 * the same Breaker to measure the finished lines, aligns them and walks the pen along each. Its
 * fits flag is what a caller can search on to shrink the text.
 */
#include "engine/ui/text_layout.h"

#include <cmath>

namespace engine {
namespace {

struct Line {
  size_t begin, end;  // codepoints, trailing spaces excluded
};

class Breaker {
 public:
  Breaker(const Font& font, const std::u32string& text, float size, float maxWidth, bool wrap)
      : font_(font), text_(text), size_(size), maxWidth_(maxWidth), wrap_(wrap) {}

  // Breaking asks for ever longer runs from the same start: the sum goes on from the last
  // run's (the same additions in the same order, so the same bits) instead of starting over.
  float Measure(size_t from, size_t to) const {
    // A running sum can only be extended: after (0, 3), a call for (0, 5) adds two characters,
    // while (0, 2) or another start begins again.
    if (from != sumFrom_ || to < sumTo_) sumFrom_ = sumTo_ = from, sum_ = 0;
    for (size_t k = sumTo_; k < to; ++k) {
      const Glyph* g = font_.Find(text_[k]);
      sum_ += g ? g->advance : 0;
      if (k > from) sum_ += font_.Kerning(text_[k - 1], text_[k]);
    }
    sumTo_ = to;
    return sum_ * size_;
  }

  std::vector<Line> Lines() const {
    std::vector<Line> lines;
    size_t start = 0;
    // The <= lets a final newline yield an empty last line: "a\n" gives two lines. Even empty text
    // gives one, so the list is never empty.
    while (start <= text_.size()) {
      size_t stop = text_.find(U'\n', start);
      if (stop == std::u32string::npos) stop = text_.size();
      Paragraph(start, stop, lines);
      start = stop + 1;
    }
    return lines;
  }

 private:
  bool TooWide(size_t from, size_t to) const { return wrap_ && Measure(from, to) > maxWidth_; }

  void Paragraph(size_t a, size_t b, std::vector<Line>& lines) const {
    Line cur{a, a};
    bool empty = true;
    size_t i = a;
    while (i < b) {
      while (i < b && text_[i] == U' ') ++i;
      size_t w0 = i;
      while (i < b && text_[i] != U' ') ++i;
      size_t w1 = i;
      if (w0 == w1) break;  // only trailing spaces left
      if (!empty && TooWide(cur.begin, w1)) {
        lines.push_back(cur);
        // The new line begins at the word, which drops the spaces at the break.
        cur = {w0, w0};
        empty = true;
      }
      // A word that cannot fit on a line of its own is cut between characters.
      while (empty && TooWide(cur.begin, w1)) {
        // Takes at least one character, so the loop advances even in a rect narrower than a glyph.
        // If four letters fit, "abcdef" is cut after "abcd", and "ef" starts a line that later
        // words may join.
        size_t j = std::max(w0, cur.begin) + 1;
        while (j < w1 && !TooWide(cur.begin, j + 1)) ++j;
        if (j >= w1) break;
        lines.push_back({cur.begin, j});
        cur = {j, j};
        w0 = j;
      }
      cur.end = w1;
      empty = false;
    }
    lines.push_back(cur);
  }

  const Font& font_;
  const std::u32string& text_;
  float size_, maxWidth_;
  bool wrap_;
  mutable size_t sumFrom_ = 0, sumTo_ = 0;  // the last run measured, in em before scaling
  mutable float sum_ = 0;
};

}  // namespace

TextLayout LayoutText(const Font& font, const std::u32string& text, Vec2 rectSize, const TextStyle& style) {
  TextLayout out;
  float size = std::isfinite(style.size) && style.size > 0 ? style.size : 0;
  if (text.empty() || size <= 0 || !font.IsValid()) return out;
  Breaker breaker(font, text, size, rectSize.x, style.wrap);
  std::vector<Line> lines = breaker.Lines();
  float spacing = std::isfinite(style.lineSpacing) ? style.lineSpacing : 1;
  float lineHeight = font.LineHeight() * size * spacing;
  float ascent = font.Ascent() * size, descent = font.Descent() * size;
  out.lines = int(lines.size());
  // Descent is subtracted, so a negative one adds height. At size 40 with ascent 0.8, descent -0.2
  // and line height 1.2, three lines take 32 + 8 + 96 = 136. Centred in a rect 200 high, top is
  // 168 and the baselines are 136, 88 and 40.
  out.height = ascent - descent + float(lines.size() - 1) * lineHeight;
  float top = style.vertical == VAlign::Top      ? rectSize.y
              : style.vertical == VAlign::Bottom ? out.height
                                                 : (rectSize.y + out.height) * 0.5f;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    float width = breaker.Measure(line.begin, line.end);
    out.width = std::max(out.width, width);
    float x = style.horizontal == HAlign::Left    ? 0
              : style.horizontal == HAlign::Right ? rectSize.x - width
                                                  : (rectSize.x - width) * 0.5f;
    float baseline = top - ascent - float(n) * lineHeight;
    for (size_t k = line.begin; k < line.end; ++k) {
      const Glyph* g = font.Find(text[k]);
      if (!g) continue;
      if (k > line.begin) x += font.Kerning(text[k - 1], text[k]) * size;
      // Glyphs without a box, such as spaces, still move the pen below.
      if (g->box.width > 0) out.glyphs.push_back({g, {x, baseline}});
      x += g->advance * size;
    }
  }
  const float slack = 0.5f;  // rounding, not overflow
  out.fits = out.height <= rectSize.y + slack && out.width <= rectSize.x + slack;
  return out;
}

}  // namespace engine
