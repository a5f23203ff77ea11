/*
 * Turns a word or a named icon into strokes on a paint mask. Two tables hold the shapes as
 * polylines in a unit box, and the lookups copy a shape out and report whether it exists, so text
 * and icon names can be checked before drawing. DrawStencilShape fits the shape into an area of
 * the mask, then passes each glyph's strokes with its own target box to the mask. The tables are
 * built on first use and not changed afterwards.
 */
#include "game/minigames/spray/stencil_glyphs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace game::sign {

using engine::Vec2;

namespace {

// Strokes of each shape, as points in a unit box.
const std::map<char, Strokes>& Glyphs() {
  // Each inner list is one unbroken stroke, so a shape that lifts the pen needs several. The base
  // is at y = 0 and the top at y = 1: A has its tip at (0.5, 1). Letter keys must be upper case,
  // because GlyphStrokes raises the character before it looks here.
  static const std::map<char, Strokes> glyphs = {
      {'A', {{{0, 0}, {0.5f, 1}, {1, 0}}, {{0.22f, 0.38f}, {0.78f, 0.38f}}}},
      {'B', {{{0, 0}, {0, 1}, {0.62f, 1}, {0.85f, 0.88f}, {0.85f, 0.62f}, {0.62f, 0.52f}, {0, 0.52f}},
             {{0.62f, 0.52f}, {0.92f, 0.4f}, {0.92f, 0.12f}, {0.68f, 0}, {0, 0}}}},
      {'C', {{{0.95f, 0.82f}, {0.75f, 1}, {0.3f, 1}, {0.04f, 0.75f}, {0.04f, 0.25f}, {0.3f, 0}, {0.75f, 0}, {0.95f, 0.18f}}}},
      {'D', {{{0, 0}, {0, 1}, {0.55f, 1}, {0.92f, 0.75f}, {0.92f, 0.25f}, {0.55f, 0}, {0, 0}}}},
      {'E', {{{0.9f, 1}, {0, 1}, {0, 0}, {0.9f, 0}}, {{0, 0.5f}, {0.7f, 0.5f}}}},
      {'F', {{{0.9f, 1}, {0, 1}, {0, 0}}, {{0, 0.5f}, {0.7f, 0.5f}}}},
      {'G', {{{0.95f, 0.82f}, {0.75f, 1}, {0.3f, 1}, {0.04f, 0.75f}, {0.04f, 0.25f}, {0.3f, 0}, {0.75f, 0},
              {0.96f, 0.2f}, {0.96f, 0.45f}, {0.55f, 0.45f}}}},
      {'H', {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0.5f}, {1, 0.5f}}}},
      {'I', {{{0.5f, 0}, {0.5f, 1}}, {{0.2f, 1}, {0.8f, 1}}, {{0.2f, 0}, {0.8f, 0}}}},
      {'J', {{{0.9f, 1}, {0.9f, 0.25f}, {0.68f, 0}, {0.3f, 0}, {0.08f, 0.25f}}}},
      {'K', {{{0, 0}, {0, 1}}, {{0.92f, 1}, {0, 0.4f}}, {{0.32f, 0.62f}, {0.95f, 0}}}},
      {'L', {{{0, 1}, {0, 0}, {0.88f, 0}}}},
      {'M', {{{0, 0}, {0, 1}, {0.5f, 0.42f}, {1, 1}, {1, 0}}}},
      {'N', {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}}},
      {'O', {{{0.5f, 1}, {0.14f, 0.86f}, {0, 0.5f}, {0.14f, 0.14f}, {0.5f, 0}, {0.86f, 0.14f}, {1, 0.5f}, {0.86f, 0.86f}, {0.5f, 1}}}},
      {'P', {{{0, 0}, {0, 1}, {0.68f, 1}, {0.92f, 0.86f}, {0.92f, 0.6f}, {0.68f, 0.46f}, {0, 0.46f}}}},
      {'Q', {{{0.5f, 1}, {0.14f, 0.86f}, {0, 0.5f}, {0.14f, 0.14f}, {0.5f, 0}, {0.86f, 0.14f}, {1, 0.5f}, {0.86f, 0.86f}, {0.5f, 1}},
             {{0.6f, 0.3f}, {1, 0}}}},
      {'R', {{{0, 0}, {0, 1}, {0.68f, 1}, {0.92f, 0.86f}, {0.92f, 0.6f}, {0.68f, 0.46f}, {0, 0.46f}}, {{0.45f, 0.46f}, {0.95f, 0}}}},
      {'S', {{{0.95f, 0.84f}, {0.75f, 1}, {0.25f, 1}, {0.04f, 0.82f}, {0.1f, 0.6f}, {0.9f, 0.4f}, {0.96f, 0.18f}, {0.75f, 0},
              {0.25f, 0}, {0.04f, 0.16f}}}},
      {'T', {{{0, 1}, {1, 1}}, {{0.5f, 1}, {0.5f, 0}}}},
      {'U', {{{0, 1}, {0, 0.3f}, {0.25f, 0}, {0.75f, 0}, {1, 0.3f}, {1, 1}}}},
      {'V', {{{0, 1}, {0.5f, 0}, {1, 1}}}},
      {'W', {{{0, 1}, {0.25f, 0}, {0.5f, 0.6f}, {0.75f, 0}, {1, 1}}}},
      {'X', {{{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}}},
      {'Y', {{{0, 1}, {0.5f, 0.5f}, {1, 1}}, {{0.5f, 0.5f}, {0.5f, 0}}}},
      {'Z', {{{0, 1}, {1, 1}, {0, 0}, {1, 0}}}},
      {'0', {{{0.5f, 1}, {0.1f, 0.8f}, {0.05f, 0.5f}, {0.1f, 0.2f}, {0.5f, 0}, {0.9f, 0.2f}, {0.95f, 0.5f}, {0.9f, 0.8f}, {0.5f, 1}}}},
      {'1', {{{0.25f, 0.8f}, {0.55f, 1}, {0.55f, 0}}, {{0.25f, 0}, {0.85f, 0}}}},
      {'2', {{{0.08f, 0.8f}, {0.3f, 1}, {0.72f, 1}, {0.92f, 0.78f}, {0.85f, 0.55f}, {0.05f, 0}, {0.95f, 0}}}},
      {'3', {{{0.08f, 0.88f}, {0.3f, 1}, {0.7f, 1}, {0.9f, 0.8f}, {0.7f, 0.54f}, {0.35f, 0.54f}},
             {{0.7f, 0.54f}, {0.94f, 0.3f}, {0.72f, 0}, {0.28f, 0}, {0.05f, 0.14f}}}},
      {'4', {{{0.7f, 0}, {0.7f, 1}, {0.04f, 0.32f}, {0.96f, 0.32f}}}},
      {'5', {{{0.9f, 1}, {0.12f, 1}, {0.08f, 0.56f}, {0.62f, 0.6f}, {0.92f, 0.34f}, {0.72f, 0}, {0.25f, 0}, {0.05f, 0.14f}}}},
      {'6', {{{0.85f, 0.95f}, {0.45f, 1}, {0.1f, 0.7f}, {0.06f, 0.28f}, {0.3f, 0}, {0.7f, 0}, {0.93f, 0.25f}, {0.8f, 0.52f},
              {0.4f, 0.58f}, {0.08f, 0.4f}}}},
      {'7', {{{0.05f, 1}, {0.95f, 1}, {0.35f, 0}}}},
      {'8', {{{0.5f, 0.54f}, {0.12f, 0.72f}, {0.2f, 0.95f}, {0.5f, 1}, {0.8f, 0.95f}, {0.88f, 0.72f}, {0.5f, 0.54f},
              {0.08f, 0.3f}, {0.2f, 0.04f}, {0.5f, 0}, {0.8f, 0.04f}, {0.92f, 0.3f}, {0.5f, 0.54f}}}},
      {'9', {{{0.15f, 0.05f}, {0.55f, 0}, {0.9f, 0.3f}, {0.94f, 0.72f}, {0.7f, 1}, {0.3f, 1}, {0.07f, 0.75f}, {0.2f, 0.48f},
              {0.6f, 0.42f}, {0.92f, 0.6f}}}},
      {'!', {{{0.5f, 1}, {0.5f, 0.32f}}, {{0.5f, 0.06f}, {0.5f, 0}}}},
      {'-', {{{0.15f, 0.5f}, {0.85f, 0.5f}}}},
  };
  return glyphs;
}

