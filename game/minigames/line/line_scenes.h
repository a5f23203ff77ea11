// The line-painting level scenes "LinePaintingScene1".."LinePaintingScene4" (loaded on top of
// the world scene; each also runs on its own for authoring). The world scenes may draw a world's work area and the finished
// look of its line levels with the two helpers below, so finished levels show in the world.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/registry.h"
#include "engine/core/scene.h"
#include "game/core/build_context.h"
#include "game/core/figure_look.h"
#include "game/minigames/line/line_data.h"

namespace game {

void RegisterLineScenes(engine::SceneManager& scenes, const BuildContext& context);

// The kind's name: its level file (assets/levels/line.json), its bot's, and in messages.
inline constexpr char kLineKindName[] = "line";
inline constexpr char kLineScenePrefix[] = "LinePaintingScene";  // and the world's number, from 1
// The scene of one world with the given levels and painter skins (the running game's come from its
// line and shop files).
void BuildLinePaintingScene(engine::Scene& scene, engine::AssetRegistry& assets, const LineWorldContent& content,
                            const std::vector<FigureLook>& skins);

// Number of line levels of a world (0..3) in the line file.
int LineLevelCount(const LineContent& content, int world);
// The painted lines of line level lineLevel (0-based, counted among the world's line levels).
void BuildLineLevelMarks(engine::Scene& scene, const LineContent& content, int world, int lineLevel,
                         engine::Object* parent);

}  // namespace game
