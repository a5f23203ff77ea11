// Reading the flow's content out of the data assets. People are text assets of the form
//   "Name: #rrggbb #rrggbb #rrggbb #rrggbb"   (outfit, trousers, cap or hair, skin)
// and lists of them are ListObjects of such texts. A missing or malformed entry is a content
// error (recorded with where it was asked for, or logged as an error when malformed) and gets a
// plain stand-in, so scenes still build.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/assets/variables.h"

namespace game {

struct FigureLook {
  std::string name;
  engine::Color outfit = engine::Color::Hex(0x3c8dff);
  engine::Color trousers = engine::Color::Hex(0x2e3440);
  engine::Color accent = engine::Color::Hex(0xffd23f);  // cap or hair
  engine::Color skin = engine::Color::Hex(0xf2c59b);
};

bool ParseColor(const std::string& text, engine::Color& out);                // "#rrggbb"
bool ParseColors(const std::string& text, std::vector<engine::Color>& out);  // space separated
bool ParseLook(const std::string& text, FigureLook& out);

// The assets of a ListObject, each as type T; a missing list or an entry of another type is a
// content error.
template <class T>
std::vector<T*> ListEntries(engine::AssetRegistry& assets, const std::string& listId, const std::string& where) {
  std::vector<T*> out;
  auto* list = assets.Require<engine::ListObject>(listId, where);
  if (!list) return out;
  for (engine::DataAsset* a : list->objs) {
    T* t = dynamic_cast<T*>(a);
    if (!t) assets.Require<T>(a ? a->id : listId + " entry", where);  // records the error
    out.push_back(t);
  }
  return out;
}

std::vector<std::string> ListTexts(engine::AssetRegistry& assets, const std::string& listId, const std::string& where);
std::vector<FigureLook> ListLooks(engine::AssetRegistry& assets, const std::string& listId, const std::string& where);
std::string TextOf(engine::AssetRegistry& assets, const std::string& id, const std::string& where);

}  // namespace game
