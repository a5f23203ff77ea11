// Fonts: a TrueType file baked once, at start-up, into a glyph atlas of the characters the
// game shows (printable ASCII and a few symbols such as × … • ★), each glyph both plain and
// with a thick outline grown around it, so outlined labels cost one extra quad per glyph
// and read well over any background. Metrics are in em (multiply by the font size in
// pixels). Only the TTF file is needed at run time; the web build preloads just that one
// file and points SetDefaultPath at it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

struct Glyph {
  uint32_t codepoint = 0;
  float advance = 0;  // em
  Rect2D box;  // em, from the pen on the baseline, y up; empty for spaces
  Rect2D uv;
  Rect2D outlineBox;  // the outlined version: the same glyph grown by OutlineWidth()
  Rect2D outlineUv;
};

class Font {
 public:
  static constexpr float kBakeEm = 64;  // atlas pixels per em
  static constexpr float kOutlineWidth = 0.09f;  // em

  // Null (with a warning) when the file cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::string& ttfPath);
  static std::unique_ptr<Font> FromMemory(const std::vector<uint8_t>& ttf, const std::string& name);

  // The font every Text uses unless told otherwise; baked on first use. A missing file gives
  // an empty font (texts draw nothing) and one warning.
  static Font* Default();
  // Before the first Default(): where the default font's TTF lives.
  static void SetDefaultPath(const std::string& ttfPath);
  static const std::string& DefaultPath();

  const std::string& Name() const { return name_; }
  bool IsValid() const { return !glyphs_.empty(); }
  const Glyph* Find(uint32_t codepoint) const;  // unknown characters show as '?'
  float Kerning(uint32_t left, uint32_t right) const;
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }  // negative: below the baseline
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }
  const Texture* Atlas() const { return atlas_.GetTexture(); }

 private:
  Font() = default;
  const Glyph* FindHashed(uint32_t codepoint) const;
  void IndexAscii();
  std::string name_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kerning_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
  SpriteAtlas atlas_;
  // Laying out a label asks for every character and every pair: plain ASCII skips the hashing.
  static constexpr uint32_t kAscii = 128;
  std::array<const Glyph*, kAscii> ascii_{};
  std::vector<float> asciiKerning_;  // kAscii x kAscii, left character major; empty until indexed
};

// Decodes UTF-8; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
