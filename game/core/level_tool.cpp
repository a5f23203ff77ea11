/*
 * Keeps the enabled tools in one shared list: enabling appends, disabling takes out, so the tool
 * shown is the last enabled of those still on.
 */
#include "game/core/level_tool.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

std::vector<LevelTool*>& Tools() {
  static std::vector<LevelTool*> shown;
  return shown;
}

}  // namespace

engine::Object* LevelTool::Shown() { return Tools().empty() ? nullptr : Tools().back()->object(); }

void LevelTool::OnEnable() { Tools().push_back(this); }

void LevelTool::OnDisable() {
  auto& shown = Tools();
  shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

}  // namespace game