// Gives n + 1 points, the last back at the starting angle, so the polyline closes. The default 24
// makes 25 points 15 degrees apart. n must be above zero, as it divides the angle.
std::vector<Vec2> Circle(Vec2 c, float r, int n = 24) {
  std::vector<Vec2> out;
  for (int i = 0; i <= n; ++i) {
    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// Walks round the centre in ten steps of 36 degrees, starting straight up. Even steps lie on the
// outer radius and odd ones on the inner: step 0 is the tip at (0.5, 1), step 1 is near (0.37,
// 0.68), and step 10 returns to the tip to close the outline.
std::vector<Vec2> Star() {
  std::vector<Vec2> out;
  for (int i = 0; i <= 10; ++i) {
    float a = 1.5707963f + 3.14159265f * static_cast<float>(i) / 5;
    float r = i % 2 == 0 ? 0.5f : 0.22f;
    out.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
  }
  return out;
}

// Keyed by the name a caller passes as the icon. Names match exactly, with no case folding, unlike
// letters.
const std::map<std::string, Strokes>& Icons() {
  static const std::map<std::string, Strokes> icons = {
      {"arrow", {{{0.04f, 0.5f}, {0.92f, 0.5f}}, {{0.58f, 0.86f}, {0.94f, 0.5f}, {0.58f, 0.14f}}}},
      {"ball", {Circle({0.5f, 0.5f}, 0.46f), {{0.5f, 0.04f}, {0.5f, 0.96f}}, {{0.04f, 0.5f}, {0.96f, 0.5f}},
                {{0.18f, 0.84f}, {0.34f, 0.62f}, {0.34f, 0.38f}, {0.18f, 0.16f}},
                {{0.82f, 0.84f}, {0.66f, 0.62f}, {0.66f, 0.38f}, {0.82f, 0.16f}}}},
      {"tree", {{{0.5f, 0}, {0.5f, 0.4f}}, {{0.12f, 0.32f}, {0.5f, 1}, {0.88f, 0.32f}, {0.12f, 0.32f}},
                {{0.26f, 0.55f}, {0.74f, 0.55f}}}},
      {"star", {Star()}},
      {"bike", {Circle({0.2f, 0.25f}, 0.18f, 16), Circle({0.8f, 0.25f}, 0.18f, 16),
                {{0.2f, 0.25f}, {0.42f, 0.66f}, {0.72f, 0.66f}, {0.8f, 0.25f}}, {{0.42f, 0.66f}, {0.5f, 0.25f}, {0.72f, 0.66f}},
                {{0.36f, 0.82f}, {0.5f, 0.82f}}, {{0.72f, 0.66f}, {0.7f, 0.86f}, {0.82f, 0.86f}}}},
      {"cart", {{{0.02f, 0.95f}, {0.18f, 0.95f}, {0.3f, 0.3f}, {0.86f, 0.3f}, {0.96f, 0.78f}, {0.22f, 0.78f}},
                Circle({0.36f, 0.1f}, 0.08f, 12), Circle({0.8f, 0.1f}, 0.08f, 12)}},
      {"plane", {{{0.04f, 0.5f}, {0.96f, 0.5f}}, {{0.55f, 0.5f}, {0.35f, 0.95f}}, {{0.55f, 0.5f}, {0.35f, 0.05f}},
                 {{0.12f, 0.5f}, {0.04f, 0.72f}}, {{0.12f, 0.5f}, {0.04f, 0.28f}}}},
  };
  return icons;
}

// Width of a character as a share of its height, used both to measure the word and to place its
// letters.
float GlyphAspect(char c) { return c == 'I' || c == '1' || c == '!' ? 0.42f : c == 'M' || c == 'W' ? 0.9f : 0.72f; }

}  // namespace

// On an unknown character it returns false and leaves out as it was. The cast to unsigned char
// matters because toupper is undefined for negative values other than EOF, which a plain char can
// hold.
bool GlyphStrokes(char c, Strokes& out) {
  auto it = Glyphs().find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  if (it == Glyphs().end()) return false;
  out = it->second;
  return true;
}

bool IconStrokes(const std::string& name, Strokes& out) {
  auto it = Icons().find(name);
  if (it == Icons().end()) return false;
  out = it->second;
  return true;
}

// Spaces pass although they have no glyph, and an empty text passes too. The strokes copied into s
// are thrown away.
bool KnownText(const std::string& text) {
  Strokes s;
  return std::all_of(text.begin(), text.end(), [&](char c) { return c == ' ' || GlyphStrokes(c, s); });
}

// The list is filled once from the icon table and comes out in alphabetical order, since the map
// is sorted by key. Callers share the same vector.
const std::vector<std::string>& IconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [name, strokes] : Icons()) n.push_back(name);
    return n;
  }();
  return names;
}

