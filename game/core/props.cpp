#include "game/core/props.h"

#include "engine/core/engine.h"

namespace game {

void Rotate::OnUpdate() { transform().Rotate(vector * (speed * engine::Time::DeltaTime())); }

void FreezePosition::OnCreate() { frozenPosition = transform().Position(); }

void FreezePosition::OnUpdate() { transform().SetPosition(frozenPosition); }

}  // namespace game
