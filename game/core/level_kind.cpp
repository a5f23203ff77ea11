/*
 * Holds the rows describing the kinds of level, found by id, and registers a kind's scene for each
 * world. Ids from 0 up stay unique because Add replaces; rows below 0 pile up and Find skips them.
 * Find returns a pointer into the vector, so don't keep it across Add or Remove.
 */
#include "game/core/level_kind.h"

#include <algorithm>

#include "game/core/game_facts.h"

namespace game {

void RegisterWorldScenes(engine::SceneManager& scenes, const std::string& prefix,
                         const std::function<void(engine::Scene&, int world)>& build) {
  for (int world = 0; world < kWorldCount; ++world)
    scenes.Register(KindSceneName(prefix, world), [build, world](engine::Scene& s) { build(s, world); });
}

void LevelKindTable::Add(LevelKind kind) {
  for (LevelKind& row : rows_)
    if (row.id == kind.id && kind.id >= 0) {
      row = std::move(kind);
      return;
    }
  rows_.push_back(std::move(kind));
}

void LevelKindTable::Remove(int id) {
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [id](const LevelKind& k) { return k.id == id; }), rows_.end());
}

const LevelKind* LevelKindTable::Find(int id) const {
  if (id < 0) return nullptr;
  for (const LevelKind& row : rows_)
    if (row.id == id) return &row;
  return nullptr;
}

std::string LevelKindTable::IdsText() const {
  std::vector<int> ids;
  for (const LevelKind& row : rows_)
    if (row.id >= 0) ids.push_back(row.id);
  std::sort(ids.begin(), ids.end());
  if (ids.empty()) return "none";
  // Holds because the ids are sorted and unique: 0, 1, 2, 3 span 4 and are 4, giving "0-3"; 0, 2,
  // 7 span 8.
  bool inARow = ids.back() - ids.front() + 1 == static_cast<int>(ids.size());
  if (inARow && ids.size() > 1) return std::to_string(ids.front()) + "-" + std::to_string(ids.back());
  std::string text;
  for (int id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
  return text;
}

}  // namespace game