// The weight is a stroke's thickness as a share of the area's height, and aspect converts a v
// length to u, so it must not be zero. With a full 0 to 1 area, weight 0.1 and aspect 2, a stroke
// is 0.05 wide in u, and the inner box runs from 0.025 to 0.975 in u and 0.05 to 0.95 in v. The
// weight must stay small enough that this box does not turn inside out.
void DrawStencilShape(engine::PaintMask& mask, const std::string& text, const std::string& icon, engine::UvRect area,
                      float weight, float aspect) {
  Vec2 size = area.max - area.min;
  float strokeU = weight * size.y / aspect;  // line widths are in u units
  // The shape's box shrinks by half a stroke all round, so strokes stay inside the area.
  float padU = strokeU / 2, padV = weight * size.y / 2;
  engine::UvRect inner{{area.min.x + padU, area.min.y + padV}, {area.max.x - padU, area.max.y - padV}};
  Strokes strokes;
  // A given icon wins over the text and takes the whole inner box. An unknown icon name draws
  // nothing and does not fall back to the text.
  if (!icon.empty()) {
    if (IconStrokes(icon, strokes)) mask.AddStrokes(strokes, strokeU, inner);
    return;
  }
  // Letters of one height, as wide as they need, the word centred in the area.
  float h = inner.max.y - inner.min.y, gap = 0.22f * h / aspect;
  float total = 0;
  for (char c : text) total += (c == ' ' ? 0.5f : GlyphAspect(c)) * h / aspect + gap;
  // The loop adds a gap after the last character as well, so one is taken off. Empty text leaves a
  // negative total, which the floor below keeps out of the division.
  total -= gap;
  // A word is shrunk to fit but never enlarged. In the example above h is 0.9 and the gap 0.099,
  // so "AB" measures 0.747 against 0.95 and keeps scale 1, while "ABC" measures 1.17 and is scaled
  // to about 0.81.
  float scale = std::min(1.0f, (inner.max.x - inner.min.x) / std::max(total, 1e-6f));
  float x = (inner.min.x + inner.max.x) / 2 - total * scale / 2;
  float yMid = (inner.min.y + inner.max.y) / 2, hh = h * scale / 2;
  for (char c : text) {
    // This must match the measuring loop's width, times the scale, or the word would drift off
    // centre.
    float w = (c == ' ' ? 0.5f : GlyphAspect(c)) * h / aspect * scale;
    // The stroke thins with the letters, so a shrunk word keeps its proportions. A character
    // without a glyph draws nothing but still takes up its width.
    if (c != ' ' && GlyphStrokes(c, strokes)) mask.AddStrokes(strokes, strokeU * scale, {{x, yMid - hh}, {x + w, yMid + hh}});
    x += w + gap * scale;
  }
}

}  // namespace game::sign
