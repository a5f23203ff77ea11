// A kind of level as the rest of the game sees it: one row of the table of kinds. Each kind's
// folder fills its own row; game/minigames/level_kinds.cpp lists the shipped rows, and the world,
// the content check, the level files and the start scene read the table, so none of them names a
// kind. A test adds a row of its own with Add.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/variables.h"
#include "engine/core/scene.h"
#include "game/core/build_context.h"
#include "game/core/level_files.h"
#include "game/core/level_strategy.h"

namespace game {

// Where a finished level's mark goes in its world: the level's place in the list being played,
// and the layout of its kind that place plays (LayoutOfEntry).
struct MarkPlace {
  int world = 0;
  int index = 0;
  int layout = 0;
};

// Registers a kind's level scene of every world (KindSceneName), each built by build(scene, world).
void RegisterWorldScenes(engine::SceneManager& scenes, const std::string& prefix,
                         const std::function<void(engine::Scene&, int world)>& build);

// The levels of a world in a kind's file whose worlds each hold a list of levels.
template <class Worlds>
int LevelsIn(const Worlds& worlds, int world) {
  return world >= 0 && world < static_cast<int>(worlds.size()) ? static_cast<int>(worlds[world].levels.size()) : 0;
}

// The HUD's start prompt before a level of the kind: tap (the tap area as it was), hold (the tap
// area shown), drag to move or drag to paint (both hide it), or the one shown before.
enum class StartPrompt { Unchanged, Tap, Hold, Move, Paint };

struct LevelKind {
  int id = 0;               // the number the worlds' level lists give it; below 0: no list names it
  std::string scenePrefix;  // its level scenes are the prefix and the world's number, from 1
  // Registers its level scenes; their builders may keep the context, which outlives them.
  std::function<void(engine::SceneManager&, const BuildContext&)> registerScenes;
  std::function<void(LevelFiles&)> addLevelFile;  // its level file's reader
  std::function<KindLayouts(const LevelFiles&, int world)> layouts;
  // Builds what a finished level of the kind leaves in the world under mark (none: nothing).
  std::function<void(engine::Scene&, const BuildContext&, const MarkPlace&, engine::Object* mark)> buildMark;
  bool countsNormalList = false;  // its layout is counted in the normal list whatever order is played
  bool markUntilPlayed = false;  // the mark shows while the level is still to come, not after
  StartPrompt prompt = StartPrompt::Unchanged;
  // The prompt's hint line before its levels, from its level file ("startHint").
  std::function<std::string(const LevelFiles&)> startHint;
  // How the bot plays the kind: the name `--bot-error KIND=R` gives it, and its strategy, made
  // from an error rate (0 careful to 1) and the bot's seed. None: the bot leaves its levels be.
  std::string botName;
  std::function<std::unique_ptr<LevelStrategy>(float errorRate, uint64_t seed)> makeStrategy;
};

// A kind whose file (assets/levels/<name>.json) holds per world a list of levels: its reader, its
// layouts counted from that list, and its start hint from the file.
template <class Content>
void ReadsLevelsFile(LevelKind& k, const std::string& name, void (*read)(engine::FieldReader&, Content&),
                     bool countsNormalList) {
  k.addLevelFile = [name, read](LevelFiles& files) { files.Add<Content>(name, read); };
  k.layouts = [name](const LevelFiles& files, int world) {
    return KindLayouts{LevelsIn(files.Get<Content>().worlds, world), files.PathOf(name)};
  };
  k.countsNormalList = countsNormalList;
  k.startHint = [](const LevelFiles& files) { return files.Get<Content>().startHint; };
}

class LevelKindTable {
 public:
  void Add(LevelKind kind);  // a row with the id of one already there replaces it
  void Remove(int id);
  const LevelKind* Find(int id) const;  // null for an id no row has, or below 0
  const std::vector<LevelKind>& Rows() const { return rows_; }
  std::string IdsText() const;  // "0-5", or "0, 2, 7" when they are not in a row

 private:
  std::vector<LevelKind> rows_;
};

// The table of the running game, filled with the shipped kinds on first use.
LevelKindTable& LevelKinds();

}  // namespace game
