// The lists of a level file with one entry per world, which the game indexes by the world's number.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/data_file.h"
#include "game/core/game_facts.h"

namespace game {

// Fails name unless a list of size entries holds one per world (a missing or empty list has its
// own error). Out of line: each list type would otherwise carry its own copy of the message.
void OnePerWorld(engine::FieldReader& r, const char* name, size_t size);

template <class T>
void OnePerWorld(engine::FieldReader& r, const char* name, const std::vector<T>& list) {
  OnePerWorld(r, name, list.size());
}

// Reads list name, each entry by read(reader, entry), as one entry per world.
template <class T, class F>
void ListPerWorld(engine::FieldReader& r, const char* name, std::vector<T>& out, F&& read) {
  r.List(name, out, std::forward<F>(read));
  OnePerWorld(r, name, out);
}

}  // namespace game
