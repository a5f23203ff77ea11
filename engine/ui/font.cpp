/*
 * Turns TrueType bytes into an atlas and metric tables, then answers glyph and kerning lookups
 * from them. FromMemory measures each character, registers a plain and an outlined picture under
 * the keys "f" and "o" plus the code, builds the atlas, and only then copies the uv rects back
 * into the glyphs. Kerning pairs follow, and IndexAscii comes last because its tables are derived
 * from the finished maps. Default shares one font per process, so its path has to be set before
 * the first use.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/file_text.h"
#include "engine/core/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

constexpr char32_t kExtraCharacters[] = U"×÷•…°★✓";

std::u32string CharacterSet() {
  std::u32string set;
  for (char32_t c = 32; c < 127; ++c) set.push_back(c);
  // The append stops at the array's terminating zero, which is not added to the set.
  set += kExtraCharacters;
  return set;
}

// Grows the coverage by radius pixels, antialiased at the rim.
std::vector<uint8_t> Dilate(const std::vector<uint8_t>& cov, int w, int h, float radius) {
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> disk;
  int r = int(std::ceil(radius));
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      // Full weight up to radius - 0.5, fading to zero at radius + 0.5. With the baked radius of
      // 5.76 a tap 6 pixels away weighs 0.26, and one at (5, 4), 6.40 away, is dropped.
      float weight = Clamp01(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)));
      if (weight > 0) disk.push_back({dx, dy, weight});
    }
  std::vector<uint8_t> out(cov.size(), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t c = cov[size_t(y) * w + x];
      if (c == 0) continue;
      for (const Tap& t : disk) {
        int nx = x + t.dx, ny = y + t.dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        uint8_t& o = out[size_t(ny) * w + nx];
        // The maximum, not a sum: overlapping taps would otherwise pile up past 255 and wrap. The
        // added 0.5 rounds to nearest and cannot exceed 255.5.
        o = std::max(o, uint8_t(c * t.weight + 0.5f));
      }
    }
  return out;
}

// White texels with the coverage as alpha, flipped to rows bottom-up.
std::vector<uint8_t> ToRgba(const std::vector<uint8_t>& cov, int w, int h) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba[(size_t(h - 1 - y) * w + x) * 4 + 3] = cov[size_t(y) * w + x];
  return rgba;
}

// The left character takes the high half, so (a, b) and (b, a) stay distinct. IndexAscii unpacks
// keys by the same layout.
uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }

std::string& DefaultPathStorage() {
  static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  return path;
}

// Returns the pointer by reference so that Default can fill it; null means nothing has been baked
// yet.
Font*& DefaultInstance() {
  static Font* font = nullptr;
  return font;
}

}  // namespace

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // A sequence cut off by the end of the string fails here, before its missing bytes are read.
    bool ok = extra >= 0 && i + size_t(extra) < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + k]);
      ok = (n & 0xC0) == 0x80;
      // Each continuation byte adds six bits: C3 97 gives 3 << 6 | 0x17 = 0xD7, the multiplication
      // sign.
      cp = (cp << 6) | (n & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Steps over one byte only, so a valid character right after a broken lead byte is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += size_t(extra) + 1;
  }
  return out;
}

// Names a font file by its bytes (FNV-1a), so its cached atlas follows the file.
static std::string ContentKey(const std::vector<uint8_t>& data) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : data) h = (h ^ b) * 1099511628211ull;
  char text[24];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::string bytes;
  if (!ReadFileText(path, bytes)) {
    Log::Warning("Font: cannot read '" + path + "'");
    return nullptr;
  }
  return FromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), path);
}

std::unique_ptr<Font> Font::FromMemory(const std::vector<uint8_t>& ttf, const std::string& name) {
  stbtt_fontinfo info;
  // Empty data is caught first, since the offset lookup reads the header bytes.
  int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) {
    Log::Warning("Font: '" + name + "' is not a TrueType font");
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->name_ = name;
  float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeEm);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Converts font units to em: at 2048 units per em an advance of 1024 becomes 0.5.
  float toEm = scale / kBakeEm;
  font->ascent_ = ascent * toEm, font->descent_ = descent * toEm, font->lineGap_ = gap * toEm;

  const float radius = kOutlineWidth * kBakeEm;
  // 5.76 rounds up to 6, plus 1 gives 7: the outline reaches 6 pixels out and an empty rim remains
  // around it.
  const int pad = int(std::ceil(radius)) + 1;
  std::vector<std::pair<uint32_t, int>> present;  // codepoint, glyph index
  for (char32_t cp : CharacterSet()) {
    int g = stbtt_FindGlyphIndex(&info, int(cp));
    // Glyph 0 means the font lacks the character. '?' is kept even then, because FindHashed falls
    // back to it.
    if (g == 0 && cp != U'?') continue;
    present.push_back({uint32_t(cp), g});
    int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphHMetrics(&info, g, &advance, &lsb);
    stbtt_GetGlyphBitmapBox(&info, g, scale, scale, &x0, &y0, &x1, &y1);
    Glyph glyph;
    glyph.codepoint = uint32_t(cp);
    glyph.advance = advance * toEm;
    int w = x1 - x0, h = y1 - y0;
    // A space has no bitmap: it keeps its advance and an empty box, and gets no pictures.
    if (w > 0 && h > 0) {
      int pw = w + 2 * pad, ph = h + 2 * pad;
      // Rasterised only when the art cache does not hold this font's atlas.
      auto coverage = [&info, w, h, pw, ph, pad, scale, g] {
        std::vector<uint8_t> cov(size_t(pw) * ph, 0);
        // Draws into the middle of the padded buffer; the row stride is therefore pw, not w.
        stbtt_MakeGlyphBitmap(&info, &cov[size_t(pad) * pw + pad], w, h, pw, scale, scale, g);
        return cov;
      };
      // The bitmap box counts y downwards, so its lower edge y1 is negated for y up. With x0 = 2,
      // y1 = 0 and pad 7 the box starts at (-5/64, -7/64) em.
      glyph.box = {(x0 - pad) / kBakeEm, -(y1 + pad) / kBakeEm, pw / kBakeEm, ph / kBakeEm};
      glyph.outlineBox = glyph.box;
      std::string key = std::to_string(uint32_t(cp));
      // These callbacks hold info by reference, and info points into ttf, so they must not run
      // after this function returns.
      font->atlas_.Add("f" + key, pw, ph, [=] { return ToRgba(coverage(), pw, ph); });
      font->atlas_.Add("o" + key, pw, ph, [=] { return ToRgba(Dilate(coverage(), pw, ph, radius), pw, ph); });
    }
    font->glyphs_[glyph.codepoint] = glyph;
  }
  font->atlas_.Build(1024, "font_" + ContentKey(ttf));
  for (auto& [cp, glyph] : font->glyphs_) {
    std::string key = std::to_string(cp);
    if (const Sprite* s = font->atlas_.Find("f" + key)) glyph.uv = s->uv;
    if (const Sprite* s = font->atlas_.Find("o" + key)) glyph.outlineUv = s->uv;
  }
  // Tries all ordered pairs but stores just the non-zero ones; Kerning reads a missing pair as 0.
  for (auto& [a, ga] : present)
    for (auto& [b, gb] : present)
      if (int k = stbtt_GetGlyphKernAdvance(&info, ga, gb)) font->kerning_[PairKey(a, b)] = k * toEm;
  font->IndexAscii();
  return font;
}

// After the last glyph and pair are in (the maps' nodes stay where they are).
void Font::IndexAscii() {
  // Codes without a glyph of their own get the '?' entry here, so the table answers just as the
  // map would.
  for (uint32_t cp = 0; cp < kAscii; ++cp) ascii_[cp] = FindHashed(cp);
  asciiKerning_.assign(kAscii * kAscii, 0);
  for (auto& [pair, k] : kerning_) {
    uint32_t left = uint32_t(pair >> 32), right = uint32_t(pair);
    // For example 'A' then 'V' lands at 65 * 128 + 86 = 8406.
    if (left < kAscii && right < kAscii) asciiKerning_[left * kAscii + right] = k;
  }
}

Font* Font::Default() {
  Font*& font = DefaultInstance();
  if (!font) {
    std::unique_ptr<Font> loaded = Load(DefaultPath());
    if (!loaded) {
      Log::Warning("Font: no default font, texts will not show");
      // The empty font is kept like a real one, so a failed load is not tried again on each call.
      loaded.reset(new Font());
    }
    // Kept for the whole run: texts and the GPU copy refer to it until exit.
    font = loaded.release();
  }
  return font;
}

void Font::SetDefaultPath(const std::string& path) {
  // Naming the path already in use is accepted silently, even after baking.
  if (DefaultInstance() && path != DefaultPathStorage())
    Log::Warning("Font: the default font is already baked; '" + path + "' is ignored");
  else
    DefaultPathStorage() = path;
}

const std::string& Font::DefaultPath() { return DefaultPathStorage(); }

const Glyph* Font::Find(uint32_t codepoint) const {
  return codepoint < kAscii ? ascii_[codepoint] : FindHashed(codepoint);
}

const Glyph* Font::FindHashed(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find(U'?');
  return it != glyphs_.end() ? &it->second : nullptr;
}

float Font::Kerning(uint32_t left, uint32_t right) const {
  // A font that was never indexed has an empty table and falls through to the map.
  if (left < kAscii && right < kAscii && !asciiKerning_.empty()) return asciiKerning_[left * kAscii + right];
  auto it = kerning_.find(PairKey(left, right));
  return it != kerning_.end() ? it->second : 0;
}

}  // namespace engine
