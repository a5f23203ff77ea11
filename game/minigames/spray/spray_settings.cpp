/*
 * Hands the level's spray kind, size and colour to the objects that show or paint them. SetColor
 * reaches only the mist that LoadSpray has selected, so LoadSpray has to come first for the mist
 * to take the colour.
 */
#include "game/minigames/spray/spray_settings.h"

#include "engine/core/log.h"

namespace game {

using engine::Color;

void SpraySettings::SetColor(const engine::Payload* o) {
  Color c = engine::PayloadColor(o, 0);
  if (toolPaint) toolPaint->color = c;
  if (particle) particle->main.startColor = c;
  if (planeMat) planeMat->SetColor(engine::Material::kBaseColor, Color(c.r, c.g, c.b, 0.5f));
  if (canColorMat) canColorMat->SetColor(engine::Material::kBaseColor, c);
}

void SpraySettings::LoadSpray(const engine::Payload* o) {
  int kind = engine::PayloadInt(o, 0);
  targetDistance = engine::PayloadFloat(o, 2);
  bool known = kind >= 0 && kind < static_cast<int>(sprayObjs.size()) && kind < static_cast<int>(particleList.size());
  if (!known) {
    // A kind the scene has no tool for: keep the first one rather than index outside.
    engine::Log::Warning("SpraySettings '" + object()->name + "': no spray kind " + std::to_string(kind) +
                         "; kind 0 is used");
  }
  // Kind() reports the number as asked, even an unknown one: with two cans, kind 5 is kept as 5
  // while can 0 is shown.
  kind_ = kind;
  int shown = known ? kind : 0;
  for (auto& tool : sprayObjs)
    if (tool) tool->SetActive(false);
  if (shown < static_cast<int>(sprayObjs.size()) && sprayObjs[shown]) sprayObjs[shown]->SetActive(true);
  if (shown < static_cast<int>(particleList.size())) particle = particleList[shown];
  // A decal size of 3 with a sizeUnit of 0.12 gives a stamp 0.36 wide.
  float size = static_cast<float>(engine::PayloadInt(o, 1)) * sizeUnit;
  if (paintDecal) paintDecal->scale = {size, size, size};
  if (toolPaint) {
    toolPaint->channelWeights = {1, 1, 1, 1};
    toolPaint->blendMode = kind == kRestoringKind ? engine::BlendMode::Restore : engine::BlendMode::AlphaBlend;
  }
  if (ToolsObj) ToolsObj->SetActive(true);
}

}  // namespace game
