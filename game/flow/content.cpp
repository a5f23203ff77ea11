/*
 * Turns text assets into colours, looks and plain strings. The Parse functions build on each other
 * and report failure only by their result, while the List functions keep one output per list
 * entry, so positions in the result match positions in the list.
 */
#include "game/flow/content.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/log.h"

namespace game {

bool ParseColor(const std::string& text, engine::Color& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  char* end = nullptr;
  unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
  // strtoul stops at the first character that is not a hex digit: "#12g456" ends after "12", short
  // of the seventh character, and is refused.
  if (end != text.c_str() + 7) return false;
  out = engine::Color::Hex(static_cast<uint32_t>(rgb));
  return true;
}

// `out` is emptied first; after a bad word it still holds the colours before it. Blank text gives
// false.
bool ParseColors(const std::string& text, std::vector<engine::Color>& out) {
  std::istringstream in(text);
  std::string word;
  out.clear();
  while (in >> word) {
    engine::Color c;
    if (!ParseColor(word, c)) return false;
    out.push_back(c);
  }
  return !out.empty();
}

bool ParseLook(const std::string& text, FigureLook& out) {
  size_t colon = text.find(':');
  std::vector<engine::Color> colors;
  // Colours go into a local list, so `out` changes only when all four are there.
  if (colon == std::string::npos || !ParseColors(text.substr(colon + 1), colors) || colors.size() != 4) return false;
  out.name = text.substr(0, colon);
  out.outfit = colors[0];
  out.trousers = colors[1];
  out.accent = colors[2];
  out.skin = colors[3];
  return true;
}

std::vector<std::string> ListTexts(engine::AssetRegistry& assets, const std::string& listId, const std::string& where) {
  std::vector<std::string> out;
  for (auto* s : ListEntries<engine::StringVariable>(assets, listId, where)) out.push_back(s ? s->value : "");
  return out;
}

std::vector<FigureLook> ListLooks(engine::AssetRegistry& assets, const std::string& listId, const std::string& where) {
  std::vector<FigureLook> out;
  for (auto* s : ListEntries<engine::StringVariable>(assets, listId, where)) {
    FigureLook look;
    // A null entry was already recorded by ListEntries, so only malformed text is logged here;
    // either way a default look is added.
    if (s && !ParseLook(s->value, look))
      engine::Log::Error(where + ": '" + s->id + "' is not \"Name: #outfit #trousers #accent #skin\"");
    out.push_back(look);
  }
  return out;
}

std::string TextOf(engine::AssetRegistry& assets, const std::string& id, const std::string& where) {
  auto* s = assets.Require<engine::StringVariable>(id, where);
  return s ? s->value : "";
}

}  // namespace game
