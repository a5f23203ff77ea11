// Builders for the HUD's widgets on the 1080x1920 portrait canvas: placed nodes, pictures,
// outlined labels, chunky buttons, full-screen tap catchers, and the pop-in and pulse animations
// every casual screen uses. Decorative pieces never take taps; only buttons do.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/ui/builtin_sprites.h"
#include "game/core/palette.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game::ui {

using engine::Color;
using engine::Vec2;

inline constexpr Vec2 kTop{0.5f, 1}, kCenter{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1};

namespace palette = ::game::palette;

const engine::Sprite* Builtin(engine::BuiltinSprite which);

// Binds a call that takes no payload (a button press, an arrival) to a response list.
inline void AddCall(engine::Response& response, std::function<void()> call) {
  if (call) response.Add([call = std::move(call)](const engine::Payload*) { call(); });
}

// A rect placed at one anchor point of its parent (anchor, pivot and position in canvas units).
engine::Object* Node(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
// A rect filling its parent.
engine::Object* FullScreen(engine::Object* parent, const std::string& name);

engine::Image* Picture(engine::Object* parent, const std::string& name, const engine::Sprite* sprite, Vec2 anchor,
                       Vec2 pos, Vec2 size, Color color = Color::White());
// A rounded panel (9-sliced), with an optional soft shadow behind it.
engine::Image* Panel(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                     bool shadow = true);
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize, Color color = Color::White(), bool outline = true);

struct ButtonLook {
  Color face = palette::kGreen;
  std::string text;
  float fontSize = 64;
  const engine::Sprite* icon = nullptr;  // left of the text
};
// onClick may be empty; more calls can be added to the button's onClick later.
engine::Button* MakeButton(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                           const ButtonLook& look, std::function<void()> onClick);
// Makes an icon-only button: the icon in the middle of the face (a little up, over the lip).
void CenterIcon(engine::Object* button, float size);
// An invisible button over the whole parent: a tap anywhere on it.
engine::Button* TapCatcher(engine::Object* parent, const std::string& name, std::function<void()> onClick);
// An invisible catcher over the whole parent that acts on the press itself and hides with it, so
// the touch goes on into what lies under it: the drag that starts a level already plays it.
engine::Button* PressCatcher(engine::Object* parent, const std::string& name, std::function<void()> onPress);
// The "TAP TO CONTINUE" line: a pulsing outlined label near the bottom of the screen.
engine::Object* TapPrompt(engine::Object* parent, const std::string& name, const std::string& text, float y = 200);

// Pops the object in (from small, a little past full size, back) each time it is shown, then
// runs onShown (if set).
engine::Animator* AddPop(engine::Object* o, float delay = 0, float from = 0.2f, std::function<void()> onShown = {});
// A gentle endless breathing of the object's size.
engine::Animator* AddPulse(engine::Object* o, float amount = 0.06f, float period = 1.0f);

}  // namespace game::ui
