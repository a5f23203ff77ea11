/*
 * Types a label's text in over several frames, cutting it only between UTF-8 characters. The full
 * text is taken once at creation; each time the object is enabled a routine lays it out, fixes its
 * line breaks, empties the label and then shows a growing prefix. Finish only sets a flag, which
 * the routine acts on in its next frame.
 */
#include "game/flow/typed_text.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

// UTF-8 continuation bytes have the top bits 10. In C3 A9, one character, C3 counts and A9 does
// not.
bool StartsCodePoint(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\t'; }

}  // namespace

int Utf8Length(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), StartsCodePoint));
}

std::string Utf8Prefix(const std::string& text, int count) {
  if (count <= 0) return {};
  int seen = 0;
  // The cut falls just before character number count, counted from 0. For the bytes 61 C3 A9 62
  // and count 2 it falls at offset 3, so the two-byte character stays whole. A count at or past
  // the length returns the whole text.
  for (size_t i = 0; i < text.size(); ++i)
    if (StartsCodePoint(text[i]) && seen++ == count) return text.substr(0, i);
  return text;
}

void TypedText::OnCreate() {
  // Typing overwrites the label's text, so the original has to be kept here for later showings.
  if (auto* label = object()->GetComponent<engine::Text>()) full_ = label->text;
}

void TypedText::OnEnable() {
  if (!object()->GetComponent<engine::Text>()) return;
  StartRoutine(TypeIn());
  onShown.Invoke(nullptr);
}

engine::Routine TypedText::TypeIn() {
  engine::Text& label = *object()->GetComponent<engine::Text>();
  std::string text = WrappedText(label);
  int total = Utf8Length(text);
  float speed = charsPerSecond > 0 ? charsPerSecond : 1000.0f;
  float elapsed = 0;
  label.text.clear();
  typing_ = true;
  finishNow_ = false;
  for (int shown = 0; shown < total;) {
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
    // At 40 characters a second, 0.5 s gives 20. Working from the total time, not per frame, keeps
    // fractions of a character from being lost.
    shown = finishNow_ ? total : std::min(total, static_cast<int>(elapsed * speed));
    label.text = Utf8Prefix(text, shown);
  }
  typing_ = false;
}

// Lays the whole text out once and turns every soft line break into a hard one.
std::string TypedText::WrappedText(engine::Text& label) const {
  std::string text = full_;
  // The label must hold the whole text for the layout to wrap it; TypeIn clears it afterwards,
  // before its first wait.
  label.text = full_;
  const engine::TextLayout& layout = label.Layout(engine::FrameOf(object()));
  std::vector<size_t> visible;  // byte offset of each glyph's character
  for (size_t i = 0; i < text.size(); ++i)
    if (StartsCodePoint(text[i]) && !IsBlank(text[i])) visible.push_back(i);
  // Glyph g is paired with the g-th non-blank character; the smaller count keeps both indexes
  // valid if they differ.
  size_t n = std::min(visible.size(), layout.glyphs.size());
  // Runs from the last glyph to the second, so an inserted break never shifts offsets still to be
  // used.
  for (size_t g = n; g-- > 1;) {
    // A pen more than 0.5 lower than the previous glyph's marks a new line. If the break was
    // already a hard one, the search below finds that newline and rewrites it unchanged.
    if (layout.glyphs[g].pen.y >= layout.glyphs[g - 1].pen.y - 0.5f) continue;
    size_t from = visible[g - 1], to = visible[g];
    size_t space = text.find_last_of(" \n", to);
    if (space != std::string::npos && space > from)
      text[space] = '\n';
    else
      text.insert(to, "\n");  // a word too long for a line breaks inside
  }
  return text;
}

}  // namespace game
