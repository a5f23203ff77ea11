// The game's one widget kit for the 1080x1920 portrait canvas: canvases, placed rects, pictures
// (9-sliced when the sprite has a border), outlined labels, chunky buttons, full-screen tap
// catchers, and the pop-in and pulse animations every casual screen uses. Every builder takes
// the parent first and the name second. Decoration takes no taps unless asked; buttons do.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/ui/builtin_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/palette.h"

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

// A canvas (with its ray caster) under parent, or at the root of the scene.
engine::Object* AddCanvas(engine::Object* parent, const std::string& name, int sortOrder = 0);
engine::Object* AddCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);

// A rect placed at one anchor point of its parent (anchor, pivot and position in canvas units).
engine::Object* Node(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);
// A rect filling its parent, inset on every side.
engine::Object* Fill(engine::Object* parent, const std::string& name, float inset = 0);
// A rect across its parent between a left and a right inset, centred at height y.
engine::Object* HSpan(engine::Object* parent, const std::string& name, float left, float right, float y, float height);

struct PictureOptions {
  bool takesTaps = false;
  bool keepAspect = true;  // an unsliced sprite keeps its shape in any box
};
// The picture on o itself; sliced when the sprite has a 9-slice border.
engine::Image* AddPicture(engine::Object* o, const engine::Sprite* sprite, Color color = Color::White(),
                          PictureOptions options = {});
engine::Image* Picture(engine::Object* parent, const std::string& name, const engine::Sprite* sprite, Vec2 anchor,
                       Vec2 pos, Vec2 size, Color color = Color::White(), PictureOptions options = {});
// A pill with fully round ends, however long: its slices scaled to half its thickness.
engine::Image* Pill(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color);
// Sizes a sliced pill's ends for a bar this thick (canvas units), so they are half circles.
void RoundEnds(engine::Image& pill, float thickness);
// A rounded panel (9-sliced), with an optional soft shadow behind it, both beside the panel.
engine::Image* Panel(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                     bool shadow = true);
// A rounded panel ("Face") over a soft shadow ("Shadow"), both under the returned holder, which
// scales them and their content together.
engine::Object* Card(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                     Color color = Color::White(), bool takesTaps = false);

// A pill track ("Back") with a pill fill ("FillArea", "Fill") of fillSize inside it.
struct PillBar {
  engine::Image* back = nullptr;
  engine::RectTransform* fill = nullptr;
};
PillBar AddPillBar(engine::Object* parent, Vec2 pos, Vec2 size, Vec2 fillSize, Color back, Color fill);
// A slider on o the player cannot drag, whose value fills fill from its left.
engine::Slider* FillSlider(engine::Object* o, engine::RectTransform* fill);

// Shrink: a text too long for its box shrinks (down to half its size) rather than spill out.
enum class TextFit { Shrink, Keep };
// Outlined labels also get a drop shadow.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize, Color color = Color::White(), bool outline = true,
                    TextFit fit = TextFit::Shrink);
// A label filling its parent.
engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, float fontSize,
                    Color color = Color::White(), bool outline = true, TextFit fit = TextFit::Shrink);

enum class ButtonLayout {
  IconAtLeft,  // the icon at the face's left end, the text centred in the rest
  Centred,  // the icon and the text centred as one group, the text on one line
  FullFace,  // the text alone over the whole face, 12 units in, at its own size
};
struct ButtonLook {
  Color face = palette::kGreen;
  std::string text{};  // braced, so a designated look may leave it out
  float fontSize = 64;
  const engine::Sprite* icon = nullptr;  // in the text's colour
  ButtonLayout layout = ButtonLayout::IconAtLeft;
  engine::BuiltinSprite shape = engine::BuiltinSprite::Button;
  Color textColor = Color::White();  // white text is outlined
};
// The face of a button and what it shows, without the button itself.
engine::Object* ButtonFace(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                           const ButtonLook& look);
// A button of type B (Button or one derived from it). onClick may be empty; more calls can be
// added to the button's onClick later.
template <class B = engine::Button>
B* MakeButton(engine::Object* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
              const ButtonLook& look, std::function<void()> onClick = {}) {
  B* button = ButtonFace(parent, name, anchor, pos, size, look)->template AddComponent<B>();
  AddCall(button->onClick, std::move(onClick));
  return button;
}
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
