/*
 * Describes line painting to the rest of the game as one LevelKind record of plain values and
 * callbacks. The callbacks that take level files read the LineContent that addLevelFile registers,
 * so that registration has to come before them. Scenes, the bot's strategy and the level marks are
 * passed on to the other line functions.
 */
#include "game/minigames/line/line_kind.h"

#include "game/minigames/line/line_autoplay.h"
#include "game/minigames/line/line_data.h"
#include "game/minigames/line/line_paint_controller.h"
#include "game/minigames/line/line_scenes.h"

namespace game {

LevelKind LineKind() {
  LevelKind k;
  k.id = LinePaintController::kKind;
  k.prompt = StartPrompt::Tap;
  k.scenePrefix = kLineScenePrefix;
  k.registerScenes = RegisterLineScenes;
  k.botName = kLineKindName;
  k.makeStrategy = MakeLineStrategy;
  k.addLevelFile = [](LevelFiles& files) { files.Add<LineContent>(kLineKindName, ReadLineContent); };
  k.startHint = [](const LevelFiles& files) { return files.Get<LineContent>().startHint; };
  k.layouts = [](const LevelFiles& files, int world) {
    const auto& worlds = files.Get<LineContent>().worlds;
    // A world below 0 or past the end of the list counts as having no layouts, so worlds[world] is
    // indexed only when it exists.
    int n = world >= 0 && world < static_cast<int>(worlds.size()) ? static_cast<int>(worlds[world].size()) : 0;
    return KindLayouts{n, files.PathOf(kLineKindName)};
  };
  k.buildMark = [](engine::Scene& scene, const BuildContext& context, const MarkPlace& at, engine::Object* mark) {
    const LineContent& lines = context.levels.Get<LineContent>();
    // A list asking for more line levels than the file holds is a start-up error of its own.
    if (at.layout < LineLevelCount(lines, at.world)) BuildLineLevelMarks(scene, lines, at.world, at.layout, mark);
  };
  return k;
}

}  // namespace game
